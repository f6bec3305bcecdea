#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"

#include <algorithm>
#include <cmath>

// The gable (outer) frames of a 3D building, in the first frame (front) and the last frame (rear)
// of a bay:
// - type 1: two gable columns, at D3 from the left line and D4 from the right one, from the
//   basement to the roof; a lower beam in two pieces from each wall to its column at D2 and an
//   upper beam across at D1 + D2;
// - type 2: a middle column under the ridge, the two gable columns, a lower beam across at D2, an
//   upper beam across at the lower column top and a cross between the beams at each wall;
// - type 3: a middle column and evenly spaced columns in the two roof halves, or on a truss roof a
//   column under every inner lower chord node;
// - type 99 (a bracing model without a chosen type): columns under the roof bracing points.
// The nodes are made here; the bars come with the frame's other bars.

using generator::Above;
using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadInt;
using generator::ReadText;

namespace {

constexpr int16_t kBracingFrameType = 99;
// A gable column under a truss node or a bracing point needs this distance from the column lines.
constexpr double kColumnLineClearance = 0.101;

struct GableDimensions {
    double D1 = 0;  // height of the upper beam above the lower one (type 1)
    double D2 = 0;  // height of the lower beam
    double D3 = 0;  // x of the left gable column
    double D4 = 0;  // distance of the right gable column from the right column line
    double B = 0;   // depth of the gable column feet below ground
};

GableDimensions ReadDimensions(ParametersCollection& Params, const std::string& suffix) {
    GableDimensions d;
    d.D1 = ReadDouble(Params, "OFDim1" + suffix);
    d.D2 = ReadDouble(Params, "OFDim2" + suffix);
    d.D3 = ReadDouble(Params, "OFDim3" + suffix);
    d.D4 = ReadDouble(Params, "OFDim4" + suffix);
    d.B = ReadDouble(Params, "OFBasement" + suffix);
    return d;
}

bool ClearOfColumnLines(double x, double width) {
    return std::fabs(x) >= kColumnLineClearance && std::fabs(x - width) >= kColumnLineClearance;
}

}  // namespace

int16_t clGeometry::GetFrameTypeNo(const std::string& text) const {
    if (text == generator::DialogCaption("LabelType1")) return 1;
    if (text == generator::DialogCaption("LabelType2")) return 2;
    if (text == generator::DialogCaption("labelType3")) return 3;
    return 0;
}

// A model of one frame has its front gable frame only: its one frame is the first.
bool clGeometry::GenOuterFrames(ParametersCollection& Params, TypeOfStructure structType) {
    const int16_t frames = ModGeometry::state().gFrameCount;
    const bool front = curFrame == 0;
    const bool rear = !front && curFrame == frames - 1;
    if (!front && !rear) return true;

    const std::string frameType = ReadText(Params, "FrameType");
    int16_t ft = GetFrameTypeNo(frameType);
    if (structType == str2DBracing && ft == 0) ft = kBracingFrameType;
    if (ft == 0) return true;
    if (isTruss) ft = 3;

    int32_t c1 = ReadInt(Params, "OFNumberOfColumns1");
    int32_t c2 = ReadInt(Params, "OFNumberOfColumns2");
    if (ft == kBracingFrameType) c1 = c2 = roofBracingPointLast;
    int32_t cnt = std::max({static_cast<int32_t>(ReadInt(Params, "OFNumberOfColumns1Back")), c1,
                            static_cast<int32_t>(ReadInt(Params, "OFNumberOfColumns2Back")), c2});
    if (cnt == 0) cnt = -1;
    if (isTruss) cnt = std::max(cnt, Count(tableNodesTrussLChord));
    // Room for the column of every bracing point, also of a single one.
    if (ft == kBracingFrameType) cnt = std::max(cnt, roofBracingPointLast + 1);
    if (cnt > 0) {
        RedimTable(front ? int32_t{tableNodesCl1OutFr} : int32_t{tableNodesCl1OutFrBack}, 4 * cnt);
        RedimTable(front ? int32_t{tableElemsCl1OutFr} : int32_t{tableElemsCl1OutFrBack}, 2 * cnt);
    }

    const double W = ReadDouble(Params, "FrameWidth");
    GableDimensions d = ReadDimensions(Params, "");
    auto height = [&](int16_t type) { return type == 1 ? d.D1 + d.D2 : std::min(heightColL, heightColR); };
    if (front) {
        GenOuterFrameNodes(ft, tableNodesOutFr, tableNodesClOutFr, tableNodesBmOutFr, tableNodesCl1OutFr, W, d.D3,
                           d.D4, d.D2, height(ft), c1, c2, d.B);
        return true;
    }
    if (!ReadBool(Params, "FrontEqualsBack")) {
        d = ReadDimensions(Params, "Back");
        c1 = ReadInt(Params, "OFNumberOfColumns1Back");
        c2 = ReadInt(Params, "OFNumberOfColumns2Back");
        // The rear follows the front's truss rule: its columns end on the truss's lower chord.
        ft = isTruss ? int16_t{3} : GetFrameTypeNo(frameType);
    }
    if (ft > 0) {
        GenOuterFrameNodes(ft, tableNodesOutFrBack, tableNodesClOutFrBack, tableNodesBmOutFrBack,
                           tableNodesCl1OutFrBack, W, d.D3, d.D4, d.D2, height(ft), c1, c2, d.B);
    }
    return true;
}

