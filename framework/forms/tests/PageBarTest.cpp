#include "WizardFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextControls.h"

#include <fstream>
#include <iterator>
#include <map>

namespace {

// The page bar on the test wizard, with a distinct one-pixel picture in each picture holder.
class PageBarTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        uint32_t colour = 0xFF000010;
        for (const char* holder : {"imageOK", "imageInactive", "imageError", "ImageCurrent"}) {
            Ctl(holder).SetPicture(ui::Picture::FromRaster({1, 1, {colour++}}));
            observer.pictures[&Ctl(holder)] = holder;
        }
        dialog->SetObserver(&observer);
    }
    void TearDown() override {
        dialog->SetObserver(nullptr);
        WizardTest::TearDown();
    }

    // Counts the picture assignments of the status pictures.
    struct PictureLog : ui::FormObserver {
        std::map<const ui::Control*, std::string> pictures;
        std::vector<std::string> assigned;
        void PropertyChanged(ui::Control& control, ui::Property property) override {
            if (property == ui::Property::Picture) assigned.push_back(control.Name());
        }
    } observer;

    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const ui::CommandButton* button : form->PageButtons) {
            if (button->Visible()) captions.push_back(button->Caption());
        }
        return captions;
    }
    // The holder whose picture the status picture shows.
    std::string Shows(int image) {
        for (const auto& [holder, name] : observer.pictures) {
            if (form->PageImages[static_cast<size_t>(image)]->Picture() == holder->Picture()) return name;
        }
        return "none";
    }
    void ShowMainPage(int index) {
        dialog->Get<ui::MultiPage>("MultiPage1").SetValue(core::Variant(static_cast<int32_t>(index)));
        form->PageMngr().ChangeMainPage(form.get());
    }
};

