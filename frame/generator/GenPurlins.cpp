#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/PurlinLayout.h"
#include "frame/generator/SafeModel.h"
#include "framework/params/Angles.h"
#include "framework/params/clRGeom.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The roof's longitudinal members between consecutive frames of a 3D bay: the purlins of each
// slope, the eaves beams along the column tops and the ridge beam. A member that joins frame K - 1
// to frame K is stored in frame column K - 1 of its table. A rafter roof lays its purlins out along
// each slope, by a number of purlins or by spacings, between a distance from the column and one
// from the ridge; a truss roof lays them on its trusses' upper chords (TrussRoofPurlins.cpp).

using generator::Above;
using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadInt;
using generator::ReadText;

namespace {

// The gamma angles are given in degrees, converted with this value of pi.
// The distance that purlins keep from a beam or a column line when no other is asked for.
constexpr double kClearance = 0.1;

using Point2 = clGeometry::Point2;

double Distance(Point2 a, Point2 b) {
    const double dx = b.x - a.x;
    const double dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A purlin point of a slope. A point that is not finite (a zone without length) is not recorded.
void RecordPoint(std::vector<Point2>& list, int32_t index, Point2 p) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    if (std::isfinite(p.x) && std::isfinite(p.z)) list[static_cast<size_t>(index)] = p;
}

uint64_t PairKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Lengthens a list of spacings with its last value until it runs past the slope by one and a half
// to two and a half of that value, so that the layout always leaves the slope by its own test.
void ExtendSpacingList(std::vector<double>& v, int16_t& last, double length) {
    const double t = v[static_cast<size_t>(last)];
    if (!Above(t)) return;
    double sum = 0;
    for (int32_t i = 0; i <= last; ++i) sum += v[static_cast<size_t>(i)];
    if (sum >= length) return;
    const int16_t c = core::ToInt16((length - sum) / t + 2);
    last = static_cast<int16_t>(last + c);
    v.resize(static_cast<size_t>(last) + 1, t);
}

}  // namespace

void clGeometry::RoofSlope::SetZone() {
    start = eaves;
    end = top;
    zoneLength = length;
    if (length > 0) {
        const double ux = (top.x - eaves.x) / length;
        const double uz = (top.z - eaves.z) / length;
        if (colFlag) {
            start = {start.x + ux * colOffset, start.z + uz * colOffset};
            zoneLength -= colOffset;
        }
        if (ridgeFlag) {
            end = {end.x - ux * ridgeOffset, end.z - uz * ridgeOffset};
            zoneLength -= ridgeOffset;
        }
    }
}

std::optional<Point2> clGeometry::RoofSlope::NextDown(int32_t i, double& d) const {
    const double distance = SpacingBefore(i);
    if (!Above(distance)) return std::nullopt;
    d += distance;
    return Along(end, -d);
}

int16_t clGeometry::RoofSlope::CountSegments(ParametersCollection& Params, bool byNumber, bool purlins,
                                             const char* countName, const char* spacingName) {
    if (byNumber) {
        const int32_t n = purlins ? ReadInt(Params, countName) - 1 : 0;
        const int16_t segments = static_cast<int16_t>(std::max(n, 1));
        spacing = zoneLength / segments;
        return segments;
    }
    clRGeom::Array list;
    int16_t last = 0;
    gGeom().GetListDouble(ReadText(Params, spacingName), list, last);
    if (last >= 1) {
        ExtendSpacingList(list, last, length);
        useList = true;
        spacings = std::move(list);
        return static_cast<int16_t>(last + 1);
    }
    // A spacing of no length gives one segment: the top and the eaves purlin.
    const double s = ReadDouble(Params, spacingName);
    spacing = s;
    if (!Above(s)) return 1;
    int16_t n = core::ToInt16(zoneLength / s);
    if (zoneLength - n * s > 0.25 * s) ++n;
    // A zone shorter than nothing (offsets longer than the slope) keeps its top purlin.
    return std::max<int16_t>(n, 0);
}

clGeometry::PurlinSwitches clGeometry::ReadPurlinSwitches(ParametersCollection& Params, bool singlePitchRoof) {
    PurlinSwitches on;
    on.eavesBeams = ReadBool(Params, "LongitudinalBeam");
    on.ridgeBeam = ReadBool(Params, "TopLongitudinalBeam") && !singlePitchRoof;
    on.purlins = ReadBool(Params, "PurlinsAvailable");
    return on;
}

