#include "UnitsFixture.h"

#include "framework/params/clRParameter.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TextControls.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using ParameterTest = UnitsTest;

// "#" in a table text stands for the decimal separator of the case.
std::string WithSeparator(const std::string& text, const std::string& separator) {
    return core::Replace(text, "#", separator);
}

void ExpectNear(const clRGeom::Array& got, const clRGeom::Array& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
}

clRParameter WithUnit(int16_t unit) {
    clRParameter par;
    par.SetUnit(unit);
    return par;
}

struct TypedCase {
    int16_t unit;
    const char* typed;
    // The value in base units: AsDouble, or the point or the lengths.
    std::vector<double> base;
    const char* shown;
};

// A text typed in display units is kept in base units and shown back in display units, for every
// unit code and both decimal separators.
TEST_F(ParameterTest, EveryUnitCodeReadsAndShowsTypedTexts) {
    const double degree = std::numbers::pi / 180;
    const TypedCase cases[] = {
        {-1, "12#5", {12.5}, "12#5"},  // no unit: the text as typed
        {0, "12#5", {12.5}, "12#5"},
        {1, "12#5", {12.5}, "12#500"},
        {2, "12#5", {12.5e-3}, "12#5"},
        {3, "12#5", {12.5e-3}, "12#50"},
        {4, "12#5", {12.5 * degree}, "12#50"},
        {5, "12#5", {12.5e-4}, "12#50"},
        {6, "12#5", {12.5e-6}, "12#50"},
        {7, "12#5", {12.5e3}, "12#50"},
        {8, "12#5", {12.5e-8}, "12#50"},
        {9, "12#5", {12.5e3}, "12#50"},
        {10, "12#5", {12.5e6}, "12#50"},
        {11, "12#5", {12.5e3}, "12#50"},
        {12, "12#5", {12.5}, "12#5"},
        {13, "12#5", {12.5}, "12#50"},
        {14, "12#5", {12.5}, "12#500"},  // the exponent flag does not change the format
        {15, "12#5", {12.5}, "12#50"},
        {16, "12#5", {12.5}, "12#50"},
        {17, "12#5", {12.5e-12}, "12#50"},
        {18, "L/2#6", {1 / 2.6}, "1/3"},
        {19, "150#5 0 2#25", {150.5, 0, 2.25}, "150#500 0#000 2#250"},
        {20, "12#5", {12.5e3}, "12#50"},
        {21, "12#5", {12.5e3}, "12#50"},
        {22, "6;6 7#5", {6, 6, 7.5, 0}, "6#000 6#000 7#500"},
        {23, "12#5", {12.5}, "12#5"},
    };
    for (const char* separator : {".", ","}) {
        core::DecimalSeparatorScope scope(separator);
        for (const TypedCase& c : cases) {
            SCOPED_TRACE("unit " + std::to_string(c.unit) + " separator " + separator);
            clRParameter par = WithUnit(c.unit);
            par.SetStringValue(WithSeparator(c.typed, separator), true);
            EXPECT_EQ(par.ParType(), c.unit < 0 ? ParUndefined : ParDouble);
            EXPECT_EQ(par.AsString(true), WithSeparator(c.shown, separator));
            if (c.unit == UnitCode::Point) {
                const clRGeom::Array point = par.AsPoint();
                for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(point[i], c.base[i]);
            } else if (c.unit == UnitCode::LengthsList) {
                EXPECT_EQ(par.AsLengthsList(), c.base);
            } else {
                EXPECT_DOUBLE_EQ(par.AsDouble(), c.base[0]);
                EXPECT_DOUBLE_EQ(par.AsDouble(true), c.unit == UnitCode::Ratio ? 1 / 2.6 : 12.5);
            }
        }
    }
}

