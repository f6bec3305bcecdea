#include "platform/qtui/ModelDrawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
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
constexpr double kReleaseRadius = 3;
constexpr double kArrowLength = 28;
constexpr double kStripDepth = 14;
constexpr int kStripHatches = 6;
constexpr double kPickPixels = 6;

}  // namespace

namespace {

bool Frees(const host::DirectionValues& end) {
    return end.UX != 0 || end.UY != 0 || end.UZ != 0 || end.RX != 0 || end.RY != 0 || end.RZ != 0;
}

// The value slot of a point load's distance from its bar's start.
constexpr int32_t kPointPositionSlot = 6;

std::string ValueText(double value) {
    return QString::number(value, 'g', 6).toStdString();
}

void ReadLoads(const host::Structure& structure, int32_t shownCase, const std::unordered_map<int32_t, size_t>& nodeIndex,
               const std::unordered_map<int32_t, size_t>& barIndex, ModelSketch& sketch) {
    if (shownCase == 0) return;
    const std::optional<host::LoadCase> loadCase = structure.Cases().Get(shownCase);
    if (!loadCase) return;
    for (int32_t r = 1; r <= loadCase->RecordCount(); ++r) {
        const host::LoadRecord record = loadCase->Record(r);
        const int32_t kind = record.Kind();
        const bool onNode = kind == host::RecordKind::NodalForce;
        if (!onNode && kind != host::RecordKind::PointLoadOnBar && kind != host::RecordKind::Uniform &&
            kind != host::RecordKind::Trapezoidal) {
            continue;  // self weight, thermal and area loads have no symbol on a bar or node
        }
        ModelSketch::Load load;
        load.onBar = !onNode;
        load.fx = record.Value(0);
        load.fy = record.Value(1);
        load.fz = record.Value(2);
        load.value = ValueText(std::sqrt(load.fx * load.fx + load.fy * load.fy + load.fz * load.fz));
        const std::unordered_map<int32_t, size_t>& index = onNode ? nodeIndex : barIndex;
        for (int32_t number : record.Objects().Numbers()) {
            const auto found = index.find(number);
            if (found == index.end()) continue;
            load.index = found->second;
            if (kind == host::RecordKind::PointLoadOnBar) {
                const ModelSketch::Node& a = sketch.nodes[sketch.bars[load.index].first];
                const ModelSketch::Node& b = sketch.nodes[sketch.bars[load.index].second];
                const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
                load.at = length > 0 ? std::clamp(record.Value(kPointPositionSlot) / length, 0.0, 1.0) : 0.0;
            }
            sketch.loads.push_back(load);
        }
    }
}

}  // namespace

ModelSketch ModelSketch::Of(const host::Structure& structure, int32_t shownCase) {
    ModelSketch sketch;
    const host::SelectionServer selections = structure.Selections();
    const host::LabelServer labels = structure.Labels();
    std::unordered_map<int32_t, size_t> indexOf;
    for (const host::Node& node : structure.Nodes().GetMany(selections.All(host::SelectionKind::Nodes))) {
        indexOf.emplace(node.Number(), sketch.nodes.size());
        std::string support = node.SupportName();
        sketch.nodes.push_back({node.X(), node.Y(), node.Z(), !support.empty(), node.Number(), std::move(support)});
    }
    std::unordered_map<int32_t, size_t> barIndex;
    for (const host::Bar& bar : structure.Bars().GetMany(selections.All(host::SelectionKind::Bars))) {
        const auto start = indexOf.find(bar.StartNode().Number());
        const auto end = indexOf.find(bar.EndNode().Number());
        if (start == indexOf.end() || end == indexOf.end()) continue;
        barIndex.emplace(bar.Number(), sketch.bars.size());
        sketch.bars.emplace_back(start->second, end->second);
        BarLabels shown{bar.Number(), bar.LabelName(host::LabelKind::Section),
                        bar.LabelName(host::LabelKind::MemberType), bar.LabelName(host::LabelKind::Offset),
                        bar.LabelName(host::LabelKind::Material), bar.LabelName(host::LabelKind::Release)};
        const std::string& release = shown.release;
        if (!release.empty() && labels.Exists(host::LabelKind::Release, release)) {
            const host::ReleaseData& data = labels.Get(host::LabelKind::Release, release).Release();
            // A release given mirrored applies its start to the bar's end.
            const bool mirrored = bar.LabelExtra(host::LabelKind::Release) == 1;
            shown.releasedStart = Frees(mirrored ? data.end : data.start);
            shown.releasedEnd = Frees(mirrored ? data.start : data.end);
        }
        sketch.barLabels.push_back(std::move(shown));
    }
    ReadLoads(structure, shownCase, indexOf, barIndex, sketch);
    return sketch;
}

