// The frame wizard over a French host opening a template written on an English one: the item texts
// the template names in English are shown, validated and saved back as the French items.
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "frame/loads/ModLoads.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/params/clRDBUtl.h"
#include "framework/params/tests/StoreFixture.h"

#include "platform/db/Database.h"
#include "platform/host/model/Node.h"
#include "platform/host/model/NodeServer.h"
#include "platform/ui/ListControls.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TemplateLanguageTest : public StartedWizardTest {
protected:
    void SetUp() override {
        language = 33;
        StartedWizardTest::SetUp();
    }

    // A template of the store holding these rows.
    void AddTemplate(const std::string& name, const StoreTest::Rows& rows) const {
        clRDBUtl::ChangeFile(*ParamForm().ParamDB().DB(), [&](db::Database& store) { StoreTest::AddTemplate(store, name, rows); });
    }
    // A row of a template as the store's file on disk holds it; "" when there is none.
    std::string Stored(const std::string& table, const std::string& param) const {
        return StoreTest::StoredValue(ParamForm().ParamDB().DbPath(), table, param);
    }
};

TEST_F(TemplateLanguageTest, AnEnglishItemTextOpensAsTheFrenchItemAndIsSavedSo) {
    const std::string none = dialog->Item("LabelTypeNone").Caption();
    ASSERT_NE(none, "None") << "the dialog was not translated";
    AddTemplate("Hall GB", {{"PrgName", "Zorvan"}, {"1FrameType", "None"}, {"1FrameTypeBack", "None"}});

    ParamForm().OnReadTemplate("Hall GB");

    const auto& type = dialog->Get<ui::ComboBox>("comboboxFrameType");
    EXPECT_EQ(type.Text(), none);
    EXPECT_EQ(type.ListIndex(), 0);
    // No outer frame: the page does not apply.
    EXPECT_TRUE(ParamForm().Pages().Item("PageOuterFrame").Inactive);
    EXPECT_FALSE(ParamForm().IsModified);

    ASSERT_TRUE(ParamForm().OnWriteTemplate("Hall FR"));
    EXPECT_EQ(Stored("Hall FR", "1FrameType"), none);
    EXPECT_EQ(Stored("Hall FR", "1FrameTypeBack"), none);
}

std::vector<std::string> Rows(const ui::ListControl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

// A French host names the supports of a new structure in French: the support lists offer them,
// the starting template's English supports ("Pinned", "Movable") open as the French ones, and a
// Preview gives the frame's feet those labels (both the left one's: the frame is symmetric).
TEST_F(TemplateLanguageTest, TheSupportsAreTheFrenchHostsAndTheStartingTemplatesOpenAsThem) {
    const auto& left = dialog->Get<ui::ComboBox>("comboboxSupportLeft");
    EXPECT_EQ(Rows(left), (std::vector<std::string>{"Articulé", "Encastré", "Glissant"}));
    EXPECT_EQ(left.Text(), "Articulé");
    EXPECT_EQ(dialog->Get<ui::ComboBox>("comboboxSupportRight").Text(), "Glissant");

    modMain::PreviewStructure();
    for (const auto& call : desktop.messageBox.calls) ADD_FAILURE() << call.text;
    std::set<std::string> feet;
    for (const int32_t node : Numbers(host::SelectionKind::Nodes)) {
        const std::string support = Model().Nodes().Get(node).SupportName();
        if (!support.empty()) feet.insert(support);
    }
    EXPECT_EQ(feet, (std::set<std::string>{"Articulé"}));
}

// The note-template list shows the host's templates by their French titles; the choice is kept by
// the templates' names, which the template stores and the note read on a host of any language.
TEST_F(TemplateLanguageTest, TheNoteTemplatesAreListedInFrenchAndChosenByTheirNames) {
    modCtrlMngr::FillNoteTemplatesList(ParamForm());
    auto& list = dialog->Get<ui::ListBox>("ListBoxNoteTemplates");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Efforts internes des barres", "Déplacements des nœuds", "Réactions aux appuis"}));
    list.SetSelected(2, true);
    EXPECT_TRUE(ParamForm().Params().IsTemplateSelected("Support reactions"));
    EXPECT_FALSE(ParamForm().Params().IsTemplateSelected("Réactions aux appuis"));

    AddTemplate("Hall GB", {{"PrgName", "Zorvan"}, {"SelectedTemplateCount", "1"}, {"SelectedTemplate1", "Bar internal forces"}});
    ParamForm().OnReadTemplate("Hall GB");
    modCtrlMngr::FillNoteTemplatesList(ParamForm());
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Selected(2));
}

