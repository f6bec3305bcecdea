#include "RoofFixture.h"

#include "framework/hostlink/StageId.h"

#include <functional>
#include <set>

// The purlin and bracing models cut out of a 3D building with a rafter roof, as the host shows
// them afterwards; the load cases that decide the purlin are made by the test, as the loads and
// the snow and wind generator make them.
//
// The building: frames 5 apart, the portal 10 wide with columns 6 high and a roof at 0.1 rad.
// Three purlins a slope give positions 0 (ridge), 1 (x 2.5) and 2 (eaves) on the left and 3 (the
// ridge bar again), 4 (x 7.5) and 5 (eaves) on the right.

namespace {

const double kRidgeZ = 6 + std::tan(0.1) * 5;
const double kMiddleZ = 6 + std::tan(0.1) * 2.5;  // the inner purlins'

}  // namespace

class SubModelsTest : public RoofTest {
protected:
    // One load record on the purlin bar of a bay's position in a frame column: values 0, 2 and 11.
    // A nodal force names the node whose number is that bar's.
    struct Load {
        int32_t bay;
        int32_t pos;
        double v0;
        double v2;
        bool v11;
        int32_t column = 0;
        bool nodal = false;
    };
    using Cases = std::vector<std::vector<Load>>;

    static int32_t Purlin(int32_t bay, int32_t pos, int32_t column = 0) {
        return Bay(bay).getElem(tableElemsPurlins, pos, column);
    }

    // Simple cases "Case 1", "Case 2" ... holding the loads.
    static void AddCases(const Cases& cases) {
        int32_t n = 0;
        for (const std::vector<Load>& loads : cases) {
            const auto loadCase = RKalvo::AddSimpleCase(host::CaseNature::Live, "Case " + std::to_string(++n));
            for (const Load& l : loads) {
                const auto record = l.nodal ? RKalvo::AddNodalForceRecord(loadCase, l.v0, 0, l.v2)
                                            : RKalvo::AddUniformRecord(loadCase, l.v2);
                ASSERT_TRUE(record.has_value());
                record->SetValue(0, l.v0);
                record->SetValue(11, l.v11 ? 1 : 0);
                record->Objects().ReadText(std::to_string(Purlin(l.bay, l.pos, l.column)));
                ASSERT_EQ(record->Objects().Count(), 1);
            }
        }
    }
    // The cases are made where the snow and wind generator makes its own: after the attribute
    // pass, before the cut.
    void LoadsBeforeTheCut(std::function<void()> make) {
        generator::Services().createClimLoads = [make](ParametersCollection&, bool, int16_t) {
            make();
            return true;
        };
    }

    // Two bays of three frames with three purlins a slope.
    void TwoBaysWithPurlins() {
        SetInt("BayCount", 2, false);
        Building(3);
        PurlinsByNumber(3, 3);
    }

    std::vector<std::string> CaseNames() const {
        std::vector<std::string> names;
        const host::CaseServer cases = Model().Cases();
        for (int32_t position = 1; position <= cases.Count(); ++position) {
            names.push_back(cases.GetByPosition(position).Name());
        }
        return names;
    }
    bool BarExists(int32_t bar) const { return bar > 0 && Model().Bars().Exists(bar); }
    double HighestNodeY() const {
        double y = -1;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            y = std::max(y, Model().Nodes().Get(n).Y());
        }
        return y;
    }
    void GiveSection(P a, P b, const std::string& section) {
        const int32_t bar = BarFromTo(a, b);
        ASSERT_GT(bar, 0) << section;
        host::LabelServer labels = Model().Labels();
        if (!labels.Exists(host::LabelKind::Section, section)) {
            labels.Store(*labels.Create(host::LabelKind::Section, section));
        }
        Model().Bars().Get(bar).SetLabel(host::LabelKind::Section, section);
    }
};