// Points and lists keep every digit in base units: a display unit with fewer decimals than the
// base value needs must not round what was typed.
TEST_F(ParameterTest, PointsAndListsKeepTypedValuesExactly) {
    UseCentimetres();
    for (const char* separator : {".", ","}) {
        core::DecimalSeparatorScope scope(separator);
        clRParameter point = WithUnit(UnitCode::Point);
        point.SetStringValue(WithSeparator("150#5 20 0#3", separator), true);
        EXPECT_EQ(point.AsStringPoint(true), WithSeparator("150#50 20#00 0#30", separator));
        EXPECT_EQ(point.AsPoint(), (clRGeom::Array{150.5 * 0.01, 20 * 0.01, 0.3 * 0.01, 0}));
        ExpectNear(point.AsPoint(true), {150.5, 20, 0.3, 0});

        clRParameter list = WithUnit(UnitCode::LengthsList);
        list.SetStringValue(WithSeparator("150#5;300#25 0#3", separator), true);
        EXPECT_EQ(list.AsStringLengthList(true), WithSeparator("150#50 300#25 0#30", separator));
        EXPECT_EQ(list.AsLengthsList(), (clRGeom::Array{150.5 * 0.01, 300.25 * 0.01, 0.3 * 0.01, 0}));
        ExpectNear(list.AsLengthsList(true), {150.5, 300.25, 0.3, 0});
    }
    clRParameter point = WithUnit(UnitCode::Point);
    point.SetStringValue("1 2 3", true);
    EXPECT_EQ(point.AsStringPoint(true), "1.00 2.00 3.00");
    EXPECT_EQ(point.AsPoint(), (clRGeom::Array{0.01, 0.02, 3 * 0.01, 0}));
}

// The stored text reads the same in every locale, and texts that a template already holds, in the
// locale's separator or in ".", still read.
TEST_F(ParameterTest, PointTextsReadInEveryLocale) {
    clRParameter typed = WithUnit(UnitCode::Point);
    {
        core::DecimalSeparatorScope scope(",");
        typed.SetStringValue("0,1 0,2 1e-5", false);
    }
    EXPECT_EQ(typed.AsPoint(), (clRGeom::Array{0.1, 0.2, 1e-5, 0}));

    core::DecimalSeparatorScope scope(",");
    for (const char* stored : {"0,01 0,02 0,03", "0.01 0.02 0.03"}) {
        clRParameter par = WithUnit(UnitCode::Point);
        par.SetStringValue(stored, false);
        EXPECT_EQ(par.AsPoint(), (clRGeom::Array{0.01, 0.02, 0.03, 0})) << stored;
        EXPECT_EQ(par.AsString(), "0,01 0,02 0,03") << stored;
    }
    clRParameter list = WithUnit(UnitCode::LengthsList);
    list.SetStringValue("6;6 7.5", false);
    EXPECT_EQ(list.AsString(), "6 6 7,5");
    list.SetStringValue("none", false);
    EXPECT_EQ(list.AsString(), "");
    EXPECT_TRUE(list.AsLengthsList().empty());
}

struct RatioCase {
    const char* typed;
    double stored;
    const char* shown;
};

TEST_F(ParameterTest, RatiosAreTypedAsOneOverNAndStoredAsTheRatio) {
    const RatioCase cases[] = {
        {"1/250", 1.0 / 250, "1/250"},     {"l/250", 1.0 / 250, "1/250"},         {"L/ 300", 1.0 / 300, "1/300"},
        {"1 / 300", 1.0 / 300, "1/300"},   {"0.5", 0.5, "1/2"},                   {"1/2.6", 1 / 2.6, "1/3"},
        {"0.7", 0.7, "1/1.42857142857143"}, {"1/32768", 1.0 / 32768, "1/32768"}, {"1/100000", 1e-5, "1/100000"},
        {"0.000001", 1e-6, "1/1000000"},   {" 1/1e3 ", 1e-3, "1/1000"},
    };
    for (const RatioCase& c : cases) {
        clRParameter par = WithUnit(UnitCode::Ratio);
        par.SetStringValue(c.typed, true);
        EXPECT_DOUBLE_EQ(par.AsDouble(), c.stored) << c.typed;
        EXPECT_EQ(par.AsString(true), c.shown) << c.typed;
        EXPECT_EQ(par.AsString(false), c.shown) << c.typed;
        // What a template keeps reads back as the limit it shows.
        clRParameter back = WithUnit(UnitCode::Ratio);
        back.SetStringValue(par.AsString(false), false);
        EXPECT_EQ(back.AsString(false), c.shown) << c.typed;
    }
    EXPECT_EQ(WithUnit(UnitCode::Length).AsStringDisplacement(), "1/100");
    EXPECT_EQ(WithUnit(UnitCode::Ratio).FormatDouble(0.004, true), "1/250");
}

