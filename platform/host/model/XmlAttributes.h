#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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