TEST_F(PageBarTest, TheBarShowsTheSubPagesThatAreNeitherHiddenNorHiddenEntirely) {
    ShowMainPage(0);  // pageSeismic is hidden entirely
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Geometry", "Footing", "Loads"}));
    form->Pages().Item("PageFooting").Hidden = true;
    ShowMainPage(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Geometry", "Loads"}));
    EXPECT_EQ(form->PageMngr().ButtonCount(), 2);
    EXPECT_EQ(form->PageMngr().PageOfButton(1), 5);  // pageLoads moved up one button
    for (int slot = 2; slot < clRPageMngr::kSlots; ++slot) EXPECT_EQ(form->PageMngr().PageOfButton(slot), -1);
    EXPECT_FALSE(form->PageImages[2]->Visible());
    EXPECT_EQ(form->PageMngr().ButtonOfSubPage(*form, 3), 1);  // the page's index is 3, its button 1
    EXPECT_EQ(form->PageMngr().ButtonOfSubPage(*form, 2), -1);

    ShowMainPage(1);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Bay"});
    EXPECT_EQ(Par("StatusMainPage").AsInteger(), 1);
}

TEST_F(PageBarTest, AButtonChangeShowsThePageAndReassignsOnlyTheChangedPictures) {
    ShowMainPage(0);
    form->Pages().Item("pageLoads").Valid = false;
    form->PageMngr().ChangePage(0, form.get());
    EXPECT_EQ(Shows(0), "ImageCurrent");
    EXPECT_EQ(Shows(1), "imageOK");
    EXPECT_EQ(Shows(2), "imageError");
    EXPECT_TRUE(form->Pages().Item("pageGeometry").Visited);
    EXPECT_EQ(form->PageButtons[0]->BackColor(), ui::Color::Rgb(255, 255, 0));
    EXPECT_EQ(form->PageButtons[0]->ForeColor(), ui::Color::Rgb(0, 128, 0));  // green on its first showing
    EXPECT_EQ(form->PageButtons[2]->ForeColor(), ui::Color::Rgb(0, 0, 0));

    observer.assigned.clear();
    form->PageMngr().ChangePage(2, form.get());
    EXPECT_EQ(observer.assigned, (std::vector<std::string>{"ImagePage0", "ImagePage2"}));
    EXPECT_EQ(Shows(0), "imageOK");
    EXPECT_EQ(Shows(2), "ImageCurrent");
    EXPECT_EQ(dialog->Get<ui::MultiPage>("MultiPage2").ShownIndex(), 3);
    EXPECT_EQ(form->LastPage, &form->Pages().Item("pageLoads"));
    EXPECT_EQ(form->PageButtons[0]->BackColor(), ui::SystemColors::ButtonFace);
    EXPECT_EQ(Par("StatusSubPage").AsInteger(), 2);

    form->PageMngr().ChangePage(7, form.get());  // a button without a page
    EXPECT_EQ(Par("StatusSubPage").AsInteger(), 7);
    EXPECT_EQ(form->LastPage, nullptr);
    EXPECT_EQ(Shows(2), "ImageCurrent");
}

TEST_F(PageBarTest, APageIsCompleteWhenEveryRequiredBoxIsFilled) {
    const clRPage& geometry = form->Pages().Item("pageGeometry");
    const auto valid = [&] { return form->PageMngr().IsValidPage(*form, geometry); };
    // Fill every box of the page, then empty one at a time.
    for (const char* box : {"TextBoxHeight", "textboxFileName3D", "ComboBoxCanton", "TextBox", "textboxLeftColumnHeightSym"}) {
        Ctl(box).SetText("1");
    }
    ASSERT_TRUE(valid());
    struct Case {
        const char* box;
        std::function<void()> arrange;
        bool valid;
    };
    const Case cases[] = {
        {"TextBoxHeight", [] {}, false},
        {"TextBoxHeight", [&] { Par("Height").SetIsOptional(true); }, true},
        {"TextBoxHeight", [&] { Par("Height").SetIsReadOnly(true); }, true},
        {"TextBoxHeight", [&] { Ctl("TextBoxHeight").SetEnabled(false); }, true},
        {"TextBoxHeight", [&] { Ctl("TextBoxHeight").SetVisible(false); }, true},
        {"textboxLeftColumnHeightSym", [] {}, false},  // bound to nothing: required
        // Bound through its Tag to an optional parameter, but looked up by its name: required.
        {"TextBox", [&] { Ctl("TextBox").SetTag("PAR=Height"); Par("Height").SetIsOptional(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Par("Height").SetIsOptional(false);
        Par("Height").SetIsReadOnly(false);
        Ctl(c.box).SetText(" ");
        c.arrange();
        EXPECT_EQ(valid(), c.valid);
        Ctl(c.box).SetText("1");
        Ctl(c.box).SetEnabled(true);
        Ctl(c.box).SetVisible(true);
    }
    EXPECT_FALSE(form->PageMngr().FocusOnIncorrectPageField(*form));

    // A number parameter whose box holds no number is incorrect while the box can be used.
    Par("Height").SetStringValue("2");
    Ctl("TextBoxHeight").SetText("abc");
    EXPECT_FALSE(form->PageMngr().IsCorrectParValue(Par("Height")));
    Ctl("TextBoxHeight").SetEnabled(false);
    EXPECT_TRUE(form->PageMngr().IsCorrectParValue(Par("Height")));
    EXPECT_TRUE(form->PageMngr().IsCorrectParValue(Par("PrgName")));  // no control
}

// The test wizard's bar has five buttons and five pictures; its first main page three sub pages.
// A control taken out of the dialog ends its row of the bar there, so that no page's caption moves
// to the button of another; a gap (a later control of the row remains) is named in the log and the
// controls after it are hidden.
TEST_F(PageBarTest, TheBarEndsAtTheFirstMissingControlAndTheLogNamesAGap) {
    std::ifstream file(std::string(ZORVAN_TEST_DATA_DIR) + "/wizard.xml");
    const std::string design((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const struct {
        const char* removed;
        size_t buttons;
        size_t images;
        std::vector<std::string> captions;
        std::vector<std::string> log;
    } cases[] = {
        {"", 5, 5, {"Geometry", "Footing", "Loads"}, {}},
        {"cmdBtnPage2", 2, 5, {"Geometry", "Footing"}, {"The dialog has no cmdBtnPage2: the page bar stops before it"}},
        {"ImagePage1", 5, 1, {"Geometry", "Footing", "Loads"}, {"The dialog has no ImagePage1: the page bar stops before it"}},
        {"cmdBtnPage4", 4, 5, {"Geometry", "Footing", "Loads"}, {}},  // the last one: a shorter bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        std::string text = design;
        if (*c.removed) {
            const size_t at = text.find(std::string("name=\"") + c.removed + "\"");
            ASSERT_NE(at, std::string::npos);
            const size_t start = text.rfind('<', at);
            text.erase(start, text.find("/>", at) + 2 - start);
        }
        dialog->SetObserver(nullptr);
        form.reset();
        dialog = ui::LoadDesignText(text, "wizard.xml", ZORVAN_TEST_DATA_DIR);
        modBays::InitBays("Bay", &dialog->Get<ui::ListBox>("ListBoxBays"), &dialog->Get<ui::ComboBox>("ComboBoxBayID"));
        desktop.log.lines.clear();
        MakeForm();
        EXPECT_EQ(desktop.log.lines, c.log);
        ASSERT_EQ(form->PageButtons.size(), c.buttons);
        ASSERT_EQ(form->PageImages.size(), c.images);
        for (size_t i = 0; i < c.buttons; ++i) EXPECT_EQ(form->PageButtons[i]->Name(), "cmdBtnPage" + std::to_string(i));
        for (size_t i = 0; i < c.images; ++i) EXPECT_EQ(form->PageImages[i]->Name(), "ImagePage" + std::to_string(i));
        ShowMainPage(0);
        EXPECT_EQ(Captions(), c.captions);
        // A control after the gap shows no page and is not offered.
        for (const char* after : {"cmdBtnPage3", "ImagePage3"}) EXPECT_FALSE(dialog->Item(after).Visible()) << after;
    }
}

TEST_F(PageBarTest, HiddenMainPagesAreNotShown) {
    form->Pages().Item("pageBays").Hidden = true;
    form->PageMngr().DeactivateHiddenMainPages(*form);
    EXPECT_FALSE(Ctl("pageBays").Visible());
    EXPECT_TRUE(Ctl("pageGeneral").Visible());
    EXPECT_TRUE(Ctl("pageSeismic").Visible());  // sub pages are left as they are
}

}  // namespace
