#include "platform/ui/TextControls.h"

namespace ui {

void TextBox::SetText(const std::string& text) {
    if (Update(text_, text, Property::Value)) Raise(Event::Change);
}

}  // namespace ui
