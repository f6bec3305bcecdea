#include "framework/forms/ItemTexts.h"
#include "framework/forms/clRLang.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/db/Database.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string form;
    std::string key;
    std::optional<std::string> base;
    std::optional<std::string> translated;
};

void WriteTable(const std::filesystem::path& path, const std::vector<Row>& rows) {
    db::Database database;
    db::Table& table = database.CreateTable("ControlsData");
    for (const char* field : {"FormName", "CtrlName", "baseCaption", "newCaption"}) {
        table.Definition().AddField(field, db::FieldType::Text);
    }
    table.Definition().AddField("modified", db::FieldType::Boolean);
    for (const Row& row : rows) {
        const db::Row added = table.AddRow();
        added.FieldAt(0).SetValue(row.form);
        added.FieldAt(1).SetValue(row.key);
        if (row.base) added.FieldAt(2).SetValue(*row.base);
        if (row.translated) added.FieldAt(3).SetValue(*row.translated);
    }
    database.Save(path.string());
}

// The fixture dialog (tests/data/translate.xml) against a table in the host's resource folder of
// the test's own.
class TranslationTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        gKalvo();
        resources = home.OwnData() / "resources";
        std::filesystem::create_directories(resources);
        form = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/translate.xml");
    }
    void SetLanguage(int32_t language) { app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, language); }
    std::string CaptionOf(const std::string& name) const { return form->Item(name).Caption(); }

    std::filesystem::path resources;
    std::unique_ptr<ui::Form> form;
};

const std::vector<Row> kFixtureRows = {
    {"frmFix", "frmFix", "Fixture", "Montage"},
    {"frmFix", "LabelCancel", "Cancel", "Annuler"},
    {"frmFix", "CmdLower", "Cancel", "Annuler"},
    {"frmFix", "LabelNull", "Null me", std::nullopt},
    {"frmFix", "LabelEmpty", std::nullopt, "Rempli"},
    {"frmFix", "LabelOther", "Something", "Autre"},
    {"frmFix", "LabelNoLang", "Keep", "Garder"},
    {"frmFixTIP", "LabelNoLang", "Keep tip", "Bulle"},
    {"frmFix", "Label_noDB1", "Keep", "Garder"},
    {"frmFix", "Label_NODB2", "Keep", "Garder"},
    {"frmFix", "Frame1", "Group", "Groupe"},
    {"frmFix", "CmdTip", "OK", "Valider"},
    {"frmFixTIP", "CmdTip", "Close it", "Fermer"},
    {"frmFixTIP", "TextBox1", "", "Jamais"},
    {"frmFix", "MultiPage2#0", "One", "Un"},
    {"frmFix", "MultiPage2#1", "Two", "Deux"},
    {"frmFix", "MultiPageKeep#0", "One", "Un"},
    // Two rows of one key: the one whose base text is the design's wins.
    {"frmFix", "PageA", "Other text", "Faux"},
    {"other", "LabelUnknown", "No row", "Faux"},
    // Hidden labels: the dialog's item texts.
    {"frmFix", "LabelItemNone", "None", "Aucun"},
    {"frmFix", "LabelItemSame", "Type 1", "Type 1"},
};

TEST_F(TranslationTest, TheRuleOverTheFixtureDialog) {
    WriteTable(resources / "QV033.xml", kFixtureRows);
    SetLanguage(33);
    clRLang translator;
    EXPECT_EQ(translator.Init("QV", *form, "frmFix", form->Caption(), "Kalvo"), "Montage");

    struct Case {
        const char* control;
        const char* caption;
    };
    for (const Case& c : std::vector<Case>{{"LabelCancel", "Annuler"},
                                           {"CmdLower", "cancel"},  // case counts
                                           {"LabelNull", ""},       // a null new text empties it
                                           {"LabelEmpty", "Rempli"},  // an empty caption matches a null base
                                           {"LabelOther", "Other"},   // another base text: kept
                                           {"LabelUnknown", "No row"},
                                           {"LabelNoLang", "Keep"},  // "no lang" in any case
                                           {"Label_noDB1", "Keep"},  // "_noDB" heeds case
                                           {"Label_NODB2", "Garder"},
                                           {"Frame1", "Groupe"},
                                           {"CmdTip", "Valider"}}) {
        EXPECT_EQ(CaptionOf(c.control), c.caption) << c.control;
    }
    EXPECT_EQ(form->Item("CmdTip").ControlTipText(), "Fermer");
    EXPECT_EQ(form->Item("LabelNoLang").ControlTipText(), "Keep tip");
    EXPECT_EQ(form->Item("TextBox1").ControlTipText(), "");  // an empty tip is never looked up
    const ui::PageCollection pages = form->Get<ui::MultiPage>("MultiPage2").Pages();
    EXPECT_EQ(pages.Item(0).Caption(), "Un");
    EXPECT_EQ(pages.Item(1).Caption(), "Deux");
    EXPECT_EQ(form->Get<ui::MultiPage>("MultiPageKeep").Pages().Item(0).Caption(), "One");
}

