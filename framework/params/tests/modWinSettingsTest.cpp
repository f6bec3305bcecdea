#include "framework/params/modWinSettings.h"

#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

using namespace modWinSettings;

namespace {

enum Check { DecimalSeparator, ValidDouble, ValidInteger };

struct Case {
    const char* separator;
    Check check;
    const char* text;
    bool expected;
};

TEST(modWinSettings, ValidatesNumberTextsUnderTheLocale) {
    const Case cases[] = {
        {",", DecimalSeparator, ".", false}, {",", DecimalSeparator, ",", true},
        {".", DecimalSeparator, ".", true},  {".", DecimalSeparator, ",", false},
        {",", ValidDouble, "2.5", true},     {",", ValidDouble, "2,5", true},
        {",", ValidDouble, "abc", false},    {",", ValidDouble, "", false},
        {",", ValidDouble, "1.234,5", false},  // no digit grouping
        {".", ValidDouble, "2.5", true},     {".", ValidDouble, "2,5", false},
        {".", ValidDouble, " -1e3 ", true},
        {".", ValidInteger, "12", true},     {".", ValidInteger, "1e3", true},
        {".", ValidInteger, "-5", true},     {".", ValidInteger, "99999999999", true},
        {".", ValidInteger, "12.0", false},  {".", ValidInteger, "1,5", false},
        {",", ValidInteger, "1,5", false},   {".", ValidInteger, "abc", false},
        {".", ValidInteger, "", false},
    };
    for (const Case& c : cases) {
        core::DecimalSeparatorScope scope(c.separator);
        const std::string text = c.text;
        bool got = false;
        switch (c.check) {
            case DecimalSeparator: got = IsDecimalSeparator(text); break;
            case ValidDouble: got = IsValidDouble(text); break;
            case ValidInteger: got = IsValidInteger(text); break;
        }
        EXPECT_EQ(got, c.expected) << "«" << c.text << "» check " << c.check << " sep " << c.separator;
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
