#include "platform/host/model/HostSettingsFile.h"

#include "platform/host/model/XmlAttributes.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <limits>

namespace host::HostSettingsFile {

namespace {

constexpr const char* kRoot = "hostPreferences";
constexpr int kFormat = 1;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw core::HostError("The host preferences file " + path + " cannot be read: " + what);
}

detail::XmlAttributes AttributesOf(const std::string& path) {
    return detail::XmlAttributes([path](const pugi::xml_node&, const std::string& fault) {
        return "The host preferences file " + path + " cannot be read: " + fault;
    });
}

void ReadLanguage(const pugi::xml_node& node, Settings& settings, const detail::XmlAttributes& read) {
    const int32_t kind = read.Int32(node, "kind");
    if (!settings.languages.contains(kind)) read.Fail(node, "there is no language kind " + std::to_string(kind));
    settings.languages[kind] = static_cast<int32_t>(read.Whole(node, "number", 1, std::numeric_limits<int32_t>::max()));
}

void ReadUnit(const pugi::xml_node& node, Settings& settings, const detail::XmlAttributes& read) {
    const int32_t type = read.Int32(node, "type");
    const std::string name = read.Required(node, "name");
    const std::string name2 = node.attribute("name2").value();
    const int32_t decimals = read.Int32(node, "decimals");
    const bool exponent = read.Flag(node, "exponent");
    const double coefficient = read.Number(node, "coefficient");
    try {
        settings.units.SetUnit(type, name, name2, decimals, exponent, coefficient);
    } catch (const core::HostError& error) {
        read.Fail(node, error.what());
    }
}

// A window no larger than this many pixels either way: room for any screen, not for nonsense.
constexpr int64_t kLargestWindow = 100000;

void ReadWindow(const pugi::xml_node& node, Settings& settings, const detail::XmlAttributes& read) {
    WindowPlacement placement;
    placement.x = static_cast<int32_t>(read.Whole(node, "x", -kLargestWindow, kLargestWindow));
    placement.y = static_cast<int32_t>(read.Whole(node, "y", -kLargestWindow, kLargestWindow));
    placement.width = static_cast<int32_t>(read.Whole(node, "width", 1, kLargestWindow));
    placement.height = static_cast<int32_t>(read.Whole(node, "height", 1, kLargestWindow));
    placement.maximised = read.Flag(node, "maximised");
    settings.mainWindow = placement;
}

}  // namespace

Settings Read(const std::string& path, Settings defaults) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Fail(path, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRoot) != 0) Fail(path, std::string("its root is not <") + kRoot + ">");
    if (root.attribute("format").as_int() != kFormat) Fail(path, "its format is not " + std::to_string(kFormat));

    const detail::XmlAttributes read = AttributesOf(path);
    Settings settings = std::move(defaults);
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string name = node.name();
        if (name == "language") {
            ReadLanguage(node, settings, read);
        } else if (name == "unit") {
            ReadUnit(node, settings, read);
        } else if (name == "mainWindow") {
            ReadWindow(node, settings, read);
        } else {
            Fail(path, "<" + name + "> is no setting");
        }
    }
    return settings;
}

void Write(const std::string& path, const Settings& settings) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("format") = kFormat;
    for (const auto& [kind, number] : settings.languages) {
        pugi::xml_node language = root.append_child("language");
        language.append_attribute("kind") = kind;
        language.append_attribute("number") = number;
    }
    for (int32_t type = 1; type <= UnitManager::kTypeCount; ++type) {
        const UnitType& unitType = *settings.units.Type(type);
        pugi::xml_node unit = root.append_child("unit");
        unit.append_attribute("type") = type;
        unit.append_attribute("name") = unitType.Name().c_str();
        unit.append_attribute("name2") = unitType.Name2().c_str();
        unit.append_attribute("decimals") = unitType.Decimals();
        unit.append_attribute("exponent") = unitType.Exponent() ? "1" : "0";
        unit.append_attribute("coefficient") = core::FormatInvariant(unitType.Coefficient()).c_str();
    }
    if (settings.mainWindow) {
        const WindowPlacement& placement = *settings.mainWindow;
        pugi::xml_node window = root.append_child("mainWindow");
        window.append_attribute("x") = placement.x;
        window.append_attribute("y") = placement.y;
        window.append_attribute("width") = placement.width;
        window.append_attribute("height") = placement.height;
        window.append_attribute("maximised") = placement.maximised ? "1" : "0";
    }
    core::WriteFileAtomically(path, [&](std::ostream& out) { document.save(out, "  ", pugi::format_default, pugi::encoding_utf8); });
}

void WriteChanges(const std::string& path, const Settings& before, const Settings& now) {
    const core::FileChangeLock lock(path);
    std::error_code error;
    Settings merged = std::filesystem::exists(path, error) ? Read(path, before) : before;
    for (const auto& [kind, number] : now.languages) {
        const auto was = before.languages.find(kind);
        if (was == before.languages.end() || was->second != number) merged.languages[kind] = number;
    }
    for (int32_t type = 1; type <= UnitManager::kTypeCount; ++type) {
        const UnitType& unit = *now.units.Type(type);
        if (unit == *before.units.Type(type)) continue;
        merged.units.SetUnit(type, unit.Name(), unit.Name2(), unit.Decimals(), unit.Exponent(), unit.Coefficient());
    }
    if (now.mainWindow != before.mainWindow) merged.mainWindow = now.mainWindow;
    Write(path, merged);
}

}  // namespace host::HostSettingsFile
