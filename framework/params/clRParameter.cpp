#include "framework/params/clRParameter.h"

#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/params/modWinSettings.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/ui/Control.h"

#include <cmath>

namespace {

constexpr size_t kPointCoordinates = 3;

std::string UnitKey(int16_t unit) { return "U" + std::to_string(unit); }

// A stored ratio value as it is shown: anything outside (0, 1) counts as 1/100 (a parameter that
// held no ratio yet).
double ShownRatio(double value) { return (value <= 0 || value >= 1) ? 0.01 : value; }

// 1/n with n from above 1 to the largest denominator (a hair of rounding allowed at the top, so that
// the bare 0.000001 passes as 1/1000000).
bool IsRatioDenominator(double n) { return std::isfinite(n) && n > 1 && n <= kLargestRatioDenominator * (1 + 1e-12); }

// A value given as a number must be a ratio the texts can carry.
void CheckRatioValue(double value) {
    if (!IsRatioDenominator(1.0 / ShownRatio(value))) {
        throw core::OverflowError("The ratio " + core::FormatGeneral(value) + " is beyond 1/" +
                                  core::FormatGeneral(kLargestRatioDenominator));
    }
}

double FromBaseUnits(double value, double coefficient) { return coefficient != 0 ? value / coefficient : value; }

bool IsTextControlType(const std::string& controlType) {
    return core::IEquals(controlType, "TextBox") || core::IEquals(controlType, "ListBox") ||
           core::IEquals(controlType, "ComboBox");
}

}  // namespace

std::optional<double> ReadRatioText(const std::string& text) {
    const std::string trimmed = core::Trim(text);
    if (!trimmed.empty() && (trimmed[0] == '1' || trimmed[0] == 'L' || trimmed[0] == 'l')) {
        size_t slash = 1;
        while (slash < trimmed.size() && trimmed[slash] == ' ') ++slash;
        if (slash < trimmed.size() && trimmed[slash] == '/') {
            const std::optional<double> n = core::ParseNumber(std::string_view(trimmed).substr(slash + 1));
            if (!n || !IsRatioDenominator(*n)) return std::nullopt;
            return 1.0 / *n;
        }
    }
    const std::optional<double> bare = core::ParseNumber(trimmed);
    if (!bare || !(*bare > 0 && *bare < 1) || !IsRatioDenominator(1.0 / *bare)) return std::nullopt;
    return *bare;
}

// ---- Units ----

ECKalvoUnit* clRParameter::UnitEntry() const { return UnitsCache().Item(UnitKey(unit_)); }

double clRParameter::UnitCoef() {
    ECKalvoUnit* unit = UnitEntry();
    if (!unit) return 1;
    const double coefficient = unit->UnitCoef();
    if (coefficient > 0 && unit->OldUnitCoef() > 0) textValue_.clear();
    return coefficient;
}

int32_t clRParameter::UnitPrec() const {
    ECKalvoUnit* unit = UnitEntry();
    return unit ? unit->UnitPrec() : 0;
}

bool clRParameter::UnitE() const {
    ECKalvoUnit* unit = UnitEntry();
    return unit ? unit->UnitE() : false;
}

std::string clRParameter::UnitName() const {
    ECKalvoUnit* unit = UnitEntry();
    return unit ? unit->UnitName() : std::string();
}

// ---- Setting values ----

void clRParameter::SetValue1(bool val) {
    value_ = val;
    parType_ = ParBoolean;
}

void clRParameter::SetValue2(int16_t val) {
    value_ = val;
    parType_ = ParInteger;
}

void clRParameter::SetValue3(double val, bool ConvertToBaseUnits) {
    double value = val;
    if (ConvertToBaseUnits) value *= UnitCoef();
    // A parameter holds numbers that the model and the files can hold.
    if (!std::isfinite(value)) throw core::OverflowError("Overflow");
    if (unit_ == UnitCode::Ratio) CheckRatioValue(value);
    value_ = value;
    parType_ = ParDouble;
}

void clRParameter::SetValue4(std::string val) {
    value_ = std::move(val);
    parType_ = ParString;
}

double clRParameter::DoubleVal(const std::string& ParValue) const { return gGeom().DoubleVal(ParValue); }

