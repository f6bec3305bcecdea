#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/tests/GifWriter.h"

namespace {

using giftest::GifSpec;

// The colour index of every pixel, or -1 for a transparent one, looked up in the palette.
std::vector<int> indicesOf(const ui::Raster& raster, const std::vector<uint32_t>& palette) {
    std::vector<int> result;
    for (uint32_t pixel : raster.pixels) {
        if ((pixel >> 24) == 0) {
            result.push_back(-1);
            continue;
        }
        const uint32_t rgb = (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
        int index = -2;
        for (size_t i = 0; i < palette.size(); ++i) {
            if (palette[i] == rgb) {
                index = static_cast<int>(i);
                break;
            }
        }
        result.push_back(index);
    }
    return result;
}

std::vector<int> asInts(const std::vector<uint8_t>& bytes) { return std::vector<int>(bytes.begin(), bytes.end()); }

TEST(GifDecoderTest, DecodesAPublishedSampleFile) {
    // A 10 x 10 picture in four colours from a widely published walk through the format.
    const std::vector<uint8_t> bytes = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x0A, 0x00, 0x0A, 0x00, 0x91, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x00, 0x02, 0x16, 0x8C, 0x2D, 0x99,
        0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75, 0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04,
        0x91, 0x4C, 0x01, 0x00, 0x3B};
    const std::vector<int> expected = {
        1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,
        1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1,
        2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1,
        2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    const std::optional<ui::Raster> raster = ui::DecodeGif(bytes);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width, 10);
    EXPECT_EQ(indicesOf(*raster, {0xFFFFFF, 0xFF0000, 0x0000FF, 0x000000}), expected);
}

TEST(GifDecoderTest, RoundTripsThroughEveryCodeWidthAndTableReset) {
    std::mt19937 random(7);
    struct Case {
        int colors;
        int width;
        int height;
        bool runs;  // long runs of one colour make codes that refer to themselves
    };
    for (const Case c : {Case{256, 300, 200, false}, Case{4, 97, 41, false}, Case{2, 400, 300, true},
                         Case{7, 255, 256, true}}) {
        GifSpec spec{c.width, c.height, {}, {}, false, -1, false};
        for (int i = 0; i < c.colors; ++i) {
            spec.palette.push_back(static_cast<uint32_t>(i << 16 | (255 - i) << 8 | (i * 7 & 0xFF)));
        }
        uint8_t current = 0;
        for (int i = 0; i < c.width * c.height; ++i) {
            if (!c.runs || random() % 97 == 0) current = static_cast<uint8_t>(random() % c.colors);
            spec.pixels.push_back(current);
        }
        const std::optional<ui::Raster> raster = ui::DecodeGif(giftest::WriteGif(spec));
        ASSERT_TRUE(raster) << c.colors << " colours";
        EXPECT_EQ(indicesOf(*raster, spec.palette), asInts(spec.pixels)) << c.colors << " colours";
    }
}

TEST(GifDecoderTest, InterlacedRowsLocalTableAndTransparency) {
    GifSpec spec{5, 11, {0xFF0000, 0x00FF00, 0x0000FF, 0xE8E8E8}, {}, true, 3, true};
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 5; ++x) spec.pixels.push_back(static_cast<uint8_t>(x == 4 ? 3 : y % 3));
    }
    const std::optional<ui::Raster> raster = ui::DecodeGif(giftest::WriteGif(spec));
    ASSERT_TRUE(raster);
    std::vector<int> expected = asInts(spec.pixels);
    for (int& index : expected) index = index == 3 ? -1 : index;
    EXPECT_EQ(indicesOf(*raster, spec.palette), expected);
}

TEST(GifDecoderTest, MalformedFilesGiveNoPicture) {
    GifSpec spec{4, 4, {0x000000, 0xFFFFFF}, std::vector<uint8_t>(16, 1), false, -1, false};
    const std::vector<uint8_t> good = giftest::WriteGif(spec);
    std::vector<uint8_t> badSignature = good;
    badSignature[3] = '9';
    const std::vector<uint8_t> trailerOnly = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    std::vector<uint8_t> zeroSize = good;
    zeroSize[6] = zeroSize[7] = 0;
    // Header, screen, a table of two colours, the image separator and descriptor, the minimum
    // code size and the first sub-block's length: then the first byte of the image data.
    const size_t dataStart = 6 + 7 + 6 + 10 + 1 + 1;
    ASSERT_EQ(good[6 + 7 + 6], 0x2C);
    std::vector<uint8_t> codeBeyondTable = good;
    codeBeyondTable[dataStart] = 0xFF;  // after the clear code comes a code no table holds
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"bad signature", badSignature},
        {"trailer only", trailerOnly},
        {"zero size", zeroSize},
        {"code beyond the table", codeBeyondTable},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(ui::DecodeGif(bytes)) << what;
    EXPECT_TRUE(ui::DecodeGif(good));
}

