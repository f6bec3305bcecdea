#include "frame/generator/PurlinLayout.h"

// Purlins on truss roofs. A truss roof carries its purlins, eaves beams and ridge beam on the upper
// chord nodes of its trusses instead of a layout of its own, so this step needs the chord tables
// and heights that the truss generator records. Until it is joined to them a truss roof gets no
// purlins or beams: the step creates nothing and leaves the purlin tables empty.
//
// When it is filled in: its eaves beams go through LayLongBeam with the bay on the left for the
// left one, so that a column line shared with a rafter or truss bay keeps one beam per span; and
// its beam node tables stay sized (4 and 2), so that getPurlin shows its beams to the bay on the
// right.

// The truss generator records the chord heights this is made of; until it is joined, 0.
double clGeometry::TrussTopHeight() const { return 0; }

void clGeometry::GenTrussRoofPurlins(ParametersCollection&, const PurlinSwitches&, const RoofSlope&, const RoofSlope&,
                                     const clGeometry*) {}
