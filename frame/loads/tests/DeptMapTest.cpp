#include "frame/loads/ModFrance.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ModFrance::DeptBox;

namespace {

constexpr ui::Color kWhite = ui::Color::Rgb(255, 255, 255);
constexpr ui::Color kCyan = ui::Color::Rgb(0, 255, 255);
constexpr ui::Color kLightGrey = ui::Color::Rgb(178, 178, 178);

const DeptBox& Row(int row) { return ModFrance::DeptMapTable()[size_t(row - 1)]; }

// A map picture of the departments of the rows given, each a rectangle inside its box in its own
// colour with a black frame, on the grey background.
class MapPicture {
public:
    MapPicture() : raster_{ModFrance::kMapWidth, ModFrance::kMapHeight, {}} {
        raster_.pixels.assign(size_t(raster_.width) * size_t(raster_.height), Pixel(ModFrance::kMapBackground));
    }
    void Rect(int x1, int y1, int x2, int y2, ui::Color colour) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) Set(x, y, colour);
        }
    }
    void Department(const DeptBox& row) {
        Rect(row.x1 + 2, row.y1 + 2, row.x2 - 2, row.y2 - 2, ModFrance::kMapBorder);
        Rect(row.x1 + 3, row.y1 + 3, row.x2 - 3, row.y2 - 3, row.color);
    }
    void Set(int x, int y, ui::Color colour) { raster_.pixels[size_t(y) * size_t(raster_.width) + size_t(x)] = Pixel(colour); }
    ui::Picture Picture() const { return ui::Picture::FromRaster(raster_); }

private:
    static uint32_t Pixel(ui::Color colour) { return 0xFF000000u | colour.value(); }
    ui::Raster raster_;
};

class DeptMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModFrance::ResetState();
        image = &form.Add<ui::Image>("imageSnowWindLoad");
        image->SetWidth(ModFrance::kMapWidth * 0.75);
        image->SetHeight(ModFrance::kMapHeight * 0.75);
        ModFrance::State& s = ModFrance::state();
        s.gDeptNames.assign(99, "");
        s.gDeptNames[55] = "59 Nord";
        s.gDeptNames[58] = "62 Pas-de-Calais";
        s.gDeptCount = 97;
    }
    void TearDown() override { ModFrance::ResetState(); }

    void Show(const MapPicture& picture) { image->SetPicture(picture.Picture()); }
    // Nord (white) and Pas-de-Calais (cyan), which overlaps it; the mouse over Nord.
    void ShowNordAndHighlightIt() {
        MapPicture picture;
        picture.Department(Row(1));
        picture.Department(Row(2));
        Show(picture);
        MoveTo(215, 20);
    }
    // The mouse over the middle of a pixel of the picture.
    void MoveTo(int x, int y) { ModFrance::MapMouseMove(*image, (x + 0.5) * 0.75, (y + 0.5) * 0.75); }
    ui::Color Shown(int x, int y) const { return *image->ShownColor(x, y); }
    static ModFrance::State& S() { return ModFrance::state(); }

    ui::Form form{"frmMain"};
    ui::Image* image = nullptr;
};

}  // namespace

TEST(DeptMapTableTest, HighlightShadesOfTheSevenColours) {
    struct Case {
        ui::Color colour, flagFalse, flagTrue;
    };
    const std::vector<Case> cases = {
        {kWhite, {ui::Color::Rgb(178, 178, 178)}, {ui::Color::Rgb(255, 255, 255)}},
        {ui::Color::Rgb(0, 0, 255), ui::Color::Rgb(178, 178, 255), ui::Color::Rgb(0, 0, 178)},
        {ui::Color::Rgb(0, 255, 0), ui::Color::Rgb(0, 178, 0), ui::Color::Rgb(178, 255, 178)},
        {kCyan, ui::Color::Rgb(0, 178, 178), ui::Color::Rgb(178, 255, 255)},
        {ui::Color::Rgb(255, 0, 0), ui::Color::Rgb(255, 178, 178), ui::Color::Rgb(178, 0, 0)},
        {ui::Color::Rgb(255, 0, 255), ui::Color::Rgb(178, 0, 178), ui::Color::Rgb(255, 178, 255)},
        {ui::Color::Rgb(255, 255, 0), ui::Color::Rgb(178, 178, 0), ui::Color::Rgb(255, 255, 178)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModFrance::HighlightColor(c.colour, false), c.flagFalse) << c.colour.value();
        EXPECT_EQ(ModFrance::HighlightColor(c.colour, true), c.flagTrue) << c.colour.value();
    }
}

