#include "LoadsFixture.h"

#include "platform/host/model/ProjectPreferences.h"

#include <set>

// The load cases and claddings of a bay, read back from the host.

namespace {

std::vector<int32_t> RecordObjects(const host::LoadRecord& record) { return record.Objects().Numbers(); }

}  // namespace

TEST_F(LoadsTest, SelfWeightComesFirstAndStartsTheDeadCaseList) {
    Generate();
    ASSERT_GE(Cases().Count(), 1);
    const host::LoadCase selfWeight = Cases().GetByPosition(1);
    EXPECT_EQ(selfWeight.Name(), "Self-weight");
    EXPECT_EQ(selfWeight.Nature(), host::CaseNature::Dead);
    ASSERT_EQ(selfWeight.RecordCount(), 1);
    const host::LoadRecord record = selfWeight.Record(1);
    EXPECT_EQ(record.Kind(), host::RecordKind::SelfWeight);
    EXPECT_EQ(record.Value(2), -1);
    EXPECT_EQ(record.Value(3), 1);
    EXPECT_EQ(record.Value(15), 1);
    EXPECT_EQ(core::Trim(ModGeometry::state().gDeadCaseList).substr(0, 1), std::to_string(selfWeight.Number()));
}

// A plane frame carries its surface loads on the bars, times the frame spacing (none when 0).
TEST_F(LoadsTest, PlaneFrameSlabLoadTimesTheSpacing) {
    for (const auto& [spacing, expected] : {std::pair{6.0, -60.0}, {0.0, -10.0}}) {
        SCOPED_TRACE(spacing);
        SetDouble("Espacement", spacing, false);
        SetBool("LeftSlab", true);
        SetBool("DeadLoadLeftSlab", true);
        SetDouble("DeadLoadLeft", 10);
        Generate();
        const auto dead = CasesNamed("dead load");
        ASSERT_EQ(dead.size(), 1u);
        ASSERT_EQ(dead[0].RecordCount(), 1);
        const host::LoadRecord record = dead[0].Record(1);
        EXPECT_EQ(record.Kind(), host::RecordKind::Uniform);
        EXPECT_DOUBLE_EQ(record.Value(2), expected);
        const int32_t slabBeam = BarFromTo({0, 0, 3}, {2, 0, 3});
        EXPECT_EQ(RecordObjects(record), std::vector<int32_t>{slabBeam});
        EXPECT_NE(ModGeometry::state().gDeadCaseList.find(std::to_string(dead[0].Number())), std::string::npos);
    }
}

// Two cases per bracketed frame, each named after its position: the larger forces on the left tip
// (P1), then on the right tip (P2).
TEST_F(LoadsTest, PlaneFrameCraneCases) {
    SetBool("Cantilever", true);
    for (const auto& [name, value] : {std::pair{"MaxHorizCraneForce", 1.0}, {"MaxHorizLongCraneForce", 7.0},
                                      {"MaxVertCraneForce", 100.0}, {"MinHorizCraneForce", 2.0},
                                      {"MinHorizLongCraneForce", 8.0}, {"MinVertCraneForce", 40.0}}) {
        SetDouble(name, value);
    }
    Generate();
    std::vector<host::LoadCase> crane = CasesNamed("crane F1 P1");
    ASSERT_EQ(crane.size(), 1u);
    crane.push_back(CasesNamed("crane F1 P2").at(0));
    EXPECT_TRUE(CasesNamed("crane F1").empty());
    const int32_t leftTip = NodeAt({0.5, 0, 4});
    const int32_t rightTip = NodeAt({9.5, 0, 4});
    struct Force {
        int32_t node;
        double fx, fy, fz;
    };
    // Plane models take no force along the building.
    const std::vector<std::vector<Force>> expected{{{leftTip, -1, 0, -100}, {rightTip, -2, 0, -40}},
                                                   {{leftTip, -2, 0, -40}, {rightTip, -1, 0, -100}}};
    for (size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(crane[c].Nature(), host::CaseNature::Live);
        ASSERT_EQ(crane[c].RecordCount(), 2);
        for (int32_t r = 1; r <= 2; ++r) {
            const host::LoadRecord record = crane[c].Record(r);
            const Force& f = expected[c][static_cast<size_t>(r - 1)];
            EXPECT_EQ(record.Kind(), host::RecordKind::NodalForce);
            EXPECT_EQ(RecordObjects(record), std::vector<int32_t>{f.node});
            EXPECT_EQ(record.Value(0), f.fx);
            EXPECT_EQ(record.Value(1), f.fy);
            EXPECT_EQ(record.Value(2), f.fz);
        }
    }
    EXPECT_EQ(core::Trim(Bay().caseCraneLst),
              std::to_string(crane[0].Number()) + "  " + std::to_string(crane[1].Number()));
}

