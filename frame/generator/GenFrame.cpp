/*
 * Builds one bay's plane frame for the frame number in curFrame, from values that ReadFrameInputs
 * has copied into frameIn. GenFrame runs the steps in a fixed order because they pass results on
 * through members: GenSlabs leaves the slab levels for GenColumnsAndRoof, which in turn leaves the
 * column heights, ridge, roof line and acroterium bases for the steps after it. Each step stores
 * node numbers at agreed positions of a table, with the frame as second index. GenElems comes last
 * and turns those positions into bars, so a step that made no node yields no bar.
 */
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/SafeModel.h"
#include "frame/generator/clGeometry.h"

#include <cmath>

// The plane frame of one bay: column lines, slabs, columns and roof, acroteria, eaves and
// cantilevers, then the bars. In the column-info pass it only records, in the bay's two column
// lines, every level at which a line needs a node; in the geometry pass the column nodes come from
// the merged lines and the other steps find them by their exact height.

using generator::Above;
using generator::Below;
using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadInt;

namespace {

// Positions of the slab node table: pairs (2k, 2k + 1) make slab bar k.
enum SlabNode : int32_t {
    slabColLFoot = 0,
    slabColLTop = 1,
    slabColRFoot = 2,
    slabColRTop = 3,
    slabBeamStart = 4,
    slabBeamEnd = 5,
    // Filled only by a partial right slab, whose bar 3 runs from the wall inwards. Positions 8 to
    // 11 are filled only by a full-width slab, which switches the partial slabs off, so bar 3
    // never meets bars 4 and 5 in one frame.
    slabRightWall = 6,
    slabRightInner = 7,
    slabSecondStart = 8,
    slabSecondEnd = 9,
    slabThirdStart = 10,
    slabThirdEnd = 11,
};

}  // namespace

// Has to run before GenFrame, whose steps take these values from frameIn without testing that they
// were read. The roof and eaves angles go straight into std::tan, so they must be in radians.
void clGeometry::ReadFrameInputs(ParametersCollection& Params) {
    FrameInputs& in = frameIn;
    in.truss = ReadBool(Params, "Truss");
    in.width = ReadDouble(Params, "FrameWidth");
    in.halfWidth = ReadDouble(Params, "FrameHalfWidth");
    in.symmetric = ReadBool(Params, "SymetricFrame");
    in.singlePitch = ReadBool(Params, "SinglePitchRoof");
    in.footingL = ReadDouble(Params, "LeftFootingDepth");
    in.footingR = ReadDouble(Params, "RightFootingDepth");
    in.columnL = ReadDouble(Params, "LeftColumnHeight");
    in.columnR = ReadDouble(Params, "RightColumnHeight");
    in.roofAngle = ReadDouble(Params, "RoofAngle");
    in.leftSlab = ReadBool(Params, "LeftSlab");
    in.slab = ReadBool(Params, "Slab");
    in.rightSlab = ReadBool(Params, "RightSlab");
    in.leftColSlab = ReadBool(Params, "LeftColSlab");
    in.rightColSlab = ReadBool(Params, "RightColSlab");
    in.slabHeightL = ReadDouble(Params, "LeftSlabHeight");
    in.slabHeightR = ReadDouble(Params, "RightSlabHeight");
    in.slabLengthL = ReadDouble(Params, "LeftSlabLength");
    in.slabLengthR = ReadDouble(Params, "RightSlabLength");
    in.eavesL = ReadBool(Params, "LeftEaves");
    in.eavesR = ReadBool(Params, "RightEaves");
    in.eavesHeightL = ReadDouble(Params, "LeftEavesHeight");
    in.eavesLengthL = ReadDouble(Params, "LeftEavesLength");
    in.eavesAngleL = ReadDouble(Params, "LeftEavesAngle");
    in.eavesHeightR = ReadDouble(Params, "RightEavesHeight");
    in.eavesLengthR = ReadDouble(Params, "RightEavesLength");
    in.eavesAngleR = ReadDouble(Params, "RightEavesAngle");
    in.cantilever = ReadBool(Params, "Cantilever");
    in.cantileverHeight = ReadDouble(Params, "CantileverHeight");
    in.cantileverLength = ReadDouble(Params, "CantileverLength");
    in.postHeightL = ReadDouble(Params, "LeftPostHeight");
    in.postHeightR = ReadDouble(Params, "RightPostHeight");
    in.middlePostHeight = ReadDouble(Params, "MiddlePostHeight");
    in.lowerChordLift = ReadDouble(Params, "LowerChordLift");
    in.fields = ReadInt(Params, "NumberOfFields");
    in.rightFields = ReadInt(Params, "NumberOfRightFields");
    in.trussType = ReadInt(Params, "TrussType");
    in.topLeftDiagonals = ReadBool(Params, "TopLeftDiagonals");
    in.continuousChords = ReadBool(Params, "ContinousChords");
}

