#include "LoadsFixture.h"

#include "platform/host/Project.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/ui/RecordingServices.h"

#include <algorithm>
#include <map>
#include <set>

// The design members of each bay and the design groups over all bays, as the host's design server
// holds them.

class DesignGroupsTest : public LoadsTest {
protected:
    host::DesignServer Server() const { return app->AddIn(host::kDesignServerName); }
    std::vector<host::DesignMember> Members() const {
        std::vector<host::DesignMember> members;
        for (int32_t n : Server().Members().Numbers()) members.push_back(Server().Members().Get(n));
        return members;
    }
    std::vector<host::DesignGroup> Groups() const {
        std::vector<host::DesignGroup> groups;
        for (int32_t n : Server().Groups().Numbers()) groups.push_back(Server().Groups().Get(n));
        return groups;
    }
    std::vector<std::string> GroupNames() const {
        std::vector<std::string> names;
        for (const host::DesignGroup& group : Groups()) names.push_back(group.Name());
        return names;
    }
    static std::vector<int32_t> Listed(const host::DesignGroup& group) {
        std::vector<int32_t> numbers;
        for (const host::NumberList::Range& range : host::NumberList::Parse(group.MembersText())) {
            for (int64_t n = range.first; n <= range.last; ++n) numbers.push_back(static_cast<int32_t>(n));
        }
        return numbers;
    }
    const host::DesignGroup* GroupNamed(const std::vector<host::DesignGroup>& groups, const std::string& name) const {
        for (const host::DesignGroup& group : groups) {
            if (group.Name() == name) return &group;
        }
        return nullptr;
    }
    // The design member that holds a bar; 0 when none.
    int32_t MemberOf(int32_t bar) const {
        for (const host::DesignMember& member : Members()) {
            if (std::ranges::find(member.Bars(), bar) != member.Bars().end()) return member.Number();
        }
        return 0;
    }
    // Every number of a table of a bay, frame by frame, position by position.
    static std::vector<int32_t> AllBars(tableType table, int32_t bay = 1) {
        std::vector<int32_t> bars;
        for (int32_t f = 0; f < ModGeometry::state().gFrameCount; ++f) {
            for (int32_t bar : TableBars(table, f, bay)) bars.push_back(bar);
        }
        return bars;
    }
    // A two-bay braced building with purlins on both slopes.
    void TwoBayBuilding(int16_t frames) {
        Building(frames);
        SetInt("BayCount", 2, false);
        PurlinsByNumber(2, 2);
        SetBool("ContinousPurlins", true);
        SetInt("RoofBracing1", 1);
        SetText("PurlinsProfile", "IPE 100");
        SetText("BracingProfile1", "IPE 80");
    }
};

// Members of a bay: a slab column per frame, the two rafters of each frame together, a continuous
// purlin line along the building (once, also where two table positions share it); numbered on from
// 1000 in that order, named after their type.
TEST_F(DesignGroupsTest, DesignMembersOfABay) {
    Building(5);
    PurlinsByNumber(2, 2);
    SetBool("ContinousPurlins", true);
    SetBool("LeftSlab", true);
    Generate(str3D);

    std::vector<std::vector<int32_t>> expected;
    std::vector<std::string> types;
    for (int32_t f = 0; f < 5; ++f) {
        expected.push_back(TableBars(tableElemsL, f));
        types.push_back("EC3_ColumnFL");
    }
    for (int32_t f = 0; f < 5; ++f) {
        expected.push_back({Bay().getElem(tableElemsRoofL, 0, f), Bay().getElem(tableElemsRoofR, 0, f)});
        types.push_back("EC3_Bar");
    }
    // The ridge purlin, which both slopes' tables list, is one line; a line spans the 4 bays.
    std::set<std::vector<int32_t>> lines;
    for (int32_t pos = 0; pos <= Bay().getMaxElem(tableElemsPurlins); ++pos) {
        std::vector<int32_t> line;
        for (int32_t f = 0; f < 5; ++f) {
            if (const int32_t bar = Bay().getElem(tableElemsPurlins, pos, f); bar > 0) line.push_back(bar);
        }
        if (line.empty() || !lines.insert(line).second) continue;
        EXPECT_EQ(line.size(), 4u) << pos;
        expected.push_back(line);
        types.push_back("EC3_Purlins");
    }
    ASSERT_EQ(lines.size(), 3u);

    const std::vector<host::DesignMember> members = Members();
    ASSERT_EQ(members.size(), expected.size());
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(members[i].Number(), 1000 + static_cast<int32_t>(i));
        EXPECT_EQ(members[i].Bars(), expected[i]);
        EXPECT_EQ(members[i].Name(), types[i]);
        EXPECT_EQ(members[i].MemberType(), types[i]);
        for (int32_t bar : expected[i]) EXPECT_EQ(ModGeometry::state().gElemMap[bar], members[i].Number());
    }
    // The purlins keep the strut label; the slab column its column label.
    EXPECT_EQ(BarType(Bay().getElem(tableElemsPurlins, 0, 2)), "EC3_Strut");
    EXPECT_EQ(BarType(Bay().getElem(tableElemsL, 0, 2)), "EC3_ColumnL");
}

