#pragma once

#include "platform/host/model/NoteItem.h"
#include "platform/host/model/XmlAttributes.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {
class PrintEngine;
}

// The note part of a model file: the composition's items, the numbered variables and the page
// setup (layout in docs/model-file.md, element <note>).
namespace host::NoteFile {

struct Content {
    std::vector<NoteItem> items;
    std::map<int32_t, std::string> variables;
    int32_t firstPageNumber = 1;
    int32_t titleLine = 1;
};

void Write(pugi::xml_node model, const PrintEngine& engine);
// HostError through `read` when the element breaks the layout.
Content Read(const pugi::xml_node& note, const detail::XmlAttributes& read);
// Puts what was read into the engine.
void Apply(Content content, PrintEngine& engine);

}  // namespace host::NoteFile
