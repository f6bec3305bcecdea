#include "platform/qtui/PictureImage.h"

namespace qtui {

QImage ToQImage(const ui::Picture& picture) {
    const ui::Raster* raster = picture.Pixels();
    if (!raster) return QImage();
    QImage image(raster->width, raster->height, QImage::Format_ARGB32);
    const uint32_t* from = raster->pixels.data();
    for (int y = 0; y < raster->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster->width; ++x) {
            const uint32_t abgr = *from++;  // 0xAABBGGRR
            line[x] = qRgba(static_cast<int>(abgr & 0xFF), static_cast<int>(abgr >> 8 & 0xFF),
                            static_cast<int>(abgr >> 16 & 0xFF), static_cast<int>(abgr >> 24));
        }
    }
    return image;
}

QImage ShownImage(const ui::Image& image) {
    QImage shown = ToQImage(image.Picture());
    if (shown.isNull() || !image.HasDrawing()) return shown;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (const std::optional<ui::Color> drawn = image.DrawnColor(x, y)) {
                line[x] = qRgb(drawn->Red(), drawn->Green(), drawn->Blue());
            }
        }
    }
    return shown;
}

}  // namespace qtui