// A truss chord split at the top makes two members per frame; a single-pitch roof's rafters and
// purlins that are not continuous make none.
TEST_F(DesignGroupsTest, TrussChordsAndRafterLabels) {
    Building(2);
    TrussRoof(1, 2);
    SetDouble("LowerChordLift", 0.5);
    SetText("TrussProfile1", "HEA 100");
    SetText("TrussProfile3", "HEA 120");
    Generate(str3D);
    std::map<std::string, int> perType;
    for (const host::DesignMember& member : Members()) ++perType[member.MemberType()];
    EXPECT_EQ(perType, (std::map<std::string, int>{{"EC3_TrussC", 8}}));

    SetBool("Truss", false);
    SetBool("SinglePitchRoof", true);
    SetBool("SymetricFrame", false);
    PurlinsByNumber(3, 0);
    SetBool("ContinousPurlins", false);
    Generate(str3D);
    EXPECT_TRUE(Members().empty());
    EXPECT_EQ(BarType(Bay().getElem(tableElemsRoofL, 0, 1)), "EC3_Bar");
}

// Without "OtherGroups": groups per kind and bay in the fixed order, named with the bay number;
// a bay's rafter group lists its rafter members, each once per left rafter bar.
TEST_F(DesignGroupsTest, GroupsPerBay) {
    TwoBayBuilding(3);
    Generate(str3D);
    const std::vector<host::DesignGroup> groups = Groups();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"ColumnL11", "ColumnL21", "ColumnL22", "Bar1", "Bar2",
                                                       "BracingsR1", "BracingsR2", "Purlins1", "Purlins2"}));
    for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].Number(), static_cast<int32_t>(i) + 1);

    for (int32_t bay : {1, 2}) {
        const host::DesignGroup* rafters = GroupNamed(groups, "Bar" + std::to_string(bay));
        ASSERT_NE(rafters, nullptr);
        std::vector<int32_t> expected;
        for (int32_t bar : AllBars(tableElemsRoofL, bay)) expected.push_back(MemberOf(bar));
        EXPECT_EQ(Listed(*rafters), expected);
        EXPECT_GE(*std::ranges::min_element(expected), 1000);
        EXPECT_EQ(rafters->Families(), (std::vector<host::FamilyEntry>{
                                           {Model().Labels().Get(host::LabelKind::Section, "IPE 300").Section().familyKey,
                                            "IPE"}}));
        EXPECT_EQ(rafters->Material(), app->Project().Preferences().DefaultMaterialName(host::MaterialCatalog::kSteel));
    }
    // The second bay's members continue the first bay's numbering.
    const std::vector<host::DesignMember> members = Members();
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i].Number(), 1000 + static_cast<int32_t>(i));
    EXPECT_EQ(ModGeometry::state().gElemMap[AllBars(tableElemsRoofL, 2).front()], MemberOf(AllBars(tableElemsRoofL, 2).front()));
}

