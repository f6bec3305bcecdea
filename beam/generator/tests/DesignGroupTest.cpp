#include "BeamFixture.h"

#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"

#include <filesystem>

// The beam's design groups, and a beam whose sections the host's design optimises: the designed
// sections come back into the parameters and stay in the saved model file.

namespace {

struct GroupSeen {
    int32_t number;
    std::string name;
    std::string members;
    std::string families;  // "key:names" of each family entry
    std::string material;
    bool operator==(const GroupSeen&) const = default;
};

void PrintTo(const GroupSeen& g, std::ostream* os) {
    *os << "{" << g.number << " \"" << g.name << "\" members \"" << g.members << "\" families " << g.families
        << " material " << g.material << "}";
}

class DesignGroupTest : public BeamTest {
protected:
    host::DesignServer Server() const { return app->AddIn(host::kDesignServerName); }

    std::vector<GroupSeen> Groups() const {
        std::vector<GroupSeen> seen;
        const host::DesignGroups groups = Server().Groups();
        for (int32_t n : groups.Numbers()) {
            const host::DesignGroup g = groups.Get(n);
            std::string families;
            for (const host::FamilyEntry& entry : g.Families()) families += entry.key + ":" + entry.families + ";";
            seen.push_back({n, g.Name(), g.MembersText(), families, g.Material()});
        }
        return seen;
    }

    // Three spans of IPE 200, IPE 240 and HEA 200.
    void ThreeSections() {
        Spans(3);
        Set("1BeamProfile", "IPE 200");
        Set("2BeamProfile", "IPE 240");
        Set("3BeamProfile", "HEA 200");
    }

    std::string DefaultSteel() const { return app->Project().Preferences().DefaultMaterialName(host::MaterialCatalog::kSteel); }
};

TEST_F(DesignGroupTest, GroupsFollowTheOptimisationOptions) {
    ThreeSections();
    const std::string steel = DefaultSteel();
    struct Case {
        const char* what;
        const char* optimization;
        const char* each;
        const char* ownMaterial;
        std::vector<GroupSeen> groups;
    };
    const std::vector<Case> cases{
        {"one group of every span, the first span's family", "1", "0", "0",
         {{1, "span 1", " 1  2  3 ", "EURO:IPE;", steel}}},
        {"a group per span", "1", "1", "0",
         {{1, "span 1", " 1 ", "EURO:IPE;", steel},
          {2, "span 2", " 2 ", "EURO:IPE;", steel},
          {3, "span 3", " 3 ", "EURO:HEA;", steel}}},
        {"the beam's own material", "1", "1", "1",
         {{1, "span 1", " 1 ", "EURO:IPE;", "S355"},
          {2, "span 2", " 2 ", "EURO:IPE;", "S355"},
          {3, "span 3", " 3 ", "EURO:HEA;", "S355"}}},
        {"no optimisation: the previous groups went with the emptied model", "0", "1", "0", {}},
    };
    Set("BeamMat", "S355");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Optimization", c.optimization);
        Set("EachSpanSeparately", c.each);
        Set("BeamIsMat", c.ownMaterial);
        Preview();
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_EQ(CodeCombinationCount(), 0) << "a preview makes no code combinations";
    }
}

// A section that the model holds no label of leaves its group unsaved: the group stays as the
// server made it, without name, members or families, and the other groups are made.
TEST_F(DesignGroupTest, ASectionWithoutLabelLeavesItsGroupUnsaved) {
    ThreeSections();
    Set("2BeamProfile", "XYZ 999");
    Set("Optimization", "1");
    Set("EachSpanSeparately", "1");
    Preview();
    const std::vector<GroupSeen> groups = Groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1], (GroupSeen{2, "", "", "", ""}));
    EXPECT_EQ(groups[2].families, "EURO:HEA;");
}

TEST(FirstWordTest, TheTextBeforeTheFirstBlank) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"IPE 200", "IPE"}, {"HEA 200 A", "HEA"}, {"RHS200", ""}, {" IPE 200", ""}, {"", ""}, {"I 80", "I"}};
    for (const auto& [text, word] : cases) EXPECT_EQ(GeometryBeam::FirstWord(text), word) << text;
}

// Two spans of 6 m under the shipped dead and live loads of 5 kN/m, both IPE 80: far too weak.
// The host calculates and optimises the one group of both spans; its section replaces IPE 80 on
// both bars, comes back into both spans' profiles, and the saved model reopens with it.
TEST_F(DesignGroupTest, TheOptimisedSectionComesBackAndIsSaved) {
    app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
    Set("1BeamProfile", "IPE 80");
    Set("2BeamProfile", "IPE 80");
    Set("Optimization", "1");
    Start();
    ASSERT_GT(CodeCombinationCount(), 0);

    host::CalculationEngine& engine = app->Project().CalcEngine();
    ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    const host::DesignEngine design = Server().Engine();
    host::DesignSelection all;
    all.SetText("all");
    host::DesignParameters parameters = design.Parameters();
    parameters.SetDesignType(host::DesignType::Optimisation, all);
    parameters.SetCaseList(all);
    design.SetParameters(parameters);
    design.Run();
    const std::vector<host::GroupResult> results = design.Results().Groups();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].optimised) << results[0].reason;
    const std::string chosen = results[0].section;
    EXPECT_EQ(GeometryBeam::FirstWord(chosen), "IPE");
    EXPECT_NE(chosen, "IPE 80");
    design.Results().ReplaceSections();

    GeometryBeam::ReadOptimizedSections(Params());
    for (const char* name : {"1BeamProfile", "2BeamProfile"}) {
        EXPECT_EQ(Get(name), chosen) << name;
        EXPECT_TRUE(Params().Item(name)->CalculatedValue()) << name;
    }

    // The chosen section carries the loads: a verification with it passes.
    ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    parameters.SetDesignType(host::DesignType::Verification, all);
    design.SetParameters(parameters);
    design.Run();
    for (const host::GroupResult& group : design.Results().Groups()) {
        for (const host::MemberResult& member : group.members) EXPECT_TRUE(member.Passes()) << member.name;
    }

    const std::string path = (home.User() / "optimised beam.ktd").string();
    Set("SaveKTD", "1");
    Set("FileName", path);
    GeometryBeam::SaveModelFile(Params());
    app->Project().NewProject(host::ProjectType::PlaneFrame);
    ASSERT_EQ(Model().Bars().Count(), 0);
    app->Project().Open(path);
    EXPECT_EQ(BarLabel(1, host::LabelKind::Section), chosen);
    EXPECT_EQ(BarLabel(2, host::LabelKind::Section), chosen);
    EXPECT_EQ(Groups(), (std::vector<GroupSeen>{{1, "span 1", " 1  2 ", "EURO:IPE;", DefaultSteel()}}));
}

}  // namespace
