// A GIF decoder for the page pictures: the first image of the file, with its global or local
// colour table, interlacing and the transparent colour of its graphic control extension.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/Picture.h"

namespace ui {

namespace {

constexpr int64_t kMaxPixels = int64_t{64} * 1024 * 1024;
constexpr int kMaxCodes = 4096;

struct Malformed {};

class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint8_t U8() {
        if (pos_ >= bytes_.size()) throw Malformed{};
        return bytes_[pos_++];
    }
    uint16_t U16() {
        const uint8_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    void Skip(size_t count) {
        if (bytes_.size() - pos_ < count) throw Malformed{};
        pos_ += count;
    }
    // The data sub-blocks that follow, joined; stops after the zero-length block.
    std::vector<uint8_t> SubBlocks() {
        std::vector<uint8_t> data;
        for (uint8_t size = U8(); size != 0; size = U8()) {
            if (bytes_.size() - pos_ < size) throw Malformed{};
            data.insert(data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + size));
            pos_ += size;
        }
        return data;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

std::vector<uint32_t> readColorTable(ByteReader& reader, int flags) {
    const int size = 2 << (flags & 7);
    std::vector<uint32_t> table(static_cast<size_t>(size));
    for (uint32_t& entry : table) {
        const uint32_t red = reader.U8();
        const uint32_t green = reader.U8();
        const uint32_t blue = reader.U8();
        entry = red | green << 8 | blue << 16 | 0xFF000000u;
    }
    return table;
}

// Variable-width LZW as GIF uses it: codes read least significant bit first, a clear code that
// resets the table, the code width growing up to 12 bits.
std::vector<uint8_t> decodeLzw(const std::vector<uint8_t>& data, int minCodeSize, size_t pixelCount) {
    if (minCodeSize < 1 || minCodeSize > 11) throw Malformed{};
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes> first{};
    for (int code = 0; code < clearCode; ++code) {
        suffix[static_cast<size_t>(code)] = static_cast<uint8_t>(code);
        first[static_cast<size_t>(code)] = static_cast<uint8_t>(code);
    }
    std::vector<uint8_t> out;
    out.reserve(pixelCount);
    std::vector<uint8_t> chain;
    chain.reserve(kMaxCodes);

    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    size_t bitPos = 0;
    const size_t bitCount = data.size() * 8;

    auto emit = [&](int code) {
        chain.clear();
        while (code >= clearCode) {
            chain.push_back(suffix[static_cast<size_t>(code)]);
            code = prefix[static_cast<size_t>(code)];
        }
        chain.push_back(static_cast<uint8_t>(code));
        for (auto it = chain.rbegin(); it != chain.rend() && out.size() < pixelCount; ++it) out.push_back(*it);
    };

    while (out.size() < pixelCount && bitPos + static_cast<size_t>(codeSize) <= bitCount) {
        int code = 0;
        for (int bit = 0; bit < codeSize; ++bit, ++bitPos) {
            code |= (data[bitPos / 8] >> (bitPos % 8) & 1) << bit;
        }
        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == endCode) break;
        if (previous < 0) {
            if (code > clearCode) throw Malformed{};
            emit(code);
            previous = code;
            continue;
        }
        uint8_t firstByte = 0;
        if (code < nextCode) {
            firstByte = first[static_cast<size_t>(code)];
            emit(code);
        } else if (code == nextCode && nextCode < kMaxCodes) {
            // The code being defined right now: the previous string and its own first byte.
            firstByte = first[static_cast<size_t>(previous)];
            prefix[static_cast<size_t>(code)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(code)] = firstByte;
            emit(code);
        } else {
            throw Malformed{};
        }
        if (nextCode < kMaxCodes) {
            prefix[static_cast<size_t>(nextCode)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(nextCode)] = firstByte;
            first[static_cast<size_t>(nextCode)] = first[static_cast<size_t>(previous)];
            ++nextCode;
            if (nextCode == 1 << codeSize && codeSize < 12) ++codeSize;
        }
        previous = code;
    }
    return out;
}

// Row of the image for the n-th row stored: interlaced images store every 8th row from 0, every
// 8th from 4, every 4th from 2, then every 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced) {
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

Raster decodeImage(ByteReader& reader, int width, int height, const std::vector<uint32_t>& globalTable,
                   int transparentIndex) {
    const int left = reader.U16();
    const int top = reader.U16();
    const int frameWidth = reader.U16();
    const int frameHeight = reader.U16();
    const int flags = reader.U8();
    const std::vector<uint32_t> table = (flags & 0x80) ? readColorTable(reader, flags) : globalTable;
    if (table.empty()) throw Malformed{};
    if (int64_t{frameWidth} * frameHeight > kMaxPixels) throw Malformed{};
    const int minCodeSize = reader.U8();
    const std::vector<uint8_t> data = reader.SubBlocks();
    const size_t frameCount = static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight);
    const std::vector<uint8_t> indices = decodeLzw(data, minCodeSize, frameCount);

    Raster raster{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0)};
    const std::vector<int> rows = rowOrder(frameHeight, (flags & 0x40) != 0);
    // A truncated image keeps its missing pixels transparent.
    for (size_t i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        if (index == transparentIndex || index >= static_cast<int>(table.size())) continue;
        const int x = left + static_cast<int>(i % static_cast<size_t>(frameWidth));
        const int y = top + rows[i / static_cast<size_t>(frameWidth)];
        if (x >= width || y >= height) continue;
        raster.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            table[static_cast<size_t>(index)];
    }
    return raster;
}

}  // namespace

std::optional<Raster> DecodeGif(const std::vector<uint8_t>& bytes) {
    try {
        ByteReader reader(bytes);
        std::array<uint8_t, 6> signature{};
        for (uint8_t& c : signature) c = reader.U8();
        const std::array<uint8_t, 6> gif87 = {'G', 'I', 'F', '8', '7', 'a'};
        const std::array<uint8_t, 6> gif89 = {'G', 'I', 'F', '8', '9', 'a'};
        if (signature != gif87 && signature != gif89) return std::nullopt;
        const int width = reader.U16();
        const int height = reader.U16();
        const int flags = reader.U8();
        reader.Skip(2);  // background colour index, pixel aspect ratio
        if (width == 0 || height == 0 || int64_t{width} * height > kMaxPixels) return std::nullopt;
        const std::vector<uint32_t> globalTable =
            (flags & 0x80) ? readColorTable(reader, flags) : std::vector<uint32_t>{};
        int transparentIndex = -1;
        for (;;) {
            const uint8_t block = reader.U8();
            if (block == 0x2C) return decodeImage(reader, width, height, globalTable, transparentIndex);
            if (block != 0x21) return std::nullopt;  // the trailer, or garbage, before any image
            const uint8_t label = reader.U8();
            const std::vector<uint8_t> data = reader.SubBlocks();
            if (label == 0xF9 && data.size() >= 4) transparentIndex = (data[0] & 1) ? data[3] : -1;
        }
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

}  // namespace ui
