#include "platform/host/HostSettingsFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace host::HostSettingsFile {

namespace {

constexpr const char* kRoot = "hostPreferences";
constexpr int kFormat = 1;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw core::HostError("The host preferences file " + path + " cannot be read: " + what);
}

const char* Required(const pugi::xml_node& node, const char* name, const std::string& path) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) Fail(path, std::string("<") + node.name() + "> lacks the attribute " + name);
    return attribute.value();
}

int32_t WholeNumber(const pugi::xml_node& node, const char* name, const std::string& path) {
    const char* text = Required(node, name, path);
    int32_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc() || ptr != end) {
        Fail(path, std::string("the ") + name + " \"" + text + "\" of <" + node.name() + "> is no whole number");
    }
    return value;
}

double Number(const pugi::xml_node& node, const char* name, const std::string& path) {
    const char* text = Required(node, name, path);
    const std::optional<double> value = core::ParseInvariantNumber(text);
    if (!value) Fail(path, std::string("the ") + name + " \"" + text + "\" of <" + node.name() + "> is no number");
    return *value;
}

bool Flag(const pugi::xml_node& node, const char* name, const std::string& path) {
    const std::string text = Required(node, name, path);
    if (text != "0" && text != "1") Fail(path, std::string("the ") + name + " of <" + node.name() + "> must be 0 or 1");
    return text == "1";
}

void ReadLanguage(const pugi::xml_node& node, Settings& settings, const std::string& path) {
    const int32_t kind = WholeNumber(node, "kind", path);
    const int32_t number = WholeNumber(node, "number", path);
    if (!settings.languages.contains(kind)) Fail(path, "there is no language kind " + std::to_string(kind));
    if (number < 1) Fail(path, "a language number must be above 0");
    settings.languages[kind] = number;
}

void ReadUnit(const pugi::xml_node& node, Settings& settings, const std::string& path) {
    const int32_t type = WholeNumber(node, "type", path);
    const std::string name = Required(node, "name", path);
    const std::string name2 = node.attribute("name2").value();
    const int32_t decimals = WholeNumber(node, "decimals", path);
    const bool exponent = Flag(node, "exponent", path);
    const double coefficient = Number(node, "coefficient", path);
    try {
        settings.units.SetUnit(type, name, name2, decimals, exponent, coefficient);
    } catch (const core::HostError& error) {
        Fail(path, error.what());
    }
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

    Settings settings = std::move(defaults);
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string name = node.name();
        if (name == "language") {
            ReadLanguage(node, settings, path);
        } else if (name == "unit") {
            ReadUnit(node, settings, path);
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
    core::WriteFileAtomically(path, [&](std::ostream& out) { document.save(out, "  ", pugi::format_default, pugi::encoding_utf8); });
}

}  // namespace host::HostSettingsFile
