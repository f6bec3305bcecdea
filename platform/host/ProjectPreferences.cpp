#include "platform/host/ProjectPreferences.h"

namespace host {

bool ProjectPreferences::SetCurrentCode(int32_t kind, std::string_view name) {
    codes_[kind] = std::string(name);
    return true;
}

std::string ProjectPreferences::CurrentCode(int32_t kind) const {
    const auto found = codes_.find(kind);
    return found == codes_.end() ? std::string() : found->second;
}

}  // namespace host
