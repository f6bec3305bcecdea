#pragma once

// The life of a wizard program, the same for both wizards: the host and its main window in this
// process, the Qt services, the program's workflow, then the wizard's main dialog docked into the
// host's window. The program ends once its dialog has ended.
#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/DesktopViews.h"
#include "framework/forms/RunWorkflow.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modMain.h"
#include "framework/params/WizardProgram.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "platform/core/Allocator.h"
#include "platform/core/NumberText.h"
#include "platform/host/RunningHost.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/QtServices.h"
#include "platform/qtui/QtTranslations.h"
#include "platform/ui/Form.h"

namespace apps {

inline bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt ends the process when it finds no display; the program says so in one line instead.
inline bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"); }

// Runs the wizard `program` (its executable's name `executable`): installWorkflow fills the
// program's own parts of the workflow, makeDialog makes its main dialog. Answers the exit status.
inline int RunWizard(int argc, char** argv, const char* executable, const WizardProgram& program,
                     const std::function<void(ProgramWorkflow&)>& installWorkflow,
                     const std::function<std::unique_ptr<WizardDialog>()>& makeDialog) {
    core::KeepFreedMemoryForReuse();
    if (!HasDisplay()) {
        std::cerr << executable << ": no display to show the wizard on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return 2;
    }
    QApplication application(argc, argv);
    // Qt has just set the C library's locale from the environment. The numbers on screen take the
    // user's separator, read once here; the C library goes back to "C" for the numbers of files
    // that libraries outside ours read and write.
    core::InitDecimalSeparatorFromSystem();
    std::setlocale(LC_NUMERIC, "C");
    int status = 0;
    {
        qtui::QtServices services;
        SetRunningProgram(program);
        SetProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
        ProgramWorkflow workflow;
        installWorkflow(workflow);
        SetWorkflow(&workflow);
        const auto host = host::RunningHost::Start();
        // Qt's own buttons and dialogs speak the language of the rest of the interface.
        qtui::UseQtTranslations(host->InterfaceLanguage());
        qtui::HostWindow window(host);
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        window.SetCloseHandler(modMain::CloseFromHostWindow);

        std::vector<std::unique_ptr<qtui::FormView>> views;
        InstallDesktopViews(views);
        if (modMain::Main(makeDialog)) {
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, &application, [&application] {
                if (modMain::HasEnded()) application.quit();
            });
            watch.start(100);
            status = application.exec();
        } else {
            status = 1;
        }
        views.clear();
        modMain::ResetState();
        host::RunningHost::Stop();
        SetWorkflow(nullptr);
    }
    return status;
}

}  // namespace apps
