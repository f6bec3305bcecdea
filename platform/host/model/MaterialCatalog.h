#pragma once

#include "platform/host/model/LabelData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The host's material database: named materials of each material kind (1 steel) with their
// constants. The project preferences list its names; a material label (kind 8) of one of its names
// takes its data from it. The file layout is in docs/material-database.md.
class MaterialCatalog {
public:
    // The material kind of steel, also its list kind.
    static constexpr int32_t kSteel = 1;

    // A database without materials.
    MaterialCatalog() = default;
    // The materials of a database file; DbError or HostError naming the fault when the file does
    // not load or breaks the layout.
    static MaterialCatalog Load(const std::string& path);

    // The names of a material kind in the database's order; none for a kind it does not have.
    std::vector<std::string> Names(int32_t materialKind) const;
    // The material of that name, of any kind; none when the database does not have it.
    std::optional<MaterialData> Find(std::string_view name) const;

private:
    struct Material {
        int32_t kind;
        std::string name;
        MaterialData data;
    };
    std::vector<Material> materials_;
};

}  // namespace host
