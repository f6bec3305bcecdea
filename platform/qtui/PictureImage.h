#pragma once

#include <QImage>

#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

namespace qtui {

// The picture's decoded pixels as an image with its transparency; a null image for an empty picture.
QImage ToQImage(const ui::Picture& picture);

// What an image control shows of its picture: the pixels with the drawing painted over them.
QImage ShownImage(const ui::Image& image);

}  // namespace qtui
