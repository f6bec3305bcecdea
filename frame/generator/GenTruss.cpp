#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"

#include <algorithm>
#include <cmath>

// The truss of a truss roof: a lower and an upper chord, each divided into fields, left half first,
// and the web between them, in one of six types:
// - 0 and 5: posts and parallel diagonals, mirrored at the top point;
// - 1 and 4: posts and alternating diagonals;
// - 2: alternating diagonals without posts;
// - 3: chords of 2 x fields - 2 divisions, the coarser chord keeping every second inner point: posts
//   at the shared points and a pair of diagonals per coarse field meeting at the finer chord's
//   intermediate point;
// in 4 and 5 the chords meet at the column tops. The upper chord ends at the column tops; the
// lower chord ends the post height lower. Every node table is a list of node pairs, one pair per
// bar; the bars are made later with the frame's other bars.

using generator::Above;

// What the outline of a frame's truss gives its members.
struct clGeometry::TrussLayout {
    int16_t type = 0;
    bool topLeft = false;
    int32_t fields = 0;       // "NumberOfFields"
    int32_t rightFields = 0;  // "NumberOfRightFields"; 0 under a single-pitch roof
    bool continuous = false;
    double lift = 0;
    Point2 lowerLeft, lowerRight, upperLeft, upperRight;
    Point2 lowerTop, upperTop;  // the chords at the top point
};

namespace {

uint64_t PairKey(int32_t a, int32_t b) {
    const auto low = static_cast<uint32_t>(std::min(a, b));
    const auto high = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(low) << 32) | high;
}

// Records the pair of two nodes above 0; False when it was there already.
bool AddPair(generator::PairSet& joined, int32_t a, int32_t b) { return joined.Insert(PairKey(a, b)); }

}  // namespace

bool clGeometry::GenTruss() {
    double pL = 0;
    double pR = 0;
    TrussLayout layout;
    if (isTruss) {
        const FrameInputs& in = frameIn;
        pL = in.postHeightL;
        pR = in.postHeightR;
        layout.fields = std::max<int32_t>(0, in.fields);
        layout.rightFields = std::max<int32_t>(0, in.rightFields);
        const double hM = in.middlePostHeight;
        layout.topLeft = in.topLeftDiagonals;
        layout.continuous = in.continuousChords;
        layout.type = in.trussType;
        const double W = in.width;
        double hw = in.halfWidth;
        layout.lift = in.lowerChordLift;
        const bool sp = singlePitch;
        if (sp) {  // the high end of a single-pitch truss is its top point
            pR = hM;
            hw = W;
            layout.rightFields = 0;
        }
        if (layout.type == 4 || layout.type == 5) {  // the chords meet at the column tops
            pL = 0;
            if (!sp) pR = 0;
            layout.topLeft = true;
        }

        layout.lowerLeft = {0, heightColL - pL};
        layout.lowerRight = {W, heightColR - pR};
        layout.upperLeft = {0, heightColL};
        layout.upperRight = {W, heightColR};
        const double xM = (hw == 0 || (isSym && !sp)) ? W * 0.5 : hw;
        double zM = layout.lowerRight.z;
        if (!sp) {
            // On the straight line between the lower ends, raised by the lift; a frame of no width
            // has no line.
            const double slope = Above(std::fabs(W)) ? (layout.lowerRight.z - layout.lowerLeft.z) / W : 0;
            zM = layout.lowerLeft.z + slope * xM + layout.lift;
        }
        const double zT = sp ? zM + hM : zM + hM - layout.lift;
        layout.lowerTop = {xM, zM};
        layout.upperTop = {xM, zT};
        if (!isColumnInfo) GenTrussMembers(layout);
    }

    postHeightL = pL;
    postHeightR = pR;
    truss.topZ = isTruss ? layout.upperTop.z : 0;
    truss.lowerChordTopZ = isTruss ? layout.lowerTop.z : 0;
    truss.chordLift = isTruss ? layout.lift : 0;
    truss.topX = isTruss ? layout.lowerTop.x : 0;
    if (isColumnInfo) {
        colL.heightTrussR = pL;
        colR.heightTrussL = pR;
    }
    return true;
}

