// The weight of the building's members that a plane frame holds up without having them: the
// purlins on its rafters or truss, the longitudinal beams on its column tops and ridge, and the
// bracing. In the 3D building each purlin and beam spans from frame to frame and its self weight
// reaches the frames through its ends; an inner frame takes one spacing of each. A bracing bar
// hands half its weight to each of its ends, and an end between two frames shares its half
// between them by its distance from each. The plane frame takes the same, in its self-weight case,
// from the sections the building gives those members.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/Structure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadText;
using Point2 = clGeometry::Point2;

// The weight per metre of a section in the project's steel (N/m); 0 when the host knows neither.
double WeightPerMetre(const std::string& sectionName) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    const host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences();
    if (!labels || !preferences || core::Trim(sectionName).empty()) return 0;
    if (!RKalvo::EnsureSectionLabel(sectionName)) return 0;
    const std::string material = preferences->DefaultMaterialName(host::MaterialCatalog::kSteel);
    if (!labels->Exists(host::LabelKind::Material, material)) return 0;
    const host::SectionData section = labels->Get(host::LabelKind::Section, sectionName).Section();
    const auto area = section.values.find(host::SectionValue::Area);
    if (area == section.values.end()) return 0;
    return labels->Get(host::LabelKind::Material, material).Material().unitWeight * area->second;
}

// The self-weight case of the run: the first of the dead-load cases.
std::optional<host::LoadCase> SelfWeightCase() {
    const auto structure = gKalvo().GetKalvoStructure();
    const std::vector<std::string> dead = core::SplitBlanks(ModGeometry::state().gDeadCaseList);
    if (!structure || dead.empty()) return std::nullopt;
    const auto number = core::ParseInvariantNumber(dead.front());
    if (!number) return std::nullopt;
    return structure->Cases().Get(static_cast<int32_t>(*number));
}

// The length of a bracing bar.
double Length(const clGeometry::BracingBar& bar) { return std::hypot(bar.b.x - bar.a.x, bar.b.y - bar.a.y, bar.b.z - bar.a.z); }

void AddNodalWeight(const host::LoadCase& loadCase, int32_t node, double weight) {
    if (node <= 0 || weight <= 0) return;
    const auto record = RKalvo::AddNodalForceRecord(loadCase, 0, 0, -weight);
    if (record) record->Objects().ReadText(core::SignedIntText(node));
}

// A downward force on a bar at a point of the bay's plane (x, z of the bay, whose origin the
// insertion point moved), at its distance from the bar's start node.
void AddWeightOnBar(const host::LoadCase& loadCase, int32_t bar, Point2 at, double weight) {
    const auto bars = gKalvo().GetKalvoBarServer();
    const auto nodes = gKalvo().GetKalvoNodeServer();
    if (bar <= 0 || weight <= 0 || !bars || !nodes || !bars->Exists(bar)) return;
    const host::Node start = nodes->Get(bars->Get(bar).StartNode().Number());
    const host::Point& origin = RKalvo::state().gInsertionPoint;
    const double distance = std::hypot(origin.x + at.x - start.X(), origin.z + at.z - start.Z());
    const int32_t index = loadCase.AddRecord(host::RecordKind::PointLoadOnBar);
    if (index < 1 || index > loadCase.RecordCount()) return;
    const host::LoadRecord record = loadCase.Record(index);
    record.SetValue(2, -weight);
    record.SetValue(6, distance);
    record.Objects().ReadText(std::to_string(bar));
}

bool SamePoint(Point2 a, Point2 b) { return std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.z - b.z) <= 1e-9; }

}  // namespace

bool clGeometry::GenCarriedWeights(ParametersCollection& Params) {
    const auto loadCase = SelfWeightCase();
    const double spacing = ReadDouble(Params, "Espacement");
    if (!loadCase || !generator::Above(spacing)) return true;
    if (isTruss) {
        AddTrussRoofWeights(Params, *loadCase, spacing);
    } else {
        AddPurlinWeights(Params, *loadCase, spacing);
        AddLongBeamWeights(Params, *loadCase, spacing);
    }
    AddBracingWeights(Params, *loadCase, spacing);
    return true;
}

// The purlins and beams where the building lays them on the upper chord. The left eaves beam on a
// chord end that the bay on the left shares is that bay's.
void clGeometry::AddTrussRoofWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    const double purlin = WeightPerMetre(ReadText(Params, "PurlinsProfile")) * spacing;
    const double eaves = WeightPerMetre(ReadText(Params, "LongBeamProfile")) * spacing;
    const double ridge = WeightPerMetre(ReadText(Params, "TopLongBeamProfile")) * spacing;
    for (const RoofMemberPoint& member : PlaneFrameTrussRoofMembers(Params)) {
        switch (member.kind) {
            case RoofMemberPoint::purlin: AddWeightAt(loadCase, member.at, purlin); break;
            case RoofMemberPoint::eavesBeam:
                if (!LeftBayHasNode(member.node)) AddWeightAt(loadCase, member.at, eaves);
                break;
            case RoofMemberPoint::ridgeBeam: AddWeightAt(loadCase, member.at, ridge); break;
        }
    }
}

