#include "beam/dialog/frmBeam.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/BeamWorkflow.h"
#include "beam/generator/GeometryBeam.h"
#include "frame/dialog/FrameWorkflow.h"
#include "frame/dialog/frmMain.h"
#include "frame/dialog/modStages.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/loads/ModFrance.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/HostEngines.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/params/WizardProgram.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDocumentation.h"

#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/qtui/NoteOutput.h"
#include "platform/qtui/NotePreviewWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordingServiceSet.h"

#include "BenchHome.h"
#include "GuiBench.h"
#include "NoteHashes.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

enum class Wizard { Frame, Beam };

// A wizard's program state as a new run of it finds it.
void ResetProgram(Wizard wizard) {
    rMain::ResetState();
    ResetUnitsCache();
    RKalvo::ResetState();
    hostlink::ResetEngines();
    hostlink::ResetProgramServices();
    modMain::ResetState();
    modDocumentation::ResetState();
    modCalculate::ResetState();
    modBays::ResetState();
    frmTexts::Reset();
    if (wizard == Wizard::Frame) {
        ModGeometry::ResetState();
        ModFrance::ResetState();
        generator::ResetGeneratorServices();
    } else {
        GeometryBeam::ResetState();
        beam::ResetGeneratorServices();
    }
    SetRunningProgram(wizard == Wizard::Frame ? kFrameWizard : kBeamWizard);
    SetProgramArguments({});
}

// What a Start printed, kept on its way to the Qt output.
class KeptNoteOutput : public host::NoteOutput {
public:
    explicit KeptNoteOutput(std::shared_ptr<host::NoteOutput> output) : output_(std::move(output)) {}

    std::optional<int32_t> Print(const report::Document& document, const host::PageFormat& format, const std::string& pdfPath) override {
        printed = document;
        format_ = format;
        return output_->Print(document, format, pdfPath);
    }
    bool PrintsToFile() const override { return output_->PrintsToFile(); }
    void ShowPreview(const report::Document& document, const host::PageFormat& format) override { output_->ShowPreview(document, format); }
    bool IsPreviewOpen() const override { return output_->IsPreviewOpen(); }
    void ClosePreview() override { output_->ClosePreview(); }
    void WriteOdf(const report::Document& document, const std::string& path) override { output_->WriteOdf(document, path); }
    bool OpenFile(const std::string& path) override { return output_->OpenFile(path); }
    std::optional<report::Picture> DrawView(const host::ProjectContext& project, int32_t projection,
                                            const std::map<int32_t, bool>& display) override {
        return output_->DrawView(project, projection, display);
    }

    std::optional<report::Document> printed;
    const host::PageFormat& Format() const { return format_; }

private:
    std::shared_ptr<host::NoteOutput> output_;
    host::PageFormat format_;
};

// A wizard started over the embedded host as its user starts it, with the program's workflow and
// the Qt note output; there is no printer, so a printed note is the PDF in the reports folder.
// The frame wizard on its starting building, the beam wizard on its starting beam, with the note
// printed, no detailing, in a design code and the note's language.
class StartedWizard {
public:
    StartedWizard(Wizard wizard, const char* code, bool frenchNote = false)
        : wizard_(wizard), home_("zorvan-bench-start", false, frenchNote) {
        bench::EnsureGuiApplication();
        previousServices_ = ui::Services::Install(desktop_.AsSet());
        ResetProgram(wizard_);
        if (wizard_ == Wizard::Frame) {
            modStages::InstallFrameStages(workflow_);
            InstallFrameWorkflow(workflow_);
        } else {
            beam::InstallBeamWorkflow(workflow_);
        }
        SetWorkflow(&workflow_);
        output_ = std::make_shared<KeptNoteOutput>(std::make_shared<qtui::QtNoteOutput>(qtui::QtNoteOutput::Desktop{false, {}}));
        previousOutput_ = host::InstallNoteOutput(output_);
        if (wizard_ == Wizard::Frame) {
            modMain::Main([] { return std::make_unique<frmMain>(); });
        } else {
            modMain::Main([] { return std::make_unique<frmBeam>(); });
        }
        Dialog().Item("comboboxStandard").SetText(code);
        Dialog().Item("checkboxNote").SetValue(true);
        Dialog().Item("optionbuttonPrintNote").SetValue(true);
        Dialog().Item("checkboxDvex").SetValue(false);
    }
    ~StartedWizard() {
        ResetProgram(wizard_);
        host::InstallNoteOutput(previousOutput_);
        SetWorkflow(nullptr);
        ui::Services::Install(previousServices_);
        SetRunningProgram(kFrameWizard);
    }
    StartedWizard(const StartedWizard&) = delete;
    StartedWizard& operator=(const StartedWizard&) = delete;