void clGeometry::GenOuterFrameNodes(int16_t ft, int32_t OF, int32_t Cl, int32_t Bm, int32_t Cl1, double W, double D3,
                                    double D4, double D2, double H, int32_t c1, int32_t c2, double B) {
    if (ft == 1 || ft == 2) {
        if (Above(D2)) {
            CreateNode(Bm, 0, 0, D2);
            if (ft == 1) {
                CreateNode(Bm, 1, D3, D2);
                CreateNode(Bm, 4, W - D4, D2);
                CreateNode(Bm, 5, W, D2);
            } else {
                CreateNode(Bm, 1, W, D2);
            }
        }
        if (Above(H) && !(ft == 2 && isTruss && heightColL == heightColR)) {
            CreateNode(Bm, 2, 0, H);
            CreateNode(Bm, 3, W, H);
        }
    }
    if (!Above(ridgeZ)) return;

    // The roof slope the columns reach: the rafters, or the lower chord of a truss.
    double xR = ridgeX;
    double zR = ridgeZ;
    double rise = zR - heightColL;
    double middleX = xR;
    if (isTruss) {
        zR = truss.lowerChordTopZ;
        xR = W * 0.5;
        rise = truss.chordLift;
        // The middle column ends on the lower chord's top node, wherever the top point lies.
        middleX = truss.topX;
    }

    // A column under a ridge on a column line would double that line's column.
    if ((ft == 2 || ft == 3) && Above(middleX) && Above(W - middleX)) {
        CreateNode(Cl, 0, middleX, -B);
        CreateNode(Cl, 1, middleX, zR);
    }

    // A roof half of no width has no column and no slope to divide: it is left out.
    const bool ownType = ft != kBracingFrameType;
    if ((ft == 3 || Above(D3)) && ownType) {
        const double run = (ft == 1 && isTruss) ? W : xR;
        const double z3 = Above(std::fabs(run)) ? heightColL + rise * D3 / run : 0;
        if (Above(z3)) {
            if (ft == 1 || ft == 2) {
                CreateNode(Cl, 2, D3, -B);
                CreateNode(Cl, 3, D3, z3);
            } else if (ft == 3 && !isTruss) {
                for (int32_t i = 0; i < c1; ++i) {
                    const double x = (i + 1) * xR / (c1 + 1);
                    CreateNode(Cl1, 2 * i, x, -B);
                    CreateNode(Cl1, 2 * i + 1, x, heightColL + x * rise / xR);
                }
            }
            if (ft == 2 && Above(D2) && Above(H)) {  // a cross between the beams at the left wall
                CreateNode(OF, 0, 0, D2);
                CreateNode(OF, 1, D3, H);
                CreateNode(OF, 2, D3, D2);
                CreateNode(OF, 3, 0, H);
            }
        }
    }

    if ((ft == 3 || Above(D4)) && ownType) {
        const double x4 = W - D4;
        const bool hasWidth = Above(std::fabs(W));
        const bool rightHalf = Above(std::fabs(W - xR));
        double z4 = 0;
        if (isTruss) {
            if (hasWidth) z4 = heightColL + x4 * rise / W;
        } else if (singlePitch) {
            if (hasWidth) z4 = heightColL + x4 * (heightColR - heightColL) / W;
        } else if (rightHalf) {
            z4 = heightColR + D4 * (zR - heightColR) / (W - xR);
        }
        if (Above(z4)) {
            if (ft == 1 || ft == 2) {
                CreateNode(Cl, 4, x4, -B);
                CreateNode(Cl, 5, x4, z4);
            } else if (ft == 3 && !isTruss && rightHalf) {
                const int32_t first = 2 * std::max(c1, 0);
                for (int32_t i = 0; i < c2; ++i) {
                    const double x = xR + (W - xR) * (i + 1) / (c2 + 1);
                    const double z = singlePitch ? heightColL + x * (heightColR - heightColL) / W
                                                 : heightColR + (W - x) * (zR - heightColR) / (W - xR);
                    CreateNode(Cl1, first + 2 * i, x, -B);
                    CreateNode(Cl1, first + 2 * i + 1, x, z);
                }
            }
            if (ft == 2 && Above(D2) && Above(H)) {  // and at the right wall
                CreateNode(OF, 4, x4, D2);
                CreateNode(OF, 5, W, H);
                CreateNode(OF, 6, W, D2);
                CreateNode(OF, 7, x4, H);
            }
        }
    }

    if (ft == 3 && isTruss) {
        // A column under every inner lower chord node, each node once; the top node already has the
        // middle column.
        const BayTable& chord = truss.lowerChordNodes;
        const int32_t middleTop = Table(Cl)(1, curFrame);
        int32_t k = 0;
        for (int32_t G = 0; G <= Count(tableNodesTrussLChord); ++G) {
            const int32_t node = chord(G, curFrame);
            if (G > 0 && node == chord(G - 1, curFrame)) continue;
            const auto slot = static_cast<size_t>(G);
            const double x = slot < truss.lowerChordX.size() ? truss.lowerChordX[slot] : 0;
            if (node <= 0 || node == middleTop || x < kColumnLineClearance ||
                std::fabs(x - bayWidth) < kColumnLineClearance) {
                continue;
            }
            CreateNode(Cl1, k, x, -B);
            Table(Cl1).Set(k + 1, curFrame, node);
            k += 2;
        }
    }

    if (ft == kBracingFrameType) {
        hasType99OuterFrame = true;
        int32_t k = 0;
        for (int32_t i = 0; i <= roofBracingPointLast && static_cast<size_t>(i) < roofBracingPoints.size(); ++i) {
            const Point2 p = roofBracingPoints[static_cast<size_t>(i)];
            if (!ClearOfColumnLines(p.x, bayWidth)) continue;
            CreateNode(Cl1, k, p.x, -B);
            CreateNode(Cl1, k + 1, p.x, p.z);
            k += 2;
        }
    }
}