Display Display::Of(const host::View& view) {
    return Of([&view](int32_t attribute) { return view.ParamsDisplay(attribute); });
}

Display Display::Of(const std::map<int32_t, bool>& attributes) {
    return Of([&attributes](int32_t attribute) {
        const auto found = attributes.find(attribute);
        return found != attributes.end() && found->second;
    });
}

Display Display::Of(const std::function<bool(int32_t)>& shown) {
    using namespace host::DisplayAttribute;
    Display display;
    display.supports = shown(Supports);
    display.sectionNames = shown(SectionNames);
    display.releases = shown(Releases);
    display.memberTypes = shown(MemberTypes);
    display.nodeNumbers = shown(NodeNumbers);
    display.barNumbers = shown(BarNumbers);
    display.loads = shown(Loads);
    display.offsets = shown(Offsets);
    return display;
}

Orientation Orientation::Of(StandardView view) {
    switch (view) {
        case StandardView::PlaneXZ: return {0, 0};
        case StandardView::PlaneXY: return {0, M_PI / 2};
        case StandardView::PlaneYZ: return {M_PI / 2, 0};
        case StandardView::Axonometric: break;
    }
    return {kTurn, kTilt};
}

Orientation Orientation::OfProjection(int32_t projection) {
    return Of(projection == host::ViewProjection::Plane ? StandardView::PlaneXZ : StandardView::Axonometric);
}

QPointF Project(double x, double y, double z, const Orientation& orientation) {
    const double across = x * std::cos(orientation.turn) + y * std::sin(orientation.turn);
    const double depth = -x * std::sin(orientation.turn) + y * std::cos(orientation.turn);
    return QPointF(across, z * std::cos(orientation.tilt) + depth * std::sin(orientation.tilt));
}

QPointF Project(double x, double y, double z, int32_t projection) {
    return Project(x, y, z, Orientation::OfProjection(projection));
}

ViewCamera ViewCamera::Fitted(const ModelSketch& sketch, const Orientation& orientation, const QRectF& area) {
    ViewCamera camera{orientation, QPointF(), 1};
    if (sketch.nodes.empty()) return camera;
    double minU = INFINITY, maxU = -INFINITY, minV = INFINITY, maxV = -INFINITY;
    for (const ModelSketch::Node& node : sketch.nodes) {
        const QPointF p = Project(node.x, node.y, node.z, orientation);
        minU = std::min(minU, p.x());
        maxU = std::max(maxU, p.x());
        minV = std::min(minV, p.y());
        maxV = std::max(maxV, p.y());
    }
    camera.centre = QPointF((minU + maxU) / 2, (minV + maxV) / 2);
    const double margin = std::max(kMarginPixels, kMarginShare * std::min(area.width(), area.height()));
    const double width = std::max(area.width() - 2 * margin, 1.0);
    const double height = std::max(area.height() - 2 * margin, 1.0);
    // Spans below a millionth of a unit count as none: a plane seen edge-on is a line.
    const double spanU = maxU - minU > 1e-6 ? maxU - minU : 0;
    const double spanV = maxV - minV > 1e-6 ? maxV - minV : 0;
    if (spanU > 0 && spanV > 0) {
        camera.scale = std::min(width / spanU, height / spanV);
    } else if (spanU > 0) {
        camera.scale = width / spanU;
    } else if (spanV > 0) {
        camera.scale = height / spanV;
    }
    return camera;
}