    ui::Form& Dialog() { return modMain::state().MainForm->Form(); }
    // The frame wizard's building of as many bays, added as the Insert Bay dialog adds copies of
    // the first.
    void SetBays(int bays) {
        if (bays > 1) modBays::InsertCopiedBays(modMain::state().MainForm->ParamForm(), 1, static_cast<int16_t>(bays - 1));
    }

    // The Start button's handler, as the dialog runs it; "Open the folder?" after the print is
    // answered No.
    void Start() {
        desktop_.messageBox.answers.push_back(ui::MessageResult::No);
        ui::EventArgs args;
        (*Dialog().FindHandler(Dialog().Item("commandbuttonCalculate"), ui::Event::Click))(args);
    }
    host::PrintEngine& Engine() { return *gKalvo().GetKalvoProject()->PrintEngine(); }
    // The first error the run showed; "" when none. The printed note's question and the design's
    // summary (members that fail are a result, not a failed run) are no errors.
    std::string Message() const {
        for (const auto& call : desktop_.messageBox.calls) {
            if (call.icon == ui::MessageIcon::Critical) return call.text;
        }
        return "";
    }
    // With BENCH_RESULT_HASHES: the hash of the note the last Start printed and of the model file
    // it saved, under the label and the note's language.
    void PrintHashes(const std::string& label, const std::string& modelFile) {
        if (!bench::ResultHashesAsked()) return;
        const host::ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
        const int32_t language = preferences ? preferences->Language(host::ApplicationPreferences::kNoteLanguage) : 0;
        const std::string named = label + "/" +
                                  (language == host::ApplicationPreferences::kFrench    ? "fr"
                                   : language == host::ApplicationPreferences::kEnglish ? "en"
                                                                                         : "language " + std::to_string(language));
        const std::string home = home_.Path().string();
        bench::PrintNoteHash(named, output_->printed ? &*output_->printed : nullptr, output_->Format(), home);
        bench::PrintModelFileHash(named, modelFile, home);
    }

private:
    Wizard wizard_;
    bench::HostHome home_;
    ui::RecordingServiceSet desktop_;
    ui::ServiceSet previousServices_;
    ProgramWorkflow workflow_;
    std::shared_ptr<KeptNoteOutput> output_;
    std::shared_ptr<host::NoteOutput> previousOutput_;
};

// The name of a design code in a hash's label.
const char* CodeLabel(int64_t code) { return code == 0 ? "CM66" : "EC3"; }
const char* CodeName(int64_t code) { return code == 0 ? "CM66" : "EC3 - French NAD"; }

// A long note is laid out on several threads at once (NotePages): the CPU time of the benchmarks of
// the note alone is the process's, every thread's. That of a Start is its own thread's: the
// process's holds the threads of the linear algebra library, which wait for work spinning.

// ZORVAN_BENCH_NOTES names a folder that keeps the notes the benchmarks print, to be read or
// compared.
void KeepNote(const std::string& pdf, const std::string& name) {
    const char* keep = std::getenv("ZORVAN_BENCH_NOTES");
    if (!keep || !std::filesystem::exists(pdf)) return;
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
}

