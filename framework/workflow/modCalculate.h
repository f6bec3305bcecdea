#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ParametersCollection;

// The calculation and design of a generated model in the host, the model file of each structure
// kind, and the hand-over of a single model to the detailing program. Both wizards run these steps;
// what differs between them is given in RunOptions.
namespace modCalculate {

// Structure kinds of a run (the frame wizard's kinds; 0 is none).
inline constexpr int32_t kKind3D = 1;
inline constexpr int32_t kKindFrame = 2;
inline constexpr int32_t kKindPurlin = 3;
inline constexpr int32_t kKindBracing = 4;

struct CalculationFailure {
    int32_t kind = 0;
    // Why the host could not calculate the model.
    std::string reason;
};

// How the design of a model of the current Start run went: the host's summary in the interface
// language.
struct KindDesignSummary {
    int32_t kind = 0;
    std::vector<std::string> lines;
    bool allPass = true;
};

// How the current Start run went, gathered over its kinds and said once at its end
// (ReportRunOutcome).
struct RunOutcome {
    // The kinds whose calculation failed, in run order.
    std::vector<CalculationFailure> failedCalculations;
    // The models that were designed, in run order.
    std::vector<KindDesignSummary> designSummaries;
    // The outputs that could not be written (SayNotWritten's sentences).
    std::vector<std::string> outputsNotMade;
};

struct State {
    // The path each kind (kKind3D .. kKindBracing at 0 .. 3) was last saved under by a Start run;
    // "" when nothing was saved.
    std::array<std::string, 4> gKindModelPath;
    RunOutcome gRunOutcome;
};
State& state();
void ResetState();

// The model path saved for a kind; "" for a kind saved under no path or no kind at all.
const std::string& KindModelPath(int32_t kind);

// How a wizard runs the calculation and design.
struct RunOptions {
    // Moves the progress at each step of the run, given the step's stage id (StageId:
    // ModelGeneration, Calculations, SectionsVerification, SectionsReplacement).
    std::function<void(int32_t id)> stage;
    // The design's sections replace the model's also without "Optimization".
    bool alwaysReplaceSections = false;
    // Copies the sections of the re-verified model into the parameters.
    std::function<void(ParametersCollection&)> readDesignedSections;
};

// Calculates the current host model of a kind, designs it through the design server (optimisation
// with "Optimization", else verification), replaces the sections, calculates and verifies again
// when the replacement changed the model, reads the designed sections back and, with "Note", has
// the host write the design report. With "Note", an older report is deleted before the first
// calculation, so a run whose calculation fails keeps no report. A calculation that fails is
// recorded with the host's reason, and the design's summary for the end of the run (see
// ReportRunOutcome); a failed first calculation ends the run. True when the last calculation
// succeeded.
bool RunCalculationAndDesign(ParametersCollection& Params, int32_t kind, const RunOptions& options);

// Saves the host project as the kind's model file: the user's file name when "SaveKTD" is set and
// one is typed, else host folder 10 & the kind's caption & ".ktd"; with "Calculations3D" the 3D
// building's name and caption whatever the kind. The path is kept for the kind, "" when the host
// could not save the file (SaveModelFileAs says why).
void SaveKindModelFile(ParametersCollection& Params, int32_t kind);

// Saves the host project as a model file under name, a relative name in the user's files folder
// (host folder 10) as every other output of a run. A file the host cannot write is said in one
// message, with its path and the reason, and the run goes on. The path written, "" for none.
std::string SaveModelFileAs(const std::string& name);

// The path of a file name typed by the user: as typed when absolute, else in host folder 10.
std::string InUserFilesFolder(const std::string& name);

// With "Dvex": the stage step StageId::Detailing, then the detailing launcher with the product
// "VXPS", the host's note language and the import script "VXPSImport.scr" in the program's folder.
void LaunchDetailing(ParametersCollection& Params, const std::function<void(int32_t id)>& stage);

// An output of the run that could not be written (the model file, the design report, the note):
// one message at once, the string table's sentence label with %1 the path and %2 the reason, kept
// for the run's end (ReportRunOutcome). The run goes on with its other outputs.
void SayNotWritten(const char* label, const std::string& path, const std::string& reason);

// Forgets what an earlier run left for its end message; a Start calls it before its first step.
void ClearRunOutcome();

// At the end of a Start run, one message of how it went, and forgets it: each kind whose
// calculation failed, with the host's reason, then each designed model's summary (how many
// members pass and fail, the worst, what was not designed and why), then every output that could
// not be written; nothing when no model was calculated and every output was written. A warning
// unless every member of every model passes and every output was written.
void ReportRunOutcome();

// The caption of a kind ("Frame 3D", "Frame 2D", "Purlin", "Bracings" in English); "" for another.
std::string KindCaption(int32_t kind);

}  // namespace modCalculate
