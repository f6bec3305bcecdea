#include "HostFixture.h"

#include "platform/core/Error.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

using namespace host;

namespace {

class ModelFileTest : public HostTest {
protected:
    // The text with its first `what` replaced by `with`; fails the test when `what` is not there.
    static std::string Replaced(std::string text, const std::string& what, const std::string& with) {
        const size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at == std::string::npos ? text : text.replace(at, what.size(), with);
    }

    std::string PathOf(const char* name) const { return (home.Path() / name).string(); }

    // A model that uses every kind of thing the host holds.
    void BuildRichModel() const {
        Project& project = app->Project();
        project.NewProject(ProjectType::Frame3D);
        project.Preferences().SetCurrentCode(CodeKind::Design, "EC3 - French NAD");
        project.Preferences().SetCurrentCode(CodeKind::Seismic, "PS92");
        project.Preferences().SetDefaultMaterialName(1, "S355");

        const LabelServer labels = Model().Labels();
        labels.Store(*labels.Create(LabelKind::Section, "IPE 300"));
        Label release = *labels.Create(LabelKind::Release, "Hinge");
        release.Release().end.RY = 1;
        labels.Store(release);
        Label offset = *labels.Create(LabelKind::Offset, "Purlin offset");
        offset.Offset() = OffsetData{1, 2, 3, 1};
        labels.Store(offset);
        Label bracket = *labels.Create(LabelKind::Bracket, "Haunch");
        bracket.Bracket().SetValue(1, 0.1, true);
        bracket.Bracket().SetValue(2, 0.35, false);
        labels.Store(bracket);
        Label type = *labels.Create(LabelKind::MemberType, "Column");
        type.MemberType().kind = MemberKind::Axial;
        type.MemberType().bucklingLength1 = 6.5;
        type.MemberType().SetOption(3, 7);
        type.MemberType().Limit(3) = MemberLimit{true, 1.0 / 300};
        type.MemberType().SetRestraint(2, 1, 0.25, 1.0);
        type.MemberType().SetRestraint(2, 2, 0.75, 1.0);
        type.MemberType().SetAttachedParameter(1, DesignParameter{{{1, 1000.0}}});
        labels.Store(type);
        Label cladding = *labels.Create(LabelKind::Cladding, "Roof");
        cladding.Cladding() = CladdingData{1, true};
        labels.Store(cladding);
        Label support = *labels.Create(LabelKind::Support, "Roller");
        support.Support().UZ = -1;
        labels.Store(support);

        StructureCache cache = Model().CreateCache();
        const int32_t a = cache.AddNode(0, 0, 0);
        const int32_t b = cache.AddNode(0, 0, 6.1);
        const int32_t c = cache.AddNode(0.1 + 0.2, 5, 6.1);  // a coordinate that only reads back exactly
        cache.AddBar(1, a, b, "IPE 300", "S355", 90);
        cache.AddBar(2, b, c, "IPE 300", "", 0);
        cache.LabelBar(2, LabelKind::Release, "Hinge", 1);
        cache.LabelBar(1, LabelKind::MemberType, "Column", 0);
        Model().Apply(cache);
        Model().Bars().Get(2).SetBracket("Haunch", true);
        Model().Bars().SetTruss("2", true);
        Model().Bars().Get(2).SetLabel(LabelKind::Offset, "Purlin offset");
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), LabelKind::Support, "Fixed");
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "3"), LabelKind::Support, "Roller");
        const PlanarObject roof = Model().Objects().CreateContour(5, {{0, 0, 6.1}, {0, 5, 6.1}, {6, 5, 6.1}, {6, 0, 6.1}});
        roof.SetMainPartLabel(LabelKind::Cladding, "Roof");
        roof.SetMainPartFlag(true);

        const LoadCase dead = Model().Cases().CreateSimpleCase(1, "Self-weight", CaseNature::Dead, 1);
        dead.Record(dead.AddRecord(RecordKind::SelfWeight)).SetValue(15, 1);
        const LoadCase live = Model().Cases().CreateSimpleCase(3, "Live \"roof\" & <eaves>\t\r\n", CaseNature::Live, 1);
        const LoadRecord nodal = live.Record(live.AddRecord(RecordKind::NodalForce));
        nodal.SetValue(2, -12.5e3);
        nodal.Objects().ReadText("2 3");
        const LoadRecord area = live.Record(live.AddRecord(RecordKind::ContourLoad));
        area.SetValue(2, -1500);
        area.SetValue(10, 1);
        area.Objects().ReadText("5");
        Model().Cases().CreateCombinationCase(101, "ULS", CaseType::CodeCombination);
        Model().Selections().Current(SelectionKind::Bars).ReadText("1 2");

        const DesignServer design = app->AddIn(kDesignServerName);
        design.SetMode(DesignServer::kWizardMode);
        DesignSelection text;
        DesignMember member = design.Members().Create(0, 1000);
        text.SetText("2 1");
        member.SetBars(text);
        member.SetName("Column");
        member.SetMemberType("Column");
        design.Members().Store(member);
        DesignGroup group = design.Groups().Create(0, 1);
        text.SetText("1000 2");
        group.SetMembers(text);
        FamilyList families;
        text.SetText("IPE");
        families.Add("EURO", text);
        group.SetFamilies(families);
        group.SetName("Columns");
        group.SetMaterial("S355");
        design.Groups().Store(group);
        DesignParameters parameters = design.Engine().Parameters();
        text.SetText("1");
        parameters.SetDesignType(DesignType::Optimisation, text);
        text.SetText("101");
        parameters.SetCaseList(text);
        parameters.SetOption(2, 0);
        DesignConfiguration configuration;
        configuration.SetDetailedReport(true);
        parameters.SetConfiguration(configuration);
        design.Engine().SetParameters(parameters);
    }
};

}  // namespace

