#include "platform/qtui/HostWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>

#include "platform/qtui/WindowRegistry.h"

namespace qtui {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return false;
    }
}

}  // namespace

HostWindow::HostWindow(std::shared_ptr<host::Application> application)
    : application_(std::move(application)), activationsShown_(application_->MainWindow().ActivationCount()) {
    model_ = new ModelView(application_->Project(), this);
    setCentralWidget(model_);
    addViewToolBar();
    resize(1024, 720);
    installEventFilter(this);
    model_->installEventFilter(this);
    create();  // a real window, so that its handle names it from now on
    host::MainWindow& window = application_->MainWindow();
    window.SetHandle(static_cast<int64_t>(WindowRegistry::Register(*this)));
    window.SetChangeHandler([this] { followMainWindow(); });
    followMainWindow();
}

HostWindow::~HostWindow() {
    host::MainWindow& window = application_->MainWindow();
    window.SetChangeHandler(nullptr);
    window.SetHandle(0);
}

void HostWindow::addViewToolBar() {
    QToolBar* bar = addToolBar("View");
    bar->setObjectName("ViewToolBar");
    bar->setMovable(false);
    QAction* fit = bar->addAction("Fit all", [this] { model_->FitAll(); });
    fit->setObjectName("FitAll");
    const std::pair<const char*, StandardView> views[] = {{"XZ", StandardView::PlaneXZ},
                                                          {"XY", StandardView::PlaneXY},
                                                          {"YZ", StandardView::PlaneYZ},
                                                          {"3D", StandardView::Axonometric}};
    for (const auto& [name, view] : views) {
        QAction* action = bar->addAction(name, [this, view = view] { model_->ShowStandardView(view); });
        action->setObjectName(QString("View") + name);
    }
}

void HostWindow::followMainWindow() {
    const host::MainWindow& window = application_->MainWindow();
    following_ = true;
    setWindowTitle(QString::fromStdString(window.Caption()));
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (window.IsMinimised()) {
        states |= Qt::WindowMinimized;
    } else if (window.IsMaximised()) {
        states |= Qt::WindowMaximized;
    }
    if (states != windowState()) setWindowState(states);
    if (window.ActivationCount() != activationsShown_) {
        activationsShown_ = window.ActivationCount();
        raise();
        activateWindow();
    }
    following_ = false;
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (application_->Interactive()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void HostWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !following_) {
        application_->MainWindow().SetShownState(isMinimized(), isMaximized());
    }
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!application_->Interactive() && isUserInput(event->type())) return true;
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qtui
