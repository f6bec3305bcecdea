#pragma once

#include "frame/generator/PairTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Nodes and bars of every member the generator makes. A zero length, spacing or count upstream
// gives a point that is not finite or a member whose two ends are one node; such a member is left
// out instead of ending the run.
namespace generator {

// A host node at (x, y, z) in the bay's coordinates (the host link adds the insertion point); 0,
// and no node, for a point that is not finite.
int32_t AddNodeAt(double x, double y, double z);
// The member that asks for a bar: its bay object and the bar table it records the bar in.
struct BarMaker {
    const void* bay = nullptr;
    int32_t table = 0;
    bool operator==(const BarMaker&) const = default;
};
struct JoinedBar {
    int32_t bar = 0;
    // The member that made the bar: when it is another one (another table or another bay), that
    // member's sections, releases and offsets stay on the bar.
    BarMaker maker;
};
// The bar on every pair of nodes joined in a run, the pair either way round, and the member that
// made it: a member line carries one bar, so a member made again on the same two nodes (a purlin on
// a shared column line, an eaves purlin under an eaves beam) takes over the bar already there.
class JoinedBars {
public:
    // The bar on the two nodes and its member; bar 0 when no bar of the run joins them.
    JoinedBar Find(int32_t node1, int32_t node2) const;
    // Records a new bar on two nodes that no bar of the run joins yet.
    void Add(int32_t node1, int32_t node2, JoinedBar joined);
    // The bar on two nodes, if any, becomes the member's own.
    void SetMaker(int32_t node1, int32_t node2, BarMaker maker);
    // Empty, for the next run; the memory stays.
    void Clear();

private:
    // A bar and the index of its member in makers_: eight bytes, so that the pair table stays small
    // and an entry passes in registers.
    struct Pair {
        int32_t bar = 0;
        int32_t maker = 0;
    };
    int32_t MakerIndex(BarMaker maker);

    PairTable<Pair> pairs_;
    // The members that made the bars, each bay's together in the order of their first bar.
    std::vector<BarMaker> makers_;
    size_t lastMaker_ = 0;  // the index found last: a member makes its bars in a row
};

// A host bar from node1 to node2; bar 0, and no bar, when a node is missing, both ends are one node
// or the angle is not finite. Two nodes that a bar of this run already joins keep that bar: its
// number is the answer, and no second bar is made.
JoinedBar JoinNodes(int32_t node1, int32_t node2, double gamma, BarMaker maker);
// The bar on two nodes becomes the given member's own (a stronger member on a line another member
// made first).
void ClaimBar(int32_t node1, int32_t node2, BarMaker maker);

}  // namespace generator
