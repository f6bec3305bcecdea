#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace ui {

// Decoded pixels: row by row from the top, each 0xAABBGGRR (alpha 0 transparent, 255 opaque).
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// One pixel: its RGB colour and its opacity (0 transparent to 255 opaque).
struct Pixel {
    Color color;
    uint8_t alpha = 255;
};

// A picture loaded from a GIF or PNG file, shared between the controls that show it (copying a
// picture from one control to another copies a reference). An empty picture shows nothing.
class Picture {
public:
    Picture() = default;

    // Loads a GIF (first frame) or PNG file. A missing or unreadable file gives an empty picture
    // and one line in the log, never an error: a page without its picture is still usable.
    static Picture FromFile(const std::filesystem::path& path);
    static Picture FromRaster(Raster raster, std::string source = "");

    bool IsEmpty() const { return !raster_ || raster_->width == 0 || raster_->height == 0; }
    int Width() const { return raster_ ? raster_->width : 0; }
    int Height() const { return raster_ ? raster_->height : 0; }
    // The file it was loaded from ("" for a picture made in memory or an empty one).
    const std::string& Source() const;
    // The pixel at (x, y), counted from the top-left corner; none outside the picture.
    std::optional<Pixel> PixelAt(int x, int y) const;
    // The decoded pixels, for a view that draws them all at once; nullptr for an empty picture.
    const Raster* Pixels() const { return IsEmpty() ? nullptr : raster_.get(); }

    // The same picture object (not merely equal pixels).
    friend bool operator==(const Picture& a, const Picture& b) { return a.raster_ == b.raster_; }

private:
    std::shared_ptr<const Raster> raster_;
    std::shared_ptr<const std::string> source_;
};

// The widest and tallest picture the program takes: its own pictures are a few hundred pixels, and
// no dialog shows more than a screen. A file that declares a larger picture is refused before
// anything is allocated for it (a 72-byte GIF can declare a 31488 x 1546 canvas).
constexpr int kMaxPictureSide = 4096;

// Decoders, exposed for the loader and for tests: nullopt when the bytes are not a valid image of
// that format, or declare a width or height beyond kMaxPictureSide.
std::optional<Raster> DecodeGif(const std::vector<uint8_t>& bytes);
std::optional<Raster> DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace ui
