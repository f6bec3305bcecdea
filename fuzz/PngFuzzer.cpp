// PNG pictures: a decoded picture has the pixels its size says.
#include "FuzzSupport.h"

#include "platform/ui/Picture.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<ui::Raster> raster = ui::DecodePng(std::vector<uint8_t>(data, data + size));
    if (raster && raster->pixels.size() != static_cast<size_t>(raster->width) * static_cast<size_t>(raster->height)) {
        fuzz::Finding();
    }
    return 0;
}
