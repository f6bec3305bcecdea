#pragma once

#include "platform/host/model/NoteItem.h"
#include "platform/host/model/Structure.h"

#include "platform/report/Document.h"

#include <optional>
#include <string>

namespace host {

// The rows of a results table from the structure's last calculation (docs/notes.md): reactions
// (columns 801-806) of each supported node, displacements (811-816) of each node, end forces
// (821-826) of each bar, for each load case. None, with the reason in `problem`, while the
// structure has no valid results.
std::optional<report::Table> ResultsTable(const Structure& structure, const NoteItem& item, std::string& problem);

}  // namespace host
