#include "platform/qtui/ModelDrawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/View.h"

namespace qtui {

namespace {

// The axonometric view turns the model 25 degrees about z and looks down on it from 25 degrees:
// x runs across and a little down, y into the picture up to the right, z up.
const double kTurn = 25.0 * std::numbers::pi / 180.0;
const double kTilt = 25.0 * std::numbers::pi / 180.0;

constexpr double kMarginShare = 0.08;  // of the smaller side, at least kMarginPixels
constexpr double kMarginPixels = 40;  // room for an arrow and its value
constexpr double kNodeRadius = 2;
constexpr double kSupportSize = 9;
constexpr double kReleaseRadius = 3;
constexpr double kStripDepth = 14;
constexpr int kStripHatches = 6;
constexpr double kPickPixels = 6;

}  // namespace

namespace {

bool Frees(const host::DirectionValues& end) {
    return end.UX != 0 || end.UY != 0 || end.UZ != 0 || end.RX != 0 || end.RY != 0 || end.RZ != 0;
}

// Value slots of load records (docs/model-file.md).
constexpr int32_t kPointPositionSlot = 6;
constexpr int32_t kTemperatureSlot = 2;
constexpr int32_t kLocalAxesSlot = 11;

double Norm(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// A load's symbol and value text, before it is put on its objects; none for a record drawn as
// nothing (a record whose kind the host does not draw).
std::optional<ModelSketch::Load> LoadOf(const host::LoadRecord& record, const ValueUnits& units) {
    using Shape = ModelSketch::Load::Shape;
    ModelSketch::Load load;
    const auto value = [&](int32_t slot) { return record.Value(slot); };
    load.fx = value(0);
    load.fy = value(1);
    load.fz = value(2);
    const double size = Norm(load.fx, load.fy, load.fz);
    switch (record.Kind()) {
        case host::RecordKind::NodalForce:
        case host::RecordKind::PointLoadOnBar: {
            load.onBar = record.Kind() == host::RecordKind::PointLoadOnBar;
            const double moment = Norm(value(3), value(4), value(5));
            load.value = size > 0 || moment == 0 ? units.force.Text(size) : units.moment.Text(moment);
            return load;
        }
        case host::RecordKind::Uniform:
            load.shape = Shape::Strip;
            load.value = units.perLength.Text(size);
            return load;
        case host::RecordKind::Trapezoidal: {
            // Values 0 to 2 at distance 6, 3 to 5 at distance 7: the direction is the larger one's.
            load.shape = Shape::Strip;
            const double far = Norm(value(3), value(4), value(5));
            if (far > size) {
                load.fx = value(3);
                load.fy = value(4);
                load.fz = value(5);
            }
            load.value = units.perLength.Text(size) + " .. " + units.perLength.Text(far);
            return load;
        }
        case host::RecordKind::SelfWeight:
            load.shape = Shape::Strip;
            load.value = host::HostText("self weight") + (size == 1 ? "" : " x" + ValueText(size));
            return load;
        case host::RecordKind::Thermal:
            load.shape = Shape::Temperature;
            load.value = "dT " + units.temperature.Text(value(kTemperatureSlot));
            return load;
        case host::RecordKind::ContourLoad:
            load.shape = Shape::Panel;
            load.value = units.perArea.Text(size);
            return load;
        default: return std::nullopt;
    }
}

// A vector given in a bar's local axes, in global ones.
void ToGlobal(const std::array<std::array<double, 3>, 3>& axes, ModelSketch::Load& load) {
    const double local[3] = {load.fx, load.fy, load.fz};
    double global[3] = {0, 0, 0};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) global[column] += axes[row][column] * local[row];
    }
    load.fx = global[0];
    load.fy = global[1];
    load.fz = global[2];
}

void ReadLoads(const host::Structure& structure, int32_t shownCase, const ValueUnits& units,
               const std::unordered_map<int32_t, size_t>& nodeIndex, const std::unordered_map<int32_t, size_t>& barIndex,
               ModelSketch& sketch) {
    using Shape = ModelSketch::Load::Shape;
    if (shownCase == 0) return;
    const std::optional<host::LoadCase> loadCase = structure.Cases().Get(shownCase);
    if (!loadCase) return;
    const host::ObjectServer objects = structure.Objects();
    const host::BarServer bars = structure.Bars();
    for (int32_t r = 1; r <= loadCase->RecordCount(); ++r) {
        const host::LoadRecord record = loadCase->Record(r);
        const std::optional<ModelSketch::Load> symbol = LoadOf(record, units);
        if (!symbol) continue;
        const bool onNode = symbol->shape == Shape::Arrow && !symbol->onBar;
        const bool local = !onNode && symbol->shape != Shape::Panel && record.Value(kLocalAxesSlot) != 0;
        for (int32_t number : record.Objects().Numbers()) {
            ModelSketch::Load load = *symbol;
            if (load.shape == Shape::Panel) {
                if (!objects.Exists(number)) continue;
                for (const host::Point& p : objects.Get(number).Contour()) load.outline.push_back({p.x, p.y, p.z});
                sketch.loads.push_back(std::move(load));
                continue;
            }
            const std::unordered_map<int32_t, size_t>& index = onNode ? nodeIndex : barIndex;
            const auto found = index.find(number);
            if (found == index.end()) continue;  // a planar object under a self weight, or gone
            load.index = found->second;
            if (local) ToGlobal(bars.Get(number).LocalAxes(), load);
            if (load.onBar) {
                const ModelSketch::Node& a = sketch.nodes[sketch.bars[load.index].first];
                const ModelSketch::Node& b = sketch.nodes[sketch.bars[load.index].second];
                const double length = Norm(b.x - a.x, b.y - a.y, b.z - a.z);
                load.at = length > 0 ? std::clamp(record.Value(kPointPositionSlot) / length, 0.0, 1.0) : 0.0;
            }
            sketch.loads.push_back(std::move(load));
        }
    }
}

}  // namespace

