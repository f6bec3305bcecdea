#include "framework/forms/NoteLanguage.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace {

using host::ApplicationPreferences;

class NoteLanguageTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        gKalvo();  // the link, through which the translations find the host's languages
        frmTexts::Reset();
        frmTexts::Install();
    }
    void TearDown() override {
        frmTexts::Reset();
        hostlink::ResetProgramServices();
        HostLinkTest::TearDown();
    }
    void Languages(int32_t interface, int32_t note) {
        app->Preferences().SetLanguage(ApplicationPreferences::kInterfaceLanguage, interface);
        app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, note);
    }
};

// A French note printed from an English interface: what the note takes from the wizard (the names
// of the cases it makes, a bay named as new ones are, an item chosen in a list) is French, while the
// interface's texts stay English; back to an English note, the same texts are English.
TEST_F(NoteLanguageTest, TheNotesTextsFollowTheNoteLanguageNotTheInterfaces) {
    Languages(ApplicationPreferences::kEnglish, ApplicationPreferences::kFrench);
    EXPECT_EQ(hostlink::Caption("lbLabelCaseSW"), "Self-weight");
    EXPECT_EQ(hostlink::NoteCaption("lbLabelCaseSW"), "Poids propre");
    EXPECT_EQ(frmTexts::NoteCaption("lbRoofBracing1"), "Contreventement de toiture type 1");
    for (const auto& [name, inNote] : std::vector<std::pair<std::string, std::string>>{
             {"Bay 2", "Travée 2"}, {"Bay 12", "Travée 12"}, {"Hall", "Hall"}, {"Bay 2b", "Bay 2b"}, {"Bay", "Bay"}}) {
        EXPECT_EQ(NoteLanguage::BayName(name, "lbBay"), inNote) << name;
    }
    const std::unique_ptr<ui::Form> dialog = ui::LoadDesign(sys::InstalledDataDir() + "ui/frmMain.xml");
    EXPECT_EQ(NoteLanguage::ItemText(*dialog, "None"), "Aucun");  // an outer frame type
    EXPECT_EQ(NoteLanguage::ItemText(*dialog, "IPE 200"), "IPE 200");
    EXPECT_EQ(NoteLanguage::ItemText(*dialog, "Pinned"), "Articulé");  // a support the host gives
    EXPECT_EQ(NoteLanguage::ItemText(*dialog, "All cantons"), frmTexts::NoteCaption("lbClimGeneral"));
    EXPECT_NE(frmTexts::NoteCaption("lbClimGeneral"), "All cantons");

    Languages(ApplicationPreferences::kEnglish, ApplicationPreferences::kEnglish);
    EXPECT_EQ(hostlink::NoteCaption("lbLabelCaseSW"), "Self-weight");
    EXPECT_EQ(NoteLanguage::BayName("Bay 2", "lbBay"), "Bay 2");
    EXPECT_EQ(NoteLanguage::ItemText(*dialog, "None"), "None");
}

}  // namespace
