#include "platform/qtui/WindowRegistry.h"

#include <QPointer>

#include <unordered_map>

namespace qtui::WindowRegistry {

namespace {

std::unordered_map<uintptr_t, QPointer<QWidget>>& windows() {
    static std::unordered_map<uintptr_t, QPointer<QWidget>> registered;
    return registered;
}

}  // namespace

uintptr_t Register(QWidget& widget) {
    const auto handle = static_cast<uintptr_t>(widget.winId());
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

}  // namespace qtui::WindowRegistry
