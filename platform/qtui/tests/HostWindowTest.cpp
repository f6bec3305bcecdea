#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/WindowPlacement.h"
#include "platform/qtui/QtServices.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/WindowDocking.h"
#include "HostWindowFixture.h"

// The host's window: its state, language, dialogs, file menu and placement.

namespace {

TEST_F(HostWindowTest, TheWindowFollowsTheMainWindowAndReportsItsUsersChanges) {
    qtui::HostWindow window(application);
    host::MainWindow& main = application->MainWindow();
    EXPECT_NE(main.Handle(), 0);
    EXPECT_EQ(window.windowTitle(), "Kalvo");
    window.show();
    main.SetCaption("Kalvo - [Frame]");
    EXPECT_EQ(window.windowTitle(), "Kalvo - [Frame]");
    main.SetMinimised(true);
    EXPECT_TRUE(window.isMinimized());
    main.ShowMaximised();
    EXPECT_TRUE(window.isMaximized());
    main.Activate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    window.showMinimized();  // the user's button
    EXPECT_TRUE(main.IsMinimised());
    window.showNormal();
    EXPECT_FALSE(main.IsMinimised());
    EXPECT_FALSE(main.IsMaximised());
}

// A French host speaks French in its window; the language is chosen in the window for the next
// start, and saved at once.
TEST_F(HostWindowTest, TheWindowSpeaksTheHostsLanguageWhichTheUserChoosesForTheNextStart) {
    application->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, 33);
    qtui::HostWindow window(application);
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&Fichier", "&Affichage", "&Résultats", "&Options"}));
    auto* results = window.findChild<QComboBox*>("ShownResult");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->itemText(0), "Aucun résultat");
    EXPECT_EQ(results->itemText(1), "Déformée");
    auto* english = window.findChild<QAction*>("Language44");
    auto* french = window.findChild<QAction*>("Language33");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(french, nullptr);
    EXPECT_TRUE(french->isChecked());
    // The model view's texts too, in the host that runs: the symbol of a self weight.
    const std::shared_ptr<host::Application> running = host::RunningHost::Start();
    running->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, 33);
    const host::Structure beam = running->Project().Structure();
    host::StructureCache cache = beam.CreateCache();
    cache.AddBar(1, cache.AddNode(0, 0, 0), cache.AddNode(6, 0, 0), "", "", 0);
    beam.Apply(cache);
    const host::LoadCase weight = beam.Cases().CreateSimpleCase(1, "G", host::CaseNature::Dead, 1);
    const host::LoadRecord record = weight.Record(weight.AddRecord(host::RecordKind::SelfWeight));
    record.SetValue(2, -1);
    record.SetValue(15, 1);  // on every bar
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(beam, 1);
    host::RunningHost::Stop();
    ASSERT_FALSE(sketch.loads.empty());
    EXPECT_EQ(sketch.loads[0].value, "poids propre");

    ui::RecordingServices desktop;
    desktop.messageBox.answers = {ui::MessageResult::OK};
    english->trigger();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "The language takes effect at the next start of the program.");
    // This run's interface keeps its language, so that a dialog opened now matches the others.
    EXPECT_EQ(application->Preferences().Language(host::ApplicationPreferences::kInterfaceLanguage), 33);
    EXPECT_TRUE(english->isChecked());
    const host::Application next;
    EXPECT_EQ(next.Preferences().Language(host::ApplicationPreferences::kInterfaceLanguage), 44);
    EXPECT_EQ(next.Preferences().Language(host::ApplicationPreferences::kNoteLanguage), 44);
}

TEST_F(HostWindowTest, AHostThatIsNotInteractiveIgnoresItsUser) {
    qtui::HostWindow window(application);
    window.show();
    application->SetInteractive(false);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QObject& filter = window;  // the filter that the window set on its own widgets
    EXPECT_TRUE(filter.eventFilter(&window.Model(), &press));
    application->SetInteractive(true);
    EXPECT_FALSE(filter.eventFilter(&window.Model(), &press));
    // Its client may keep it open (the user answered No to its question).
    bool mayClose = false;
    window.SetCloseHandler([&mayClose] { return mayClose; });
    EXPECT_FALSE(window.close());
    mayClose = true;
    EXPECT_TRUE(window.close());
}

