#pragma once

// What the object model and the engines ask of an engine other than their own: the object model's
// handles offer the engines' work (a case server's code combinations, its snow and wind
// generator), and the design runs the calculation. Each engine implements its part; the host
// application composes one of each into every project (ProjectContext::Engines), so that no
// engine includes another.

#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/SnowWindGenerator.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace host {
struct SectionData;
}

namespace host::detail {

class StructureModel;
struct CalculationModel;
struct CalculationResults;

// Sections that bars take in place of their own (bar number → section), for analysing the
// structure with trial sections without changing it (the design's optimisation).
using SectionOverrides = std::unordered_map<int32_t, const SectionData*>;

// The code combinations and the snow and wind loads (docs/combinations.md, docs/snow-wind.md).
class LoadMethods {
public:
    // Replaces the code combinations with those of the project's combination code
    // (CombinationEngine::Generate).
    virtual int32_t GenerateCombinations(StructureModel& model) const = 0;
    // The number of combination rows of a code; 0 for a code the host does not know.
    virtual int32_t CombinationRowCount(std::string_view code) const = 0;
    // A nature's case group entries: the model's own simple cases first, when it has any, then
    // those a client added (CaseGroup).
    virtual int32_t CaseGroupEntryCount(const StructureModel& model, int32_t nature) const = 0;
    virtual CaseGroupEntry CaseGroupEntryAt(const StructureModel& model, int32_t nature, int32_t index) const = 0;
    // An imposed-load category of the combination rules ("A" to "H").
    virtual bool IsImposedCategory(std::string_view category) const = 0;
    // A code combination named as a serviceability combination, in any language of the host.
    virtual bool IsServiceabilityName(std::string_view name) const = 0;
    // The snow and wind generator's run and the site's climate (SnowWindGenerator::Run, ::Site).
    virtual int32_t RunSnowWind(StructureModel& model) const = 0;
    virtual SnowWindSite SnowWindSiteOf(const StructureModel& model) const = 0;

protected:
    ~LoadMethods() = default;
};

// The frame analysis of a structure (docs/analysis.md).
class CalculationMethods {
public:
    // The calculation model of the structure, bars taking the sections given in place of their
    // own; core::HostError with the reason when the structure cannot be modelled.
    virtual std::unique_ptr<CalculationModel> Build(StructureModel& model, const SectionOverrides& sections) const = 0;
    // Runs the solver on the model; core::HostError with the reason in the structure's numbers
    // when it fails.
    virtual std::shared_ptr<const CalculationResults> Solve(std::unique_ptr<CalculationModel> model) const = 0;

protected:
    ~CalculationMethods() = default;
};

struct EngineMethods {
    const LoadMethods& loads;
    const CalculationMethods& calculation;
};

}  // namespace host::detail
