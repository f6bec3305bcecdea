#include "platform/qtui/HostWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QComboBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/core/Error.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/ui/Services.h"
#include "platform/qtui/WindowRegistry.h"

namespace qtui {

namespace {

// A text of the host's window in the host's interface language.
QString Text(const host::Application& application, const char* english) {
    return QString::fromStdString(
        host::HostText(english, application.Preferences().Language(host::ApplicationPreferences::kInterfaceLanguage)));
}

}  // namespace

namespace {

// The list of the project's cases and combinations whose loads the view shows; read again each
// time it opens, as cases change without notice.
class CaseBox final : public QComboBox {
public:
    CaseBox(host::Project& project, ModelView& view) : project_(project), view_(view) {
        setObjectName("ShownCase");
        setMinimumContentsLength(16);
        Refill();
        connect(this, &QComboBox::activated, this, [this](int index) { view_.SetShownCase(itemData(index).toInt()); });
    }

    void showPopup() override {
        Refill();
        QComboBox::showPopup();
    }

    // The cases in their order, the one the view draws shown: the chosen one, or the first while
    // none was chosen.
    void Refill() {
        clear();
        const host::CaseServer cases = project_.Structure().Cases();
        for (int32_t position = 1; position <= cases.Count(); ++position) {
            const host::LoadCase loadCase = cases.GetByPosition(position);
            addItem(QString("%1 %2").arg(loadCase.Number()).arg(QString::fromStdString(loadCase.Name())), loadCase.Number());
            if (loadCase.Number() == view_.ShownCase()) setCurrentIndex(count() - 1);
        }
        if (view_.ShownCase() == 0 && count() > 0) setCurrentIndex(0);
    }

private:
    host::Project& project_;
    ModelView& view_;
};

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
    addFileMenu();
    addViewToolBar();
    addOptionsMenu();
    statusBar()->setObjectName("StatusBar");  // made now, so that the window keeps room for it
    model_->SetPickHandler([this](const QString& text) { statusBar()->showMessage(text); });
    resize(1024, 720);
    restorePlacement();
    installEventFilter(this);
    model_->installEventFilter(this);
    host::MainWindow& window = application_->MainWindow();
    window.SetHandle(static_cast<int64_t>(WindowRegistry::Register(*this)));
    window.SetChangeHandler([this] { followMainWindow(); });
    // The title names the model file, also one that a wizard opens or saves.
    application_->Project().SetFileHandler([this] { followMainWindow(); });
    followMainWindow();
}

HostWindow::~HostWindow() {
    model_->SetResultHandler(nullptr);  // the view outlives this window's members
    model_->SetStructureHandler(nullptr);
    application_->Project().Views().Unsubscribe(viewSubscription_);
    host::MainWindow& window = application_->MainWindow();
    window.SetChangeHandler(nullptr);
    application_->Project().SetFileHandler(nullptr);
    window.SetHandle(0);
}

void HostWindow::addFileMenu() {
    QMenu* menu = menuBar()->addMenu(Text(*application_, "&File"));
    menu->addAction(Text(*application_, "&Open..."), QKeySequence::Open, [this] { ui::RunGuarded([this] { openModel(); }); })
        ->setObjectName("FileOpen");
    menu->addAction(Text(*application_, "&Save"), QKeySequence::Save, [this] { ui::RunGuarded([this] { saveModel(false); }); })
        ->setObjectName("FileSave");
    menu->addAction(Text(*application_, "Save &as..."), QKeySequence::SaveAs, [this] { ui::RunGuarded([this] { saveModel(true); }); })
        ->setObjectName("FileSaveAs");
}

namespace {

std::string ModelFilter() { return host::HostText("Model files (*.ktd)") + "|*.ktd"; }
constexpr const char* kModelSuffix = ".ktd";

}  // namespace

void HostWindow::openModel() {
    const std::string path = ui::Services::FileDialogs().Open(
        {host::HostText("Open a model file"), ModelFilter(), "", static_cast<uintptr_t>(application_->MainWindow().Handle())});
    if (path.empty()) return;  // cancelled
    // A file that cannot be read changes nothing; the outermost catch shows why.
    application_->Project().Open(path);
}

void HostWindow::saveModel(bool choosePath) {
    host::Project& project = application_->Project();
    std::string path = project.FilePath();
    if (choosePath || path.empty()) {
        const std::string chosen = ui::Services::FileDialogs().Save(
            {host::HostText("Save the model file"), ModelFilter(), path, static_cast<uintptr_t>(application_->MainWindow().Handle())});
        // A cancelled dialog answers the name it started with: nothing, or the project's own file.
        if (chosen.empty()) return;
        path = chosen;
        // A name typed without a suffix gets the model file's.
        if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) path += kModelSuffix;
    }
    project.SaveAs(path);
}

