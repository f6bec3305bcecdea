#include "frame/generator/clGeometry.h"

// The purlins and longitudinal beams between the frames of a 3D bay. They come with the purlin
// generator; until then a bay has none, and the step answers True.

bool clGeometry::GenPurlinsAndLongBeams(ParametersCollection&, clGeometry*) { return true; }