// The steps run one after the other: a step may change the type that the next one tests.
void clRParameter::SetStringValue(const std::string& ParValue, bool ConvertToBaseUnits) {
    if (parType_ == ParBoolean) SetValue1(core::Val(ParValue) != 0);

    if (parType_ == ParDouble || unit_ >= 0) {
        if (core::Trim(ParValue).empty()) {
            value_ = ParValue;
        } else if (unit_ == UnitCode::Ratio) {
            SetRatioText(ParValue);
        } else if (unit_ == UnitCode::Point) {
            SetNumbersText(gGeom().GetPoint(ParValue), kPointCoordinates, ConvertToBaseUnits);
        } else if (unit_ == UnitCode::LengthsList) {
            clRGeom::Array lengths;
            const int16_t count = gGeom().GetLengthsList(ParValue, lengths);
            SetNumbersText(lengths, static_cast<size_t>(count), ConvertToBaseUnits);
        } else {
            SetValue3(DoubleVal(ParValue), ConvertToBaseUnits);
        }
    }

    if (parType_ == ParInteger) SetValue2(core::ToInt16(core::Val(ParValue)));
    if (parType_ == ParString) SetValue4(ParValue);
    if (parType_ == ParUndefined) value_ = ParValue;
}

// A text that is no ratio leaves the value as it was and raises an error, as a count beyond 16 bits
// does: the page check names the box, and no other limit reaches the model.
void clRParameter::SetRatioText(const std::string& text) {
    const std::optional<double> ratio = ReadRatioText(text);
    if (!ratio) throw core::ArgumentError("\"" + text + "\" is no displacement ratio 1/n");
    value_ = *ratio;
    parType_ = ParDouble;
}

// Points and lists are kept in base units with every digit, so that a value typed in a unit with
// few decimals (150.5 cm) comes back unchanged; the text uses "." and reads back in any locale.
void clRParameter::SetNumbersText(const clRGeom::Array& numbers, size_t count, bool ConvertToBaseUnits) {
    const double coefficient = (ConvertToBaseUnits && count > 0) ? UnitCoef() : 1;
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += core::FormatInvariant(ConvertToBaseUnits ? numbers[i] * coefficient : numbers[i]);
    }
    value_ = std::move(text);
    parType_ = ParDouble;
}

// ---- Texts and values ----

std::string clRParameter::FormatDouble(double val, bool ConvertFromBaseUnits) const {
    if (unit_ == UnitCode::Ratio) {
        const double ratio = val <= 0 ? 1 : val;
        return "1/" + core::FormatGeneral(1.0 / ratio);
    }
    if (ConvertFromBaseUnits) {
        const int32_t decimals = UnitPrec();
        if (decimals > 0) return core::FormatFixed(val, decimals);
    }
    return core::FormatGeneral(val);
}

std::string clRParameter::StoredText() const {
    if (value_.IsString()) return value_.stringValue();
    try {
        return core::CStr(value_);
    } catch (const core::Error&) {
        return "";
    }
}

std::string clRParameter::NumbersText(int16_t unit) const {
    return (parType_ == ParDouble && unit_ == unit) ? StoredText() : std::string();
}

std::string clRParameter::AsString(bool ConvertFromBaseUnits, bool CalcExternalValue, double ExternalValue) {
    if (core::Trim(StoredText()).empty()) return "";
    switch (parType_) {
        case ParString:
        case ParUndefined: return StoredText();
        case ParBoolean: return AsBoolean() ? "1" : "0";
        case ParInteger: return core::SignedIntText(AsInteger());
        case ParDouble:
            if (unit_ == UnitCode::Ratio) return AsStringDisplacement();
            if (unit_ == UnitCode::Point) return AsStringPoint(ConvertFromBaseUnits);
            if (unit_ == UnitCode::LengthsList) return AsStringLengthList(ConvertFromBaseUnits);
            return FormatDouble(AsDouble(ConvertFromBaseUnits, CalcExternalValue, ExternalValue), ConvertFromBaseUnits);
    }
    return "";
}

std::string clRParameter::AsStringDisplacement() const {
    double value = 0;
    if (parType_ == ParDouble && unit_ == UnitCode::Ratio) {
        try {
            value = core::CDbl(value_);
        } catch (const core::Error&) {
        }
    }
    const double n = 1.0 / ShownRatio(value);
    const double whole = core::RoundHalfEven(n);
    // A whole n that still reads back as a ratio; else n as it is (1/1.43 would round to 1/1).
    if (whole > 1 && IsRatioDenominator(whole)) return "1/" + std::to_string(static_cast<int64_t>(whole));
    if (IsRatioDenominator(n)) return "1/" + core::FormatGeneral(n);
    // Only a ratio stored before its unit became a ratio can get here; it reads 1/0.
    return "1/0";
}

std::string clRParameter::JoinFormatted(const clRGeom::Array& numbers, size_t count, bool ConvertFromBaseUnits) {
    std::string text;
    try {
        const double coefficient = (ConvertFromBaseUnits && count > 0) ? UnitCoef() : 1;
        for (size_t i = 0; i < count; ++i) {
            const double number = ConvertFromBaseUnits ? FromBaseUnits(numbers[i], coefficient) : numbers[i];
            const std::string formatted = FormatDouble(number, ConvertFromBaseUnits);
            text += (i > 0 ? " " : "") + formatted;
        }
    } catch (const core::Error&) {
    }
    return text;
}

