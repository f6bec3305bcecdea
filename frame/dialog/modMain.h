#pragma once

#include "frame/generator/TypeOfStructure.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/StageId.h"

#include <array>
#include <cstdint>

class ParametersCollection;

// The frame wizard's runs: Preview writes the geometry of one structure kind into the open host
// project; Start writes the project's codes, then generates, calculates, designs, documents and
// saves every selected kind in a new host project. The drivers only put the steps in order; the
// generator and the workflow do the work. Each driver catches its own failures: the host is handed
// back, the progress window closed and one message names the failure.
namespace modMain {

// The frame's structure kinds, in the order a Start runs them: the 3D building, then the three
// plane models, which the post-processing dialog lists in the same order. A kind's caption is
// modCalculate::KindCaption (also the heading of its block of a Start list).
struct StructureKind {
    // Also modCalculate's kind (kKind3D ... kKindBracing).
    TypeOfStructure kind;
    // The Calculations page's parameter that selects it.
    const char* parameter;
    // The heading of its block of a Start list.
    int32_t stage;
    // A plane kind's index: of its design report and its post-processing option; -1 for the 3D
    // building.
    int16_t planeIndex;
    // A plane kind's option button in the post-processing dialog; nullptr for the 3D building.
    const char* option;
};
inline constexpr std::array<StructureKind, 4> kStructureKinds{{
    {str3D, "Calculations3D", StageId::Frame3D, -1, nullptr},
    {str2DFrame, "FrameCalc", StageId::Frame2D, 0, "optionbuttonFrame"},
    {str2DPurling, "PurlinCalc", StageId::Purlin, 1, "optionbuttonPurlin"},
    {str2DBracing, "BracingsCalc", StageId::Bracings, 2, "OptionButtonBracings"},
}};

// The structure kinds the user selected on the Calculations page: either the 3D building alone or
// any of the three plane models.
bool IsSelected(ParametersCollection& Params, const StructureKind& structure);
// The first selected kind in the order above (a TypeOfStructure); 0 when none is.
int32_t FirstSelectedKind(ParametersCollection& Params);
// The same tests kind by kind. Each sets kind only when it answers True. Without a parameter set
// they read the main dialog's.
bool IsCalculations3D();
bool IsWholeStructureCalc(int32_t& kind);
bool IsFrameCalc(int32_t& kind);
bool IsPurlinCalc(int32_t& kind);
bool IsBracingsCalc(int32_t& kind);
bool IsWholeStructureCalc(ParametersCollection& Params, int32_t& kind);
bool IsFrameCalc(ParametersCollection& Params, int32_t& kind);
bool IsPurlinCalc(ParametersCollection& Params, int32_t& kind);
bool IsBracingsCalc(ParametersCollection& Params, int32_t& kind);

// The Preview button.
void PreviewStructure();
// One kind of a Start run.
void RunStructureStages(int32_t stage, int32_t kind);
// The Start buttons.
void RunCalculation();

// The "Profiles..." buttons: the dialog comes in front, staying top-most; the section browser,
// modally; then every profile list is filled again from the host's section labels, which the user
// may have added to, and the parameters are shown again.
void EditProfilesDatabase();

// The main dialog's place in the seams that wait for it: the generator's Preview flag, label
// captions and dialog refresh; and the frame loads and design data that a Start run writes.
void InstallDialogServices();

}  // namespace modMain
