// A generated building calculated by the host: the reactions balance the loads in every case, and
// the nodes that lie on columns move with them.
#include "LoadsFixture.h"

#include "platform/analysis/BeamElement.h"
#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Results.h"

#include <array>
#include <functional>
#include <cmath>
#include <numbers>

namespace {

class BuildingAnalysisTest : public LoadsTest {
protected:
    // Two bays over four frames with purlins, eaves beams, wall and roof bracing, a cantilever and
    // eaves on the columns, roof loads on claddings.
    void BracedBuilding() {
        RoofTest::BracedBuilding(2, 4, 3,
                                 {{"WallBracingType1", 7}, {"WallBracingType2", 2}, {"WallBracingType3", 4}, {"WallBracingType4", 1},
                                  {"RoofBracing1", 1}, {"RoofBracing2", 2}});
        SetBool("Cantilever", true);
        SetBool("LeftEaves", true);
        SetBool("DeadLoadRoof", true);
        SetBool("LiveLoadRoof", true);
        SetBool("DeadLoadEaves", true);
        SetDouble("RoofDeadLoad", 0.5);
        SetDouble("RoofLiveLoad", 1.0);
        SetDouble("EavesDeadLoad", 0.3);
        Generate(str3D);
    }

    std::array<double, 3> Position(int32_t node) const {
        const host::Node n = Model().Nodes().Get(node);
        return {n.X(), n.Y(), n.Z()};
    }

    // The loads of a case added up from the records themselves: bar lengths times line loads,
    // contour areas times pressures, unit weight times area times length.
    std::array<double, 3> AppliedLoad(const host::LoadCase& loadCase) const {
        std::array<double, 3> total{};
        for (int32_t r = 1; r <= loadCase.RecordCount(); ++r) {
            const host::LoadRecord record = loadCase.Record(r);
            std::vector<int32_t> objects = record.Objects().Numbers();
            if (record.Kind() == host::RecordKind::SelfWeight && record.Value(15) != 0)
                objects = Model().Selections().All(host::SelectionKind::Bars).Numbers();
            for (int32_t object : objects) {
                for (size_t d = 0; d < 3; ++d) total[d] += ObjectLoad(record, object, static_cast<int32_t>(d));
            }
        }
        return total;
    }

    double ObjectLoad(const host::LoadRecord& record, int32_t object, int32_t d) const {
        switch (record.Kind()) {
            case host::RecordKind::NodalForce:
            case host::RecordKind::PointLoadOnBar:
                return record.Value(d);
            case host::RecordKind::Uniform:
                return record.Value(d) * BarLength(object);
            case host::RecordKind::Trapezoidal:
                return 0.5 * (record.Value(d) + record.Value(d + 3)) * std::abs(record.Value(6) - record.Value(7));
            case host::RecordKind::SelfWeight: {
                if (!Model().Bars().Exists(object)) return 0.0;
                const host::Bar bar = Model().Bars().Get(object);
                const double area = Model().Labels().Get(host::LabelKind::Section, bar.LabelName(host::LabelKind::Section))
                                        .Section().values.at(host::SectionValue::Area);
                const double weight = Model().Labels().Get(host::LabelKind::Material, "S235").Material().unitWeight;
                return record.Value(d) * weight * area * BarLength(object);
            }
            case host::RecordKind::ContourLoad:
                return record.Value(d) * ContourArea(object);
            default:
                ADD_FAILURE() << "record kind " << record.Kind();
                return 0.0;
        }
    }

    double BarLength(int32_t number) const {
        const host::Bar bar = Model().Bars().Get(number);
        const auto a = Position(bar.StartNode().Number());
        const auto b = Position(bar.EndNode().Number());
        return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    }

