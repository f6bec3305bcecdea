#include "framework/workflow/clRNoteVariables.h"

#include "framework/forms/NoteLanguage.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modMain.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/ui/Control.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

NoteItemEvaluator& Evaluator() {
    static NoteItemEvaluator evaluator;
    return evaluator;
}

ParametersCollection& RunningDialogParams() {
    WizardDialog* dialog = modMain::state().MainForm;
    if (!dialog) throw core::NullError("The note variables have no main dialog to read");
    return dialog->ParamForm().Params();
}

// The letter of a block: "a" for block 0, "b" for 1, ...
std::string BlockLetter(int16_t block) {
    const int code = 'a' + block;
    if (code < 0 || code > 127) throw core::ArgumentError("No block letter for block " + std::to_string(block));
    return std::string(1, static_cast<char>(code));
}

// The finest step, in metres, in which the note writes a length: the centimetre, and the
// altitude, which the climate rules read by the metre, to the metre.
double LengthResolution(const clRParameter& par) { return core::UCase(par.ParName()) == "ALTITUDE" ? 1.0 : 0.01; }

}  // namespace

std::string NoteValueText(clRParameter& par, std::optional<double> baseValue) {
    const bool length = par.ParType() == ParDouble && par.Unit() == UnitCode::Length;
    if (!length) return baseValue ? par.AsString(true, true, *baseValue) : par.AsString(true);
    if (!baseValue && core::Trim(par.AsString(false)).empty()) return "";
    // The decimals that write the resolution in the display unit: 2 for centimetres shown in
    // metres, 0 in millimetres; never more than the unit's own.
    const double steps = std::log10(par.UnitCoef() / LengthResolution(par));
    const int32_t decimals = std::clamp(static_cast<int32_t>(std::lround(steps)), 0, std::max(par.UnitPrec(), 0));
    const double value = baseValue ? par.AsDouble(true, true, *baseValue) : par.AsDouble(true);
    return core::FormatFixed(value, decimals);
}

void SetNoteItemEvaluator(NoteItemEvaluator evaluator) { Evaluator() = std::move(evaluator); }

clRNoteVariables::clRNoteVariables(ParamsSource params) : params_(std::move(params)) {}

ParametersCollection& clRNoteVariables::Params() { return params_ ? params_() : RunningDialogParams(); }

int16_t clRNoteVariables::BayCount() {
    const std::string name = modBays::BayCountName();
    clRParameter* count = Params().Item(name);
    if (!count) throw core::NullError("The parameters have no " + name);
    return count->AsInteger();
}

bool clRNoteVariables::GetIndexedValue(const std::string&, int32_t, int32_t, std::string&) { return false; }

bool clRNoteVariables::GetValue(const std::string& Var_name, std::string& Var_Value) {
    // Answered into a copy: an answer that fails part-way leaves the host's value as it came.
    std::string value = Var_Value;
    bool answered = false;
    try {
        answered = Answer(Var_name, value);
    } catch (const std::exception&) {
        return false;
    }
    Var_Value = std::move(value);
    return answered;
}

bool clRNoteVariables::Answer(const std::string& Var_name, std::string& Var_Value) {
    const std::string name = core::UCase(Var_name);
    if (name == "REPORT_PAGE_COUNT") return false;  // the host's own
    if (name == "QV_BLOCK_START") {
        IsBlockStarted_ = true;
        Var_Value = BlockLetter(BlockNo_);
    } else if (name == "QV_BLOCK_END") {
        if (IsBlockStarted_) {
            IsBlockStarted_ = false;
            ++BlockNo_;
        }
        Var_Value.clear();
    } else if (name == "QV_PRINTSTART") {
        BlockNo_ = 0;
        Var_Value.clear();
    } else if (name == "QV_BAY_START") {
        IsBayStarted_ = true;
        Var_Value.clear();
    } else if (name == "QV_BAY_END") {
        if (IsBayStarted_) {
            // Never past the last bay.
            if (BayNo_ < BayCount()) ++BayNo_;
            IsBayStarted_ = false;
        }
        Var_Value.clear();
    } else if (name == "QV_LASTCOLUMN_START") {
        // The right column of the last bay is a column line of its own, count + 1, which the bay
        // steps never reach; the note describes it within the last bay and then goes back.
        const auto lastLine = static_cast<int16_t>(BayCount() + 1);
        if (!BayBeforeLastColumn_) BayBeforeLastColumn_ = BayNo_;
        BayNo_ = lastLine;
        Var_Value.clear();
    } else if (name == "QV_LASTCOLUMN_END") {
        if (BayBeforeLastColumn_) BayNo_ = *std::exchange(BayBeforeLastColumn_, std::nullopt);
        Var_Value.clear();
    } else if (name == "QV_BAYCOUNT+1") {
        Var_Value = std::to_string(BayCount() + 1);
    } else if (name == "QV_NUMBEROFFRAMES-1") {
        clRParameter* frames = Params().Item("NumberOfFrames");
        if (!frames) throw core::NullError("The parameters have no NumberOfFrames");
        Var_Value = std::to_string(frames->AsInteger() - 1);
    } else if (name == "QV_ISLASTBAY") {
        Var_Value = BayCount() == BayNo_ ? "1" : "0";
    } else if (name == "QV_ONLYONEBAY") {
        Var_Value = BayCount() == 1 ? "1" : "0";
    } else if (name == "QV_UNIT") {
        Var_Value = UnitName4LastParameter_;
    } else if (name == "QV_ISTITLE") {
        // The note's title and address lines (host variables 8 and 7) stand only when the
        // project has that data.
        Var_Value = AnyText({"Title"}) ? "1" : "0";
    } else if (name == "QV_ISADDRESS") {
        Var_Value = AnyText({"Address", "City"}) ? "1" : "0";
    } else if (IsPrefix(name, "QV_")) {
        return ParameterValue(Var_name, Var_Value);
    } else if (IsPrefix(name, "QVX_")) {
        const NoteItemEvaluator& evaluator = Evaluator();
        return evaluator && evaluator(*this, Var_name.substr(4), Var_Value);
    } else {
        Var_Value = Var_name;  // not ours: the text stays in the note as written
    }
    return true;
}