void clGeometry::MeasureSlopes(double W, RoofSlope& left, RoofSlope& right) const {
    if (isTruss) {
        TrussRoofSlopes(W, left, right);
    } else {
        RafterRoofSlopes(W, left, right);
    }
    left.length = Distance(left.eaves, left.top);
    if (left.top.x > 0) left.angle = angles::Degrees(-std::atan((left.top.z - left.eaves.z) / left.top.x));
    if (!singlePitch) {
        right.length = Distance(right.eaves, right.top);
        const double run = right.eaves.x - right.top.x;
        if (run > 0) right.angle = angles::Degrees(std::atan((right.top.z - right.eaves.z) / run));
    }
}

void clGeometry::LayOutPlaneFramePurlins(ParametersCollection& Params) {
    lastPurlinL = lastPurlinR = -1;
    const PurlinSwitches on = ReadPurlinSwitches(Params, singlePitch);
    if (isTruss || !on.Any()) return;
    RoofSlope left;
    RoofSlope right;
    MeasureSlopes(ReadDouble(Params, "FrameWidth"), left, right);
    // The claddings of a plane frame read the left slope's last purlin position as "none".
    const int16_t keepLastLeft = lastLeftPurlinPos;
    pointsOnly_ = true;
    GenRafterRoofPurlins(Params, on, left, right, nullptr);
    pointsOnly_ = false;
    lastLeftPurlinPos = keepLastLeft;
}

bool clGeometry::GenPurlinsAndLongBeams(ParametersCollection& Params, clGeometry* prevBay) {
    const double W = ReadDouble(Params, "FrameWidth");
    const PurlinSwitches on = ReadPurlinSwitches(Params, singlePitch);
    if (!on.Any()) {
        for (const int32_t table : std::initializer_list<int32_t>{tableNodesPurlins, tableElemsPurlins,
                                                                  tableNodesLongBeams, tableElemsPurlinsLB,
                                                                  tableNodesTopLongBeam, tableElemsPurlinsTLB}) {
            RedimTable(table, -1);
        }
        lastLeftPurlinPos = -1;
        lastPurlinL = lastPurlinR = -1;
        gammaLeft = gammaRight = 0;
        PurlinNumLeft = 0;
        return true;
    }

    RoofSlope left;
    RoofSlope right;
    MeasureSlopes(W, left, right);

    if (isTruss) {
        GenTrussRoofPurlins(Params, on, left, right, prevBay);
    } else {
        GenRafterRoofPurlins(Params, on, left, right, prevBay);
        PurlinNumLeft = left.segments;
    }
    gammaLeft = left.angle;
    gammaRight = right.angle;
    IndexPurlinMembers();
    return true;
}

void clGeometry::RafterRoofSlopes(double W, RoofSlope& left, RoofSlope& right) const {
    left.eaves = {0, heightColL};
    left.top = {ridgeX, ridgeZ};
    if (!singlePitch) {
        right.eaves = {W, heightColR};
        right.top = {ridgeX, ridgeZ};
    }
}

