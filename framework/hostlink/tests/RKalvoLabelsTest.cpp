#include "HostLinkFixture.h"

#include "platform/core/Error.h"
#include "platform/host/model/SectionCatalog.h"

using namespace RKalvo;
using RKalvoLabelsTest = HostLinkTest;

TEST_F(RKalvoLabelsTest, PinnedSupports) {
    EXPECT_EQ(CreateSupportLabel(false), "SupPinned 0");
    EXPECT_EQ(CreateSupportLabel(true), "SupPinned 0_1");
    const host::SupportData rxFixed = Model().Labels().Get(host::LabelKind::Support, "SupPinned 0_1").Support();
    EXPECT_EQ(rxFixed, (host::SupportData{{1, 1, 1, -1, 0, 0}}));

    EXPECT_TRUE(IsPinnedSupportLabel("SupPinned 0"));
    EXPECT_FALSE(IsPinnedSupportLabel("SupPinned 0_1"));
    EXPECT_FALSE(IsFixedSupportLabel("SupPinned 0"));
    EXPECT_FALSE(IsFixedSupportLabel("SupPinned 0_1"));
    EXPECT_TRUE(IsFixedSupportLabel("Fixed"));  // the host's own supports
    EXPECT_TRUE(IsPinnedSupportLabel("Pinned"));
    EXPECT_FALSE(IsPinnedSupportLabel("nothing of that name"));
}

TEST_F(RKalvoLabelsTest, LabelNamesFollowTheStringTable) {
    hostlink::Services().caption = [](std::string_view label) {
        return label == "lbLabelSupportPinned" ? std::string("Appui") : std::string("Rel_");
    };
    EXPECT_EQ(CreateSupportLabel(false), "Appui 0");
    EXPECT_EQ(CreateReleaseLabel(false, true, false), "Rel__2");
    EXPECT_TRUE(Model().Labels().Exists(host::LabelKind::Support, "Appui 0"));
}

TEST_F(RKalvoLabelsTest, Releases) {
    struct Case {
        bool startOnly, endOnly, third;
        const char* name;
        host::DirectionValues start, end;
    };
    const host::DirectionValues none{};
    const host::DirectionValues ry{0, 0, 0, 0, 1, 0};
    const host::DirectionValues ryRz{0, 0, 0, 0, 1, 1};
    const Case cases[] = {
        {true, false, false, "RelFixed_1", ry, none},
        {false, true, false, "RelFixed_2", none, ry},
        {false, false, false, "RelFixed", ry, ry},
        {true, false, true, "RelFixed_4", ryRz, none},
        {false, true, true, "RelFixed_5", none, ryRz},
        {false, false, true, "RelFixed_3", ryRz, ryRz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreateReleaseLabel(c.startOnly, c.endOnly, c.third), c.name);
        const host::ReleaseData data = Model().Labels().Get(host::LabelKind::Release, c.name).Release();
        EXPECT_EQ(data.start, c.start);
        EXPECT_EQ(data.end, c.end);
    }
    // Both ends "only": neither end is set, under the start-only name.
    Model().Labels().Delete(host::LabelKind::Release, "RelFixed_1");
    EXPECT_EQ(CreateReleaseLabel(true, true, false), "RelFixed_1");
    const host::ReleaseData neither = Model().Labels().Get(host::LabelKind::Release, "RelFixed_1").Release();
    EXPECT_EQ(neither.start, none);
    EXPECT_EQ(neither.end, none);
}

TEST_F(RKalvoLabelsTest, BracketNamesUseTheLocaleSeparator) {
    struct Case {
        const char* separator;
        double length, height;
        const char* name;
    };
    const Case cases[] = {
        {".", 1, 0.25, "Bracket_1.00x0.25"},
        {",", 1, 0.25, "Bracket_1,00x0,25"},
        {".", 1.5, 0.4, "Bracket_1.50x0.40"},
        {".", 12.345, 0.004, "Bracket_12.35x0.00"},
    };
    for (const Case& c : cases) {
        core::DecimalSeparatorScope scope(c.separator);
        EXPECT_EQ(CreateBracketLabel(true, false, c.length, c.height), c.name);
    }
    const host::BracketData data = Model().Labels().Get(host::LabelKind::Bracket, "Bracket_1.50x0.40").Bracket();
    EXPECT_EQ(data.Value(1), 1.5);
    EXPECT_FALSE(data.IsRelative(1));
    EXPECT_EQ(data.Value(2), 0.4);
    EXPECT_TRUE(data.IsRelative(2));
    EXPECT_EQ(data.Value(3), 1.0);
    EXPECT_TRUE(data.IsRelative(3));
}