TEST(DeptMapTableTest, TheBoxIsSearchedEnlargedByAQuarterAndTiesGoToTheEarlierRow) {
    ModFrance::ResetState();
    const DeptBox& nord = Row(1);  // 172..231 x 0..48, searched over 164..240 x -6..54
    auto hits = [&](int x, int y) {
        int32_t best = 10000;
        return ModFrance::HitDeptBox(x, y, best, nord.x1, nord.y1, nord.x2, nord.y2, kWhite, kWhite);
    };
    EXPECT_TRUE(hits(164, -6));
    EXPECT_TRUE(hits(240, 54));
    EXPECT_FALSE(hits(163, 24));
    EXPECT_FALSE(hits(241, 24));
    EXPECT_FALSE(hits(202, 55));
    int32_t best = 10000;
    EXPECT_FALSE(ModFrance::HitDeptBox(202, 24, best, nord.x1, nord.y1, nord.x2, nord.y2, kWhite, kCyan));  // other colour
    EXPECT_TRUE(ModFrance::HitDeptBox(202, 28, best, 192, 18, 212, 38, kWhite, kWhite));
    EXPECT_EQ(best, 0);
    // At the same distance a later box does not replace the earlier one.
    best = 4;
    EXPECT_FALSE(ModFrance::HitDeptBox(202, 28, best, 196, 18, 216, 38, kWhite, kWhite));
    EXPECT_TRUE(ModFrance::HitDeptBox(202, 28, best, 195, 18, 215, 38, kWhite, kWhite));
    EXPECT_EQ(best, 3);
}

TEST_F(DeptMapTest, TheDepartmentUnderTheMouseIsHighlightedAndSelected) {
    ShowNordAndHighlightIt();
    EXPECT_EQ(S().gHoverDept, 55);
    EXPECT_EQ(S().gSelectedDept, 55);
    EXPECT_EQ(ModFrance::GetDeptName(false), "59 Nord");
    EXPECT_EQ(Shown(215, 20), kLightGrey);
    EXPECT_EQ(Shown(227, 4), kLightGrey);
    EXPECT_EQ(Shown(228, 4), kWhite);  // a run's last pixel is not painted, as a line is drawn
    const int32_t runs = S().gSegCount;

    // Within the highlighted department, on the background and on a border nothing changes.
    MoveTo(220, 30);
    EXPECT_EQ(S().gHoverDept, 55);
    EXPECT_EQ(S().gSegCount, runs);
    MoveTo(100, 200);
    EXPECT_EQ(S().gHoverDept, 55);
    EXPECT_EQ(S().gSelectedDept, 55);
    S().gSelectedDept = 7;
    MoveTo(201, 20);  // black frame
    EXPECT_EQ(S().gSelectedDept, 7);
    EXPECT_EQ(S().gHoverDept, 55);
    EXPECT_EQ(S().gSegCount, runs);

    // Another department: the first takes its own colour back.
    MoveTo(165, 10);
    EXPECT_EQ(S().gHoverDept, 58);
    EXPECT_EQ(ModFrance::GetDeptName(true), "62 Pas-de-Calais");
    EXPECT_EQ(Shown(215, 20), kWhite);
    EXPECT_EQ(Shown(165, 10), ui::Color::Rgb(0, 178, 178));
}

