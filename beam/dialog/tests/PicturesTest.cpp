// The page pictures of the beam dialog: every file that the page refreshes load, as they load it
// for every item their lists offer, exists in the resource folder, decodes through the program's
// own reader and fills the image that shows it.
#include "beam/dialog/BeamPageMngr.h"
#include "beam/dialog/tests/BeamPagesFixture.h"

#include "platform/ui/ListControls.h"
#include "platform/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// The beam dialog over the embedded host, its page refreshes run with every picture they load
// recorded: the control and the file, as the control receives it.
class BeamPicturesTest : public BeamPagesTest {
protected:
    void SetUp() override {
        BeamPagesTest::SetUp();
        dialog->SetObserver(&log);
    }
    void TearDown() override {
        dialog->SetObserver(nullptr);
        BeamPagesTest::TearDown();
    }

    LoadedPictures log;
};

TEST_F(BeamPicturesTest, EveryPictureThePageRefreshesLoadDecodesAndFillsItsImage) {
    // The lists whose choice the pictures show: the supports and the load counts. Item i of each
    // at once (the last item of a shorter list), then every page refreshed.
    const char* lists[] = {"comboboxSupportLeft",    "comboboxSupportRight",     "ComboBoxNumberOfForces",
                           "ComboBoxNumberOfUniLoads", "ComboBoxNumberOfPoints", "ComboBoxNumberOfMoments"};
    int longest = 0;
    for (const char* list : lists) longest = std::max(longest, dialog->Get<ui::ComboBox>(list).ListCount());
    ASSERT_GT(longest, 1);
    for (int i = 0; i < longest; ++i) {
        for (const char* list : lists) {
            const auto& combo = dialog->Get<ui::ComboBox>(list);
            Item(list).SetText(combo.List(std::min(i, combo.ListCount() - 1)));
        }
        for (const PageNavigation::SubPageRefresh& row : beam::modPageMngr::SubPageRefreshes()) row.refresh(*form);
    }

    const std::filesystem::path resources = std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "resources";
    std::set<std::string> files;
    for (const auto& [name, shown] : log.files) {
        const ui::Control& image = Item(name);
        for (const std::string& file : shown) {
            files.insert(file);
            const ui::Picture picture = ui::Picture::FromFile(resources / file);
            ASSERT_FALSE(picture.IsEmpty()) << file;
            // One pixel is 0.75 pt: the picture covers the image exactly, never clipped.
            EXPECT_EQ(picture.Width(), std::lround(image.Width() / 0.75)) << file << " in " << name;
            EXPECT_EQ(picture.Height(), std::lround(image.Height() / 0.75)) << file << " in " << name;
        }
    }
    // The geometry and thermal pictures, three supports on either end, "no load" and five forces,
    // three uniform loads, three trapezoidal ones and five moments.
    EXPECT_EQ(files.size(), 22U);
    EXPECT_EQ(log.files.size(), 8U);
}

}  // namespace