// The search over the frame-column-0 purlins of every bay: by the summed load of one simple case,
// a record's values projected with its roof side's angle unless value 11 is set; ties go to the
// lower bay, then the lower position, and a later case must be strictly larger.
TEST_F(SubModelsTest, TheDecisivePurlin) {
    struct Case {
        const char* what;
        Cases cases;
        int32_t bay;
        int32_t pos;
    };
    // cos 0.1 x 10 is 9.95 and sin 0.1 x 3 is 0.30: the left slope leans one way, the right the other.
    const Case table[] = {
        {"no loads: the first purlin", {}, 1, 0},
        {"value 0 adds on the left", {{{1, 1, 3, -10, false}, {1, 4, 3, -10, false}}}, 1, 1},
        {"value 0 adds on the right", {{{1, 1, -3, -10, false}, {1, 4, -3, -10, false}}}, 1, 4},
        {"value 11 takes value 2 (10 > 9.65)", {{{1, 1, 3, -10, true}, {1, 4, 3, -10, false}}}, 1, 1},
        {"value 11 takes value 2 (10 < 10.25)", {{{1, 1, -3, -10, true}, {1, 4, -3, -10, false}}}, 1, 4},
        {"tie: the lower bay", {{{2, 1, 0, -5, true}, {1, 4, 0, -5, true}}}, 1, 4},
        {"tie: the lower position", {{{1, 4, 0, -5, true}, {1, 1, 0, -5, true}}}, 1, 1},
        {"a later case only when larger", {{{2, 2, 0, -5, true}}, {{1, 1, 0, 5, true}}}, 2, 2},
        {"a later, larger case", {{{2, 2, 0, -5, true}}, {{1, 1, 0, 5.5, true}}}, 1, 1},
        {"records of one case add up", {{{1, 1, 0, -3, true}, {1, 1, 0, -3, true}, {2, 2, 0, -5, true}}}, 1, 1},
        {"and cancel", {{{1, 1, 0, -5, true}, {1, 1, 0, 5, true}, {1, 2, 0, -1, true}}}, 1, 2},
        {"only frame column 0 counts", {{{2, 2, 0, -5, true, 1}, {1, 1, 0, -1, true}}}, 1, 1},
        {"a nodal force is on a node", {{{1, 1, 0, -5, true}, {1, 4, 0, -100, true, 0, true}}}, 1, 1},
    };
    TwoBaysWithPurlins();
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Generate(str3D);
        AddCases(c.cases);
        int32_t bay = 0;
        int32_t pos = 0;
        ASSERT_TRUE(ModGeometry::FindDecisivePurlin(bay, pos));
        EXPECT_EQ(bay, c.bay);
        EXPECT_EQ(pos, c.pos);
    }
}

// A load record applies to a bar that its objects hold; a nodal force's objects are nodes.
TEST_F(SubModelsTest, ALoadAppliesToTheBarsItNames) {
    Generate();
    const auto loadCase = RKalvo::AddSimpleCase(host::CaseNature::Live, "Live");
    const auto uniform = RKalvo::AddUniformRecord(loadCase, -1);
    uniform->Objects().ReadText("2 3");
    const auto nodal = RKalvo::AddNodalForceRecord(loadCase, 0, 0, -1);
    nodal->Objects().ReadText("2");
    const host::SelectionServer selections = Model().Selections();
    EXPECT_TRUE(ModGeometry::LoadAppliesToElem(selections, uniform->Objects(), 3));
    EXPECT_FALSE(ModGeometry::LoadAppliesToElem(selections, uniform->Objects(), 4));
    EXPECT_FALSE(ModGeometry::LoadAppliesToElem(selections, uniform->Objects(), 0));
    EXPECT_FALSE(ModGeometry::LoadAppliesToElem(selections, nodal->Objects(), 2));
}

// Two bays: bay 2's right inner purlin carries the largest load in frame column 0 of the snow
// case. Only that purlin's bars, one a span, and its three nodes stay, every node held against
// twisting; the cases left without loads go, and the snow case keeps the records on what stays.
TEST_F(SubModelsTest, APurlinModelKeepsTheDecisivePurlin) {
    TwoBaysWithPurlins();
    LoadsBeforeTheCut([] {
        AddCases({{{2, 4, 0, -3, true}, {1, 1, 0, -2, true}, {2, 4, 0, -1, true, 1}},
                  {{1, 1, 0, -2.5, true}}});
        const auto wind = RKalvo::AddSimpleCase(host::CaseNature::Live, "Wind");
        RKalvo::AddUniformRecord(wind, -1)->Objects().ReadText(std::to_string(Bay(1).getElem(tableElemsL, 0)));
    });
    Generate(str2DPurling);

    EXPECT_EQ(BarCount(), 2);
    EXPECT_EQ(BarFromTo({17.5, 0, kMiddleZ}, {17.5, 5, kMiddleZ}), Purlin(2, 4, 0));
    EXPECT_EQ(BarFromTo({17.5, 5, kMiddleZ}, {17.5, 10, kMiddleZ}), Purlin(2, 4, 1));
    EXPECT_EQ(NodeCount(), 3);
    // Pinned, with the rotations about x and about the purlin's own axis (y) held.
    for (const double y : {0.0, 5.0, 10.0}) EXPECT_EQ(SupportAt({17.5, y, kMiddleZ}), "SupPinned 0_1_2") << y;
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Support, "SupPinned 0_1_2").Support(), (host::SupportData{{1, 1, 1, -1, -1, 0}}));

    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"Case 1"}));
    EXPECT_EQ(Model().Cases().Get(1)->RecordCount(), 2);
}

