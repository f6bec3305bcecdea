#pragma once

#include "framework/params/ECKalvoUnit.h"
#include "framework/params/clRGeom.h"

#include "platform/core/Variant.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace ui {
class Control;
}

// The kind of value a parameter holds.
enum ParTypeEnum : int32_t {
    ParUndefined = 0,  // held as the text last given
    ParBoolean = 1,
    ParInteger = 2,  // 16-bit
    ParDouble = 3,   // in base units; a point or a list of lengths as a text of numbers
    ParString = 4,
};

// The largest n of a displacement ratio 1/n: a limit beyond span/1 000 000 (6 micrometres on a 6 m
// span) limits nothing that a design checks, and n stays a short whole number in every text.
constexpr double kLargestRatioDenominator = 1e6;

// A displacement ratio as typed: "1/n" or "L/n" (any case, blanks around "/" allowed) with n a
// number above 1 and at most kLargestRatioDenominator, or a bare number strictly between 0 and 1
// (the ratio itself, as older templates hold it). Nothing for any other text ("1/3OO", "-1/200",
// "2", "nan"): a text that is no ratio is never taken as another one.
std::optional<double> ReadRatioText(const std::string& text);

// One named parameter of a wizard: a typed value kept in the host's base units, the unit code in
// which it is shown, the text as the user typed it, the flags of the parameter definitions and the
// control bound to it. Every conversion between texts, display units and values happens here, with
// the coefficients of the units cache (UnitsCache) and the number readers of clRGeom.
//
// The getters As... never raise: what fails gives 0, False, zeros or the text built so far.
// SetStringValue, FormatDouble and the unit properties pass errors to the caller.
//
// Reading the unit's coefficient (UnitCoef, and every conversion from or to display units) drops the
// text as typed once the host's units have changed (see UnitCoef); that is why those members are not
// const.
class clRParameter {
public:
    // The bound control, not owned: the dialog owns its controls and outlives its parameter set.
    // A record must not be used to reach its control after the control's form is destroyed; per-bay
    // copies share the control of the record they were copied from.
    ui::Control* Control() const { return control_; }
    void SetControl(ui::Control* control) { control_ = control; }

    const std::string& ControlName() const { return controlName_; }
    void SetControlName(std::string name) { controlName_ = std::move(name); }
    const std::string& ParDescription() const { return parDescription_; }
    void SetParDescription(std::string description) { parDescription_ = std::move(description); }
    const std::string& ParName() const { return parName_; }
    void SetParName(std::string name) { parName_ = std::move(name); }

    bool IsReadOnly() const { return isReadOnly_; }
    void SetIsReadOnly(bool value) { isReadOnly_ = value; }
    bool IsOptional() const { return isOptional_; }
    void SetIsOptional(bool value) { isOptional_ = value; }
    bool IsForEachBay() const { return isForEachBay_; }
    void SetIsForEachBay(bool value) { isForEachBay_ = value; }

    // The unit code (UnitCode) in which the value is shown.
    int16_t Unit() const { return unit_; }
    void SetUnit(int16_t unit) { unit_ = unit; }
    // The coefficient of the unit. When the unit was re-initialised after a change of the host's
    // units (its previous coefficient is known), reading it clears TextValue: the text was typed
    // in the old unit, so the control must show the value converted to the new one.
    double UnitCoef();
    int32_t UnitPrec() const;
    // Reported only: formatting does not use the exponent flag.
    bool UnitE() const;
    std::string UnitName() const;

    void SetValue1(bool val);
    void SetValue2(int16_t val);
    // OverflowError, changing nothing, for a ratio (unit 18) whose denominator 1/val, rounded,
    // does not fit 16 bits: it could not be written back as a text.
    void SetValue3(double val, bool ConvertToBaseUnits = false);
    void SetValue4(std::string val);

    // The number a text stands for under the locale, else its leading number, else 0.
    double DoubleVal(const std::string& ParValue) const;
    // Sets the value from a text typed by the user (ConvertToBaseUnits: in display units) or read
    // from a template. OverflowError, changing nothing, for an integer beyond 16 bits or a ratio
    // whose denominator is beyond 16 bits.
    void SetStringValue(const std::string& ParValue, bool ConvertToBaseUnits = false);