void clGeometry::GenRafterRoofPurlins(ParametersCollection& Params, const PurlinSwitches& on, RoofSlope& left,
                                      RoofSlope& right, const clGeometry* prevBay) {
    // A symmetric frame's right slope reads the left slope's values.
    auto rightName = [this](const char* leftName, const char* ownName) { return isSym ? leftName : ownName; };

    // The distances from the column and from the ridge. Beams there keep the purlins 0.1 away.
    const bool colOption = ReadBool(Params, "PurlinsIsColOffset");
    const bool topOption = ReadBool(Params, "PurlinsIsTopOffset");
    left.colFlag = right.colFlag = colOption;
    left.ridgeFlag = right.ridgeFlag = topOption;
    if (left.colFlag) {
        left.colOffset = ReadDouble(Params, "PurlinsColOffsetLeft");
    } else if (on.eavesBeams) {
        left.colFlag = true;
        left.colOffset = kClearance;
    }
    if (!singlePitch) {
        if (left.ridgeFlag) {
            left.ridgeOffset = ReadDouble(Params, "PurlinsTopOffsetLeft");
        } else if (on.ridgeBeam) {
            left.ridgeFlag = true;
            left.ridgeOffset = kClearance;
        }
    }
    // Under a single-pitch roof the high column is the top of the only slope.
    if (right.colFlag) {
        const double offset = ReadDouble(Params, rightName("PurlinsColOffsetLeft", "PurlinsColOffsetRight"));
        if (singlePitch) {
            left.ridgeFlag = true;
            left.ridgeOffset = offset;
        } else {
            right.colOffset = offset;
        }
    } else if (on.eavesBeams) {
        right.colFlag = true;
        right.colOffset = kClearance;
        if (singlePitch) {
            left.ridgeFlag = true;
            left.ridgeOffset = kClearance;
        }
    }
    if (!singlePitch) {
        if (right.ridgeFlag) {
            right.ridgeOffset = ReadDouble(Params, rightName("PurlinsTopOffsetLeft", "PurlinsTopOffsetRight"));
        } else if (on.ridgeBeam) {
            right.ridgeFlag = true;
            right.ridgeOffset = kClearance;
        }
    }
    left.SetZone();
    if (!singlePitch) right.SetZone();

    const bool byNumber = !on.purlins || ReadBool(Params, "DefineByPurlinNo");
    left.segments = left.CountSegments(Params, byNumber, on.purlins, "NumberOfPurlinsLeft", "PurlinsEspacementLeft");
    if (!singlePitch) {
        right.segments = right.CountSegments(Params, byNumber, on.purlins,
                                             rightName("NumberOfPurlinsLeft", "NumberOfPurlinsRight"),
                                             rightName("PurlinsEspacementLeft", "PurlinsEspacementRight"));
    }

    const int32_t nL = left.segments;
    const int32_t nR = right.segments;
    const int32_t purlinBars = nL + nR + 2;
    lastLeftPurlinPos = static_cast<int16_t>(nL);
    if (!pointsOnly_) {
        RedimTable(tableNodesPurlins, 2 * purlinBars);
        RedimTable(tableElemsPurlins, purlinBars);
        RedimTable(tableNodesLongBeams, on.eavesBeams ? 4 : -1);
        RedimTable(tableElemsPurlinsLB, on.eavesBeams ? 2 : -1);
        RedimTable(tableNodesTopLongBeam, on.ridgeBeam ? 2 : -1);
        RedimTable(tableElemsPurlinsTLB, on.ridgeBeam ? 1 : -1);
    }
    lastPurlinL = static_cast<int16_t>(nL);
    lastPurlinR = static_cast<int16_t>(nR);
    purlinPointsL.assign(static_cast<size_t>(nL + 1), Point2{});
    purlinPointsR.assign(static_cast<size_t>(std::max(nR + 1, 0)), Point2{});

    const double B = ReadDouble(Params, "Espacement");
    // The points are the same in every span: one is enough when only they are wanted.
    const int16_t frames = pointsOnly_ ? 2 : ModGeometry::state().gFrameCount;
    for (int16_t span = 1; span <= frames - 1; ++span) {
        const double y0 = (span - 1) * B;
        const double y1 = span * B;
        LayLeftSlope(on, left, span, y0, y1, prevBay);
        if (nR >= 0) LayRightSlope(on, right, left, span, y0, y1);
    }
}

