#include "frame/generator/FrameInputs.h"

#include "framework/hostlink/RKalvo.h"

namespace generator {

namespace {
double Tolerance() { return core::CDbl(RKalvo::DefaultEps()); }
}  // namespace

bool Above(double value) { return value > Tolerance(); }

bool Below(double value) { return value < Tolerance(); }

}  // namespace generator