    // The range that the building can take, in base units (both ends included); the page check
    // and the relations between dimensions compare values with it.
    double RangeMax() const { return rangeMax_; }
    void SetRangeMax(double value) { rangeMax_ = value; }
    double RangeMin() const { return rangeMin_; }
    void SetRangeMin(double value) { rangeMin_ = value; }
    bool RangeLimited() const { return rangeLimited_; }
    void SetRangeLimited(bool value) { rangeLimited_ = value; }
    // Whether a value in base units is a finite number inside the range (any finite number when
    // the range is not limited).
    bool IsWithinRange(double value) const {
        return std::isfinite(value) && (!rangeLimited_ || (value >= rangeMin_ && value <= rangeMax_));
    }

    // A number as text: "1/n" for a ratio; with ConvertFromBaseUnits and a unit with decimals, in
    // fixed format with those decimals; else in general format. It never divides by the
    // coefficient.
    std::string FormatDouble(double val, bool ConvertFromBaseUnits) const;

    // The value as text: "" for an empty value; a Boolean as "1" or "0"; an integer as " 5" or
    // "-5"; a number in display units when ConvertFromBaseUnits. ExternalValue (in base units)
    // replaces a plain number when CalcExternalValue is set.
    std::string AsString(bool ConvertFromBaseUnits = false, bool CalcExternalValue = false,
                         double ExternalValue = 0);
    // "1/n" for a ratio parameter; "1/100" for anything else.
    std::string AsStringDisplacement() const;
    // "x y z" of a point parameter.
    std::string AsStringPoint(bool ConvertFromBaseUnits = false);
    // The lengths of a list parameter separated by single blanks; "" for none.
    std::string AsStringLengthList(bool ConvertFromBaseUnits = false);
    // 0 for integer, Boolean, text, point and list parameters.
    double AsDouble(bool ConvertFromBaseUnits = false, bool CalcExternalValue = false, double ExternalValue = 0);
    // Halves to even; 0 when the value does not fit 16 bits.
    int16_t AsInteger() const;
    // (x, y, z, 0) of a point parameter; zeros for any other.
    clRGeom::Array AsPoint(bool ConvertFromBaseUnits = false);
    // For k lengths, k + 1 elements: the lengths and a last 0; empty for a list without lengths.
    clRGeom::Array AsLengthsList(bool ConvertFromBaseUnits = false);
    bool AsBoolean() const;

    // Whether the text of the bound control can be read into the parameter: a number for a plain
    // number parameter, a whole number for an integer parameter, when ControlName (a control-type
    // prefix) is "TextBox", "ListBox" or "ComboBox"; True otherwise. NullError when such a check
    // needs the control and none is bound.
    bool IsCorrectParControlValue(const std::string& ControlName) const;

    ParTypeEnum ParType() const { return parType_; }

    // Takes every field of Item, the bound control included; the name only with CopyParName.
    void CopyFrom(const clRParameter& Item, bool CopyParName);

    // Program-internal: the stored value, the text as typed, the computed flag.
    const core::Variant& Value() const { return value_; }
    const std::string& TextValue() const { return textValue_; }
    void SetTextValue(std::string text) { textValue_ = std::move(text); }
    bool CalculatedValue() const { return calculatedValue_; }
    void SetCalculatedValue(bool value) { calculatedValue_ = value; }

private:
    void SetRatioText(const std::string& text);
    void SetNumbersText(const clRGeom::Array& numbers, size_t count, bool ConvertToBaseUnits);
    // The stored value as a text ("" when empty).
    std::string StoredText() const;
    // The stored text of a ParDouble parameter with the given unit; "" for any other.
    std::string NumbersText(int16_t unit) const;
    std::string JoinFormatted(const clRGeom::Array& numbers, size_t count, bool ConvertFromBaseUnits);
    ECKalvoUnit* UnitEntry() const;

    ParTypeEnum parType_ = ParUndefined;
    bool rangeLimited_ = false;
    double rangeMin_ = 0;
    double rangeMax_ = 0;
    core::Variant value_;
    std::string textValue_;
    bool calculatedValue_ = false;
    bool isReadOnly_ = false;
    bool isOptional_ = false;
    bool isForEachBay_ = false;
    std::string parName_;
    std::string parDescription_;
    std::string controlName_;
    ui::Control* control_ = nullptr;
    int16_t unit_ = UnitCode::None;
};
