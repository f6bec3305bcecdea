// The pictures of the main dialog: every picture the page rules load, as they load it over settings
// that reach each one, is shipped, decodes, has the size drawn for its control and fits it; every
// picture of the design loads; the symbols of a page are the names its pictures draw.
#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/PageDispatch.h"
#include "frame/dialog/tests/PageRulesFixture.h"

#include "platform/core/Variant.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The size each picture control's pictures are drawn at, in pixels, and whether the dialog's
// colour shows around the drawing (a button's picture) or the sheet's white (docs/frame-dialog.md,
// "Picture sizes"). A wall or roof bracing button is named by its stem.
struct Drawn {
    const char* control;
    int width;
    int height;
    bool transparent;
};
constexpr Drawn kDrawnSizes[] = {
    {"imageGeneral", 320, 200, false},          {"imageEaves", 320, 200, false},
    {"imageProfiles", 240, 180, false},         {"imageBrackets", 240, 180, false},
    {"imageCantilever", 240, 180, false},       {"imageSlab", 240, 180, false},
    {"imageAcroterium", 240, 180, false},       {"imageGeneral3D", 240, 180, false},
    {"imageOuterFrame", 240, 180, false},       {"imageCraneForces", 240, 180, false},
    {"imageTruss", 448, 168, false},            {"commandbuttonTrussType", 64, 32, true},
    {"ImagePurlins", 180, 180, false},          {"imagePurlins2D", 180, 56, false},
    {"imageBracings", 268, 132, false},         {"imageBracing1", 268, 52, false},
    {"imageBracing2", 268, 52, false},          {"commandbuttonWallBracingType", 60, 40, true},
    {"commandbuttonRoofBracing", 84, 40, true}, {"imageDeadLiveLoadRoof", 160, 100, false},
    {"imageDeadLiveLoadSlab", 160, 100, false}, {"imageLeftEavesLoad", 76, 64, false},
    {"imageRightEavesLoad", 76, 64, false},
};

const Drawn* DrawnSizeOf(const std::string& control) {
    for (const Drawn& drawn : kDrawnSizes) {
        const std::string stem = drawn.control;
        if (control == stem || (control.starts_with(stem) && stem.starts_with("commandbutton") &&
                                control.find_first_not_of("0123456789", stem.size()) == std::string::npos)) {
            return &drawn;
        }
    }
    return nullptr;
}

// The main dialog over the embedded host whose page rules run with every picture they load
// recorded: the control and the file, as the control receives it.
class PageRulePicturesTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        dialog->SetObserver(&log);
    }
    void TearDown() override {
        dialog->SetObserver(nullptr);
        PageRulesTest::TearDown();
    }

    LoadedPictures log;

    // Every sub page's refresh over each setting: the roof and truss, the slabs and eaves, the
    // purlins, the outer-frame types (a truss makes type 3 its own picture), the truss types and
    // every type of each bracing button. A setting is a few boxes ticked; the rest are cleared.
    void RunThePageRulesOverEverySetting() {
        const std::vector<std::string> boxes = {"optionbuttonSinglePitchRoof", "checkboxTruss", "checkboxSlab",
                                                "checkboxLeftSlab", "checkboxRightSlab", "checkboxLeftEaves",
                                                "optionbuttonSinglePurlins"};
        std::vector<std::vector<std::string>> settings = {
            {}, {"optionbuttonSinglePitchRoof"}, {"checkboxTruss"}, {"optionbuttonSinglePitchRoof", "checkboxTruss"},
            {"checkboxSlab"}, {"checkboxLeftSlab", "checkboxRightSlab"}, {"checkboxLeftSlab"}, {"checkboxRightSlab"},
            {"checkboxLeftEaves"}, {"optionbuttonSinglePurlins"}};
        const auto runAll = [&] {
            for (const PageNavigation::SubPageRefresh& row : modPageMngr::SubPageRefreshes()) row.refresh(*form);
        };
        const auto tick = [&](const std::vector<std::string>& ticked) {
            for (const std::string& box : boxes) {
                Item(box).SetValue(core::Variant(std::find(ticked.begin(), ticked.end(), box) != ticked.end()));
            }
        };
        for (const std::vector<std::string>& ticked : settings) {
            tick(ticked);
            runAll();
        }
        for (const bool truss : {false, true}) {
            tick(truss ? std::vector<std::string>{"checkboxTruss"} : std::vector<std::string>{});
            for (const char* type : {"LabelTypeNone", "LabelType1", "LabelType2", "labelType3"}) {
                Item("comboboxFrameType").SetValue(core::Variant(Item(type).Caption()));
                runAll();
            }
        }
        tick({"checkboxTruss"});
        for (int16_t type = 0; type <= 9; ++type) {
            form->Params().Item("TrussType")->SetValue2(static_cast<int16_t>(std::min<int>(type, 5)));
            for (int n = 1; n <= 6; ++n) form->Params().Item("WallBracingType" + std::to_string(n))->SetValue2(type);
            for (int n = 1; n <= 3; ++n) form->Params().Item("RoofBracing" + std::to_string(n))->SetValue2(std::min<int16_t>(type, 2));
            runAll();
        }
    }
};

