#pragma once

#include <string>

namespace ui {
class Control;
}

// The rules by which a dialog control names the parameter bound to it: a control-type prefix in
// its name (TextBoxHeight shows Height), or "PAR=" followed by the name in its Tag.
class clRParamUtl {
public:
    // The first control-type prefix the name begins with, any case, as the prefix is spelt
    // ("TextBox" for textboxHeight); "" for none.
    std::string GetControlTypeFromControlName(const std::string& CtrlName) const;
    // The rest of the name after that prefix, in its own case; "" without a prefix.
    std::string GetParNameFromControlName(const std::string& CtrlName) const;
    // The name after "PAR=" (any case) in the control's Tag, up to the first character that ends
    // a name; "" when the Tag has no marker.
    std::string GetParNameFromControlTag(const ui::Control& Ctrl) const;
};
