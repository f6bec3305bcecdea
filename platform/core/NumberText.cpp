#include "platform/core/NumberText.h"

#include "platform/core/Error.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <utility>

namespace core {

namespace {

std::string& separatorStorage() {
    static std::string separator = ".";
    return separator;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the "C" locale, whatever the process's locale: a GUI toolkit sets the C library's
// numeric locale from the environment, under which strtod would stop at a ".".
double strtodC(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, nullptr, cLocale);
}

// Reads the text [begin, end) as sign? digits [sep digits] [e sign? digits] where `isSeparator`
// tells the decimal separator at a position and its length (0 when there is none).
template <typename SeparatorAt>
std::optional<double> parseStrict(std::string_view text, SeparatorAt separatorAt) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return std::nullopt;

    std::string normal;
    normal.reserve(e - b);
    size_t i = b;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') normal.push_back('-');
        ++i;
    }
    int digits = 0;
    bool separatorSeen = false;
    while (i < e) {
        if (isDigit(text[i])) {
            normal.push_back(text[i]);
            ++digits;
            ++i;
            continue;
        }
        const size_t sepLen = separatorAt(text, i);
        if (sepLen > 0 && !separatorSeen) {
            separatorSeen = true;
            normal.push_back('.');
            i += sepLen;
            continue;
        }
        break;
    }
    if (digits == 0) return std::nullopt;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
        int expDigits = 0;
        while (i < e && isDigit(text[i])) {
            normal.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != e) return std::nullopt;

    double value = 0;
    const char* first = normal.data();
    const char* last = normal.data() + normal.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is not a number we can hold.
        if (strtodC(normal.c_str()) == 0.0) return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::string withSeparator(std::string text) {
    const std::string& sep = separatorStorage();
    if (sep == ".") return text;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, sep);
    return text;
}

}  // namespace

std::string DecimalSeparator() { return separatorStorage(); }

void SetDecimalSeparator(std::string separator) {
    separatorStorage() = separator.empty() ? std::string(".") : std::move(separator);
}

void InitDecimalSeparatorFromSystem() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        SetDecimalSeparator(".");
        return;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    SetDecimalSeparator(radix && *radix ? std::string(radix) : std::string("."));
    freelocale(loc);
}

DecimalSeparatorScope::DecimalSeparatorScope(std::string separator) : previous_(DecimalSeparator()) {
    SetDecimalSeparator(std::move(separator));
}

DecimalSeparatorScope::~DecimalSeparatorScope() { SetDecimalSeparator(previous_); }

std::optional<double> ParseNumber(std::string_view text, bool acceptDot) {
    const std::string& sep = separatorStorage();
    return parseStrict(text, [&](std::string_view t, size_t i) -> size_t {
        if (t.compare(i, sep.size(), sep) == 0) return sep.size();
        if (acceptDot && t[i] == '.') return 1;
        return 0;
    });
}

std::optional<double> ParseInvariantNumber(std::string_view text) {
    return parseStrict(text, [](std::string_view t, size_t i) -> size_t { return t[i] == '.' ? 1 : 0; });
}

double Val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
    }
    size_t i = 0;
    std::string normal;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') normal.push_back('-');
        ++i;
    }
    int digits = 0;
    bool dot = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            normal.push_back(s[i]);
            ++digits;
        } else if (s[i] == '.' && !dot) {
            dot = true;
            normal.push_back('.');
        } else {
            break;
        }
        ++i;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits) normal += exponent;
    }
    // A number beyond the range of a Double is an overflow, not an infinity; one too small for
    // it reads as 0.
    const double value = strtodC(normal.c_str());
    if (!std::isfinite(value)) throw OverflowError("Overflow");
    return value;
}

double RoundHalfEven(double value) {
    // nearbyint rounds in the current mode, which is round-to-nearest-even unless changed.
    return std::nearbyint(value);
}

double RoundHalfEven(double value, int decimals) {
    if (decimals <= 0) return RoundHalfEven(value);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return RoundHalfEven(scaled) / scale;
}

int16_t ToInt16(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) throw OverflowError("Overflow");
    return static_cast<int16_t>(r);
}

int32_t ToInt32(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw OverflowError("Overflow");
    return static_cast<int32_t>(r);
}

std::string SignedIntText(int64_t value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::string ScientificText(double value, int decimals) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
    if (error != std::errc()) throw OverflowError("Overflow");
    return std::string(text, end);
}

std::string FormatGeneral(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    if (value == 0.0) return "0";
    // 15 significant digits. Near the largest Double they round past it, to a text that no longer
    // reads as a number; all 17 digits then say it exactly.
    std::string text = ScientificText(value, 14);
    if (!std::isfinite(strtodC(text.c_str()))) text = ScientificText(value, 16);
    const size_t ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa) {
        if (isDigit(c)) digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const std::string magnitude = std::to_string(std::abs(exponent));
        out += std::string("E") + (exponent < 0 ? '-' : '+') + (magnitude.size() < 2 ? "0" : "") + magnitude;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return withSeparator(out);
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return FormatGeneral(value);
    // Room for the 309 integer digits of the largest Double, its sign, the point and every
    // decimal asked for.
    std::string text(static_cast<size_t>(decimals) + 320, '\0');
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc()) throw OverflowError("Overflow");
    text.resize(static_cast<size_t>(end - text.data()));
    // A value that rounds to zero shows without a sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return withSeparator(text);
}

std::string FormatInvariant(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

}  // namespace core
