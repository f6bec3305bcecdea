// The pictures shipped in data/resources/ that the main dialog's design and the template organizer
// name: each exists there, decodes through the program's own picture reader, has the size the
// dialog's layout is made for, and, where it lies on a button or the page-button bar, lets the
// dialog's colour show through around its drawing. The pictures the page rules load are checked
// where the rules are (frame/dialog/tests/PicturesTest.cpp).
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Shipped {
    std::string file;
    int width;
    int height;
    bool transparent;
};

// The pictures that the main dialog's design itself names: page status, note formats, the
// permeability sketch, the purlin cantilevers and the template buttons.
std::vector<Shipped> DesignPictures() {
    return {{"imageOK.gif", 16, 16, true},       {"imageInactive.gif", 16, 16, true},
            {"imageError.gif", 16, 16, true},    {"ImageCurrent.gif", 16, 16, true},
            {"ImageWord.gif", 16, 16, true},     {"ImageOO.gif", 16, 16, true},
            {"ImageHTML.gif", 16, 16, true},     {"imageSnowWindAdvanced.gif", 200, 120, false},
            {"imageLeftCantileverPurlin.gif", 40, 24, false},
            {"imageRightCantileverPurlin.gif", 40, 24, false},
            {"commandbuttonNewTemplate.gif", 20, 20, true},
            {"commandbuttonLoadTemplate.gif", 20, 20, true},
            {"commandbuttonSaveTemplate.gif", 20, 20, true},
            {"CommandButtonTemplateMngr.gif", 20, 20, true},
            // The template organizer's picture buttons.
            {"TemplateDelete.gif", 20, 20, true},
            {"TemplateRename.gif", 20, 20, true},
            {"TemplateFileNew.gif", 20, 20, true},
            {"TemplateFileOpen.gif", 20, 20, true},
            {"TemplateFileSave.gif", 20, 20, true}};
}

void ExpectShipped(const Shipped& shipped) {
    SCOPED_TRACE(shipped.file);
    const std::filesystem::path path = std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "resources" / shipped.file;
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const ui::Picture picture = ui::Picture::FromFile(path);
    ASSERT_FALSE(picture.IsEmpty()) << "does not decode";
    EXPECT_EQ(picture.Width(), shipped.width);
    EXPECT_EQ(picture.Height(), shipped.height);
    // A corner holds no drawing: transparent on buttons and bars, the sheet's white elsewhere.
    const std::optional<ui::Pixel> corner = picture.PixelAt(0, 0);
    ASSERT_TRUE(corner.has_value());
    if (shipped.transparent) {
        EXPECT_EQ(corner->alpha, 0);
    } else {
        EXPECT_EQ(corner->alpha, 255);
        EXPECT_EQ(corner->color, ui::Color::Rgb(255, 255, 255));
    }
}

TEST(ShippedPicturesTest, EveryPictureOfTheDialogDesignIsShippedAndDecodes) {
    for (const Shipped& shipped : DesignPictures()) ExpectShipped(shipped);
}

}  // namespace
