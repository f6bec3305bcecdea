/*
 * Finds the department under the mouse by the colour of the pixel there and by distance to box
 * centres, then fills that department on the picture and blinks it. MapMouseMove picks a table row
 * and hands it to SetHoverDept, which paints the old runs back, collects new ones with ScanFill
 * and draws them in a highlight shade; BlinkDept later redraws the same runs. The runs, the plain
 * colour and the blink state live in state(), so the old runs must be painted back before any of
 * these is replaced. Mouse positions are used as picture pixels for the fill and as map units for
 * the boxes.
 */
#include "frame/loads/ModFrance.h"

#include "platform/core/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

#include <cmath>
#include <deque>

namespace ModFrance {

namespace {

// Colours are compared for exact equality with the pixels shown, so a department is found and
// filled only where the picture holds precisely its table colour.
constexpr ui::Color kBlue = ui::Color::Rgb(0, 0, 255);
constexpr ui::Color kGreen = ui::Color::Rgb(0, 255, 0);
constexpr ui::Color kCyan = ui::Color::Rgb(0, 255, 255);
constexpr ui::Color kRed = ui::Color::Rgb(255, 0, 0);
constexpr ui::Color kMagenta = ui::Color::Rgb(255, 0, 255);
constexpr ui::Color kYellow = ui::Color::Rgb(255, 255, 0);
constexpr ui::Color kWhite = ui::Color::Rgb(255, 255, 255);

// Identifier, colour and box (x1, y1, x2, y2) in map space of each department drawn. The
// departments around Paris without a row of their own (88 to 90) are drawn with Paris; rows 11 to
// 13 and rows 69 and 70 share one box and differ only by their colour.
constexpr std::array<DeptBox, 93> kDeptTable = {{
    {55, kWhite, 172, 0, 231, 48},
    {58, kCyan, 159, 3, 203, 44},
    {76, kMagenta, 156, 26, 202, 61},
    {72, kWhite, 121, 33, 168, 75},
    {56, kGreen, 156, 50, 204, 82},
    {2, kBlue, 192, 38, 230, 88},
    {8, kYellow, 214, 29, 255, 79},
    {51, kCyan, 68, 41, 106, 107},
    {14, kGreen, 87, 54, 136, 89},
    {28, kCyan, 121, 56, 171, 96},
    {74, kMagenta, 154, 69, 187, 116},
    {91, kWhite, 154, 69, 187, 116},
    {71, kRed, 154, 69, 187, 116},
    {87, kCyan, 170, 75, 187, 116},
    {73, kYellow, 173, 75, 210, 120},
    {92, kRed, 200, 60, 249, 105},
    {96, kMagenta, 239, 55, 268, 105},
    {95, kWhite, 245, 52, 297, 110},
    {53, kCyan, 266, 59, 315, 102},
    {63, kMagenta, 289, 76, 328, 120},
    {64, kBlue, 287, 106, 322, 153},
    {84, kYellow, 253, 94, 306, 132},
    {93, kGreen, 230, 89, 270, 141},
    {10, kBlue, 197, 89, 246, 132},
    {85, kWhite, 185, 103, 229, 150},
    {46, kGreen, 149, 102, 200, 146},
    {29, kBlue, 134, 81, 172, 125},
    {57, kYellow, 95, 72, 149, 114},
    {30, kWhite, 1, 71, 39, 126},
    {52, kCyan, 22, 100, 69, 140},
    {36, kMagenta, 58, 82, 103, 133},
    {45, kGreen, 51, 124, 98, 163},
    {50, kBlue, 78, 121, 126, 161},
    {68, kRed, 104, 94, 149, 138},
    {42, kYellow, 131, 118, 179, 156},
    {23, kYellow, 23, 70, 77, 115},
    {94, kWhite, 81, 89, 122, 133},
    {38, kGreen, 115, 125, 157, 173},
    {18, kMagenta, 161, 130, 201, 184},
    {54, kRed, 186, 134, 228, 177},
    {22, kMagenta, 216, 118, 255, 169},
    {66, kRed, 245, 116, 297, 158},
    {86, kWhite, 282, 127, 309, 152},
    {26, kCyan, 261, 135, 299, 187},
    {40, kYellow, 245, 146, 277, 193},
    {67, kBlue, 204, 150, 259, 199},
    {3, kYellow, 170, 166, 219, 206},
    {24, kRed, 145, 177, 187, 220},
    {83, kMagenta, 129, 183, 169, 220},
    {37, kBlue, 139, 146, 175, 196},
    {82, kCyan, 112, 146, 149, 197},
    {75, kMagenta, 89, 148, 124, 201},
    {81, kRed, 57, 149, 106, 190},
    {17, kYellow, 75, 174, 116, 229},
    {16, kGreen, 102, 185, 143, 230},
    {34, kMagenta, 73, 208, 124, 272},
    {25, kBlue, 109, 202, 153, 259},
    {19, kCyan, 142, 205, 184, 243},
    {47, kYellow, 132, 231, 172, 266},
    {15, kGreen, 157, 213, 206, 255},
    {59, kWhite, 173, 189, 218, 229},
    {44, kYellow, 186, 215, 234, 252},
    {43, kRed, 201, 184, 243, 235},
    {65, kGreen, 223, 182, 246, 226},
    {1, kRed, 235, 178, 275, 219},
    {70, kMagenta, 261, 176, 308, 219},
    {69, kGreen, 257, 200, 313, 241},
    {39, kWhite, 237, 199, 282, 253},
    {4, kYellow, 254, 232, 311, 290},
    {5, kRed, 254, 232, 311, 290},
    {27, kBlue, 233, 218, 271, 277},
    {7, kCyan, 212, 226, 250, 271},
    {49, kRed, 185, 235, 223, 274},
    {12, kMagenta, 159, 234, 204, 292},
    {77, kCyan, 141, 262, 187, 301},
    {48, kGreen, 104, 239, 167, 286},
    {33, kRed, 103, 263, 147, 305},
    {41, kWhite, 55, 246, 118, 297},
    {60, kYellow, 59, 282, 114, 324},
    {61, kGreen, 94, 284, 130, 339},
    {32, kMagenta, 114, 274, 171, 331},
    {9, kBlue, 129, 299, 168, 333},
    {62, kYellow, 149, 314, 203, 344},
    {11, kGreen, 150, 288, 203, 329},
    {35, kWhite, 174, 271, 227, 312},
    {31, kYellow, 197, 250, 244, 301},
    {80, kMagenta, 234, 263, 274, 295},
    {13, kBlue, 224, 276, 273, 324},
    {79, kCyan, 254, 278, 303, 323},
    {6, kWhite, 283, 252, 327, 298},
    {20, kMagenta, 293, 303, 328, 344},
    {78, kBlue, 127, 253, 164, 288},
    {21, kBlue, 289, 328, 317, 380},
}};

constexpr std::array<ui::Color, 7> kMapColors = {kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};

// Rounds to the nearest whole number, halves to the even one.
int32_t Nearest(double v) { return static_cast<int32_t>(core::RoundHalfEven(v)); }

// A pixel without a shown colour counts as not matching, so a fill stops there.
bool IsFillColor(const ui::Image& map, int x, int y, ui::Color fill) {
    const std::optional<ui::Color> shown = map.ShownColor(x, y);
    return shown && *shown == fill;
}

}  // namespace

const std::array<DeptBox, 93>& DeptMapTable() { return kDeptTable; }
const std::array<ui::Color, 7>& DeptMapColors() { return kMapColors; }

// The box test needs map units: on a picture 654 pixels wide, pixel x = 100 becomes 100 * 327 /
// 654 = 50. The unscaled pixel is kept for the fill, which works on the picture itself.
void MapMouseMove(ui::Image& map, double X, double Y) {
    State& s = state();
    const std::optional<ui::PixelPoint> pixel = map.PixelAtPoint(X, Y);
    if (!pixel) return;
    const std::optional<ui::Color> shown = map.ShownColor(pixel->x, pixel->y);
    if (!shown) return;
    const ui::Color hitColour = *shown;
    if (hitColour == kMapBorder) return;  // a border changes nothing
    const ui::Picture& picture = map.Picture();
    const int32_t mapX = Nearest(static_cast<double>(pixel->x) * kMapWidth / picture.Width());
    const int32_t mapY = Nearest(static_cast<double>(pixel->y) * kMapHeight / picture.Height());
    // Set before SetHoverDept, because restoring, scanning and drawing all go through this
    // pointer.
    s.gMapDrawDC = &map;

    // Over the background the candidate stays 0, which SetHoverDept ignores: leaving the country
    // keeps the last highlight.
    int32_t candidate = 0;
    ui::Color candidateColour;
    if (!(hitColour == kMapBackground)) {
        // Starting from the current department means that a colour matching no row changes
        // nothing.
        candidate = s.gHoverDept;
        // Larger than any distance within an enlarged box, so the first match is accepted.
        int32_t best = 10000;
        for (const DeptBox& row : kDeptTable) {
            // The highlighted department is on screen in its shade, not its table colour, so it
            // must be compared in that shade to be found again.
            const ui::Color colour = DeptMapColor(row.id, row.color);
            if (HitDeptBox(mapX, mapY, best, row.x1, row.y1, row.x2, row.y2, colour, hitColour)) {
                candidate = row.id;
                candidateColour = colour;
            }
        }
    }
    if (candidate != s.gHoverDept) SetHoverDept(candidate, candidateColour, *pixel);
    // Done on every move that gets this far, so a department selected through the place list gives
    // way to the highlighted one.
    if (s.gHoverDept > 0) s.gSelectedDept = s.gHoverDept;
}

// Id 0 reads entry 0, which is empty unless the climate file has a row with that id.
std::string GetDeptName(bool selected) {
    const State& s = state();
    if (s.gDeptCount <= 0) return "";
    const int32_t id = selected ? s.gSelectedDept : s.gHoverDept;
    // A map identifier beyond the departments of a smaller climate file names none.
    if (id < 0 || static_cast<size_t>(id) >= s.gDeptNames.size()) return "";
    return s.gDeptNames[static_cast<size_t>(id)];
}

// The edges belong to the box. d is the distance to the centre in whole units, and is written only
// when the point is inside.
bool PointInBox(int32_t x, int32_t y, int32_t& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    const int32_t cx = Nearest((x1 + x2) / 2.0);
    const int32_t cy = Nearest((y1 + y2) / 2.0);
    const double dx = x - cx;
    const double dy = y - cy;
    d = Nearest(std::sqrt(dx * dx + dy * dy));
    return true;
}

bool HitDeptBox(int32_t x, int32_t y, int32_t& best, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                ui::Color deptColour, ui::Color hitColour) {
    // The box is searched enlarged by a quarter around its centre, so that a department drawn a
    // little beyond its box is still found.
    const int32_t cx = Nearest((x1 + x2) / 2.0);
    const int32_t cy = Nearest((y1 + y2) / 2.0);
    // For the box 172, 0, 231, 48 the centre is (202, 24), the half width 30 grows to 38 and the
    // half height 24 to 30, so x from 164 to 240 and y from -6 to 54 are accepted.
    const int32_t ew = Nearest(Nearest((x2 - x1) / 2.0) * 1.25);
    const int32_t eh = Nearest(Nearest((y2 - y1) / 2.0) * 1.25);
    int32_t d = 0;
    if (!PointInBox(x, y, d, cx - ew, cy - eh, cx + ew, cy + eh)) return false;
    // Rows sharing one box have equal distances, so only the colour tells them apart.
    if (!(deptColour == hitColour)) return false;
    // At equal distance the earlier row wins, which makes the table order matter.
    if (d >= best) return false;
    best = d;
    return true;
}

void SplitRgb(ui::Color colour, int& r, int& g, int& b) {
    r = colour.Red();
    g = colour.Green();
    b = colour.Blue();
}

// Blue (0, 0, 255) gives dark 765 and light 255, so it counts as dark: false lightens it to (178,
// 178, 255), true darkens it to (0, 0, 178). Yellow counts as light: false gives (178, 178, 0),
// true gives (255, 255, 178).
ui::Color HighlightColor(ui::Color colour, bool darken) {
    int r = 0, g = 0, b = 0;
    SplitRgb(colour, r, g, b);
    // Green weighs double, as the eye sees it: a light colour is darkened, a dark one lightened,
    // and the flag swaps the two so that a blink alternates between them.
    const int dark = (255 - r) + 2 * (255 - g) + (255 - b);
    const int light = r + 2 * g + b;
    // The factor 0.9 settles ties: green has 510 on both sides, 459 is below 510, and it is
    // treated as light.
    const bool down = dark * 0.9 >= light ? darken : !darken;
    auto shade = [down](int c) { return down ? Nearest(c - c * 0.3) : Nearest(c + (255 - c) * 0.7); };
    return ui::Color::Rgb(shade(r), shade(g), shade(b));
}

// Right only while gBlinkState matches the shade last drawn, so the two must change together.
ui::Color DeptMapColor(int32_t id, ui::Color colour) {
    const State& s = state();
    return id == s.gHoverDept ? HighlightColor(colour, s.gBlinkState) : colour;
}

void SetHoverDept(int32_t id, ui::Color colour, const ui::PixelPoint& from) {
    State& s = state();
    if (id == s.gHoverDept || id == 0) return;
    // Needs the old colour and the old runs, both replaced by the steps below.
    RestoreDeptColor();
    s.gHoverDept = id;
    s.gHoverColor = colour;
    HighlightDept(from);
}

void HighlightDept(const ui::PixelPoint& from) {
    State& s = state();
    ClearDeptSegments();
    // Must precede the drawing: the scan looks for the plain colour, which the highlight paints
    // over.
    ScanFill(from);
    // Matches the false passed to HighlightColor below; the zero count lets the ticks start
    // blinking.
    s.gBlinkState = false;
    s.gBlinkCount = 0;
    DrawDeptSegments(HighlightColor(s.gHoverColor, false));
}

// The runs and gHoverDept stay as they are; only the pixels change.
void RestoreDeptColor() { DrawDeptSegments(state().gHoverColor); }

void DrawDeptSegments(ui::Color colour) {
    State& s = state();
    if (!s.gMapDrawDC) return;
    for (int32_t i = 0; i < s.gSegCount; ++i) s.gMapDrawDC->DrawRun(s.gSegX1[i], s.gSegX2[i], s.gSegY[i], colour);
}

// Breadth-first fill by horizontal runs. It appends to the stored runs, so the caller clears them
// first, and it adds none when the starting pixel lacks the department's colour.
void ScanFill(const ui::PixelPoint& from) {
    State& s = state();
    ui::Image* map = s.gMapDrawDC;
    if (!map) return;
    const int width = map->Picture().Width();
    const int height = map->Picture().Height();
    const ui::Color fill = s.gHoverColor;
    if (!IsFillColor(*map, from.x, from.y, fill)) return;

    // Runs in the order they are reached from the mouse row, each with the number of rows walked
    // to reach it (1 for the mouse row); a run at the deepest level is kept but not followed.
    struct Run {
        int x1, x2, y, depth;
    };
    // One flag per pixel, so that no run is queued twice and the walk ends.
    std::vector<bool> seen(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    auto at = [width](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); };
    // Widens a pixel to its whole run and marks it at once, before it leaves the queue, since
    // several neighbouring runs may touch it.
    auto runAt = [&](int x, int y, int depth) {
        int x1 = x;
        int x2 = x;
        while (x1 > 0 && IsFillColor(*map, x1 - 1, y, fill)) --x1;
        while (x2 + 1 < width && IsFillColor(*map, x2 + 1, y, fill)) ++x2;
        for (int i = x1; i <= x2; ++i) seen[at(i, y)] = true;
        return Run{x1, x2, y, depth};
    };
    std::deque<Run> queue{runAt(from.x, from.y, 1)};
    // First in, first out: if the segment store fills up, the runs kept are those reached in the
    // fewest rows from the mouse.
    while (!queue.empty()) {
        const Run run = queue.front();
        queue.pop_front();
        AddDeptSegment(run.x1, run.x2, run.y);
        // With a depth of 50 the fill reaches at most 49 rows above and below the mouse row.
        if (run.depth >= kMaxScanDepth) continue;
        for (const int row : {run.y - 1, run.y + 1}) {
            if (row < 0 || row >= height) continue;
            // Runs touching this one, corners included, as a row-by-row fill meets them.
            for (int x = std::max(run.x1 - 1, 0); x <= std::min(run.x2 + 1, width - 1); ++x) {
                if (seen[at(x, row)] || !IsFillColor(*map, x, row, fill)) continue;
                queue.push_back(runAt(x, row, run.depth + 1));
            }
        }
    }
}

// Old coordinates stay in the arrays, but only entries below the count are read.
void ClearDeptSegments() { state().gSegCount = 0; }

// When the store is full the run is dropped and false returned; ScanFill carries on regardless.
bool AddDeptSegment(int32_t x1, int32_t x2, int32_t y) {
    State& s = state();
    if (s.gSegCount >= kMaxDeptSegments) return false;
    s.gSegX1[s.gSegCount] = x1;
    s.gSegX2[s.gSegCount] = x2;
    s.gSegY[s.gSegCount] = y;
    ++s.gSegCount;
    return true;
}

// A blink is two ticks, counted when the first shade returns. With kBlinks at 3 the sixth redraw
// is the last and leaves the shade HighlightDept drew.
void BlinkDept() {
    State& s = state();
    if (s.gBlinkCount >= kBlinks || s.gSegCount <= 0) return;
    s.gBlinkState = !s.gBlinkState;
    if (!s.gBlinkState) ++s.gBlinkCount;
    DrawDeptSegments(HighlightColor(s.gHoverColor, s.gBlinkState));
}

// gBlinkState is left alone, so it still tells DeptMapColor which shade is on the picture.
void StopBlink() { state().gBlinkCount = kBlinks; }

}  // namespace ModFrance
