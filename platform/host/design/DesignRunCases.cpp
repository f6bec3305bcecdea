#include "platform/host/design/DesignRunCases.h"

#include "platform/host/design/DesignRunStability.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace host::detail {

namespace {

// Moves a combination's imposed cases that act only where unfavourable out of its terms. A
// combination solved as a case of its own (tension-only bars) is read as it was solved.
void SplitUnfavourableOnly(const StructureModel& model, const CaseData& loadCase, const CalculationModel& calc, DesignCase& designCase) {
    if (loadCase.unfavourableOnly.empty() || calc.combinationIndex.contains(loadCase.number)) return;
    const auto& patterned = loadCase.unfavourableOnly;
    CaseTerms fixed;
    CaseTerms alone;
    for (size_t k = 0; k < loadCase.components.size(); ++k) {
        const int32_t simple = loadCase.components[k].first;
        const auto term = TermsOf(model, calc, loadCase.number, static_cast<int32_t>(k + 1));
        if (!term || term->size() != 1) return;
        (std::binary_search(patterned.begin(), patterned.end(), simple) ? alone : fixed).push_back(term->front());
    }
    // Its own loads act in every pattern.
    if (const auto own = calc.ownLoadsIndex.find(loadCase.number); own != calc.ownLoadsIndex.end()) fixed.emplace_back(own->second, 1.0);
    designCase.terms = std::move(fixed);
    designCase.unfavourableOnly = std::move(alone);
}

}  // namespace

std::vector<DesignCase> CasesOf(const StructureModel& model, const CalculationModel& calc) {
    const std::string& list = model.design.parameters.CaseList();
    std::vector<DesignCase> cases;
    std::vector<std::shared_ptr<CaseData>> listed;
    if (IsAllList(list)) {
        listed = model.cases;
    } else {
        std::set<int32_t> seen;
        for (const NumberList::Range& range : NumberList::Parse(list)) {
            for (const auto& c : model.cases) {
                if (c->number >= range.first && c->number <= range.last && seen.insert(c->number).second) listed.push_back(c);
            }
        }
    }
    bool anyServiceability = false;
    for (const auto& c : listed) {
        std::optional<CaseTerms> terms = TermsOf(model, calc, c->number, 0);
        if (!terms || terms->empty()) continue;
        const bool serviceability = c->type == CaseType::CodeCombination && model.project.Engines().loads.IsServiceabilityName(c->name);
        anyServiceability = anyServiceability || serviceability;
        cases.push_back({c->number, serviceability, std::move(*terms), {}, nullptr});
        SplitUnfavourableOnly(model, *c, calc, cases.back());
    }
    // Without serviceability combinations every listed case serves both: no check is left out.
    if (!anyServiceability) {
        const size_t count = cases.size();
        for (size_t i = 0; i < count; ++i) {
            DesignCase copy = cases[i];
            copy.serviceability = true;
            cases.push_back(std::move(copy));
        }
    }
    return cases;
}

bool SwayDesign(const StructureModel& model, const Options& options) {
    return options.code == Code::Ec3 && options.stability && DesignsSwayFrame(model);
}

StabilityRefusals Stabilise(const StructureModel& model, std::vector<DesignCase>& cases, const CalculationResults& results,
                            std::vector<CaseStability>* report) {
    StabilityRefusals refused;
    try {
        FrameStability stability(model, results);
        using Effects = std::vector<std::shared_ptr<const SwayEffects>>;
        std::map<int32_t, Effects> byCase;
        // Cases of the same terms (a combination listed under two numbers) share their effects.
        std::map<CaseTerms, Effects> byTerms;
        // Their forces' responses are solved together once every case is known.
        std::vector<std::shared_ptr<SwayEffects>> pending;
        std::vector<DesignCase> taken;
        taken.reserve(cases.size());
        for (DesignCase& designCase : cases) {
            if (designCase.serviceability) {
                taken.push_back(std::move(designCase));
                continue;
            }
            auto& effects = byCase[designCase.number];
            if (effects.empty()) {
                // With every imposed case of the combination present: the most vertical load
                // gives the lowest critical load and the largest imperfection (the safe side for
                // each of its patterns).
                CaseTerms all = designCase.terms;
                all.insert(all.end(), designCase.unfavourableOnly.begin(), designCase.unfavourableOnly.end());
                Effects& shared = byTerms[all];
                if (shared.empty()) {
                    for (SwayEffects& each : stability.Of(all, designCase.number)) {
                        pending.push_back(std::make_shared<SwayEffects>(std::move(each)));
                        shared.push_back(pending.back());
                    }
                }
                effects = shared;
                const SwayEffects& first = *effects.front();
                if (report) report->push_back({designCase.number, first.alphaCr, first.amplification, first.phi});
                for (const FrameRefusal& frame : first.refused) {
                    const auto [at, added] = refused.frames.emplace(frame.plane, frame);
                    if (!added && frame.alphaCr < at->second.alphaCr) at->second = frame;
                }
            }
            // A case whose imperfection may act either way is checked with each: the members
            // take the worse.
            for (const auto& each : effects) {
                taken.push_back(designCase);
                taken.back().sway = each;
            }
        }
        stability.Respond(pending);
        cases = std::move(taken);
    } catch (const core::Error& e) {
        refused.whole = std::string("the frame's elastic critical load could not be calculated: ") + e.what();
    }
    return refused;
}

}  // namespace host::detail
