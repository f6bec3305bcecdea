// The Span, Thermal loads and Calculation pages of the beam dialog.
#include "beam/dialog/BeamPages.h"

#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParameter.h"

#include "platform/ui/Form.h"

#include <string>
#include <string_view>

namespace modCtrlMngr {

namespace {

// The supports whose kind is known, with the hidden label whose caption names each and its
// picture, in the order the captions are compared.
struct SupportKind {
    const char* label;
    const char* picture;
};
constexpr SupportKind kSupportKinds[] = {
    {"LabelSupportFixed", "BeamSupportFixed.gif"},
    {"LabelSupportPinned", "BeamSupportPinned.gif"},
    {"LabelSupportPinnedMov", "BeamSupportPinnedMov.gif"},
};
// The picture loaded for a support of no known kind, which is then hidden.
constexpr const char* kUnknownSupportPicture = "BeamSupportFixed.gif";

// The support kind the combo's text names exactly (case-sensitive), or nullptr: "No support", an
// empty text and a text of the user's own are of no known kind.
const SupportKind* KindOfSupport(const PageControls& controls, std::string_view combo) {
    const std::string text = controls.Item(combo).Text();
    for (const SupportKind& kind : kSupportKinds) {
        if (controls.Item(kind.label).Caption() == text) return &kind;
    }
    return nullptr;
}

// The support picture of a known kind is loaded; a support of no known kind hides its picture.
void ShowSupportPicture(const PageControls& controls, std::string_view image, const SupportKind* kind) {
    controls.LoadPagePicture(image, kind ? kind->picture : kUnknownSupportPicture, Repaint::No);
    if (!kind) controls.Show({image}, false);
}

}  // namespace

void ValidateGeneralPage(clRParamForm& ParamForm) { SetPageStatus(ParamForm, "pageGeneral", false); }

void UpdateBeamGeometryPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls controls(ParamForm);
    const bool releasedLeft = controls.IsSet("CheckBoxReleaseLeft");
    const bool releasedRight = controls.IsSet("CheckBoxReleaseRight");
    // A released end takes no support, and only one end at a time can be released.
    controls.Enable({"comboboxSupportLeft"}, !releasedLeft);
    controls.Enable({"comboboxSupportRight"}, !releasedRight);
    controls.Enable({"CheckBoxReleaseRight"}, !releasedLeft);
    controls.Enable({"CheckBoxReleaseLeft"}, !releasedRight);
    controls.Show({"ImageSupportLeft"}, !releasedLeft);
    controls.Show({"ImageSupportRight"}, !releasedRight);
    const SupportKind* left = KindOfSupport(controls, "comboboxSupportLeft");
    const SupportKind* right = KindOfSupport(controls, "comboboxSupportRight");
    if (PicturesHeldBack()) return;
    controls.ShowPagePicture("imageGeometry", "BeamGeometry.gif", Repaint::No);
    ShowSupportPicture(controls, "ImageSupportLeft", left);
    ShowSupportPicture(controls, "ImageSupportRight", right);
}

void KeepJointSupportInStep(clRParamForm& ParamForm, bool leftEnd) {
    // The spans' own values written into the boxes (another span shown, a template) are in step
    // or not as they were stored; only a choice of the user's is carried over.
    if (ParamForm.ParamsToControlsInProgress || ParamForm.LockPageChanges) return;
    ParametersCollection& params = ParamForm.Params();
    const int32_t neighbour = params.mBay + (leftEnd ? -1 : 1);
    if (neighbour < 1 || neighbour > modBays::BayCount(ParamForm)) return;
    const std::string text = ParamForm.Form()->Item(leftEnd ? "comboboxSupportLeft" : "comboboxSupportRight").Text();
    clRParameter* joint = params.Item(std::to_string(neighbour) + (leftEnd ? "SupportRight" : "SupportLeft"));
    if (!joint || joint->TextValue() == text) return;
    joint->SetStringValue(text, true);
    joint->SetTextValue(text);
}

void ValidateThermalLoadPage(clRParamForm& ParamForm) {
    SetPageStatus(ParamForm, "PageThermalLoad", !PageControls(ParamForm).IsSet("CheckBoxIsThermalLoad"));
}

void UpdateThermalLoadPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls controls(ParamForm);
    controls.Enable({"TextBoxThermalLoad"}, controls.IsSet("CheckBoxIsThermalLoad"));
    controls.ShowPagePicture("ImageThermalLoad", "BeamThermal.gif", Repaint::Dialog);
}

void UpdateBeamCalcPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls controls(ParamForm);
    const bool saved = controls.IsSet("checkboxSaveKTD");
    controls.Enable({"textboxFileName", "commandButtonFileName3D"}, saved);
    controls.Enable({"comboboxBeamMat"}, controls.IsSet("checkboxBeamIsMat"));
    controls.Enable({"textboxInsertPointCoordinates"}, controls.IsSet("checkboxInsertPoint"));
}

}  // namespace modCtrlMngr