ModelSketch ModelSketch::Of(const host::Structure& structure, int32_t shownCase, const ValueUnits& units) {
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
            const host::ReleaseData data = labels.Get(host::LabelKind::Release, release).Release();
            // A release given mirrored applies its start to the bar's end.
            const bool mirrored = bar.LabelExtra(host::LabelKind::Release) == 1;
            shown.releasedStart = Frees(mirrored ? data.end : data.start);
            shown.releasedEnd = Frees(mirrored ? data.start : data.end);
        }
        sketch.barLabels.push_back(std::move(shown));
    }
    ReadLoads(structure, shownCase, units, indexOf, barIndex, sketch);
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
        case StandardView::PlaneXY: return {0, std::numbers::pi / 2};
        case StandardView::PlaneYZ: return {std::numbers::pi / 2, 0};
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

namespace {

// Where a support's name is written, from its node: right of the symbol, below the bar.
const QPointF kSupportNameOffset(kSupportSize, kSupportSize + 10);
constexpr double kTextGap = 10;  // between a support's name and the edge of the picture

// How far right of its node the widest support name reaches, in the drawing's font.
double SupportNameReach(const ModelSketch& sketch) {
    const QFontMetricsF metrics{QFont()};
    double widest = 0;
    std::unordered_set<std::string> measured;  // a building has thousands of supports but few names
    for (const ModelSketch::Node& node : sketch.nodes) {
        if (!node.supported || !measured.insert(node.support).second) continue;
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(node.support)));
    }
    return widest > 0 ? kSupportNameOffset.x() + widest + kTextGap : 0;
}

}  // namespace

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
    // A support's name stands to the right of its node: the side margins keep room for the widest,
    // the model staying in the middle.
    const double sideMargin = std::max(margin, SupportNameReach(sketch));
    const double width = std::max(area.width() - 2 * sideMargin, 1.0);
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

