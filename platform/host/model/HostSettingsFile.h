#pragma once

#include "platform/host/model/UnitManager.h"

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

// Writes only what changed from `before` (the settings as this program read or last wrote them)
// to `now`, over the file as it is on disk: a setting left as it was keeps the file's value, so
// that what another program saved meanwhile stays. The read and the write are one step under the
// folder's change lock (core::FileChangeLock), which the template stores take too. A missing file
// is written from `before` and the changes. HostError naming the file and the fault when the
// file on disk cannot be read (it is kept as it is); IoError when it cannot be written.
void WriteChanges(const std::string& path, const Settings& before, const Settings& now);

}  // namespace host::HostSettingsFile
