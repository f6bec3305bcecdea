#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace host {

// The settings of a project that outlive its models: a new project keeps them. For now the current
// code of each code kind (0 design, 1 connection, 6 snow and wind, 7 seismic, 9 combinations);
// units and materials will join them here.
class ProjectPreferences {
public:
    // Makes the code of that name current for the kind; answers True.
    bool SetCurrentCode(int32_t kind, std::string_view name);
    // "" while no code of the kind was made current.
    std::string CurrentCode(int32_t kind) const;

private:
    std::map<int32_t, std::string> codes_;
};

}  // namespace host