// A text that is no limit is refused and the value kept: it never becomes another limit (1/3OO was
// 1/3, -1/200 was 1/200, nan and 2 were 1/100).
TEST_F(ParameterTest, ATextThatIsNoRatioIsRefusedAndTheValueKept) {
    clRParameter par = WithUnit(UnitCode::Ratio);
    par.SetStringValue("1/200", false);
    for (const char* typed : {"1/3OO", "I/300", "-1/200", "xxxx", "nan", "inf", "1e308", "2", "0", "-0.1", "1/1",
                              "L/0.5", "1/0", "1/1000001", "1e-300", "1/1e400", "1/200/3"}) {
        EXPECT_FALSE(ReadRatioText(typed)) << typed;
        EXPECT_THROW(par.SetStringValue(typed, false), core::Error) << typed;
    }
    EXPECT_THROW(par.SetValue3(1e-7), core::OverflowError);
    EXPECT_EQ(par.AsString(), "1/200");
}

struct SequenceCase {
    const char* name;
    ParTypeEnum before;
    int16_t unit;
    const char* text;
    ParTypeEnum after;
    const char* asString;
};

// The steps of SetStringValue run one after the other, so a step can change the type that the next
// one tests.
TEST_F(ParameterTest, SetStringValueStepsRunInSequence) {
    const SequenceCase cases[] = {
        {"integer halves to even up", ParInteger, -1, "7.5", ParInteger, " 8"},
        {"integer halves to even down", ParInteger, -1, "6.5", ParInteger, " 6"},
        {"negative integer", ParInteger, -1, "-7", ParInteger, "-7"},
        {"integer leading number", ParInteger, -1, "12 m", ParInteger, " 12"},
        {"blank integer", ParInteger, -1, "  ", ParInteger, " 0"},
        {"integer with a unit becomes a number", ParInteger, 1, "7.5", ParDouble, "7.5"},
        {"blank integer with a unit", ParInteger, 1, " ", ParInteger, " 0"},
        {"blank number", ParDouble, -1, "  ", ParDouble, ""},
        {"number", ParDouble, -1, "2.5", ParDouble, "2.5"},
        {"boolean", ParBoolean, -1, "2", ParBoolean, "1"},
        {"false boolean", ParBoolean, -1, "abc", ParBoolean, "0"},
        {"boolean with a unit becomes a number", ParBoolean, 0, "2", ParDouble, "2"},
        {"text", ParString, -1, " a b ", ParString, " a b "},
        {"blank text", ParString, -1, " ", ParString, ""},
        {"text with a unit becomes a number", ParString, 0, "3", ParDouble, "3"},
        {"undefined", ParUndefined, -1, "x", ParUndefined, "x"},
        {"blank undefined with a unit", ParUndefined, 0, " ", ParUndefined, ""},
    };
    for (const SequenceCase& c : cases) {
        clRParameter par = WithUnit(c.unit);
        switch (c.before) {
            case ParBoolean: par.SetValue1(false); break;
            case ParInteger: par.SetValue2(1); break;
            case ParDouble: par.SetValue3(1); break;
            case ParString: par.SetValue4("old"); break;
            case ParUndefined: break;
        }
        par.SetStringValue(c.text);
        EXPECT_EQ(par.ParType(), c.after) << c.name;
        EXPECT_EQ(par.AsString(), c.asString) << c.name;
    }
}

TEST_F(ParameterTest, AnIntegerBeyondSixteenBitsIsRefused) {
    clRParameter par;
    par.SetValue2(5);
    EXPECT_THROW(par.SetStringValue("40000"), core::OverflowError);
    EXPECT_EQ(par.AsString(), " 5");
    EXPECT_EQ(par.AsInteger(), 5);
}

// A number beyond the range of a Double, typed or computed, never enters a parameter.
TEST_F(ParameterTest, ANumberBeyondTheDoubleRangeIsRefused) {
    clRParameter par;
    par.SetValue3(2.5);
    for (const char* typed : {"1e99999", "-1E400"}) {
        EXPECT_THROW(par.SetStringValue(typed, false), core::OverflowError) << typed;
    }
    EXPECT_THROW(par.SetValue3(std::numeric_limits<double>::infinity()), core::OverflowError);
    EXPECT_THROW(par.SetValue3(std::nan("")), core::OverflowError);
    EXPECT_EQ(par.AsDouble(), 2.5);
}

