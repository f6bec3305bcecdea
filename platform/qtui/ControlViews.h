#pragma once

#include <QWidget>

#include "platform/qtui/ControlView.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"

// The widgets of each kind of control, made inside their container's child area.
namespace qtui::views {

ControlView* MakeFrame(FormView& form, ui::Frame& frame, QWidget& parent);
ControlView* MakeMultiPage(FormView& form, ui::MultiPage& multiPage, QWidget& parent);
// parent: the child area of the page's multi-page.
ControlView* MakePage(FormView& form, ui::Page& page, QWidget& parent);
ControlView* MakeLabel(FormView& form, ui::Label& label, QWidget& parent);
ControlView* MakeImage(FormView& form, ui::Image& image, QWidget& parent);
ControlView* MakeTextBox(FormView& form, ui::TextBox& box, QWidget& parent);
ControlView* MakeComboBox(FormView& form, ui::ComboBox& combo, QWidget& parent);
ControlView* MakeListBox(FormView& form, ui::ListBox& list, QWidget& parent);
ControlView* MakeCommandButton(FormView& form, ui::CommandButton& button, QWidget& parent);
ControlView* MakeCheckBox(FormView& form, ui::CheckBox& box, QWidget& parent);
ControlView* MakeOptionButton(FormView& form, ui::OptionButton& option, QWidget& parent);
ControlView* MakeToggleButton(FormView& form, ui::ToggleButton& toggle, QWidget& parent);
ControlView* MakeSpinButton(FormView& form, ui::SpinButton& spin, QWidget& parent);

}  // namespace qtui::views
