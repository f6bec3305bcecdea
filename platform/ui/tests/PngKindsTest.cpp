// The PNG decoder against a picture of every colour type and bit depth, plain and interlaced,
// with transparency, gamma, text and split image data (tests/data/png-kinds, written by
// scripts/make_png_seeds.py, which also seeds the PNG fuzzer with the same pictures): each decodes
// to the size its header declares.
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(PngKinds, EveryColourTypeAndDepthDecodesToItsDeclaredSize) {
    const std::filesystem::path folder = std::filesystem::path(ZORVAN_TEST_DATA_DIR) / "png-kinds";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_GT(bytes.size(), 24u);
        const std::optional<ui::Raster> raster = ui::DecodePng(bytes);
        ASSERT_TRUE(raster);
        EXPECT_EQ(static_cast<uint32_t>(raster->width), BigEndian(bytes, 16));
        EXPECT_EQ(static_cast<uint32_t>(raster->height), BigEndian(bytes, 20));
        EXPECT_EQ(raster->pixels.size(), static_cast<size_t>(raster->width) * static_cast<size_t>(raster->height));
        ++pictures;
    }
    EXPECT_GE(pictures, 30);
}

}  // namespace