TEST_F(PageRulePicturesTest, EveryPictureThePageRulesLoadIsShippedDecodesAndFitsItsControl) {
    RunThePageRulesOverEverySetting();
    const std::filesystem::path resources = std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "resources";
    std::set<std::string> files;
    for (const auto& [name, shown] : log.files) {
        const ui::Control& control = Item(name);
        const Drawn* drawn = DrawnSizeOf(name);
        EXPECT_NE(drawn, nullptr) << name << " shows pictures of no drawn size";
        for (const std::string& file : shown) {
            SCOPED_TRACE(file + " in " + name);
            files.insert(file);
            ASSERT_TRUE(std::filesystem::is_regular_file(resources / file));
            const ui::Picture picture = ui::Picture::FromFile(resources / file);
            ASSERT_FALSE(picture.IsEmpty()) << "does not decode";
            if (drawn) {
                EXPECT_EQ(picture.Width(), drawn->width);
                EXPECT_EQ(picture.Height(), drawn->height);
                // A corner holds no drawing: transparent on buttons, the sheet's white elsewhere.
                const std::optional<ui::Pixel> corner = picture.PixelAt(0, 0);
                ASSERT_TRUE(corner.has_value());
                EXPECT_EQ(corner->alpha, drawn->transparent ? 0 : 255);
                if (!drawn->transparent) {
                    EXPECT_EQ(corner->color, ui::Color::Rgb(255, 255, 255));
                }
            }
            // A pixel is 0.75 pt; the picture stays whole inside its control.
            EXPECT_LE(picture.Width() * 0.75, control.Width());
            EXPECT_LE(picture.Height() * 0.75, control.Height());
        }
    }
    // Every picture of the settings above: the gable and single-pitch variants, the five slab and
    // five outer-frame pictures, six truss types and the ten wall and three roof bracing types.
    EXPECT_EQ(files.size(), 58u);
    EXPECT_EQ(log.files.size(), 30u);
}

// The truss-type picker's icons, one per truss type (TrussType 0 to 5), open in a window of their
// own, 120 x 48 pixels on the dialog's colour.
TEST(PicturesTest, TheTrussTypeIconsAreShippedAndDecode) {
    for (int type = 1; type <= 6; ++type) {
        const std::string file = "TrussTypeIcon" + std::to_string(type) + ".gif";
        SCOPED_TRACE(file);
        const ui::Picture picture = ui::Picture::FromFile(std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / "resources" / file);
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.Width(), 120);
        EXPECT_EQ(picture.Height(), 48);
        const std::optional<ui::Pixel> corner = picture.PixelAt(0, 0);
        ASSERT_TRUE(corner.has_value());
        EXPECT_EQ(corner->alpha, 0);
    }
}