TEST_F(TranslationTest, RowsSharingAKeyAreToldApartByTheirBaseText) {
    WriteTable(resources / "QV033.xml", {{"frmFix", "LabelCancel", "Abort", "Abandon"},
                                         {"frmFix", "LabelCancel", "Cancel", "Annuler"},
                                         {"frmFix", "CmdLower", "Other", "Autre"},
                                         {"frmFix", "CmdLower", "More", "Plus"}});
    SetLanguage(33);
    clRLang translator;
    translator.Init("QV", *form, "frmFix", form->Caption());
    EXPECT_EQ(CaptionOf("LabelCancel"), "Annuler");
    EXPECT_EQ(CaptionOf("CmdLower"), "cancel");
}

TEST_F(TranslationTest, TheTableFileFollowsTheInterfaceLanguage) {
    for (const auto& [language, file] : std::vector<std::pair<int32_t, std::string>>{{33, "QV033.xml"}, {1, "QV001.xml"}, {1033, "QV1033.xml"}}) {
        SetLanguage(language);
        clRLang translator;
        translator.Init("QV", *form, "frmFix", "Fixture");
        EXPECT_EQ(std::filesystem::path(translator.TablePath()), resources / file);
    }
}

TEST_F(TranslationTest, WithoutAFileEveryTextStaysAsDesigned) {
    SetLanguage(44);
    clRLang translator;
    EXPECT_EQ(translator.Init("QV", *form, "frmFix", "Fixture"), "Fixture");
    EXPECT_EQ(CaptionOf("LabelCancel"), "Cancel");
    EXPECT_EQ(form->Get<ui::MultiPage>("MultiPage2").Pages().Item(0).Caption(), "One");
}

TEST_F(TranslationTest, WithoutAHostNothingIsTranslated) {
    WriteTable(resources / "QV033.xml", kFixtureRows);
    SetLanguage(33);
    host::RunningHost::Stop();
    ResetProgram();
    clRLang translator;
    EXPECT_EQ(translator.Init("QV", *form, "frmFix", "Fixture"), "");
    EXPECT_EQ(CaptionOf("LabelCancel"), "Cancel");
    // A dialog keeps its design caption rather than losing its title.
    TranslateDialog(*form);
    EXPECT_EQ(form->Caption(), "Fixture");
}

TEST_F(TranslationTest, TheHiddenLabelsThatTheTranslationChangedAreTheDialogsItemTexts) {
    WriteTable(resources / "QV033.xml", kFixtureRows);
    SetLanguage(33);
    const ItemTexts items = ItemTexts::OfTranslatedDialog(*form);
    EXPECT_EQ(form->Caption(), "Montage");
    EXPECT_EQ(CaptionOf("LabelItemNone"), "Aucun");
    ASSERT_NE(items.Translated("None"), nullptr);
    EXPECT_EQ(*items.Translated("None"), "Aucun");
    EXPECT_EQ(items.Translated("Type 1"), nullptr);  // the same in both languages
    EXPECT_EQ(items.Translated("Cancel"), nullptr);  // a label shown is no item

    // A host in the design's language: no item to translate.
    form = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/translate.xml");
    SetLanguage(44);
    EXPECT_TRUE(ItemTexts::OfTranslatedDialog(*form).Empty());
}

}  // namespace