// The client area is the model view: the dialog leaves the menu bar and the toolbars in reach.
TEST_F(HostWindowTest, ADialogDocksAtTheTopRightOfTheHostsClientAreaAsItsChild) {
    ui::RecordingServices recording;
    qtui::QtServices services;
    qtui::HostWindow window(application);
    window.resize(1600, 900);
    window.show();
    ui::Form form("frmMain");
    form.SetSize(300, 200);
    qtui::FormView view(form);
    form.Show();
    const QSize dialog = view.Window()->size();
    QWidget* modelView = window.centralWidget();
    ASSERT_NE(modelView, nullptr);
    const int right = modelView->width() - dialog.width();

    const auto place = ui::DockTopRight(form.hWnd(), static_cast<uintptr_t>(application->MainWindow().Handle()));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(view.Window()->parentWidget(), modelView);
    EXPECT_TRUE(view.Window()->isVisible());
    EXPECT_EQ(view.Window()->pos(), QPoint(right, 0));
    EXPECT_EQ(place->inHost, (ui::WindowPoint{right, 0}));
    const QPoint onScreen = modelView->mapToGlobal(QPoint(right, 0));
    EXPECT_EQ(place->onScreen, (ui::WindowRect{onScreen.x(), onScreen.y(), dialog.width(), dialog.height()}));
    EXPECT_GT(onScreen.y(), window.mapToGlobal(QPoint(0, 0)).y());  // below the menu bar and toolbars
    EXPECT_EQ(view.Window()->size(), dialog);

    // The host's window takes its final size after the dialog docked (a maximised window does so
    // some events after it is shown): the dialog stays at the top right, wider or narrower.
    for (const int width : {1900, 1200}) {
        window.resize(width, 900);
        QApplication::processEvents();
        EXPECT_EQ(view.Window()->pos(), QPoint(modelView->width() - dialog.width(), 0)) << width;
    }
}

TEST_F(HostWindowTest, AChildDialogIsAWindowOfItsOwnInFrontOfTheHostAndCentredOnIt) {
    ui::RecordingServices recording;
    qtui::QtServices services;
    qtui::HostWindow window(application);
    const QRect screen = qtui::AvailableScreenArea();
    window.setGeometry(screen.adjusted(screen.width() / 8, screen.height() / 8, -screen.width() / 8, -screen.height() / 8));
    window.show();
    const auto host = static_cast<uintptr_t>(application->MainWindow().Handle());
    // Owned before its view exists, as a modal child dialog is.
    ui::Form form("frmPref");
    form.SetSize(300, 200);
    ASSERT_TRUE(ui::Services::Windows().SetOwner(form.hWnd(), host));
    qtui::FormView view(form);
    QWidget* dialog = view.Window();
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowType(), Qt::Dialog);
    EXPECT_NEAR(dialog->frameGeometry().center().x(), window.frameGeometry().center().x(), 2);
    EXPECT_NEAR(dialog->frameGeometry().center().y(), window.frameGeometry().center().y(), 2);
    // A form whose window exists takes its owner at once.
    ui::Form later("frmCovers");
    later.SetSize(200, 100);
    qtui::FormView laterView(later);
    ASSERT_TRUE(ui::Services::Windows().SetOwner(later.hWnd(), host));
    EXPECT_EQ(laterView.Window()->parentWidget(), &window);
    EXPECT_FALSE(ui::Services::Windows().SetOwner(later.hWnd(), later.hWnd()));

    // A host's window reaching past the screen's edge does not take its dialog out of reach.
    window.move(screen.right() - 100, screen.bottom() - 100);
    ui::Form edge("frmInsertBay");
    edge.SetSize(300, 200);
    ASSERT_TRUE(ui::Services::Windows().SetOwner(edge.hWnd(), host));
    qtui::FormView edgeView(edge);
    EXPECT_TRUE(screen.contains(edgeView.Window()->frameGeometry())) << edgeView.Window()->frameGeometry().x();
}

