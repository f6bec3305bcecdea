/*
 * Converts between code points and UTF-8 bytes, both ways by shifting and masking six bits per
 * continuation byte. The two functions are independent and keep no state.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report::utf8 {

inline void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself (Latin-1),
// so that no input is lost.
inline std::vector<uint32_t> CodePoints(std::string_view text) {
    std::vector<uint32_t> points;
    points.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        const size_t extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC0 && b < 0xE0 ? 1 : 0;
        uint32_t cp = extra == 0 ? b : (b & (0x3Fu >> extra));
        // A sequence cut off by the end of the text is invalid. ASCII bytes also take the invalid
        // path below, which stores them unchanged.
        bool valid = extra > 0 && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            points.push_back(b);
            // Skips just the first byte, so the bytes after a broken sequence are examined afresh.
            ++i;
        } else {
            points.push_back(cp);
            i += extra + 1;
        }
    }
    return points;
}

}  // namespace report::utf8
