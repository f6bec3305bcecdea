#include "framework/forms/PageControls.h"

#include "framework/forms/clRParamForm.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Services.h"

namespace modCtrlMngr {

bool& gUpdatingAllPages() {
    static bool updating = false;
    return updating;
}

std::string ResourcePath(std::string_view fileName) { return gKalvo().PathToRes() + std::string(fileName); }

void SetPageStatus(clRParamForm& ParamForm, std::string_view pageKey, bool inactive) {
    clRPage& page = ParamForm.Pages().Item(std::string(pageKey));
    page.Valid = ParamForm.PageMngr().IsValidPage(ParamForm, page);
    page.Inactive = inactive;
}

clRParameter& PageParameter(clRParamForm& ParamForm, const std::string& name) {
    clRParameter* par = ParamForm.Params().Item(name);
    if (!par) throw core::ArgumentError("The parameter " + name + " does not exist");
    return *par;
}

namespace {

ui::Form& DialogOf(const clRParamForm& ParamForm) {
    if (!ParamForm.Form()) throw core::UiError("The parameter form has no dialog");
    return *ParamForm.Form();
}

}  // namespace

PageControls::PageControls(clRParamForm& ParamForm) : dialog_(DialogOf(ParamForm)) {}

ui::Control& PageControls::Item(std::string_view name) const { return dialog_.Item(name); }

bool PageControls::IsSet(std::string_view name) const {
    const core::Variant value = Item(name).Value();
    return !value.IsNull() && core::CBool(value);
}

void PageControls::Enable(std::initializer_list<std::string_view> names, bool enabled) const {
    for (const std::string_view name : names) EnableControl(Item(name), enabled);
}

void PageControls::Show(std::initializer_list<std::string_view> names, bool shown) const {
    for (const std::string_view name : names) Item(name).SetVisible(shown);
}

void PageControls::ShowPagePicture(std::string_view image, std::string_view fileName, Repaint repaint) const {
    if (PicturesHeldBack()) return;
    LoadPagePicture(image, fileName, repaint);
    ui::Control& control = Item(image);
    if (!control.Visible()) control.SetVisible(true);
}

void PageControls::LoadPagePicture(std::string_view image, std::string_view fileName, Repaint repaint) const {
    ui::Control& control = Item(image);
    if (fileName.empty()) return;
    const std::string path = ResourcePath(fileName);
    if (!path.empty() && control.Tag() != path) {
        control.SetPicture(ui::Picture::FromFile(path));
        control.SetTag(path);
        if (repaint == Repaint::Dialog) dialog_.Repaint();
    }
}

void PageControls::SetResourcePicture(std::string_view name, std::string_view fileName) const {
    ui::Control& control = Item(name);
    control.SetPicture(fileName.empty() ? ui::Picture() : ui::Picture::FromFile(ResourcePath(fileName)));
}

void PlaceOver(const ui::Form& dialog, std::string_view under, std::string_view overlay) {
    const ui::Control& master = dialog.Item(under);
    ui::Control& twin = dialog.Item(overlay);
    twin.SetTop(master.Top());
    twin.SetLeft(master.Left());
}

void SkipOnFailure(const std::function<void()>& step, SkippedStep said) {
    try {
        step();
    } catch (const core::Error& error) {
        if (said == SkippedStep::Logged) ui::Services::Log().Write(std::string("Control set-up step left: ") + error.what());
    }
}

}  // namespace modCtrlMngr
