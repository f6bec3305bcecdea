#pragma once

#include <cstdint>

namespace host {

// A point of the model: x across the frame, y along the building, z up.
struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

}  // namespace host