// Returns false at the end of the column-info pass too: there it means that no bars were made, not
// that a step failed. True comes only from a geometry pass that reached GenElems.
bool clGeometry::GenFrame(ParametersCollection& Params, bool is3D, TypeOfStructure structType, clGeometry* prevBay) {
    isTruss = frameIn.truss;
    if (!isColumnInfo) {
        // The column nodes must exist before GenColumnsAndRoof, which looks up the rafter ends in
        // the column tables. Only the left line is given the previous bay.
        GenColumn(colL, false, prevBay);
        GenColumn(colR, true, nullptr);
    }
    // The order matters: GenColumnsAndRoof needs the slab levels, and GenAcroterium needs the
    // column top heights that GenColumnsAndRoof stores in acrotBaseL and acrotBaseR.
    if (!GenSlabs(is3D) || !GenColumnsAndRoof() || !GenTruss() || !GenAcroterium(Params)) return false;
    if (isColumnInfo) {
        if (is3D) ReadWallBracingTypes(Params, structType);
        return false;
    }
    if (!GenEaves() || !GenCantilever(is3D)) return false;
    if (is3D) GenOuterFrames(Params, structType);
    // Must stay behind every step that makes nodes, the gable frames included, because a pair
    // whose nodes are still missing is skipped without notice.
    GenElems();
    return true;
}

