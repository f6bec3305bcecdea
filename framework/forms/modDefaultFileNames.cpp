#include "framework/forms/modDefaultFileNames.h"

#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Strings.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace modCtrlRelations {

namespace {

// The host folders of the wizards' model files and of their notes.
constexpr int32_t kModelFolder = host::ApplicationPreferences::kUserFiles;
constexpr int32_t kNoteFolder = host::ApplicationPreferences::kReports;

std::string TemplateTitle(const ui::Control& box) {
    const ui::Control* title = box.ParentForm().FindControl("textboxTemplateTitle");
    return title ? core::Trim(title->Text()) : std::string();
}

void SetDefaultFileName(ui::Control* box, int32_t folder, const std::string& stem, const std::string& suffix,
                        const std::string& extension) {
    if (!box || !core::Trim(box->Text()).empty()) return;
    const std::string title = TemplateTitle(*box);
    box->SetText(gKalvo().PathTo(folder) + (title.empty() ? stem : title) + suffix + extension);
}

}  // namespace

void SetDefaultModelFileName(ui::Control* box, const std::string& stem, const std::string& suffix) {
    SetDefaultFileName(box, kModelFolder, stem, suffix, ".ktd");
}

void SetDefaultNoteFileName(ui::Control* box, const std::string& stem) {
    SetDefaultFileName(box, kNoteFolder, stem, "", ".rtf");
}

}  // namespace modCtrlRelations