void clGeometry::GenTrussMembers(const TrussLayout& layout) {
    const int16_t t = layout.type;
    const bool sp = singlePitch;
    int32_t nL = layout.fields;
    int32_t nR = layout.rightFields;
    if (t == 3) {
        nL = std::max(0, 2 * nL - 2);
        nR = std::max(0, 2 * nR - 2);
    }
    const int32_t chordHighest = 2 * (nL + nR);
    // The web tables hold a node pair per member. The web walks a half's chord a field a step: at
    // most a post and, but in type 3, one diagonal per field. Type 3 sets two diagonals a step and
    // steps half a field past a missing upper node: at most four diagonals per field.
    const int32_t fields = layout.fields + layout.rightFields;
    const int32_t postsHighest = 2 * fields;
    const int32_t diagonalsHighest = (t == 3 ? 8 : 2) * fields;
    const int16_t frames = ModGeometry::state().gFrameCount;
    if (curFrame == 0) {
        RedimTable(tableNodesTrussLChord, chordHighest);
        RedimTable(tableNodesTrussUChord, chordHighest);
        truss.lowerChordNodes = BayTable(chordHighest + 1, frames);
        truss.upperChordNodes = BayTable(chordHighest + 1, frames);
        truss.lowerChordX.assign(static_cast<size_t>(chordHighest + 1), 0);
        truss.upperChordPoints.assign(static_cast<size_t>(chordHighest + 1), Point2{});
        RedimTable(tableNodesTrussDiagonals, diagonalsHighest);
        RedimTable(tableNodesTrussDiagonalsC, postsHighest);
    }

    // The chords, each running on from the left half into the right half.
    int32_t lowerPos = 0;
    int32_t upperPos = 0;
    const bool tl = layout.topLeft;
    DivideChord(t, tl, tableNodesTrussLChord, lowerPos, layout.lowerLeft, layout.lowerTop, nL, false, true, false);
    DivideChord(t, tl, tableNodesTrussUChord, upperPos, layout.upperLeft, layout.upperTop, nL, true, false, true);
    const int32_t Lc = lowerPos;
    const int32_t Uc = upperPos;
    if (!sp) {
        DivideChord(t, tl, tableNodesTrussLChord, lowerPos, layout.lowerTop, layout.lowerRight, nR, false, true, false);
        DivideChord(t, tl, tableNodesTrussUChord, upperPos, layout.upperTop, layout.upperRight, nR, true, false, true);
    }

    // The web never doubles a bar: a member between two nodes that a chord field or another web
    // member already joins (the two halves' shared centre vertical, the end diagonal of types 4
    // and 5 lying on the lower chord) is left out.
    JoinedPairs& joined = trussJoined;
    joined.Clear();
    for (const int32_t chord : {tableNodesTrussLChord, tableNodesTrussUChord}) {
        for (int32_t pos = 0; pos + 1 <= Count(chord); pos += 2) {
            const int32_t a = Table(chord)(pos, curFrame);
            const int32_t b = Table(chord)(pos + 1, curFrame);
            // A field without both nodes joins nothing the web could double.
            if (a > 0 && b > 0) AddPair(joined, a, b);
        }
    }
    int32_t dc = 0;
    int32_t pc = 0;
    GenTrussWeb(t, tl, 0, Lc - 1, 0, Uc - 1, dc, pc, false, joined);
    if (!sp) {
        bool mirror = false;
        if (t == 0 || t == 5) mirror = true;
        if (t == 1 || t == 2 || t == 4) mirror = layout.fields % 2 == 1;
        GenTrussWeb(t, tl, Lc, lowerPos - 1, Uc, upperPos - 1, dc, pc, mirror, joined);
    }

    for (int32_t pos = 0; pos <= chordHighest; ++pos) {
        truss.lowerChordNodes.Set(pos, curFrame, Table(tableNodesTrussLChord)(pos, curFrame));
        truss.upperChordNodes.Set(pos, curFrame, Table(tableNodesTrussUChord)(pos, curFrame));
    }
    // A lifted lower chord is kinked at the top point, as the upper chord always is.
    const bool kinked = layout.lift != 0 || sp;
    if (layout.continuous) {
        if (kinked) {
            JoinChordAtTop(tableNodesTrussLChord, Lc - 1, lowerPos - 1);
        } else {
            JoinChordEnds(tableNodesTrussLChord, lowerPos - 1);
        }
        JoinChordAtTop(tableNodesTrussUChord, Uc - 1, upperPos - 1);
    }

    if (curFrame == 0) {
        RedimTable(tableElemsTrussUChord, Count(tableNodesTrussUChord) / 2);
        RedimTable(tableElemsTrussLChord, Count(tableNodesTrussLChord) / 2);
        RedimTable(tableElemsTrussDiagonals, Count(tableNodesTrussDiagonals) / 2);
        RedimTable(tableElemsTrussDiagonalsC, Count(tableNodesTrussDiagonalsC) / 2);
        RedimTable(tableElemsTrussPosts, 0);
        truss.lastLeftLChordBar = layout.lift == 0 ? Count(tableElemsTrussLChord) : Lc / 2 - 1;
        truss.lastLeftUChordBar = sp ? Count(tableElemsTrussUChord) : Uc / 2 - 1;
        truss.rightHalfStart = sp ? Count(tableNodesTrussUChord) : Uc;
    }
}

