#include "platform/sys/RegistryFile.h"

#include "platform/sys/Folders.h"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

namespace sys {

namespace {

const char* rootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::optional<RegistryRoot> rootFromName(std::string_view name) {
    if (core::IEquals(name, "HKEY_LOCAL_MACHINE")) return RegistryRoot::LocalMachine;
    if (core::IEquals(name, "HKEY_CURRENT_USER")) return RegistryRoot::CurrentUser;
    return std::nullopt;
}

std::string fullKeyName(RegistryRoot root, std::string_view path) {
    std::string name = rootName(root);
    if (!path.empty()) {
        name += '\\';
        name += path;
    }
    return name;
}

bool isValidKeyPath(std::string_view path) {
    if (path.empty()) return true;
    for (const std::string& part : core::Split(path, "\\")) {
        if (part.empty()) return false;
    }
    return true;
}

std::optional<RegistryType> typeFromName(std::string_view name) {
    if (name == "REG_SZ") return RegistryType::String;
    if (name == "REG_EXPAND_SZ") return RegistryType::ExpandString;
    if (name == "REG_DWORD") return RegistryType::Dword;
    return std::nullopt;
}

// Decimal, or hexadecimal after "0x"; 0 to 4294967295.
std::optional<uint32_t> parseDword(std::string_view text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return std::nullopt;
    text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// "line:column" of a byte offset in the text, both from 1.
std::string position(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return "?";
    size_t line = 1;
    size_t column = 1;
    const size_t end = std::min(static_cast<size_t>(offset), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

struct FormatError {
    ptrdiff_t offset;
    std::string what;
};

}  // namespace

// Builds a RegistryFile from the XML text; throws FormatError on the first fault.
class RegistryFileReader {
public:
    static void Read(const pugi::xml_document& doc, RegistryFile& registry) {
        const pugi::xml_node top = doc.document_element();
        if (std::string_view(top.name()) != "registry") {
            throw FormatError{top ? top.offset_debug() : 0, "the top element is not <registry>"};
        }
        for (const pugi::xml_node key : top.children()) {
            if (key.type() != pugi::node_element) continue;
            if (std::string_view(key.name()) != "key") {
                throw FormatError{key.offset_debug(), "unknown element <" + std::string(key.name()) + ">"};
            }
            readKey(key, registry);
        }
    }

private:
    static void readKey(const pugi::xml_node key, RegistryFile& registry) {
        const std::optional<RegistryRoot> root = rootFromName(key.attribute("root").value());
        if (!root) {
            throw FormatError{key.offset_debug(),
                              "root \"" + std::string(key.attribute("root").value()) + "\" is neither "
                              "HKEY_LOCAL_MACHINE nor HKEY_CURRENT_USER"};
        }
        const std::string path = key.attribute("path").value();
        if (!isValidKeyPath(path)) {
            throw FormatError{key.offset_debug(), "key path \"" + path + "\" has an empty part"};
        }
        // The keys above a key exist as well, as in the registry.
        for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1)) {
            registry.keys_.try_emplace(fullKeyName(*root, path.substr(0, pos)));
        }
        RegistryKey& target = registry.keys_[fullKeyName(*root, path)];
        for (const pugi::xml_node value : key.children()) {
            if (value.type() != pugi::node_element) continue;
            if (std::string_view(value.name()) != "value") {
                throw FormatError{value.offset_debug(), "unknown element <" + std::string(value.name()) + "> in a key"};
            }
            const std::string name = value.attribute("name").value();
            if (!target.values_.emplace(name, readValue(value)).second) {
                throw FormatError{value.offset_debug(), "value \"" + name + "\" appears twice in key \"" + path + "\""};
            }
        }
    }

    static RegistryValue readValue(const pugi::xml_node value) {
        RegistryValue result;
        const std::string typeName = value.attribute("type").value();
        const std::optional<RegistryType> type = typeFromName(typeName);
        if (!type) throw FormatError{value.offset_debug(), "unknown value type \"" + typeName + "\""};
        result.type = *type;
        for (const pugi::xml_node part : value.children()) {
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
                result.text += part.value();
            } else if (part.type() == pugi::node_element && std::string_view(part.name()) == "nul" &&
                       result.type != RegistryType::Dword && !part.first_child()) {
                result.text.push_back('\0');
            } else if (part.type() == pugi::node_element) {
                throw FormatError{part.offset_debug(), "unexpected <" + std::string(part.name()) + "> in a value"};
            }
        }
        if (result.type == RegistryType::Dword) {
            const std::optional<uint32_t> number = parseDword(result.text);
            if (!number) {
                throw FormatError{value.offset_debug(), "REG_DWORD data \"" + result.text + "\" is not a number "
                                                        "from 0 to 4294967295"};
            }
            result.dword = *number;
            result.text.clear();
        }
        return result;
    }
};

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    const auto it = values_.find(std::string(name));
    return it == values_.end() ? nullptr : &it->second;
}

RegistryFile RegistryFile::Load(const std::string& path) {
    RegistryFile registry;
    // A missing file is a registry without keys; an unreadable one is an error.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return registry;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        registry.error_ = path + ": the file cannot be read";
        return registry;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    try {
        if (!parsed) throw FormatError{parsed.offset, parsed.description()};
        RegistryFileReader::Read(doc, registry);
    } catch (const FormatError& fault) {
        registry = RegistryFile();
        registry.error_ = path + ":" + position(text, fault.offset) + ": " + fault.what;
    }
    return registry;
}

const RegistryKey* RegistryFile::OpenKey(RegistryRoot root, std::string_view path) const {
    const auto it = keys_.find(fullKeyName(root, path));
    if (it != keys_.end()) return &it->second;
    // The roots always exist, even in an empty registry.
    static const RegistryKey emptyRoot;
    return path.empty() ? &emptyRoot : nullptr;
}

namespace {

const RegistryFile*& registryOverride() {
    static const RegistryFile* registry = nullptr;
    return registry;
}

RegistryFile loadProcessRegistry() {
    RegistryFile registry = RegistryFile::Load(RegistryFilePath());
    if (!registry.error().empty()) std::cerr << "Registry file ignored: " << registry.error() << '\n';
    return registry;
}

}  // namespace

const RegistryFile& ProcessRegistry() {
    if (const RegistryFile* replaced = registryOverride()) return *replaced;
    static const RegistryFile registry = loadProcessRegistry();
    return registry;
}

ProcessRegistryScope::ProcessRegistryScope(RegistryFile registry)
    : registry_(std::move(registry)), previous_(registryOverride()) {
    registryOverride() = &registry_;
}

ProcessRegistryScope::~ProcessRegistryScope() { registryOverride() = previous_; }

}  // namespace sys
