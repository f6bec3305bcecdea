#include "framework/forms/NoteLanguage.h"

#include "framework/forms/WizardDialog.h"
#include "framework/forms/clRLang.h"
#include "framework/forms/modMain.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/LabelServer.h"
#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <cctype>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace NoteLanguage {

namespace {

using TranslatedDesigns = std::map<std::pair<std::string, int32_t>, std::unique_ptr<ui::Form>>;

TranslatedDesigns& Designs() {
    static TranslatedDesigns designs;
    return designs;
}

// The number after "<caption> " in `name`; nothing when `name` is not that caption, a blank and
// digits.
bool IsNumberedName(const std::string& name, const std::string& caption, std::string& number) {
    if (caption.empty() || name.size() <= caption.size() + 1 || name.compare(0, caption.size(), caption) != 0 ||
        name[caption.size()] != ' ') {
        return false;
    }
    number = name.substr(caption.size() + 1);
    for (const char c : number) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

int32_t Current() {
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    return app ? app->Preferences().Language(host::ApplicationPreferences::kNoteLanguage) : 0;
}

namespace {
// The design translated into that language (0: as designed), read once.
const ui::Form& Design(const std::string& designPath, int32_t language) {
    std::unique_ptr<ui::Form>& design = Designs()[{designPath, language}];
    if (!design) {
        design = ui::LoadDesign(designPath);
        if (language != 0) TranslateDialogInLanguage(*design, language);
    }
    return *design;
}
}  // namespace

std::string DesignCaption(const std::string& designPath, std::string_view control) {
    const ui::Control* found = Design(designPath, Current()).FindControl(control);
    return found ? found->Caption() : std::string();
}

std::string BayName(const std::string& name, const char* bayLabel) {
    if (Current() == 0) return name;
    try {
        std::string number;
        for (const std::string& caption : {frmTexts::Caption(bayLabel), frmTexts::DesignedCaption(bayLabel)}) {
            if (IsNumberedName(name, caption, number)) return frmTexts::NoteCaption(bayLabel) + " " + number;
        }
    } catch (const core::UiError&) {
        // A string table without the label names no bay: the name stays as the user gave it.
    }
    return name;
}

namespace {
std::string DesignPathOf(const ui::Form& dialog) { return sys::InstalledDataDir() + "ui/" + dialog.Name() + ".xml"; }
}  // namespace

std::string MainDialogCaption(std::string_view control) {
    const WizardDialog* dialog = modMain::state().MainForm;
    if (!dialog || Current() == 0) return {};
    return DesignCaption(DesignPathOf(const_cast<WizardDialog*>(dialog)->Form()), control);
}

std::string MainDialogItemText(const std::string& text) {
    WizardDialog* dialog = modMain::state().MainForm;
    return dialog ? ItemText(dialog->Form(), text) : text;
}

std::string ItemText(const ui::Form& dialog, const std::string& text) {
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    if (!app || text.empty() || Current() == app->InterfaceLanguage()) return text;
    for (const ui::Control* control : dialog.Controls()) {
        // The items of the lists are the captions of the dialog's hidden labels (ItemTexts).
        if (control->Kind() != ui::ControlKind::Label || control->Visible() || control->Caption() != text) continue;
        const std::string inNote = DesignCaption(DesignPathOf(dialog), control->Name());
        return inNote.empty() ? text : inNote;
    }
    // Texts the program puts into its lists from the string table (a department's "All cantons").
    const std::string table = frmTexts::DesignPath();
    for (const ui::Control* label : Design(table, app->InterfaceLanguage()).Controls()) {
        if (label->Caption() == text) return DesignCaption(table, label->Name());
    }
    // The support lists offer the supports every new structure holds, named in the interface's
    // language.
    const std::vector<host::DefaultSupport> here = host::DefaultSupports(app->InterfaceLanguage());
    const std::vector<host::DefaultSupport> inNote = host::DefaultSupports(Current());
    for (size_t i = 0; i < here.size() && i < inNote.size(); ++i) {
        if (here[i].name == text) return inNote[i].name;
    }
    return text;
}

void Reset() { Designs().clear(); }

}  // namespace NoteLanguage
