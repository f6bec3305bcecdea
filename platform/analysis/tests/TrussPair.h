#pragma once

#include "platform/analysis/FrameModel.h"

namespace analysis {

// Two truss bars 5 m long meeting at an apex 3 m above two pinned supports 8 m apart, in the XZ
// plane: each bar is `bar` (its section and material) from its support (nodes 0 and 1) to the apex
// (node 2), and the one case loads the apex with `fz` along Z.
inline FrameModel TrussPair(const Element& bar, double fz) {
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({8, 0, 0});
    m.AddNode({4, 0, 3});
    for (int32_t i : {0, 1}) {
        Element e = bar;
        e.nodeI = i;
        e.nodeJ = 2;
        e.truss = true;
        m.AddElement(e);
        Support s;
        s.fixed = {true, true, true, false, false, false};
        m.SetSupport(i, s);
    }
    LoadCase c;
    c.nodal.push_back({2, {0, 0, fz, 0, 0, 0}});
    m.cases.push_back(c);
    return m;
}

}  // namespace analysis