// Without loads (Preview, say) the purlin model keeps the first purlin: bay 1's ridge purlin. The
// bay objects then report only their purlin tables; the views with a fixed highest position keep
// answering it.
TEST_F(SubModelsTest, WithoutLoadsTheFirstPurlinAndTheTablesReportTheCut) {
    TwoBaysWithPurlins();
    Generate(str2DPurling);

    EXPECT_EQ(BarCount(), 2);
    EXPECT_EQ(BarsBetween({5, 0, kRidgeZ}, {5, 5, kRidgeZ}), 1);
    EXPECT_EQ(BarsBetween({5, 5, kRidgeZ}, {5, 10, kRidgeZ}), 1);
    for (const int32_t bay : {1, 2}) {
        SCOPED_TRACE(bay);
        const clGeometry& geom = Bay(bay);
        EXPECT_EQ(geom.getMaxElem(tableElemsPurlins), 6);
        EXPECT_EQ(geom.getMaxElem(tableElemsL), -1);
        EXPECT_EQ(geom.getMaxElem(tableElemsPurlinsLB), -1);
        EXPECT_EQ(geom.getNodeCount(tableNodesL), -1);
        EXPECT_EQ(geom.getMaxElem(tableElemsSlabBeamR), -1);
        EXPECT_EQ(geom.getNodeCount(tableNodesRoofL), 2);
        EXPECT_EQ(geom.getMaxElem(tableElemsAcrotL), 1);
        EXPECT_EQ(geom.getMaxElem(tableElemsEavesR), 0);
    }
}

// A roof with eaves beams but no purlins has no purlin to keep: the model stays whole (three
// frames and two spans of two beams) rather than being deleted, and the tables still report the cut.
TEST_F(SubModelsTest, APurlinModelWithBeamsButNoPurlinsKeepsItsModel) {
    Building(3);
    SetBool("LongitudinalBeam", true);
    SetBool("PurlinsAvailable", false);
    Generate(str2DPurling);

    EXPECT_EQ(BarCount(), 3 * 4 + 2 * 2);
    EXPECT_EQ(Bay().getMaxElem(tableElemsL), -1);
    int32_t bay = 0;
    int32_t pos = 0;
    EXPECT_FALSE(ModGeometry::FindDecisivePurlin(bay, pos));
}

