#pragma once

#include <cstdint>

namespace ui {

// A colour as the dialogs store it: either an RGB colour with red in the lowest byte
// (0x00BBGGRR, so that code splitting a colour into bytes reads red first) or one of the
// system's named colours (the high bit set and the colour's index in the low byte).
class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(uint32_t value) : value_(value) {}

    static constexpr Color Rgb(int red, int green, int blue) {
        return Color(static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
                     static_cast<uint32_t>(blue & 0xFF) << 16);
    }
    static constexpr Color System(int index) { return Color(kSystemFlag | static_cast<uint32_t>(index & 0xFF)); }

    constexpr uint32_t value() const { return value_; }
    constexpr bool IsSystem() const { return (value_ & kSystemFlag) != 0; }
    constexpr int SystemIndex() const { return static_cast<int>(value_ & 0xFF); }
    constexpr int Red() const { return static_cast<int>(value_ & 0xFF); }
    constexpr int Green() const { return static_cast<int>(value_ >> 8 & 0xFF); }
    constexpr int Blue() const { return static_cast<int>(value_ >> 16 & 0xFF); }

    friend constexpr bool operator==(Color a, Color b) { return a.value_ == b.value_; }

private:
    static constexpr uint32_t kSystemFlag = 0x80000000u;
    uint32_t value_ = 0;
};

// The system colours the dialogs name.
namespace SystemColors {
inline constexpr Color WindowBackground = Color::System(5);
inline constexpr Color WindowText = Color::System(8);
inline constexpr Color InactiveBorder = Color::System(11);
inline constexpr Color ButtonFace = Color::System(15);
inline constexpr Color GrayText = Color::System(17);
inline constexpr Color ButtonText = Color::System(18);
}  // namespace SystemColors

// The RGB colour a colour stands for: itself when it is RGB, the default desktop scheme's
// value for a system colour (a headless tree has no desktop to ask; the view uses its own).
Color ResolveColor(Color color);

}  // namespace ui
