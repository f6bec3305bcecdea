#include "frame/dialog/CtrlRelations.h"

#include "frame/dialog/PageRules.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modDefaultFileNames.h"
#include "framework/params/clRParameter.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace modCtrlRelations {

namespace {

const std::string kFrames1 = "RelationFrame3DUserControl1";
const std::string kFrames2 = "RelationFrame3DUserControl2";
const std::string kGableRoof = "RelationGableRoofHeightUserControl";
const std::string kSingleRoof = "RelationSingleRoofHeightUserControl";

const std::string kLength = "Length";
const std::string kSpacing = "Espacement";
const std::string kFrameCount = "NumberOfFrames";
const std::string kRoofHeight = "RoofHeight";
const std::string kRoofAngle = "RoofAngle";
const std::string kRightColumn = "RightColumnHeight";

bool Is(const std::string& a, const std::string& b) { return core::IEqual()(a, b); }

clRParameter& Par(clRParamForm& form, const std::string& name) { return modCtrlMngr::PageParameter(form, name); }
double Value(clRParamForm& form, const std::string& name) { return Par(form, name).AsDouble(); }

// A derived value outside the range that the building can take (an infinite length from a
// spacing of 1e308, a 300-digit one from 1e300) is not derived: the box that caused it is the one
// the page check refuses.
void SetComputed(clRParamForm& form, const std::string& name, double value) {
    clRParameter& par = Par(form, name);
    if (!par.IsWithinRange(value)) return;
    par.SetValue3(value);
    par.SetCalculatedValue(true);
}

// Whether the dimension's value is one the building can take, so that others may follow from it.
bool Usable(clRParamForm& form, const std::string& name) {
    clRParameter& par = Par(form, name);
    return par.IsWithinRange(par.ParType() == ParInteger ? double(par.AsInteger()) : par.AsDouble());
}

void MarkTyped(clRParamForm& form, const std::string& name) { Par(form, name).SetCalculatedValue(false); }

std::string EditedParameter(const clRParamForm& form, const ui::Control* control) {
    return control ? form.GetParNameFromControlName(control->Name()) : std::string();
}

bool DialogBoxSet(const clRParamForm& form, const char* name) { return core::CBool(form.Form()->Item(name).Value()); }

// A frame count as the 16-bit parameter holds it: halves to even, 0 when it leaves 1..32767 (the
// count of a building line is positive, and a wider one cannot be stored).
int16_t FrameCount(double count) {
    const double rounded = core::RoundHalfEven(count);
    if (!(rounded >= 1 && rounded <= std::numeric_limits<int16_t>::max())) return 0;
    return static_cast<int16_t>(rounded);
}

// The frame count as typed in its box, when the user typed it: a count the parameter could not
// hold never reached it, so that nothing may be derived from the count it still has.
bool TypedFrameCountFits(const ui::Control* control, const std::string& edited) {
    if (!control || !Is(edited, kFrameCount)) return true;
    std::optional<double> typed = core::ParseNumber(control->Text());
    return typed && FrameCount(*typed) > 0;
}

// The dimension of the frame line that follows from the one typed last and the one before it.
std::string DerivedFrameDimension(const std::string& last, const std::string& before) {
    if (Is(last, kLength)) return Is(before, kSpacing) ? kFrameCount : kSpacing;
    if (Is(last, kSpacing)) return Is(before, kLength) ? kFrameCount : kLength;
    if (Is(last, kFrameCount)) return Is(before, kLength) ? kSpacing : kLength;
    return "";
}

void DeriveFrameDimension(clRParamForm& form, const std::string& derived) {
    for (const std::string& given : {kLength, kSpacing, kFrameCount}) {
        if (given != derived && !Usable(form, given)) return;
    }
    const double length = Value(form, kLength);
    const double spacing = Value(form, kSpacing);
    const int16_t count = FrameCount(Par(form, kFrameCount).AsInteger());
    if (derived == kFrameCount) {
        if (!(spacing > 0 && spacing <= length)) return;
        const int16_t derivedCount = FrameCount(length / spacing + 1);
        clRParameter& par = Par(form, kFrameCount);
        if (derivedCount == 0 || !par.IsWithinRange(derivedCount)) return;
        par.SetValue2(derivedCount);
        par.SetCalculatedValue(true);
    } else if (derived == kSpacing) {
        if (length > 0 && count > 0) SetComputed(form, kSpacing, count >= 2 ? length / (count - 1) : 0.0);
    } else if (derived == kLength) {
        if (spacing > 0 && count > 0) SetComputed(form, kLength, count >= 2 ? spacing * (count - 1) : 0.0);
    }
}

// The horizontal extent of the roof slope from the left column to the ridge (the whole width for
// a single-pitch roof); 0 when the width is not positive.
double LeftSlopeExtent(clRParamForm& form, bool singlePitch, bool symmetric) {
    const double width = Value(form, "FrameWidth");
    if (width <= 0) return 0;
    if (singlePitch) return width;
    const double halfWidth = Value(form, "FrameHalfWidth");
    return symmetric || halfWidth <= 0 ? width / 2 : halfWidth;
}

void DeriveRoofDimensions(clRParamForm& form, bool singlePitch, double extent) {
    const std::string typed = form.GetParamValue(singlePitch ? kSingleRoof : kGableRoof);
    if (!Usable(form, "LeftColumnHeight")) return;
    for (const std::string& given : {kRoofHeight, kRoofAngle, kRightColumn}) {
        if (Is(typed, given) && !Usable(form, given)) return;
    }
    const double leftColumn = Value(form, "LeftColumnHeight");
    if (Is(typed, kRoofHeight)) {
        const double height = Value(form, kRoofHeight);
        SetComputed(form, kRoofAngle, std::atan(height / extent));
        if (singlePitch) SetComputed(form, kRightColumn, leftColumn + height);
    } else if (Is(typed, kRightColumn)) {
        const double height = Value(form, kRightColumn) - leftColumn;
        SetComputed(form, kRoofHeight, height);
        SetComputed(form, kRoofAngle, std::atan(height / extent));
    } else if (Is(typed, kRoofAngle)) {
        const double height = extent * std::tan(Value(form, kRoofAngle));
        SetComputed(form, kRoofHeight, height);
        if (singlePitch) SetComputed(form, kRightColumn, leftColumn + height);
    }
}

// Makes another bay the parameters' current bay for its lifetime.
class CurrentBay {
public:
    CurrentBay(clRParamForm& form, int16_t bay) : form_(form), previous_(form.GetBay()) {
        if (bay > 0) form_.SetBay(bay);
    }
    ~CurrentBay() { form_.SetBay(previous_); }
    CurrentBay(const CurrentBay&) = delete;
    CurrentBay& operator=(const CurrentBay&) = delete;

private:
    clRParamForm& form_;
    int16_t previous_;
};

}  // namespace

