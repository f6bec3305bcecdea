#pragma once

#include "framework/params/ParamReads.h"

#include <cstdint>
#include <string>

// How the beam generator reads the counts and the position options of its loads. Values are read
// with params::ReadDouble and its siblings, from the copy of the collection's current span.
namespace beam {

// A count held as the caption of a count list ("3 Forces", "No forces"): the number the text
// begins with, rounded, and no more than limit. Anything without a leading number counts 0.
int32_t Count(ParametersCollection& Params, const std::string& name, int32_t limit);

// Whether the loads of a family take relative positions: when its "DimRelative<k>" is set, and also
// when neither "DimRelative<k>" nor "DimAbsolute<k>" is, so that a family always has one rule.
bool RelativePositions(ParametersCollection& Params, int family);

// The numbered parameter name: "ForceValueL" and 2 give "ForceValueL2".
std::string Numbered(const std::string& base, int32_t number);

}  // namespace beam
