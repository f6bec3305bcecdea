#include "platform/qtui/PointScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace qtui {

PointScale PointScale::OfScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return PointScale(dpi > 0 ? dpi : 96.0);
}

int PointScale::ToPixels(double points) const { return static_cast<int>(std::lround(points * pixelsPerPoint_)); }

QRect PointScale::ToPixels(double left, double top, double width, double height) const {
    const int x1 = ToPixels(left);
    const int y1 = ToPixels(top);
    return QRect(QPoint(x1, y1), QSize(ToPixels(left + width) - x1, ToPixels(top + height) - y1));
}

}  // namespace qtui
