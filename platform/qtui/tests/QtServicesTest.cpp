#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Error.h"
#include "platform/qtui/QtServices.h"
#include "platform/qtui/QtTranslations.h"
#include "platform/qtui/WindowPlacement.h"
#include "platform/qtui/tests/PageWalk.h"
#include "platform/ui/RecordingServices.h"

namespace {

TEST(QtServicesTest, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    for (const Case& c : {Case{"Kalvo Kvintar (*.ktd)|*.ktd", "Kalvo Kvintar (*.ktd)"},
                          Case{"Database|*.mdb; *.accdb", "Database (*.mdb *.accdb)"},
                          Case{"Models (*.ktd)|*.ktd|Rich Text Format (*.rtf)|*.rtf",
                               "Models (*.ktd);;Rich Text Format (*.rtf)"},
                          Case{"", ""}}) {
        EXPECT_EQ(qtui::QtFileFilter(c.filter).toStdString(), c.expected) << c.filter;
    }
}

TEST(QtServicesTest, HelpOpensTheHtmlPageOfTheHelpFile) {
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    struct Case {
        std::string helpFile;
        std::string page;
        std::string path;
        std::string fragment;
    };
    for (const Case& c : {Case{root, "", root + "/index.html", ""},
                          Case{root + "/tarnix033.chm", "", root + "/tarnix033.html", ""},
                          Case{root + "/help.html", "pages/frame.html#roof", root + "/pages/frame.html", "roof"}}) {
        const QUrl url = qtui::HelpUrl(c.helpFile, c.page);
        EXPECT_EQ(url.toLocalFile().toStdString(), c.path) << c.helpFile;
        EXPECT_EQ(url.fragment().toStdString(), c.fragment) << c.helpFile;
    }
    ui::RecordingServices services;
    qtui::QtHelp help;
    EXPECT_THROW(help.Show(root + "/missing.chm", ""), core::IoError);
    ASSERT_EQ(services.log.lines.size(), 1u);
    EXPECT_EQ(services.log.lines[0], "Help page not found: " + root + "/missing.html");
    EXPECT_EQ(help.Window(), nullptr);
}

// The shipped help pages, each in the program's own window, titled by the page, with its text;
// the next page opens in the same window.
TEST(QtServicesTest, HelpShowsTheShippedPagesInTheProgramsOwnWindow) {
    qtui::QtHelp help;
    QTextBrowser* first = nullptr;
    for (const char* file : {"tarnix044", "tarnix033", "tarnixbeam044", "tarnixbeam033"}) {
        SCOPED_TRACE(file);
        help.Show(std::string(ZORVAN_SOURCE_DATA_DIR) + "/help/" + file + ".chm", "");
        QTextBrowser* window = help.Window();
        ASSERT_NE(window, nullptr);
        if (!first) first = window;
        EXPECT_EQ(window, first);
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->windowTitle().isEmpty());
        EXPECT_GT(window->toPlainText().size(), 200);
        // The questions a user comes with: how to read the design, what to do when members fail or
        // the structure is a mechanism, how to change the language.
        std::ifstream page(std::string(ZORVAN_SOURCE_DATA_DIR) + "/help/" + file + ".html");
        const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
        for (const char* section : {"results", "failing", "mechanism", "language"}) {
            EXPECT_NE(html.find(std::string("<h2 id=\"") + section + "\">"), std::string::npos) << section;
        }
        // Whole on the screen, however small: no part of the help out of reach.
        EXPECT_TRUE(qtui::AvailableScreenArea().contains(window->frameGeometry()));
        pagewalk::Shoot(*window, "help-shots", file);
    }
}

