#include "platform/host/calculation/CalculationEngine.h"

#include "platform/host/calculation/CalculationEngineMethods.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

CalculationEngine::CalculationEngine(std::function<std::shared_ptr<detail::StructureModel>()> current)
    : current_(std::move(current)) {}

CalculationEngine::~CalculationEngine() = default;

void CalculationEngine::GenerateModel() {
    const std::shared_ptr<detail::StructureModel> model = current_();
    generated_.reset();
    generatedFor_ = model;
    generatedAt_ = model->changes;
    try {
        generated_ = detail::BuildCalculationModel(*model);
        message_.clear();
    } catch (const core::HostError& e) {
        message_ = e.what();
    }
}

int32_t CalculationEngine::Calculate() {
    const std::shared_ptr<detail::StructureModel> model = current_();
    // Results that no longer match the structure answer nothing: they go now instead of being
    // held through the calculation (those of a large structure are a few hundred MB).
    if (model->results && model->resultsAt != model->changes) model->results.reset();
    // A model generated before a change of the structure is generated again.
    if (!generated_ || generatedFor_.lock() != model || generatedAt_ != model->changes) {
        GenerateModel();
        if (!generated_) return 0;
    }
    const uint64_t stamp = model->changes;
    try {
        std::shared_ptr<const detail::CalculationResults> results = detail::Solve(std::move(generated_));
        warnings_ = results->model->warnings;
        const analysis::AnalysisStatistics& cost = results->analysis->Statistics();
        statistics_ = {cost.factorEntries, cost.factorFlops, cost.factorSeconds, cost.factorCpuSeconds};
        model->results = std::move(results);
        model->resultsAt = stamp;
        ++model->calculations;
        message_.clear();
        return 1;
    } catch (const core::HostError& e) {
        message_ = e.what();
        return 0;
    }
}

}  // namespace host
