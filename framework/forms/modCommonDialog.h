#pragma once

#include <string>

namespace ui {
class Form;
class Control;
}  // namespace ui

// The open and save file dialogs of both wizards, with the titles and filters of the string table
// (frmTexts), and the pickers that fill a text box with a chosen path.
namespace modCommonDialog {

enum Mode { kOpen = 1, kSave = 2 };

// The running main dialog: the owner of a file dialog when none is given.
void SetMainForm(ui::Form* form);

// Shows the dialog owned by `owner` (the main dialog when null) at fileName with the filter
// filterDesc|filterMask; answers the chosen path, or fileName when the user cancels.
std::string ShowFileDialog(int mode, const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner = nullptr);
std::string ShowSaveDialog(const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner = nullptr);
std::string ShowOpenDialog(const std::string& fileName, const std::string& filterDesc, const std::string& filterMask,
                           const ui::Form* owner = nullptr);
// A save dialog at the box's path for a model file ("*.ktd"), a report file ("*.rtf"); the box
// takes the chosen path and keeps its text when the user cancels.
void BrowseModelFile(ui::Control& textBox);
void BrowseReportFile(ui::Control& textBox);

}  // namespace modCommonDialog
