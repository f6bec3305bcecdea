#pragma once

#include "platform/host/UnitManager.h"

#include <cstdint>
#include <map>
#include <string>

// The small file in the user's folder that keeps the host's own settings between sessions: the
// language numbers and the display units (layout in docs/host-preferences-file.md).
namespace host::HostSettingsFile {

struct Settings {
    std::map<int32_t, int32_t> languages;  // by language kind
    UnitManager units;
};

// Reads the settings over `defaults`: what the file does not name keeps its default. HostError
// naming the file and the fault when it does not parse or breaks the layout.
Settings Read(const std::string& path, Settings defaults);

// Writes the whole file in one step (temporary file, then rename); IoError on failure.
void Write(const std::string& path, const Settings& settings);

}  // namespace host::HostSettingsFile
