// GIF pictures through giflib: the first image of the file on its logical screen, with its global
// or local colour table, interlacing and the transparent colour of its graphic control extension.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Picture.h"

namespace ui {

namespace {

bool IsShownSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// The bytes giflib reads from, and how far it has read.
struct Source {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int count) {
    Source& source = *static_cast<Source*>(gif->UserData);
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    const size_t n = std::min(wanted, source.bytes.size() - source.pos);
    if (n > 0) std::memcpy(into, source.bytes.data() + source.pos, n);
    source.pos += n;
    return static_cast<int>(n);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

// The row of the image for the n-th row stored: interlaced images store every 8th row from 0,
// every 8th from 4, every 4th from 2, then every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    constexpr std::array<std::pair<int, int>, 4> passes = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const auto& [start, step] : passes) {
        for (int y = start; y < height; y += step) rows.push_back(y);
    }
    return rows;
}

// The image whose descriptor giflib has just read, placed on the screen; pixels of the
// transparent index, of an index beyond the colour table or outside the screen stay transparent.
std::optional<Raster> ReadImage(GifFileType* gif, int transparentIndex) {
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* table = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!table || !IsShownSize(desc.Width, desc.Height)) {
        return std::nullopt;
    }
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    Raster raster{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0)};
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    for (const int row : RowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return std::nullopt;
        const int y = desc.Top + row;
        if (y < 0 || y >= height) continue;
        for (int i = 0; i < desc.Width; ++i) {
            const int index = line[static_cast<size_t>(i)];
            const int x = desc.Left + i;
            if (index == transparentIndex || index >= table->ColorCount || x < 0 || x >= width) continue;
            const GifColorType c = table->Colors[index];
            raster.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                uint32_t{c.Red} | uint32_t{c.Green} << 8 | uint32_t{c.Blue} << 16 | 0xFF000000u;
        }
    }
    return raster;
}

}  // namespace

std::optional<Raster> DecodeGif(const std::vector<uint8_t>& bytes) {
    // giflib looks at "GIF" only; a file of another version is no GIF this program knows.
    const auto signature = [&](const char* text) {
        return bytes.size() >= 6 && std::memcmp(bytes.data(), text, 6) == 0;
    };
    if (!signature("GIF87a") && !signature("GIF89a")) return std::nullopt;
    Source source{bytes};
    int error = 0;
    const GifFile gif(DGifOpen(&source, ReadBytes, &error));
    // The screen's declared size is known before anything is decoded: refused here, it costs nothing.
    if (!gif || !IsShownSize(gif->SWidth, gif->SHeight)) {
        return std::nullopt;
    }
    int transparentIndex = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return std::nullopt;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return std::nullopt;
            return ReadImage(gif.get(), transparentIndex);
        }
        if (type != EXTENSION_RECORD_TYPE) return std::nullopt;  // the trailer before any image
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return std::nullopt;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            GraphicsControlBlock control;
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                transparentIndex = control.TransparentColor;
            }
        }
        while (block) {
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return std::nullopt;
        }
    }
}

}  // namespace ui