// The bracing model keeps frames 0 and 1 with the left wall's crossing diagonals and, between the
// two frames, the eaves line and the ridge line (the beams when the roof has them, else the eaves
// purlins of both slopes and the ridge purlin) and every purlin of that span, on which the roof
// cladding rests as in the building. Frame 2 and the other spans go.
TEST_F(SubModelsTest, ABracingModelKeepsTheFirstTwoFrames) {
    struct Case {
        bool eavesBeams;
        bool ridgeBeam;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "eaves beams " << c.eavesBeams << ", ridge beam " << c.ridgeBeam);
        Building(3);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", c.eavesBeams);
        SetBool("TopLongitudinalBeam", c.ridgeBeam);
        SetInt("WallBracingType1", 1);
        Generate(str2DBracing);

        const clGeometry& bay = Bay();
        std::set<int32_t> firstSpanPurlins;
        for (int32_t pos = 0; pos <= 5; ++pos) {
            if (const int32_t bar = Purlin(1, pos); BarExists(bar)) firstSpanPurlins.insert(bar);
        }
        // Columns and rafters of two frames, the wall's cross, the beams and the span's purlins.
        EXPECT_EQ(BarCount(), 2 * 4 + 2 + (c.eavesBeams ? 2 : 0) + (c.ridgeBeam ? 1 : 0) + static_cast<int32_t>(firstSpanPurlins.size()));
        EXPECT_EQ(HighestNodeY(), 5);
        for (const double y : {0.0, 5.0}) {
            EXPECT_GT(BarFromTo({0, y, 0}, {0, y, 6}), 0) << y;
            EXPECT_GT(BarFromTo({5, y, kRidgeZ}, {10, y, 6}), 0) << y;
        }
        EXPECT_EQ(BarsBetween({0, 0, 0}, {0, 5, 6}), 1);
        EXPECT_EQ(BarsBetween({0, 5, 0}, {0, 0, 6}), 1);

        EXPECT_EQ(BarExists(bay.getElem(tableElemsPurlinsLB, 0, 0)), c.eavesBeams);
        EXPECT_EQ(BarExists(bay.getElem(tableElemsPurlinsLB, 1, 0)), c.eavesBeams);
        EXPECT_EQ(BarExists(bay.getElem(tableElemsPurlinsTLB, 0, 0)), c.ridgeBeam);
        std::set<int32_t> purlinsLeft;
        for (int32_t pos = 0; pos <= 5; ++pos) {
            for (const int32_t column : {0, 1}) {
                if (BarExists(Purlin(1, pos, column))) purlinsLeft.insert(pos + 10 * column);
            }
        }
        EXPECT_EQ(purlinsLeft, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
        // Only the purlin tables report themselves empty.
        EXPECT_EQ(bay.getMaxElem(tableElemsPurlins), -1);
        EXPECT_EQ(bay.getMaxElem(tableElemsL), 4);
    }
}

// Two bays share a column line: frames 0 and 1 of both stay, the shared columns once, and the eaves
// beams of the three column lines between them.
// A truss roof numbers its purlins from the left eaves over the top to the right eaves: the
// bracing model keeps one longitudinal member on each eaves line and on the ridge line (the upper
// chord's top at z 7), whether purlins or beams lie there.
TEST_F(SubModelsTest, ABracingModelOfATrussRoofKeepsBothEavesAndTheRidge) {
    for (const bool beams : {false, true}) {
        SCOPED_TRACE(beams ? "eaves and ridge beams" : "purlins only");
        Building(3);
        TrussRoof(1, 3);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", beams);
        SetBool("TopLongitudinalBeam", beams);
        Generate(str2DBracing);

        EXPECT_EQ(HighestNodeY(), 5);
        EXPECT_EQ(BarsBetween({0, 0, 6}, {0, 5, 6}), 1);
        EXPECT_EQ(BarsBetween({10, 0, 6}, {10, 5, 6}), 1);
        EXPECT_EQ(BarsBetween({5, 0, 7}, {5, 5, 7}), 1);
    }
}

TEST_F(SubModelsTest, ABracingModelOfTwoBays) {
    SetInt("BayCount", 2, false);
    Building(3);
    SetBool("LongitudinalBeam", true);
    Generate(str2DBracing);

    EXPECT_EQ(BarCount(), 2 * (3 + 4) + 3);
    EXPECT_EQ(HighestNodeY(), 5);
    for (const double x : {0.0, 10.0, 20.0}) {
        EXPECT_EQ(BarsBetween({x, 0, 6}, {x, 5, 6}), 1) << x;
        EXPECT_EQ(BarsBetween({x, 5, 0}, {x, 5, 6}), 1) << x;
    }
}

// The kept lists carry host numbers of any size: bay 2's bars, numbered beyond 16 bits, stay in
// both models.
TEST_F(SubModelsTest, KeptBarsNumberedBeyondSixteenBits) {
    struct Case {
        TypeOfStructure kind;
        int32_t bars;
    };
    TwoBaysWithPurlins();
    hostlink::Services().advanceStage = [](int32_t id) {
        if (id == StageId::PreGeometry + 2) RKalvo::state().gNextBarNumber = 40000;  // before bay 2's geometry
    };
    LoadsBeforeTheCut([] { AddCases({{{2, 4, 0, -3, true}}}); });
    // The bracing model: two frames of both bays, the eaves and ridge lines and the other purlins
    // of each bay's first span.
    for (const Case c : {Case{str2DPurling, 2}, Case{str2DBracing, 2 * (3 + 4) + 2 * 3 + 2 * 2}}) {
        SCOPED_TRACE(c.kind);
        Generate(c.kind);
        EXPECT_EQ(BarCount(), c.bars);
        const int32_t kept = c.kind == str2DPurling ? Purlin(2, 4) : Bay(2).getElem(tableElemsR, 0);
        EXPECT_GT(kept, 32767);
        EXPECT_TRUE(BarExists(kept));
    }
}