// Start with the note printed (written to PDF, no printer): generation, calculation, design, the
// model file and the note, as the user waits for them. Arguments: bays, design code (0 CM66, 1
// EC3), the note's language (0 English, 1 French).
void BM_StartWithNote(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0));
    const bool french = state.range(2) == 1;
    std::string message;
    for (auto _ : state) {
        state.PauseTiming();
        auto wizard = std::make_unique<StartedWizard>(Wizard::Frame, CodeName(state.range(1)), french);
        wizard->SetBays(bays);
        state.ResumeTiming();
        wizard->Start();
        state.PauseTiming();
        if (message.empty()) message = wizard->Message();
        KeepNote(wizard->Engine().PrintedFile(), "start-" + std::to_string(bays) + "-" + std::to_string(state.range(1)) +
                                                     (french ? "-fr" : "-en") + ".pdf");
        wizard->PrintHashes("start/frame-3D/" + std::to_string(bays) + "-bay/" + CodeLabel(state.range(1)),
                            modCalculate::KindModelPath(modCalculate::kKind3D));
        wizard.reset();
        state.ResumeTiming();
    }
    if (!message.empty()) state.SkipWithError(("the Start showed a message: " + message).c_str());
}
BENCHMARK(BM_StartWithNote)
    ->ArgNames({"bays", "code", "french"})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Args({3, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Start of one part of the starting building with its note printed: its plane frames, its
// decisive purlin or its bracing, the models cut out of the building. Arguments: the kind (2 plane
// frames, 3 purlin, 4 bracing), design code (0 CM66, 1 EC3).
void BM_StartPartWithNote(benchmark::State& state) {
    static const struct {
        const char* option;
        const char* label;
    } kParts[] = {{"checkboxFrameCalc", "frame-2D"}, {"checkboxPurlinCalc", "purlin"}, {"checkboxBracingsCalc", "bracing"}};
    const auto kind = static_cast<int32_t>(state.range(0));
    std::string message;
    for (auto _ : state) {
        state.PauseTiming();
        auto wizard = std::make_unique<StartedWizard>(Wizard::Frame, CodeName(state.range(1)));
        wizard->Dialog().Item("optionbuttonCalculations2D").SetValue(true);
        for (const auto& part : kParts) wizard->Dialog().Item(part.option).SetValue(&part == &kParts[kind - modCalculate::kKindFrame]);
        state.ResumeTiming();
        wizard->Start();
        state.PauseTiming();
        if (message.empty()) message = wizard->Message();
        wizard->PrintHashes(std::string("start/") + kParts[kind - modCalculate::kKindFrame].label + "/" + CodeLabel(state.range(1)),
                            modCalculate::KindModelPath(kind));
        wizard.reset();
        state.ResumeTiming();
    }
    if (!message.empty()) state.SkipWithError(("the Start showed a message: " + message).c_str());
}
BENCHMARK(BM_StartPartWithNote)
    ->ArgNames({"kind", "code"})
    ->ArgsProduct({{modCalculate::kKindFrame, modCalculate::kKindPurlin, modCalculate::kKindBracing}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Start of the beam wizard's starting beam with its note printed and its model file saved.
// Argument: design code (0 CM66, 1 EC3).
void BM_StartBeamWithNote(benchmark::State& state) {
    std::string message;
    for (auto _ : state) {
        state.PauseTiming();
        auto wizard = std::make_unique<StartedWizard>(Wizard::Beam, CodeName(state.range(0)));
        wizard->Dialog().Item("checkboxSaveKTD").SetValue(true);
        wizard->Dialog().Item("textboxFileName").SetText("Beam.ktd");
        state.ResumeTiming();
        wizard->Start();
        state.PauseTiming();
        if (message.empty()) message = wizard->Message();
        wizard->PrintHashes(std::string("start/beam/") + CodeLabel(state.range(0)), modCalculate::InUserFilesFolder("Beam.ktd"));
        wizard.reset();
        state.ResumeTiming();
    }
    if (!message.empty()) state.SkipWithError(("the Start showed a message: " + message).c_str());
}
BENCHMARK(BM_StartBeamWithNote)->ArgNames({"code"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The real note of the starting building and of a 3-bay building (CM66) laid out into pages as the
// preview lays them out (the screen's resolution) and drawn, and written as the printed PDF.
void BM_RealNoteLaidOut(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0));
    const bool preview = state.range(1) == 1;
    StartedWizard wizard(Wizard::Frame, "CM66");
    wizard.SetBays(bays);
    wizard.Start();
    if (!wizard.Message().empty()) state.SkipWithError(("the Start showed a message: " + wizard.Message()).c_str());
    const report::Document document = wizard.Engine().Layout();
    const host::PageFormat format = wizard.Engine().Format();
    const auto pdf = std::filesystem::temp_directory_path() / ("zorvan-bench-note-" + std::to_string(::getpid()) + ".pdf");
    int32_t pages = 0;
    for (auto _ : state) {
        if (preview) {
            QPrinter printer(QPrinter::ScreenResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            qtui::SetUpNotePage(printer);
            qtui::NotePages notePages(document, format);
            notePages.Paint(printer);
            pages = notePages.PageCount();
        } else {
            pages = qtui::QtNoteOutput::WritePdf(document, format, pdf.string());
        }
    }
    KeepNote(pdf.string(), "note-" + std::to_string(bays) + (preview ? "-preview" : "") + ".pdf");
    std::filesystem::remove(pdf);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_RealNoteLaidOut)->ArgNames({"bays", "preview"})->Args({1, 1})->Args({1, 0})->Args({3, 1})->Args({3, 0})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The real note of the starting building and of a 3-bay building (CM66) in the note's preview
// window, as the host shows it: laid out for the screen and every page made ready to be shown.
void BM_RealNotePreviewed(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0));
    StartedWizard wizard(Wizard::Frame, "CM66");
    wizard.SetBays(bays);
    wizard.Start();
    if (!wizard.Message().empty()) state.SkipWithError(("the Start showed a message: " + wizard.Message()).c_str());
    const report::Document document = wizard.Engine().Layout();
    const host::PageFormat format = wizard.Engine().Format();
    QPrinter page(QPrinter::ScreenResolution);
    qtui::SetUpNotePage(page);
    int pages = 0;
    for (auto _ : state) {
        qtui::NotePages notePages(document, format);
        qtui::NotePreviewWindow window(page.pageLayout(), [&](QPrinter& target) { notePages.Paint(target); });
        window.Refresh();
        pages = window.Pages().pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_RealNotePreviewed)->ArgNames({"bays"})->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
