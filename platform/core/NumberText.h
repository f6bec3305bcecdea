#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts: the user's decimal separator on screen, "." in files, halves rounded to even (as
// stored templates expect), 16-bit overflow as an error, and the lenient leading-number reader
// `Val`.
namespace core {

// The decimal separator of the user's locale, read once at start-up; tests set it directly.
std::string DecimalSeparator();
void SetDecimalSeparator(std::string separator);
// Reads the separator of the system locale (LC_NUMERIC of the environment) without changing the
// process locale, so that file formats stay independent of it.
void InitDecimalSeparatorFromSystem();

// Sets a decimal separator for the lifetime of the guard, then puts the previous one back.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(std::string separator);
    ~DecimalSeparatorScope();
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    std::string previous_;
};

// Strict reading of a number text: optional blanks around, an optional sign, digits with at most
// one decimal separator (the locale's, or "." unless acceptDot is false), an optional exponent.
// Digit grouping is never accepted, so "2.5" cannot read as 25 in any locale.
std::optional<double> ParseNumber(std::string_view text, bool acceptDot = true);

// Strict reading of a text written by the program into a file: "." only.
std::optional<double> ParseInvariantNumber(std::string_view text);

// The leading number of a text with "." as the decimal point; blanks, tabs and line feeds are
// skipped anywhere; 0 when the text does not begin with a number. OverflowError for a number
// beyond the range of a Double ("1e99999").
double Val(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// Rounds to `decimals` decimals, halves to even.
double RoundHalfEven(double value, int decimals);

// Conversions to 16- and 32-bit integers: banker's rounding; OverflowError outside the range or
// for a value that is not a number.
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// Texts of numbers.
// " 5" / "-5": a whole number with a leading blank when it is not negative.
std::string SignedIntText(int64_t value);
// Up to 15 significant digits, the locale's separator, no leading blank, no grouping; 17 where 15
// would round past the largest Double, so that the text still reads back.
std::string FormatGeneral(double value);
// At least one integer digit and exactly `decimals` decimals, the locale's separator.
std::string FormatFixed(double value, int decimals);
// Up to 17 significant digits with "." (reads back to the same double): for files.
std::string FormatInvariant(double value);
// "d.ddde+XX" with `decimals` decimals and ".", as printf's %e writes it in the "C" locale.
std::string ScientificText(double value, int decimals);

// None of these depends on the C library's locale, which a GUI toolkit sets from the environment.

}  // namespace core