TEST_F(ModelFileTest, SaveOpenSaveGivesTheSameFile) {
    BuildRichModel();
    const std::string first = PathOf("first.ktd");
    app->Project().SaveAs(first);
    EXPECT_EQ(app->Project().FilePath(), first);
    EXPECT_EQ(app->Project().FileName(), "first.ktd");

    const auto other = RunningHost::Start();
    other->Project().Open(first);
    const std::string second = PathOf("second.ktd");
    other->Project().SaveAs(second);
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

TEST_F(ModelFileTest, AnOpenedModelHoldsWhatWasSaved) {
    BuildRichModel();
    const std::string path = PathOf("model.ktd");
    app->Project().SaveAs(path);
    app->Project().NewProject(ProjectType::PlaneFrame);
    app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    EXPECT_EQ(app->Project().FilePath(), "");

    const Structure replaced = Model();
    app->Project().Open(path);
    EXPECT_THROW(replaced.Nodes(), core::HostError);
    const Project& project = app->Project();
    EXPECT_EQ(project.Type(), ProjectType::Frame3D);
    EXPECT_EQ(project.FileName(), "model.ktd");
    EXPECT_EQ(project.Preferences().CurrentCode(CodeKind::Design), "EC3 - French NAD");
    EXPECT_EQ(project.Preferences().CurrentCode(CodeKind::Seismic), "PS92");
    EXPECT_EQ(project.Preferences().DefaultMaterialName(1), "S355");

    const Structure model = Model();
    EXPECT_EQ(model.Nodes().Get(3).X(), 0.1 + 0.2);
    EXPECT_EQ(model.Nodes().Get(3).SupportName(), "Roller");
    EXPECT_EQ(model.Labels().Get(LabelKind::Support, "Roller").Support().UZ, -1);
    const Bar bar = model.Bars().Get(2);
    EXPECT_EQ(bar.LabelName(LabelKind::Section), "IPE 300");
    EXPECT_EQ(bar.LabelExtra(LabelKind::Release), 1);
    EXPECT_EQ(bar.BracketName(true), "Haunch");
    EXPECT_TRUE(bar.IsTruss());
    EXPECT_EQ(model.Bars().Get(1).Gamma(), 90);
    EXPECT_EQ(model.Bars().Get(1).LabelName(LabelKind::Material), "S355");
    const MemberTypeData type = model.Labels().Get(LabelKind::MemberType, "Column").MemberType();
    EXPECT_TRUE(std::holds_alternative<Ec3CodeParameters>(type.codeParameters));
    EXPECT_EQ(type.Restraints(2).entries.size(), 2u);
    EXPECT_EQ(type.AttachedParameter(1).values.at(1), 1000.0);
    EXPECT_EQ(type.Limit(3).value, 1.0 / 300);
    EXPECT_TRUE(model.Labels().Get(LabelKind::Bracket, "Haunch").Bracket().IsRelative(1));
    EXPECT_EQ(model.Objects().Get(5).MainPartLabel(), "Roof");

    EXPECT_EQ(model.Cases().Count(), 3);
    EXPECT_EQ(model.Cases().Get(3)->Name(), "Live \"roof\" & <eaves>\t\r\n");
    EXPECT_EQ(model.Cases().Get(3)->Record(1).Objects().Text(), "2 3");
    EXPECT_EQ(model.Cases().Get(101)->Type(), CaseType::CodeCombination);
    // The whole-structure self weight still follows the model.
    EXPECT_EQ(model.Cases().Get(1)->Record(1).Objects().Text(), "1 2 5");
    EXPECT_EQ(model.Selections().Current(SelectionKind::Bars).Text(), "1 2");

    const DesignServer design = app->AddIn(kDesignServerName);
    EXPECT_EQ(design.Mode(), DesignServer::kWizardMode);
    const DesignMember member = design.Members().Get(1000);
    EXPECT_EQ(member.Bars(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(member.MemberType(), "Column");
    const DesignGroup group = design.Groups().Get(1);
    EXPECT_EQ(group.MembersText(), "1000 2");
    EXPECT_EQ(group.Families(), (std::vector<FamilyEntry>{{"EURO", "IPE"}}));
    EXPECT_EQ(group.Name(), "Columns");
    EXPECT_EQ(group.Material(), "S355");
    const DesignParameters parameters = design.Engine().Parameters();
    EXPECT_EQ(parameters.Type(), DesignType::Optimisation);
    EXPECT_EQ(parameters.GroupList(), "1");
    EXPECT_EQ(parameters.CaseList(), "101");
    EXPECT_EQ(parameters.Option(1), 1);
    EXPECT_EQ(parameters.Option(2), 0);
    EXPECT_TRUE(parameters.Configuration().DetailedReport());

    // Numbering goes on where the saved model left it.
    StructureCache cache = model.CreateCache();
    EXPECT_EQ(cache.AddNode(9, 9, 9), 4);
    EXPECT_EQ(model.Objects().NextFreeNumber(), 6);
}

TEST_F(ModelFileTest, AFileThatCannotBeReadChangesNothing) {
    AddBeam(3);
    const std::string good = PathOf("good.ktd");
    app->Project().SaveAs(good);
    const Structure before = Model();
    const std::string goodText = ReadAll(good);
    const auto withBars = [&](const std::string& bars) {
        std::string text = goodText;
        const size_t start = text.find("<bars>");
        const size_t end = text.find("</bars>") + 7;
        return text.replace(start, end - start, bars);
    };

    const struct {
        const char* what;
        std::string text;
    } broken[] = {
        {"not XML", "<model format=\"1\" type=\"1\"><nodes>"},
        {"empty", ""},
        {"another root", "<database format=\"1\"/>"},
        {"another format", "<model format=\"2\" type=\"1\"/>"},
        {"unknown project type", "<model format=\"1\" type=\"2\"/>"},
        {"unknown element", "<model format=\"1\" type=\"1\"><drawing/></model>"},
        {"bar to a missing node", withBars("<bars><bar n=\"1\" start=\"1\" end=\"9\" gamma=\"0\" truss=\"0\"/></bars>")},
        {"member of a missing bar", Replaced(goodText, "</model>", "<design mode=\"0\" type=\"2\" groups=\"all\" "
                                            "cases=\"all\" option1=\"1\" option2=\"1\" detailedReport=\"0\">"
                                            "<member n=\"1000\" name=\"\" type=\"\" bars=\"1 7\"/></design></model>")},
        {"group of no number list", Replaced(goodText, "</model>", "<design mode=\"0\" type=\"2\" groups=\"all\" "
                                             "cases=\"all\" option1=\"1\" option2=\"1\" detailedReport=\"0\">"
                                             "<group n=\"1\" name=\"\" material=\"\" members=\"IPE\"/></design></model>")},
        {"bar twice", withBars("<bars><bar n=\"1\" start=\"1\" end=\"2\" gamma=\"0\" truss=\"0\"/>"
                               "<bar n=\"1\" start=\"2\" end=\"3\" gamma=\"0\" truss=\"0\"/></bars>")},
        {"label not held", withBars("<bars><bar n=\"1\" start=\"1\" end=\"2\" gamma=\"0\" truss=\"0\">"
                                    "<label kind=\"3\" name=\"HEA 999\" extra=\"0\"/></bar></bars>")},
        {"number with a comma", withBars("<bars><bar n=\"1\" start=\"1\" end=\"2\" gamma=\"0,5\" truss=\"0\"/></bars>")},
        {"missing attribute", withBars("<bars><bar n=\"1\" start=\"1\" end=\"2\" truss=\"0\"/></bars>")},
        // What a reader would pass over unread: a second root, text or elements beside the root,
        // text inside an element, an element inside one that holds only attributes.
        {"second root", goodText + "<model format=\"1\" type=\"1\"><nodes next=\"2\"><node n=\"1\" x=\"0\" y=\"0\" z=\"0\"/></nodes></model>"},
        {"text after the root", goodText + "trailing"},
        {"text in the root", withBars("<bars/>text")},
        {"text in a bar list", withBars("<bars>text</bars>")},
        {"text in a node", Replaced(goodText, "<node n=\"1\"", "<node>text</node><node n=\"1\"")},
        {"element in a node", Replaced(goodText, "<node n=\"1\" x=\"0\" y=\"0\" z=\"0\" />",
                                       "<node n=\"1\" x=\"0\" y=\"0\" z=\"0\"><node n=\"7\" x=\"1\" y=\"0\" z=\"0\"/></node>")},
        // A range of more numbers than a model can hold, whose size overflows a signed count.
        {"range beyond any model", Replaced(goodText, "<selections />",
                                            "<selections><selection kind=\"1\" numbers=\"-9223372036854775699 to "
                                            "9223372036854775699\"/></selections>")},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        const std::string path = PathOf("broken.ktd");
        std::ofstream(path, std::ios::binary) << b.text;
        try {
            app->Project().Open(path);
            ADD_FAILURE() << "opened";
        } catch (const core::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            if (!b.text.empty()) {
                EXPECT_NE(std::string(error.what()).find("line "), std::string::npos) << error.what();
            }
        }
        EXPECT_EQ(app->Project().FilePath(), good);
        EXPECT_EQ(before.Bars().Count(), 2);  // the old structure is still the project's
        EXPECT_EQ(app->Project().Type(), ProjectType::PlaneFrame);
    }
    EXPECT_THROW(app->Project().Open(PathOf("missing.ktd")), core::HostError);
}

// A file of another program or edited by hand may list nodes and bars in any order.
TEST_F(ModelFileTest, NodesAndBarsInAnyOrderReadAsInOrder) {
    BuildRichModel();
    StructureCache cache = Model().CreateCache();
    int32_t previous = 3;
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t next = cache.AddNode(i + 1.0, 2.0 * i, 0);
        cache.AddBar(10 + i, previous, next, "IPE 300", "S355", 0);
        previous = next;
    }
    Model().Apply(cache);
    const std::string ordered = PathOf("ordered.ktd");
    app->Project().SaveAs(ordered);
    const std::string orderedText = ReadAll(ordered);

    // The file with its nodes and bars put in another order, and the node at `duplicate` (of that
    // order) written again at the end of the nodes.
    const auto reordered = [&](bool reverse, int duplicate = -1) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(orderedText.c_str()));
        std::mt19937 random(7);
        for (const char* list : {"nodes", "bars"}) {
            pugi::xml_node parent = document.child("model").child(list);
            std::vector<pugi::xml_node> children(parent.children().begin(), parent.children().end());
            if (reverse) {
                std::reverse(children.begin(), children.end());
            } else {
                std::shuffle(children.begin(), children.end(), random);
            }
            for (const pugi::xml_node& child : children) parent.append_move(child);
            if (duplicate >= 0 && std::string(list) == "nodes") parent.append_copy(children[static_cast<size_t>(duplicate)]);
        }
        std::ostringstream text;
        document.save(text, "  ");
        return text.str();
    };

    for (const bool reverse : {true, false}) {
        SCOPED_TRACE(reverse ? "reversed" : "shuffled");
        const std::string path = PathOf("reordered.ktd");
        const std::string text = reordered(reverse);
        ASSERT_LT(text.find("<node "), text.find("<node n=\"1\""));  // out of order
        ASSERT_LT(text.find("<bar "), text.find("<bar n=\"1\""));
        std::ofstream(path, std::ios::binary) << text;
        const auto other = RunningHost::Start();
        other->Project().Open(path);
        const std::string again = PathOf("again.ktd");
        other->Project().SaveAs(again);
        EXPECT_EQ(ReadAll(again), orderedText);
        // Nodes found by position and new numbers go on as after the ordered file.
        StructureCache more = other->Project().Structure().CreateCache();
        EXPECT_EQ(more.AddNode(7, 12, 0), 10);
        EXPECT_EQ(more.AddNode(9, 9, 9), 24);
    }

    // A number that comes twice is refused at its second place, wherever the first was.
    const std::string path = PathOf("twice.ktd");
    const std::string text = reordered(false, 4);
    std::ofstream(path, std::ios::binary) << text;
    const size_t last = text.rfind("<node ");
    const std::string number = text.substr(last + 9, text.find('"', last + 9) - last - 9);
    const std::string line = "line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last), '\n'));
    try {
        app->Project().Open(path);
        ADD_FAILURE() << "opened";
    } catch (const core::HostError& error) {
        EXPECT_NE(std::string(error.what()).find("node " + number + " comes twice (" + line + ","), std::string::npos) << error.what();
    }
}

TEST_F(ModelFileTest, AFaultNamesItsLine) {
    const std::string path = PathOf("line.ktd");
    std::ofstream(path) << "<model format=\"1\" type=\"1\">\n<nodes next=\"2\">\n<node n=\"1\" x=\"0\" y=\"a\" z=\"0\"/>\n"
                           "</nodes>\n</model>\n";
    try {
        app->Project().Open(path);
        FAIL() << "opened";
    } catch (const core::HostError& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
}

TEST_F(ModelFileTest, AFailedSaveLeavesTheOldFileAndTheProjectsFile) {
    AddBeam(2);
    const std::string path = PathOf("kept.ktd");
    app->Project().SaveAs(path);
    const std::string saved = ReadAll(path);
    Model().Cases().CreateSimpleCase(1, "dead", CaseNature::Dead, 1);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_THROW(app->Project().SaveAs(path), core::HostError);  // a read-only file is not replaced
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_THROW(app->Project().SaveAs(PathOf("no such folder/model.ktd")), core::HostError);
    EXPECT_THROW(app->Project().SaveAs(""), core::HostError);
    EXPECT_EQ(app->Project().FilePath(), path);
}
