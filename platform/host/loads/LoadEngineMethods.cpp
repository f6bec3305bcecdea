/*
 * Offers the combination rules and the snow and wind method through the LoadMethods interface, so
 * callers need not know either engine. Each call is passed on with its arguments, and no state is
 * kept between calls.
 */
#include "platform/host/loads/LoadEngineMethods.h"

#include "platform/host/loads/CombinationRules.h"
#include "platform/host/loads/SnowWindMethod.h"

namespace host::detail {

namespace {
class Methods final : public LoadMethods {
public:
    int32_t GenerateCombinations(StructureModel& model) const override { return CombinationRules::Generate(model); }
    // An unknown code counts 0 rows here, whereas generating with one raises HostError. Counting
    // `rows` also holds above `highAbove`, as `highRows` replace them row for row.
    int32_t CombinationRowCount(std::string_view code) const override {
        const CombinationRules::Code* found = CombinationRules::Find(code);
        return found ? static_cast<int32_t>(found->rows.size()) : 0;
    }
    int32_t CaseGroupEntryCount(const StructureModel& model, int32_t nature) const override {
        return CombinationRules::EntryCount(model, nature);
    }
    CaseGroupEntry CaseGroupEntryAt(const StructureModel& model, int32_t nature, int32_t index) const override {
        return CombinationRules::Entry(model, nature, index);
    }
    bool IsImposedCategory(std::string_view category) const override { return CombinationRules::IsImposedCategory(category); }
    bool IsServiceabilityName(std::string_view name) const override { return CombinationRules::IsServiceabilityName(name); }
    int32_t RunSnowWind(StructureModel& model) const override { return SnowWindMethod::Run(model); }
    SnowWindSite SnowWindSiteOf(const StructureModel& model) const override { return SnowWindMethod::Site(model); }
};
}  // namespace

const LoadMethods& LoadEngineMethods() {
    // Built on the first call, which C++ makes thread-safe, and kept until the program ends, so
    // callers may hold the reference.
    static const Methods methods;
    return methods;
}

}  // namespace host::detail
