#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

// How an image shows its picture: at its own size from the top-left corner (a pixel is 0.75 pt,
// as on a 96 dpi screen), or stretched over the whole control.
enum class PictureSizeMode { Clip = 0, Stretch = 1 };

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// An image control. Besides its picture it holds a drawing: pixels painted over the picture as it
// is shown, never stored in the picture itself, so that code can highlight parts of the picture
// and test the colours it shows in memory.
class Image : public Control {
public:
    explicit Image(std::string name);
    bool HasPicture() const override { return true; }

    ui::PictureSizeMode PictureSizeMode() const { return sizeMode_; }
    void SetPictureSizeMode(ui::PictureSizeMode mode) { Update(sizeMode_, mode, Property::PictureSizeMode); }

    // The pixel of the picture shown at (x, y) in points from the control's top-left corner;
    // none outside the picture or the control.
    std::optional<PixelPoint> PixelAtPoint(double x, double y) const;
    // The colour shown at a pixel of the picture: the drawing where it painted the pixel, else the
    // picture's pixel over the back colour. None outside the picture.
    std::optional<ui::Color> ShownColor(int x, int y) const;

    // The colour the drawing painted at a pixel of the picture; none where it painted nothing.
    std::optional<ui::Color> DrawnColor(int x, int y) const;

    // Paints row y from x1 up to but not including x2 (clipped to the picture).
    void DrawRun(int x1, int x2, int y, ui::Color color);
    // Removes the drawing; a new picture removes it as well.
    void ClearDrawing();
    bool HasDrawing() const { return !drawing_.empty(); }

protected:
    // A new picture: the drawing over the old one goes.
    void OnPictureChanged() override { ClearDrawing(); }

private:
    ui::PictureSizeMode sizeMode_ = ui::PictureSizeMode::Clip;
    // One entry per picture pixel while anything is drawn: 0 for none, else 0xFF000000 | colour.
    std::vector<uint32_t> drawing_;
};

}  // namespace ui
