#include "platform/host/calculation/CalculationEngineMethods.h"

namespace host::detail {

namespace {
class Methods final : public CalculationMethods {
public:
    std::unique_ptr<CalculationModel> Build(StructureModel& model, const SectionOverrides& sections) const override {
        return BuildCalculationModel(model, sections);
    }
    std::shared_ptr<const CalculationResults> Solve(std::unique_ptr<CalculationModel> model) const override {
        return detail::Solve(std::move(model));
    }
};
}  // namespace

const CalculationMethods& CalculationEngineMethods() {
    static const Methods methods;
    return methods;
}

}  // namespace host::detail