void clGeometry::LayLeftSlope(const PurlinSwitches& on, const RoofSlope& slope, int16_t span, double y0, double y1,
                              const clGeometry* prevBay) {
    const int16_t column = static_cast<int16_t>(span - 1);
    const BayTable& roof = Table(tableNodesRoofL);
    const int32_t n = slope.segments;
    // A slope without purlins still runs from its top to its eaves.
    if (n >= 1) RecordPoint(purlinPointsL, n, slope.start);

    // The left eaves beam on the left column tops; a column line shared with the bay on the left
    // already has the beam that bay made.
    auto eavesBeam = [&] {
        LayLongBeam(tableElemsPurlinsLB, tableNodesLongBeams, 0, column, roof(0, column), roof(0, column + 1),
                    prevBay);
    };

    double d = 0;
    for (int32_t i = 0; i <= n; ++i) {
        if (i == 0) {
            RecordPoint(purlinPointsL, 0, slope.end);
            if (on.eavesBeams && singlePitch) {
                // The high column's beam, on the top of the only slope.
                LayLongBeam(tableElemsPurlinsLB, tableNodesLongBeams, 1, column, roof(1, column), roof(1, column + 1),
                            nullptr);
            } else if (on.ridgeBeam) {
                LayLongBeam(tableElemsPurlinsTLB, tableNodesTopLongBeam, 0, column, roof(1, column),
                            roof(1, column + 1), nullptr);
            }
            if (!on.purlins || pointsOnly_) continue;
            if ((slope.ridgeOffset > 0 && slope.ridgeFlag) || on.ridgeBeam || (on.eavesBeams && singlePitch)) {
                LayPurlin(0, column, y0, y1, slope.end, slope.angle);
            } else {
                // The ridge purlin on the frames' ridge nodes, which the right slope shares.
                const int32_t a = roof(1, column);
                const int32_t b = roof(1, column + 1);
                Table(tableNodesPurlins).Set(0, column, a);
                Table(tableNodesPurlins).Set(1, column, b);
                JoinNodes(tableElemsPurlins, 0, column, a, b, singlePitch ? slope.angle : 0);
            }
        } else if (i == n && !slope.useList && (on.purlins || on.eavesBeams)) {
            if (on.eavesBeams) {
                RecordPoint(purlinPointsL, n, slope.start);
                eavesBeam();
            }
            if (on.purlins) {
                // Clear of the eaves beam, unless the zone's top moved instead.
                const Point2 p =
                    on.eavesBeams && !slope.ridgeFlag ? slope.Along(slope.start, kClearance) : slope.start;
                LayPurlin(n, column, y0, y1, p, slope.angle);
                RecordPoint(purlinPointsL, n, p);
            }
        } else {
            if (!on.purlins) continue;
            std::optional<Point2> next = slope.NextDown(i, d);
            if (!next) continue;
            Point2 p = *next;
            if (p.x < slope.start.x || (on.eavesBeams && p.x < kClearance)) {
                // Past the eaves: the slope ends here, with a purlin 0.1 from the column top when
                // this one falls that close to it.
                if (on.eavesBeams) eavesBeam();
                if (p.x > 0 && p.x < kClearance) {
                    p = slope.Along({0, heightColL}, kClearance);
                    LayPurlin(i, column, y0, y1, p, slope.angle);
                    RecordPoint(purlinPointsL, i, p);
                    lastPurlinL = static_cast<int16_t>(i);
                } else {
                    lastPurlinL = static_cast<int16_t>(i - 1);
                }
                break;
            }
            LayPurlin(i, column, y0, y1, p, slope.angle);
            RecordPoint(purlinPointsL, i, p);
        }
    }
}

void clGeometry::LayRightSlope(const PurlinSwitches& on, const RoofSlope& slope, const RoofSlope& left, int16_t span,
                               double y0, double y1) {
    const int16_t column = static_cast<int16_t>(span - 1);
    const int32_t n = slope.segments;
    const int32_t first = left.segments + 1;  // the position of the right slope's top purlin
    const double W = bayWidth;
    RecordPoint(purlinPointsR, 0, slope.start);
    // A slope without purlins still runs from its top to its eaves.
    if (n >= 1) {
        RecordPoint(purlinPointsR, 0, slope.end);
        RecordPoint(purlinPointsR, n, slope.start);
    }

    // The right eaves beam is always this bay's own: the bay on the right takes it over.
    auto eavesBeam = [&] {
        LayLongBeam(tableElemsPurlinsLB, tableNodesLongBeams, 1, column, Table(tableNodesRoofR)(0, column),
                    Table(tableNodesRoofR)(0, column + 1), nullptr);
    };

    double d = 0;
    for (int32_t i = 0; i <= n; ++i) {
        if (i == n && !slope.useList) {
            if (on.eavesBeams) {
                RecordPoint(purlinPointsR, n, slope.start);
                eavesBeam();
            }
            if (on.purlins && slope.length != 0) {
                const Point2 p = !slope.colFlag ? slope.Along(slope.start, kClearance) : slope.start;
                LayPurlin(first + n, column, y0, y1, p, slope.angle);
                RecordPoint(purlinPointsR, n, p);
            }
        } else if (i == 0) {
            if (on.ridgeBeam && !purlinPointsL.empty()) RecordPoint(purlinPointsR, 0, purlinPointsL[0]);
            if (!on.purlins) continue;
            if (pointsOnly_) {
                RecordPoint(purlinPointsR, 0, slope.end);
                continue;
            }
            if (on.ridgeBeam || slope.ridgeFlag) {
                LayPurlin(first, column, y0, y1, slope.end, slope.angle);
            } else {
                // The ridge purlin: one bar for both slopes.
                BayTable& nodes = Table(tableNodesPurlins);
                nodes.Set(2 * first, column, nodes(0, column));
                nodes.Set(2 * first + 1, column, nodes(1, column));
                Table(tableElemsPurlins).Set(first, column, Table(tableElemsPurlins)(0, column));
            }
            RecordPoint(purlinPointsR, 0, slope.end);
        } else {
            if (!on.purlins) continue;
            std::optional<Point2> next = slope.NextDown(i, d);
            if (!next) continue;
            Point2 p = *next;
            if (p.x > slope.start.x) {
                if (on.eavesBeams) eavesBeam();
                if (p.x > W - kClearance && p.x < W) {
                    p = slope.Along({W, heightColR}, kClearance);
                    LayPurlin(first + i, column, y0, y1, p, slope.angle);
                    RecordPoint(purlinPointsR, i, p);
                    lastPurlinR = static_cast<int16_t>(i);
                } else {
                    lastPurlinR = static_cast<int16_t>(i - 1);
                }
                break;
            }
            LayPurlin(first + i, column, y0, y1, p, slope.angle);
            RecordPoint(purlinPointsR, i, p);
        }
    }
}

