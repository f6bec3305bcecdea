#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Variant, KindsAndNullDistinctFromEmptyText) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_FALSE(Variant("").IsNull());
    EXPECT_NE(Variant::Null(), Variant(""));
    EXPECT_EQ(Variant(int16_t{5}).kind(), Variant::Kind::Integer);
    EXPECT_EQ(Variant(int32_t{5}).kind(), Variant::Kind::Long);
    EXPECT_NE(Variant(int16_t{5}), Variant(int32_t{5}));
}

TEST(Variant, ConversionsFollowTheOldSemantics) {
    DecimalSeparatorScope scope(",");
    EXPECT_EQ(CInt(Variant(2.5)), 2);
    EXPECT_EQ(CInt(Variant("3,5")), 4);
    EXPECT_EQ(CInt(Variant(" 5")), 5);
    EXPECT_EQ(CInt(Variant(true)), -1);
    EXPECT_EQ(CLng(Variant(70000.5)), 70000);
    EXPECT_DOUBLE_EQ(CDbl(Variant("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant()), 0.0);
    EXPECT_TRUE(CBool(Variant("true")));
    EXPECT_TRUE(CBool(Variant("2")));
    EXPECT_FALSE(CBool(Variant(0.0)));
    EXPECT_EQ(CStr(Variant(1.5)), "1,5");
    EXPECT_EQ(CStr(Variant(int16_t{5})), "5");
    EXPECT_EQ(CStr(Variant(false)), "False");
    EXPECT_EQ(CStr(Variant()), "");
}

TEST(Variant, ConversionErrors) {
    EXPECT_THROW(CInt(Variant(40000.0)), OverflowError);
    EXPECT_THROW(CInt(Variant("40000")), OverflowError);
    EXPECT_THROW(CDbl(Variant("abc")), TypeMismatchError);
    EXPECT_THROW(CDbl(Variant("1,234.5")), TypeMismatchError);
    EXPECT_THROW(CBool(Variant("maybe")), TypeMismatchError);
    EXPECT_THROW(CDbl(Variant::Null()), NullError);
    EXPECT_THROW(CStr(Variant::Null()), NullError);
    // One hierarchy: every kind is an Error.
    EXPECT_THROW(CInt(Variant(1e9)), Error);
}

TEST(Variant, IsNumeric) {
    DecimalSeparatorScope scope(".");
    EXPECT_TRUE(Variant("12").IsNumeric());
    EXPECT_TRUE(Variant(" 1e3 ").IsNumeric());
    EXPECT_FALSE(Variant("Height").IsNumeric());
    EXPECT_FALSE(Variant("").IsNumeric());
    EXPECT_FALSE(Variant::Null().IsNumeric());
}

TEST(Strings, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
}

TEST(Strings, CaseAndSearch) {
    EXPECT_TRUE(IEquals("TextBoxHeight", "textboxheight"));
    EXPECT_FALSE(IEquals("a", "ab"));
    EXPECT_TRUE(IStartsWith("textboxHeight", "TextBox"));
    EXPECT_EQ(InStr("abcabc", "c"), 3u);
    EXPECT_EQ(InStr("abcabc", "c", 4), 6u);
    EXPECT_EQ(InStr("abc", "x"), 0u);
    EXPECT_EQ(Replace("1.5 2.5", ".", ","), "1,5 2,5");
    EXPECT_EQ(Split("a;;b", ";"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitBlanks("  1   2 3 "), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(IHash{}("Height"), IHash{}("HEIGHT"));
}