std::string clRParameter::AsStringPoint(bool ConvertFromBaseUnits) {
    return JoinFormatted(gGeom().GetPoint(NumbersText(UnitCode::Point)), kPointCoordinates, ConvertFromBaseUnits);
}

std::string clRParameter::AsStringLengthList(bool ConvertFromBaseUnits) {
    const clRGeom::Array lengths = AsLengthsList(false);
    const size_t count = lengths.empty() ? 0 : lengths.size() - 1;
    return JoinFormatted(lengths, count, ConvertFromBaseUnits);
}

double clRParameter::AsDouble(bool ConvertFromBaseUnits, bool CalcExternalValue, double ExternalValue) {
    // Each step that fails leaves the number as it was before it.
    double number = 0;
    try {
        if (CalcExternalValue) {
            number = ExternalValue;
        } else if (parType_ == ParDouble) {
            number = core::CDbl(value_);
        } else if (parType_ == ParUndefined) {
            number = DoubleVal(StoredText());
        }
    } catch (const core::Error&) {
    }
    if (ConvertFromBaseUnits) {
        try {
            number = FromBaseUnits(number, UnitCoef());
        } catch (const core::Error&) {
        }
    }
    return number;
}

int16_t clRParameter::AsInteger() const {
    try {
        if (parType_ == ParInteger || parType_ == ParDouble) return core::ToInt16(core::CDbl(value_));
        if (parType_ == ParUndefined) return core::ToInt16(core::Val(StoredText()));
    } catch (const core::Error&) {
    }
    return 0;
}

clRGeom::Array clRParameter::AsPoint(bool ConvertFromBaseUnits) {
    clRGeom::Array point = gGeom().GetPoint(NumbersText(UnitCode::Point));
    if (ConvertFromBaseUnits) {
        try {
            const double coefficient = UnitCoef();
            for (size_t i = 0; i < kPointCoordinates; ++i) point[i] = FromBaseUnits(point[i], coefficient);
        } catch (const core::Error&) {
        }
    }
    return point;
}

clRGeom::Array clRParameter::AsLengthsList(bool ConvertFromBaseUnits) {
    clRGeom::Array lengths;
    try {
        gGeom().GetLengthsList(NumbersText(UnitCode::LengthsList), lengths);
        if (ConvertFromBaseUnits && !lengths.empty()) {
            const double coefficient = UnitCoef();
            // The last element is the 0 that ends the list.
            for (size_t i = 0; i + 1 < lengths.size(); ++i) lengths[i] = FromBaseUnits(lengths[i], coefficient);
        }
    } catch (const core::Error&) {
    }
    return lengths;
}

bool clRParameter::AsBoolean() const {
    if (parType_ == ParBoolean) {
        try {
            return core::CBool(value_);
        } catch (const core::Error&) {
            return false;
        }
    }
    if (parType_ == ParUndefined) return core::Val(StoredText()) != 0;
    return false;
}

bool clRParameter::IsCorrectParControlValue(const std::string& ControlName) const {
    if (!IsTextControlType(ControlName)) return true;
    const bool plainNumber = parType_ == ParDouble && unit_ != UnitCode::Ratio && unit_ != UnitCode::Point &&
                             unit_ != UnitCode::LengthsList;
    if (!plainNumber && parType_ != ParInteger) return true;
    if (!control_) throw core::NullError("No control is bound to the parameter " + parName_);
    // A list without a selection has a Null value: nothing to read, so not a number.
    const core::Variant value = control_->Value();
    const std::string text = value.IsNull() ? std::string() : core::CStr(value);
    return plainNumber ? modWinSettings::IsValidDouble(text) : modWinSettings::IsValidInteger(text);
}

void clRParameter::CopyFrom(const clRParameter& Item, bool CopyParName) {
    control_ = Item.control_;
    parType_ = Item.parType_;
    rangeLimited_ = Item.rangeLimited_;
    rangeMin_ = Item.rangeMin_;
    rangeMax_ = Item.rangeMax_;
    value_ = Item.value_;
    textValue_ = Item.textValue_;
    calculatedValue_ = Item.calculatedValue_;
    isReadOnly_ = Item.isReadOnly_;
    isOptional_ = Item.isOptional_;
    isForEachBay_ = Item.isForEachBay_;
    if (CopyParName) parName_ = Item.parName_;
    parDescription_ = Item.parDescription_;
    controlName_ = Item.controlName_;
    unit_ = Item.unit_;
}
