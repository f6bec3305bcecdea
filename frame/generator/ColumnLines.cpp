#include "frame/generator/clGeometry.h"

// A column line shared by two bays is created once, by the bay on the left: the bay on the right
// takes over its node and bar numbers frame by frame.

bool clGeometry::GenColumn(const clColumn& col, bool isR, const clGeometry* prevBay) {
    if (!col.isDefined) return true;
    if (!isR && prevBay) {
        prevBay->Copy(Table(tableNodesL), Table(tableElemsL), Table(tableNodesAcrotL), Table(tableElemsAcrot),
                      curFrame);
        return true;
    }
    const double x = isR ? bayWidth : 0;
    const int32_t nodes = isR ? tableNodesR : tableNodesL;
    for (int16_t p = 0; p < col.currZ; ++p) CreateNode(nodes, p, x, col.getNode(p));
    for (int16_t p = 0; p < col.currAZ; ++p) {
        if (col.addAttrib) {
            const int32_t pos = (isR ? 2 : 0) + (p == 0 ? 0 : 1);
            CreateNode(tableNodesAcrotL, pos, x, col.getNodeAcrot(p));
        }
        ++acrotNodeCount;
    }
    return true;
}

// The right acroterium's bar comes along with its nodes, as the column bars do, so that the bay on
// the right finds the shared line's acroterium without making a second bar on it.
void clGeometry::Copy(BayTable& nodes, BayTable& elems, BayTable& nodesA, BayTable& elemsA, int16_t cF) const {
    const BayTable& rightNodes = Table(tableNodesR);
    const BayTable& rightElems = Table(tableElemsR);
    for (int32_t pos = 0; pos < rightNodes.Positions(); ++pos) nodes.Set(pos, cF, rightNodes(pos, cF));
    for (int32_t pos = 0; pos < rightElems.Positions(); ++pos) elems.Set(pos, cF, rightElems(pos, cF));
    const BayTable& acrotNodes = Table(tableNodesAcrotL);
    nodesA.Set(0, cF, acrotNodes(2, cF));
    nodesA.Set(1, cF, acrotNodes(3, cF));
    elemsA.Set(0, cF, Table(tableElemsAcrot)(1, cF));
}

void clGeometry::SetDataR(const BayTable&, const BayTable&, double heightCol) { heightColR = heightCol; }

// After the merge the shared line reaches the higher of the two bays' column tops; the bay on the
// left keeps its own right column height, where its roof ends and its claddings stop.
void clGeometry::SetColLData(clGeometry& cg) const {
    cg.SetDataR(Table(tableNodesL), Table(tableElemsL), cg.heightColR);
}
