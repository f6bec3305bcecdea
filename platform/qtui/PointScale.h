#pragma once

#include <QRect>

// Designs give positions and sizes in points (1/72 inch); the screen shows them in pixels at its
// logical resolution.
namespace qtui {

class PointScale {
public:
    explicit PointScale(double dotsPerInch) : pixelsPerPoint_(dotsPerInch / 72.0) {}
    // The scale of the primary screen (96 dots per inch without a screen).
    static PointScale OfScreen();

    double PixelsPerPoint() const { return pixelsPerPoint_; }
    int ToPixels(double points) const;
    double ToPoints(double pixels) const { return pixels / pixelsPerPoint_; }
    // A rectangle whose edges are rounded on their own, so that controls that touch in points
    // touch on the screen as well.
    QRect ToPixels(double left, double top, double width, double height) const;

private:
    double pixelsPerPoint_;
};

}  // namespace qtui
