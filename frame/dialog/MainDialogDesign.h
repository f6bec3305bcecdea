#pragma once

#include <memory>
#include <string>

namespace ui {
class Form;
}

// The frame wizard's main dialog as designed (data/ui/frmMain.xml, docs/frame-dialog.md): its
// pages, controls and option groups, English texts and positions in points. The bound controls are
// the frame wizard's parameters (docs/frame-parameters.md).
namespace MainDialogDesign {

// The design's file in the installed data folder.
std::string Path();

// The dialog's control tree as designed, untranslated; core::IoError or core::UiError when the
// design cannot be read.
std::unique_ptr<ui::Form> Load();

}  // namespace MainDialogDesign
