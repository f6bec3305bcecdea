#pragma once

#include "platform/host/model/XmlAttributes.h"

#include <pugixml.hpp>

#include <cstdint>

namespace host::detail {

struct EngineSettings;

// The engines' settings in a model file: <combinations> and <snowWind> (docs/model-file.md).
void WriteEngineSettings(pugi::xml_node root, const EngineSettings& settings);
// Reads what WriteEngineSettings wrote; the elements may be missing (a file of an older build),
// leaving the settings of a new structure. HostError through `attributes` on a fault.
void ReadEngineSettings(const pugi::xml_node& root, const XmlAttributes& attributes, EngineSettings& settings);

}  // namespace host::detail
