#include "platform/host/SectionCatalog.h"

namespace host {

std::optional<SectionData> EmptySectionCatalog::Find(std::string_view) const { return std::nullopt; }

std::vector<std::string> EmptySectionCatalog::Names() const { return {}; }

}  // namespace host
