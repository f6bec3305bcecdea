#include "platform/core/Variant.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"

namespace core {

namespace {

double textToDouble(const std::string& text) {
    if (auto number = ParseNumber(text)) return *number;
    const std::string t = Trim(text);
    if (IEquals(t, "True")) return -1.0;
    if (IEquals(t, "False")) return 0.0;
    throw TypeMismatchError("Type mismatch: \"" + text + "\" is not a number");
}

}  // namespace

bool Variant::IsNumeric() const {
    switch (kind()) {
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Double:
            return true;
        case Kind::String:
            return ParseNumber(stringValue()).has_value();
        default:
            return false;
    }
}

double CDbl(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Empty: return 0.0;
        case Variant::Kind::Null: throw NullError("Invalid use of Null");
        case Variant::Kind::Boolean: return value.boolValue() ? -1.0 : 0.0;
        case Variant::Kind::Integer: return value.intValue();
        case Variant::Kind::Long: return value.longValue();
        case Variant::Kind::Double: return value.doubleValue();
        case Variant::Kind::String: return textToDouble(value.stringValue());
    }
    return 0.0;
}

bool CBool(const Variant& value) {
    if (value.IsString()) {
        const std::string t = Trim(value.stringValue());
        if (IEquals(t, "True")) return true;
        if (IEquals(t, "False")) return false;
    }
    return CDbl(value) != 0.0;
}

int16_t CInt(const Variant& value) { return ToInt16(CDbl(value)); }

int32_t CLng(const Variant& value) { return ToInt32(CDbl(value)); }

std::string CStr(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Empty: return "";
        case Variant::Kind::Null: throw NullError("Invalid use of Null");
        case Variant::Kind::Boolean: return value.boolValue() ? "True" : "False";
        case Variant::Kind::Integer: return std::to_string(value.intValue());
        case Variant::Kind::Long: return std::to_string(value.longValue());
        case Variant::Kind::Double: return FormatGeneral(value.doubleValue());
        case Variant::Kind::String: return value.stringValue();
    }
    return "";
}

}  // namespace core