TEST_F(RKalvoLabelsTest, ASecondBracketOrOffsetOfTheSameNameCreatesNothing) {
    core::DecimalSeparatorScope scope(".");
    EXPECT_EQ(CreateBracketLabel(false, false, 1, 0.25), "Bracket_1.00x0.25");
    EXPECT_EQ(CreateOffsetLabel(7), "Offset_ 7");
    // Marks on the stored labels show whether a second call writes them again.
    host::Label bracket = Model().Labels().Get(host::LabelKind::Bracket, "Bracket_1.00x0.25");
    bracket.Bracket().SetValue(3, 9, false);
    Model().Labels().Store(bracket);
    host::Label offset = Model().Labels().Get(host::LabelKind::Offset, "Offset_ 7");
    offset.Offset().Position = 9;
    Model().Labels().Store(offset);

    EXPECT_EQ(CreateBracketLabel(true, true, 1, 0.25), "Bracket_1.00x0.25");
    EXPECT_EQ(CreateOffsetLabel(7), "Offset_ 7");

    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Bracket, "Bracket_1.00x0.25").Bracket().Value(3), 9.0);
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Offset, "Offset_ 7").Offset().Position, 9);
}

TEST_F(RKalvoLabelsTest, OffsetsFollowTheAxisOfAnObject) {
    EXPECT_EQ(CreateOffsetLabel(12), "Offset_ 12");
    EXPECT_EQ(CreateOffsetLabel(-3), "Offset_-3");
    const host::OffsetData data = Model().Labels().Get(host::LabelKind::Offset, "Offset_ 12").Offset();
    EXPECT_EQ(std::vector<int32_t>({data.CoordinateSystem, data.AxisOffset, data.ObjectNumber, data.Position}),
              std::vector<int32_t>({1, 7, 12, 2}));
}

TEST_F(RKalvoLabelsTest, MemberTypesAreCreatedAfreshOnlyWhenMissing) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    auto memberType = GetOrCreateLabel(labels, host::LabelKind::MemberType, "Column");
    ASSERT_TRUE(memberType);
    EXPECT_FALSE(labels->Exists(host::LabelKind::MemberType, "Column"));  // the caller stores it
    memberType->MemberType().kind = host::MemberKind::Beam;
    labels->Store(*memberType);
    EXPECT_EQ(GetOrCreateLabel(labels, host::LabelKind::MemberType, "Column")->MemberType().kind, 3);
}

// Two sections in the host's section databases.
class TwoSections : public host::SectionCatalog {
public:
    std::optional<host::SectionData> Find(std::string_view name) const override {
        if (name != "IPE 200" && name != "HEA 100") return std::nullopt;
        host::SectionData data;
        data.familyKey = "EURO";
        data.sectionName = std::string(name);
        return data;
    }
    std::vector<std::string> Names() const override { return {"IPE 200", "HEA 100"}; }
};

// A bay of three frames: table positions 0 and 1 hold the bars (frame f: bars 2f + 1, 2f + 2),
// except position 1 of frame 1, which is empty.
class BayTableLabelsTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        app->SetSections(std::make_shared<TwoSections>());
        AddBeam(7);  // bars 1 .. 6
        for (int32_t frame = 0; frame < 3; ++frame) {
            table.Set(0, frame, 2 * frame + 1);
            table.Set(1, frame, 2 * frame + 2);
        }
        table.Set(1, 1, 0);
    }

    std::vector<int32_t> BarsWith(int32_t kind, const std::string& name) const {
        std::vector<int32_t> bars;
        for (int32_t bar : Numbers(host::SelectionKind::Bars)) {
            if (Model().Bars().Get(bar).LabelName(kind) == name) bars.push_back(bar);
        }
        return bars;
    }

    BayTable table{2, 3};
};

TEST_F(BayTableLabelsTest, FramesAndPositionsOfATable) {
    ASSERT_EQ(CreateReleaseLabel(false, false, false), "RelFixed");
    struct Case {
        int16_t pos, n;
        std::vector<int32_t> bars;
        int16_t nAfter;
    };
    const Case cases[] = {
        {0, 3, {1, 3, 5}, 3},
        {1, 3, {2, 6}, 3},
        {0, -3, {5}, 3},
        {-2, 3, {1, 2, 3, 5, 6}, 3},
        {-2, -2, {3}, 2},
        {0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << ", n " << c.n);
        Model().Labels().Delete(host::LabelKind::Release, "RelFixed");
        ASSERT_EQ(CreateReleaseLabel(false, false, false), "RelFixed");
        int16_t n = c.n;
        EXPECT_TRUE(SetBarsRelease(table, c.pos, n, "RelFixed", 0));
        EXPECT_EQ(n, c.nAfter);
        EXPECT_EQ(BarsWith(host::LabelKind::Release, "RelFixed"), c.bars);
    }
}