// A GIF whose logical screen is declared larger than its one image: only the declared size counts.
std::vector<uint8_t> withScreen(std::vector<uint8_t> gif, int width, int height) {
    gif[6] = static_cast<uint8_t>(width & 0xFF);
    gif[7] = static_cast<uint8_t>(width >> 8);
    gif[8] = static_cast<uint8_t>(height & 0xFF);
    gif[9] = static_cast<uint8_t>(height >> 8);
    return gif;
}

TEST(GifDecoderTest, DeclaredCanvasBeyondTheBoundIsRefusedBeforeDecoding) {
    GifSpec spec{4, 4, {0x000000, 0xFFFFFF}, std::vector<uint8_t>(16, 1), false, -1, false};
    const std::vector<uint8_t> small = giftest::WriteGif(spec);
    // A file of a few dozen bytes that declared 31488 x 1546 made the decoder allocate 190 MB.
    EXPECT_FALSE(ui::DecodeGif(withScreen(small, 31488, 1546)));
    EXPECT_FALSE(ui::DecodeGif(withScreen(small, ui::kMaxPictureSide + 1, 4)));
    EXPECT_FALSE(ui::DecodeGif(withScreen(small, 4, ui::kMaxPictureSide + 1)));
    const std::optional<ui::Raster> widest = ui::DecodeGif(withScreen(small, ui::kMaxPictureSide, 4));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, ui::kMaxPictureSide);
}

std::vector<uint8_t> writePng(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr), 0);
    bytes.resize(size);
    return bytes;
}

TEST(PngDecoderTest, ReadsColoursAndOpacity) {
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                       1,   2, 3, 255, 4, 5,   6, 255, 7, 8, 9,   255};
    const std::optional<ui::Raster> raster = ui::DecodePng(writePng(3, 2, rgba));
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->pixels.size(), 6u);
    EXPECT_EQ(raster->pixels[0], 0xFF0000FFu);
    EXPECT_EQ(raster->pixels[1], 0x8000FF00u);
    EXPECT_EQ(raster->pixels[2] >> 24, 0u);
    EXPECT_EQ(raster->pixels[5], 0xFF090807u);
    EXPECT_FALSE(ui::DecodePng({0x89, 'P', 'N', 'G', 1, 2, 3}));
}

TEST(PngDecoderTest, SidesBeyondTheBoundAreRefused) {
    const int side = ui::kMaxPictureSide;
    EXPECT_TRUE(ui::DecodePng(writePng(side, 1, std::vector<uint8_t>(static_cast<size_t>(side) * 4, 255))));
    EXPECT_FALSE(ui::DecodePng(writePng(side + 1, 1, std::vector<uint8_t>(static_cast<size_t>(side + 1) * 4, 255))));
    EXPECT_FALSE(ui::DecodePng(writePng(1, side + 1, std::vector<uint8_t>(static_cast<size_t>(side + 1) * 4, 255))));
}

class PictureFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ui::RecordingServices services;
    // One folder per test process: ctest runs the tests of this fixture side by side.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zorvan_picture_" + std::to_string(::getpid()));
};

TEST_F(PictureFileTest, MissingOrUnreadablePictureIsEmptyWithOneLogLine) {
    const ui::Picture missing = ui::Picture::FromFile(dir / "4brackets.gif");
    EXPECT_TRUE(missing.IsEmpty());
    const ui::Picture garbage = ui::Picture::FromFile(Write("6slab_a.gif", {'G', 'I', 'F', '8', '9', 'a', 0}));
    EXPECT_TRUE(garbage.IsEmpty());
    // A design naming an empty picture names the folder itself.
    EXPECT_TRUE(ui::Picture::FromFile(dir / "").IsEmpty());
    ASSERT_EQ(services.log.lines.size(), 3u);
    EXPECT_NE(services.log.lines[0].find("4brackets.gif"), std::string::npos);
    EXPECT_NE(services.log.lines[1].find("6slab_a.gif"), std::string::npos);
    EXPECT_NE(services.log.lines[2].find(dir.string()), std::string::npos);
    EXPECT_FALSE(garbage.PixelAt(0, 0));
}

