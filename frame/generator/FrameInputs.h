#pragma once

#include <cstdint>
#include <string>

class ParametersCollection;

// How the generators read their parameters and compare lengths. Values are in base units; a
// parameter the collection does not hold reads as 0, False or "".
namespace generator {

double ReadDouble(ParametersCollection& Params, const std::string& name);
bool ReadBool(ParametersCollection& Params, const std::string& name);
int16_t ReadInt(ParametersCollection& Params, const std::string& name);
std::string ReadText(ParametersCollection& Params, const std::string& name);

// Against the model operations' geometric tolerance (1e-6), strictly: a length, height or spacing
// counts only when it is above it.
bool Above(double value);
bool Below(double value);

}  // namespace generator
