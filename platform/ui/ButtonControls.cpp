#include "platform/ui/ButtonControls.h"

#include <algorithm>

namespace ui {

void SpinButton::SetValue(const core::Variant& value) {
    const int32_t clamped = std::clamp(core::CLng(value), std::min(min_, max_), std::max(min_, max_));
    if (Update(value_, clamped, Property::Value)) Raise(Event::Change);
}

void SpinButton::SetRange(int32_t min, int32_t max) {
    const bool changed = min != min_ || max != max_;
    min_ = min;
    max_ = max;
    if (changed) Notify(Property::SpinRange);
    SetValue(core::Variant(value_));
}

void SpinButton::Spin(bool up) {
    const int64_t next = int64_t{value_} + (up ? smallChange_ : -int64_t{smallChange_});
    SetValue(core::Variant(static_cast<double>(next)));
}

}  // namespace ui
