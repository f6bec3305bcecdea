/*
 * Narrows a catalog's full name list to one family of one database, and gives the catalog that
 * knows no section.
 */
#include "platform/host/model/SectionCatalog.h"

namespace host {

std::vector<std::string> SectionCatalog::Family(std::string_view key, std::string_view family) const {
    std::vector<std::string> names;
    for (std::string& name : Names()) {
        // With family "IPE", "IPE 200" passes, while "IPE" alone fails on its length and "IPEA
        // 200" on the missing blank.
        if (name.size() <= family.size() || name.compare(0, family.size(), family) != 0 || name[family.size()] != ' ') continue;
        const std::optional<SectionData> section = Find(name);
        if (section && section->familyKey == key) names.push_back(std::move(name));
    }
    return names;
}

std::optional<SectionData> EmptySectionCatalog::Find(std::string_view) const { return std::nullopt; }

std::vector<std::string> EmptySectionCatalog::Names() const { return {}; }

}  // namespace host
