#pragma once

#include <QColor>
#include <QPalette>

#include "platform/ui/Color.h"

namespace qtui {

// The colour that a tree colour stands for on this desktop: an RGB colour as it is, a system
// colour from the palette (the headless scheme for the few the palette has no role for).
QColor ToQColor(ui::Color color, const QPalette& palette);

}  // namespace qtui