bool clGeometry::DivideChord(int16_t t, bool tl, int32_t table, int32_t& pos, Point2 start, Point2 end, int32_t n,
                             bool upper, bool recX, bool recP) {
    if (n < 1 || !Above(std::fabs(end.x - start.x))) return true;
    BayTable& nodes = Table(table);
    auto record = [&](int32_t at, Point2 p) {
        const auto slot = static_cast<size_t>(at);
        if (recX && slot < truss.lowerChordX.size()) truss.lowerChordX[slot] = p.x;
        if (recP && slot < truss.upperChordPoints.size()) truss.upperChordPoints[slot] = p;
    };
    for (int32_t v = 0; v <= n; ++v) {
        if (t == 3 && upper != tl && v > 1 && v < n && v % 2 == 0) ++v;
        Point2 p = end;  // the chord ends exactly where it is to end
        if (v < n) {
            p.x = start.x + v * (end.x - start.x) / n;
            p.z = start.z + (p.x - start.x) * (end.z - start.z) / (end.x - start.x);
        }
        CreateNode(table, pos, p.x, p.z);
        record(pos, p);
        ++pos;
        if (v > 0 && v < n) {  // an inner node ends one field and starts the next
            nodes.Set(pos, curFrame, nodes(pos - 1, curFrame));
            record(pos, p);
            ++pos;
        }
    }
    return true;
}

