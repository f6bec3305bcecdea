#include "platform/qtui/ModelView.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/host/design/DesignResults.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Codes.h"

namespace qtui {

namespace {

constexpr int kWatchMilliseconds = 200;
// One wheel notch (120 eighths of a degree) zooms by this factor.
constexpr double kZoomPerNotch = 1.2;
// A drag across one pixel turns the model by this angle (radians).
constexpr double kTurnPerPixel = 0.5 * std::numbers::pi / 180.0;

struct Extent {
    double min[3] = {INFINITY, INFINITY, INFINITY};
    double max[3] = {-INFINITY, -INFINITY, -INFINITY};

    static Extent Of(const ModelSketch& sketch) {
        Extent extent;
        for (const ModelSketch::Node& node : sketch.nodes) {
            const double at[3] = {node.x, node.y, node.z};
            for (int i = 0; i < 3; ++i) {
                extent.min[i] = std::min(extent.min[i], at[i]);
                extent.max[i] = std::max(extent.max[i], at[i]);
            }
        }
        return extent;
    }
    bool Empty() const { return min[0] > max[0]; }
    bool Contains(const Extent& other, double tolerance) const {
        for (int i = 0; i < 3; ++i) {
            if (other.min[i] < min[i] - tolerance || other.max[i] > max[i] + tolerance) return false;
        }
        return true;
    }
    double Centre(int i) const { return (min[i] + max[i]) / 2; }
};

}  // namespace

ModelView::ModelView(host::Project& project, QWidget* parent) : QWidget(parent), project_(project) {
    setMinimumSize(120, 80);
    // A redraw asked for by the program also reads the labels and loads again.
    subscription_ = project_.Views().Subscribe([this](int32_t) {
        sketchStale_ = true;
        update();
    });
    connect(&watch_, &QTimer::timeout, this, [this] { watchRevision(); });
    watch_.start(kWatchMilliseconds);
}

ModelView::~ModelView() { project_.Views().Unsubscribe(subscription_); }

int32_t ModelView::Projection() const {
    try {
        return project_.Views().Get(1).Projection();
    } catch (const core::HostError&) {
        return host::ViewProjection::Plane;
    }
}

void ModelView::followView() {
    // A projection set by the program (or a new view) turns the view to its standard direction.
    const int32_t projection = Projection();
    if (shownProjection_ == projection) return;
    shownProjection_ = projection;
    camera_ = ViewCamera::Fitted(sketch(), Orientation::OfProjection(projection), QRectF(rect()));
    navigated_ = false;
}

ModelView::SketchKey ModelView::sketchKey() const {
    const host::Structure structure = project_.Structure();
    return {structure.Revision(), structure.Changes()};
}

const ModelSketch& ModelView::sketch() {
    const host::Structure structure = project_.Structure();
    const SketchKey key = sketchKey();
    if (sketchRead_ != key || sketchStale_) {
        ModelSketch previous = std::move(sketch_);
        sketch_ = ModelSketch::Of(structure, caseDrawn(), ValueUnits(project_.Preferences().Units()));
        resultsRead_.reset();
        sketchStale_ = false;
        // Another structure, or other nodes and bars: the camera and the pick may no longer suit.
        if (!sketchRead_ || sketchRead_->first != key.first) {
            keepOrFit(previous);
            picked_.reset();
        }
        const bool changed = sketchRead_ != key;
        sketchRead_ = key;
        if (changed && structureHandler_) structureHandler_();
    }
    return sketch_;
}

int32_t ModelView::caseDrawn() const {
    const host::CaseServer cases = project_.Structure().Cases();
    if (shownCase_ == 0 && cases.Count() > 0) return cases.GetByPosition(1).Number();
    return shownCase_;
}

ModelView::ResultsKey ModelView::resultsKey() {
    const host::Structure structure = project_.Structure();
    return {structure.Revision(), structure.Results().Version(), host::DesignServer(structure).Engine().Results().RunCount(),
            caseDrawn(), resultKind_};
}

const ResultSketch& ModelView::Results() {
    const ModelSketch& drawn = sketch();
    const host::Structure structure = project_.Structure();
    const ResultsKey key = resultsKey();
    if (resultsRead_ != key) {
        results_ = ResultSketch::Of(structure, drawn, resultKind_, caseDrawn(), ValueUnits(project_.Preferences().Units()));
        resultsRead_ = key;
    }
    return results_;
}

void ModelView::SetShownResult(ResultKind kind) {
    resultKind_ = kind;
    if (resultHandler_) resultHandler_(kind);
    update();
}

void ModelView::keepOrFit(const ModelSketch& previous) {
    const Extent before = Extent::Of(previous);
    const Extent now = Extent::Of(sketch_);
    if (navigated_ && !before.Empty() && !now.Empty()) {
        double size = 0;
        for (int i = 0; i < 3; ++i) size = std::max(size, before.max[i] - before.min[i]);
        if (before.Contains(now, 1e-6 * std::max(size, 1.0))) return;
    }
    camera_ = ViewCamera::Fitted(sketch_, camera_.orientation, QRectF(rect()));
    navigated_ = false;
}

void ModelView::watchRevision() {
    if (sketchRead_ != sketchKey()) {
        update();
    } else if (resultKind_ != ResultKind::None && resultsRead_ && *resultsRead_ != resultsKey()) {
        update();  // a calculation or a design run, or a change that made the results invalid
    }
}

void ModelView::SetShownCase(int32_t number) {
    shownCase_ = number;
    sketchStale_ = true;
    update();
}

Display ModelView::Shown() const {
    try {
        return Display::Of(project_.Views().Get(1));
    } catch (const core::HostError&) {
        return {};
    }
}

ModelLayout ModelView::Layout() {
    sketch();
    followView();
    return ModelLayout(camera_, QRectF(rect()));
}

void ModelView::FitAll() {
    Layout();
    camera_ = ViewCamera::Fitted(sketch(), camera_.orientation, QRectF(rect()));
    navigated_ = false;
    update();
}

void ModelView::ShowStandardView(StandardView view) {
    Layout();
    camera_ = ViewCamera::Fitted(sketch(), Orientation::Of(view), QRectF(rect()));
    navigated_ = false;
    int32_t projection = 0;
    if (view == StandardView::PlaneXZ) projection = host::ViewProjection::Plane;
    if (view == StandardView::Axonometric) projection = host::ViewProjection::Axonometric;
    if (projection != 0) {
        shownProjection_ = projection;  // already shown: the notification must not turn it again
        try {
            project_.Views().Get(1).SetProjection(projection);
        } catch (const core::HostError&) {
        }
    }
    update();
}

QImage ModelView::Render(QSize size) {
    Layout();  // follows the view and the structure first
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(kModelBackground));
    QPainter painter(&image);
    const ModelSketch& drawn = sketch();
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const ResultSketch& results = Results();
    const ViewCamera fitted = ViewCamera::Fitted(drawn, camera_.orientation, area, LegendCorner(results, painter.font()));
    DrawModel(painter, drawn, ModelLayout(fitted, area), Shown(), std::nullopt, &results);
    return image;
}