TEST_F(ParameterTest, GettersConvertBetweenTypesAndSwallowErrors) {
    clRParameter par;
    for (const auto& [stored, integer] : std::vector<std::pair<double, int16_t>>{
             {2.5, 2}, {3.5, 4}, {-2.5, -2}, {40000, 0}}) {
        par.SetValue3(stored);
        EXPECT_EQ(par.AsInteger(), integer) << stored;
    }
    par.SetValue2(7);
    EXPECT_EQ(par.AsDouble(), 0);  // an integer parameter reads as 0 here
    EXPECT_FALSE(par.AsBoolean());
    par.SetValue1(true);
    EXPECT_EQ(par.AsDouble(), 0);
    EXPECT_EQ(par.AsInteger(), 0);
    EXPECT_EQ(par.AsString(), "1");

    clRParameter undefined;
    EXPECT_EQ(undefined.AsString(), "");
    EXPECT_EQ(undefined.AsDouble(), 0);
    undefined.SetStringValue("2");
    EXPECT_TRUE(undefined.AsBoolean());
    EXPECT_EQ(undefined.AsInteger(), 2);
    undefined.SetStringValue("abc");
    EXPECT_FALSE(undefined.AsBoolean());

    clRParameter point = WithUnit(UnitCode::Point);
    point.SetStringValue("1 2 3");
    EXPECT_EQ(point.AsDouble(), 0);
    EXPECT_EQ(point.AsInteger(), 0);
    EXPECT_EQ(WithUnit(UnitCode::Length).AsPoint(), (clRGeom::Array{0, 0, 0, 0}));
}

TEST_F(ParameterTest, NumbersShowTheUnitDecimalsOnlyInDisplayUnits) {
    core::DecimalSeparatorScope scope(",");
    clRParameter mass = WithUnit(13);  // two decimals, coefficient 1
    mass.SetValue3(1.5);
    EXPECT_EQ(mass.AsString(true), "1,50");
    EXPECT_EQ(mass.AsString(false), "1,5");
    clRParameter plain = WithUnit(UnitCode::None);
    plain.SetValue3(1.5);
    EXPECT_EQ(plain.AsString(true), "1,5");

    clRParameter force = WithUnit(UnitCode::Force);
    force.SetValue3(2.5, true);
    EXPECT_DOUBLE_EQ(force.AsDouble(), 2500);
    EXPECT_EQ(force.AsString(true, true, 12345.6), "12,35");  // an external value in base units
    EXPECT_EQ(force.AsString(false, true, 12345.6), "12345,6");
    EXPECT_EQ(force.FormatDouble(2500, true), "2500,00");  // never divided
}

struct TypedTextCase {
    const char* name;
    bool reinitialised;
    bool convert;
    bool kept;
};

// The text as typed is dropped once the unit it was typed in has changed, the first time the value
// is converted to display units.
TEST_F(ParameterTest, TypedTextIsDroppedAfterAUnitChange) {
    const TypedTextCase cases[] = {
        {"no unit change", false, true, true},
        {"unit changed, shown in display units", true, true, false},
        {"unit changed, read in base units", true, false, true},
    };
    for (const TypedTextCase& c : cases) {
        ResetUnitsCache();
        clRParameter par = WithUnit(UnitCode::Force);
        par.SetStringValue("12.5", true);
        par.SetTextValue("12.5");
        if (c.reinitialised) {
            units.SetUnit(7, "N", "", 0, false, 1);
            UnitsCache().ReinitUnits();
        }
        par.AsString(c.convert);
        EXPECT_EQ(par.TextValue(), c.kept ? "12.5" : "") << c.name;
    }
    // A unit first used after the change keeps the text; so does one made but never read before.
    UnitsCache().Item("U3");
    UnitsCache().ReinitUnits();
    for (int16_t unit : {int16_t(11), int16_t(3)}) {
        clRParameter par = WithUnit(unit);
        par.SetValue3(1);
        par.SetTextValue("1");
        par.AsString(true);
        EXPECT_EQ(par.TextValue(), "1") << unit;
    }
}

TEST_F(ParameterTest, ShownValuesFollowAChangeOfUnits) {
    clRParameter width = WithUnit(UnitCode::Length);
    width.SetStringValue("12.5", true);
    UseCentimetres();
    EXPECT_EQ(width.AsString(true), "12.500");  // cached until the units are re-initialised
    UnitsCache().ReinitUnits();
    EXPECT_EQ(width.AsString(true), "1250.00");
    EXPECT_DOUBLE_EQ(width.AsDouble(), 12.5);
}

