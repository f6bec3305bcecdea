#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::detail {
class StructureModel;
struct CalculationModel;
}  // namespace host::detail

namespace host {

// What the last successful calculation cost: the entries of its stiffness matrix's Cholesky
// factor, the floating-point operations of one factorisation, and the seconds (wall) its
// factorisations took.
struct CalculationStatistics {
    double factorEntries = 0.0;
    double factorFlops = 0.0;
    double factorSeconds = 0.0;
    double factorCpuSeconds = 0.0;
};

// The project's calculation engine: a linear-elastic static analysis of the current structure
// (docs/analysis.md). The results stay with the structure (`Structure::Results()`) and are valid
// while nothing the calculation read has changed.
class CalculationEngine {
public:
    // `current` answers the project's current structure.
    explicit CalculationEngine(std::function<std::shared_ptr<detail::StructureModel>()> current);
    ~CalculationEngine();
    CalculationEngine(const CalculationEngine&) = delete;
    CalculationEngine& operator=(const CalculationEngine&) = delete;

    // Builds the calculation model of the current structure (bars split at the nodes lying on
    // them, loads as bar and nodal loads); a structure that cannot be modelled leaves the reason
    // in Message() and makes the next Calculate answer 0.
    void GenerateModel();
    // Calculates every simple case; 1 on success. On failure 0, with the reason (naming the
    // nodes or bars at fault) in Message(); the structure and its old results stay as they were
    // (old results that a change had made invalid are let go when the calculation starts).
    int32_t Calculate();
    // The reason of the last failure, "" after a success.
    const std::string& Message() const { return message_; }
    // What the last calculation had to assume (directions held, offsets left out ...).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const CalculationStatistics& Statistics() const { return statistics_; }

private:
    std::function<std::shared_ptr<detail::StructureModel>()> current_;
    std::weak_ptr<detail::StructureModel> generatedFor_;
    uint64_t generatedAt_ = 0;
    std::unique_ptr<detail::CalculationModel> generated_;
    std::string message_;
    std::vector<std::string> warnings_;
    CalculationStatistics statistics_;
};

}  // namespace host
