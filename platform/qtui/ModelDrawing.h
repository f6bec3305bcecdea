#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

#include "platform/host/Structure.h"

// The wireframe of a structure: nodes, bars and the symbols of supported nodes, in the plane
// projection (x across, z up) or an axonometric one.
namespace qtui {

// What a view draws of a structure, read from the host in one pass.
struct ModelSketch {
    struct Node {
        double x = 0;
        double y = 0;
        double z = 0;
        bool supported = false;
    };
    std::vector<Node> nodes;
    // Indices into nodes.
    std::vector<std::pair<size_t, size_t>> bars;

    static ModelSketch Of(const host::Structure& structure);
};

// A model point in a projection, before fitting: u across, v up.
QPointF Project(double x, double y, double z, int32_t projection);

// Where model points land in a picture: the sketch's projection fitted into an area with a margin,
// at one scale across and up, centred.
class ModelLayout {
public:
    ModelLayout(const ModelSketch& sketch, int32_t projection, const QRectF& area);
    QPointF Map(double x, double y, double z) const;

private:
    int32_t projection_;
    double scale_ = 1;
    QPointF modelCentre_;
    QPointF areaCentre_;
};

// Draws the sketch over whatever the painter's device holds.
void DrawModel(QPainter& painter, const ModelSketch& sketch, const ModelLayout& layout);

// The colours of the drawing; tests look for them.
inline constexpr QRgb kModelBackground = 0xFFFFFFFF;
inline constexpr QRgb kBarColor = 0xFF1F3FA0;
inline constexpr QRgb kSupportColor = 0xFF1A8C1A;

}  // namespace qtui
