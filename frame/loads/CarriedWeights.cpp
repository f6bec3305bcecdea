// The weight of the building's members that a plane frame holds up without having them: the
// purlins on its rafters and the longitudinal beams on its column tops and ridge. In the 3D building
// each of them spans from frame to frame and its self weight reaches the frames through its ends;
// an inner frame takes one spacing of each. The plane frame takes the same, in its self-weight case,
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
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/Structure.h"

#include <cmath>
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
    const std::string material = preferences->DefaultMaterialName(1);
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
    // A truss roof's purlins stand on its upper chord nodes, which this does not yet follow.
    if (isTruss || !loadCase || !generator::Above(spacing)) return true;
    AddPurlinWeights(Params, *loadCase, spacing);
    AddLongBeamWeights(Params, *loadCase, spacing);
    return true;
}

// Each purlin where the building lays it on the rafters; the ridge purlin that both slopes share
// counts once.
void clGeometry::AddPurlinWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    if (!ReadBool(Params, "PurlinsAvailable")) return;
    const double weight = WeightPerMetre(ReadText(Params, "PurlinsProfile")) * spacing;
    if (weight <= 0) return;
    std::vector<Point2> laid;
    const auto slope = [&](const std::vector<Point2>& points, int16_t last, int32_t rafter) {
        for (int32_t i = 0; i <= last && static_cast<size_t>(i) < points.size(); ++i) {
            const Point2 p = points[static_cast<size_t>(i)];
            bool again = false;
            for (const Point2& q : laid) again = again || SamePoint(p, q);
            if (again) continue;
            laid.push_back(p);
            AddWeightOnBar(loadCase, rafter, p, weight);
        }
    };
    slope(purlinPointsL, lastPurlinL, Table(tableElemsRoofL)(0, 0));
    if (!singlePitch) slope(purlinPointsR, lastPurlinR, Table(tableElemsRoofR)(0, 0));
}

// The eaves beams on the column tops (the high column's under a single-pitch roof) and the ridge
// beam on the ridge. A column line shared with the bay on the left carries that bay's beam.
void clGeometry::AddLongBeamWeights(ParametersCollection& Params, const host::LoadCase& loadCase, double spacing) {
    const BayTable& roofL = Table(tableNodesRoofL);
    const BayTable& roofR = Table(tableNodesRoofR);
    if (ReadBool(Params, "LongitudinalBeam")) {
        const double weight = WeightPerMetre(ReadText(Params, "LongBeamProfile")) * spacing;
        const clGeometry* left = ModGeometry::BayGeom(ModGeometry::state().gCurBay - 1);
        const int32_t leftTop = roofL(0, 0);
        if (!left || left->Table(tableNodesRoofR)(0, 0) != leftTop) AddNodalWeight(loadCase, leftTop, weight);
        AddNodalWeight(loadCase, singlePitch ? roofL(1, 0) : roofR(0, 0), weight);
    }
    if (ReadBool(Params, "TopLongitudinalBeam") && !singlePitch) {
        AddNodalWeight(loadCase, roofL(1, 0), WeightPerMetre(ReadText(Params, "TopLongBeamProfile")) * spacing);
    }
}