// With "OtherGroups": one group per kind over all bays; the columns of both sides in one group,
// the acroteria of each side in a group of the same name; a kind's own material when chosen.
TEST_F(DesignGroupsTest, GroupsOverAllBays) {
    TwoBayBuilding(2);
    SetBool("OtherGroups", true, false);
    SetBool("LeftAcroterium", true);
    SetBool("RightAcroterium", true);
    SetBool("GroupColumnIsMat", true, false);
    SetText("GroupColumnMat", "S355", false);
    Generate(str3D);
    const std::vector<host::DesignGroup> groups = Groups();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"Column", "Acrot", "Acrot", "Bar", "BracingsR", "Purlins"}));

    std::multiset<int32_t> columns;
    for (int32_t bay : {1, 2}) {
        for (tableType table : {tableElemsL, tableElemsR}) {
            for (int32_t bar : AllBars(table, bay)) columns.insert(bar);
        }
    }
    const std::vector<int32_t> listed = Listed(groups[0]);
    EXPECT_EQ(std::multiset<int32_t>(listed.begin(), listed.end()), columns);
    EXPECT_EQ(groups[0].Material(), "S355");
    std::vector<int32_t> left = AllBars(tableElemsAcrotL, 1);
    std::ranges::copy(AllBars(tableElemsAcrotL, 2), std::back_inserter(left));
    EXPECT_EQ(Listed(groups[1]), left);
    EXPECT_NE(groups[3].Material(), "S355");
}

// After the purlin and the bracing model's cuts every listed number names a bar or a design member
// that is left, and no group is empty; a kind whose bars were all cut makes no group.
TEST_F(DesignGroupsTest, SubModelsListOnlyWhatIsLeft) {
    for (TypeOfStructure kind : {str2DPurling, str2DBracing}) {
        SCOPED_TRACE(kind);
        TwoBayBuilding(4);
        Generate(kind);
        const std::vector<host::DesignGroup> groups = Groups();
        ASSERT_FALSE(groups.empty());
        for (const host::DesignGroup& group : groups) {
            SCOPED_TRACE(group.Name());
            const std::vector<int32_t> listed = Listed(group);
            EXPECT_FALSE(listed.empty());
            for (int32_t n : listed) EXPECT_TRUE(Model().Bars().Exists(n) || Server().Members().Exists(n)) << n;
        }
        const bool purlinsOnly = kind == str2DPurling;
        EXPECT_EQ(GroupNamed(groups, "Purlins1") != nullptr || GroupNamed(groups, "Purlins2") != nullptr, purlinsOnly);
        EXPECT_EQ(GroupNamed(groups, "BracingsR1") != nullptr, !purlinsOnly);
    }
}

// Beyond 1000 bars the members are numbered above every bar, the purlin model keeps exactly the
// decisive purlin's bars, and the group lists name members, not bars of the same number.
TEST_F(DesignGroupsTest, MoreThanAThousandBars) {
    Building(170);
    PurlinsByNumber(2, 2);
    SetBool("ContinousPurlins", true);
    SetText("PurlinsProfile", "IPE 100");
    Generate(str3D);
    const std::vector<int32_t> bars = Model().Selections().All(host::SelectionKind::Bars).Numbers();
    ASSERT_GT(bars.size(), 1000u);
    const std::vector<host::DesignMember> members = Members();
    ASSERT_FALSE(members.empty());
    EXPECT_GT(members.front().Number(), bars.back());
    const std::vector<host::DesignGroup> groups = Groups();
    const host::DesignGroup* rafters = GroupNamed(groups, "Bar1");
    ASSERT_NE(rafters, nullptr);
    for (int32_t n : Listed(*rafters)) EXPECT_TRUE(Server().Members().Exists(n)) << n;

    Generate(str2DPurling);
    int32_t bay = 0;
    int32_t pos = 0;
    ASSERT_TRUE(ModGeometry::FindDecisivePurlin(bay, pos));
    std::vector<int32_t> line;
    for (int32_t f = 0; f < 169; ++f) line.push_back(Bay(bay).getElem(tableElemsPurlins, pos, f));
    std::ranges::sort(line);
    EXPECT_EQ(Model().Selections().All(host::SelectionKind::Bars).Numbers(), line);
}

