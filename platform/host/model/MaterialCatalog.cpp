/*
 * Loads the steel table of a material database into memory, converted to SI units, and answers
 * lookups by name or kind. Load finds the columns first, then checks and converts row by row; a
 * fault raises HostError with its place, so no partly filled catalog is returned. Names and Find
 * scan the list in the order of the table.
 */
#include "platform/host/model/MaterialCatalog.h"

#include "platform/core/Error.h"
#include "platform/db/Database.h"

namespace host {

namespace {

// Table units to SI: MPa to Pa, kN/m3 to N/m3.
constexpr double kMegapascal = 1e6;
constexpr double kKilonewtonPerCubicMetre = 1e3;

// The position of a field of the table; HostError when the table lacks it.
int FieldIndex(const db::Table& table, const std::string& path, const char* name) {
    // A negative index is how the table definition reports a field it does not have.
    const int index = table.Definition().FieldIndex(name);
    if (index < 0) {
        throw core::HostError("The material database " + path + " has no field \"" + name + "\" in its table \"" +
                              table.Name() + "\"");
    }
    return index;
}

}  // namespace

MaterialCatalog MaterialCatalog::Load(const std::string& path) {
    db::Database database;
    database.Load(path);
    const db::Table* steel = database.FindTable("Steel");
    if (!steel) throw core::HostError("The material database " + path + " has no table \"Steel\"");

    // The columns are resolved before the rows are read, so a missing one is reported even for a
    // table without rows.
    const int name = FieldIndex(*steel, path, "Name");
    const int young = FieldIndex(*steel, path, "YoungModulus");
    const int shear = FieldIndex(*steel, path, "ShearModulus");
    const int yield = FieldIndex(*steel, path, "YieldStrength");
    const int weight = FieldIndex(*steel, path, "UnitWeight");
    const int expansion = FieldIndex(*steel, path, "ThermalExpansion");

    MaterialCatalog catalog;
    for (int row = 0; row < steel->RowCount(); ++row) {
        // Rows are counted from 1 in messages: row 0 of the loop reads "row 1".
        const std::string rowText = "row " + std::to_string(row + 1) + " of the table \"Steel\" in " + path;
        const auto number = [&](int field) {
            const core::Variant& value = steel->Value(row, field);
            if (value.IsNull()) throw core::HostError("The material database lacks a value in " + rowText);
            const double number = core::CDbl(value);
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // numbers.
            if (!(number > 0.0)) throw core::HostError("The material database needs values above 0 in " + rowText);
            return number;
        };
        Material material{kSteel, core::CStr(steel->Value(row, name)), {}};
        if (material.name.empty()) throw core::HostError("The material database lacks a name in " + rowText);
        // Searches the rows read so far, which is why a material joins the catalog only at the end
        // of its row. The comparison is exact: "S235" and "s235" count as two names.
        if (catalog.Find(material.name)) {
            throw core::HostError("The material database names \"" + material.name + "\" twice (" + rowText + ")");
        }
        // A table value of 210000 MPa is kept as 2.1e11 Pa.
        material.data.youngModulus = number(young) * kMegapascal;
        material.data.shearModulus = number(shear) * kMegapascal;
        material.data.yieldStrength = number(yield) * kMegapascal;
        material.data.unitWeight = number(weight) * kKilonewtonPerCubicMetre;
        // Kept as the table gives it, without a unit factor.
        material.data.thermalExpansion = number(expansion);
        catalog.materials_.push_back(std::move(material));
    }
    return catalog;
}

std::vector<std::string> MaterialCatalog::Names(int32_t materialKind) const {
    std::vector<std::string> names;
    for (const Material& material : materials_) {
        if (material.kind == materialKind) names.push_back(material.name);
    }
    return names;
}

std::optional<MaterialData> MaterialCatalog::Find(std::string_view name) const {
    for (const Material& material : materials_) {
        // Load refuses duplicate names, so the first match is the only one.
        if (material.name == name) return material.data;
    }
    return std::nullopt;
}

}  // namespace host
