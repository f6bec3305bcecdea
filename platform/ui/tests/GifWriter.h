#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <utility>
#include <vector>

// GIF files for the tests, written by giflib's encoder: one image with a global or local colour
// table, interlaced or not, with or without a transparent colour.
namespace giftest {

struct GifSpec {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint8_t> pixels;    // colour indices, row by row
    bool interlaced = false;
    int transparentIndex = -1;
    bool localTable = false;  // the palette as the image's own table, a grey global table beside it
};

inline int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    auto& out = *static_cast<std::vector<uint8_t>*>(gif->UserData);
    out.insert(out.end(), bytes, bytes + count);
    return count;
}

// A colour table of 2^bits entries; entries beyond the palette are grey.
inline ColorMapObject* MakeTable(const std::vector<uint32_t>& colors, int bits) {
    std::vector<GifColorType> entries(static_cast<size_t>(1) << bits);
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t c = i < colors.size() ? colors[i] : 0x808080;
        entries[i] = GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                  static_cast<GifByteType>(c)};
    }
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

inline std::vector<uint8_t> WriteGif(const GifSpec& spec) {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(spec.palette.size())) ++bits;
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeTable(spec.localTable ? std::vector<uint32_t>{} : spec.palette, bits);
    ColorMapObject* local = spec.localTable ? MakeTable(spec.palette, bits) : nullptr;
    EGifPutScreenDesc(gif, spec.width, spec.height, bits, 0, global);
    if (spec.transparentIndex >= 0) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, spec.transparentIndex};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    EGifPutImageDesc(gif, 0, 0, spec.width, spec.height, spec.interlaced, local);
    std::vector<std::pair<int, int>> passes = {{0, 1}};
    if (spec.interlaced) passes = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& [start, step] : passes) {
        for (int y = start; y < spec.height; y += step) {
            std::vector<GifPixelType> row(spec.pixels.begin() + y * spec.width,
                                          spec.pixels.begin() + (y + 1) * spec.width);
            EGifPutLine(gif, row.data(), spec.width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return out;
}

}  // namespace giftest
