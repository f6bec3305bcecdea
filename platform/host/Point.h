#pragma once

#include <cstdint>

namespace host {

// A point of the model: x across the frame, y along the building, z up.
struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A point with the number of the node at it.
struct NumberedPoint {
    int32_t number = 0;
    Point position;
};

}  // namespace host
