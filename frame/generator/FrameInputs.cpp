#include "frame/generator/FrameInputs.h"

#include "framework/hostlink/RKalvo.h"
#include "framework/params/ParametersCollection.h"

namespace generator {

double ReadDouble(ParametersCollection& Params, const std::string& name) {
    clRParameter* parameter = Params.Item(name);
    return parameter ? parameter->AsDouble(false) : 0;
}

bool ReadBool(ParametersCollection& Params, const std::string& name) {
    const clRParameter* parameter = Params.Item(name);
    return parameter && parameter->AsBoolean();
}

int16_t ReadInt(ParametersCollection& Params, const std::string& name) {
    const clRParameter* parameter = Params.Item(name);
    return parameter ? parameter->AsInteger() : 0;
}

std::string ReadText(ParametersCollection& Params, const std::string& name) {
    clRParameter* parameter = Params.Item(name);
    return parameter ? parameter->AsString() : std::string();
}

namespace {
double Tolerance() { return core::CDbl(RKalvo::DefaultEps()); }
}  // namespace

bool Above(double value) { return value > Tolerance(); }

bool Below(double value) { return value < Tolerance(); }

}  // namespace generator
