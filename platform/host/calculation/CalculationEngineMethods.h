#pragma once

// The calculation engine's methods: building the calculation model of a structure and solving it
// (docs/analysis.md). The host application hands them to the other engines as
// detail::CalculationMethods.

#include "platform/host/model/CalculationModel.h"

#include <memory>

namespace host::detail {

// Builds the calculation model of the structure; core::HostError with the reason (naming the
// bars, nodes or records at fault) when the structure cannot be modelled.
std::unique_ptr<CalculationModel> BuildCalculationModel(StructureModel& model, const SectionOverrides& sections = {});

// Runs the solver on the model, whose loads on elements it takes (CalculationResults); core::HostError
// with the reason in the structure's numbers when it fails.
std::shared_ptr<const CalculationResults> Solve(std::unique_ptr<CalculationModel> model);

// The two above, for the engines that reach the calculation through the object model.
const CalculationMethods& CalculationEngineMethods();

}  // namespace host::detail
