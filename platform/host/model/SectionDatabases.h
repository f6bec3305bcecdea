#pragma once

#include "platform/host/model/SectionCatalog.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace host {

// The host's active section databases: every table file of one folder, in the order of the file
// names, each a database whose key (the family key of its sections) is the file name without
// ".xml". Each table of a file is a family of sections (layout in docs/section-database.md).
class SectionDatabases : public SectionCatalog {
public:
    // Loads the databases of the folder. A database that does not load, or breaks the layout, is
    // left out whole and its fault is listed in Problems(); a missing folder gives no databases
    // and one problem.
    explicit SectionDatabases(const std::string& folder);

    std::optional<SectionData> Find(std::string_view name) const override;
    std::vector<std::string> Names() const override;

    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void LoadDatabase(const std::string& path, const std::string& key);

    std::vector<SectionData> sections_;
    std::unordered_map<std::string, size_t> byName_;
    std::vector<std::string> problems_;
};

}  // namespace host
