#include "platform/qtui/Colors.h"

namespace qtui {

namespace {

QColor fromRgb(ui::Color color) { return QColor(color.Red(), color.Green(), color.Blue()); }

}  // namespace

QColor ToQColor(ui::Color color, const QPalette& palette) {
    if (!color.IsSystem()) return fromRgb(color);
    switch (color.SystemIndex()) {
        case 5: return palette.color(QPalette::Active, QPalette::Base);          // window background
        case 8: return palette.color(QPalette::Active, QPalette::Text);          // window text
        case 15: return palette.color(QPalette::Active, QPalette::Window);       // dialog and button face
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);       // grey text
        case 18: return palette.color(QPalette::Active, QPalette::WindowText);   // text on the face
        case 13: return palette.color(QPalette::Active, QPalette::Highlight);
        case 14: return palette.color(QPalette::Active, QPalette::HighlightedText);
        case 24: return palette.color(QPalette::Active, QPalette::ToolTipBase);
        case 23: return palette.color(QPalette::Active, QPalette::ToolTipText);
        default: return fromRgb(ui::ResolveColor(color));
    }
}

}  // namespace qtui
