#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

using namespace core;

namespace {

struct ParseCase {
    const char* separator;
    const char* text;
    std::optional<double> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << "«" << c.text << "» with «" << c.separator << "»"; }

class ParseNumberTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, ReadsStrictly) {
    const ParseCase& c = GetParam();
    DecimalSeparatorScope scope(c.separator);
    const std::optional<double> got = ParseNumber(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text «" << c.text << "» sep " << c.separator;
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Separators, ParseNumberTable,
    ::testing::Values(
        // "." locale
        ParseCase{".", "2.5", 2.5}, ParseCase{".", " 5", 5.0}, ParseCase{".", "-7 ", -7.0},
        ParseCase{".", "+3", 3.0}, ParseCase{".", "1e3", 1000.0}, ParseCase{".", "1.5E-2", 0.015},
        ParseCase{".", ".5", 0.5}, ParseCase{".", "5.", 5.0},
        ParseCase{".", "2,5", std::nullopt},      // "," is grouping here: refused
        ParseCase{".", "1,234.5", std::nullopt},  // grouping refused
        ParseCase{".", "", std::nullopt}, ParseCase{".", "   ", std::nullopt},
        ParseCase{".", "abc", std::nullopt}, ParseCase{".", "1.5m", std::nullopt},
        ParseCase{".", "1..5", std::nullopt}, ParseCase{".", "1e", std::nullopt},
        ParseCase{".", "-", std::nullopt}, ParseCase{".", ".", std::nullopt},
        ParseCase{".", "1 2", std::nullopt},
        // "," locale: "," and "." both read as the decimal point, never as grouping
        ParseCase{",", "2,5", 2.5}, ParseCase{",", "2.5", 2.5}, ParseCase{",", "-0,25", -0.25},
        ParseCase{",", "1.234,5", std::nullopt}, ParseCase{",", "1,234.5", std::nullopt},
        ParseCase{",", "1,5e2", 150.0}));

TEST(ParseNumber, DotCanBeRefusedForLocaleOnlyChecks) {
    DecimalSeparatorScope scope(",");
    EXPECT_FALSE(ParseNumber("2.5", /*acceptDot=*/false).has_value());
    EXPECT_TRUE(ParseNumber("2,5", /*acceptDot=*/false).has_value());
}

TEST(ParseInvariantNumber, ReadsDotOnlyWhateverTheLocale) {
    DecimalSeparatorScope scope(",");
    EXPECT_EQ(ParseInvariantNumber("2.5"), 2.5);
    EXPECT_FALSE(ParseInvariantNumber("2,5").has_value());
}

TEST(Val, ReadsTheLeadingNumber) {
    struct {
        const char* text;
        double expected;
    } cases[] = {{"1.5m", 1.5}, {"abc", 0}, {"", 0}, {" 1 2 3", 123}, {"-2.5e1x", -25},
                 {"3,5", 3}, {"\t4\n2", 42}, {"1e", 1}, {".5", 0.5}, {"+7", 7}, {"1d2", 100}};
    DecimalSeparatorScope scope(",");
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Rounding, HalvesGoToEven) {
    struct {
        double value;
        int16_t expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                 {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.4, -32768}};
    for (const auto& c : cases) EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.375, 2), 0.38);
}

TEST(Rounding, SixteenBitOverflowRaises) {
    for (double v : {32767.5, 32768.0, -32768.6, 40000.0, double(NAN), double(INFINITY)}) {
        EXPECT_THROW(ToInt16(v), OverflowError) << v;
    }
    EXPECT_EQ(ToInt32(40000.0), 40000);
    EXPECT_THROW(ToInt32(2147483647.5), OverflowError);
}

TEST(NumberTexts, SignedIntegerHasLeadingBlankWhenNotNegative) {
    EXPECT_EQ(SignedIntText(5), " 5");
    EXPECT_EQ(SignedIntText(0), " 0");
    EXPECT_EQ(SignedIntText(-5), "-5");
}