// Rows 11 to 13 share one box (154..187 x 69..116) and differ only by their colour: the colour
// under the mouse picks the department, and each is highlighted and restored in its own colour.
TEST_F(DeptMapTest, DepartmentsSharingABoxAreToldApartByTheirColour) {
    MapPicture picture;
    picture.Rect(156, 71, 185, 114, ModFrance::kMapBorder);
    picture.Rect(157, 72, 165, 113, Row(11).color);  // 74 magenta
    picture.Rect(167, 72, 174, 113, Row(12).color);  // 91 white
    picture.Rect(176, 72, 184, 113, Row(13).color);  // 71 red
    Show(picture);
    struct Case {
        int x, row;
        ui::Color highlight;
    };
    const std::vector<Case> cases = {
        {160, 11, ui::Color::Rgb(178, 0, 178)},
        {170, 12, kLightGrey},
        {180, 13, ui::Color::Rgb(255, 178, 178)},
    };
    for (const Case& c : cases) {
        MoveTo(c.x, 92);
        EXPECT_EQ(S().gHoverDept, Row(c.row).id) << c.x;
        EXPECT_EQ(Shown(c.x, 92), c.highlight) << c.x;
    }
    EXPECT_EQ(Shown(160, 92), Row(11).color);
    EXPECT_EQ(Shown(170, 92), Row(12).color);
}

TEST_F(DeptMapTest, ANewHighlightBlinksThreeTimesAndStopBlinkKeepsItsShade) {
    ShowNordAndHighlightIt();
    std::vector<ui::Color> shades;
    for (int tick = 0; tick < 7; ++tick) {
        ModFrance::BlinkDept();
        shades.push_back(Shown(215, 20));
    }
    EXPECT_EQ(shades, (std::vector<ui::Color>{kWhite, kLightGrey, kWhite, kLightGrey, kWhite, kLightGrey, kLightGrey}));
    EXPECT_EQ(S().gBlinkCount, 3);

    MoveTo(165, 10);  // another department blinks from the start
    ModFrance::BlinkDept();
    ModFrance::StopBlink();
    ModFrance::BlinkDept();
    EXPECT_EQ(Shown(165, 10), ui::Color::Rgb(178, 255, 255));
}

TEST_F(DeptMapTest, AClimateLoadForgetsTheHighlightAndWipesItsDrawing) {
    ShowNordAndHighlightIt();
    ModFrance::LoadClimDb("");  // no file services: only the map is reset
    EXPECT_EQ(S().gHoverDept, 0);
    EXPECT_EQ(S().gSelectedDept, 0);
    EXPECT_EQ(S().gSegCount, 0);
    EXPECT_FALSE(image->HasDrawing());
    ModFrance::BlinkDept();
    EXPECT_FALSE(image->HasDrawing());
    // The old department's runs are not painted black when the next one is highlighted.
    MoveTo(165, 10);
    EXPECT_EQ(Shown(215, 20), kWhite);
}

TEST_F(DeptMapTest, NamesAreEmptyBeyondTheDepartmentsAndBeforeAnyLoad) {
    S().gDeptNames.assign(3, "x");
    S().gDeptCount = 1;
    S().gSelectedDept = 55;
    EXPECT_EQ(ModFrance::GetDeptName(true), "");
    S().gDeptCount = 0;
    S().gSelectedDept = 1;
    EXPECT_EQ(ModFrance::GetDeptName(true), "");
}

TEST_F(DeptMapTest, AHighlightKeepsAtMost255Runs) {
    // A comb: a solid top row and teeth one pixel apart below it; far more runs than can be kept.
    const DeptBox& finistere = Row(29);  // 30 white, 1..39 x 71..126
    MapPicture picture;
    picture.Rect(2, 72, 38, 125, ModFrance::kMapBorder);
    picture.Rect(3, 73, 37, 73, finistere.color);
    for (int x = 3; x <= 37; x += 2) picture.Rect(x, 74, x, 124, finistere.color);
    Show(picture);
    MoveTo(20, 73);
    EXPECT_EQ(S().gHoverDept, 30);
    EXPECT_EQ(S().gSegCount, ModFrance::kMaxDeptSegments);
}