TEST_F(PictureFileTest, LoadsGifAndPngFilesByTheirContent) {
    GifSpec spec{2, 1, {0x102030, 0x405060}, {0, 1}, false, -1, false};
    const ui::Picture gif = ui::Picture::FromFile(Write("map.gif", giftest::WriteGif(spec)));
    const ui::Picture png = ui::Picture::FromFile(Write("map.png", writePng(1, 1, {9, 8, 7, 255})));
    ASSERT_FALSE(gif.IsEmpty());
    EXPECT_EQ(gif.PixelAt(1, 0)->color, ui::Color::Rgb(0x40, 0x50, 0x60));
    EXPECT_EQ(gif.Source(), (dir / "map.gif").string());
    EXPECT_EQ(png.PixelAt(0, 0)->color, ui::Color::Rgb(9, 8, 7));
    EXPECT_TRUE(services.log.lines.empty());
}

// A 4 x 2 picture: red, green, blue, transparent on top; white, black, grey, half-transparent red.
ui::Picture testPicture() {
    return ui::Picture::FromRaster({4, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x00000000, 0xFFFFFFFF, 0xFF000000,
                                           0xFFE8E8E8, 0x800000FF}});
}

TEST(ImageTest, PointsMapToPicturePixelsAsTheImageShowsThem) {
    ui::Form form("frmMain");
    auto& image = form.Add<ui::Image>("imageSnowWindLoad");
    image.SetPicture(testPicture());
    image.SetWidth(40);
    image.SetHeight(10);
    // At its own size a pixel is 0.75 pt.
    EXPECT_EQ(image.PixelAtPoint(2.3, 0.7), (ui::PixelPoint{3, 0}));
    EXPECT_FALSE(image.PixelAtPoint(3.0, 0));
    EXPECT_FALSE(image.PixelAtPoint(0, 1.5));
    image.SetPictureSizeMode(ui::PictureSizeMode::Stretch);
    EXPECT_EQ(image.PixelAtPoint(39.9, 9.9), (ui::PixelPoint{3, 1}));
    EXPECT_EQ(image.PixelAtPoint(10.0, 4.9), (ui::PixelPoint{1, 0}));
    EXPECT_FALSE(image.PixelAtPoint(40.0, 0));
    EXPECT_FALSE(image.PixelAtPoint(-0.1, 0));
}

TEST(ImageTest, ShownColourIsTheDrawingOverThePictureOverTheBackColour) {
    ui::Form form("frmMain");
    auto& image = form.Add<ui::Image>("imageSnowWindLoad");
    image.SetPicture(testPicture());
    image.SetBackColor(ui::Color::Rgb(0, 0, 255));
    EXPECT_EQ(image.ShownColor(0, 0), ui::Color::Rgb(255, 0, 0));
    EXPECT_EQ(image.ShownColor(3, 0), ui::Color::Rgb(0, 0, 255));
    EXPECT_EQ(image.ShownColor(3, 1), ui::Color::Rgb(128, 0, 127));
    EXPECT_FALSE(image.ShownColor(4, 0));
    // Drawing paints from x1 up to but not including x2, clipped to the picture.
    image.DrawRun(-5, 2, 1, ui::Color::Rgb(178, 178, 178));
    image.DrawRun(3, 99, 0, ui::Color::Rgb(1, 2, 3));
    EXPECT_EQ(image.ShownColor(0, 1), ui::Color::Rgb(178, 178, 178));
    EXPECT_EQ(image.ShownColor(1, 1), ui::Color::Rgb(178, 178, 178));
    EXPECT_EQ(image.ShownColor(2, 1), ui::Color::Rgb(232, 232, 232));
    EXPECT_EQ(image.ShownColor(3, 0), ui::Color::Rgb(1, 2, 3));
    EXPECT_EQ(image.Picture().PixelAt(0, 1)->color, ui::Color::Rgb(255, 255, 255));  // never stored in the picture
    // Another control takes the same picture; a new picture drops the drawing.
    auto& copy = form.Add<ui::Image>("ImagePage0");
    copy.SetPicture(image.Picture());
    EXPECT_EQ(copy.Picture(), image.Picture());
    EXPECT_FALSE(copy.HasDrawing());
    image.SetPicture(ui::Picture());
    EXPECT_FALSE(image.HasDrawing());
    EXPECT_FALSE(image.ShownColor(0, 0));
}

}  // namespace
