/*
 * Reads a folder of XML section tables once, at construction, into one list in SI units and an
 * index from name to list position. LoadDatabase checks each row and raises on the first fault;
 * the constructor then removes what that file had added and records the message. Lookups
 * afterwards read memory only, so files changed later are not noticed. The index and the list must
 * stay in step: an index entry is a position in the list, and both lose a failed file's sections
 * together.
 */
#include "platform/host/model/SectionDatabases.h"

#include "platform/host/model/Codes.h"

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <filesystem>

namespace host {

namespace {

// Table units to SI.
constexpr double kMillimetre = 1e-3;
// Powers of 1e-2 m: an area of 28.5 cm2 becomes 28.5 * 1e-4 = 0.00285 m2.
constexpr double kSquareCentimetre = 1e-4;
constexpr double kCubicCentimetre = 1e-6;
constexpr double kQuarticCentimetre = 1e-8;
constexpr double kSexticCentimetre = 1e-12;

// Ties a table field to the index that SetValue takes and to the factor that turns the table's
// unit into SI.
struct Column {
    const char* field;
    int32_t value;
    double toSi;
};

// Every field a family table must have, with the section value it becomes.
constexpr Column kColumns[] = {
    {"h", SectionValue::Height, kMillimetre},
    {"b", SectionValue::Width, kMillimetre},
    {"tw", SectionValue::WebThickness, kMillimetre},
    {"tf", SectionValue::FlangeThickness, kMillimetre},
    {"r", SectionValue::RootRadius, kMillimetre},
    {"r2", SectionValue::ToeRadius, kMillimetre},
    {"A", SectionValue::Area, kSquareCentimetre},
    {"Iy", SectionValue::SecondMomentY, kQuarticCentimetre},
    {"Iz", SectionValue::SecondMomentZ, kQuarticCentimetre},
    {"Wely", SectionValue::ElasticModulusY, kCubicCentimetre},
    {"Welz", SectionValue::ElasticModulusZ, kCubicCentimetre},
    {"Wply", SectionValue::PlasticModulusY, kCubicCentimetre},
    {"Wplz", SectionValue::PlasticModulusZ, kCubicCentimetre},
    {"It", SectionValue::TorsionConstant, kQuarticCentimetre},
    {"Iw", SectionValue::WarpingConstant, kSexticCentimetre},
    {"Avy", SectionValue::ShearAreaY, kSquareCentimetre},
    {"Avz", SectionValue::ShearAreaZ, kSquareCentimetre},
    {"Mass", SectionValue::MassPerLength, 1.0},
    {"vyPlus", SectionValue::FibreYPlus, kMillimetre},
    {"vyMinus", SectionValue::FibreYMinus, kMillimetre},
    {"vzPlus", SectionValue::FibreZPlus, kMillimetre},
    {"vzMinus", SectionValue::FibreZMinus, kMillimetre},
};

// Values that a real section always has above 0; the others (thicknesses and radii a family does
// not have) may be 0.
bool MustBePositive(int32_t value) {
    // Decides about zero only; the row check refuses a negative in every column.
    return value == SectionValue::Height || value == SectionValue::Width || value == SectionValue::Area ||
           value == SectionValue::SecondMomentY || value == SectionValue::SecondMomentZ ||
           value == SectionValue::MassPerLength;
}

// The text in where begins the message, so that a reader of Problems() learns which file and table
// lack the field.
int FieldIndex(const db::Table& table, const char* field, const std::string& where) {
    const int index = table.Definition().FieldIndex(field);
    if (index < 0) throw core::HostError(where + " has no field \"" + field + "\"");
    return index;
}

}  // namespace

SectionDatabases::SectionDatabases(const std::string& folder) {
    std::error_code error;
    // The overload with an error code does not throw for a path that cannot be examined, so that
    // too ends as a listed problem.
    if (!std::filesystem::is_directory(folder, error)) {
        problems_.push_back("There is no section database folder " + folder);
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // The order of a directory iteration is unspecified, and the first file to give a name keeps
    // it, so sorting settles which database wins.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // Where this file's sections will begin, so that a failure undoes these and leaves earlier
        // databases alone.
        const size_t loaded = sections_.size();
        try {
            LoadDatabase(file.string(), file.stem().string());
        } catch (const core::Error& failure) {
            // The whole database is left out, so that no half of it is offered.
            for (size_t i = loaded; i < sections_.size(); ++i) byName_.erase(sections_[i].sectionName);
            // Cut only after the index entries are gone, because their names are read from these
            // very sections.
            sections_.resize(loaded);
            problems_.push_back(failure.what());
        }
    }
}

// Appends as it goes and may raise half-way through a file, so the caller has to undo the rows
// already added.
void SectionDatabases::LoadDatabase(const std::string& path, const std::string& key) {
    db::Database database;
    database.Load(path);
    for (int t = 0; t < database.TableCount(); ++t) {
        const db::Table& table = database.TableAt(t);
        const std::string where = "The section database " + path + ", table \"" + table.Name() + "\",";
        const int nameField = FieldIndex(table, "Name", where);
        std::vector<int> fields;
        // Keeps the order of kColumns, so that fields[c] and kColumns[c] speak of the same column
        // in the row loop. Looking the fields up here also makes a table without rows fail when
        // one is missing.
        for (const Column& column : kColumns) fields.push_back(FieldIndex(table, column.field, where));

        for (int row = 0; row < table.RowCount(); ++row) {
            const std::string rowText = where + " row " + std::to_string(row + 1);
            SectionData section;
            section.familyKey = key;
            section.sectionName = core::CStr(table.Value(row, nameField));
            if (section.sectionName.empty()) throw core::HostError(rowText + " has no name");
            for (size_t c = 0; c < std::size(kColumns); ++c) {
                const core::Variant& cell = table.Value(row, fields[c]);
                if (cell.IsNull()) throw core::HostError(rowText + " has no " + kColumns[c].field);
                const double value = core::CDbl(cell);
                // A tf of 0 is accepted and an h of 0 raises; either raises when negative.
                if (value < 0.0 || (value == 0.0 && MustBePositive(kColumns[c].value))) {
                    throw core::HostError(rowText + " has an impossible " + kColumns[c].field);
                }
                section.SetValue(kColumns[c].value, value * kColumns[c].toSi);
            }
            // A name that an earlier database already gave stays with that one.
            if (byName_.emplace(section.sectionName, sections_.size()).second) sections_.push_back(std::move(section));
        }
    }
}

std::optional<SectionData> SectionDatabases::Find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    if (found == byName_.end()) return std::nullopt;
    // Answers a copy, so a caller may change it without touching the catalog.
    return sections_[found->second];
}

// Follows the load order: files by name, then tables and rows as they stand in each file.
std::vector<std::string> SectionDatabases::Names() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const SectionData& section : sections_) names.push_back(section.sectionName);
    return names;
}

}  // namespace host
