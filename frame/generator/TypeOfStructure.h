#pragma once

#include <cstdint>

// The kinds of model a generation run builds.
enum TypeOfStructure : int32_t {
    str3D = 1,         // the whole building in 3D
    str2DFrame = 2,    // one plane frame per bay, side by side
    str2DPurling = 3,  // the 3D building reduced to its decisive purlin
    str2DBracing = 4,  // the 3D building reduced to the bracing of its first two frames
};