void ModelView::SaveImage(const QString& path, QSize size) {
    const QImage image = Render(size);
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty()) format = "png";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData())) {
        throw core::IoError("The picture could not be written as " + format.toStdString() + ": " + path.toStdString());
    }
    core::WriteFileAtomically(path.toStdString(), [&](std::ostream& out) {
        out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
    });
}

void ModelView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kModelBackground));
    Layout();
    const ResultSketch& results = Results();
    // Until the user moves the view, the model is fitted beside the results' legend, not under it.
    if (!navigated_) camera_ = ViewCamera::Fitted(sketch_, camera_.orientation, QRectF(rect()), LegendCorner(results, font()));
    const ModelLayout layout(camera_, QRectF(rect()));
    drawn_ = DrawModel(painter, sketch_, layout, Shown(), picked_, &results);
    // A part drawn anew (where a window over the view went away) after the model or the results
    // changed: the rest of the widget still shows the old picture.
    const std::pair<SketchKey, ResultsKey> now{*sketchRead_, *resultsRead_};
    const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
    if (painted_ != now && !whole) update();
    painted_ = now;
}

void ModelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!navigated_) camera_ = ViewCamera::Fitted(sketch(), camera_.orientation, QRectF(rect()));
}

void ModelView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    const ModelLayout before = Layout();
    const QPointF cursor = event->position();
    const QPointF under = before.FromPicture(cursor);
    camera_.scale *= std::pow(kZoomPerNotch, notches);
    // The projected point under the cursor stays there.
    camera_.centre += under - ModelLayout(camera_, QRectF(rect())).FromPicture(cursor);
    navigated_ = true;
    event->accept();
    update();
}

void ModelView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        drag_ = Drag::Pan;
    } else if (event->button() == Qt::RightButton) {
        drag_ = Drag::Turn;
    } else if (event->button() == Qt::LeftButton) {
        const ModelLayout layout = Layout();
        picked_ = PickAt(sketch_, layout, event->position());
        if (pickHandler_) pickHandler_(picked_ ? QString::fromStdString(Describe(sketch_, *picked_)) : QString());
        update();
        event->accept();
        return;
    } else {
        return;
    }
    dragFrom_ = event->position();
    event->accept();
}

void ModelView::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    const QPointF moved = event->position() - dragFrom_;
    dragFrom_ = event->position();
    if (drag_ == Drag::Pan) {
        camera_.centre -= QPointF(moved.x() / camera_.scale, -moved.y() / camera_.scale);
    } else {
        // Turns about the middle of the model, which keeps its place in the window.
        const Extent extent = Extent::Of(sketch());
        if (extent.Empty()) return;
        const QPointF pivotBefore = Project(extent.Centre(0), extent.Centre(1), extent.Centre(2), camera_.orientation);
        camera_.orientation.turn -= moved.x() * kTurnPerPixel;
        camera_.orientation.tilt = std::clamp(camera_.orientation.tilt + moved.y() * kTurnPerPixel, -std::numbers::pi / 2, std::numbers::pi / 2);
        const QPointF pivotAfter = Project(extent.Centre(0), extent.Centre(1), extent.Centre(2), camera_.orientation);
        camera_.centre += pivotAfter - pivotBefore;
    }
    navigated_ = true;
    event->accept();
    update();
}

void ModelView::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    drag_ = Drag::None;
    event->accept();
}

}  // namespace qtui
