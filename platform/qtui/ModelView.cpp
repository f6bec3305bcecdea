#include "platform/qtui/ModelView.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

namespace qtui {

namespace {

constexpr int kWatchMilliseconds = 200;

}  // namespace

ModelView::ModelView(host::Project& project, QWidget* parent) : QWidget(parent), project_(project) {
    setMinimumSize(120, 80);
    subscription_ = project_.Views().Subscribe([this](int32_t) { update(); });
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

const ModelSketch& ModelView::sketch() {
    const host::Structure structure = project_.Structure();
    const uint64_t revision = structure.Revision();
    if (sketchRevision_ != revision) {
        sketch_ = ModelSketch::Of(structure);
        sketchRevision_ = revision;
    }
    return sketch_;
}

void ModelView::watchRevision() {
    if (sketchRevision_ != project_.Structure().Revision()) update();
}

QImage ModelView::Render(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(kModelBackground));
    QPainter painter(&image);
    const ModelSketch& drawn = sketch();
    DrawModel(painter, drawn, ModelLayout(drawn, Projection(), QRectF(QPointF(0, 0), QSizeF(size))));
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

void ModelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kModelBackground));
    const ModelSketch& drawn = sketch();
    DrawModel(painter, drawn, ModelLayout(drawn, Projection(), QRectF(rect())));
}

}  // namespace qtui