ModelLayout::ModelLayout(const ViewCamera& camera, const QRectF& area) : camera_(camera), areaCentre_(area.center()) {}

ModelLayout::ModelLayout(const ModelSketch& sketch, int32_t projection, const QRectF& area)
    : ModelLayout(ViewCamera::Fitted(sketch, Orientation::OfProjection(projection), area), area) {}

QPointF ModelLayout::ToPicture(QPointF projected) const {
    const QPointF p = projected - camera_.centre;
    return QPointF(areaCentre_.x() + p.x() * camera_.scale, areaCentre_.y() - p.y() * camera_.scale);
}

QPointF ModelLayout::FromPicture(QPointF picture) const {
    const QPointF d = picture - areaCentre_;
    return camera_.centre + QPointF(d.x() / camera_.scale, -d.y() / camera_.scale);
}

QPointF ModelLayout::Map(double x, double y, double z) const {
    return ToPicture(Project(x, y, z, camera_.orientation));
}

namespace {

// Places texts where they overlap no text placed before, looking only at the texts of the grid
// cells a box touches, so that placing stays linear in the number of texts.
class TextPlacer {
public:
    TextPlacer(const QFontMetricsF& metrics, const QRectF& area) : metrics_(metrics), area_(area) {}

    // The box of the text placed with its lower left corner at the point, moved left or down to
    // stay inside the area; none where it would overlap a text placed before.
    std::optional<QRectF> Place(QPointF at, const QString& text) {
        QRectF box(at.x(), at.y() - metrics_.ascent(), metrics_.horizontalAdvance(text), metrics_.height());
        if (box.right() > area_.right()) box.moveRight(area_.right());
        if (box.top() < area_.top()) box.moveTop(area_.top());
        const int left = Cell(box.left()), right = Cell(box.right()), top = Cell(box.top()), bottom = Cell(box.bottom());
        for (int cx = left; cx <= right; ++cx) {
            for (int cy = top; cy <= bottom; ++cy) {
                const auto found = cells_.find(Key(cx, cy));
                if (found == cells_.end()) continue;
                for (const QRectF& other : found->second) {
                    if (other.intersects(box)) return std::nullopt;
                }
            }
        }
        for (int cx = left; cx <= right; ++cx) {
            for (int cy = top; cy <= bottom; ++cy) cells_[Key(cx, cy)].push_back(box);
        }
        return box;
    }

private:
    static constexpr double kCell = 48;
    static int Cell(double at) { return static_cast<int>(std::floor(at / kCell)); }
    static int64_t Key(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }

    QFontMetricsF metrics_;
    QRectF area_;
    std::unordered_map<int64_t, std::vector<QRectF>> cells_;
};

void Text(QPainter& painter, TextPlacer& placer, QPointF at, const std::string& text, DrawnElements& drawn) {
    if (text.empty()) return;
    const QString shown = QString::fromStdString(text);
    const std::optional<QRectF> box = placer.Place(at, shown);
    if (!box) {
        ++drawn.omittedTexts;
        return;
    }
    painter.drawText(box->bottomLeft() - QPointF(0, box->height() - painter.fontMetrics().ascent()), shown);
    ++drawn.texts;
}

// A force arrow pointing at the point, drawn from the side its force comes from.
void Arrow(QPainter& painter, QPointF tip, QPointF direction) {
    const double length = std::hypot(direction.x(), direction.y());
    if (length < 1e-9) return;
    const QPointF unit = direction / length;
    const QPointF tail = tip - unit * kArrowLength;
    painter.drawLine(tail, tip);
    const QPointF normal(-unit.y(), unit.x());
    painter.drawLine(tip, tip - unit * 6 + normal * 3);
    painter.drawLine(tip, tip - unit * 6 - normal * 3);
}

}  // namespace