TEST(QtServicesTest, TheTickRunsGuardedOnTheEventLoopUntilStopped) {
    ui::RecordingServices services;
    services.messageBox.answers = {ui::MessageResult::OK};
    qtui::QtTickTimer timer;
    int ticks = 0;
    timer.Start(std::chrono::milliseconds(5), [&] {
        if (++ticks == 1) throw core::HostError("host busy");
    });
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), std::chrono::milliseconds(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 60000));
    EXPECT_EQ(services.messageBox.calls.size(), 1u);
    timer.Stop();
    const int stoppedAt = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(QtServicesTest, ProgramsStartDetachedAndAFailureIsAnError) {
    qtui::QtProgramStarter starter;
    EXPECT_NO_THROW(starter.Start("/bin/true", {"beam 1"}, ui::ProgramWindow::MinimizedWithFocus));
    EXPECT_THROW(starter.Start("/nonexistent/Kivra", {}, ui::ProgramWindow::Normal), core::IoError);
}

TEST(QtServicesTest, TheSplashStaysAboveTheOtherWindowsUntilClosed) {
    qtui::QtSplash splash;
    splash.Show("Loading Kalvo QV...", "Loading Kalvo QV - please wait...");
    ASSERT_NE(splash.Window(), nullptr);
    EXPECT_TRUE(splash.Window()->isVisible());
    EXPECT_TRUE(splash.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.Window()->windowTitle(), "Loading Kalvo QV...");
    EXPECT_EQ(splash.Window()->findChild<QLabel*>()->text(), "Loading Kalvo QV - please wait...");
    splash.Close();
    EXPECT_EQ(splash.Window(), nullptr);
}

// Answers the next modal dialog when the event loop runs it.
template <class Dialog, class Answer>
void AnswerNextDialog(Answer answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(QtServicesTest, MessageBoxesAndFileDialogsWaitForTheUsersAnswer) {
    qtui::QtMessageBox messageBox;
    AnswerNextDialog<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Current template not saved. Do you want to lose changes?");
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(messageBox.Show("Current template not saved. Do you want to lose changes?", ui::MessageButtons::YesNo,
                              ui::MessageIcon::Warning, "Zorvan"),
              ui::MessageResult::No);

    QTemporaryDir folder;
    const std::string initial = folder.filePath("old.ktd").toStdString();
    qtui::QtFileDialogs dialogs;
    AnswerNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.Save({"Save as", "Kalvo Kvintar (*.ktd)|*.ktd", initial}), initial);
    const std::string chosen = folder.filePath("frame.ktd").toStdString();
    std::ofstream(chosen) << "x";
    AnswerNextDialog<QFileDialog>([chosen](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Kalvo Kvintar (*.ktd)"});
        dialog.selectFile(QString::fromStdString(chosen));
        static_cast<QDialog&>(dialog).accept();  // the button the user presses
    });
    EXPECT_EQ(dialogs.Open({"Open", "Kalvo Kvintar (*.ktd)|*.ktd", initial}), chosen);
}

}  // namespace

// A French user answers "Oui" or "Non", not Qt's English; back in English the buttons are English
// again.
TEST(QtServicesTest, MessageBoxButtonsSpeakTheInterfaceLanguage) {
    qtui::QtMessageBox messageBox;
    const auto buttonTexts = [&messageBox] {
        QString yes, no;
        AnswerNextDialog<QMessageBox>([&yes, &no](QMessageBox& box) {
            yes = box.button(QMessageBox::Yes)->text();
            no = box.button(QMessageBox::No)->text();
            box.button(QMessageBox::No)->click();
        });
        messageBox.Show("?", ui::MessageButtons::YesNo, ui::MessageIcon::Question, "Zorvan");
        return std::pair{yes.remove('&').toStdString(), no.remove('&').toStdString()};
    };
    ASSERT_TRUE(qtui::UseQtTranslations(33)) << "Qt's French translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(buttonTexts(), (std::pair<std::string, std::string>{"Oui", "Non"}));
    ASSERT_TRUE(qtui::UseQtTranslations(44));
    EXPECT_EQ(buttonTexts(), (std::pair<std::string, std::string>{"Yes", "No"}));
}