TEST(PicturesTest, EveryPictureOfTheDesignLoadsAndFitsItsImage) {
    const std::unique_ptr<ui::Form> dialog = MainDialogDesign::Load();
    for (const char* name : {"imageOK", "imageInactive", "imageError", "ImageCurrent", "ImageWord", "ImageOO", "ImageHTML",
                             "imageSnowWindAdvanced", "imageLeftCantileverPurlin", "imageRightCantileverPurlin",
                             "imageSnowWindLoad"}) {
        const ui::Control& image = dialog->Item(name);
        ASSERT_FALSE(image.Picture().IsEmpty()) << name;
        EXPECT_LE(image.Picture().Width() * 0.75, image.Width() + 1e-9) << name;
        EXPECT_LE(image.Picture().Height() * 0.75, image.Height() + 1e-9) << name;
    }
}

// The loader leaves a control whose picture file is missing without one and only logs it: every
// file the design names is checked here, and each picture fits its control.
TEST(PicturesTest, EveryPictureFileTheDesignNamesExistsAndFitsItsControl) {
    std::ifstream file(MainDialogDesign::Path());
    const std::string design((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex named(R"re(<\w+ name="(\w+)" picture="([^"]+)")re");
    const std::unique_ptr<ui::Form> dialog = MainDialogDesign::Load();
    int pictures = 0;
    for (auto match = std::sregex_iterator(design.begin(), design.end(), named); match != std::sregex_iterator(); ++match) {
        ++pictures;
        const std::string name = (*match)[1];
        const std::filesystem::path path = std::filesystem::path(MainDialogDesign::Path()).parent_path() / (*match)[2].str();
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name << ": " << path;
        const ui::Control& control = dialog->Item(name);
        ASSERT_FALSE(control.Picture().IsEmpty()) << name;
        EXPECT_LE(control.Picture().Width() * 0.75, control.Width() + 1e-9) << name;
        EXPECT_LE(control.Picture().Height() * 0.75, control.Height() + 1e-9) << name;
    }
    EXPECT_EQ(pictures, 15);
}

const ui::Control* PageOf(const ui::Control& control) {
    for (const ui::Control* up = control.Parent(); up; up = up->Parent()) {
        if (dynamic_cast<const ui::Page*>(up)) return up;
    }
    return nullptr;
}

// The names a picture writes beside its dimensions, read from its drawing's source.
std::set<std::string> NamesDrawnIn(const std::string& gif) {
    const std::filesystem::path source = std::filesystem::path(ZORVAN_SOURCE_DATA_DIR).parent_path() / "scripts" /
                                         "pictures" / "svg" / std::filesystem::path(gif).replace_extension(".svg");
    std::ifstream file(source);
    EXPECT_TRUE(file.good()) << source;
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex text(R"re(<text[^>]*>([^<]*)</text>)re");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), text); match != std::sregex_iterator(); ++match) {
        names.insert((*match)[1]);
    }
    return names;
}

// A box's symbol label and the picture beside it name the same dimension: every symbol of a page is
// drawn in one of the pictures that page shows, and every name those pictures draw labels a box.
TEST_F(PageRulePicturesTest, TheSymbolsOfEachPageAreTheNamesItsPicturesDraw) {
    RunThePageRulesOverEverySetting();
    std::map<const ui::Control*, std::set<std::string>> drawn, labelled;
    for (const auto& [control, files] : log.files) {
        std::set<std::string>& names = drawn[PageOf(Item(control))];
        for (const std::string& file : files) names.merge(NamesDrawnIn(file));
    }
    int symbols = 0;
    for (const ui::Control* control : dialog->Controls()) {
        if (control->Name().rfind("labelSymbol", 0) != 0) continue;
        ++symbols;
        labelled[PageOf(*control)].insert(control->Caption());
        EXPECT_TRUE(drawn[PageOf(*control)].contains(control->Caption())) << control->Name() << " " << control->Caption();
    }
    for (const auto& [page, names] : drawn) {
        for (const std::string& name : names) {
            EXPECT_TRUE(labelled[page].contains(name)) << page->Name() << " draws " << name << " beside no box";
        }
    }
    EXPECT_EQ(symbols, 53);
}

}  // namespace