    // Calculates the model and checks that the support reactions of every simple case (at least
    // `cases` of them, some with loads on claddings) balance its loads, and that no load was left
    // out.
    void ExpectEveryCaseBalanced(int32_t cases) {
        host::CalculationEngine& engine = app->Project().CalcEngine();
        engine.GenerateModel();
        ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
        for (const std::string& warning : engine.Warnings()) {
            if (warning.find("left out") != std::string::npos) ADD_FAILURE() << warning;
        }
        const host::Results results = Model().Results();
        const std::vector<int32_t> nodes = Model().Selections().All(host::SelectionKind::Nodes).Numbers();
        int32_t simpleCases = 0;
        bool areaLoads = false;
        for (int32_t p = 1; p <= Cases().Count(); ++p) {
            const host::LoadCase loadCase = Cases().GetByPosition(p);
            if (loadCase.Type() != host::CaseType::Simple) continue;
            ++simpleCases;
            for (int32_t r = 1; r <= loadCase.RecordCount(); ++r) areaLoads = areaLoads || loadCase.Record(r).Kind() == host::RecordKind::ContourLoad;
            const std::array<double, 3> applied = AppliedLoad(loadCase);
            std::array<double, 3> reactions{};
            for (int32_t node : nodes) {
                const auto r = results.Reaction(node, loadCase.Number());
                if (!r) continue;
                for (size_t d = 0; d < 3; ++d) reactions[d] += (*r)[d];
            }
            const double scale = std::hypot(applied[0], applied[1], applied[2]);
            ASSERT_GT(scale, 0.0) << loadCase.Name();
            for (size_t d = 0; d < 3; ++d) EXPECT_NEAR(reactions[d], -applied[d], 1e-9 * scale) << loadCase.Name() << " direction " << d;
        }
        EXPECT_GE(simpleCases, cases);
        EXPECT_TRUE(areaLoads);
    }

    // A fresh run of a building (or of its plane frame) of portals 6 m apart, 6 m IPE 360 columns and
    // IPE 330 rafters at 10°.
    void PortalsSixMetresApart(TypeOfStructure kind, int16_t frames, double width) {
        ResetProgram();
        ModLoads::InstallFrameLoads();
        Building(frames);
        SetBool("Calculations3D", kind == str3D, false);
        SetDouble("Espacement", 6, false);
        SetDouble("FrameWidth", width);
        SetDouble("FrameHalfWidth", width / 2);
        SetDouble("RoofAngle", 0.17453292519943295);
        for (const char* name : {"Profile1", "Profile2"}) SetText(name, "IPE 360");
        for (const char* name : {"Profile3", "Profile4"}) SetText(name, "IPE 330");
    }

    // Seven IPE 200 purlins a slope, HEA 140 eaves and ridge beams.
    void PurlinsAndBeamsOfTheTwentyFourMetreRoof() {
        PurlinsByNumber(7, 7);
        SetText("PurlinsProfile", "IPE 200");
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        SetText("LongBeamProfile", "HEA 140");
        SetText("TopLongBeamProfile", "HEA 140");
    }

    // A dead load of 250 N/m² on the roof, then the run and its calculation.
    void CalculateUnderRoofDeadLoad(TypeOfStructure kind) {
        SetBool("DeadLoadRoof", true);
        SetDouble("RoofDeadLoad", 250);
        Generate(kind);
        host::CalculationEngine& engine = app->Project().CalcEngine();
        EXPECT_EQ(engine.Calculate(), 1) << engine.Message();
    }