ViewCamera ViewCamera::Fitted(const ModelSketch& sketch, const Orientation& orientation, const QRectF& area, const QSizeF& corner) {
    if (corner.isEmpty()) return Fitted(sketch, orientation, area);
    // The model goes right of the corner or below it, whichever shows it larger, and is centred
    // there: the whole picture still maps its centre to the camera's.
    const QRectF right = area.adjusted(std::min(corner.width(), area.width() / 2), 0, 0, 0);
    const QRectF below = area.adjusted(0, std::min(corner.height(), area.height() / 2), 0, 0);
    const ViewCamera besideIt = Fitted(sketch, orientation, right);
    const ViewCamera underIt = Fitted(sketch, orientation, below);
    const bool besideIsLarger = besideIt.scale >= underIt.scale;
    ViewCamera camera = besideIsLarger ? besideIt : underIt;
    const QPointF shift = (besideIsLarger ? right : below).center() - area.center();
    camera.centre += QPointF(-shift.x() / camera.scale, shift.y() / camera.scale);
    return camera;
}

ModelLayout::ModelLayout(const ViewCamera& camera, const QRectF& area)
    : camera_(camera),
      areaCentre_(area.center()),
      cosTurn_(std::cos(camera.orientation.turn)),
      sinTurn_(std::sin(camera.orientation.turn)),
      cosTilt_(std::cos(camera.orientation.tilt)),
      sinTilt_(std::sin(camera.orientation.tilt)) {}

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
    // Project() with the turn and tilt's functions at hand.
    const double across = x * cosTurn_ + y * sinTurn_;
    const double depth = -x * sinTurn_ + y * cosTurn_;
    return ToPicture(QPointF(across, z * cosTilt_ + depth * sinTilt_));
}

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

