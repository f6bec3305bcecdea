#pragma once

#include <pugixml.hpp>

namespace host::detail {

class StructureModel;
class XmlAttributes;

// The design server's members, groups and parameters in a model file: <design>
// (docs/model-file.md).
void WriteDesign(pugi::xml_node root, const StructureModel& model);
// Reads what WriteDesign wrote, after the bars; a missing <design> leaves a new structure's.
// HostError through `attributes` on a fault (a member naming a bar the file does not hold, say).
void ReadDesign(const pugi::xml_node& root, const XmlAttributes& attributes, StructureModel& model);

}  // namespace host::detail
