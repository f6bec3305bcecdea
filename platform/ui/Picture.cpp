#include "platform/ui/Picture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ui/Services.h"

namespace ui {

namespace {

// A folder (a design naming an empty picture) opens as a stream but fails on the first read, which
// the library reports by throwing: only a regular file is read, and a failed read is no picture.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

bool startsWith(const std::vector<uint8_t>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Picture Picture::FromFile(const std::filesystem::path& path) {
    const std::optional<std::vector<uint8_t>> bytes = readFile(path);
    if (!bytes) {
        Services::Log().Write("Picture not found or unreadable: " + path.string());
        return Picture();
    }
    std::optional<Raster> raster;
    if (startsWith(*bytes, "GIF8")) {
        raster = DecodeGif(*bytes);
    } else if (startsWith(*bytes, "\x89PNG")) {
        raster = DecodePng(*bytes);
    }
    if (!raster) {
        Services::Log().Write("Picture is no readable GIF or PNG image: " + path.string());
        return Picture();
    }
    return FromRaster(std::move(*raster), path.string());
}

Picture Picture::FromRaster(Raster raster, std::string source) {
    Picture picture;
    if (raster.pixels.size() != static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height)) return picture;
    picture.raster_ = std::make_shared<const Raster>(std::move(raster));
    picture.source_ = std::make_shared<const std::string>(std::move(source));
    return picture;
}

const std::string& Picture::Source() const { return source_ ? *source_ : emptyText(); }

std::optional<Pixel> Picture::PixelAt(int x, int y) const {
    if (IsEmpty() || x < 0 || y < 0 || x >= raster_->width || y >= raster_->height) return std::nullopt;
    const uint32_t value = raster_->pixels[static_cast<size_t>(y) * static_cast<size_t>(raster_->width) +
                                           static_cast<size_t>(x)];
    return Pixel{Color(value & 0x00FFFFFFu), static_cast<uint8_t>(value >> 24)};
}

}  // namespace ui