TEST_F(HostWindowTest, ATopMostDialogStaysInFrontWhereItWas) {
    ui::RecordingServices recording;
    qtui::QtServices services;
    // Before its view exists, as a modal dialog shown next is made top-most.
    ui::Form form("frmTemplateRen");
    form.SetSize(200, 100);
    ASSERT_TRUE(ui::Services::Windows().SetTopMost(form.hWnd()));
    qtui::FormView view(form);
    EXPECT_TRUE(view.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A window shown already keeps its place and stays shown.
    ui::Form shown("frmCovers");
    shown.SetSize(200, 100);
    qtui::FormView shownView(shown);
    shown.Show();
    shownView.Window()->move(40, 50);
    const QPoint place = shownView.Window()->pos();
    ASSERT_TRUE(ui::Services::Windows().SetTopMost(shown.hWnd()));
    EXPECT_TRUE(shownView.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(shownView.Window()->isVisible());
    EXPECT_EQ(shownView.Window()->pos(), place);
    // Brought to the top, it stays top-most; taken out of the top-most windows and brought to the
    // top again, it stays out. Neither moves it nor hides it.
    const auto stays = [&](bool topMost) {
        EXPECT_EQ(shownView.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
        EXPECT_TRUE(shownView.Window()->isVisible());
        EXPECT_EQ(shownView.Window()->pos(), place);
    };
    ASSERT_TRUE(ui::Services::Windows().BringToTop(shown.hWnd()));
    stays(true);
    ASSERT_TRUE(ui::Services::Windows().SetNotTopMost(shown.hWnd()));
    stays(false);
    ASSERT_TRUE(ui::Services::Windows().BringToTop(shown.hWnd()));
    stays(false);
    // A form whose window is not made yet is made as any other once it was taken out again.
    ui::Form dropped("frmTemplateSave");
    ASSERT_TRUE(ui::Services::Windows().SetTopMost(dropped.hWnd()));
    ASSERT_TRUE(ui::Services::Windows().SetNotTopMost(dropped.hWnd()));
    qtui::FormView droppedView(dropped);
    EXPECT_FALSE(droppedView.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A window not made has no place in the order.
    const ui::Form unseen("frmCovers");
    EXPECT_FALSE(ui::Services::Windows().BringToTop(unseen.hWnd()));
}

// The title names the project's model file whoever opens or saves it: a wizard's post-processing
// opens one model after another through the object model, not through the File menu.
TEST_F(HostWindowTest, TheTitleFollowsTheModelFileTheProgramOpens) {
    BuildFrame();
    qtui::HostWindow window(application);
    application->MainWindow().SetCaption("Kalvo");
    QTemporaryDir folder;
    host::Project& project = application->Project();
    for (const char* name : {"Frame 2D.ktd", "Purlin.ktd"}) project.SaveAs(folder.filePath(name).toStdString());
    EXPECT_EQ(window.windowTitle(), "Kalvo - Purlin.ktd");
    project.Open(folder.filePath("Frame 2D.ktd").toStdString());
    EXPECT_EQ(window.windowTitle(), "Kalvo - Frame 2D.ktd");
    project.NewProject(host::ProjectType::PlaneFrame);
    EXPECT_EQ(window.windowTitle(), "Kalvo");
}

// The File menu opens and saves the project's model file through the file dialogs; a file that
// cannot be read is reported and changes nothing.
TEST_F(HostWindowTest, TheFileMenuSavesAndOpensTheModelFile) {
    ui::RecordingServices recording;
    BuildFrame();
    qtui::HostWindow window(application);
    window.show();
    QTemporaryDir folder;
    const std::string typed = folder.filePath("frame").toStdString();
    recording.fileDialogs.answers = {typed};
    Trigger(window, "FileSave");  // no file yet: asks where, and adds the model file's suffix
    ASSERT_EQ(recording.fileDialogs.calls.size(), 1u);
    EXPECT_TRUE(recording.fileDialogs.calls[0].save);
    EXPECT_EQ(application->Project().FilePath(), typed + ".ktd");
    EXPECT_EQ(window.windowTitle(), "Kalvo - frame.ktd");
    Trigger(window, "FileSave");  // saves to the same file without asking
    EXPECT_EQ(recording.fileDialogs.calls.size(), 1u);

    application->Project().NewProject(host::ProjectType::Frame3D);
    recording.fileDialogs.answers = {typed + ".ktd"};
    Trigger(window, "FileOpen");
    EXPECT_EQ(Model().Bars().Count(), 8);
    window.Model().grab();
    EXPECT_EQ(window.Model().Drawn().bars, 8);

    // A broken file: one message, the model stays.
    const QString broken = folder.filePath("broken.ktd");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<model");
    file.close();
    recording.fileDialogs.answers = {broken.toStdString()};
    recording.messageBox.answers = {ui::MessageResult::OK};
    Trigger(window, "FileOpen");
    EXPECT_EQ(recording.messageBox.calls.size(), 1u);
    EXPECT_EQ(Model().Bars().Count(), 8);
    EXPECT_EQ(application->Project().FilePath(), typed + ".ktd");

    recording.fileDialogs.answers = {std::nullopt};  // cancelled
    Trigger(window, "FileOpen");
    EXPECT_EQ(Model().Bars().Count(), 8);
}

// The window's size and place are kept in the host's preferences file when it closes and taken
// up by the next window, also after the host starts again.
TEST_F(HostWindowTest, TheWindowsSizeAndPlaceAreKeptInTheHostPreferences) {
    {
        qtui::HostWindow window(application);
        window.show();
        window.setGeometry(40, 50, 700, 500);
        ASSERT_TRUE(window.close());
    }
    const auto kept = application->Preferences().MainWindowPlacement();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 700);
    EXPECT_EQ(kept->height, 500);
    EXPECT_FALSE(kept->maximised);

    const auto restarted = std::make_shared<host::Application>();
    ASSERT_EQ(restarted->Preferences().MainWindowPlacement(), kept);
    qtui::HostWindow again(restarted);
    EXPECT_EQ(again.geometry().size(), QSize(700, 500));
    EXPECT_EQ(again.geometry().topLeft(), QPoint(kept->x, kept->y));
}

}  // namespace
