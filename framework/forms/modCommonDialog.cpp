#include "framework/forms/modCommonDialog.h"

#include "framework/forms/frmTexts.h"

#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

namespace modCommonDialog {
namespace {

ui::Form*& MainForm() {
    static ui::Form* form = nullptr;
    return form;
}

void Browse(ui::Control& textBox, const char* descLabel, const char* maskLabel) {
    const std::string chosen = ShowSaveDialog(textBox.Text(), frmTexts::Caption(descLabel), frmTexts::Caption(maskLabel));
    if (!chosen.empty()) textBox.SetText(chosen);
}

}  // namespace

void SetMainForm(ui::Form* form) { MainForm() = form; }

std::string ShowFileDialog(int mode, const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner) {
    if (!owner) owner = MainForm();
    ui::FileDialogRequest request;
    request.filter = filterDesc + "|" + filterMask;
    request.initialName = fileName;
    // The dialog belongs to its owner, so that it opens in front of that window and stays with it.
    request.owner = owner ? owner->hWnd() : 0;
    ui::FileDialogService& dialogs = ui::Services::FileDialogs();
    std::string chosen;
    if (mode == kSave) {
        request.title = frmTexts::Caption("lblSaveAs");
        chosen = dialogs.Save(request);
    } else {
        request.title = frmTexts::Caption("lblOpen");
        chosen = dialogs.Open(request);
    }
    return chosen;
}

std::string ShowSaveDialog(const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner) {
    return ShowFileDialog(kSave, fileName, filterDesc, filterMask, owner);
}

std::string ShowOpenDialog(const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner) {
    return ShowFileDialog(kOpen, fileName, filterDesc, filterMask, owner);
}

void BrowseModelFile(ui::Control& textBox) { Browse(textBox, "lblFilterKtd", "lblFilterKtdMask"); }
void BrowseReportFile(ui::Control& textBox) { Browse(textBox, "lblFilterRtf", "lblFilterRtfMask"); }

}  // namespace modCommonDialog