// Every pair is (lower chord node, upper chord node). For types other than 3 both chords have the
// same positions and the web walks the upper one. In type 3 the web walks the coarser chord; the
// fields at the two ends of a half reach the half's end nodes, so that the right half gets the
// same end field as the left one.
void clGeometry::GenTrussWeb(int16_t t, bool tl, int32_t l1, int32_t l2, int32_t u1, int32_t u2, int32_t& dc,
                             int32_t& pc, bool mirror, JoinedPairs& joined) {
    const BayTable& lowerTable = Table(tableNodesTrussLChord);
    const BayTable& upperTable = Table(tableNodesTrussUChord);
    auto L = [&](int32_t p) { return lowerTable(std::min(p, l2), curFrame); };
    auto U = [&](int32_t p) { return upperTable(std::min(p, u2), curFrame); };
    auto lowerX = [&](int32_t p) {
        return p >= 0 && static_cast<size_t>(p) < truss.lowerChordX.size() ? truss.lowerChordX[static_cast<size_t>(p)]
                                                                            : 0.0;
    };
    auto upperX = [&](int32_t p) {
        const auto& points = truss.upperChordPoints;
        return p >= 0 && static_cast<size_t>(p) < points.size() ? points[static_cast<size_t>(p)].x : 0.0;
    };
    // A member between two nodes of one column line (the end fields of type 3) would lie along the
    // column, which passes through both: the column is that member already.
    auto onColumnLine = [&](double x) { return !Above(std::fabs(x)) || !Above(std::fabs(bayWidth - x)); };
    auto addWeb = [&](int32_t table, int32_t& counter, int32_t lowerPos, int32_t upperPos) {
        lowerPos = std::min(lowerPos, l2);
        upperPos = std::min(upperPos, u2);
        const double x = lowerX(lowerPos);
        if (onColumnLine(x) && !Above(std::fabs(upperX(upperPos) - x))) return;
        AddWebPair(table, counter, L(lowerPos), U(upperPos), joined);
    };
    const int32_t P = tableNodesTrussDiagonalsC;
    const int32_t Dg = tableNodesTrussDiagonals;

    int32_t a = u1;
    int32_t b = u2;
    int32_t c = l1;
    int32_t e = u2;
    if (t == 3 && tl) {
        a = l1;
        b = l2;
        c = u1;
    }
    if (t == 3) e = b - 2;
    const int32_t innerStart = c;

    if (t != 2) {
        for (int32_t o = a; o <= e; o += 2) {
            if (!(lowerX(o + 1) < bayWidth)) continue;  // no post at the right column line
            if (t == 3 && tl) {
                addWeb(P, pc, o + 1, c + 1);
                c += 4;
            } else if (t == 3) {
                addWeb(P, pc, c + 1, o + 1);
                c += 4;
            } else {
                addWeb(P, pc, o + 1, o + 1);
            }
        }
    }

    int32_t f = tl ? 1 : 0;
    int32_t g = tl ? 0 : 1;
    if (mirror) {
        f = 1 - f;
        g = 1 - g;
    }
    int32_t j = innerStart;
    int32_t v = 0;
    for (int32_t i = a; i <= b; i += 2) {
        ++v;
        if (t == 0 || t == 5) {
            addWeb(Dg, dc, i + f, i + g);
        } else if (t == 1 || t == 2 || t == 4) {
            if (v % 2 == 1) {
                addWeb(Dg, dc, i + f, i + g);
            } else {
                addWeb(Dg, dc, i + g, i + f);
            }
        } else if (t == 3 && tl) {
            addWeb(Dg, dc, i, j);
            addWeb(Dg, dc, i + 2, j);
            j += 4;
        } else if (t == 3) {
            if (U(i) == 0) i -= 1;
            addWeb(Dg, dc, j, i);
            addWeb(Dg, dc, j, i + 2);
            j += 4;
        }
    }
}

// A pair that cannot make a bar (a missing node, one node twice) or that would double one is not
// stored.
void clGeometry::AddWebPair(int32_t table, int32_t& counter, int32_t lower, int32_t upper, JoinedPairs& joined) {
    if (lower <= 0 || upper <= 0 || lower == upper) return;
    if (!AddPair(joined, lower, upper)) return;
    Table(table).Set(counter, curFrame, lower);
    Table(table).Set(counter + 1, curFrame, upper);
    counter += 2;
}

// Two bars meeting at the top point: (0, 1) up to the top node, (2, 3) from it to the last node.
void clGeometry::JoinChordAtTop(int32_t table, int32_t top, int32_t last) {
    BayTable& nodes = Table(table);
    const int32_t topNode = nodes(top, curFrame);
    const int32_t lastNode = nodes(last, curFrame);
    nodes.Set(1, curFrame, topNode);
    nodes.Set(2, curFrame, topNode);
    nodes.Set(3, curFrame, lastNode);
    for (int32_t pos = 4; pos < Count(table); ++pos) nodes.Set(pos, curFrame, 0);
}

// One bar from end to end.
void clGeometry::JoinChordEnds(int32_t table, int32_t last) {
    BayTable& nodes = Table(table);
    nodes.Set(1, curFrame, nodes(last, curFrame));
    for (int32_t pos = 2; pos < Count(table); ++pos) nodes.Set(pos, curFrame, 0);
}

int32_t clGeometry::LastUpperChordBar() const {
    for (int32_t pos = Count(tableElemsTrussUChord); pos >= 1; --pos) {
        if (Table(tableElemsTrussUChord)(pos, 0) > 0) return pos;
    }
    return 0;
}
