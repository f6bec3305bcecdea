#include "frame/dialog/MainDialogDesign.h"
#include "framework/forms/clRLang.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/Application.h"
#include "platform/host/ApplicationPreferences.h"
#include "platform/host/RunningHost.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Form.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

// What the frame wizard does with its main dialog before showing it, without the Qt view: the
// design read, every caption, page caption and tip translated into French, and the 319 bound
// parameters built with the page model. Must stay under 100 ms.
void BM_MainDialogLoadedTranslatedAndBound(benchmark::State& state) {
    // The host's folders in a home of the benchmark's own, the shipped data linked into it, so that
    // the template store the parameter form opens is a copy that nothing else uses.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("zorvan-bench-dialog-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    std::filesystem::create_directory_symlink(std::filesystem::path(sys::InstalledDataDir()), home / "data");
    ::setenv("KALVO_HOME", home.c_str(), 1);
    rMain::ResetState();
    RKalvo::ResetState();
    auto app = host::RunningHost::Start();
    app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, 33);
    gKalvo();
    int32_t parameters = 0;
    for (auto _ : state) {
        std::unique_ptr<ui::Form> dialog = MainDialogDesign::Load();
        TranslateDialog(*dialog);
        clRParamForm form;
        form.SetForm(dialog.get());
        form.BuildParams();
        form.BuildPages();
        parameters = form.Params().Count();
        if (dialog->Item("CommandButtonClose").Caption() != "Fermer") state.SkipWithError("not translated");
    }
    state.counters["parameters"] = parameters;
    host::RunningHost::Stop();
    rMain::ResetState();
    ::unsetenv("KALVO_HOME");
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_MainDialogLoadedTranslatedAndBound)->Unit(benchmark::kMillisecond);

}  // namespace