bool clRNoteVariables::AnyText(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        clRParameter* par = Params().Item(name);
        if (par && !core::Trim(par->AsString(false)).empty()) return true;
    }
    return false;
}

bool clRNoteVariables::ParameterValue(const std::string& Var_name, std::string& Var_Value) {
    ParametersCollection& params = Params();
    const std::string countName = modBays::BayCountName();
    const std::string name = core::UCase(Var_name) == "QV_BAYCOUNT" ? countName : Var_name.substr(3);
    clRParameter* par = params.BaseItem(name);
    if (par && par->IsForEachBay()) {
        // The bay being printed, not the one selected in the dialog. A BayNo that is no bay of this
        // building answers nothing rather than make a copy of a bay that does not exist.
        if (!IsBay(BayNo_)) {
            Var_Value.clear();
            return false;
        }
        par = params.Item(std::to_string(BayNo_) + params.ParamBaseName(name));
    }
    // Reading the count restarts the bays of the note.
    if (core::UCase(name) == core::UCase(countName)) BayNo_ = 1;
    if (!par) {
        Var_Value.clear();
        return false;
    }
    const ui::Control* control = par->Control();
    if (par->ParType() == ParBoolean && control && !control->Enabled()) {
        Var_Value = "0";  // a switch the dialog does not offer now is off
    } else {
        Var_Value = NoteValueText(*par);
        // A bay named as the wizard names a new one reads in the note's language.
        if (core::UCase(params.ParamBaseName(name)) == core::UCase(modBays::BayNameName())) {
            Var_Value = NoteLanguage::BayName(Var_Value, "lbBay");
        } else if (control && control->Kind() == ui::ControlKind::ComboBox) {
            Var_Value = NoteLanguage::MainDialogItemText(Var_Value);
        }
    }
    UnitName4LastParameter_ = par->UnitName();
    return true;
}

bool clRNoteVariables::ParamSetForAnyBay(const std::string& ParamName) {
    ParametersCollection& params = Params();
    const int16_t count = BayCount();
    for (int16_t bay = 1; bay <= count; ++bay) {
        const clRParameter* par = params.Item(std::to_string(bay) + ParamName);
        if (par && par->AsBoolean()) return true;
    }
    return false;
}

bool clRNoteVariables::IsPicked(const clRParameter& par) { return par.AsBoolean() || par.AsInteger() != 0; }

bool clRNoteVariables::ParamPickedForAnyBay(const std::string& ParamName) {
    ParametersCollection& params = Params();
    const int16_t count = BayCount();
    for (int16_t bay = 1; bay <= count; ++bay) {
        const clRParameter* par = params.Item(std::to_string(bay) + ParamName);
        if (par && IsPicked(*par)) return true;
    }
    return false;
}

bool clRNoteVariables::ParamTextDifferentForAnyBay(const std::string& ParamName, const std::string& ParamValue) {
    ParametersCollection& params = Params();
    const int16_t count = BayCount();
    for (int16_t bay = 1; bay <= count; ++bay) {
        clRParameter* par = params.Item(std::to_string(bay) + ParamName);
        if (par && par->AsString(false) != ParamValue) return true;
    }
    return false;
}

clRParameter* clRNoteVariables::CurrentBayParam(const std::string& ParamName) {
    if (!IsBay(BayNo_)) return nullptr;
    return Params().Item(std::to_string(BayNo_) + ParamName);
}

bool clRNoteVariables::IsPrefix(const std::string& Var_name, const std::string& Prefix) {
    return Var_name.size() >= Prefix.size() && core::UCase(Var_name.substr(0, Prefix.size())) == core::UCase(Prefix);
}
