#pragma once

#include <cstdint>

// Nodes and bars of every member the generator makes. A zero length, spacing or count upstream
// gives a point that is not finite or a member whose two ends are one node; such a member is left
// out instead of ending the run.
namespace generator {

// A host node at (x, y, z) in the bay's coordinates (the host link adds the insertion point); 0,
// and no node, for a point that is not finite.
int32_t AddNodeAt(double x, double y, double z);
// A host bar from node1 to node2; 0, and no bar, when a node is missing, both ends are one node or
// the angle is not finite. Two nodes that a bar of this run already joins keep that bar: its number
// is the answer, and no second bar is made.
int32_t AddBarBetween(int32_t node1, int32_t node2, double gamma);

}  // namespace generator