// A pinned or fixed column foot gives its column type a design parameter of 1000, with the
// server in mode 1; a free foot gives nothing.
TEST_F(DesignGroupsTest, ColumnSupportParams) {
    SetBool("SymetricFrame", false);
    SetText("SupportLeft", "");
    Generate();
    EXPECT_EQ(Server().Mode(), host::DesignServer::kWizardMode);
    EXPECT_TRUE(MemberType("EC3_ColumnL").AttachedParameter(1).values.empty());
    EXPECT_EQ(MemberType("EC3_ColumnR").AttachedParameter(1).values, (std::map<int32_t, double>{{1, 1000}}));
    EXPECT_EQ(MemberType("EC3_ColumnR").kind, 4);  // the rest of the type stays

    SetText("SupportLeft", "Fixed");
    SetText("SupportRight", "");
    Generate();
    EXPECT_EQ(MemberType("EC3_ColumnL").AttachedParameter(1).values, (std::map<int32_t, double>{{1, 1000}}));
    EXPECT_TRUE(MemberType("EC3_ColumnR").AttachedParameter(1).values.empty());
}

// A host error while the support parameters are written is shown once as "Internal error 0002".
TEST_F(DesignGroupsTest, HostErrorReportsInternalError0002) {
    Generate();
    ui::RecordingServices desktop;
    desktop.messageBox.answers = {ui::MessageResult::OK};
    app->Project().NewProject(1);  // the link's cached servers now name a structure that is gone
    EXPECT_FALSE(ModGeometry::BayGeom(1)->SetColumnSupportParams(Params, false, str2DFrame));
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "Internal error 0002");
    EXPECT_EQ(desktop.messageBox.calls[0].title, "Kalvo QV Error");
}

// A section-family group of one or two table positions: one group for both with "OtherGroups",
// one each without; a section the host does not hold uses a number and keeps nothing.
TEST_F(DesignGroupsTest, AddFamilyGroup) {
    Building(3);
    Generate(str3D);
    clGeometry& bay = *ModGeometry::BayGeom(1);
    ModGeometry::State& s = ModGeometry::state();
    const int32_t first = s.gGroupNo;
    auto bars = [&](tableType table) {
        std::vector<int32_t> found;
        for (int32_t f = 0; f < 3; ++f) found.push_back(bay.getElem(table, 0, f));
        return found;
    };

    s.gOtherGroups = true;
    bay.AddFamilyGroup(tableElemsL, 0, 3, "HEA 200", tableElemsR, 0);
    const host::DesignGroup both = Server().Groups().Get(first);
    const std::vector<int32_t> left = bars(tableElemsL);
    const std::vector<int32_t> right = bars(tableElemsR);
    EXPECT_EQ(Listed(both), (std::vector<int32_t>{left[0], right[0], left[1], right[1], left[2], right[2]}));
    ASSERT_EQ(both.Families().size(), 1u);
    EXPECT_EQ(both.Families()[0].families, "HEA");
    EXPECT_EQ(both.Material(), app->Project().Preferences().DefaultMaterialName(host::MaterialCatalog::kSteel));

    s.gOtherGroups = false;
    bay.AddFamilyGroup(tableElemsL, 0, 3, "HEA 200", tableElemsR, 0);
    EXPECT_EQ(Listed(Server().Groups().Get(first + 1)), left);
    EXPECT_EQ(Listed(Server().Groups().Get(first + 2)), right);

    bay.AddFamilyGroup(tableElemsL, 0, 3, "HEA 200", tableElemsR, -2);
    bay.AddFamilyGroup(tableElemsL, 0, 3, "no such section", tableNothing, -1);
    EXPECT_EQ(s.gGroupNo, first + 4);
    EXPECT_FALSE(Server().Groups().Exists(first + 3));
}

// A group needs members and a section label with a family key; otherwise no number is used.
TEST_F(DesignGroupsTest, AddDimGroupNeedsMembersAndAFamily) {
    Generate();
    const host::DesignServer server = Server();
    host::FamilyList families = server.Factory().NewFamilyList();
    ModGeometry::State& s = ModGeometry::state();
    const int32_t next = s.gGroupNo;
    for (const auto& [list, section] : {std::pair{" 1 ", ""}, {"  ", "IPE 300"}, {" 1 ", "no such section"}}) {
        ModLoads::AddDimGroup(Params, server, server.Groups(), families, list, section, "X", "Beam");
    }
    EXPECT_EQ(s.gGroupNo, next);
    ModLoads::AddDimGroup(Params, server, server.Groups(), families, " 1  2 ", "IPE 300", "", "");
    EXPECT_EQ(s.gGroupNo, next + 1);
    EXPECT_EQ(Server().Groups().Get(next).MembersText(), " 1  2 ");
    EXPECT_EQ(Server().Groups().Get(next).Name(), "");
}