// A template written on a French host opens on an English one with the English supports.
class FrenchTemplateOnAnEnglishHostTest : public TemplateLanguageTest {
protected:
    void SetUp() override {
        language = 44;
        StartedWizardTest::SetUp();
    }
};

TEST_F(FrenchTemplateOnAnEnglishHostTest, TheFrenchSupportsOpenAsTheEnglishOnes) {
    AddTemplate("Halle", {{"PrgName", "Zorvan"}, {"1SupportLeft", "Encastré"}, {"1SupportRight", "Articulé"}});
    ParamForm().OnReadTemplate("Halle");
    EXPECT_EQ(dialog->Get<ui::ComboBox>("comboboxSupportLeft").Text(), "Fixed");
    EXPECT_EQ(dialog->Get<ui::ComboBox>("comboboxSupportRight").Text(), "Pinned");
}

// The wind pressure types come from the string table, not from the dialog's labels: with a table
// that translates them, an English template's choice still opens as the French item, is saved so
// and reaches the snow and wind generator.
class WindPressureLanguageTest : public TemplateLanguageTest {
protected:
    void SetUp() override {
        const std::filesystem::path table = home.OwnData() / "resources" / "QV033.xml";
        std::stringstream read;
        read << std::ifstream(table).rdbuf();
        std::string text = read.str();
        for (const auto& [label, english, french] : {std::tuple{"LblWindConst", "Constant", "Pression constante"},
                                                     std::tuple{"LblWindVar", "Variable", "Pression variable"}}) {
            const std::string row = std::string("<c v=\"") + label + "\"/><c v=\"" + english + "\"/><c v=\"" + english + "\"/>";
            const size_t at = text.find(row);
            ASSERT_NE(at, std::string::npos) << row;
            text.replace(at, row.size(), std::string("<c v=\"") + label + "\"/><c v=\"" + english + "\"/><c v=\"" + french + "\"/>");
        }
        std::ofstream(table) << text;
        TemplateLanguageTest::SetUp();
    }
};

TEST_F(WindPressureLanguageTest, AnEnglishWindPressureTypeOpensAsTheFrenchItemAndReachesTheGenerator) {
    const std::string constant = frmTexts::Caption("LblWindConst");
    ASSERT_EQ(constant, "Pression constante");
    AddTemplate("Hall GB", {{"PrgName", "Zorvan"}, {"WindPressureType", "Constant"}});

    ParamForm().OnReadTemplate("Hall GB");

    const auto& type = dialog->Get<ui::ComboBox>("comboboxWindPressureType");
    EXPECT_EQ(type.Text(), constant);
    EXPECT_EQ(type.ListIndex(), 1);
    ParamForm().ControlsToParams();
    const host::SnowWindGenerator generator = Model().Cases().SnowWind();
    generator.Parameters().SetVariableWindPressure(true);
    ModLoads::SetClimParams(ParamForm().Params(), generator);
    EXPECT_FALSE(generator.Parameters().VariableWindPressure());

    ASSERT_TRUE(ParamForm().OnWriteTemplate("Hall FR"));
    EXPECT_EQ(Stored("Hall FR", "WindPressureType"), constant);
}

}  // namespace
