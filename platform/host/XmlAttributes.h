#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace host::detail {

// Strict reading of the attribute values of the host's own XML files: whole numbers of plain
// digits, numbers with "." that are finite, flags 0 or 1. A fault raises HostError with the
// message that `describe` makes of the node and the fault (naming the file, say, and the line).
class XmlAttributes {
public:
    using Describe = std::function<std::string(const pugi::xml_node& node, const std::string& fault)>;

    explicit XmlAttributes(Describe describe) : describe_(std::move(describe)) {}

    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& fault) const;

    // The value of a required attribute.
    const char* Required(const pugi::xml_node& node, const char* name) const;
    // A whole number within low to high.
    int64_t Whole(const pugi::xml_node& node, const char* name, int64_t low, int64_t high) const;
    int32_t Int32(const pugi::xml_node& node, const char* name) const;
    int16_t Int16(const pugi::xml_node& node, const char* name) const;
    double Number(const pugi::xml_node& node, const char* name) const;
    bool Flag(const pugi::xml_node& node, const char* name) const;

private:
    Describe describe_;
};

}  // namespace host::detail
