#include "platform/host/calculation/CalculationEngineMethods.h"

#include "platform/host/calculation/CalculationModelBuild.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>

namespace host::detail {

namespace {

std::string Named(const char* what, const std::vector<int32_t>& numbers) {
    return numbers.empty() ? std::string() : std::string(what) + " " + SortedNumberList(numbers);
}

}  // namespace

std::string SortedNumberList(std::vector<int32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return NumberList::Format(numbers);
}

std::unique_ptr<CalculationModel> BuildCalculationModel(StructureModel& model, const SectionOverrides& sections) {
    auto out = std::make_unique<CalculationModel>();
    const CalculationGeometry geometry = MakeCalculationGeometry(model, *out, sections);
    MakeCalculationLoads(model, geometry, *out);
    out->keepActiveFactor = DesignSolvesSway(model);
    return out;
}

std::shared_ptr<const CalculationResults> Solve(std::unique_ptr<CalculationModel> model) {
    auto results = std::make_shared<CalculationResults>();
    results->model = std::move(model);
    const CalculationModel& m = *results->model;
    try {
        using Analysis = analysis::LinearStaticAnalysis;
        results->analysis = std::make_unique<Analysis>(results->model->frame, Analysis::ElementLoadLists::Release, Analysis::SettleMethod::Cheaper,
                                                       m.keepActiveFactor ? Analysis::ActiveFactor::Keep : Analysis::ActiveFactor::Release);
    } catch (const analysis::AnalysisError& e) {
        std::vector<int32_t> nodes;
        std::vector<int32_t> bars;
        for (int32_t n : e.nodes) {
            if (n >= 0 && static_cast<size_t>(n) < m.nodeNumbers.size() && m.nodeNumbers[static_cast<size_t>(n)] > 0)
                nodes.push_back(m.nodeNumbers[static_cast<size_t>(n)]);
        }
        for (int32_t el : e.elements) {
            if (el >= 0 && static_cast<size_t>(el) < m.elementBars.size()) bars.push_back(m.elementBars[static_cast<size_t>(el)]);
        }
        std::string reason;
        switch (e.fault) {
            case analysis::AnalysisError::Fault::NotFinite: reason = "values that are not finite numbers"; break;
            case analysis::AnalysisError::Fault::BadElement: reason = "bars without length or with a section or material without stiffness"; break;
            case analysis::AnalysisError::Fault::BadLoad: reason = "loads that are not finite numbers"; break;
            case analysis::AnalysisError::Fault::Unsupported: reason = "a part of the structure has no support"; break;
            case analysis::AnalysisError::Fault::Mechanism:
                reason = e.loadCase >= 0 && static_cast<size_t>(e.loadCase) < m.caseNumbers.size()
                             ? "under case " + std::to_string(m.caseNumbers[static_cast<size_t>(e.loadCase)]) +
                                   " the structure is a mechanism once its compressed tension-only bars are left out"
                             : "the structure is a mechanism";
                break;
            case analysis::AnalysisError::Fault::UnheldLoad: reason = "nodal loads act in a direction that no bar holds"; break;
        }
        std::string where = Named("nodes", nodes);
        const std::string barText = Named("bars", bars);
        if (!barText.empty()) where += (where.empty() ? "" : ", ") + barText;
        throw core::HostError("The structure cannot be calculated: " + reason + (where.empty() ? "" : " (" + where + ")"));
    }
    results->model->nodeOrder.reset();
    // Directions the solver held, by node.
    std::vector<int32_t> rotations;
    std::vector<int32_t> translations;
    for (const analysis::HeldDirection& h : results->analysis->HeldDirections()) {
        const int32_t number = m.nodeNumbers[static_cast<size_t>(h.node)];
        (h.rotation ? rotations : translations).push_back(number);
    }
    auto& warnings = results->model->warnings;
    if (!rotations.empty()) warnings.push_back("Rotations that no bar stiffens were held at nodes " + SortedNumberList(rotations));
    if (!translations.empty()) warnings.push_back("Translations that no bar stiffens were held at nodes " + SortedNumberList(translations));
    std::vector<int32_t> unsettled;
    for (int32_t c : results->analysis->UnsettledCases()) unsettled.push_back(m.caseNumbers[static_cast<size_t>(c)]);
    if (!unsettled.empty())
        warnings.push_back("The tension-only bars of cases " + SortedNumberList(unsettled) + " still went slack and came back after " +
                           std::to_string(analysis::LinearStaticAnalysis::kSettleRounds) +
                           " rounds; their results are those of the last round");
    return results;
}

}  // namespace host::detail
