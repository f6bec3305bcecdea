#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A small GIF writer for the tests: a standard variable-width LZW encoder (growing codes, a clear
// code when the table is full), so that the decoder meets every kind of code a real file holds.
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

class BitWriter {
public:
    void Write(int code, int width) {
        for (int bit = 0; bit < width; ++bit) {
            if (count_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | ((code >> bit) & 1) << (count_ % 8));
            ++count_;
        }
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t count_ = 0;
};

inline std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& indices, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    std::map<std::pair<int, int>, int> table;
    BitWriter out;
    out.Write(clear, codeSize);
    int prefix = -1;
    for (const uint8_t k : indices) {
        if (prefix < 0) {
            prefix = k;
            continue;
        }
        auto found = table.find({prefix, k});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        out.Write(prefix, codeSize);
        table[{prefix, k}] = next++;
        if (next == (1 << codeSize) + 1 && codeSize < 12) ++codeSize;
        if (next == 4096) {
            out.Write(clear, codeSize);
            table.clear();
            next = clear + 2;
            codeSize = minCodeSize + 1;
        }
        prefix = k;
    }
    if (prefix >= 0) {
        out.Write(prefix, codeSize);
        if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    out.Write(clear + 1, codeSize);
    return out.Bytes();
}

inline void PutU16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

inline void PutTable(std::vector<uint8_t>& out, const std::vector<uint32_t>& colors, int entries) {
    for (int i = 0; i < entries; ++i) {
        const uint32_t c = i < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(i)] : 0x808080;
        out.push_back(static_cast<uint8_t>(c >> 16));
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c));
    }
}

inline std::vector<uint8_t> WriteGif(const GifSpec& spec) {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(spec.palette.size())) ++bits;
    const int minCodeSize = std::max(2, bits);
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutU16(out, spec.width);
    PutU16(out, spec.height);
    out.push_back(static_cast<uint8_t>(0x80 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    PutTable(out, spec.localTable ? std::vector<uint32_t>{} : spec.palette, 1 << bits);
    if (spec.transparentIndex >= 0) {
        out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(spec.transparentIndex), 0});
    }
    out.push_back(0x2C);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, spec.width);
    PutU16(out, spec.height);
    out.push_back(static_cast<uint8_t>((spec.localTable ? 0x80 | (bits - 1) : 0) | (spec.interlaced ? 0x40 : 0)));
    if (spec.localTable) PutTable(out, spec.palette, 1 << bits);
    std::vector<uint8_t> stored;
    if (spec.interlaced) {
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < spec.height; y += step) {
                const auto row = spec.pixels.begin() + y * spec.width;
                stored.insert(stored.end(), row, row + spec.width);
            }
        }
    } else {
        stored = spec.pixels;
    }
    out.push_back(static_cast<uint8_t>(minCodeSize));
    const std::vector<uint8_t> data = EncodeLzw(stored, minCodeSize);
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t size = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

}  // namespace giftest