std::optional<Picked> PickAt(const ModelSketch& sketch, const ModelLayout& layout, QPointF point) {
    std::optional<Picked> best;
    double nearest = kPickPixels;
    for (size_t i = 0; i < sketch.nodes.size(); ++i) {
        const ModelSketch::Node& node = sketch.nodes[i];
        const double distance = QLineF(layout.Map(node.x, node.y, node.z), point).length();
        if (distance <= nearest) {
            nearest = distance;
            best = Picked{false, i};
        }
    }
    if (best) return best;
    nearest = kPickPixels;
    for (size_t b = 0; b < sketch.bars.size(); ++b) {
        const ModelSketch::Node& s = sketch.nodes[sketch.bars[b].first];
        const ModelSketch::Node& e = sketch.nodes[sketch.bars[b].second];
        const QPointF a = layout.Map(s.x, s.y, s.z);
        const QPointF along = layout.Map(e.x, e.y, e.z) - a;
        const double squared = QPointF::dotProduct(along, along);
        const double t = squared > 0 ? std::clamp(QPointF::dotProduct(point - a, along) / squared, 0.0, 1.0) : 0.0;
        const double distance = QLineF(a + along * t, point).length();
        if (distance <= nearest) {
            nearest = distance;
            best = Picked{true, b};
        }
    }
    return best;
}

std::string Describe(const ModelSketch& sketch, const Picked& picked) {
    const auto orNone = [](const std::string& name) { return name.empty() ? std::string("none") : name; };
    if (!picked.bar) {
        const ModelSketch::Node& node = sketch.nodes[picked.index];
        return "Node " + std::to_string(node.number) + ": x " + ValueText(node.x) + ", y " + ValueText(node.y) +
               ", z " + ValueText(node.z) + "; support " + orNone(node.support);
    }
    const ModelSketch::BarLabels& bar = sketch.barLabels[picked.index];
    const ModelSketch::Node& s = sketch.nodes[sketch.bars[picked.index].first];
    const ModelSketch::Node& e = sketch.nodes[sketch.bars[picked.index].second];
    const double length = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y) + (e.z - s.z) * (e.z - s.z));
    return "Bar " + std::to_string(bar.number) + ": nodes " + std::to_string(s.number) + " to " + std::to_string(e.number) +
           ", length " + ValueText(length) + "; section " + orNone(bar.section) + ", material " + orNone(bar.material) +
           ", release " + orNone(bar.release) + ", member type " + orNone(bar.memberType);
}

