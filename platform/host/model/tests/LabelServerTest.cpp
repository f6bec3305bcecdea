/*
 * Exercises the label server against a running host: labels are created, stored, read back, listed
 * and deleted by kind and name. Create gives a label that the model does not hold until Store, and
 * Get gives a copy, so a change counts only once it is stored. The cases also cover where labels
 * get their content (a section catalog, the host's language, the current design code) and what
 * becomes of their uses on bars and nodes when they are deleted.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/host/model/SectionCatalog.h"

#include "platform/core/Error.h"

#include <map>
#include <type_traits>
#include <utility>

using namespace host;

namespace {

// Two sections of a small database.
class TwoSections : public SectionCatalog {
public:
    std::optional<SectionData> Find(std::string_view name) const override {
        const auto found = sections_.find(std::string(name));
        if (found == sections_.end()) return std::nullopt;
        return found->second;
    }
    std::vector<std::string> Names() const override { return {"IPE 200", "HEA 100"}; }

private:
    static SectionData Make(const char* name, double height, double width) {
        SectionData data;
        data.familyKey = "EURO";
        data.sectionName = name;
        // Indexes 6 and 7 take half the width each and 8 and 9 half the height, so that each pair
        // adds up to the full dimension.
        for (int i : {6, 7}) data.SetValue(i, width / 2);
        for (int i : {8, 9}) data.SetValue(i, height / 2);
        return data;
    }
    std::map<std::string, SectionData> sections_ = {{"IPE 200", Make("IPE 200", 0.2, 0.1)},
                                                     {"HEA 100", Make("HEA 100", 0.096, 0.1)}};
};

using LabelServerTest = HostTest;

}  // namespace

TEST_F(LabelServerTest, CreateIsNotStoreAndStoreReplacesTheData) {
    const LabelServer labels = Model().Labels();
    EXPECT_FALSE(labels.Exists(LabelKind::Release, "RelFixed_1"));
    std::optional<Label> release = labels.Create(LabelKind::Release, "RelFixed_1");
    ASSERT_TRUE(release);
    // Create alone has put nothing into the model.
    EXPECT_FALSE(labels.Exists(LabelKind::Release, "RelFixed_1"));

    release->Release().start.RY = 1;
    labels.Store(*release);
    EXPECT_EQ(labels.Get(LabelKind::Release, "RelFixed_1").Release().start.RY, 1);

    // The 1 written to end.RZ of this copy shows in a fresh Get only after Store, which replaces
    // the earlier data under the same name.
    Label again = labels.Get(LabelKind::Release, "RelFixed_1");
    again.Release().end.RZ = 1;
    EXPECT_EQ(labels.Get(LabelKind::Release, "RelFixed_1").Release().end.RZ, 0);  // a copy until stored
    labels.Store(again);
    EXPECT_EQ(labels.Get(LabelKind::Release, "RelFixed_1").Release().end.RZ, 1);
    // Storing twice under one name leaves one entry.
    EXPECT_EQ(labels.Names(LabelKind::Release), std::vector<std::string>{"RelFixed_1"});
}

// A label that Get hands out lives to the end of the statement: what a caller keeps of it must be a
// copy, never a reference into it (a reference kept past the statement reads a destroyed object).
static_assert(!std::is_reference_v<decltype(std::declval<Label>().Section())>);
static_assert(!std::is_reference_v<decltype(std::declval<Label>().Release())>);
static_assert(!std::is_reference_v<decltype(std::declval<Label>().Name())>);
static_assert(std::is_reference_v<decltype(std::declval<const Label&>().Section())>);  // a kept label: no copy

TEST_F(LabelServerTest, DataKeptFromALabelOfGetOutlivesTheStatement) {
    const LabelServer labels = Model().Labels();
    std::optional<Label> release = labels.Create(LabelKind::Release, "RelFixed_1");
    release->Release().start.RY = 1;
    labels.Store(*release);
    // On the temporary from Get the accessors answer by value, and binding that value to a const
    // reference extends its life to the end of the test.
    const ReleaseData& kept = labels.Get(LabelKind::Release, "RelFixed_1").Release();
    const std::string& name = labels.Get(LabelKind::Release, "RelFixed_1").Name();
    EXPECT_EQ(kept.start.RY, 1);
    EXPECT_EQ(name, "RelFixed_1");
}

TEST_F(LabelServerTest, SectionsComeFromTheCatalogAndUnknownOnesAreRefused) {
    app->SetSections(nullptr);  // a host without section databases
    // Without a catalog Create answers an empty optional for a section, not HostError.
    EXPECT_FALSE(Model().Labels().Create(LabelKind::Section, "IPE 200"));

    app->SetSections(std::make_shared<TwoSections>());
    const LabelServer labels = Model().Labels();
    EXPECT_FALSE(labels.Create(LabelKind::Section, "IPE 999"));
    const std::optional<Label> ipe = labels.Create(LabelKind::Section, "IPE 200");
    ASSERT_TRUE(ipe);
    EXPECT_EQ(ipe->Section().Value(0), core::Variant("EURO"));
    EXPECT_EQ(ipe->Section().sectionName, "IPE 200");
    const SectionData& s = ipe->Section();
    // Half heights 0.1 + 0.1 times half widths 0.05 + 0.05 give the bounding area, 0.2 * 0.1 =
    // 0.02.
    EXPECT_DOUBLE_EQ((CDbl(s.Value(9)) + CDbl(s.Value(8))) * (CDbl(s.Value(7)) + CDbl(s.Value(6))), 0.2 * 0.1);

    // Names offered: the model's sections first, then the databases' names not yet in the model.
    labels.Store(Label(LabelKind::Section, "Custom", SectionData{}));
    // Stored in the model and known to the catalog too, so the list must name it once.
    labels.Store(Label(LabelKind::Section, "HEA 100", SectionData{}));
    EXPECT_EQ(labels.Names(LabelKind::Section), (std::vector<std::string>{"Custom", "HEA 100", "IPE 200"}));
}

// The supports of a new structure are named in the language the host starts in: also the first
// structure, made before the preferences are read.
TEST_F(LabelServerTest, ANewStructureOffersDefaultSupportsInTheHostsLanguage) {
    struct Case {
        int32_t language;
        std::vector<std::string> names;  // fixed, movable, pinned
    };
    for (const Case& c : {Case{44, {"Fixed", "Movable", "Pinned"}}, Case{33, {"Encastré", "Glissant", "Articulé"}}}) {
        SCOPED_TRACE(c.language);
        std::filesystem::create_directories(home.User());
        // The temporary stream closes the file at the end of the statement, so the preferences are
        // complete on disk before the host starts again.
        std::ofstream(home.User() / "host-preferences.xml")
            << "<hostPreferences format=\"1\"><language kind=\"1\" number=\"" << c.language << "\"/></hostPreferences>";
        RunningHost::Stop();
        app = RunningHost::Start();
        // The first pass checks the structure the host starts with, the second the one made by
        // NewProject.
        for (int project = 0; project < 2; ++project) {
            const LabelServer labels = Model().Labels();
            EXPECT_EQ(labels.Names(LabelKind::Support), c.names);
            EXPECT_EQ(labels.Get(LabelKind::Support, c.names[0]).Support(), (DirectionValues{1, 1, 1, 1, 1, 1}));
            // A roller: free to slide along x.
            EXPECT_EQ(labels.Get(LabelKind::Support, c.names[1]).Support(), (DirectionValues{0, 1, 1, 0, 0, 0}));
            EXPECT_EQ(labels.Get(LabelKind::Support, c.names[2]).Support(), (DirectionValues{1, 1, 1, 0, 0, 0}));
            app->Project().NewProject(ProjectType::Frame3D);
        }
    }
}

TEST_F(LabelServerTest, SupportValuesAreKeptAsWritten) {
    Label support = *Model().Labels().Create(LabelKind::Support, "SupPinned 0_1");
    // The fourth value is RX; its -1 must come back as it is, not turned into 0 or 1.
    support.Support() = SupportData{{1, 1, 1, -1, 0, 0}};
    Model().Labels().Store(support);
    EXPECT_EQ(Model().Labels().Get(LabelKind::Support, "SupPinned 0_1").Support().RX, -1);
}

TEST_F(LabelServerTest, MemberTypeFormFollowsTheDesignCode) {
    // The code's name must match exactly: "cm66" in small letters does not select the CM66 form,
    // nor does an empty code. The label's own name, CM66_ColumnL, has no say.
    const struct {
        const char* code;
        bool cm66;
    } cases[] = {{"", false}, {"CM66", true}, {"EC3 - French NAD", false}, {"cm66", false}};
    for (const auto& c : cases) {
        app->Project().Preferences().SetCurrentCode(CodeKind::Design, c.code);
        const Label type = *Model().Labels().Create(LabelKind::MemberType, "CM66_ColumnL");
        EXPECT_EQ(std::holds_alternative<Cm66CodeParameters>(type.MemberType().codeParameters), c.cm66) << c.code;
    }
}

TEST_F(LabelServerTest, DeleteRemovesTheLabelAndItsUses) {
    AddBeam(2);
    const LabelServer labels = Model().Labels();
    const Bar bar = Model().Bars().Get(1);
    // One name in three kinds: deleting the label of one kind leaves the others' uses.
    for (int32_t kind : {LabelKind::MemberType, LabelKind::Release, LabelKind::Bracket, LabelKind::Support}) {
        labels.Store(*labels.Create(kind, "EC3_Bar"));
    }
    bar.SetLabel(LabelKind::MemberType, "EC3_Bar");
    bar.SetLabel(LabelKind::Release, "EC3_Bar");
    // The flag picks one of the bar's two brackets, so both now carry the same label.
    bar.SetBracket("EC3_Bar", true);
    bar.SetBracket("EC3_Bar", false);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), LabelKind::Support, "EC3_Bar");

    labels.Delete(LabelKind::MemberType, "EC3_Bar");
    // Deleting a name that was never stored is no error.
    labels.Delete(LabelKind::MemberType, "never stored");
    EXPECT_FALSE(labels.Exists(LabelKind::MemberType, "EC3_Bar"));
    EXPECT_EQ(bar.LabelName(LabelKind::MemberType), "");
    EXPECT_EQ(bar.LabelName(LabelKind::Release), "EC3_Bar");
    EXPECT_EQ(bar.BracketName(true), "EC3_Bar");

    // One delete clears both brackets of the bar, while the release and the support of the same
    // name stay.
    labels.Delete(LabelKind::Bracket, "EC3_Bar");
    EXPECT_EQ(bar.BracketName(true), "");
    EXPECT_EQ(bar.BracketName(false), "");
    EXPECT_EQ(bar.LabelName(LabelKind::Release), "EC3_Bar");
    EXPECT_EQ(Model().Nodes().Get(1).SupportName(), "EC3_Bar");
    labels.Delete(LabelKind::Support, "EC3_Bar");
    EXPECT_EQ(Model().Nodes().Get(1).SupportName(), "");
}

TEST_F(LabelServerTest, FailuresOtherThanARefusedSectionRaise) {
    const LabelServer labels = Model().Labels();
    // Kinds 2 and 99 are refused as label kinds; an empty name and a missing label raise as well.
    EXPECT_THROW(labels.Exists(2, "x"), core::HostError);
    EXPECT_THROW(labels.Create(99, "x"), core::HostError);
    EXPECT_THROW(labels.Create(LabelKind::Release, ""), core::HostError);
    EXPECT_THROW(labels.Get(LabelKind::Release, "missing"), core::HostError);
    // The data must be of the form that belongs to the kind, both when a label is made and when
    // its data is asked for.
    EXPECT_THROW(Label(LabelKind::Support, "S", ReleaseData{}), core::HostError);
    Label release(LabelKind::Release, "R", ReleaseData{});
    EXPECT_THROW(release.Support(), core::HostError);
}

TEST_F(LabelServerTest, LabelsStayWhenTheStructureIsCleared) {
    // The third value, 12, is the ObjectNumber read back below.
    Model().Labels().Store(Label(LabelKind::Offset, "Offset_ 12", OffsetData{1, 7, 12, 2}));
    Model().Clear();
    EXPECT_EQ(Model().Labels().Get(LabelKind::Offset, "Offset_ 12").Offset().ObjectNumber, 12);
    // Clear keeps the labels; a new project drops them.
    app->Project().NewProject(ProjectType::PlaneFrame);
    EXPECT_FALSE(Model().Labels().Exists(LabelKind::Offset, "Offset_ 12"));
}