struct ControlCase {
    const char* name;
    ParTypeEnum type;
    int16_t unit;
    const char* controlType;
    const char* text;
    bool correct;
};

TEST_F(ParameterTest, ControlTextsAreCheckedForNumberParameters) {
    const ControlCase cases[] = {
        {"number", ParDouble, 1, "TextBox", "2,5", true},
        {"number with dot", ParDouble, 1, "textbox", "2.5", true},
        {"not a number", ParDouble, 1, "TextBox", "abc", false},
        {"empty number", ParDouble, -1, "ComboBox", "", false},
        {"check box", ParDouble, 1, "CheckBox", "abc", true},
        {"ratio", ParDouble, 18, "TextBox", "L/300", true},
        {"point", ParDouble, 19, "TextBox", "1 2 3", true},
        {"list", ParDouble, 22, "ListBox", "6;6", true},
        {"integer", ParInteger, -1, "TextBox", "12", true},
        {"integer with decimals", ParInteger, -1, "TextBox", "1,5", false},
        {"undefined", ParUndefined, 1, "TextBox", "abc", true},
        {"text", ParString, -1, "TextBox", "abc", true},
    };
    core::DecimalSeparatorScope scope(",");
    ui::Form form("frmTest");
    ui::TextBox& box = form.Add<ui::TextBox>("TextBoxWidth");
    for (const ControlCase& c : cases) {
        clRParameter par = WithUnit(c.unit);
        switch (c.type) {
            case ParDouble: par.SetValue3(1); break;
            case ParInteger: par.SetValue2(1); break;
            case ParString: par.SetValue4("x"); break;
            default: break;
        }
        par.SetControl(&box);
        box.SetText(c.text);
        EXPECT_EQ(par.IsCorrectParControlValue(c.controlType), c.correct) << c.name;
    }

    clRParameter unbound = WithUnit(UnitCode::Length);
    unbound.SetValue3(1);
    EXPECT_THROW(unbound.IsCorrectParControlValue("TextBox"), core::NullError);
    EXPECT_TRUE(unbound.IsCorrectParControlValue("OptionButton"));

    ui::ListBox& list = form.Add<ui::ListBox>("ListBoxWidth");  // nothing selected: Null
    unbound.SetControl(&list);
    EXPECT_FALSE(unbound.IsCorrectParControlValue("ListBox"));
}

TEST_F(ParameterTest, CopyFromTakesEveryFieldAndTheNameOnlyWhenAsked) {
    ui::Form form("frmTest");
    ui::TextBox& box = form.Add<ui::TextBox>("TextBoxHeight");
    clRParameter source = WithUnit(UnitCode::Length);
    source.SetControl(&box);
    source.SetControlName("TextBoxHeight");
    source.SetParName("Height");
    source.SetParDescription("TextBoxHeight/Height");
    source.SetIsReadOnly(true);
    source.SetIsOptional(true);
    source.SetIsForEachBay(true);
    source.SetRangeLimited(true);
    source.SetRangeMin(1);
    source.SetRangeMax(9);
    source.SetStringValue("6.5", true);
    source.SetTextValue("6.50");
    source.SetCalculatedValue(true);

    for (const bool copyName : {false, true}) {
        clRParameter copy;
        copy.SetParName("2HEIGHT");
        copy.CopyFrom(source, copyName);
        EXPECT_EQ(copy.ParName(), copyName ? "Height" : "2HEIGHT");
        EXPECT_EQ(copy.Control(), &box);
        EXPECT_EQ(copy.ControlName(), "TextBoxHeight");
        EXPECT_EQ(copy.ParDescription(), "TextBoxHeight/Height");
        EXPECT_TRUE(copy.IsReadOnly() && copy.IsOptional() && copy.IsForEachBay() && copy.RangeLimited());
        EXPECT_EQ(copy.RangeMin(), 1);
        EXPECT_EQ(copy.RangeMax(), 9);
        EXPECT_EQ(copy.Unit(), UnitCode::Length);
        EXPECT_EQ(copy.ParType(), ParDouble);
        EXPECT_EQ(copy.AsDouble(), 6.5);
        EXPECT_EQ(copy.TextValue(), "6.50");
        EXPECT_TRUE(copy.CalculatedValue());
    }
}

}  // namespace
