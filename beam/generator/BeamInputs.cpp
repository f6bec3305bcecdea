#include "beam/generator/BeamInputs.h"

#include "framework/params/ParametersCollection.h"

#include "platform/core/NumberText.h"

namespace beam {

int32_t Count(ParametersCollection& Params, const std::string& name, int32_t limit) {
    const double leading = core::RoundHalfEven(core::Val(params::ReadText(Params, name)));
    if (!(leading > 0)) return 0;
    return leading >= limit ? limit : static_cast<int32_t>(leading);
}

bool RelativePositions(ParametersCollection& Params, int family) {
    const std::string k = std::to_string(family);
    return params::ReadBool(Params, "DimRelative" + k) || !params::ReadBool(Params, "DimAbsolute" + k);
}

std::string Numbered(const std::string& base, int32_t number) { return base + std::to_string(number); }

}  // namespace beam