TEST_F(BayTableLabelsTest, SectionsComeFromTheSectionDatabases) {
    int16_t n = 3;
    EXPECT_TRUE(SetBarsSection(table, 0, n, "HEA 100"));
    EXPECT_EQ(BarsWith(host::LabelKind::Section, "HEA 100"), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Section, "HEA 100").Section().familyKey, "EURO");
    EXPECT_FALSE(SetBarsSection(table, 1, n, "IPE 999"));
    EXPECT_EQ(BarsWith(host::LabelKind::Section, ""), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_FALSE(EnsureSectionLabel("IPE 999"));
    EXPECT_TRUE(EnsureSectionLabel("IPE 200"));
    EXPECT_TRUE(Model().Labels().Exists(host::LabelKind::Section, "IPE 200"));
}

TEST_F(BayTableLabelsTest, DuringTheGeometryPassLabelsGoWithTheCache) {
    ASSERT_EQ(CreateReleaseLabel(true, false, false), "RelFixed_1");
    state().gUseStructureCache = true;
    int16_t n = 3;
    EXPECT_FALSE(SetBarsRelease(table, 1, n, "RelFixed_1", 1));  // no cache open

    BeginStructureCache();
    EXPECT_TRUE(SetBarsRelease(table, 1, n, "RelFixed_1", 1));
    EXPECT_EQ(BarsWith(host::LabelKind::Release, "RelFixed_1"), std::vector<int32_t>{});
    ApplyStructureCache();
    EXPECT_EQ(BarsWith(host::LabelKind::Release, "RelFixed_1"), (std::vector<int32_t>{2, 6}));
    EXPECT_EQ(Model().Bars().Get(2).LabelExtra(host::LabelKind::Release), 1);
}

TEST_F(BayTableLabelsTest, SupportsAndBrackets) {
    BayTable nodes(1, 3);
    nodes.Set(0, 0, 1);
    nodes.Set(0, 2, 7);
    EXPECT_TRUE(SetTableNodesSupport(nodes, 0, 3, "Pinned"));
    EXPECT_TRUE(SetNodesSupport("  4", "Fixed"));
    EXPECT_TRUE(SetTableNodesSupport(BayTable(1, 2), 0, 2, "Fixed"));  // nothing to give
    std::vector<std::string> supports;
    for (int32_t node = 1; node <= 7; ++node) supports.push_back(Model().Nodes().Get(node).SupportName());
    EXPECT_EQ(supports, (std::vector<std::string>{"Pinned", "", "", "Fixed", "", "", "Pinned"}));

    const std::string bracket = CreateBracketLabel(false, false, 1, 0.5);
    EXPECT_TRUE(SetBarBracket(bracket, 3, false));
    EXPECT_EQ(Model().Bars().Get(3).BracketName(false), bracket);
    EXPECT_EQ(Model().Bars().Get(3).BracketName(true), "");
}

TEST_F(RKalvoLabelsTest, ProjectCodes) {
    EXPECT_TRUE(SetProjectCode(host::CodeKind::Design, "CM66"));
    EXPECT_TRUE(SetProjectCode(host::CodeKind::Design, ""));
    EXPECT_EQ(app->Project().Preferences().CurrentCode(host::CodeKind::Design), "CM66");
}

