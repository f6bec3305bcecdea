#include "framework/forms/modCtrlMngr.h"

#include "framework/forms/FlagGuard.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/clRParameter.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/host/model/UnitManager.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <array>
#include <exception>

namespace modCtrlMngr {

namespace {

const host::UnitType* HostUnit(int32_t unitType) {
    const host::UnitManager* units = gKalvo().GetKalvoUnitMngr();
    return units ? units->Type(unitType) : nullptr;
}

ui::ListBox& NoteTemplatesList(const clRParamForm& ParamForm) {
    if (!ParamForm.Form()) throw core::UiError("The parameter form has no dialog");
    return ParamForm.Form()->Get<ui::ListBox>("ListBoxNoteTemplates");
}

// The host's note templates that the parameters do not hide, in the list's order: the host's last
// template first. A template is hidden by its name, or by a title of it (a choice made where the
// list showed titles).
std::vector<host::NoteTemplate> ListedNoteTemplates(clRParamForm& ParamForm) {
    std::vector<host::NoteTemplate> listed;
    const auto engine = gKalvo().GetKalvoPrintEngine();
    if (!engine) return listed;
    const std::vector<host::NoteTemplate> templates = engine->Templates();
    for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
        if (ParamForm.Params().IsTemplateHidden(it->name)) continue;
        const bool hiddenByTitle = std::any_of(it->titles.begin(), it->titles.end(), [&](const auto& title) {
            return ParamForm.Params().IsTemplateHidden(title.second);
        });
        if (!hiddenByTitle) listed.push_back(*it);
    }
    return listed;
}

bool IsAnyTitleSelected(ParametersCollection& params, const host::NoteTemplate& entry) {
    return std::any_of(entry.titles.begin(), entry.titles.end(), [&](const auto& title) { return params.IsTemplateSelected(title.second); });
}

// The template of a row of the list: the list shows the titles of the listed templates in their
// order; none when the host's list changed since the rows were filled.
const host::NoteTemplate* RowTemplate(const std::vector<host::NoteTemplate>& listed, const ui::ListBox& list, int row) {
    if (row >= static_cast<int>(listed.size())) return nullptr;
    const host::NoteTemplate& entry = listed[static_cast<size_t>(row)];
    return entry.IsNamed(list.List(row)) ? &entry : nullptr;
}

}  // namespace

std::string GetUnitSignature(int32_t unitType) {
    const host::UnitType* unit = HostUnit(unitType);
    if (!unit) return "";
    std::string signature = unit->Name() + " " + std::to_string(unit->Decimals());
    if (unit->Exponent()) signature += " E";
    return signature;
}

std::string& gUnitsSignature() {
    static std::string signature;
    return signature;
}

void SaveUnitsSignature() {
    static constexpr std::array<int32_t, 17> kOrder{11, 12, 5, 16, 10, 7, 15, 8, 6, 17, 2, 3, 4, 9, 1, 13, 14};
    std::string& signature = gUnitsSignature();
    signature.clear();
    for (const int32_t type : kOrder) {
        try {
            if (HostUnit(type)) signature += "|" + GetUnitSignature(type) + "|";
        } catch (const std::exception&) {
            // A type whose data cannot be read contributes nothing.
        }
    }
}

void UpdateUnitsLabel(clRParamForm& ParamForm) {
    ui::Form* dialog = ParamForm.Form();
    if (!dialog) return;
    std::string caption = " ";
    for (const int32_t type : {UnitCode::Length, UnitCode::Force, UnitCode::Moment}) {
        std::string name;
        try {
            if (const host::UnitType* unit = HostUnit(type)) name = unit->Name();
        } catch (const std::exception&) {
        }
        caption += "[" + name + "]";
    }
    if (ui::Control* label = dialog->FindControl("LabelUnits")) label->SetCaption(caption);
    UpdateBoxUnitLabels(ParamForm);
}