namespace {

// The box a support's symbol covers under its node, with its pen.
QRectF SupportBox(QPointF top) {
    return QRectF(top.x() - kSupportSize / 2 - 3, top.y(), kSupportSize + 6, kSupportSize + 2).adjusted(-1, -1, 1, 1);
}

constexpr double kLabelGap = 3;  // between a bar and its labels
constexpr double kEdgeGap = 4;   // between a text and the picture's side
constexpr double kLevel = 0.98;  // the vertical share of a level bar's normal (within about 11 degrees)

// A bar's labels, one line each, stand as one block beside the bar's middle: on the side above it
// (right of an upright bar), or else on the other side, as far out as keeps the bar's line clear
// of the block, wherever the whole block stays inside the picture clear of every text and symbol
// placed before (a long member type beside a support runs into neither, and a column at the
// picture's side has its labels on its inner side). A level bar's crowded block moves a block's
// height or two further out. Where no place is free, each line is placed on its own, right of the
// middle, and left out where it would overlap.
void PlaceBarLabels(QPainter& painter, TextPlacer& placer, const QFontMetricsF& metrics, QPointF from, QPointF to,
                    const std::vector<std::string>& lines, DrawnElements& drawn) {
    if (lines.empty()) return;
    const QPointF middle = (from + to) / 2;
    const double height = metrics.height();
    std::vector<double> widths;
    double blockWidth = 0;
    for (const std::string& line : lines) {
        widths.push_back(metrics.horizontalAdvance(QString::fromStdString(line)));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const double blockHeight = height * double(lines.size());
    // The unit normal of the bar in the picture, pointing up (right for an upright bar).
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    QPointF normal = length > 1e-9 ? QPointF(along.y(), -along.x()) / length : QPointF(0, -1);
    if (normal.y() > 0 || (normal.y() == 0 && normal.x() < 0)) normal = -normal;
    // How far the block's centre stands from the line so that no corner of it reaches the line.
    const double reach = std::abs(normal.x()) * blockWidth / 2 + std::abs(normal.y()) * blockHeight / 2 + kLabelGap;
    // A level bar's block may stand a line or two higher (the beam's spans, whose labels are
    // wider than the span); a sloping bar's would drift away from it, and goes line by line.
    const bool level = std::abs(normal.y()) > kLevel;
    std::vector<QRectF> boxes(lines.size());
    for (int further = 0; further < (level ? 3 : 1); ++further) {
        for (const double side : {1.0, -1.0}) {
            const QPointF centre = middle + normal * (side * (reach + further * blockHeight));
            bool fits = true;
            for (size_t i = 0; i < lines.size() && fits; ++i) {
                boxes[i] = QRectF(centre.x() - widths[i] / 2, centre.y() - blockHeight / 2 + height * double(i), widths[i], height);
                fits = placer.Fits(boxes[i]);
            }
            if (!fits) continue;
            for (size_t i = 0; i < lines.size(); ++i) {
                placer.Reserve(boxes[i]);
                painter.drawText(QPointF(boxes[i].left(), boxes[i].top() + metrics.ascent()), QString::fromStdString(lines[i]));
                ++drawn.texts;
                drawn.textBoxes.push_back({boxes[i], lines[i]});
            }
            return;
        }
    }
    QPointF line = middle + QPointF(kLabelGap, -kLabelGap);
    for (const std::string& text : lines) {
        PlaceText(painter, placer, line, text, drawn);
        line += QPointF(0, height);
    }
}

// The load symbols of the case shown, each with its value.
void DrawLoads(QPainter& painter, const ModelSketch& sketch, const ModelLayout& layout, const std::vector<QPointF>& at,
               TextPlacer& placer, DrawnElements& drawn) {
    using Shape = ModelSketch::Load::Shape;
    // The direction of a model vector in the picture: where it points from the origin.
    const QPointF origin = layout.Map(0, 0, 0);
    const QPen solid(QColor::fromRgba(kLoadColor), 1.5);
    QPen dashed = solid;
    dashed.setStyle(Qt::DashLine);
    painter.setBrush(Qt::NoBrush);
    for (const ModelSketch::Load& load : sketch.loads) {
        const QPointF direction = layout.Map(load.fx, load.fy, load.fz) - origin;
        const double length = std::hypot(direction.x(), direction.y());
        const QPointF unit = length > 1e-9 ? direction / length : QPointF(0, 0);
        painter.setPen(solid);
        switch (load.shape) {
            case Shape::Arrow: {
                QPointF tip = at[load.index];
                if (load.onBar) {
                    const auto [start, end] = sketch.bars[load.index];
                    tip = at[start] + (at[end] - at[start]) * load.at;
                }
                DrawArrow(painter, tip, direction);
                PlaceTextBeyond(painter, placer, tip - unit * kArrowLength, -unit, load.value, drawn);
                break;
            }
            case Shape::Strip: {
                // A hatched strip on the side the load comes from, its hatches pointing at the bar.
                if (length < 1e-9) continue;
                const auto [start, end] = sketch.bars[load.index];
                const QPointF offset = -unit * kStripDepth;
                painter.drawLine(at[start] + offset, at[end] + offset);
                for (int i = 0; i <= kStripHatches; ++i) {
                    const QPointF on = at[start] + (at[end] - at[start]) * (double(i) / kStripHatches);
                    painter.drawLine(on + offset, on);
                }
                PlaceTextBeyond(painter, placer, (at[start] + at[end]) / 2 + offset, -unit, load.value, drawn);
                break;
            }
            case Shape::Panel: {
                // The outline of the loaded panel, and the pressure's arrow at its middle.
                if (load.outline.empty()) continue;
                QPolygonF outline;
                QPointF middle(0, 0);
                for (const auto& p : load.outline) {
                    outline << layout.Map(p[0], p[1], p[2]);
                    middle += outline.back();
                }
                middle /= double(outline.size());
                painter.setPen(dashed);
                painter.drawPolygon(outline);
                painter.setPen(solid);
                DrawArrow(painter, middle, direction);
                PlaceTextBeyond(painter, placer, middle - unit * kArrowLength, -unit, load.value, drawn);
                break;
            }
            case Shape::Temperature: {
                // A dashed line beside the bar.
                const auto [start, end] = sketch.bars[load.index];
                const QPointF along = at[end] - at[start];
                const double span = std::hypot(along.x(), along.y());
                const QPointF side = span > 1e-9 ? QPointF(-along.y(), along.x()) / span * 4 : QPointF(0, -4);
                painter.setPen(dashed);
                painter.drawLine(at[start] + side, at[end] + side);
                PlaceText(painter, placer, (at[start] + at[end]) / 2 + side * 2, load.value, drawn);
                break;
            }
        }
        ++drawn.loads;
    }
}

}  // namespace

DrawnElements DrawModel(QPainter& painter, const ModelSketch& sketch, const ModelLayout& layout, const Display& display,
                        std::optional<Picked> picked, const ResultSketch* results) {
    DrawnElements drawn;
    const QRectF visible = QRectF(painter.window()).adjusted(-50, -50, 50, 50);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QPointF> at;
    at.reserve(sketch.nodes.size());
    for (const ModelSketch::Node& node : sketch.nodes) at.push_back(layout.Map(node.x, node.y, node.z));

    // Bars and nodes go to the painter in one call each: per-call overhead dominates large models.
    std::vector<QLineF> lines;
    lines.reserve(sketch.bars.size());
    for (const auto& [start, end] : sketch.bars) {
        const QPointF& a = at[start];
        const QPointF& b = at[end];
        if (std::max(a.x(), b.x()) < visible.left() || std::min(a.x(), b.x()) > visible.right() ||
            std::max(a.y(), b.y()) < visible.top() || std::min(a.y(), b.y()) > visible.bottom()) {
            continue;
        }
        lines.emplace_back(a, b);
    }
    // Two pixels wide: Qt's raster engine draws these faster than its one-pixel cosmetic lines.
    painter.setPen(QPen(QColor::fromRgba(kBarColor), 2));
    painter.drawLines(lines.data(), int(lines.size()));
    drawn.bars = int(lines.size());

    if (picked) {
        painter.setPen(QPen(QColor::fromRgba(kPickedColor), 4));
        if (picked->bar) {
            painter.drawLine(at[sketch.bars[picked->index].first], at[sketch.bars[picked->index].second]);
        } else {
            painter.drawEllipse(at[picked->index], 3 * kNodeRadius, 3 * kNodeRadius);
        }
    }

    std::vector<QRectF> dots;
    dots.reserve(at.size());
    for (const QPointF& point : at) {
        if (visible.contains(point)) dots.emplace_back(point.x() - kNodeRadius, point.y() - kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBarColor));
    painter.drawRects(dots.data(), int(dots.size()));
    drawn.nodes = int(dots.size());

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
        drawn.supportBoxes.push_back(SupportBox(top));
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

    // Texts keep a little way from the picture's sides, so that none is cut there.
    TextPlacer placer{QFontMetricsF(painter.font()), QRectF(painter.window()).adjusted(kEdgeGap, kEdgeGap, -kEdgeGap, -kEdgeGap)};
    // No text is written over a support's symbol.
    for (const QRectF& box : drawn.supportBoxes) placer.Reserve(box);
    // The results and then the load symbols place their values first: they say most about the
    // case shown.
    if (results) DrawResults(painter, sketch, *results, layout, at, placer, drawn);
    if (display.loads) DrawLoads(painter, sketch, layout, at, placer, drawn);

    painter.setPen(QColor::fromRgba(kTextColor));
    if (display.nodeNumbers || display.supports) {
        for (size_t i = 0; i < sketch.nodes.size(); ++i) {
            if (!visible.contains(at[i])) continue;
            if (display.nodeNumbers) PlaceText(painter, placer, at[i] + QPointF(4, -4), std::to_string(sketch.nodes[i].number), drawn);
            if (display.supports) PlaceText(painter, placer, at[i] + kSupportNameOffset, sketch.nodes[i].support, drawn);
        }
    }
    const QFontMetricsF metrics(painter.font());
    std::vector<std::string> labelLines;
    for (size_t b = 0; b < sketch.bars.size() && !sketch.barLabels.empty(); ++b) {
        const auto [start, end] = sketch.bars[b];
        const QPointF middle = (at[start] + at[end]) / 2;
        if (!visible.contains(middle)) continue;
        const ModelSketch::BarLabels& labels = sketch.barLabels[b];
        labelLines.clear();
        const auto add = [&labelLines](bool on, const std::string& text) {
            if (on && !text.empty()) labelLines.push_back(text);
        };
        add(display.barNumbers, std::to_string(labels.number));
        add(display.sectionNames, labels.section);
        add(display.memberTypes, labels.memberType);
        add(display.offsets, labels.offset);
        PlaceBarLabels(painter, placer, metrics, at[start], at[end], labelLines, drawn);
    }
    painter.restore();
    return drawn;
}

}  // namespace qtui
