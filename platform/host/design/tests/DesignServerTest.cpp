#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

namespace {

class DesignServerTest : public HostTest {
protected:
    DesignServer Server() const { return app->AddIn(kDesignServerName); }

    static DesignSelection Text(const std::string& text) {
        DesignSelection selection;
        selection.SetText(text);
        return selection;
    }

    void StoreMember(int32_t number, const std::string& bars) const {
        DesignMember member = Server().Members().Create(0, number);
        member.SetBars(Text(bars));
        member.SetName("Rafter");
        member.SetMemberType("Rafter");
        Server().Members().Store(member);
    }
};

}  // namespace

TEST_F(DesignServerTest, TheApplicationOffersItByItsNameOnly) {
    EXPECT_NO_THROW(app->AddIn("KDimServer"));
    EXPECT_THROW(app->AddIn("kdimserver"), core::HostError);
    EXPECT_THROW(app->AddIn(""), core::HostError);
}

TEST_F(DesignServerTest, MembersKeepTheirBarsInOrderAndOnlyBarsThatExist) {
    AddBeam(5);  // bars 1 to 4
    StoreMember(1000, "3 4 3 9 1");
    const DesignMember member = Server().Members().Get(1000);
    EXPECT_EQ(member.Bars(), (std::vector<int32_t>{3, 4, 1}));
    EXPECT_EQ(member.Name(), "Rafter");
    EXPECT_EQ(member.MemberType(), "Rafter");

    // A member of no existing bar is not kept, and replaces one stored under its number.
    StoreMember(1000, "7 8");
    EXPECT_FALSE(Server().Members().Exists(1000));
    EXPECT_THROW(Server().Members().Get(1000), core::HostError);

    DesignMember bad = Server().Members().Create(0, 1001);
    EXPECT_THROW(bad.SetBars(Text("1 IPE")), core::HostError);
    EXPECT_THROW(Server().Members().Create(1, 1001), core::HostError);
}

TEST_F(DesignServerTest, DeletingBarsTakesThemOutOfMembersAndAnEmptyMemberGoes) {
    AddBeam(6);  // bars 1 to 5
    StoreMember(1000, "1 2 3");
    StoreMember(1001, "4 5");
    Model().Bars().Delete(Select(SelectionKind::Bars, "2 4 5"));
    EXPECT_EQ(Server().Members().Get(1000).Bars(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Server().Members().Numbers(), (std::vector<int32_t>{1000}));

    Model().Clear();
    EXPECT_TRUE(Server().Members().Numbers().empty());
}

TEST_F(DesignServerTest, AGroupIsInTheCollectionFromItsCreationAndTakenBackByNumber) {
    const DesignGroups groups = Server().Groups();
    groups.Create(0, 3);
    DesignGroup group = groups.Get(3);
    EXPECT_EQ(group.Number(), 3);
    EXPECT_EQ(group.MembersText(), "");

    group.SetMembers(Text(" 1000  1001 5 "));
    FamilyList families = Server().Factory().NewFamilyList();
    families.Add("EURO", Text("HEA"));
    group.SetFamilies(families);
    group.SetName("Column");
    group.SetMaterial("S235");
    groups.Store(group);
    EXPECT_EQ(groups.Get(3).MembersText(), " 1000  1001 5 ");
    EXPECT_EQ(groups.Get(3).Families(), (std::vector<FamilyEntry>{{"EURO", "HEA"}}));
    EXPECT_EQ(groups.Numbers(), (std::vector<int32_t>{3}));

    EXPECT_THROW(group.SetMembers(Text("IPE 300")), core::HostError);
    EXPECT_THROW(groups.Get(4), core::HostError);
}

TEST_F(DesignServerTest, ParametersTakeAllOrNumberListsAndTheKnownTypes) {
    DesignParameters parameters = Server().Engine().Parameters();
    EXPECT_EQ(parameters.Type(), DesignType::Verification);
    EXPECT_EQ(parameters.CaseList(), "all");
    EXPECT_EQ(parameters.Option(1), 1);
    EXPECT_FALSE(parameters.Configuration().DetailedReport());

    parameters.SetDesignType(DesignType::Optimisation, Text(" ALL "));
    parameters.SetCaseList(Text("101 to 120"));
    parameters.SetOption(1, 0);
    EXPECT_THROW(parameters.SetDesignType(4, Text("all")), core::HostError);
    EXPECT_THROW(parameters.SetDesignType(2, Text("every")), core::HostError);
    EXPECT_THROW(parameters.SetCaseList(Text("tous")), core::HostError);
    EXPECT_THROW(parameters.SetOption(3, 1), core::HostError);
    Server().Engine().SetParameters(parameters);
    EXPECT_EQ(Server().Engine().Parameters(), parameters);
    EXPECT_EQ(Server().Engine().Parameters().Type(), DesignType::Optimisation);
}

TEST_F(DesignServerTest, ANewProjectStartsAfreshAndOldHandlesRaise) {
    AddBeam(3);
    const DesignServer old = Server();
    StoreMember(1000, "1 2");
    old.SetMode(DesignServer::kWizardMode);
    old.Groups().Create(0, 1);
    app->Project().NewProject(ProjectType::PlaneFrame);
    EXPECT_THROW(old.Members(), core::HostError);
    EXPECT_THROW(old.SetMode(DesignServer::kWizardMode), core::HostError);
    EXPECT_EQ(Server().Mode(), 0);
    EXPECT_TRUE(Server().Groups().Numbers().empty());
}
