#pragma once

#include "platform/host/XmlAttributes.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace host::detail {

struct EngineSettings;

// The engines' settings in a model file: <combinations> and <snowWind> (docs/model-file.md).
void WriteEngineSettings(pugi::xml_node root, const EngineSettings& settings);
// Reads what WriteEngineSettings wrote; the elements may be missing (a file of an older build),
// leaving the settings of a new structure. HostError through `attributes` on a fault.
void ReadEngineSettings(const pugi::xml_node& root, const XmlAttributes& attributes, EngineSettings& settings);

// Blank-separated whole numbers of an attribute, in order; HostError through `a` for another word.
std::vector<int32_t> SplitNumbers(const pugi::xml_node& node, const char* name, const XmlAttributes& a);

// Calls `each` for every element child of `parent`; HostError through `a` for a child of another
// name.
template <class F>
void Children(const pugi::xml_node& parent, const XmlAttributes& a, std::initializer_list<const char*> names, F&& each) {
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        bool known = false;
        for (const char* name : names) known = known || std::strcmp(child.name(), name) == 0;
        if (!known) a.Fail(child, std::string("<") + child.name() + "> is not expected in <" + parent.name() + ">");
        each(child);
    }
}

}  // namespace host::detail