bool clGeometry::GenSlabs(bool is3D) {
    const FrameInputs& in = frameIn;
    // The end frames of a 3D building get no slab nodes, and neither does the column-info pass.
    // The levels, flags and spans are still worked out in both, since they are set outside the
    // tests of this flag.
    const bool create = !(IsEndFrame() && is3D) && !isColumnInfo;
    const double W = in.width;
    bool LS = in.leftSlab;
    const bool S = in.slab;
    bool RS = in.rightSlab;
    bool LC = in.leftColSlab;
    bool RC = in.rightColSlab;
    double hL = in.slabHeightL;
    const double hR = in.slabHeightR;
    const double lL = in.slabLengthL;
    const double lR = in.slabLengthR;
    slabLevelL = slabLevelR = 0;

    if (S) {  // the full-width slab lies at the right slab height
        LS = false;
        RS = false;
        hL = hR;
    }
    // A partial slab always has its slab column; a full-width one has those the user ticked.
    LC = LS || (S && LC);
    RC = RS || (S && RC);
    // The input length is measured from the right column line, so it is turned into an x from the
    // left one: with a width of 20 and a length of 6 the slab column stands at x = 14.
    const double xR = RC ? W - lR : lR;  // the right slab column, and the inner end of a right slab

    if (LC && Above(hL) && Above(lL)) {
        if (create) {
            CreateNode(tableNodesSlab, slabColLFoot, lL, 0);
            CreateNode(tableNodesSlab, slabColLTop, lL, hL);
        }
        slabLevelL = hL;
    } else {
        // Clearing the flag matters below: a full-width slab is split only at slab columns that
        // really stand, so one without height or length must not cut the beam.
        LC = false;
    }
    // The right slab column needs its own distance from the right line, as the left one does, and
    // must stand inside the bay.
    if (RC && Above(hR) && Above(lR) && Above(xR)) {
        if (create) {
            CreateNode(tableNodesSlab, slabColRFoot, xR, 0);
            CreateNode(tableNodesSlab, slabColRTop, xR, hR);
        }
        slabLevelR = hR;
    } else {
        RC = false;
    }

    BayTable& nodes = Table(tableNodesSlab);
    // The beam is cut at each slab column. With a width of 20, a left length of 5 and a right
    // length of 6, both columns give bars from 0 to 5, 5 to 14 and 14 to 20; the left column alone
    // gives 0 to 5 and 5 to 20.
    if (S) {
        slabLevelL = slabLevelR = hR;
        const double level = hR;
        if (create) {
            CreateNode(tableNodesSlab, slabBeamStart, 0, level);
            if (!LC && !RC) {
                CreateNode(tableNodesSlab, slabBeamEnd, W, level);
            } else {
                CreateNode(tableNodesSlab, slabBeamEnd, LC ? lL : xR, level);
                // The next piece starts on the node number already stored for the end of the last
                // one, so that neighbouring pieces meet in the same node.
                nodes.Set(slabSecondStart, curFrame, nodes(slabBeamEnd, curFrame));
                if (LC && RC) {
                    CreateNode(tableNodesSlab, slabSecondEnd, xR, level);
                    nodes.Set(slabThirdStart, curFrame, nodes(slabSecondEnd, curFrame));
                    CreateNode(tableNodesSlab, slabThirdEnd, W, level);
                } else {
                    CreateNode(tableNodesSlab, slabSecondEnd, W, level);
                }
            }
            // A full-width slab is described by the left extent alone, from 0 to W; the right
            // extent is written only for a partial right slab.
            slabLeftZ = level;
            slabLeftFromX = 0;
            slabLeftToX = W;
        }
    }
    if (LS && Above(lL)) {
        slabLevelL = hL;
        if (create) {
            CreateNode(tableNodesSlab, slabBeamStart, 0, hL);
            CreateNode(tableNodesSlab, slabBeamEnd, lL, hL);
            slabLeftZ = hL;
            slabLeftFromX = 0;
            slabLeftToX = lL;
        }
    }
    // As on the left: a right slab of no length makes no node.
    if (RS && Above(lR) && Above(xR)) {
        slabLevelR = hR;
        if (create) {
            CreateNode(tableNodesSlab, slabRightInner, xR, hR);
            CreateNode(tableNodesSlab, slabRightWall, W, hR);
            slabRightZ = hR;
            slabRightFromX = xR;
            slabRightToX = W;
        }
    }
    slabOnLeft = S || LS;
    slabOnRight = S || RS;

    // The longest piece between supports of a full-width slab. With a width of 20, lengths of 5
    // and 6 and both slab columns, the pieces are 5, 9 and 6, so the result is 9. It stays -1 for
    // partial slabs and for a full-width slab without slab columns.
    slabMaxSpan = -1;
    if (S) {
        if (LC) slabMaxSpan = lL;
        if (RC && W - xR > slabMaxSpan) slabMaxSpan = W - xR;
        if (LC && !RC && W - lL > slabMaxSpan) slabMaxSpan = W - lL;
        if (LC && RC && xR - lL > slabMaxSpan) slabMaxSpan = xR - lL;
        if (RC && !LC && xR > slabMaxSpan) slabMaxSpan = xR;
    }

    if (isColumnInfo) {
        // The slab lies to the right of the left line and to the left of the right line, hence the
        // opposite letters. GenColumnsAndRoof prefers these line values to the bay's own levels
        // when they are above 0.
        if (slabOnLeft) colL.setSlabR(slabLevelL);
        if (slabOnRight) colR.setSlabL(slabLevelR);
    }
    return true;
}

