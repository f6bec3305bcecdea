#include "WizardFixture.h"

#include "platform/ui/TextControls.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class TemplateTest : public WizardTest {
protected:
    void TearDown() override {
        SetProgramArguments({});
        WizardTest::TearDown();
    }

    // Replaces the user's store by one of (template, roof load[, program]) and makes the form anew.
    void UseStore(const std::vector<std::pair<std::string, Rows>>& templates) {
        form.reset();
        WriteStore(UserStore(), templates, "25.0");
        MakeForm();
    }
    std::string RoofLoad() { return Par("RoofLoad").AsString(); }
};

TEST_F(TemplateTest, ATemplateIsWrittenFromAndReadBackIntoTheControls) {
    Ctl("TextBoxHeight").SetText("4.5");
    Ctl("ComboBoxCanton").SetText("Canton 7");
    Ctl("CheckBoxTruss").SetValue(core::Variant(true));
    form->IsModified = true;
    form->OnWriteTemplate("  Hall  ");
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Hall");
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(StoredValue(UserStore(), "Hall", "1Height"), "4.5");
    EXPECT_EQ(StoredValue(UserStore(), "__last", "Canton"), "Canton 7");

    Ctl("TextBoxHeight").SetText("9");
    Ctl("ComboBoxCanton").SetText("");
    Ctl("CheckBoxTruss").SetValue(core::Variant(false));
    form->setFormName("other");
    form->OnReadTemplate("hall");
    EXPECT_EQ(Ctl("TextBoxHeight").Text(), "4.5");
    EXPECT_EQ(Ctl("ComboBoxCanton").Text(), "Canton 7");
    EXPECT_EQ(Ctl("CheckBoxTruss").Value(), core::Variant(true));
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Hall");
    EXPECT_FALSE(form->IsModified);

    form->OnWriteTemplate("   ");  // a blank name does nothing
    form->OnReadTemplate("");
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Hall");
}

TEST_F(TemplateTest, TheFirstLastStateAlsoBecomesTheDefault) {
    UseStore({{"Hall", {{"RoofLoad", "3"}}}});
    form->ReadTemplate("Hall");
    form->IsModified = true;
    form->WriteLast();
    EXPECT_EQ(StoredValue(UserStore(), "__default", "RoofLoad"), "3");
    EXPECT_EQ(StoredValue(UserStore(), "__last", "RoofLoad"), "3");
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Default");
    EXPECT_TRUE(form->IsModified);

    form->setFormName("Hall");
    Par("RoofLoad").SetStringValue("5");
    form->WriteLast();
    EXPECT_EQ(StoredValue(UserStore(), "__default", "RoofLoad"), "3");
    EXPECT_EQ(StoredValue(UserStore(), "__last", "RoofLoad"), "5");
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Hall");
}

TEST_F(TemplateTest, TheStartUpTemplateComesFromTheCommandLineElseTheLastState) {
    struct Case {
        std::vector<std::string> arguments;
        const char* lastBy;  // the program that wrote "__last"
        const char* read;    // the roof load read
    };
    const Case cases[] = {
        {{"  hall "}, "Zorvan", "3"},
        {{"Big", "hall"}, "Zorvan", "4"},  // arguments joined by one blank
        {{"\"Hall\""}, "Zorvan", "2"},     // the quotes are part of the name
        {{}, "Zorvan", "2"},
        {{}, "Kivra", "1"},                // the other wizard's last state is passed over
        {{"Nothing"}, "Kivra", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(core::Join(c.arguments, "|") + " " + c.lastBy);
        UseStore({{"__default", {{"RoofLoad", "1"}}},
                  {"__last", {{"RoofLoad", "2"}, {"PrgName", c.lastBy}}},
                  {"Hall", {{"RoofLoad", "3"}}},
                  {"Big hall", {{"RoofLoad", "4"}}}});
        SetProgramArguments(c.arguments);
        form->ReadStartupTemplate();
        EXPECT_EQ(RoofLoad(), c.read);
        EXPECT_EQ(Par("PrgName").AsString(), "Zorvan");
    }
}

TEST_F(TemplateTest, ReadingTheDefaultShowsTheParametersAgain) {
    UseStore({{"Hall", {{"RoofLoad", "3"}}}});
    form->ReadLast();  // neither system template: nothing is read
    Par("RoofLoad").SetStringValue("6");
    form->IsModified = true;
    form->OnReadDefault();
    EXPECT_EQ(Ctl("TextBoxRoofLoad").Text(), Par("RoofLoad").AsString(true));
    EXPECT_FALSE(form->IsModified);

    UseStore({{"__default", {{"RoofLoad", "1"}}}});
    Par("RoofLoad").SetStringValue("6");
    form->OnReadDefault();
    EXPECT_EQ(RoofLoad(), "1");
    EXPECT_EQ(Ctl("TextBoxRoofLoad").Text(), Par("RoofLoad").AsString(true));
}

}  // namespace

// A store that cannot take the template (here a damaged file) refuses the save in words that
// name the file and what to do, and keeps the file for its repair; nothing claims it was saved.
TEST_F(TemplateTest, ASaveTheStoreCannotTakeIsToldNamingTheFile) {
    const std::string damaged = "<database format=\"1\"><table";
    std::ofstream(UserStore(), std::ios::trunc) << damaged;
    desktop.messageBox.answers = {ui::MessageResult::OK};
    form->setFormName("Hall");
    EXPECT_FALSE(form->OnWriteTemplate("Shed"));
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_NE(desktop.messageBox.calls[0].text.find(UserStore().string()), std::string::npos) << desktop.messageBox.calls[0].text;
    EXPECT_EQ(desktop.messageBox.calls[0].text.find("Unexpected error"), std::string::npos);
    EXPECT_EQ(dialog->Caption(), "KALVO QV 2D/3D - Hall");
    std::string after;
    std::getline(std::ifstream(UserStore()), after, '\0');
    EXPECT_EQ(after, damaged);
}

// A damaged store is kept for its repair, but the boxes do not start empty: the dialog starts from
// the shipped defaults, and New template brings them back.
TEST_F(TemplateTest, WhileTheStoreCannotBeReadTheShippedDefaultsAreShown) {
    form.reset();
    WriteStore(ShippedStore(), {{"__default", {{"RoofLoad", "1.5"}}}}, "25.0");
    const std::string damaged = "<database format=\"1\"><table";
    std::ofstream(UserStore(), std::ios::trunc) << damaged;
    desktop.messageBox.answers = {ui::MessageResult::OK};  // the store's warning
    MakeForm();
    form->ReadStartupTemplate();
    EXPECT_EQ(RoofLoad(), "1.5");
    Par("RoofLoad").SetStringValue("7");
    form->OnReadDefault();
    EXPECT_EQ(RoofLoad(), "1.5");
    EXPECT_EQ(Ctl("TextBoxRoofLoad").Text(), Par("RoofLoad").AsString(true));
    std::string after;
    std::getline(std::ifstream(UserStore()), after, '\0');
    EXPECT_EQ(after, damaged);
}

