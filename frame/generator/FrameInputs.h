#pragma once

#include "framework/params/ParamReads.h"

// How the generators read their parameters and compare lengths. Values are in base units; a
// parameter the collection does not hold reads as 0, False or "".
namespace generator {

using params::ReadBool;
using params::ReadDouble;
using params::ReadInt;
using params::ReadText;

// Against the model operations' geometric tolerance (1e-6), strictly: a length, height or spacing
// counts only when it is above it.
bool Above(double value);
bool Below(double value);

}  // namespace generator
