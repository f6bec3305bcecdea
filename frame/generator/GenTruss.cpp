#include "frame/generator/clGeometry.h"

// The truss of a truss roof and the gable frames of a 3D building. They come with the truss and
// gable frame generators; until then a bay has neither, and both steps answer True.

bool clGeometry::GenTruss(ParametersCollection&, bool) { return true; }

bool clGeometry::GenOuterFrames(ParametersCollection&, TypeOfStructure) { return true; }
