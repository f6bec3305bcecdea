#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kPointsPerPixel = 0.75;  // 96 pixels to the inch, 72 points to the inch
constexpr uint32_t kDrawn = 0xFF000000u;

}  // namespace

Image::Image(std::string name) : Control(ControlKind::Image, std::move(name)) {
    SetBorderStyle(ui::BorderStyle::Single);
}

std::optional<PixelPoint> Image::PixelAtPoint(double x, double y) const {
    const ui::Picture& picture = Picture();
    if (picture.IsEmpty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return std::nullopt;
    double px = x / kPointsPerPixel;
    double py = y / kPointsPerPixel;
    if (sizeMode_ == ui::PictureSizeMode::Stretch) {
        px = x * picture.Width() / Width();
        py = y * picture.Height() / Height();
    }
    const PixelPoint pixel{static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))};
    if (pixel.x >= picture.Width() || pixel.y >= picture.Height()) return std::nullopt;
    return pixel;
}

std::optional<ui::Color> Image::DrawnColor(int x, int y) const {
    const ui::Picture& picture = Picture();
    if (drawing_.empty() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return std::nullopt;
    const uint32_t drawn = drawing_[static_cast<size_t>(y) * static_cast<size_t>(picture.Width()) + static_cast<size_t>(x)];
    if (!(drawn & kDrawn)) return std::nullopt;
    return ui::Color(drawn & ~kDrawn);
}

std::optional<ui::Color> Image::ShownColor(int x, int y) const {
    const std::optional<Pixel> pixel = Picture().PixelAt(x, y);
    if (!pixel) return std::nullopt;
    if (const std::optional<ui::Color> drawn = DrawnColor(x, y)) return drawn;
    if (pixel->alpha == 255) return pixel->color;
    const ui::Color back = ResolveColor(BackColor());
    auto blend = [&](int front, int behind) { return (front * pixel->alpha + behind * (255 - pixel->alpha) + 127) / 255; };
    return ui::Color::Rgb(blend(pixel->color.Red(), back.Red()), blend(pixel->color.Green(), back.Green()),
                          blend(pixel->color.Blue(), back.Blue()));
}

void Image::DrawRun(int x1, int x2, int y, ui::Color color) {
    const ui::Picture& picture = Picture();
    if (y < 0 || y >= picture.Height()) return;
    const int from = std::max(x1, 0);
    const int to = std::min(x2, picture.Width());
    if (from >= to) return;
    if (drawing_.empty()) {
        drawing_.assign(static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()), 0);
    }
    const uint32_t value = kDrawn | (ResolveColor(color).value() & 0x00FFFFFFu);
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(picture.Width());
    std::fill(drawing_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(from)),
              drawing_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(to)), value);
    Notify(Property::Drawing);
}

void Image::ClearDrawing() {
    if (drawing_.empty()) return;
    drawing_.clear();
    drawing_.shrink_to_fit();
    Notify(Property::Drawing);
}

}  // namespace ui