bool clGeometry::GenColumnsAndRoof() {
    const FrameInputs& in = frameIn;
    const double fL = in.footingL;
    const double hL = in.columnL;
    const double a = in.roofAngle;
    const double W = in.width;
    double h = in.halfWidth;
    bool sym = in.symmetric;
    singlePitch = in.singlePitch;
    const bool sp = singlePitch;
    if (sp) sym = false;

    double sL = slabLevelL;
    if (colL.slabZR > 0) sL = colL.slabZR;
    double sR = slabLevelR;
    if (colR.slabZL > 0) sR = colR.slabZL;
    acrotBaseL = acrotBaseR = 0;

    // A symmetric frame ignores the half width that was read, and a single pitch is never treated
    // as symmetric.
    if (sym) h = W * 0.5;
    const double zRidge = hL + std::tan(a) * h;
    double fR = fL;
    double hR = hL;
    double h2 = h;
    double zTop = zRidge;
    // The roof angle fixes the left slope only; an unsymmetric right slope follows from the ridge
    // and the right column height. For a single pitch with a left column of 4, a width of 20 and a
    // slope of 0.1, the high end is at 4 + 20 * 0.1 = 6, and that replaces the right column height
    // that was read.
    if (!sym) {
        fR = in.footingR;
        hR = in.columnR;
        h2 = W - h;
        if (sp) {
            zTop = hL + (h + h2) * std::tan(a);
            hR = zTop;  // the right column reaches the high end of the single pitch
        }
    }
    heightColL = hL;
    heightColR = hR;

    if (isColumnInfo) {
        if (Below(fL)) colL.addNode(0);
        if (Below(fR)) colR.addNode(0);
        if (Above(fL)) colL.addNode(-fL);  // a footing starts the column at -depth
        if (Above(fR)) colR.addNode(-fR);
        if (Above(sL)) colL.addNode(sL);
        if (Above(sR)) colR.addNode(sR);
        if (Above(hL)) {
            acrotBaseL = hL;
            colL.addNode(hL);
            // The geometry pass finds the rafter's node by this stored height, so it has to be the
            // same value that was just added to the line.
            colL.heightRoofR = hL;
        }
        if (Above(hR)) {
            acrotBaseR = hR;
            colR.addNode(hR);
            colR.heightRoofL = hR;
        }
        if (sp && !isTruss) colR.addNode(zTop);
    } else {
        BayTable& roofL = Table(tableNodesRoofL);
        BayTable& roofR = Table(tableNodesRoofR);
        if (Above(hL)) roofL.Set(0, curFrame, Table(tableNodesL)(colL.getZpos(colL.heightRoofR), curFrame));
        if (Above(hR)) roofR.Set(0, curFrame, Table(tableNodesR)(colR.getZpos(colR.heightRoofL), curFrame));
        // The only rafter of a single pitch runs from the left column top to the right one, both
        // held in the left roof table. The right table gets no position 1, so LinkNodePair makes
        // no second rafter.
        if (sp && !isTruss) roofL.Set(1, curFrame, Table(tableNodesR)(colR.getZpos(zTop), curFrame));
        if (!sp && !isTruss) {  // a truss roof has its truss instead of a ridge node
            CreateNode(tableNodesRoofL, 1, h, zRidge);
            roofR.Set(1, curFrame, roofL(1, curFrame));
        }
    }

    // For a single pitch h + h2 is the full width, so the ridge is the right column top and the
    // last two points of roofLine coincide.
    ridgeX = sp ? h + h2 : h;
    ridgeZ = sp ? zTop : zRidge;
    roofLine = {Point2{0, hL}, Point2{ridgeX, ridgeZ}, Point2{W, hR}};
    return true;
}

bool clGeometry::GenAcroterium(ParametersCollection& Params) {
    if (!isColumnInfo) return true;  // the acroterium nodes come with the column lines
    const bool left = ReadBool(Params, "LeftAcroterium");
    const bool right = ReadBool(Params, "RightAcroterium");
    if (left) {
        const double hA = ReadDouble(Params, "LeftAcroteriumHeight");
        if (Above(hA)) {
            // The acroterium starts above the column top by the post height: a top at 4, a post of
            // 0.5 and a height of 1 give levels 4.5 and 5.5.
            const double b = acrotBaseL + postHeightL;
            colL.addNodeAcrot(b);
            colL.addNodeAcrot(b + hA);
        }
    }
    if (right) {
        const double hA = ReadDouble(Params, "RightAcroteriumHeight");
        if (Above(hA)) {
            const double b = acrotBaseR + postHeightR;
            colR.addNodeAcrot(b);
            colR.addNodeAcrot(b + hA);
        }
    }
    return true;
}