void UpdateBoxUnitLabels(clRParamForm& ParamForm) {
    ui::Form* dialog = ParamForm.Form();
    if (!dialog) return;
    const std::string prefix = core::LCase(kBoxUnitLabelPrefix);
    for (ui::Control* label : dialog->Controls()) {
        if (label->Kind() != ui::ControlKind::Label || !core::LCase(label->Name()).starts_with(prefix)) continue;
        try {
            clRParameter* par = ParamForm.Params().Item(label->Name().substr(prefix.size()));
            const std::string unit = par ? par->UnitName() : std::string();
            // A parameter without a unit keeps the design's caption ("%", "-").
            if (!core::Trim(unit).empty()) label->SetCaption(unit);
        } catch (const std::exception&) {
            // A unit that cannot be read leaves the caption as it was.
        }
    }
}

void EnableControl(ui::Control& Ctrl, bool enabled) {
    Ctrl.SetEnabled(enabled);
    Ctrl.SetBackStyle(enabled ? ui::BackStyle::Opaque : ui::BackStyle::Transparent);
}

void EnableListControl(ui::ListControl& List, bool enabled) {
    List.SetEnabled(enabled);
    List.SetForeColor(enabled ? ui::SystemColors::WindowText : ui::SystemColors::GrayText);
    List.SetBackColor(enabled ? ui::SystemColors::WindowBackground : ui::SystemColors::InactiveBorder);
}

void FillListFromCollection(const std::vector<std::string>& Names, ui::ListControl& List) {
    List.Clear();
    for (const std::string& name : Names) List.AddItem(name);
}

bool& ProgrammaticNoteTemplatesChange() {
    static bool changing = false;
    return changing;
}

void FillNoteTemplatesList(clRParamForm& ParamForm) {
    ui::ListBox& list = NoteTemplatesList(ParamForm);
    {
        // Emptying the list drops its selection: that is no choice of the user's to keep.
        const FlagGuard filling(ProgrammaticNoteTemplatesChange());
        list.Clear();
        if (const auto engine = gKalvo().GetKalvoPrintEngine()) {
            for (const host::NoteTemplate& entry : ListedNoteTemplates(ParamForm)) list.AddItem(engine->TemplateTitle(entry));
        }
    }
    SelectNoteTemplatesInList(ParamForm);
}

void SelectNoteTemplatesInList(clRParamForm& ParamForm) {
    ui::ListBox& list = NoteTemplatesList(ParamForm);
    const FlagGuard marking(ProgrammaticNoteTemplatesChange());
    const std::vector<host::NoteTemplate> listed = ListedNoteTemplates(ParamForm);
    ParametersCollection& params = ParamForm.Params();
    for (int i = 0; i < list.ListCount(); ++i) {
        const host::NoteTemplate* entry = RowTemplate(listed, list, i);
        const bool selected = entry ? params.IsTemplateSelected(entry->name) || IsAnyTitleSelected(params, *entry)
                                    : params.IsTemplateSelected(list.List(i));
        if (selected) list.SetSelected(i, true);
    }
}

void ReadNoteTemplatesSelection(clRParamForm& ParamForm) {
    const ui::ListBox& list = NoteTemplatesList(ParamForm);
    const std::vector<host::NoteTemplate> listed = ListedNoteTemplates(ParamForm);
    ParametersCollection& params = ParamForm.Params();
    params.ClearSelectedTemplates();
    for (int i = 0; i < list.ListCount(); ++i) {
        if (!list.Selected(i)) continue;
        const host::NoteTemplate* entry = RowTemplate(listed, list, i);
        params.AddSelectedTemplate(entry ? entry->name : list.List(i));
    }
}

void OnAfterControlsToParams(clRParamForm& ParamForm) { ReadNoteTemplatesSelection(ParamForm); }

void ValidateLastPage(clRParamForm& ParamForm) { ParamForm.Hooks().ValidatePages(ParamForm, ParamForm.LastPage); }

}  // namespace modCtrlMngr