TEST_F(RKalvoLabelsTest, SimpleCasesAndTheirRecords) {
    std::string deadCases = "  9";
    const auto dead = CreateSimpleCase(host::CaseNature::Dead, "Self-weight", deadCases);
    const auto live = AddSimpleCase(host::CaseNature::Live, "Live");
    const auto thermal = CreateSimpleCase(host::CaseNature::Thermal, "Thermal", deadCases);
    ASSERT_TRUE(dead && live && thermal);
    EXPECT_EQ(deadCases, "  9  1  3");
    EXPECT_EQ(std::vector<int32_t>({dead->Number(), live->Number(), thermal->Number()}), std::vector<int32_t>({1, 2, 3}));
    EXPECT_EQ(live->Name(), "Live");
    EXPECT_EQ(live->Nature(), host::CaseNature::Live);
    EXPECT_EQ(live->AnalysisKind(), 1);
    EXPECT_EQ(live->Type(), host::CaseType::Simple);

    struct Case {
        std::optional<host::LoadRecord> record;
        int32_t kind;
        std::vector<std::pair<int32_t, double>> values;
    };
    const Case cases[] = {
        {AddUniformRecord(live, -2.5), host::RecordKind::Uniform, {{2, -2.5}}},
        {AddNodalForceRecord(live, 1, 2, -3), host::RecordKind::NodalForce, {{0, 1}, {1, 2}, {2, -3}}},
        {AddContourLoadRecord(live, -0.75), host::RecordKind::ContourLoad, {{2, -0.75}, {10, 1}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.record);
        EXPECT_EQ(c.record->Kind(), c.kind);
        for (const auto& [index, value] : c.values) EXPECT_EQ(c.record->Value(index), value) << index;
    }
    EXPECT_EQ(live->RecordCount(), 3);
    EXPECT_FALSE(AddUniformRecord(std::nullopt, 1));
}

TEST_F(RKalvoLabelsTest, NonSimpleCasesAreListedByNumber) {
    const host::CaseServer cases = Model().Cases();
    cases.CreateSimpleCase(1, "dead", host::CaseNature::Dead, 1);
    cases.CreateSimpleCase(2, "live", host::CaseNature::Live, 1);
    cases.CreateCombinationCase(3, "ULS", host::CaseType::Combination);
    EXPECT_EQ(ListNonSimpleCases(), "  3");
    // With case 1 gone the combination sits at position 2: the list still names case 3.
    host::Selection first = Model().Selections().Create(host::SelectionKind::Cases);
    first.ReadText("1");
    cases.Delete(first);
    cases.CreateCombinationCase(5, "SLS", host::CaseType::CodeCombination);
    EXPECT_EQ(ListNonSimpleCases(), "  3  5");
}

TEST_F(RKalvoLabelsTest, EmptyCasesAreRemoved) {
    AddBeam(4);  // bars 1 .. 3
    const host::CaseServer cases = Model().Cases();
    auto onBars = [](const std::optional<host::LoadRecord>& record, const char* bars) {
        record->Objects().ReadText(bars);
    };
    const auto selfWeight = AddSimpleCase(host::CaseNature::Dead, "Self-weight");  // case 1
    selfWeight->Record(selfWeight->AddRecord(host::RecordKind::SelfWeight)).SetValue(15, 1);
    const auto dead = AddSimpleCase(host::CaseNature::Dead, "Dead");  // case 2, deleted below
    onBars(AddUniformRecord(dead, -1), "1");
    const auto live = AddSimpleCase(host::CaseNature::Live, "Live");  // case 3: only deleted bars
    onBars(AddUniformRecord(live, -1), "2 3");
    const auto wind = AddSimpleCase(host::CaseNature::Live, "Wind");  // case 4: one record stays
    onBars(AddUniformRecord(wind, -1), "3");
    onBars(AddUniformRecord(wind, -2), "1");
    AddSimpleCase(host::CaseNature::Live, "Empty");  // case 5: never had a record
    cases.CreateCombinationCase(6, "ULS", host::CaseType::Combination);
    host::Selection second = Model().Selections().Create(host::SelectionKind::Cases);
    second.ReadText("2");
    cases.Delete(second);
    DeleteBars("1");

    RemoveEmptyCases();

    std::vector<int32_t> left;
    for (int32_t position = 1; position <= cases.Count(); ++position) left.push_back(cases.GetByPosition(position).Number());
    EXPECT_EQ(left, (std::vector<int32_t>{1, 4, 6}));
    ASSERT_EQ(wind->RecordCount(), 1);
    EXPECT_EQ(wind->Record(1).Value(2), -2.0);
}

// One bar takes a section of the databases; a section the host cannot provide leaves it as it was,
// and a bar that does not exist changes nothing.
TEST_F(HostLinkTest, OneBarTakesItsSection) {
    AddBeam(4);
    SetBarSection(2, "IPE 200");
    SetBarSection(2, "IPE 999");
    SetBarSection(9, "HEA 100");
    EXPECT_EQ(Model().Bars().Get(2).LabelName(host::LabelKind::Section), "IPE 200");
    for (int32_t bar : {1, 3}) EXPECT_EQ(Model().Bars().Get(bar).LabelName(host::LabelKind::Section), "");
    EXPECT_FALSE(Model().Labels().Exists(host::LabelKind::Section, "IPE 999"));
}
