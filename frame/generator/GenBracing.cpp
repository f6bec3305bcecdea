#include "frame/generator/clGeometry.h"

// The wall and roof bracing of a 3D bay. They come with the bracing generator; until then a bay has
// no bracing: the column lines keep bracing type 0, and the step answers True.

void clGeometry::ReadWallBracingTypes(ParametersCollection&, TypeOfStructure) {}

bool clGeometry::GenBracing(ParametersCollection&, TypeOfStructure) { return true; }
