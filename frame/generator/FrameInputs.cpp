#include "frame/generator/FrameInputs.h"

#include "framework/hostlink/RKalvo.h"

namespace generator {

namespace {
// Read once: the generators compare every length against it.
double Tolerance() {
    static const double tolerance = core::CDbl(RKalvo::DefaultEps());
    return tolerance;
}
}  // namespace

bool Above(double value) { return value > Tolerance(); }

bool Below(double value) { return value < Tolerance(); }

}  // namespace generator