TEST_F(LoadsTest, NoCraneCaseWithoutForcesOrInAOneFrameBuilding) {
    SetBool("Cantilever", true);
    Generate();
    EXPECT_TRUE(CasesNamed("crane F1 P1").empty());

    SetDouble("MaxVertCraneForce", 100);
    Building(1);
    Generate(str3D);
    EXPECT_TRUE(CasesNamed("crane F1 P1").empty());
}

// A 3D building of two bays: names with frame and bay, dead loads of a bay in one case, live loads
// in one case per surface, every surface on its own panels with the cladding label of its
// direction.
TEST_F(LoadsTest, BuildingOfTwoBays) {
    SetInt("BayCount", 2, false);
    Building(4);
    PurlinsByNumber(2, 2);
    SetBool("Cantilever", true);
    SetDouble("MaxVertCraneForce", 100);
    SetBool("LeftEaves", true);
    SetBool("LeftSlab", true);
    for (const char* on : {"DeadLoadRoof", "DeadLoadLeftSlab", "LiveLoadRoof", "LiveLoadLeftSlab", "DeadLoadEaves"}) {
        SetBool(on, true);
    }
    SetDouble("RoofDeadLoad", 0.5);
    SetDouble("DeadLoadLeft", 2);
    SetDouble("EavesDeadLoad", 0.3);
    SetDouble("RoofLiveLoad", 1);
    SetDouble("LiveLoadLeft", 3);
    Generate(str3D);

    EXPECT_EQ(CaseNames().front(), "Self-weight");
    for (const char* bay : {" N1", " N2"}) {
        SCOPED_TRACE(bay);
        const auto dead = CasesNamed(std::string("dead load") + bay);
        ASSERT_EQ(dead.size(), 1u);
        EXPECT_EQ(dead[0].RecordCount(), 3);  // roof, eaves, slab
        EXPECT_EQ(CasesNamed(std::string("live load") + bay).size(), 2u);
        // Frames 2 and 3 carry brackets; the gable frames do not.
        for (const char* frame : {"crane F2", "crane F3"}) {
            for (const char* position : {" P1", " P2"}) {
                EXPECT_EQ(CasesNamed(frame + std::string(bay) + position).size(), 1u) << frame << position;
            }
        }
        EXPECT_TRUE(CasesNamed(std::string("crane F1") + bay + " P1").empty());
    }

    // Every panel made is loaded by a surface load record.
    std::set<int32_t> loaded;
    for (int32_t p = 1; p <= Cases().Count(); ++p) {
        const host::LoadCase c = Cases().GetByPosition(p);
        for (int32_t r = 1; r <= c.RecordCount(); ++r) {
            if (c.Record(r).Kind() != host::RecordKind::ContourLoad) continue;
            EXPECT_EQ(c.Record(r).Value(2) < 0, true);
            for (int32_t n : RecordObjects(c.Record(r))) loaded.insert(n);
        }
    }
    const host::ObjectServer objects = Model().Objects();
    for (int32_t bay = 1; bay <= 2; ++bay) {
        const std::vector<int32_t>& panels = Bay(bay).claddingPanels;
        const struct {
            size_t slot;
            const char* label;
        } expected[] = {{0, "DirectionY"}, {1, "DirectionY"}, {2, "DirectionX"}, {4, "DirectionX"}};
        for (const auto& [slot, label] : expected) {
            SCOPED_TRACE(testing::Message() << "bay " << bay << " slot " << slot);
            ASSERT_GT(panels[slot], 0);
            EXPECT_EQ(objects.Get(panels[slot]).MainPartLabel(), label);
            EXPECT_TRUE(objects.Get(panels[slot]).MainPartFlag());
            EXPECT_TRUE(loaded.contains(panels[slot]));
        }
        EXPECT_EQ(panels[3], 0);
        EXPECT_EQ(panels[5], 0);
    }
    EXPECT_EQ(objects.Count(), 8);
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Cladding, "DirectionY").Cladding().direction, 1);
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Cladding, "DirectionX").Cladding().direction, 0);
    EXPECT_TRUE(Model().Labels().Get(host::LabelKind::Cladding, "DirectionX").Cladding().flag);
}

