#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/host/Project.h"
#include "platform/qtui/ModelDrawing.h"

namespace qtui {

// The host's model view: the project's structure as a wireframe, seen in the projection of the
// project's view 1 until its user turns it. It draws again, whole, when the view's settings change,
// when the view is redrawn, when the structure or anything drawn of it (sections, supports, loads)
// changes and when the results change (all watched on the event loop): a part of the widget drawn
// anew after such a change (where a window over it went away) makes the whole widget draw again,
// so that old and new pictures never stand side by side.
//
// Navigation: the wheel zooms at the cursor, a drag with the middle button (or the left one with
// Shift) pans, a drag with the right button turns the model. The camera the user chose is kept
// when the structure changes, unless the new structure reaches out of the extent of the one the
// user navigated, or the user never navigated: then the view fits all again.
class ModelView final : public QWidget {
public:
    explicit ModelView(host::Project& project, QWidget* parent = nullptr);
    ~ModelView() override;

    // The drawing as the widget would show it at that size, from the same direction, fitted.
    QImage Render(QSize size);
    // Writes Render(size) to a picture file, PNG unless the name's suffix names another format
    // Qt writes; the file is replaced in one step. core::IoError when it cannot be written.
    void SaveImage(const QString& path, QSize size);

    // The host projection drawn: view 1's, the plane one when the view does not answer.
    int32_t Projection() const;

    // Shows every node in the window, from the current direction.
    void FitAll();
    // Looks from a standard direction, fitted. The plane XZ and axonometric views also set the
    // projection of the host's view.
    void ShowStandardView(StandardView view);
    // Where the model lands in the widget now.
    ModelLayout Layout();

    // The case whose loads are drawn: 0 (the default) for the project's first case.
    int32_t ShownCase() const { return shownCase_; }
    void SetShownCase(int32_t number);
    // What the view shows of the calculation's results for the case shown (none by default).
    ResultKind ShownResult() const { return resultKind_; }
    void SetShownResult(ResultKind kind);
    // Called with the kind after every SetShownResult, so that the window's choices follow.
    void SetResultHandler(std::function<void(ResultKind)> handler) { resultHandler_ = std::move(handler); }
    // The results drawn now: read again when the structure, the results, the case or the kind
    // change.
    const ResultSketch& Results();

    // The display attributes of the host's view 1, all off when it does not answer.
    Display Shown() const;
    // Called with the text that describes what a click picked, "" when it picked nothing.
    void SetPickHandler(std::function<void(const QString&)> handler) { pickHandler_ = std::move(handler); }
    // Called after the view has read a changed structure (its nodes, bars, labels, cases or loads),
    // so that the window's lists follow a model that a program wrote.
    void SetStructureHandler(std::function<void()> handler) { structureHandler_ = std::move(handler); }
    // What was picked last, while the structure is unchanged.
    std::optional<Picked> PickedNow() const { return picked_; }

    // What the last drawing in the widget drew.
    const DrawnElements& Drawn() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Pan, Turn };

    const ModelSketch& sketch();
    // The case drawn: the one chosen, else the project's first.
    int32_t caseDrawn() const;
    void watchRevision();
    void followView();
    // Refits unless the user's camera still suits the sketch just read.
    void keepOrFit(const ModelSketch& previous);

    host::Project& project_;
    int32_t subscription_;
    QTimer watch_;
    // What sketch_ was read for: the structure's revision and its count of changes.
    using SketchKey = std::pair<uint64_t, uint64_t>;
    SketchKey sketchKey() const;
    std::optional<SketchKey> sketchRead_;
    bool sketchStale_ = false;  // the view asked for a redraw
    int32_t shownCase_ = 0;
    DrawnElements drawn_;
    std::optional<Picked> picked_;
    std::function<void(const QString&)> pickHandler_;
    std::function<void(ResultKind)> resultHandler_;
    std::function<void()> structureHandler_;
    ModelSketch sketch_;
    ResultKind resultKind_ = ResultKind::None;
    ResultSketch results_;
    // What results_ was read for: the structure's revision, the results' version and the design's
    // run count, the case, the kind.
    using ResultsKey = std::tuple<uint64_t, uint64_t, uint64_t, int32_t, ResultKind>;
    ResultsKey resultsKey();
    std::optional<ResultsKey> resultsRead_;
    // What the last paint drew, whole or in part.
    std::optional<std::pair<SketchKey, ResultsKey>> painted_;

    std::optional<int32_t> shownProjection_;
    ViewCamera camera_;
    bool navigated_ = false;
    Drag drag_ = Drag::None;
    QPointF dragFrom_;
};

}  // namespace qtui