DrawnElements DrawModel(QPainter& painter, const ModelSketch& sketch, const ModelLayout& layout, const Display& display,
                        std::optional<Picked> picked) {
    DrawnElements drawn;
    const QRectF visible = QRectF(painter.viewport()).adjusted(-50, -50, 50, 50);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QPointF> at;
    at.reserve(sketch.nodes.size());
    for (const ModelSketch::Node& node : sketch.nodes) at.push_back(layout.Map(node.x, node.y, node.z));
    // The direction of a model vector in the picture: where it points from the origin.
    const QPointF origin = layout.Map(0, 0, 0);
    auto pictureDirection = [&](double x, double y, double z) { return layout.Map(x, y, z) - origin; };

    painter.setPen(QPen(QColor::fromRgba(kBarColor), 2));
    for (const auto& [start, end] : sketch.bars) {
        painter.drawLine(at[start], at[end]);
        ++drawn.bars;
    }

    if (picked) {
        painter.setPen(QPen(QColor::fromRgba(kPickedColor), 4));
        if (picked->bar) {
            painter.drawLine(at[sketch.bars[picked->index].first], at[sketch.bars[picked->index].second]);
        } else {
            painter.drawEllipse(at[picked->index], 3 * kNodeRadius, 3 * kNodeRadius);
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBarColor));
    for (const QPointF& point : at) {
        painter.drawEllipse(point, kNodeRadius, kNodeRadius);
        ++drawn.nodes;
    }

    // A support: a small triangle under its node, standing on a line.
    painter.setPen(QPen(QColor::fromRgba(kSupportColor), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < sketch.nodes.size(); ++i) {
        if (!display.supports || !sketch.nodes[i].supported) continue;
        const QPointF top = at[i];
        const QPointF left = top + QPointF(-kSupportSize / 2, kSupportSize);
        const QPointF right = top + QPointF(kSupportSize / 2, kSupportSize);
        painter.drawPolygon(QPolygonF({top, left, right}));
        painter.drawLine(left + QPointF(-3, 2), right + QPointF(3, 2));
        ++drawn.supports;
    }

    // A release: a ring on the bar a little way from the freed end.
    if (display.releases) {
        painter.setPen(QPen(QColor::fromRgba(kReleaseColor), 1.5));
        for (size_t b = 0; b < sketch.bars.size(); ++b) {
            const ModelSketch::BarLabels& labels = sketch.barLabels[b];
            const auto [start, end] = sketch.bars[b];
            const QPointF along = at[end] - at[start];
            const double length = std::hypot(along.x(), along.y());
            if (length < 4 * kReleaseRadius) continue;
            const QPointF step = along / length * (2 * kReleaseRadius);
            if (labels.releasedStart) painter.drawEllipse(at[start] + step, kReleaseRadius, kReleaseRadius);
            if (labels.releasedEnd) painter.drawEllipse(at[end] - step, kReleaseRadius, kReleaseRadius);
            drawn.releases += int(labels.releasedStart) + int(labels.releasedEnd);
        }
    }

    TextPlacer placer{QFontMetricsF(painter.font()), QRectF(painter.viewport())};
    // Load symbols and their values come first: they say most about the case shown.
    if (display.loads) {
        painter.setPen(QPen(QColor::fromRgba(kLoadColor), 1.5));
        for (const ModelSketch::Load& load : sketch.loads) {
            const QPointF direction = pictureDirection(load.fx, load.fy, load.fz);
            if (!load.onBar || load.at >= 0) {
                QPointF tip = at[load.index];
                if (load.onBar) {
                    const auto [start, end] = sketch.bars[load.index];
                    tip = at[start] + (at[end] - at[start]) * load.at;
                }
                Arrow(painter, tip, direction);
                const double length = std::max(1e-9, std::hypot(direction.x(), direction.y()));
                Text(painter, placer, tip - direction / length * kArrowLength, load.value, drawn);
            } else {
                // A hatched strip on the side the load comes from, arrows across it.
                const auto [start, end] = sketch.bars[load.index];
                const double length = std::hypot(direction.x(), direction.y());
                if (length < 1e-9) continue;
                const QPointF offset = -direction / length * kStripDepth;
                painter.drawLine(at[start] + offset, at[end] + offset);
                for (int i = 0; i <= kStripHatches; ++i) {
                    const QPointF on = at[start] + (at[end] - at[start]) * (double(i) / kStripHatches);
                    painter.drawLine(on + offset, on);
                }
                Text(painter, placer, (at[start] + at[end]) / 2 + offset * 1.3, load.value, drawn);
            }
            ++drawn.loads;
        }
    }

    painter.setPen(QColor::fromRgba(kTextColor));
    if (display.nodeNumbers || display.supports) {
        for (size_t i = 0; i < sketch.nodes.size(); ++i) {
            if (!visible.contains(at[i])) continue;
            if (display.nodeNumbers) Text(painter, placer, at[i] + QPointF(4, -4), std::to_string(sketch.nodes[i].number), drawn);
            if (display.supports) Text(painter, placer, at[i] + QPointF(kSupportSize, kSupportSize + 10), sketch.nodes[i].support, drawn);
        }
    }
    const QFontMetricsF metrics(painter.font());
    for (size_t b = 0; b < sketch.bars.size() && !sketch.barLabels.empty(); ++b) {
        const auto [start, end] = sketch.bars[b];
        const QPointF middle = (at[start] + at[end]) / 2;
        if (!visible.contains(middle)) continue;
        const ModelSketch::BarLabels& labels = sketch.barLabels[b];
        QPointF line = middle + QPointF(3, -3);
        auto next = [&](bool on, const std::string& text) {
            if (!on || text.empty()) return;
            Text(painter, placer, line, text, drawn);
            line += QPointF(0, metrics.height());
        };
        next(display.barNumbers, std::to_string(labels.number));
        next(display.sectionNames, labels.section);
        next(display.memberTypes, labels.memberType);
        next(display.offsets, labels.offset);
    }
    painter.restore();
    return drawn;
}

}  // namespace qtui
