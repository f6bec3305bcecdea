#pragma once

#include "platform/host/model/LabelData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Where section labels come from: the host's active section databases. The label server makes a
// section label by name from it, and offers its names for the section lists.
class SectionCatalog {
public:
    virtual ~SectionCatalog() = default;

    // The section of that name; none when no active database has it.
    virtual std::optional<SectionData> Find(std::string_view name) const = 0;
    // Every section name of the active databases, in their order.
    virtual std::vector<std::string> Names() const = 0;
    // The names of a family ("IPE") of the database of a key ("EURO"), in the database's order: the
    // sections of that key whose name is the family, a blank and the size.
    std::vector<std::string> Family(std::string_view key, std::string_view family) const;
};

// A host without section databases: every name is unknown.
class EmptySectionCatalog : public SectionCatalog {
public:
    std::optional<SectionData> Find(std::string_view name) const override;
    std::vector<std::string> Names() const override;
};

}  // namespace host