// Preview cuts the sub-model too when that kind is the one previewed.
TEST_F(SubModelsTest, PreviewCutsTheSubModel) {
    struct Case {
        TypeOfStructure kind;
        int32_t bars;
    };
    generator::Services().previewOnly = [] { return true; };
    Building(3);
    PurlinsByNumber(3, 3);
    for (const Case c : {Case{str3D, 3 * 4 + 2 * 5}, Case{str2DPurling, 2}, Case{str2DBracing, 2 * 4 + 5}}) {
        SCOPED_TRACE(c.kind);
        Generate(c.kind);
        EXPECT_EQ(BarCount(), c.bars);
    }
}

// Every kind removes the cases left without loads: a plane frame keeps its bars and the case
// that loads one of them, and loses the case that loads nothing.
TEST_F(SubModelsTest, APlaneFrameOnlyLosesItsEmptyCases) {
    LoadsBeforeTheCut([] {
        RKalvo::AddSimpleCase(host::CaseNature::Dead, "Empty");
        RKalvo::AddUniformRecord(RKalvo::AddSimpleCase(host::CaseNature::Live, "Live"), -1)->Objects().ReadText("1");
    });
    Generate(str2DFrame);
    EXPECT_EQ(BarCount(), 4);
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"Live"}));
}

// After a purlin model the read-back finds no frame member: the tables report themselves empty,
// and the eaves and acroteria, whose views still answer, were deleted. Every profile parameter
// stays as it was, not marked computed.
TEST_F(SubModelsTest, TheReadBackAfterAPurlinModelChangesNothing) {
    Building(3);
    PurlinsByNumber(3, 3);
    for (const char* name : {"LeftEaves", "RightEaves", "LeftAcroterium", "RightAcroterium", "Cantilever"}) {
        SetBool(name, true);
    }
    Generate(str2DPurling);
    ASSERT_EQ(BarCount(), 2);

    EXPECT_TRUE(ModGeometry::ReadDesignedProfiles(Params));

    const std::pair<const char*, const char*> profiles[] = {
        {"Profile1", "HEA 200"},           {"Profile2", "HEA 220"},
        {"Profile3", "IPE 300"},           {"Profile4", "IPE 330"},
        {"CantileverProfile", "IPE 160"},  {"LeftEavesProfile", "IPE 120"},
        {"RightEavesProfile", "IPE 140"},  {"LeftSlabProfile", "IPE 200"},
        {"RightSlabProfile", "IPE 220"},   {"LeftSlabColProfile", "HEA 140"},
        {"RightSlabColProfile", "HEA 160"}, {"LeftAcroteriumProfile", "HEA 100"},
        {"RightAcroteriumProfile", "HEA 120"},
    };
    for (const auto& [name, section] : profiles) {
        SCOPED_TRACE(name);
        clRParameter* par = Params.Item(std::string("1") + name);
        ASSERT_NE(par, nullptr);
        EXPECT_EQ(par->AsString(), section);
        EXPECT_FALSE(par->CalculatedValue());
    }
}

// After a bracing model the frame members of frames 0 and 1 still read back; the eaves, which the
// model does not keep, leave their parameter alone.
TEST_F(SubModelsTest, TheReadBackAfterABracingModelFindsTheFrameMembers) {
    Building(3);
    PurlinsByNumber(3, 3);
    SetBool("LeftEaves", true);
    Generate(str2DBracing);
    GiveSection({0, 0, 0}, {0, 0, 6}, "HEB 300");
    GiveSection({5, 0, kRidgeZ}, {10, 0, 6}, "IPE 450");

    EXPECT_TRUE(ModGeometry::ReadDesignedProfiles(Params));

    EXPECT_EQ(Params.Item("1Profile1")->AsString(), "HEB 300");
    EXPECT_TRUE(Params.Item("1Profile1")->CalculatedValue());
    EXPECT_EQ(Params.Item("1Profile4")->AsString(), "IPE 450");
    EXPECT_TRUE(Params.Item("1Profile4")->CalculatedValue());
    EXPECT_EQ(Params.Item("1LeftEavesProfile")->AsString(), "IPE 120");
    EXPECT_FALSE(Params.Item("1LeftEavesProfile")->CalculatedValue());
}