void clGeometry::LayPurlin(int32_t pos, int16_t column, double y0, double y1, Point2 p, double gamma) {
    if (pointsOnly_) return;
    const int32_t a = generator::AddNodeAt(p.x, y0, p.z);
    const int32_t b = generator::AddNodeAt(p.x, y1, p.z);
    Table(tableNodesPurlins).Set(2 * pos, column, a);
    Table(tableNodesPurlins).Set(2 * pos + 1, column, b);
    JoinNodes(tableElemsPurlins, pos, column, a, b, gamma);
}

void clGeometry::LayLongBeam(int32_t bars, int32_t nodes, int32_t pos, int16_t column, int32_t a, int32_t b,
                             const clGeometry* lookupBay) {
    if (pointsOnly_) return;
    Table(nodes).Set(2 * pos, column, a);
    Table(nodes).Set(2 * pos + 1, column, b);
    if (const int32_t shared = lookupBay ? lookupBay->getPurlin(a, b) : 0; shared > 0) {
        Table(bars).Set(pos, column, shared);
        RecordTakenBar(bars, shared);
    } else {
        JoinNodes(bars, pos, column, a, b, 0);
    }
}

// The purlins first, then the eaves beams, then the ridge beam, each frame by frame: the first bar
// found on a node pair is the one getPurlin answers. The node tables are walked over their whole
// size, so that a bay whose layout keeps no beam count still shows its beams to its neighbour.
void clGeometry::IndexPurlinMembers() {
    purlinMembers.Clear();
    const int16_t frames = ModGeometry::state().gFrameCount;
    auto index = [&](int32_t nodeTable, int32_t barTable) {
        const BayTable& nodes = Table(nodeTable);
        const BayTable& bars = Table(barTable);
        for (int16_t f = 0; f < frames; ++f) {
            for (int32_t j = 0; j + 1 < nodes.Positions(); j += 2) {
                const int32_t bar = bars(j / 2, f);
                const int32_t start = nodes(j, f);
                const int32_t end = nodes(j + 1, f);
                // A bar stands on two nodes: a pair without them joins nothing.
                if (bar <= 0 || start <= 0 || end <= 0) continue;
                if (const uint64_t key = PairKey(start, end); !purlinMembers.Find(key)) purlinMembers.Insert(key, bar);
            }
        }
    };
    index(tableNodesPurlins, tableElemsPurlins);
    index(tableNodesLongBeams, tableElemsPurlinsLB);
    index(tableNodesTopLongBeam, tableElemsPurlinsTLB);
}

int32_t clGeometry::getPurlin(int32_t n1, int32_t n2) const {
    if (n1 <= 0 || n2 <= 0) return 0;
    const int32_t* found = purlinMembers.Find(PairKey(n1, n2));
    return found ? *found : 0;
}

void clGeometry::ResetPurlinsAndBracing() {
    purlinPointsL.clear();
    purlinPointsR.clear();
    lastPurlinL = lastPurlinR = -1;
    lastLeftPurlinPos = -1;
    purlinMembers.Clear();
    wallBracingRestrains = false;
    roofBracingPoints.clear();
    roofBracingPointCount = 0;
    roofBracingXs.clear();
    roofBracingPointLast = -1;
    roofBracingBound = -1;
}
