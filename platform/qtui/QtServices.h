#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/Services.h"

// The desktop implementations of the toolkit's services. A program makes one QtServices right
// after its QApplication; from then on message boxes, file dialogs, help, program starts, the
// tick, the splash, modal dialogs and window docking reach the desktop.
namespace qtui {

// A file-dialog filter as Qt reads it: "Model (*.ktd)|*.ktd|All|*.a;*.b" becomes
// "Model (*.ktd);;All (*.a *.b)".
QString QtFileFilter(const std::string& filter);

// The HTML page a help request opens: the help file itself (a folder's index.html; a help file
// named with another extension stands for the HTML page of the same name), or the page named
// relative to the help file's folder, "#anchor" kept as the fragment.
QUrl HelpUrl(const std::string& helpFile, const std::string& page);

// The desktop's box of a message, as QtMessageBox shows it (tests keep pictures of it).
std::unique_ptr<QMessageBox> MessageBoxOf(const std::string& text, ui::MessageButtons buttons, ui::MessageIcon icon,
                                          const std::string& title);

class QtMessageBox final : public ui::MessageBoxService {
public:
    ui::MessageResult Show(const std::string& text, ui::MessageButtons buttons, ui::MessageIcon icon,
                           const std::string& title) override;
};

class QtFileDialogs final : public ui::FileDialogService {
public:
    std::string Open(const ui::FileDialogRequest& request) override;
    std::string Save(const ui::FileDialogRequest& request) override;
};

// Shows the help page in the program's own help window (a text browser of its own, so that help
// works on a machine without a browser); the window stays open beside the program until its user
// closes it, and the next page opens in it. A page that is missing raises core::IoError naming it,
// which the user's action then reports.
class QtHelp final : public ui::HelpService {
public:
    QtHelp();
    ~QtHelp() override;
    void Show(const std::string& helpFile, const std::string& page) override;
    // The help window; nullptr before the first page.
    QTextBrowser* Window() const { return window_.data(); }

private:
    QPointer<QTextBrowser> window_;
};

// Starts a program detached from this one; the window mode is the started program's business.
class QtProgramStarter final : public ui::ProgramStarter {
public:
    void Start(const std::string& program, const std::vector<std::string>& arguments, ui::ProgramWindow window) override;
};

// The application tick on Qt's event loop, each tick guarded.
class QtTickTimer final : public ui::TickTimer {
public:
    QtTickTimer();
    void Start(std::chrono::milliseconds interval, std::function<void()> onTick) override;
    void Stop() override;
    bool IsRunning() const override { return timer_.isActive(); }
    std::chrono::milliseconds Interval() const override { return timer_.intervalAsDuration(); }

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

// A plain window above the others, centred, with one line of text; the caption is its title.
class QtSplash final : public ui::SplashService {
public:
    QtSplash();
    ~QtSplash() override;
    void Show(const std::string& caption, const std::string& text) override;
    void Close() override;
    // The splash window while it is shown, nullptr otherwise.
    QWidget* Window() const { return window_.get(); }

private:
    std::unique_ptr<QWidget> window_;
};

// Runs a modal form through its view (a view made for the run when the form has none).
class QtModalRunner final : public ui::ModalRunner {
public:
    void RunModal(ui::Form& form) override;
};

// The windows of forms and of the host, found by their handles. A child window has no frame: its
// size is its client area's.
class QtWindows final : public ui::WindowService {
public:
    bool SetParent(uintptr_t child, uintptr_t parent) override;
    bool SetOwner(uintptr_t window, uintptr_t owner) override;
    bool SetTopMost(uintptr_t window) override;
    bool SetNotTopMost(uintptr_t window) override;
    bool BringToTop(uintptr_t window) override;
    std::optional<ui::WindowRect> Rectangle(uintptr_t window) override;
    std::optional<ui::WindowSize> ClientSize(uintptr_t window) override;
    bool Move(uintptr_t window, int x, int y) override;
};

// Every Qt service, installed while the object lives (the log stays on the standard error), and
// the Qt output of the host's print engine.
class QtServices {
public:
    QtServices();
    ~QtServices();
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    QtSplash& Splash() { return splash_; }

private:
    QtMessageBox messageBox_;
    QtFileDialogs fileDialogs_;
    QtHelp help_;
    QtProgramStarter programs_;
    QtTickTimer timer_;
    QtSplash splash_;
    QtModalRunner modal_;
    QtWindows windows_;
    ui::ServiceSet previous_;
    std::shared_ptr<host::NoteOutput> previousNoteOutput_;
};

}  // namespace qtui
