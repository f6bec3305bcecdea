#include "platform/qtui/WindowRegistry.h"

#include "platform/qtui/WindowPlacement.h"

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <unordered_map>
#include <unordered_set>

namespace qtui::WindowRegistry {

namespace {

std::unordered_map<uintptr_t, QPointer<QWidget>>& windows() {
    static std::unordered_map<uintptr_t, QPointer<QWidget>> registered;
    return registered;
}

std::unordered_map<uintptr_t, uintptr_t>& pendingOwners() {
    static std::unordered_map<uintptr_t, uintptr_t> pending;
    return pending;
}

std::unordered_set<uintptr_t>& pendingTopMost() {
    static std::unordered_set<uintptr_t> pending;
    return pending;
}

}  // namespace

uintptr_t Register(QWidget& widget) {
    // A number of our own, not the desktop's window id: asking for that would make every form's
    // window a window of the desktop at once, hidden ones included, each left behind unmapped
    // until it is shown (or for good, when it never is).
    static uintptr_t next = 0x10000;
    const uintptr_t handle = next++;
    windows()[handle] = &widget;
    QObject::connect(&widget, &QObject::destroyed, [handle] {
        auto found = windows().find(handle);
        if (found != windows().end() && found->second.isNull()) windows().erase(found);
    });
    return handle;
}

QWidget* Find(uintptr_t handle) {
    const auto found = windows().find(handle);
    return found == windows().end() ? nullptr : found->second.data();
}

bool MakeOwned(QWidget& window, uintptr_t owner) {
    QWidget* ownerWindow = Find(owner);
    if (!ownerWindow || &window == ownerWindow || window.isAncestorOf(ownerWindow)) return false;
    ownerWindow = ownerWindow->window();
    const bool shown = window.isVisible();
    window.setParent(ownerWindow, Qt::Dialog);
    QRect area = window.frameGeometry();
    area.moveCenter(ownerWindow->frameGeometry().center());
    // An owner near the screen's edge must not take a part of the window out of reach.
    const QScreen* screen = ownerWindow->screen();
    window.move(KeptInside(area, screen ? screen->availableGeometry() : QRect()).topLeft());
    window.setVisible(shown);
    return true;
}

void SetPendingOwner(uintptr_t handle, uintptr_t owner) { pendingOwners()[handle] = owner; }

uintptr_t TakePendingOwner(uintptr_t handle) {
    const auto found = pendingOwners().find(handle);
    if (found == pendingOwners().end()) return 0;
    const uintptr_t owner = found->second;
    pendingOwners().erase(found);
    return owner;
}

bool SetTopMost(QWidget& window, bool topMost) {
    if (!window.isWindow()) return false;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) return true;
    const bool shown = window.isVisible();
    const QPoint place = window.pos();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);  // hides the window: shown again where it was
    window.move(place);
    window.setVisible(shown);
    return true;
}

bool MakeTopMost(QWidget& window) { return SetTopMost(window, true); }

bool DropTopMost(QWidget& window) { return SetTopMost(window, false); }

bool BringToTop(QWidget& window) {
    if (!window.isWindow()) return false;
    window.raise();
    return true;
}

void SetPendingTopMost(uintptr_t handle) { pendingTopMost().insert(handle); }

bool TakePendingTopMost(uintptr_t handle) { return pendingTopMost().erase(handle) > 0; }

}  // namespace qtui::WindowRegistry
