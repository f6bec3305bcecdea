#include "platform/qtui/ModelDrawing.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/host/Codes.h"
#include "platform/host/View.h"

namespace qtui {

namespace {

// The axonometric view turns the model 25 degrees about z and looks down on it from 25 degrees:
// x runs across and a little down, y into the picture up to the right, z up.
const double kTurn = 25.0 * M_PI / 180.0;
const double kTilt = 25.0 * M_PI / 180.0;

constexpr double kMarginShare = 0.06;  // of the smaller side, at least kMarginPixels
constexpr double kMarginPixels = 16;
constexpr double kNodeRadius = 2;
constexpr double kSupportSize = 9;

}  // namespace

ModelSketch ModelSketch::Of(const host::Structure& structure) {
    ModelSketch sketch;
    const host::SelectionServer selections = structure.Selections();
    std::unordered_map<int32_t, size_t> indexOf;
    for (const host::Node& node : structure.Nodes().GetMany(selections.All(host::SelectionKind::Nodes))) {
        indexOf.emplace(node.Number(), sketch.nodes.size());
        sketch.nodes.push_back({node.X(), node.Y(), node.Z(), !node.SupportName().empty()});
    }
    for (const host::Bar& bar : structure.Bars().GetMany(selections.All(host::SelectionKind::Bars))) {
        const auto start = indexOf.find(bar.StartNode().Number());
        const auto end = indexOf.find(bar.EndNode().Number());
        if (start != indexOf.end() && end != indexOf.end()) sketch.bars.emplace_back(start->second, end->second);
    }
    return sketch;
}

QPointF Project(double x, double y, double z, int32_t projection) {
    if (projection == host::ViewProjection::Plane) return QPointF(x, z);
    const double across = x * std::cos(kTurn) + y * std::sin(kTurn);
    const double depth = -x * std::sin(kTurn) + y * std::cos(kTurn);
    return QPointF(across, z * std::cos(kTilt) + depth * std::sin(kTilt));
}

ModelLayout::ModelLayout(const ModelSketch& sketch, int32_t projection, const QRectF& area)
    : projection_(projection), areaCentre_(area.center()) {
    if (sketch.nodes.empty()) return;
    double minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
    for (const ModelSketch::Node& node : sketch.nodes) {
        const QPointF p = Project(node.x, node.y, node.z, projection);
        minU = std::min(minU, p.x());
        maxU = std::max(maxU, p.x());
        minV = std::min(minV, p.y());
        maxV = std::max(maxV, p.y());
    }
    modelCentre_ = QPointF((minU + maxU) / 2, (minV + maxV) / 2);
    const double margin = std::max(kMarginPixels, kMarginShare * std::min(area.width(), area.height()));
    const double width = std::max(area.width() - 2 * margin, 1.0);
    const double height = std::max(area.height() - 2 * margin, 1.0);
    const double spanU = maxU - minU;
    const double spanV = maxV - minV;
    if (spanU > 0 && spanV > 0) {
        scale_ = std::min(width / spanU, height / spanV);
    } else if (spanU > 0) {
        scale_ = width / spanU;
    } else if (spanV > 0) {
        scale_ = height / spanV;
    }
}

QPointF ModelLayout::Map(double x, double y, double z) const {
    const QPointF p = Project(x, y, z, projection_) - modelCentre_;
    return QPointF(areaCentre_.x() + p.x() * scale_, areaCentre_.y() - p.y() * scale_);
}

void DrawModel(QPainter& painter, const ModelSketch& sketch, const ModelLayout& layout) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QPointF> at;
    at.reserve(sketch.nodes.size());
    for (const ModelSketch::Node& node : sketch.nodes) at.push_back(layout.Map(node.x, node.y, node.z));

    painter.setPen(QPen(QColor::fromRgba(kBarColor), 2));
    for (const auto& [start, end] : sketch.bars) painter.drawLine(at[start], at[end]);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBarColor));
    for (const QPointF& point : at) painter.drawEllipse(point, kNodeRadius, kNodeRadius);

    // A support: a small triangle under its node, standing on a line.
    painter.setPen(QPen(QColor::fromRgba(kSupportColor), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < sketch.nodes.size(); ++i) {
        if (!sketch.nodes[i].supported) continue;
        const QPointF top = at[i];
        const QPointF left = top + QPointF(-kSupportSize / 2, kSupportSize);
        const QPointF right = top + QPointF(kSupportSize / 2, kSupportSize);
        painter.drawPolygon(QPolygonF({top, left, right}));
        painter.drawLine(left + QPointF(-3, 2), right + QPointF(3, 2));
    }
    painter.restore();
}

}  // namespace qtui
