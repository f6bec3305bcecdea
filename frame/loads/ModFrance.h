#pragma once

#include "platform/ui/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class clRParamForm;

namespace ui {
class ComboBox;
class Control;
class Image;
struct PixelPoint;
}  // namespace ui

// The climate data of the Snow & Wind page (docs/climate-data.md): the departments and cantons of
// the climate file chosen by the snow and wind code, the wind and snow regions of each canton, the
// site's wind pressure, and the clickable department map shown by the image imageSnowWindLoad.
namespace ModFrance {

// The department map's geometry: one map unit per pixel of the shipped picture.
inline constexpr int kMapWidth = 327;
inline constexpr int kMapHeight = 380;
// The grey around the country and the black of the borders.
inline constexpr ui::Color kMapBackground = ui::Color::Rgb(0xE8, 0xE8, 0xE8);
inline constexpr ui::Color kMapBorder = ui::Color::Rgb(0, 0, 0);
// Runs of one highlight and nested rows of the fill that finds them.
inline constexpr int kMaxDeptSegments = 255;
inline constexpr int kMaxScanDepth = 50;
// Blinks of a newly highlighted department.
inline constexpr int16_t kBlinks = 3;

// Columns of gWindValues and gSnowValues.
enum WindColumn { kWindNormal = 0, kWindExtreme, kKsProtected, kKsNormal, kKsExposed };

struct State {
    // Department names by department number, entries 0 to the highest id + 1 (at least
    // gDeptCount + 1); numbers without a row stay empty. gDeptCount: the rows read.
    std::vector<std::string> gDeptNames;
    int16_t gDeptCount = 0;
    // Canton names and (department, wind region, snow region) by canton row, entries 0 to
    // gCantonCount + 1; the rows read are 0 to gCantonCount - 1.
    std::vector<std::string> gCantonNames;
    std::vector<std::array<int16_t, 3>> gCantonInfo;
    int16_t gCantonCount = 0;
    // The five columns of Snows and Winds by row; the row of Winds at position r is wind region r.
    std::vector<std::array<double, 5>> gSnowValues;
    std::vector<std::array<double, 5>> gWindValues;
    int16_t gWindCount = 0;
    std::array<std::string, 5> gWindRegionNames;
    std::array<std::string, 8> gSnowRegionNames;
    int32_t gSelectedDept = 0;
    std::string gLastPlace;
    std::string gLastSnowWindCode;

    // The department map.
    // The image the highlight is drawn on (the one the mouse moved over last); not owned.
    ui::Image* gMapDrawDC = nullptr;
    int32_t gHoverDept = 0;
    ui::Color gHoverColor = kMapBorder;
    std::array<int32_t, 257> gSegX1{}, gSegX2{}, gSegY{};
    int32_t gSegCount = 0;
    bool gBlinkState = false;
    int16_t gBlinkCount = 0;
};
State& state();
// A new run: nothing loaded, nothing highlighted, no image remembered.
void ResetState();

// Climate tables.

// Loads the tables of "cfr099.xml" when the code names the 1999 wind map ("99" anywhere in it),
// else of "cfr0.xml", found by the data-file locator. Each step that fails is skipped without a
// message; a table that cannot be read keeps what the previous load gave.
void LoadClimDb(const std::string& snowWindCode);
// The department names in number order, every id that has a name; always True.
bool FillDeptList(ui::ComboBox* combo);
// The text with each "<key>" replaced by the caption of the string-table label "lbClim" + key;
// core::UiError for a key without a label. A "<" without a ">" after it is dropped.
std::string ExpandClimText(const std::string& text);
// Rebuilds the canton list when the place or the code changed since the last time, then shows
// the canton's regions. A place that names no department lists no canton.
void OnPlaceChange(ui::ComboBox& place, ui::ComboBox& canton, ui::Control& windBox, ui::Control& snowBox,
                   const std::string& snowWindCode);
void ShowCantonRegions(ui::Control& canton, ui::Control& windBox, ui::Control& snowBox, ui::Control& place);
// The canton row of the canton shown in the department shown; -1 when none.
int16_t FindCanton(const ui::Control& canton, const ui::Control& place);
// The number of the department shown; -1 when none.
int16_t FindDept(const ui::Control& place);
// The names of the loaded file's regions; "" outside 1 to 5 (wind) and 1 to 8 (snow).
std::string WindRegionName(int16_t region);
std::string SnowRegionName(int16_t region);
// "ManualWindPressure" := pressure of the canton's wind region (normal or extreme) times the
// site factor, times 10; nothing while the form shows parameters or when the pressures are typed
// by hand; 0 when the canton or its region's values are unknown.
void UpdateWindPressure(clRParamForm& ParamForm);
// The snow options compute nothing from the climate data: the snow is the host's business.
void OnSnowOptionChange(clRParamForm& ParamForm);

// Department map.

// One row of the map table: a department's identifier (its number in the climate file), its own
// colour and its box in map space.
struct DeptBox {
    int32_t id;
    ui::Color color;
    int32_t x1, y1, x2, y2;
};
// The 93 departments drawn on the map, in search order.
const std::array<DeptBox, 93>& DeptMapTable();
// The seven colours of the map.
const std::array<ui::Color, 7>& DeptMapColors();

// The mouse moved over the map image, at (X, Y) points from its top-left corner: highlights the
// department under it and makes it the selected one. A black border changes nothing.
void MapMouseMove(ui::Image& map, double X, double Y);
// The name of the selected (True) or highlighted (False) department; "" when none is known.
std::string GetDeptName(bool selected);
// One step of the blink of a newly highlighted department; run by the application tick.
void BlinkDept();
// Ends the blink; the highlight keeps the shade it shows.
void StopBlink();

// The map's pieces, public for their tests.
bool PointInBox(int32_t x, int32_t y, int32_t& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool HitDeptBox(int32_t x, int32_t y, int32_t& best, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                ui::Color deptColour, ui::Color hitColour);
void SplitRgb(ui::Color colour, int& r, int& g, int& b);
ui::Color HighlightColor(ui::Color colour, bool darken);
ui::Color DeptMapColor(int32_t id, ui::Color colour);
// Makes id (0: none) the highlighted department, drawn in colour, filled from the picture's pixel.
void SetHoverDept(int32_t id, ui::Color colour, const ui::PixelPoint& from);
void HighlightDept(const ui::PixelPoint& from);
void RestoreDeptColor();
void DrawDeptSegments(ui::Color colour);
// Collects the runs of pixels of the highlighted department's colour connected to the picture's
// pixel from (the one under the mouse).
void ScanFill(const ui::PixelPoint& from);
void ClearDeptSegments();
bool AddDeptSegment(int32_t x1, int32_t x2, int32_t y);

}  // namespace ModFrance
