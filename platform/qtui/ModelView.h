#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "platform/host/Project.h"
#include "platform/qtui/ModelDrawing.h"

namespace qtui {

// The host's model view: the project's structure as a wireframe, in the projection of the
// project's view 1. It draws again when the view's settings change, when the view is redrawn and
// when the structure changes (its revision is watched on the event loop).
class ModelView final : public QWidget {
public:
    explicit ModelView(host::Project& project, QWidget* parent = nullptr);
    ~ModelView() override;

    // The drawing as the widget would show it at that size.
    QImage Render(QSize size);
    // Writes Render(size) to a picture file, PNG unless the name's suffix names another format
    // Qt writes; the file is replaced in one step. core::IoError when it cannot be written.
    void SaveImage(const QString& path, QSize size);

    // The projection drawn: view 1's, the plane one when the view does not answer.
    int32_t Projection() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ModelSketch& sketch();
    void watchRevision();

    host::Project& project_;
    int32_t subscription_;
    QTimer watch_;
    std::optional<uint64_t> sketchRevision_;
    ModelSketch sketch_;
};

}  // namespace qtui
