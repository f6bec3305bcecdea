#include "framework/workflow/modCalculate.h"

#include "framework/workflow/DesignReport.h"
#include "framework/hostlink/StageId.h"
#include "framework/workflow/modDvexLauncher.h"

#include "framework/forms/frmTexts.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParamReads.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/host/Project.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/design/DesignSummary.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/Results.h"
#include "platform/ui/Services.h"

#include <filesystem>
#include <utility>

namespace modCalculate {

namespace {


constexpr const char* kDetailingProduct = "VXPS";
constexpr const char* kImportScript = "VXPSImport.scr";

bool IsSet(ParametersCollection& Params, const char* name) { return params::ReadBool(Params, name); }

void Step(const RunOptions& options, int32_t id) {
    if (options.stage) options.stage(id);
}

// The report of an earlier kind or run must not pass for this model's.
void DeleteDesignReport() {
    const std::string path = modNoteItems::GetDesignReportPath();
    if (ProgramFiles().FileExists(path)) ProgramFiles().DeleteFile(path, true);
}

bool Calculate(host::CalculationEngine& engine, int32_t kind) {
    if (engine.Calculate() != 0) return true;
    state().gRunOutcome.failedCalculations.push_back({kind, engine.Message()});
    return false;
}

// The load cases designed for: the cases that are not simple, else every case.
std::string DesignCaseList(const std::string& allList) {
    const std::string cases = core::Trim(RKalvo::ListNonSimpleCases());
    return cases.empty() ? allList : cases;
}

// The design's summary for the end of the run, in the language the user reads the host in.
void KeepDesignSummary(int32_t kind, const host::DesignResults& results) {
    const host::ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
    const int32_t language = preferences ? preferences->Language(host::ApplicationPreferences::kInterfaceLanguage) : 0;
    state().gRunOutcome.designSummaries.push_back(
        {kind, results.SummaryLines(language), host::Summarise(results.Groups()).AllPass()});
}

void SwitchOnDetailedReport(host::DesignParameters& parameters) {
    host::DesignConfiguration configuration = parameters.Configuration();
    configuration.SetDetailedReport(true);
    parameters.SetConfiguration(configuration);
}

// The caption label and the user's file-name parameter of the kind a run saves; none when the
// kind was not chosen.
struct KindFile {
    int32_t kind = 0;
    const char* fileNameParameter = nullptr;
};

KindFile SavedKindFile(ParametersCollection& Params, int32_t kind) {
    if (IsSet(Params, "Calculations3D")) return {kKind3D, "FileName3D"};
    if (!IsSet(Params, "Calculations2D")) return {};
    static const struct {
        int32_t kind;
        const char* choice;
        const char* fileName;
    } planeKinds[] = {{kKindFrame, "FrameCalc", "FrameName"},
                      {kKindPurlin, "PurlinCalc", "PurlinName"},
                      {kKindBracing, "BracingsCalc", "BracingsName"}};
    for (const auto& plane : planeKinds) {
        if (plane.kind == kind && IsSet(Params, plane.choice)) return {plane.kind, plane.fileName};
    }
    return {};
}

}  // namespace

State& state() {
    static State s;
    return s;
}

void ResetState() { state() = State(); }

const std::string& KindModelPath(int32_t kind) {
    static const std::string none;
    if (kind < kKind3D || kind > kKindBracing) return none;
    return state().gKindModelPath[static_cast<size_t>(kind - kKind3D)];
}

std::string KindCaption(int32_t kind) {
    switch (kind) {
        case kKind3D: return frmTexts::Caption("lbStageFrame3D");
        case kKindFrame: return frmTexts::Caption("lbStageFrame2D");
        case kKindPurlin: return frmTexts::Caption("lbStagePurlin");
        case kKindBracing: return frmTexts::Caption("lbStageBracings");
        default: return "";
    }
}

bool RunCalculationAndDesign(ParametersCollection& Params, int32_t kind, const RunOptions& options) {
    host::Project* project = gKalvo().GetKalvoProject();
    const auto application = gKalvo().GetKalvoApplication();
    if (!project || !application) return false;
    const bool optimise = IsSet(Params, "Optimization");
    const bool note = IsSet(Params, "Note");
    if (note) DeleteDesignReport();

    host::CalculationEngine& engine = project->CalcEngine();
    Step(options, StageId::ModelGeneration);
    engine.GenerateModel();
    Step(options, StageId::Calculations);
    if (!Calculate(engine, kind)) return false;

    const std::string allList = frmTexts::Caption("lblListAll");
    const std::string caseList = DesignCaseList(allList);
    const host::DesignServer server = application->AddIn(host::kDesignServerName);
    server.SetMode(host::DesignServer::kWizardMode);
    host::DesignSelection list = server.Factory().NewSelection();
    const host::DesignEngine design = server.Engine();
    host::DesignParameters parameters = design.Parameters();

    list.SetText(allList);
    parameters.SetDesignType(optimise ? host::DesignType::Optimisation : host::DesignType::Verification, list);
    parameters.SetOption(host::DesignParameters::kServiceability, 1);
    parameters.SetOption(host::DesignParameters::kStability, 1);
    list.Clear();
    list.SetText(caseList);
    parameters.SetCaseList(list);
    SwitchOnDetailedReport(parameters);
    design.SetParameters(parameters);
    Step(options, StageId::SectionsVerification);
    design.Run();
    if (optimise || options.alwaysReplaceSections) {
        Step(options, StageId::SectionsReplacement);
        design.Results().ReplaceSections();
    }

    bool calculated = true;
    if (project->Structure().Results().Valid() != host::Results::kStillValid) {
        Step(options, StageId::Calculations);
        calculated = Calculate(engine, kind);
        // The verification names the members of every group, as the first design did.
        list.Clear();
        list.SetText(allList);
        parameters.SetDesignType(host::DesignType::Verification, list);
        design.SetParameters(parameters);
        Step(options, StageId::SectionsVerification);
        design.Run();
        if (options.readDesignedSections) options.readDesignedSections(Params);
    }

    KeepDesignSummary(kind, design.Results());

    if (note) {
        list.Clear();
        list.SetText(allList);
        DeleteDesignReport();
        try {
            design.Results().WriteReport(list, "", "");
        } catch (const core::Error& error) {
            SayNotWritten("lblReportNotWritten", modNoteItems::GetDesignReportPath(), error.what());
        }
    }
    list.Clear();
    return calculated;
}

void SaveKindModelFile(ParametersCollection& Params, int32_t kind) {
    const KindFile saved = SavedKindFile(Params, kind);
    if (saved.kind == 0) return;
    std::string name;
    if (IsSet(Params, "SaveKTD")) name = core::Trim(params::ReadText(Params, saved.fileNameParameter));
    if (name.empty()) name = KindCaption(saved.kind) + ".ktd";
    // Post-processing opens this path: a file that was not written must not stand for this run's.
    state().gKindModelPath[static_cast<size_t>(saved.kind - kKind3D)] = SaveModelFileAs(name);
}

std::string InUserFilesFolder(const std::string& name) {
    if (std::filesystem::path(name).is_absolute()) return name;
    return gKalvo().PathTo(host::ApplicationPreferences::kUserFiles) + name;
}

std::string SaveModelFileAs(const std::string& name) {
    host::Project* project = gKalvo().GetKalvoProject();
    if (!project) return "";
    const std::string path = InUserFilesFolder(name);
    try {
        project->SaveAs(path);
        return path;
    } catch (const core::Error& error) {
        SayNotWritten("lblModelNotSaved", path, error.what());
        return "";
    }
}

void LaunchDetailing(ParametersCollection& Params, const std::function<void(int32_t id)>& stage) {
    if (!IsSet(Params, "Dvex")) return;
    if (stage) stage(StageId::Detailing);
    const host::ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
    const std::string language =
        preferences ? std::to_string(preferences->Language(host::ApplicationPreferences::kNoteLanguage)) : "";
    const std::string script = gKalvo().PathTo(host::ApplicationPreferences::kProgram) + kImportScript;
    modDvexLauncher::RunDvexLauncher(kDetailingProduct, language, script);
}

namespace {
// The host's engines word their messages in English; the user reads them in the interface's language.
std::string InInterfaceLanguage(const std::string& hostMessage) {
    const host::ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
    if (preferences == nullptr) return hostMessage;
    return host::HostPatternText(hostMessage, preferences->Language(host::ApplicationPreferences::kInterfaceLanguage));
}
}  // namespace

void SayNotWritten(const char* label, const std::string& path, const std::string& reason) {
    const std::string text = core::Replace(core::Replace(frmTexts::Caption(label), "%1", path), "%2", reason);
    state().gRunOutcome.outputsNotMade.push_back(text);
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, ui::MessageIcon::Warning,
                                    ui::Services::ApplicationTitle());
}