bool clGeometry::GenEaves() {
    const FrameInputs& in = frameIn;
    isEaveL = in.eavesL;
    isEaveR = in.eavesR;
    if (isEaveL) {
        eaveHL = in.eavesHeightL;
        const double l = in.eavesLengthL;
        if (Above(l)) {
            const double a = in.eavesAngleL;
            CreateNode(tableNodesEaves, 0, 0, eaveHL);
            // A positive angle lowers the outer end: a length of 2 with a slope of 0.1 at height 4
            // ends at x = -2, z = 3.8.
            CreateNode(tableNodesEaves, 1, -l, eaveHL - std::tan(a) * l);
        } else {
            // Without a length no nodes are made, and the flag is cleared so that it stands only
            // for eaves that exist.
            isEaveL = false;
        }
    }
    if (isEaveR) {
        const double W = in.width;
        eaveHR = in.eavesHeightR;
        const double l = in.eavesLengthR;
        if (Above(l)) {
            const double a = in.eavesAngleR;
            CreateNode(tableNodesEaves, 2, W, eaveHR);
            CreateNode(tableNodesEaves, 3, W + l, eaveHR - std::tan(a) * l);
        } else {
            isEaveR = false;
        }
    }
    return true;
}

bool clGeometry::GenCantilever(bool is3D) {
    if (is3D && IsEndFrame()) return true;  // the gable frames stand there
    const FrameInputs& in = frameIn;
    if (!in.cantilever) return true;
    const double W = in.width;
    const double hC = in.cantileverHeight;
    const double lC = in.cantileverLength;
    if (Above(lC)) {
        CreateNode(tableNodesCanti, 0, 0, hC);
        CreateNode(tableNodesCanti, 1, lC, hC);
        // Both cantilevers run from their column line into the bay, so the right one, like the
        // left, has its line node first.
        CreateNode(tableNodesCanti, 2, W, hC);
        CreateNode(tableNodesCanti, 3, W - lC, hC);
    }
    return true;
}

