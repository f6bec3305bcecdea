#include "framework/forms/clRLang.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"

#include "platform/db/Database.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One translatable text of a design: its key in the table and its design text.
struct Text {
    std::string form;
    std::string key;
    std::string design;
    // Reads the text as the dialog shows it now.
    std::function<std::string()> shown;
};

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::vector<Text> TextsOf(const ui::Form& form) {
    std::vector<Text> texts;
    const std::string name = form.Name();
    texts.push_back({name, name, form.Caption(), [&form] { return form.Caption(); }});
    for (ui::Control* control : form.Controls()) {
        if (control->Kind() == ui::ControlKind::Page) continue;
        if (control->HasCaption()) texts.push_back({name, control->Name(), control->Caption(), [control] { return control->Caption(); }});
        if (auto* multiPage = dynamic_cast<ui::MultiPage*>(control)) {
            for (int n = 0; n < multiPage->Pages().Count(); ++n) {
                ui::Page* page = &multiPage->Pages().Item(n);
                texts.push_back({name, control->Name() + "#" + std::to_string(n), page->Caption(), [page] { return page->Caption(); }});
            }
        }
        if (!control->ControlTipText().empty()) {
            texts.push_back({name + "TIP", control->Name(), control->ControlTipText(), [control] { return control->ControlTipText(); }});
        }
    }
    std::erase_if(texts, [](const Text& text) { return !HasLetter(text.design); });
    return texts;
}

class StringTableTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        frmTexts::Reset();
    }
    void TearDown() override {
        frmTexts::Reset();
        SetRunningProgram(kFrameWizard);
        HostLinkTest::TearDown();
    }
    // A new run of the host whose preferences file names that interface language.
    void RestartHostWithLanguage(int32_t language) {
        std::filesystem::create_directories(home.User());
        std::ofstream(home.User() / "host-preferences.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hostPreferences format=\"1\">\n  <language kind=\"1\" number=\"" << language
            << "\"/>\n</hostPreferences>\n";
        ResetProgram();
        frmTexts::Reset();
        app = host::RunningHost::Start();
        gKalvo();
    }
    static std::filesystem::path Designs() { return std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "ui"; }
};

// Every caption, tip and page caption holding a letter, in every design, has a French row with
// exactly its design text, and the translated dialog shows that row's text.
TEST_F(StringTableTest, TheFrenchTableTranslatesEveryDesignText) {
    RestartHostWithLanguage(33);
    db::Database french;
    french.Load((std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "resources" / "QV033.xml").string());
    const db::Table& table = *french.FindTable("ControlsData");
    const auto column = [&](const char* name) { return table.Definition().FieldIndex(name); };
    std::vector<std::filesystem::path> designs;
    for (const auto& entry : std::filesystem::directory_iterator(Designs())) {
        if (entry.path().extension() == ".xml") designs.push_back(entry.path());
    }
    ASSERT_GE(designs.size(), 4U);
    for (const auto& design : designs) {
        std::unique_ptr<ui::Form> form = ui::LoadDesign(design.string());
        const std::vector<Text> texts = TextsOf(*form);
        TranslateDialog(*form);
        for (const Text& text : texts) {
            const std::string where = design.filename().string() + " " + text.form + "/" + text.key + " \"" + text.design + "\"";
            int row = -1;
            const std::string criteria = "FormName = '" + text.form + "' AND CtrlName = '" + text.key + "'";
            for (int found = table.FindRow(0, criteria); found >= 0; found = table.FindRow(found + 1, criteria)) {
                if (core::CStr(table.Value(found, column("baseCaption"))) == text.design) row = found;
            }
            ASSERT_GE(row, 0) << "no French row for " << where;
            EXPECT_EQ(text.shown(), core::CStr(table.Value(row, column("newCaption")))) << where;
        }
    }
}

TEST_F(StringTableTest, EachWizardReadsItsOwnLabelsTranslated) {
    RestartHostWithLanguage(33);
    EXPECT_EQ(frmTexts::Caption("lbStagePreGeometry"), "Définition - Travée #");
    EXPECT_EQ(frmTexts::Caption("lbLabelSupportPinned"), "AppArticulé");
    EXPECT_EQ(frmTexts::Caption("lblFilterMdbMask"), "*.xml");
    EXPECT_THROW(frmTexts::Caption("lbLabelDimBeam"), core::UiError);  // the beam wizard's own

    SetRunningProgram(kBeamWizard);
    frmTexts::Reset();
    for (const auto& [label, text] : std::vector<std::pair<const char*, const char*>>{
             {"lbStagePreGeometry", "- Définition - Travée #"},
             {"lbStagePreGeometry1", "- Définition"},
             {"lbStagePreAttributes", "- Attributs - Travée #"},
             {"lbStagePreAttributes1", "- Attributs"},
             {"lbLabelSupportPinned", "Articulé_"},
             {"lbLabelReleaseFixed", "Encastré_"},
             {"lbLabelDimBeam", "Poutre"},
             {"lbBay", "Travée"}}) {
        EXPECT_EQ(frmTexts::Caption(label), text) << label;
    }
    EXPECT_THROW(frmTexts::Caption("lbWallBracing1"), core::UiError);
}

TEST_F(StringTableTest, TheLanguageOfThePreferencesFileChoosesTheTexts) {
    RestartHostWithLanguage(1);
    frmTexts::Install();
    std::unique_ptr<ui::Form> dialog = ui::LoadDesign((Designs() / "frmInsertBay.xml").string());
    TranslateDialog(*dialog);
    EXPECT_EQ(dialog->Caption(), "Insert bay");
    EXPECT_EQ(hostlink::Caption("lbBay"), "Bay");
    EXPECT_EQ(hostlink::Caption("lbLabelCaseDead"), "dead load");

    RestartHostWithLanguage(33);
    frmTexts::Install();
    dialog = ui::LoadDesign((Designs() / "frmInsertBay.xml").string());
    TranslateDialog(*dialog);
    EXPECT_EQ(dialog->Caption(), "Insérer une travée");
    EXPECT_EQ(dialog->Item("CommandButtonCancelNewBay").Caption(), "Annuler");
    EXPECT_EQ(hostlink::Caption("lbBay"), "Travée");
    EXPECT_EQ(hostlink::Caption("lbLabelCaseDead"), "charge permanente");
    EXPECT_THROW(hostlink::Caption("lbNoSuchLabel"), core::UiError);
}

}  // namespace
