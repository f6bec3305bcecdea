/*
 * Turns attribute text into checked values and reports faults as HostError through Fail, whose
 * message comes from the describe callback. The typed readers build on Required, which refuses a
 * missing attribute, and the narrower integers build on Whole with their type's limits.
 * SplitNumbers stands apart: it reads a list from one attribute and borrows the reader just for
 * Fail.
 */
#include "platform/host/model/XmlAttributes.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace host::detail {

namespace {

std::string Of(const char* name, const pugi::xml_node& node) {
    return std::string("the ") + name + " of <" + node.name() + ">";
}

}  // namespace

void XmlAttributes::Fail(const pugi::xml_node& node, const std::string& fault) const {
    throw core::HostError(describe_(node, fault));
}

// An attribute that is present but empty passes here; Whole and Flag refuse the empty text
// themselves.
const char* XmlAttributes::Required(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) Fail(node, std::string("<") + node.name() + "> lacks the attribute " + name);
    return attribute.value();
}

int64_t XmlAttributes::Whole(const pugi::xml_node& node, const char* name, int64_t low, int64_t high) const {
    const char* text = Required(node, name);
    const char* end = text + std::strlen(text);
    int64_t value = 0;
    // from_chars takes neither leading blanks nor a plus sign, and it stops at the first character
    // that does not fit: "12a" leaves ptr at the a, short of end, and is refused.
    const auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc() || ptr != end || text == end) {
        Fail(node, Of(name, node) + ", \"" + text + "\", is no whole number");
    }
    if (value < low || value > high) Fail(node, Of(name, node) + ", " + text + ", is out of range");
    return value;
}

int32_t XmlAttributes::Int32(const pugi::xml_node& node, const char* name) const {
    return static_cast<int32_t>(Whole(node, name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t XmlAttributes::Int16(const pugi::xml_node& node, const char* name) const {
    return static_cast<int16_t>(Whole(node, name, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

double XmlAttributes::Number(const pugi::xml_node& node, const char* name) const {
    const char* text = Required(node, name);
    const std::optional<double> value = core::ParseInvariantNumber(text);
    if (!value || !std::isfinite(*value)) Fail(node, Of(name, node) + ", \"" + text + "\", is no number");
    return *value;
}

bool XmlAttributes::Flag(const pugi::xml_node& node, const char* name) const {
    // Held as std::string so that the comparisons are of text, not of pointers.
    const std::string text = Required(node, name);
    if (text != "0" && text != "1") Fail(node, Of(name, node) + " is not 0 or 1");
    return text == "1";
}

std::vector<int32_t> SplitNumbers(const pugi::xml_node& node, const char* name, const XmlAttributes& a) {
    // A missing attribute reads as empty text here and gives an empty list, not a fault.
    std::istringstream in(node.attribute(name).value());
    std::vector<int32_t> numbers;
    std::string word;
    while (in >> word) {
        int64_t value = 0;
        size_t used = 0;
        try {
            value = std::stoll(word, &used);
        } catch (const std::exception&) {
            // stoll throws for a word that does not start as a number and for one beyond its
            // range; 0 never equals the size of a word, so both fail the check below.
            used = 0;
        }
        if (used != word.size() || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            a.Fail(node, std::string("\"") + word + "\" in " + name + " is no whole number");
        }
        numbers.push_back(static_cast<int32_t>(value));
    }
    return numbers;
}

}  // namespace host::detail