// The host numbers bars in the order they are made, so the order below is the bar numbering of a
// frame.
bool clGeometry::GenElems() {
    if (colL.addAttrib) LinkColumnNodes(tableElemsL, tableNodesL);
    if (colR.addAttrib) LinkColumnNodes(tableElemsR, tableNodesR);
    LinkNodePairs(tableElemsRoofL, tableNodesRoofL, 2, 0, false);
    LinkNodePairs(tableElemsRoofR, tableNodesRoofR, 2, 0, true);  // from the ridge down
    LinkNodePairs(tableElemsSlab, tableNodesSlab, 11, 0, false);
    LinkNodePairs(tableElemsEaves, tableNodesEaves, 3, 0, false);
    LinkNodePairs(tableElemsCanti, tableNodesCanti, 3, 0, false);
    // A shared line's acroterium is made once, by the bay that makes the line.
    if (colL.addAttrib) LinkNodePair(tableElemsAcrot, tableNodesAcrotL, 0, 0, false);
    // Both sides share one node table: bar 0 takes positions 0 and 1, bar 1 takes positions 2 and
    // 3.
    if (colR.addAttrib) LinkNodePair(tableElemsAcrot, tableNodesAcrotL, 1, 0, false);
    LinkNodePairs(tableElemsTrussPosts, tableNodesTrussPosts, Count(tableNodesTrussPosts), 0, false);
    LinkNodePairs(tableElemsTrussLChord, tableNodesTrussLChord, Count(tableNodesTrussLChord), 0, false);
    LinkNodePairs(tableElemsTrussUChord, tableNodesTrussUChord, Count(tableNodesTrussUChord), 0, false);
    LinkNodePairs(tableElemsTrussDiagonals, tableNodesTrussDiagonals, Count(tableNodesTrussDiagonals), 0, false);
    LinkNodePairs(tableElemsTrussDiagonalsC, tableNodesTrussDiagonalsC, Count(tableNodesTrussDiagonalsC), 0, false);

    const int16_t lastFrame = static_cast<int16_t>(ModGeometry::state().gFrameCount - 1);
    if (curFrame == 0) {
        LinkNodePairs(tableElemsClOutFr, tableNodesClOutFr, Count(tableNodesClOutFr), 90, false);
        LinkNodePairs(tableElemsBmOutFr, tableNodesBmOutFr, Count(tableNodesBmOutFr), 0, false);
        LinkNodePairs(tableElemsCl1OutFr, tableNodesCl1OutFr, Count(tableNodesCl1OutFr), 90, false);
        LinkNodePairs(tableElemsOutFr, tableNodesOutFr, Count(tableNodesOutFr), 0, false);
    } else if (curFrame == lastFrame) {
        // The rear loops are bounded by the counts of the front tables. For the Cl1 tables
        // GenOuterFrames sizes front and rear alike, by the larger of the front and rear column
        // numbers.
        LinkNodePairs(tableElemsClOutFrBack, tableNodesClOutFrBack, Count(tableNodesClOutFr), 90, false);
        LinkNodePairs(tableElemsBmOutFrBack, tableNodesBmOutFrBack, Count(tableNodesBmOutFr), 0, false);
        LinkNodePairs(tableElemsCl1OutFrBack, tableNodesCl1OutFrBack, Count(tableNodesCl1OutFr), 90, false);
        LinkNodePairs(tableElemsOutFrBack, tableNodesOutFrBack, Count(tableNodesOutFr), 0, false);
    }
    return true;
}

// Each column bar runs upwards from one level to the next level that has a node of its own, and
// sits at the position of its lower node.
bool clGeometry::LinkColumnNodes(int32_t bars, int32_t nodes) {
    // Levels without a node are stepped over. Nodes 11, 0, 12, 13 at positions 0 to 3 give a bar
    // from 11 to 12 at position 0 and one from 12 to 13 at position 2, while position 1 keeps no
    // bar.
    const BayTable& column = Table(nodes);
    bool made = false;
    for (int32_t i = 1; i <= Count(nodes); ++i) {
        const int32_t upper = column(i, curFrame);
        if (upper <= 0) continue;
        for (int32_t j = i - 1; j >= 0; --j) {
            const int32_t lower = column(j, curFrame);
            if (lower > 0 && lower != upper) {
                JoinNodes(bars, j, curFrame, lower, upper, 0);
                made = true;
                break;
            }
        }
    }
    return made;
}

bool clGeometry::LinkNodePairs(int32_t bars, int32_t nodes, int32_t count, double gamma, bool reversed) {
    bool made = false;
    // The count bounds the first position of a pair: 2 gives bar 0 only, 3 gives bars 0 and 1, and
    // 11 gives bars 0 to 5. The call stands before the "or" because the other way round the first
    // bar made would stop all later pairs from being linked.
    for (int32_t k = 0; k <= count - 1; k += 2) made = LinkNodePair(bars, nodes, k / 2, gamma, reversed) || made;
    return made;
}

// A pair with a missing node, or whose two points the host made one node, gives no bar.
bool clGeometry::LinkNodePair(int32_t bars, int32_t nodes, int32_t bar, double gamma, bool reversed) {
    const int32_t first = Table(nodes)(2 * bar, curFrame);
    const int32_t second = Table(nodes)(2 * bar + 1, curFrame);
    if (first <= 0 || second <= 0 || first == second) return false;
    // Reversing swaps the bar's start and end only; its place in the bar table stays the same.
    if (reversed) {
        JoinNodes(bars, bar, curFrame, second, first, gamma);
    } else {
        JoinNodes(bars, bar, curFrame, first, second, gamma);
    }
    return true;
}
