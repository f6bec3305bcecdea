#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace core {

// A dynamically typed value: Empty (never assigned), Null (no value, distinct from ""), Boolean,
// 16-bit Integer, 32-bit Long, Double or text. Conversions round halves to even and raise on
// overflow, True is -1 as a number and numbers read with the locale's separator, as the stored
// templates and the dialogs' texts expect.
class Variant {
public:
    enum class Kind { Empty, Null, Boolean, Integer, Long, Double, String };

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int16_t value) : value_(value) {}
    Variant(int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}

    static Variant Null() {
        Variant v;
        v.value_ = NullTag{};
        return v;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return kind() == Kind::Empty; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsString() const { return kind() == Kind::String; }
    // A number, or a text that reads entirely as a number under the locale.
    bool IsNumeric() const;

    // The held value without conversion; only valid for the matching kind.
    bool boolValue() const { return std::get<bool>(value_); }
    int16_t intValue() const { return std::get<int16_t>(value_); }
    int32_t longValue() const { return std::get<int32_t>(value_); }
    double doubleValue() const { return std::get<double>(value_); }
    const std::string& stringValue() const { return std::get<std::string>(value_); }

    // Same kind and same value; Null equals Null here (identity, for containers and tests).
    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    struct EmptyTag {
        bool operator==(const EmptyTag&) const { return true; }
    };
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, double, std::string> value_;
};

// Conversions. Null raises NullError; a text that is no number raises TypeMismatchError; a
// number outside the target range raises OverflowError.
bool CBool(const Variant& value);
int16_t CInt(const Variant& value);
int32_t CLng(const Variant& value);
double CDbl(const Variant& value);
// Numbers in general format with the locale's separator, "True"/"False", Empty as "".
std::string CStr(const Variant& value);

}  // namespace core
