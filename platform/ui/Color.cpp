#include "platform/ui/Color.h"

#include <array>
#include <cstddef>

namespace ui {

Color ResolveColor(Color color) {
    if (!color.IsSystem()) return color;
    // The default scheme, indexed by system colour number; grey where none is named.
    static constexpr std::array<uint32_t, 31> scheme = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0};
    const int index = color.SystemIndex();
    return Color(index < static_cast<int>(scheme.size()) ? scheme[static_cast<size_t>(index)] : 0xC0C0C0);
}

}  // namespace ui
