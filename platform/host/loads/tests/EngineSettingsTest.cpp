/*
 * Checks the settings that a model keeps for the combination engine and the snow and wind
 * generator: their starting values, the refusal of bad ones, the trip through a model file and the
 * reset with the model. SetEverything writes changed values, and ExpectEverything reads the same
 * values back from the structure it is given, so a second host can be checked too. The two must
 * change together. The reader also counts on one live case in the model, because the entry listed
 * for it comes before the two added ones.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

namespace {

class EngineSettingsTest : public HostTest {
protected:
    std::string PathOf(const char* name) const { return (home.Path() / name).string(); }

    void AddCase(int32_t number, int32_t nature) const {
        Model().Cases().CreateSimpleCase(number, "case " + std::to_string(number), nature, 1);
    }

    // Sets every setting of both engines away from its value in a new structure.
    void SetEverything() const {
        // The setters on this object write through to the model: nothing is stored afterwards, yet
        // ExpectEverything finds the values through a fresh Parameters(). The relation and the
        // frames below differ, as they are filled separately and then handed back.
        const CombinationParameters p = Model().Cases().CodeCombinations().Parameters();
        p.SetOption(1, false);
        p.SetOption(3, true);
        // Kind 4 is the one that starts switched off, so it is turned on here while kind 7 is
        // turned off; the reverse would change nothing.
        p.SetKind(4, true);
        p.SetKind(7, false);
        p.SetSwitch(2, false);
        p.Group(1).Add("3 4", 1);
        p.Group(1).Add("5", 0);
        // The double space is deliberate: the list must come back as typed, not tidied into "1 to
        // 9".
        p.Group(5).Add("1 to  9", 1);
        CombinationRelation relation = p.Relation(1);
        relation.Reset();
        relation.SetA(2);
        relation.SetB(1, 2);
        relation.AddPair(1, 1);
        // The pairs number entries of the group, not load cases. Entries 1 and 2 exist whether or
        // not the model lists a live case of its own ahead of the two added.
        relation.AddPair(1, 2);
        p.StoreRelation(1, relation);

        const SnowWindGenerator g = Model().Cases().SnowWind();
        g.SetContour(" 1 2  3 4");
        g.SetLength(30);
        // In doubles this sum is 0.30000000000000004, not 0.3. The reader compares it exactly, so
        // a model file that rounded to fewer digits would fail.
        g.SetSpacing(0.1 + 0.2);
        g.SetSwitch(1, true);
        g.SetSwitch(2, true);
        g.SetSnow(false);
        const SnowWindParameters s = g.Parameters();
        s.SetSite(Site::Exposed);
        s.SetAltitude(650);
        s.SetDoor(Wall::Rear, true);
        s.SetDoorPermeability(Wall::Rear, 0.25);
        s.SetWallPermeability(Wall::Rear, 0.05);
        s.SetVariableWindPressure(false);
        s.SetAutomaticWindPressure(false);
        // Each pressure gets a number of its own (625 here, 1000 and 550 for snow), so a mix-up
        // between them shows on reading.
        s.SetWindPressure(625);
        s.SetCoastalArea(true);
        s.SetAutomaticDelta(false);
        s.SetDelta(0.8);
        s.SetCeCiMinimum(true);
        s.SetWindRegion("III");
        s.SetSnowRegion("2B");
        s.SetSnowRedistribution(true);
        s.SetAutomaticExtremeSnow(false);
        s.SetExtremeSnowPressure(1000);
        s.SetAutomaticNormalSnow(false);
        s.SetNormalSnowPressure(550);
        FrameDescriptions frames;
        frames.SetCount(2);
        // A new frame has no elements; asking for the one just past the last appends it, which is
        // how Element(1) works here.
        FrameElement& column = frames.Frame(1).Element(1);
        column.SetBar(7);
        column.SetWallColumn(true);
        column.SetGable(true);
        FrameElement& rafter = frames.Frame(2).Element(1);
        rafter.SetBar(9);
        rafter.SetPurlinCount(3);
        // The purlin numbers are out of order on purpose: they must read back as 21, 20, 22, not
        // sorted.
        rafter.SetPurlin(1, 21);
        rafter.SetPurlin(2, 20);
        rafter.SetPurlin(3, 22);
        g.SetFrames(frames);
    }

    void ExpectEverything(const Structure& model) const {
        const CombinationParameters p = model.Cases().CodeCombinations().Parameters();
        EXPECT_FALSE(p.Option(1));
        // Option 2, like switch 1 below, was left alone and must still be on: setting one number
        // may not disturb its neighbours.
        EXPECT_TRUE(p.Option(2));
        EXPECT_TRUE(p.Option(3));
        EXPECT_TRUE(p.Kind(4));
        EXPECT_FALSE(p.Kind(7));
        EXPECT_FALSE(p.Switch(2));
        EXPECT_TRUE(p.Switch(1));
        ASSERT_EQ(p.Group(1).EntryCount(), 3);  // the model's live case, then the two added
        EXPECT_EQ(p.Group(1).Entry(2).cases, "3 4");
        EXPECT_EQ(p.Group(1).Entry(3).flag, 0);
        // No test using this check adds a case of nature 5, so the added entry is the group's
        // first, whereas in group 1 the added entries move to 2 and 3.
        EXPECT_EQ(p.Group(5).Entry(1).cases, "1 to  9");
        const CombinationRelation relation = p.Relation(1);
        EXPECT_EQ(relation.A(), 2);
        EXPECT_EQ(relation.B(), std::make_pair(1, 2));
        EXPECT_EQ(relation.Pairs(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));

        const SnowWindGenerator g = model.Cases().SnowWind();
        EXPECT_EQ(g.Contour(), " 1 2  3 4");
        EXPECT_EQ(g.Length(), 30);
        EXPECT_EQ(g.Spacing(), 0.1 + 0.2);
        EXPECT_TRUE(g.Switch(1) && g.Switch(2));
        EXPECT_FALSE(g.Snow());
        EXPECT_TRUE(g.Wind());
        const SnowWindParameters s = g.Parameters();
        EXPECT_EQ(s.Site(), Site::Exposed);
        EXPECT_EQ(s.Altitude(), 650);
        EXPECT_TRUE(s.Door(Wall::Rear));
        EXPECT_FALSE(s.Door(Wall::Front));
        EXPECT_EQ(s.DoorPermeability(Wall::Rear), 0.25);
        EXPECT_EQ(s.WallPermeability(Wall::Rear), 0.05);
        EXPECT_FALSE(s.VariableWindPressure());
        EXPECT_FALSE(s.AutomaticWindPressure());
        EXPECT_EQ(s.WindPressure(), 625);
        EXPECT_TRUE(s.CoastalArea());
        EXPECT_FALSE(s.AutomaticDelta());
        EXPECT_EQ(s.Delta(), 0.8);
        EXPECT_TRUE(s.CeCiMinimum());
        EXPECT_EQ(s.WindRegion(), "III");
        EXPECT_EQ(s.SnowRegion(), "2B");
        EXPECT_TRUE(s.SnowRedistribution());
        EXPECT_FALSE(s.AutomaticExtremeSnow());
        EXPECT_EQ(s.ExtremeSnowPressure(), 1000);
        EXPECT_FALSE(s.AutomaticNormalSnow());
        EXPECT_EQ(s.NormalSnowPressure(), 550);
        const FrameDescriptions frames = g.Frames();
        ASSERT_EQ(frames.Count(), 2);
        EXPECT_TRUE(frames.Frame(1).Element(1).WallColumn());
        EXPECT_TRUE(frames.Frame(1).Element(1).Gable());
        EXPECT_EQ(frames.Frame(2).Element(1).Bar(), 9);
        EXPECT_EQ(frames.Frame(2).Element(1).Purlins(), (std::vector<int32_t>{21, 20, 22}));
    }
};

}  // namespace

TEST_F(EngineSettingsTest, ANewStructureStartsFromTheDocumentedSettings) {
    const CombinationParameters p = Model().Cases().CodeCombinations().Parameters();
    EXPECT_TRUE(p.Option(1));
    EXPECT_TRUE(p.Option(2));
    EXPECT_FALSE(p.Option(3));
    for (int32_t kind = 1; kind <= 9; ++kind) EXPECT_EQ(p.Kind(kind), kind != 4) << kind;
    EXPECT_GT(p.SwitchCount(), 0);
    for (int32_t i = 1; i <= p.SwitchCount(); ++i) EXPECT_TRUE(p.Switch(i));
    for (int32_t nature = 0; nature <= 5; ++nature) EXPECT_EQ(p.Group(nature).EntryCount(), 0);
    // Setting A already depends on the nature before a group has any entry: 1 for wind (2), 0 for
    // permanent (0).
    EXPECT_EQ(p.Relation(2).A(), 1);
    EXPECT_EQ(p.Relation(0).A(), 0);

    const SnowWindGenerator g = Model().Cases().SnowWind();
    EXPECT_TRUE(g.Snow() && g.Wind());
    EXPECT_EQ(g.Parameters().Values(), SnowWindValues());
    EXPECT_EQ(g.Frames().Count(), 0);
}

TEST_F(EngineSettingsTest, EachGroupFirstListsTheModelsSimpleCasesOfItsNature) {
    AddCase(1, 0);
    AddCase(2, 1);
    AddCase(3, 1);
    AddCase(4, 1);
    AddCase(6, 2);
    // Number 5 is a combination, so no group may list it.
    Model().Cases().CreateCombinationCase(5, "ULS", CaseType::CodeCombination);
    const CombinationParameters p = Model().Cases().CodeCombinations().Parameters();
    EXPECT_EQ(p.Group(0).Entry(1).cases, "1");
    EXPECT_EQ(p.Group(1).Entry(1).cases, "2 to 4");
    EXPECT_EQ(p.Group(1).Entry(1).flag, 0);
    EXPECT_EQ(p.Group(2).Entry(1).flag, 1);  // wind directions act one at a time
    EXPECT_EQ(p.Group(3).EntryCount(), 0);   // no snow case, no entry
    // The same parameters object shows the new snow case at once, so the model's own entry follows
    // the current cases and is not fixed when the object is obtained.
    AddCase(7, 3);
    EXPECT_EQ(p.Group(3).EntryCount(), 1);
}

TEST_F(EngineSettingsTest, EverySettingReadsBackAndSurvivesTheModelFile) {
    AddCase(1, 0);
    AddCase(2, 1);
    SetEverything();
    // Checking before saving tells a setter that fails from a file that loses something.
    ExpectEverything(Model());

    const std::string first = PathOf("engines.ktd");
    app->Project().SaveAs(first);
    // A second host has only the file to go by, so no value left in the first one's memory can
    // pass for a saved one.
    const auto other = RunningHost::Start();
    other->Project().Open(first);
    ExpectEverything(other->Project().Structure());
    const std::string second = PathOf("again.ktd");
    other->Project().SaveAs(second);
    // Saving what was loaded must give the same bytes, which also covers saved content that
    // ExpectEverything does not name.
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

TEST_F(EngineSettingsTest, AClearOrANewProjectStartsTheSettingsAfresh) {
    SetEverything();
    Model().Clear();
    EXPECT_EQ(Model().Cases().SnowWind().Contour(), "");
    EXPECT_TRUE(Model().Cases().CodeCombinations().Parameters().Option(1));
    // Set again, since the Clear above has already restored the defaults and the new project would
    // otherwise have nothing to reset.
    SetEverything();
    app->Project().NewProject(ProjectType::PlaneFrame);
    EXPECT_EQ(Model().Cases().SnowWind().Parameters().Values(), SnowWindValues());
}

TEST_F(EngineSettingsTest, SettingsOutsideTheirRangeAreRefused) {
    const CombinationParameters p = Model().Cases().CodeCombinations().Parameters();
    const SnowWindGenerator g = Model().Cases().SnowWind();
    EXPECT_THROW(p.SetOption(4, true), core::HostError);
    EXPECT_THROW(p.SetKind(0, true), core::HostError);
    EXPECT_THROW(p.SetSwitch(p.SwitchCount() + 1, true), core::HostError);
    EXPECT_THROW(p.Group(6), core::HostError);
    // The list starts with a valid number but is refused whole; the count of 0 below shows that
    // neither refused call left an entry behind.
    EXPECT_THROW(p.Group(1).Add("1 two 3", 0), core::HostError);
    EXPECT_THROW(p.Group(1).Add("1", 2), core::HostError);
    EXPECT_EQ(p.Group(1).EntryCount(), 0);
    EXPECT_THROW(CombinationRelation().SetA(3), core::HostError);
    EXPECT_THROW(g.SetContour("1 x"), core::HostError);
    EXPECT_THROW(g.Parameters().SetSite(3), core::HostError);
    EXPECT_THROW(g.Parameters().SetDoor(5, true), core::HostError);
    FrameDescriptions frames;
    frames.SetCount(1);
    EXPECT_THROW(frames.Frame(1).Element(2), core::HostError);  // only count + 1 appends
    // Frames, unlike elements, are not appended on request: SetCount fixes how many there are.
    EXPECT_THROW(frames.Frame(2), core::HostError);
}
