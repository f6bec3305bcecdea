#pragma once

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QToolBar>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/Application.h"
#include "platform/qtui/ModelView.h"

namespace qtui {

// The embedded host's main window: the application's model view inside, the caption, state and
// activations of the application's MainWindow. It follows every change the program makes there
// and reports back what its user did to the window. While the host is not interactive (a client
// writes its model) the window and its model view ignore their user's input, closing included.
// The wizards' dialogs are docked into it as child windows (the window service).
class HostWindow final : public QMainWindow {
public:
    explicit HostWindow(std::shared_ptr<host::Application> application);
    ~HostWindow() override;

    host::Application& Application() const { return *application_; }
    ModelView& Model() const { return *model_; }
    // Asked when the user closes the window (while the host is interactive): answers whether it
    // may close. Without one it closes.
    void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Open, save and save as of the project's model file.
    void addFileMenu();
    void openModel();
    void saveModel(bool choosePath);
    // The language of the host and of the wizards, chosen for the next start.
    void addOptionsMenu();
    void chooseLanguage(int32_t language);
    // The size and place of the host's preferences, kept there when the window closes.
    void restorePlacement();
    void keepPlacement();
    // Fit all and the standard views.
    void addViewToolBar();
    // The results menu, and the list of result kinds on the toolbar.
    void addResultsMenu(QToolBar& bar);
    void showResult(ResultKind kind);
    // The display switches on their toolbar where the window has room for it, in the view
    // toolbar's drop-down button where it has not.
    void fitDisplaySwitches();
    // Checks the display actions that are on in the host's view 1.
    void followDisplay();
    void followMainWindow();

    std::shared_ptr<host::Application> application_;
    ModelView* model_;
    int32_t activationsShown_;
    bool following_ = false;
    std::vector<std::pair<int32_t, QAction*>> displayActions_;
    std::vector<std::pair<ResultKind, QAction*>> resultActions_;
    QComboBox* resultBox_ = nullptr;
    QToolBar* viewBar_ = nullptr;
    QToolBar* displayBar_ = nullptr;
    QAction* displayMenu_ = nullptr;
    int32_t viewSubscription_ = 0;
    std::function<bool()> closeHandler_;
};

}  // namespace qtui
