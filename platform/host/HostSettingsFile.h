#pragma once

#include "platform/host/UnitManager.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The small file in the user's folder that keeps the host's own settings between sessions: the
// language numbers, the display units and the main window's place (layout in docs/host-preferences-file.md).
namespace host::HostSettingsFile {

// Where the host's main window was and how large, in screen pixels: the size and place it has
// when not maximised, and whether it was maximised.
struct WindowPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

struct Settings {
    std::map<int32_t, int32_t> languages;  // by language kind
    UnitManager units;
    std::optional<WindowPlacement> mainWindow;  // none until a window was closed
};

// Reads the settings over `defaults`: what the file does not name keeps its default. HostError
// naming the file and the fault when it does not parse or breaks the layout.
Settings Read(const std::string& path, Settings defaults);

// Writes the whole file in one step (temporary file, then rename); IoError on failure.
void Write(const std::string& path, const Settings& settings);

}  // namespace host::HostSettingsFile
