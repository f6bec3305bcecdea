#pragma once

#include "platform/host/notes/NoteFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/model/View.h"

namespace host {
class Project;
}
namespace host::detail {
class StructureModel;
}

// Model files (".ktd"): everything a project holds, as XML (layout in docs/model-file.md).
namespace host::ModelFile {

// What a model file gives back: the project's type, its preferences and a new structure.
struct Content {
    int32_t type = 0;
    std::map<int32_t, std::string> codes;
    std::string defaultMaterial;
    std::shared_ptr<detail::StructureModel> model;
    // The structure had valid results when it was saved: they are calculated again on opening.
    bool calculated = false;
    NoteFile::Content note;
    // View 1's settings; none in a file written before views were kept.
    std::optional<ViewSettings> view;
};

// Writes the project and its structure in one step (temporary file, then rename). HostError
// naming the path when it cannot be written.
void Write(const std::string& path, const Project& project, const detail::StructureModel& model,
           const ViewSettings& view);

// Reads a model file into a new structure of the project; the project itself is not touched.
// HostError naming the path, the fault and its line when the file cannot be read, does not parse
// or breaks the layout.
Content Read(const std::string& path, const Project& project);

}  // namespace host::ModelFile
