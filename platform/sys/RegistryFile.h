#pragma once

#include "platform/core/Strings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// A read-only registry kept in an XML file (format in docs/registry-file.md). It stands in for the
// system registry that the wizards read their few configuration values from: keys by path under a
// root, compared without regard to case, each holding named values of a type.
namespace sys {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types, numbered as the registry numbers them.
enum class RegistryType : int32_t { String = 1, ExpandString = 2, Dword = 4 };

struct RegistryValue {
    RegistryType type = RegistryType::String;
    // String and ExpandString: the text without its closing NUL; it may hold NUL characters.
    std::string text;
    // Dword: the 32 bits of the value.
    uint32_t dword = 0;

    // The size the registry reports for the data: the text with its closing NUL, or 4.
    size_t size() const { return type == RegistryType::Dword ? 4 : text.size() + 1; }
};

class RegistryKey {
public:
    // The value of that name (case-insensitive); the empty name is the key's default value.
    // nullptr when the key has no such value.
    const RegistryValue* FindValue(std::string_view name) const;

private:
    friend class RegistryFileReader;
    std::unordered_map<std::string, RegistryValue, core::IHash, core::IEqual> values_;
};

class RegistryFile {
public:
    // An empty registry: every key is missing.
    RegistryFile() = default;

    // Reads the file. A missing file gives an empty registry and no error; a file that cannot be
    // read or is malformed gives an empty registry and `error()` says why, with the path and the
    // line and column. Never throws.
    static RegistryFile Load(const std::string& path);

    // The key at `path` ("SOFTWARE\Maker\Product", "" for the root itself) under `root`, or
    // nullptr when there is none. The keys above a key in the file exist as well. A path with an
    // empty component ("A\\B", a leading or trailing "\") names no key.
    const RegistryKey* OpenKey(RegistryRoot root, std::string_view path) const;

    // Why the file was not read; empty when it was read or did not exist.
    const std::string& error() const { return error_; }

private:
    friend class RegistryFileReader;
    std::unordered_map<std::string, RegistryKey, core::IHash, core::IEqual> keys_;
    std::string error_;
};

// The process-wide registry: "registry.xml" in the installed data folder, read on first use. A
// malformed file is reported once on the standard error stream and reads as empty.
const RegistryFile& ProcessRegistry();

// Puts `registry` in place of the process-wide registry for the lifetime of the guard (tests).
class ProcessRegistryScope {
public:
    explicit ProcessRegistryScope(RegistryFile registry);
    ~ProcessRegistryScope();
    ProcessRegistryScope(const ProcessRegistryScope&) = delete;
    ProcessRegistryScope& operator=(const ProcessRegistryScope&) = delete;

private:
    RegistryFile registry_;
    const RegistryFile* previous_;
};

}  // namespace sys
