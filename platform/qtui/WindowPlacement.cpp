#include "platform/qtui/WindowPlacement.h"

#include "platform/qtui/HostWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qtui {

namespace {

HostWindow* TheHostWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* host = dynamic_cast<HostWindow*>(window)) return host;
    }
    return nullptr;
}

const QScreen* HostScreen() {
    if (const HostWindow* host = TheHostWindow(); host && host->screen()) return host->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

QRect AvailableScreenArea() {
    const QScreen* screen = HostScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize SizeWithinScreen(QSize wanted) {
    const QRect area = AvailableScreenArea();
    if (area.isEmpty()) return wanted;
    // Room for the window's frame and title bar, which the size does not count.
    constexpr int kFrame = 48;
    const double scale = std::min({1.0, double(area.width() - kFrame) / wanted.width(), double(area.height() - kFrame) / wanted.height()});
    return QSize(int(wanted.width() * scale), int(wanted.height() * scale));
}

QRect KeptInside(QRect rectangle, const QRect& area) {
    if (area.isEmpty()) return rectangle;
    rectangle.moveLeft(std::max(area.left(), std::min(rectangle.left(), area.right() - rectangle.width() + 1)));
    rectangle.moveTop(std::max(area.top(), std::min(rectangle.top(), area.bottom() - rectangle.height() + 1)));
    return rectangle;
}

void CentreOverHostWindow(QWidget& window) {
    const QRect area = AvailableScreenArea();
    const HostWindow* host = TheHostWindow();
    QRect frame = window.frameGeometry();
    frame.moveCenter(host && host->isVisible() ? host->frameGeometry().center() : area.center());
    window.move(KeptInside(frame, area).topLeft());
}

}  // namespace qtui