void HostWindow::restorePlacement() {
    const auto& placement = application_->Preferences().MainWindowPlacement();
    if (!placement) return;
    setGeometry(placement->x, placement->y, placement->width, placement->height);
    if (placement->maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void HostWindow::keepPlacement() {
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (!normal.isValid()) return;
    application_->Preferences().SetMainWindowPlacement({normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()});
    try {
        application_->Preferences().Save();
    } catch (const core::HostError& error) {
        // A settings file that could not be read is kept as it is; the window closes all the same.
        ui::Services::Log().Write(error.what());
    }
}

void HostWindow::addOptionsMenu() {
    QMenu* languages = menuBar()->addMenu(Text(*application_, "&Options"))->addMenu(Text(*application_, "&Language"));
    languages->setObjectName("LanguageMenu");
    auto* group = new QActionGroup(this);
    const int32_t current = application_->Preferences().NextInterfaceLanguage();
    // Each language in its own words, so that a user who cannot read the other finds it.
    for (const auto& [language, name] : {std::pair{host::ApplicationPreferences::kEnglish, "English"},
                                         std::pair{host::ApplicationPreferences::kFrench, "Français"}}) {
        QAction* action = languages->addAction(QString::fromUtf8(name), [this, language = language] {
            ui::RunGuarded([this, language] { chooseLanguage(language); });
        });
        action->setObjectName(QString("Language%1").arg(language));
        action->setCheckable(true);
        action->setChecked(language == current);
        group->addAction(action);
    }
}

// The notes take the language at once; the interface from the next start, so that the windows and
// dialogs of this run, translated when they were made, keep speaking one language. The preferences
// are saved at once.
void HostWindow::chooseLanguage(int32_t language) {
    host::ApplicationPreferences& preferences = application_->Preferences();
    if (preferences.NextInterfaceLanguage() == language &&
        preferences.Language(host::ApplicationPreferences::kNoteLanguage) == language) {
        return;
    }
    preferences.ChooseInterfaceLanguageForNextStart(language);
    preferences.SetLanguage(host::ApplicationPreferences::kNoteLanguage, language);
    preferences.Save();
    ui::Services::MessageBox().Show(host::HostText("The language takes effect at the next start of the program.", language),
                                    ui::MessageButtons::OK, ui::MessageIcon::Information, ui::Services::ApplicationTitle());
}

void HostWindow::addViewToolBar() {
    QToolBar* bar = addToolBar(Text(*application_, "View"));
    bar->setObjectName("ViewToolBar");
    bar->setMovable(false);
    QAction* fit = bar->addAction(Text(*application_, "Fit all"), [this] { model_->FitAll(); });
    fit->setObjectName("FitAll");
    const std::pair<const char*, StandardView> views[] = {{"XZ", StandardView::PlaneXZ},
                                                          {"XY", StandardView::PlaneXY},
                                                          {"YZ", StandardView::PlaneYZ},
                                                          {"3D", StandardView::Axonometric}};
    QMenu* menu = menuBar()->addMenu(Text(*application_, "&View"));
    menu->addAction(fit);
    for (const auto& [name, view] : views) {
        QAction* action = bar->addAction(name, [this, view = view] { model_->ShowStandardView(view); });
        action->setObjectName(QString("View") + name);
        menu->addAction(action);
    }
    // The display attributes, switched on the host's view 1; the marks follow the view.
    menu->addSeparator();
    using namespace host::DisplayAttribute;
    const std::pair<const char*, int32_t> attributes[] = {
        {"Node numbers", NodeNumbers}, {"Bar numbers", BarNumbers}, {"Sections", SectionNames},
        {"Supports", Supports},        {"Releases", Releases},      {"Offsets", Offsets},
        {"Member types", MemberTypes}, {"Loads", Loads}};
    auto* cases = new CaseBox(application_->Project(), *model_);
    bar->addWidget(cases);
    model_->SetStructureHandler([cases] { cases->Refill(); });
    addResultsMenu(*bar);
    // The switches stand on a toolbar of their own beside this one while the window has room for
    // both; a narrower window gathers them in one drop-down button instead of folding them away.
    displayBar_ = addToolBar(Text(*application_, "Display"));
    displayBar_->setObjectName("DisplayToolBar");
    displayBar_->setMovable(false);
    auto* switches = new QMenu(Text(*application_, "Display"), this);
    for (const auto& [name, attribute] : attributes) {
        QAction* action = menu->addAction(Text(*application_, name));
        action->setCheckable(true);
        action->setObjectName(QString("Display%1").arg(attribute));
        connect(action, &QAction::toggled, this, [this, attribute = attribute](bool on) {
            if (!following_) application_->Project().Views().Get(1).SetParamsDisplay(attribute, on);
        });
        displayBar_->addAction(action);
        switches->addAction(action);
        displayActions_.emplace_back(attribute, action);
    }
    auto* dropDown = new QToolButton;
    dropDown->setObjectName("DisplayMenu");
    dropDown->setText(Text(*application_, "Display"));
    dropDown->setMenu(switches);
    dropDown->setPopupMode(QToolButton::InstantPopup);
    viewBar_ = bar;
    displayMenu_ = bar->addWidget(dropDown);
    displayMenu_->setVisible(false);
    viewSubscription_ = application_->Project().Views().Subscribe([this](int32_t) { followDisplay(); });
    followDisplay();
}

void HostWindow::fitDisplaySwitches() {
    if (!displayBar_) return;  // a resize while the toolbars are made
    const int dropDown = displayMenu_->isVisible() ? viewBar_->widgetForAction(displayMenu_)->sizeHint().width() : 0;
    const bool room = viewBar_->sizeHint().width() - dropDown + displayBar_->sizeHint().width() <= width();
    displayBar_->setVisible(room);
    displayMenu_->setVisible(!room);
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitDisplaySwitches();
}

void HostWindow::addResultsMenu(QToolBar& bar) {
    QMenu* menu = menuBar()->addMenu(Text(*application_, "&Results"));
    auto* group = new QActionGroup(this);
    resultBox_ = new QComboBox;
    resultBox_->setObjectName("ShownResult");
    bar.addSeparator();
    bar.addWidget(resultBox_);
    const std::pair<ResultKind, const char*> kinds[] = {
        {ResultKind::None, "None"}, {ResultKind::Deformed, "Deformed"}, {ResultKind::N, "N"},
        {ResultKind::Vy, "Vy"},     {ResultKind::Vz, "Vz"},             {ResultKind::Mx, "Mx"},
        {ResultKind::My, "My"},     {ResultKind::Mz, "Mz"},             {ResultKind::Reactions, "Reactions"},
        {ResultKind::Ratios, "Ratios"}};
    for (const auto& [kind, name] : kinds) {
        QAction* action = menu->addAction(Text(*application_, ResultName(kind)), [this, kind = kind] { showResult(kind); });
        action->setObjectName(QString("Result") + name);
        action->setCheckable(true);
        group->addAction(action);
        resultActions_.emplace_back(kind, action);
        resultBox_->addItem(Text(*application_, ResultName(kind)), static_cast<int>(kind));
    }
    connect(resultBox_, &QComboBox::activated, this,
            [this](int index) { showResult(static_cast<ResultKind>(resultBox_->itemData(index).toInt())); });
    // The menu's mark and the list follow the view, whoever chose what it shows.
    model_->SetResultHandler([this](ResultKind kind) {
        for (const auto& [shown, action] : resultActions_) action->setChecked(shown == kind);
        resultBox_->setCurrentIndex(resultBox_->findData(static_cast<int>(kind)));
    });
    showResult(model_->ShownResult());
}

void HostWindow::showResult(ResultKind kind) { model_->SetShownResult(kind); }

void HostWindow::followDisplay() {
    following_ = true;
    host::View view = application_->Project().Views().Get(1);
    for (const auto& [attribute, action] : displayActions_) action->setChecked(view.ParamsDisplay(attribute));
    following_ = false;
}

void HostWindow::followMainWindow() {
    const host::MainWindow& window = application_->MainWindow();
    following_ = true;
    // The model file's name, once the project has one, follows the caption.
    QString title = QString::fromStdString(window.Caption());
    const std::string file = application_->Project().FileName();
    if (!file.empty() && window.Caption().find(file) == std::string::npos) title += " - " + QString::fromStdString(file);
    setWindowTitle(title);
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
    if (application_->Interactive() && (!closeHandler_ || closeHandler_())) {
        keepPlacement();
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