// A roof of a bay without purlins or longitudinal beams has its panels spread along X; a panel runs
// from the first to the last frame.
TEST_F(LoadsTest, RoofWithoutPurlinsSpreadsAlongX) {
    Building(3);
    SetBool("DeadLoadRoof", true);
    SetDouble("RoofDeadLoad", 0.5);
    Generate(str3D);
    const host::PlanarObject roof = Model().Objects().Get(Bay().claddingPanels[0]);
    EXPECT_EQ(roof.MainPartLabel(), "DirectionX");
    const std::vector<host::Point> contour = roof.Contour();
    ASSERT_EQ(contour.size(), 4u);
    EXPECT_EQ(contour[0].y, 0);
    EXPECT_EQ(contour[1].y, 10);
    EXPECT_NEAR(contour[2].z, RidgeZ(6, 5), 1e-12);
}

// The claddings of a bay are made once, even when its roof panel could not be made: the dead and
// the live loads of the eaves lie on the same panel.
TEST_F(LoadsTest, CladdingsOncePerBayWithoutARoofPanel) {
    generator::ResetGeneratorServices();  // the geometry only
    Building(3);
    SetBool("LeftEaves", true);
    SetBool("DeadLoadEaves", true);
    SetBool("LiveLoadEaves", true);
    SetDouble("EavesDeadLoad", 0.3);
    SetDouble("EavesLiveLoad", 0.4);
    Generate(str3D);
    clGeometry& bay = *ModGeometry::BayGeom(1);
    bay.colL.heightRoofL = -1;  // no roof panel
    bay.GenDeadLiveLoads(Params, false, true);
    bay.GenDeadLiveLoads(Params, true, true);
    ASSERT_EQ(Model().Objects().Count(), 1);
    for (const char* name : {"dead load", "live load"}) {
        const auto loaded = CasesNamed(name);
        ASSERT_EQ(loaded.size(), 1u) << name;
        EXPECT_EQ(RecordObjects(loaded[0].Record(1)), std::vector<int32_t>{bay.claddingPanels[2]});
    }
}

TEST_F(LoadsTest, ProjectCodes) {
    struct Case {
        bool seismic;
        const char* seismicCode;
        const char* snowWindCode;
        std::string expectedSeismic;
        std::string expectedSnowWind;
    };
    const std::string initialSnowWind = app->Project().Preferences().CurrentCode(host::CodeKind::SnowAndWind);
    for (const Case& c : {Case{true, "PS92", "NV65", "PS92", "NV65"}, Case{false, "PS92", "", "", initialSnowWind}}) {
        SCOPED_TRACE(c.seismicCode);
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Seismic, "");
        app->Project().Preferences().SetCurrentCode(host::CodeKind::SnowAndWind, initialSnowWind);
        SetBool("Seismic", c.seismic, false);
        SetText("SeismicCode", c.seismicCode, false);
        SetText("SnowWindCode", c.snowWindCode, false);
        Generate();
        EXPECT_EQ(app->Project().Preferences().CurrentCode(host::CodeKind::Seismic), c.expectedSeismic);
        EXPECT_EQ(app->Project().Preferences().CurrentCode(host::CodeKind::SnowAndWind), c.expectedSnowWind);
    }
}
