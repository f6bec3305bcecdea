// The transfers between the dialog's bound controls and the parameters.
#include "framework/forms/FlagGuard.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Control.h"

#include <cmath>

namespace {

enum class TransferKind { None, Text, Check, Spin };

TransferKind KindOf(const clRParamUtl& util, const std::string& ControlName) {
    const std::string type = core::UCase(util.GetControlTypeFromControlName(ControlName));
    if (type == "TEXTBOX" || type == "LISTBOX" || type == "COMBOBOX") return TransferKind::Text;
    if (type == "TOGGLEBUTTON" || type == "OPTIONBUTTON" || type == "CHECKBOX") return TransferKind::Check;
    if (type == "SPINBUTTON") return TransferKind::Spin;
    return TransferKind::None;
}

// Runs one step of a transfer; a step that fails is skipped. Answers whether it ran through.
template <class Step>
bool TryStep(Step step) {
    try {
        step();
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

// A control's value as a spin shows it: half added, then rounded down.
double SpinNumber(const std::string& text) { return std::floor(core::Val(text) + 0.5); }

ui::Control& BoundControl(const clRParameter& par) {
    if (!par.Control()) throw core::NullError("The parameter " + par.ParName() + " has no control");
    return *par.Control();
}

}  // namespace

void clRParamForm::ToControl(clRParameter& par) {
    const std::string shown = par.AsString(true, false);
    const std::string typed = par.TextValue();
    switch (KindOf(paramUtl_, par.ControlName())) {
        case TransferKind::Text:
            // What the user typed is shown again as typed; a value the program computed, formatted.
            TryStep([&] {
                const bool asTyped = !par.CalculatedValue() && !core::Trim(typed).empty();
                BoundControl(par).SetValue(core::Variant(asTyped ? typed : shown));
            });
            break;
        case TransferKind::Check:
            if (par.Unit() != UnitCode::None) {
                TryStep([&] {
                    const bool on = core::CDbl(par.Value()) != 0;
                    par.SetUnit(UnitCode::None);
                    par.SetValue1(on);
                });
            }
            TryStep([&] { BoundControl(par).SetValue(core::Variant(core::Val(shown) != 0)); });
            break;
        case TransferKind::Spin:
            TryStep([&] { BoundControl(par).SetValue(core::Variant(SpinNumber(shown))); });
            break;
        case TransferKind::None:
            break;
    }
}

void clRParamForm::FromControl(clRParameter& par) {
    switch (KindOf(paramUtl_, par.ControlName())) {
        case TransferKind::Text: {
            if (core::Trim(par.TextValue()).empty()) par.SetTextValue(par.AsString(true));
            bool changed = true;  // a doubtful control counts as changed
            TryStep([&] {
                // A list without a selection (Null) compares as unchanged, as no value differs from it.
                const core::Variant value = BoundControl(par).Value();
                changed = !value.IsNull() && core::CStr(value) != par.TextValue();
            });
            if (changed && IsParamChangingModificationStatus(par)) IsModified = true;
            const bool isList = core::IEquals(GetControlTypeFromControlName(par.ControlName()), "ListBox");
            const auto read = [&] {
                ui::Control& control = BoundControl(par);
                return isList ? control.Text() : core::CStr(control.Value());
            };
            TryStep([&] { par.SetStringValue(read(), true); });
            TryStep([&] { par.SetTextValue(read()); });
            break;
        }
        case TransferKind::Check: {
            bool on = true;  // a failed test counts as met
            TryStep([&] {
                const core::Variant value = BoundControl(par).Value();
                on = value.kind() == core::Variant::Kind::Boolean && value.boolValue();
            });
            if (par.AsBoolean() != on) IsModified = true;
            TryStep([&] { par.SetStringValue(on ? "1" : "0", false); });
            break;
        }
        case TransferKind::Spin: {
            double number = 0;
            if (!TryStep([&] { number = SpinNumber(core::CStr(BoundControl(par).Value())); })) {
                IsModified = true;
                break;
            }
            if (number != par.AsInteger()) IsModified = true;
            TryStep([&] { par.SetStringValue(core::FormatGeneral(number), false); });
            break;
        }
        case TransferKind::None:
            break;
    }
}

namespace {

// A bay (span) named as the string table designs it, "Bay 3", takes the table's translated name,
// "Travée 3": the shipped starting template names its bay in English.
void TranslateBayName(clRParameter& par, const std::string& designed, const std::string& translated) {
    const std::string name = par.ParName();
    if (!name.ends_with("BayName") && !name.ends_with("SpanName")) return;
    const std::string text = par.AsString();
    if (!text.starts_with(designed + " ")) return;
    const std::string number = text.substr(designed.size() + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
    par.SetStringValue(translated + " " + number);
    par.SetTextValue(translated + " " + number);
}

}  // namespace

void clRParamForm::TranslateItemParams() {
    std::string bayDesigned;
    std::string bayTranslated;
    try {
        bayDesigned = frmTexts::DesignedCaption("lbBay");
        bayTranslated = frmTexts::Caption("lbBay");
    } catch (const core::Error&) {
        // A wizard without the bay label keeps its bay names.
    }
    const bool bays = !bayDesigned.empty() && bayDesigned != bayTranslated;
    if (itemTexts_.Empty() && !bays) return;
    const int32_t n = params_.Count();
    for (int32_t i = 1; i <= n; ++i) {
        clRParameter& par = *params_.Item(i);
        if (bays) TranslateBayName(par, bayDesigned, bayTranslated);
        if (GetControlTypeFromControlName(par.ControlName()) != "ComboBox") continue;
        const std::string* translated = itemTexts_.Translated(par.AsString());
        if (!translated) continue;
        par.SetStringValue(*translated);
        par.SetTextValue(*translated);
    }
}

void clRParamForm::ParamsToControls() {
    if (ParamsToControlsInProgress) return;
    const FlagGuard inProgress(ParamsToControlsInProgress);
    TranslateItemParams();
    hooks_->OnBeforeParamsTransfer(*this);

    const int32_t n = params_.Count();
    for (int32_t i = 1; i <= n; ++i) {
        clRParameter* par = params_.Item(i);
        if (par && params_.IsCurrentBayParam(*par)) ToControl(*par);
    }

    // Exactly the pages marked "0" are hidden afterwards.
    const std::string visible = params_.Item("StatusVisiblePages")->AsString(false);
    bool changed = false;
    int32_t i = 0;
    for (clRPage& page : pages_) {
        if (page.Hidden) {
            page.Hidden = false;
            changed = true;
        }
        if (i < static_cast<int32_t>(visible.size()) && visible[static_cast<size_t>(i)] == '0') {
            page.Hidden = true;
            changed = true;
        }
        ++i;
    }
    if (!WasParamsToControls) {
        WasParamsToControls = true;
        changed = true;
    }
    if (changed) pageMngr_.DeactivateHiddenMainPages(*this);
    hooks_->OnAfterParamsToControls(*this);
}

void clRParamForm::ParamsToControlsWithDelayedPageChanges() {
    if (ParamsToControlsInProgress) return;
    {
        const FlagGuard locked(LockPageChanges);
        ParamsToControls();
    }
    hooks_->UpdateAllPages(*this);
    hooks_->ValidatePages(*this, nullptr);
    IsModified = false;
}

void clRParamForm::ControlsToParams() {
    if (ParamsToControlsInProgress) return;
    TranslateItemParams();
    hooks_->OnBeforeParamsTransfer(*this);

    const int32_t n = params_.Count();
    for (int32_t i = 1; i <= n; ++i) {
        clRParameter* par = params_.Item(i);
        if (par && params_.IsCurrentBayParam(*par)) FromControl(*par);
    }

    std::string visible;
    for (const clRPage& page : pages_) visible += page.Hidden ? '0' : '1';
    params_.Item("StatusVisiblePages")->SetValue4(visible);
    hooks_->OnAfterControlsToParams(*this);
}