    double ContourArea(int32_t number) const {
        const std::vector<host::Point> c = Model().Objects().Get(number).Contour();
        std::array<double, 3> n{};
        for (size_t k = 0; k < c.size(); ++k) {
            const host::Point& a = c[k];
            const host::Point& b = c[(k + 1) % c.size()];
            n[0] += (a.y - b.y) * (a.z + b.z);
            n[1] += (a.z - b.z) * (a.x + b.x);
            n[2] += (a.x - b.x) * (a.y + b.y);
        }
        return 0.5 * std::hypot(n[0], n[1], n[2]);
    }
};

TEST_F(BuildingAnalysisTest, ReactionsBalanceTheLoadsOfEveryCase) {
    BracedBuilding();
    ExpectEveryCaseBalanced(3);
}

// The snow and wind cases of the braced building, its roof and eaves loads on the claddings and
// its walls and gables on the columns, balance their reactions too, with nothing left out.
TEST_F(BuildingAnalysisTest, TheSnowAndWindCasesBalanceTheirReactions) {
    SetBool("Wind", true, false);
    SetBool("Snow", true, false);
    SetText("WindCanton", "2", false);
    SetText("SnowCanton", "A1", false);
    SetDouble("Length", 15, false);
    BracedBuilding();
    ExpectEveryCaseBalanced(3 + 7);
}

// A roof on rafters alone (no purlins, no longitudinal beams): its cladding rests on the rafters,
// and none of its load is left out.
TEST_F(BuildingAnalysisTest, ARoofOnRaftersAloneCarriesItsCladdingLoad) {
    Building(3);
    SetBool("DeadLoadRoof", true);
    SetDouble("RoofDeadLoad", 500);
    SetBool("LeftEaves", true);
    SetBool("DeadLoadEaves", true);
    SetDouble("EavesDeadLoad", 300);
    Generate(str3D);
    ExpectEveryCaseBalanced(2);
}

// The purlin model keeps one purlin line of the building; of the roof cladding it carries only its
// own band, not the whole slope. The portal is 10 wide with a roof at 0.1 rad: each slope is
// 5 / cos 0.1 = 5.0251 m long and its three purlins (ridge, middle, eaves) stand 2.5126 m apart,
// so the decisive purlin (the middle one, or the ridge one with half a spacing of each slope)
// carries a band one spacing wide over the building's 10 m: 500 Pa x 2.5126 m x 10 m = 12 563 N.
// The frames hold it up as in the building, through the nodal loads that the building hands its
// nodes; its supports only keep it stable and take nothing but rounding.
TEST_F(BuildingAnalysisTest, APurlinModelCarriesOnlyItsPurlinsBandOfTheRoof) {
    Building(3);
    PurlinsByNumber(3, 3);
    SetText("PurlinsProfile", "IPE 120");
    SetBool("DeadLoadRoof", true);
    SetDouble("RoofDeadLoad", 500);
    Generate(str2DPurling);

    host::CalculationEngine& engine = app->Project().CalcEngine();
    ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    for (const std::string& warning : engine.Warnings()) {
        EXPECT_EQ(warning.find("reaches no bar"), std::string::npos) << warning;
    }
    const double spacing = 5 / std::cos(0.1) / 2;
    int32_t roofCases = 0;
    for (int32_t p = 1; p <= Cases().Count(); ++p) {
        const host::LoadCase loadCase = Cases().GetByPosition(p);
        double heldUp = 0;
        int32_t claddings = 0;
        for (int32_t r = 1; r <= loadCase.RecordCount(); ++r) {
            const host::LoadRecord record = loadCase.Record(r);
            if (record.Kind() == host::RecordKind::ContourLoad) {
                ++claddings;
                ASSERT_EQ(record.Value(2), -500.0);
            } else if (record.Kind() == host::RecordKind::NodalForce) {
                heldUp += record.Value(2) * static_cast<double>(record.Objects().Numbers().size());
            }
        }
        if (claddings != 1) continue;
        ++roofCases;
        double bySupports = 0;
        for (int32_t node : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            if (const auto r = Model().Results().Reaction(node, loadCase.Number())) {
                for (const double v : *r) bySupports = std::max(bySupports, std::abs(v));
                heldUp += (*r)[2];
            }
        }
        EXPECT_NEAR(heldUp, 500 * spacing * 10, 1e-3) << loadCase.Name();
        EXPECT_LT(bySupports, 1e-6 * 500 * spacing * 10) << loadCase.Name();
    }
    EXPECT_EQ(roofCases, 1);
}

// The bracing model keeps the first span of the building, its purlins with it, and of the roof
// claddings only the strip over that span: its eaves beam carries what it carries in the building.
// The portal of the test above with eaves beams on the column tops, the eaves purlin laid clear of
// the beam at a distance d along the slope (read from the model): the cladding hands the beam the
// band from the eaves to halfway to that purlin, w = 500 Pa x d / 2, over the 5 m span between
// hinged ends, M = w L^2 / 8 at mid-span (d = 0.2 m: 50 N/m, 156.25 Nm). Cut to the eaves and
// ridge lines alone, the slope would hand it half its width (2.51 m: 39 times as much); uncut, the
// claddings' whole length would rest on one span. Its members keep the types they have in the
// building.
TEST_F(BuildingAnalysisTest, ABracingModelCarriesTheRoofOfItsSpanAsTheBuildingDoes) {
    for (TypeOfStructure kind : {str3D, str2DBracing}) {
        SCOPED_TRACE(kind);
        Building(4);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", true);
        SetText("PurlinsProfile", "IPE 120");
        SetText("LongBeamProfile", "IPE 140");
        SetText("BracingProfile1", "IPE 100");
        SetInt("RoofBracing1", 1);
        SetBool("DeadLoadRoof", true);
        SetDouble("RoofDeadLoad", 500);
        Generate(kind);
        ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
        const std::vector<host::LoadCase> dead = CasesNamed("dead load");
        ASSERT_EQ(dead.size(), 1u);
        const int32_t eavesBeam = Bay().getElem(tableElemsPurlinsLB, 0, 0);
        const int32_t eavesPurlin = Bay().getElem(tableElemsPurlins, Bay().PurlinNumLeft, 0);
        ASSERT_GT(eavesBeam, 0);
        ASSERT_GT(eavesPurlin, 0);
        ASSERT_NE(eavesBeam, eavesPurlin);
        const auto beamAt = Position(Model().Bars().Get(eavesBeam).StartNode().Number());
        const auto purlinAt = Position(Model().Bars().Get(eavesPurlin).StartNode().Number());
        const double d = std::hypot(purlinAt[0] - beamAt[0], purlinAt[2] - beamAt[2]);
        ASSERT_GT(d, 0.05);
        ASSERT_LT(d, 2.0);
        const double expected = 500 * d / 2 * 5 * 5 / 8;
        const auto mid = Model().Results().BarForces(eavesBeam, dead.front().Number(), 0.5);
        ASSERT_TRUE(mid);
        EXPECT_NEAR(std::hypot(mid->MY, mid->MZ), expected, 1e-3 * expected);
        EXPECT_EQ(BarType(eavesBeam), "EC3_Strut");
        EXPECT_EQ(BarType(Bay().getElem(tableElemsL, 0, 1)), "EC3_ColumnL");
        EXPECT_EQ(BarType(eavesPurlin), "EC3_Purlins");
        const host::DesignServer server = app->AddIn(host::kDesignServerName);
        int32_t rafters = 0;
        for (int32_t n : server.Members().Numbers()) rafters += server.Members().Get(n).MemberType() == "EC3_Bar";
        EXPECT_EQ(rafters, kind == str3D ? 4 : 2);
    }
}

TEST_F(BuildingAnalysisTest, ANodeOnAColumnMovesWithTheColumn) {
    BracedBuilding();
    ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
    const host::Results results = Model().Results();
    int32_t checked = 0;
    const std::vector<int32_t> nodes = Model().Selections().All(host::SelectionKind::Nodes).Numbers();
    for (int32_t number : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
        const host::Bar column = Model().Bars().Get(number);
        const auto a = Position(column.StartNode().Number());
        const auto b = Position(column.EndNode().Number());
        if (a[0] != b[0] || a[1] != b[1]) continue;  // vertical bars only
        const analysis::Matrix3 axes = analysis::LocalAxes(a, b, column.Gamma() * std::numbers::pi / 180);
        for (int32_t node : nodes) {
            const auto p = Position(node);
            const double t = (p[2] - a[2]) / (b[2] - a[2]);
            if (p[0] != a[0] || p[1] != a[1] || t <= 1e-6 || t >= 1 - 1e-6) continue;
            // The column's axis at that point: the chord of its end nodes plus its deflection.
            const auto start = *results.Displacement(column.StartNode().Number(), 1);
            const auto end = *results.Displacement(column.EndNode().Number(), 1);
            const auto bending = *results.BarDeflection(number, 1, t);
            const auto moved = *results.Displacement(node, 1);
            for (int k = 0; k < 3; ++k) {
                double chord = 0.0;
                double own = 0.0;
                for (int g = 0; g < 3; ++g) {
                    chord += axes(k, g) * (start[static_cast<size_t>(g)] + t * (end[static_cast<size_t>(g)] - start[static_cast<size_t>(g)]));
                    own += axes(k, g) * moved[static_cast<size_t>(g)];
                }
                EXPECT_NEAR(own, chord + bending[static_cast<size_t>(k)], 1e-9) << "node " << node << " on column " << number;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The member types that a Start run writes are ones the host's design knows, under either design
// code: every member of the generated building is designed, none is reported "not designed".
TEST_F(BuildingAnalysisTest, TheHostDesignsEveryMemberOfTheGeneratedBuilding) {
    for (const char* code : {"EC3 - French NAD", "CM66"}) {
        SCOPED_TRACE(code);
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, code);
        SetText("Standard", code);
        BracedBuilding();
        host::CalculationEngine& engine = app->Project().CalcEngine();
        ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
        const host::DesignServer server = app->AddIn(host::kDesignServerName);
        host::DesignSelection all;
        all.SetText("all");
        host::DesignParameters parameters = server.Engine().Parameters();
        parameters.SetDesignType(host::DesignType::Verification, all);
        parameters.SetCaseList(all);
        server.Engine().SetParameters(parameters);
        server.Engine().Run();

        size_t members = 0;
        for (const host::GroupResult& group : server.Engine().Results().Groups()) {
            for (const host::MemberResult& member : group.members) {
                ++members;
                EXPECT_TRUE(member.designed) << member.name << ": " << member.reason;
                EXPECT_FALSE(member.memberType.empty()) << member.name;
                EXPECT_TRUE(std::isfinite(member.ratio)) << member.name;
            }
        }
        EXPECT_GT(members, 0u);
    }
}

}  // namespace

namespace {

// The largest compression of a bar under a case, read at its ends and quarter points.
double Compression(const host::Results& results, int32_t bar, int32_t loadCase) {
    double most = 0.0;
    for (double at : {0.0, 0.25, 0.5, 0.75, 1.0}) most = std::max(most, -results.BarForces(bar, loadCase, at).value().FX);
    return most;
}

}  // namespace

// The wizard's default building: six portals 20 wide, 6 apart, purlins every 1.5 m, a gable frame
// with two gable columns a side, and roof bracing in the first and last bays, in every purlin
// field. The bracing works in tension only: under the roof's dead load the rafters of the frame
// next to the gable carry what the plane frame's rafters carry. Bracing that also worked in
// compression handed that frame's roof load through the roof plane to the stiffer gable frame,
// and loaded its rafters half as much again (22.1 kN against 14.0 kN).
TEST_F(BuildingAnalysisTest, TensionOnlyBracingLeavesTheRaftersTheirPlaneFrameForces) {
    auto building = [this](TypeOfStructure kind) {
        PortalsSixMetresApart(kind, 6, 20);
        PurlinsBySpacing("1.5", "1.5");
        SetText("PurlinsProfile", "IPE 160");
        for (const char* name : {"BracingProfile1", "BracingProfile2", "OuterFrameProfile3"}) SetText(name, "L 70x70x7");
        for (const char* name : {"WallBracingType1", "WallBracingType2", "WallBracingType5", "WallBracingType6", "RoofBracing1",
                                 "RoofBracing3", "OFNumberOfColumns1", "OFNumberOfColumns2"}) {
            SetInt(name, name[0] == 'O' ? 2 : 1);
        }
        SetBool("RoofBracingByPurlins", true);
        SetInt("RoofBracingPurlins", 2);
        SetText("FrameType", "Type 3");
        SetBool("OuterFrameFront", true);
        SetBool("FrontEqualsBack", true);
        for (const auto& [name, value] : {std::pair{"OFDim1", 5.0}, {"OFDim2", 3.0}, {"OFDim3", 5.0}, {"OFDim4", 5.0}, {"OFBasement", 0.0}}) {
            SetDouble(name, value);
        }
        SetText("OuterFrameProfile1", "IPE 240");
        SetText("OuterFrameProfile2", "IPE 270");
        CalculateUnderRoofDeadLoad(kind);
        const std::vector<host::LoadCase> dead = CasesNamed("dead load");
        EXPECT_EQ(dead.size(), 1u);
        return dead.empty() ? 0 : dead.front().Number();
    };
    const int32_t dead2D = building(str2DFrame);
    const double plane = Compression(Model().Results(), TableBars(tableElemsRoofL, 0).front(), dead2D);
    ASSERT_GT(plane, 0.0);

    const int32_t dead3D = building(str3D);
    ASSERT_FALSE(TableBars(tableElemsBracingRoof, 0).empty());
    for (int32_t frame = 0; frame < 6; ++frame) {
        const double rafter = Compression(Model().Results(), TableBars(tableElemsRoofL, frame).front(), dead3D);
        EXPECT_LT(rafter, 1.2 * plane) << "frame " << frame + 1 << ": " << rafter << " N, the plane frame's " << plane << " N";
    }
    const double nextToGable = Compression(Model().Results(), TableBars(tableElemsRoofL, 1).front(), dead3D);
    EXPECT_GT(nextToGable, 0.8 * plane) << nextToGable << " N, the plane frame's " << plane << " N";
}

namespace {

// The vertical reactions of a case at the supports of the frame that stands at y.
double FrameReaction(const host::Structure& model, int32_t loadCase, double y) {
    double total = 0.0;
    for (int32_t node : model.Selections().All(host::SelectionKind::Nodes).Numbers()) {
        if (std::fabs(model.Nodes().Get(node).Y() - y) > 1e-6) continue;
        if (const auto r = model.Results().Reaction(node, loadCase)) total += (*r)[2];
    }
    return total;
}

}  // namespace

// A plane frame carries what its frame carries in the building: the purlins on its rafters and the
// beams on its column tops and ridge, one spacing of each, besides its own bars and its cladding.
// The building: frames 24 m wide, 6 m apart, 6 m IPE 360 columns, IPE 330 rafters at 10° (each
// 12 / cos 10° = 12.18512 m long), seven IPE 200 purlins a slope, HEA 140 eaves and ridge beams, a
// dead load of 250 N/m² on the roof. In the project's S235 (78 500 N/m³):
//   own bars   2 × 6 × 72.73e-4 × 78 500 + 2 × 12.18512 × 62.61e-4 × 78 500 = 6 851.2 + 11 977.7 N
//   purlins    14 × 6 × 28.48e-4 × 78 500                                  = 18 779.7 N
//   beams      3 × 6 × 31.42e-4 × 78 500                                   =  4 439.6 N
//   self weight                                                              42 048.2 N
//   cladding   250 × 2 × 12.18512 × 6                                      = 36 555.4 N
// Without the purlins and beams the plane frame's self weight was 0.45 of an inner frame's.
TEST_F(BuildingAnalysisTest, APlaneFrameCarriesThePurlinsAndBeamsOfAnInnerFrame) {
    struct Permanent {
        double selfWeight = 0.0;
        double cladding = 0.0;
    };
    auto building = [this](TypeOfStructure kind, double y) {
        PortalsSixMetresApart(kind, 5, 24);
        PurlinsAndBeamsOfTheTwentyFourMetreRoof();
        CalculateUnderRoofDeadLoad(kind);
        const std::vector<host::LoadCase> own = CasesNamed("Self-weight");
        const std::vector<host::LoadCase> dead = CasesNamed("dead load");
        if (own.size() != 1 || dead.size() != 1) {
            ADD_FAILURE() << "no self-weight or dead load case";
            return Permanent{};
        }
        return Permanent{FrameReaction(Model(), own.front().Number(), y), FrameReaction(Model(), dead.front().Number(), y)};
    };
    const Permanent plane = building(str2DFrame, 0.0);
    EXPECT_NEAR(plane.selfWeight, 6851.2 + 11977.7 + 18779.7 + 4439.6, 1.0);
    EXPECT_NEAR(plane.cladding, 36555.4, 1.0);
    for (const double y : {6.0, 12.0}) {
        const Permanent inner = building(str3D, y);
        EXPECT_NEAR(inner.selfWeight, plane.selfWeight, 0.03 * plane.selfWeight) << "frame at y = " << y;
        EXPECT_NEAR(inner.cladding, plane.cladding, 0.03 * plane.cladding) << "frame at y = " << y;
    }
}

namespace {

class CarriedWeightsTest : public BuildingAnalysisTest {
protected:
    // The self-weight reactions of the frame at y, of a fresh run of the 24 m building of
    // PortalsSixMetresApart over five frames, with what `configure` adds.
    double SelfWeightReaction(TypeOfStructure kind, double y, const std::function<void()>& configure) {
        PortalsSixMetresApart(kind, 5, 24);
        configure();
        Generate(kind);
        host::CalculationEngine& engine = app->Project().CalcEngine();
        EXPECT_EQ(engine.Calculate(), 1) << engine.Message();
        const std::vector<host::LoadCase> own = CasesNamed("Self-weight");
        if (own.size() != 1) {
            ADD_FAILURE() << "no self-weight case";
            return 0.0;
        }
        return FrameReaction(Model(), own.front().Number(), y);
    }

    // No wall or roof bracing anywhere.
    void NoBracing() {
        for (const char* name : {"WallBracingType1", "WallBracingType2", "WallBracingType3", "WallBracingType4",
                                 "WallBracingType5", "WallBracingType6", "RoofBracing1", "RoofBracing2", "RoofBracing3"}) {
            SetInt(name, 0);
        }
    }
};

}  // namespace

// The bracing of the first span of the 24 m building: in each wall one diagonal over the whole
// height (type 6) and on the roof one panel of crossing diagonals a slope, from the eaves purlin to
// the ridge purlin, both 0.1 along the slope from the eaves and ridge beams, all L 70x70x7 (9.397
// cm², 73.766 N/m in S235 at 78 500 N/m³):
//   wall diagonal  √(6² + 6²) = 8.48528 m: 625.92 N, half at the foot of frame 1, half at the top
//                  of frame 2's column
//   roof diagonal  the slope 12 / cos 10° − 0.2 = 11.98512 m, √(11.98512² + 6²) = 13.40310 m:
//                  988.70 N, half at each end, one end on each frame of the span
//   each frame of the span: (2 × 625.92 + 4 × 988.70) / 2 = 2603.32 N
// An inner frame beside the braced span (y = 6) carries it in the building; the plane frame, which
// stands for every frame, carries the share of the frame that carries the most, so that the frame
// at y = 12, between unbraced spans, carries less than the plane frame.
TEST_F(CarriedWeightsTest, APlaneFrameCarriesTheBracingOfTheFrameBesideABracedSpan) {
    const auto braced = [this](bool bracing) {
        return [this, bracing] {
            PurlinsAndBeamsOfTheTwentyFourMetreRoof();
            SetText("BracingProfile1", "L 70x70x7");
            SetText("BracingProfile2", "L 70x70x7");
            NoBracing();
            if (!bracing) return;
            SetInt("WallBracingType1", 6);
            SetInt("WallBracingType2", 6);
            SetInt("RoofBracing1", 1);
            SetBool("RoofBracingByNumber", true);
            SetInt("RoofBracingNumber", 1);
        };
    };
    const double bare = SelfWeightReaction(str2DFrame, 0.0, braced(false));
    const double plane = SelfWeightReaction(str2DFrame, 0.0, braced(true));
    EXPECT_NEAR(plane - bare, 2603.32, 1.0);
    const double beside = SelfWeightReaction(str3D, 6.0, braced(true));
    EXPECT_NEAR(beside, plane, 0.03 * plane);
    const double between = SelfWeightReaction(str3D, 12.0, braced(true));
    EXPECT_LT(between, plane);
}

// A truss roof's purlins stand on its upper chord nodes: with two fields a half over 24 m the nodes
// at x = 0, 6, 12, 18 and 24 m, five IPE 200 purlins (28.48 cm²) of one spacing a frame:
// 5 × 6 × 28.48e-4 × 78 500 = 6707.0 N. The plane frame carries them as an inner frame does.
TEST_F(CarriedWeightsTest, APlaneFramesTrussCarriesThePurlinsOnItsUpperChord) {
    const auto truss = [this](bool purlins) {
        return [this, purlins] {
            TrussRoof(0, 2);
            SetBool("ContinousChords", false);
            for (const char* name : {"TrussProfile1", "TrussProfile2", "TrussProfile3", "TrussProfile4"}) SetText(name, "HEA 140");
            SetBool("PurlinsAvailable", purlins);
            SetBool("DefineByPurlinNo", true);
            SetText("PurlinsProfile", "IPE 200");
            for (const char* name : {"LongitudinalBeam", "TopLongitudinalBeam"}) SetBool(name, false);
            NoBracing();
        };
    };
    const double bare = SelfWeightReaction(str2DFrame, 0.0, truss(false));
    const double plane = SelfWeightReaction(str2DFrame, 0.0, truss(true));
    EXPECT_NEAR(plane - bare, 6707.0, 1.0);
    const double inner = SelfWeightReaction(str3D, 12.0, truss(true));
    EXPECT_NEAR(inner, plane, 0.03 * plane);
}

// Two plane-frame bays share their middle column line, and with it the eaves beam on its top,
// which the bay on the left carries: three eaves beams and two ridge beams, HEA 140 (31.42 cm²)
// one spacing long, 6 × 31.42e-4 × 78 500 = 1479.88 N each, 5 × 1479.88 = 7399.4 N in all.
TEST_F(CarriedWeightsTest, TwoBaysCarryTheBeamOnTheirSharedColumnOnce) {
    PortalsSixMetresApart(str2DFrame, 5, 24);
    SetInt("BayCount", 2, false);
    PurlinsAndBeamsOfTheTwentyFourMetreRoof();
    SetBool("PurlinsAvailable", false);
    NoBracing();
    Generate(str2DFrame);
    const std::vector<host::LoadCase> own = CasesNamed("Self-weight");
    ASSERT_EQ(own.size(), 1u);
    int32_t forces = 0;
    double weight = 0;
    for (int32_t r = 1; r <= own.front().RecordCount(); ++r) {
        const host::LoadRecord record = own.front().Record(r);
        if (record.Kind() != host::RecordKind::NodalForce) continue;
        forces += static_cast<int32_t>(record.Objects().Numbers().size());
        weight -= record.Value(2) * static_cast<double>(record.Objects().Numbers().size());
    }
    EXPECT_EQ(forces, 5);
    EXPECT_NEAR(weight, 5 * 1479.88, 0.1);
}