clRParamForm*& gRelationsParamForm() {
    static clRParamForm* form = nullptr;
    return form;
}

void OnBuildParams(clRParamForm& ParamForm) {
    gRelationsParamForm() = &ParamForm;
    for (const std::string* name : {&kGableRoof, &kSingleRoof, &kFrames1, &kFrames2}) ParamForm.AddParam(*name);
}

void ApplyFramesRelation(ui::Control* control) {
    clRParamForm* form = gRelationsParamForm();
    if (!form || form->ParamsToControlsInProgress) return;
    form->ControlsToParams();
    const std::string edited = EditedParameter(*form, control);
    std::string last = form->GetParamValue(kFrames1);
    std::string before = form->GetParamValue(kFrames2);
    if (Is(edited, kLength) || Is(edited, kSpacing) || Is(edited, kFrameCount)) {
        MarkTyped(*form, edited);
        if (!Is(last, edited)) before = last;
        last = edited;
        form->SetParamValue(kFrames1, last);
        form->SetParamValue(kFrames2, before);
    }
    if (TypedFrameCountFits(control, edited)) DeriveFrameDimension(*form, DerivedFrameDimension(last, before));
    form->ParamsToControls();
}

void ApplyRoofRelation(ui::Control* control) {
    clRParamForm* form = gRelationsParamForm();
    if (!form || form->ParamsToControlsInProgress) return;
    form->ControlsToParams();
    const std::string edited = EditedParameter(*form, control);
    const bool singlePitch = DialogBoxSet(*form, "optionbuttonSinglePitchRoof");
    const bool symmetric = DialogBoxSet(*form, "checkboxSymetricFrame");
    if (Is(edited, kRoofHeight) || Is(edited, kRoofAngle)) {
        MarkTyped(*form, edited);
        form->SetParamValue(kSingleRoof, edited);
        form->SetParamValue(kGableRoof, edited);
    } else if (Is(edited, kRightColumn)) {
        MarkTyped(*form, edited);
        form->SetParamValue(kSingleRoof, edited);
    }
    const double extent = LeftSlopeExtent(*form, singlePitch, symmetric);
    if (extent > 0 && Usable(*form, "FrameWidth")) DeriveRoofDimensions(*form, singlePitch, extent);
    form->ParamsToControls();
}

double GetRightRoofAngle(int16_t bay) {
    clRParamForm* form = gRelationsParamForm();
    if (!form) return 0;
    CurrentBay current(*form, bay);
    const bool singlePitch = Par(*form, "SinglePitchRoof").AsBoolean();
    const bool symmetric = Par(*form, "SymetricFrame").AsBoolean();
    const double width = Value(*form, "FrameWidth");
    if (width <= 0) return 0;
    const double rightOfRidge = width - Value(*form, "FrameHalfWidth");
    const double extent = singlePitch ? width : (symmetric || rightOfRidge <= 0 ? width / 2 : rightOfRidge);
    if (extent <= 0) return 0;
    double fall = Value(*form, kRoofHeight);
    if (!symmetric) fall = Value(*form, "LeftColumnHeight") + fall - Value(*form, kRightColumn);
    return std::atan(fall / extent);
}

void SetDefaultModelFileNames() {
    clRParamForm* form = gRelationsParamForm();
    if (!form || !form->Form()) return;
    const ui::Form& dialog = *form->Form();
    const std::string structure3D = frmTexts::Caption("lblStructure3D");
    const std::string structure2D = frmTexts::Caption("lblStructure2D");
    const std::string purlin = frmTexts::Caption("lblPurlin");
    const std::string bracings = frmTexts::Caption("lblBracings");
    SetDefaultModelFileName(dialog.FindControl("textboxFileName3D"), structure3D, "");
    SetDefaultModelFileName(dialog.FindControl("textboxFrameName"), structure2D, "");
    SetDefaultModelFileName(dialog.FindControl("textboxPurlinName"), purlin, " " + purlin);
    SetDefaultModelFileName(dialog.FindControl("textboxBracingsName"), bracings, " " + bracings);
}

}  // namespace modCtrlRelations
