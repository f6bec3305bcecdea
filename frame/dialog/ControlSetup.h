#pragma once

#include <array>

class clRPage;
class clRParamForm;

// The frame dialog's one-time control set-up and its answers to the parameter form's hooks.
//
// The set-up places the overlays that lie over their twins (the mirrored boxes of a symmetric
// frame, the relative bracket dimensions, the rear outer frame), fills the lists of fixed codes,
// of climate and cover data and of the host's support and section labels and materials, shows the
// host's units and names the parameters whose change leaves the template unmodified. A step that
// fails is left and the next one runs.
namespace modCtrlMngr {

void InitControls(clRParamForm& ParamForm);

// Each overlay takes its source's Top and Left; the five mirrored boxes are then disabled.
void LayoutSymmetricControls(clRParamForm& ParamForm);
// The relative bracket boxes over the absolute ones.
void LayoutBracketControls(clRParamForm& ParamForm);
// The two outer-frame type lists from the captions of the type labels, and the rear outer-frame
// controls over the front ones.
void FillFrameTypeCombos(clRParamForm& ParamForm);
// The four cover lists (roof, eaves, left and right slab): the covers offered.
void FillLoadTypeCombos(clRParamForm& ParamForm);
// The string-table labels of the wind pressure types (variable, constant), in the list's order:
// item texts of the dialog (ItemTexts::AddStringTableItems).
inline constexpr std::array<const char*, 2> kWindPressureTypeLabels = {"LblWindVar", "LblWindConst"};

// The departments and the two wind pressure types.
void FillClimateCombos(clRParamForm& ParamForm);
// The design, combination and snow-and-wind codes the host knows.
void FillCodeCombos(clRParamForm& ParamForm);
// Every profile list from the host model's section labels, sorted; run again after the section
// database was used.
void FillProfileCombos(clRParamForm& ParamForm);
// The member-group material lists from the project's materials, sorted.
void FillMaterialCombos(clRParamForm& ParamForm);

// The hooks of the parameter form.
// After the parameters were shown: the note templates, the bay lists, and the first code of a code
// list that shows none.
void OnAfterParamsToControls(clRParamForm& ParamForm);
// Refreshes every page; meanwhile no page picture is loaded (each page loads its own when shown).
void UpdateAllPages(clRParamForm& ParamForm);
// Runs the validity procedure of that page, or of every page for nullptr; a page that has none
// changes nothing.
void ValidatePages(clRParamForm& ParamForm, const clRPage* page);

}  // namespace modCtrlMngr