void ClearRunOutcome() { state().gRunOutcome = {}; }

void ReportRunOutcome() {
    const RunOutcome run = std::exchange(state().gRunOutcome, {});
    const std::vector<CalculationFailure>& failures = run.failedCalculations;
    const std::vector<KindDesignSummary>& designs = run.designSummaries;
    const std::vector<std::string>& notMade = run.outputsNotMade;
    if (failures.empty() && designs.empty() && notMade.empty()) return;
    std::string text;
    if (!failures.empty()) text = frmTexts::Caption("lblCalculationFailed");
    for (const CalculationFailure& failure : failures) {
        const std::string caption = KindCaption(failure.kind);
        text += "\n" + (caption.empty() ? "" : caption + ": ") + InInterfaceLanguage(failure.reason);
    }
    if (!designs.empty()) text += (text.empty() ? "" : "\n\n") + frmTexts::Caption("lblDesignSummary");
    bool allPass = failures.empty();
    for (const KindDesignSummary& design : designs) {
        if (const std::string caption = KindCaption(design.kind); !caption.empty()) text += "\n\n" + caption;
        for (const std::string& line : design.lines) text += "\n" + line;
        allPass = allPass && design.allPass;
    }
    // Said once each as it failed; said again here, where the user looks for what the run made.
    if (!notMade.empty()) text += (text.empty() ? "" : "\n\n") + frmTexts::Caption("lblOutputsNotMade");
    for (const std::string& output : notMade) text += "\n" + output;
    allPass = allPass && notMade.empty();
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, allPass ? ui::MessageIcon::Information : ui::MessageIcon::Warning,
                                    ui::Services::ApplicationTitle());
}

}  // namespace modCalculate
