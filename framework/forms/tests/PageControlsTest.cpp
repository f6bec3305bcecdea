// The rules every page procedure of a wizard dialog follows: the page-picture rule with the path
// kept in the image's Tag, pictures held back while all pages are refreshed, the page status, and
// the reading and enabling of controls.
#include "framework/forms/modCtrlMngr.h"
#include "framework/forms/tests/DialogPagesFixture.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Variant.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Picture.h"

#include <stdexcept>
#include <string>

namespace {

using modCtrlMngr::PageControls;
using modCtrlMngr::Repaint;

// A dialog of one sub page (tests/data/pagecontrols.xml) over the embedded host, whose resource
// folder holds the shipped pictures, with its boxes filled, so that the page is complete unless a
// test empties a box.
class PageControlsTest : public DialogPagesTest {
protected:
    void SetUp() override {
        DialogPagesTest::SetUp();
        gKalvo();
        dialog = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/pagecontrols.xml");
        modBays::InitBays("Bay", nullptr, nullptr);
        BuildForm();
        for (const char* box : {"textboxCantileverHeight", "textboxRoofAngle", "comboboxCantileverProfile"}) Item(box).SetText("1");
    }
};

TEST_F(PageControlsTest, APagePictureIsLoadedOnceForItsPathAndItsImageShown) {
    const PageControls controls(*form);
    ui::Control& image = Item("imageCantilever");
    ASSERT_FALSE(image.Visible());
    controls.ShowPagePicture("imageCantilever", "5cantilever.gif", Repaint::No);
    EXPECT_EQ(image.Tag(), gKalvo().PathToRes() + "5cantilever.gif");
    EXPECT_FALSE(image.Picture().IsEmpty());
    EXPECT_TRUE(image.Visible());

    // The same path again: the picture is not read again, but the image is shown again.
    const ui::Picture first = image.Picture();
    image.SetVisible(false);
    controls.ShowPagePicture("imageCantilever", "5cantilever.gif", Repaint::Dialog);
    EXPECT_TRUE(image.Picture() == first);
    EXPECT_TRUE(image.Visible());

    controls.ShowPagePicture("imageCantilever", "4brackets.gif", Repaint::No);
    EXPECT_FALSE(image.Picture() == first);
    EXPECT_EQ(PictureFile("imageCantilever"), "4brackets.gif");
}

TEST_F(PageControlsTest, NoPictureIsSetWhileAllPagesAreRefreshed) {
    const PageControls controls(*form);
    modCtrlMngr::gUpdatingAllPages() = true;
    controls.ShowPagePicture("imageCantilever", "7eaves.gif", Repaint::No);
    EXPECT_FALSE(Item("imageCantilever").Visible());
    EXPECT_EQ(Item("imageCantilever").Tag(), "");
    EXPECT_TRUE(Item("imageCantilever").Picture().IsEmpty());
}

TEST_F(PageControlsTest, AMissingPictureFileLeavesAnEmptyPictureAndOneLogLine) {
    const PageControls controls(*form);
    desktop.log.lines.clear();
    EXPECT_NO_THROW(controls.ShowPagePicture("imageCantilever", "no-such-picture.gif", Repaint::No));
    EXPECT_TRUE(Item("imageCantilever").Picture().IsEmpty());
    EXPECT_TRUE(Item("imageCantilever").Visible());
    EXPECT_EQ(desktop.log.lines.size(), 1u);
    // Kept in the Tag: showing the page again does not try and log again.
    controls.ShowPagePicture("imageCantilever", "no-such-picture.gif", Repaint::No);
    EXPECT_EQ(desktop.log.lines.size(), 1u);

    controls.SetResourcePicture("commandbuttonTrussType", "Truss2.gif");
    EXPECT_FALSE(Item("commandbuttonTrussType").Picture().IsEmpty());
    controls.SetResourcePicture("commandbuttonTrussType", "");
    EXPECT_TRUE(Item("commandbuttonTrussType").Picture().IsEmpty());
}

TEST_F(PageControlsTest, ControlsAreReadEnabledAndShownByName) {
    const PageControls controls(*form);
    Item("checkboxTruss").SetValue(true);
    Item("checkboxSlab").SetValue(core::Variant::Null());
    EXPECT_TRUE(controls.IsSet("CHECKBOXTRUSS"));
    EXPECT_FALSE(controls.IsSet("checkboxSlab"));
    EXPECT_FALSE(controls.IsSet("optionbuttonSinglePitchRoof"));

    controls.Enable({"textboxCantileverHeight", "comboboxCantileverProfile"}, false);
    EXPECT_FALSE(Enabled("textboxCantileverHeight"));
    EXPECT_EQ(Item("comboboxCantileverProfile").BackStyle(), ui::BackStyle::Transparent);
    controls.Enable({"comboboxCantileverProfile"}, true);
    EXPECT_TRUE(Enabled("comboboxCantileverProfile"));
    EXPECT_EQ(Item("comboboxCantileverProfile").BackStyle(), ui::BackStyle::Opaque);
    controls.Show({"textboxRoofAngle"}, false);
    EXPECT_FALSE(Shown("textboxRoofAngle"));

    EXPECT_THROW(controls.IsSet("checkboxNoSuchBox"), core::UiError);
}

TEST_F(PageControlsTest, ThePageStatusTakesTheRequiredBoxesAndTheInactiveRule) {
    modCtrlMngr::SetPageStatus(*form, "pagecantilever", true);
    EXPECT_TRUE(Page("PageCantilever").Valid);
    EXPECT_TRUE(Page("PageCantilever").Inactive);

    Item("textboxCantileverHeight").SetText("");
    modCtrlMngr::SetPageStatus(*form, "PageCantilever", false);
    EXPECT_FALSE(Page("PageCantilever").Valid);
    EXPECT_FALSE(Page("PageCantilever").Inactive);

    EXPECT_THROW(modCtrlMngr::SetPageStatus(*form, "PageNoSuchPage", false), core::ArgumentError);
    EXPECT_EQ(modCtrlMngr::PageParameter(*form, "trusstype").AsInteger(), 0);
    EXPECT_THROW(modCtrlMngr::PageParameter(*form, "NoSuchParameter"), core::ArgumentError);
}

// A step that fails with any core::Error is left and the procedure goes on; the log says so unless
// the caller asks for quiet (a data file read cell by cell would otherwise log a line per cell).
// Anything else than a core::Error is a fault of the program and reaches the caller.
TEST_F(PageControlsTest, AFailingStepIsLeftAndLoggedUnlessQuiet) {
    using modCtrlMngr::SkippedStep;
    const struct {
        SkippedStep said;
        size_t lines;
    } cases[] = {{SkippedStep::Logged, 1}, {SkippedStep::Quiet, 0}};
    for (const auto& c : cases) {
        desktop.log.lines.clear();
        int ran = 0;
        modCtrlMngr::SkipOnFailure([&] { ++ran; }, c.said);
        modCtrlMngr::SkipOnFailure([&] { Item("no-such-control"); }, c.said);
        modCtrlMngr::SkipOnFailure([&] { ++ran; }, c.said);
        EXPECT_EQ(ran, 2);
        EXPECT_EQ(desktop.log.lines.size(), c.lines);
        EXPECT_THROW(modCtrlMngr::SkipOnFailure([] { throw std::logic_error("fault"); }, c.said), std::logic_error);
    }
    modCtrlMngr::SkipOnFailure([&] { throw core::HostError("refused"); });
    EXPECT_EQ(desktop.log.lines.back(), "Control set-up step left: refused");
}

}  // namespace
