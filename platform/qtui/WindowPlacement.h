#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the program's own windows open: over the host's window and inside the screen, so that no
// part of a window opens out of reach on a small screen.
namespace qtui {

// The screen's area that windows may take (without the desktop's panels), of the screen under the
// host's window, else the primary screen's; empty without a screen.
QRect AvailableScreenArea();

// A size within that area: `wanted` where it fits, else as much of it as fits, kept at the
// proportions of `wanted` (a page keeps its shape).
QSize SizeWithinScreen(QSize wanted);

// Moves a top-level window so that it is centred over the host's window (the screen's area without
// one), then pulls it back inside the screen's area where it would stick out.
void CentreOverHostWindow(QWidget& window);

// The rectangle moved (not resized) into the area, as far as it fits.
QRect KeptInside(QRect rectangle, const QRect& area);

}  // namespace qtui