TEST(NumberTexts, GeneralFormat) {
    struct {
        double value;
        const char* dot;
        const char* comma;
    } cases[] = {{1.5, "1.5", "1,5"},
                 {-0.25, "-0.25", "-0,25"},
                 {100, "100", "100"},
                 {0.1 + 0.2, "0.3", "0,3"},  // 15 significant digits
                 {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
                 {123456789012345.0, "123456789012345", "123456789012345"},
                 {1e15, "1E+15", "1E+15"},
                 {0.00001, "0.00001", "0,00001"},
                 {1.5e-7, "1.5E-07", "1,5E-07"},
                 {0, "0", "0"}};
    for (const auto& c : cases) {
        {
            DecimalSeparatorScope scope(".");
            EXPECT_EQ(FormatGeneral(c.value), c.dot);
        }
        DecimalSeparatorScope scope(",");
        EXPECT_EQ(FormatGeneral(c.value), c.comma);
    }
}

TEST(NumberTexts, FixedFormat) {
    DecimalSeparatorScope scope(",");
    EXPECT_EQ(FormatFixed(1.5, 2), "1,50");
    EXPECT_EQ(FormatFixed(0.254, 2), "0,25");
    EXPECT_EQ(FormatFixed(-0.001, 2), "0,00");
    EXPECT_EQ(FormatFixed(12.0, 0), "12");
    EXPECT_EQ(FormatFixed(-3.14159, 3), "-3,142");
}

TEST(NumberTexts, InvariantFormatReadsBackExactly) {
    DecimalSeparatorScope scope(",");
    for (double v : {0.1, 1.0 / 3.0, -123.456e-7, 6.02214076e23, 5.0}) {
        const std::string text = FormatInvariant(v);
        EXPECT_EQ(text.find(','), std::string::npos);
        EXPECT_EQ(ParseInvariantNumber(text), v) << text;
    }
}

}  // namespace

// What the program writes reads back: the largest Doubles in the general format, every decimal
// asked for in the fixed one; a number text beyond the range of a Double is an overflow.
TEST(NumberTexts, TheExtremesReadBack) {
    DecimalSeparatorScope scope(",");
    const double largest = std::numeric_limits<double>::max();
    for (const double v : {largest, -largest, std::nextafter(largest, 0.0), 1e308,
                           std::numeric_limits<double>::denorm_min()}) {
        const std::string text = FormatGeneral(v);
        EXPECT_EQ(ParseNumber(text), v) << text << " " << v;
    }
    EXPECT_EQ(FormatGeneral(1e308), "1E+308");

    const std::string huge = FormatFixed(largest, 2);
    EXPECT_EQ(huge.size(), 309u + 3u);
    EXPECT_EQ(huge.substr(huge.size() - 3), ",00");
    EXPECT_EQ(ParseNumber(huge), largest);
    const std::string fine = FormatFixed(-0.5, 600);
    EXPECT_EQ(fine.size(), 3u + 600u);
    EXPECT_EQ(fine.substr(0, 4), "-0,5");

    for (const char* text : {"1e99999", "-1E400", "2d309"}) EXPECT_THROW(Val(text), OverflowError) << text;
    EXPECT_EQ(Val("1e-99999"), 0.0);
    EXPECT_EQ(Val("1.7976931348623157e308"), largest);
}

// A GUI toolkit sets the C library's numeric locale from the environment: under a French one,
// strtod stops at "." and printf writes ",". No reader or writer of ours may follow it.
TEST(NumberTexts, TheCLibrarysLocaleChangesNothing) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* french = nullptr;
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            french = name;
            break;
        }
    }
    if (!french) GTEST_SKIP() << "no French locale on this machine";
    struct Restore {
        std::string name;
        ~Restore() { std::setlocale(LC_NUMERIC, name.c_str()); }
    } restore{before};

    EXPECT_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(Val(".5"), 0.5);
    EXPECT_EQ(Val("2.5e-3"), 0.0025);
    EXPECT_THROW(Val("1e400"), OverflowError);
    EXPECT_EQ(ParseInvariantNumber("1.5"), 1.5);
    EXPECT_EQ(ParseInvariantNumber("1e-400"), 0.0);
    EXPECT_EQ(ScientificText(1234.5, 3), "1.234e+03");
    {
        DecimalSeparatorScope scope(".");
        EXPECT_EQ(FormatGeneral(1.5), "1.5");
        EXPECT_EQ(FormatGeneral(1.5e-7), "1.5E-07");
        EXPECT_EQ(FormatFixed(2.25, 1), "2.2");
    }
    DecimalSeparatorScope scope(",");
    EXPECT_EQ(ParseNumber("1,5"), 1.5);
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(FormatGeneral(0.25), "0,25");
}