// The bracing of the frame that carries the most of it: a frame takes its share of the spans it
// stands between, and the plane frame stands for every frame.
void clGeometry::AddBracingWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    const double wall = WeightPerMetre(ReadText(Params, "BracingProfile2"));
    const double roof = WeightPerMetre(ReadText(Params, "BracingProfile1"));
    struct Share {
        Point2 at;
        double weight;
    };
    std::map<int32_t, std::vector<Share>> byFrame;  // in frame order: of equal shares the first
    const auto hand = [&](int16_t span, const std::vector<BracingBar>& bars, double perMetre) {
        for (const BracingBar& bar : bars) {
            const double half = perMetre * Length(bar) / 2;
            for (const Point3& end : {bar.a, bar.b}) {
                const double toSecond = std::clamp(end.y / spacing, 0.0, 1.0);
                byFrame[span].push_back({{end.x, end.z}, half * (1 - toSecond)});
                byFrame[span + 1].push_back({{end.x, end.z}, half * toSecond});
            }
        }
    };
    for (const BracedSpan& span : PlaneFrameBracedSpans(Params)) {
        hand(span.span, span.wall, wall);
        hand(span.span, span.roof, roof);
    }
    const std::vector<Share>* most = nullptr;
    double heaviest = 0;
    for (const auto& entry : byFrame) {
        const std::vector<Share>& shares = entry.second;
        double total = 0;
        for (const Share& share : shares) total += share.weight;
        if (total > heaviest * (1 + 1e-12)) {
            heaviest = total;
            most = &shares;
        }
    }
    if (!most) return;
    for (const Share& share : *most) AddWeightAt(loadCase, share.at, share.weight);
}

// Each purlin where the building lays it on the rafters; the ridge purlin that both slopes share
// counts once.
void clGeometry::AddPurlinWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    if (!ReadBool(Params, "PurlinsAvailable")) return;
    const double weight = WeightPerMetre(ReadText(Params, "PurlinsProfile")) * spacing;
    if (weight <= 0) return;
    std::vector<Point2> laid;
    const auto slope = [&](const std::vector<Point2>& points, int16_t last) {
        for (int32_t i = 0; i <= last && static_cast<size_t>(i) < points.size(); ++i) {
            const Point2 p = points[static_cast<size_t>(i)];
            bool again = false;
            for (const Point2& q : laid) again = again || SamePoint(p, q);
            if (again) continue;
            laid.push_back(p);
            AddWeightAt(loadCase, p, weight);
        }
    };
    slope(purlinPointsL, lastPurlinL);
    if (!singlePitch) slope(purlinPointsR, lastPurlinR);
}

// The eaves beams on the column tops (the high column's under a single-pitch roof) and the ridge
// beam on the ridge. A column line shared with the bay on the left carries that bay's beam.
void clGeometry::AddLongBeamWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    const BayTable& roofL = Table(tableNodesRoofL);
    const BayTable& roofR = Table(tableNodesRoofR);
    if (ReadBool(Params, "LongitudinalBeam")) {
        const double weight = WeightPerMetre(ReadText(Params, "LongBeamProfile")) * spacing;
        const clGeometry* left = ModGeometry::BayGeom(bayNo - 1);
        const int32_t leftTop = roofL(0, 0);
        if (!left || left->Table(tableNodesRoofR)(0, 0) != leftTop) AddNodalWeight(loadCase, leftTop, weight);
        AddNodalWeight(loadCase, singlePitch ? roofL(1, 0) : roofR(0, 0), weight);
    }
    if (ReadBool(Params, "TopLongitudinalBeam") && !singlePitch) {
        AddNodalWeight(loadCase, roofL(1, 0), WeightPerMetre(ReadText(Params, "TopLongBeamProfile")) * spacing);
    }
}

bool clGeometry::LeftBayHasNode(int32_t node) const {
    const clGeometry* left = ModGeometry::BayGeom(bayNo - 1);
    if (!left || node <= 0) return false;
    if (left->Table(tableNodesRoofR)(0, 0) == node) return true;
    for (int32_t pos = 0; pos <= left->Count(tableNodesTrussUChord); ++pos) {
        if (left->getNode(tableNodesTrussUChord, pos, 0) == node) return true;
    }
    return false;
}

void clGeometry::AddWeightAt(const host::LoadCase& loadCase, Point2 at, double weight) const {
    const auto bars = gKalvo().GetKalvoBarServer();
    const auto nodes = gKalvo().GetKalvoNodeServer();
    if (weight <= 0 || !bars || !nodes) return;
    const host::Point& origin = RKalvo::state().gInsertionPoint;
    // A node's place in the bay's plane.
    const auto place = [&](int32_t node) {
        const host::Node n = nodes->Get(node);
        return Point2{n.X() - origin.x, n.Z() - origin.z};
    };
    const auto apart = [](Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    constexpr double kOn = 1e-6;
    int32_t nearest = 0;
    double nearestApart = 0;
    for (const tableType table : {tableElemsL, tableElemsR, tableElemsRoofL, tableElemsRoofR, tableElemsTrussUChord}) {
        for (int32_t pos = 0; pos <= getMaxElem(table); ++pos) {
            const int32_t bar = getElem(table, pos, 0);
            if (bar <= 0 || !bars->Exists(bar)) continue;
            const host::Bar b = bars->Get(bar);
            const int32_t ends[2] = {b.StartNode().Number(), b.EndNode().Number()};
            const Point2 a = place(ends[0]);
            const Point2 e = place(ends[1]);
            for (const int32_t end : ends) {
                const double d = apart(place(end), at);
                if (d <= kOn) {
                    AddNodalWeight(loadCase, end, weight);
                    return;
                }
                if (nearest == 0 || d < nearestApart) {
                    nearest = end;
                    nearestApart = d;
                }
            }
            const double length = apart(a, e);
            if (length <= kOn) continue;
            const double along = ((at.x - a.x) * (e.x - a.x) + (at.z - a.z) * (e.z - a.z)) / length;
            const double off = std::fabs((at.x - a.x) * (e.z - a.z) - (at.z - a.z) * (e.x - a.x)) / length;
            if (off <= kOn && along > 0 && along < length) {
                AddWeightOnBar(loadCase, bar, at, weight);
                return;
            }
        }
    }
    AddNodalWeight(loadCase, nearest, weight);
}
