#pragma once

#include <QImage>
#include <QPointF>

// Whether a colour shows within two pixels of a point of a picture.
inline bool ShowsNear(const QImage& image, QPointF at, QRgb colour) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p(qRound(at.x()) + dx, qRound(at.y()) + dy);
            if (image.valid(p) && image.pixel(p) == colour) return true;
        }
    }
    return false;
}
