#pragma once

#include "framework/hostlink/HostEngines.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class ParametersCollection;
class clRParameter;

// The note variables that the host does not know itself, answered from the running wizard while
// the host fills the note's fragments:
// - counters that letter the note's blocks and step through the bays ("QV_BLOCK_START",
//   "QV_BAY_END", ...); "QV_LASTCOLUMN_START" moves BayNo to the building's last column line
//   (the right column of the last bay, line count + 1, which "QV_BAY_END" never reaches) for the
//   column-line items, and "QV_LASTCOLUMN_END" moves it back to where it was;
// - any parameter as "QV_" followed by its name, in display units, a per-bay parameter for the bay
//   being printed (BayNo); "QV_UNIT" names the unit of the last parameter answered;
// - the running program's computed items as "QVX_" followed by the item's name, answered by the
//   evaluator that the program installs (SetNoteItemEvaluator).
// Names compare without regard to case. The counters carry over from note to note: only
// "QV_PRINTSTART", SetBlockNo and reading the bay count ("QV_BAYCOUNT") restart them.
//
// An answer that fails (the dialog is gone, a parameter cannot be read) is False with the value
// untouched, so that the host goes on with the rest of the note.
class clRNoteVariables : public hostlink::IKalvoVariableMngrExtension {
public:
    // The parameter set read at each call; by default the running main dialog's (core::Error when
    // there is none).
    using ParamsSource = std::function<ParametersCollection&()>;
    explicit clRNoteVariables(ParamsSource params = {});

    // The bay (span) being printed, from 1.
    int16_t BayNo() const { return BayNo_; }
    void SetBayNo(int16_t bay) { BayNo_ = bay; }
    // The unit name of the last parameter or item answered: the answer of "QV_UNIT".
    const std::string& UnitName4LastParameter() const { return UnitName4LastParameter_; }
    void SetUnitName4LastParameter(std::string name) { UnitName4LastParameter_ = std::move(name); }

    // Answers nothing: False, the value untouched.
    bool GetIndexedValue(const std::string& Var_name, int32_t Cur_index, int32_t Max_index, std::string& Var_Value) override;
    bool GetValue(const std::string& Var_name, std::string& Var_Value) override;

    // For the note-item evaluators. True when some bay 1 .. count has the per-bay switch set.
    bool ParamSetForAnyBay(const std::string& ParamName);
    // True when some bay 1 .. count has a type picked in the per-bay parameter: a whole number
    // other than 0 (a bracing type), or a switch that is set.
    bool ParamPickedForAnyBay(const std::string& ParamName);
    // A type is picked in the parameter: a whole number other than 0, or a switch that is set.
    static bool IsPicked(const clRParameter& par);
    // True when some bay 1 .. count holds a text (without unit conversion) other than ParamValue.
    bool ParamTextDifferentForAnyBay(const std::string& ParamName, const std::string& ParamValue);
    // The copy of bay BayNo of a parameter; nullptr while BayNo is not a bay of the building (it
    // may be left over from a longer building's note) or when no such parameter exists.
    clRParameter* CurrentBayParam(const std::string& ParamName);
    // Restarts the block letters at a block number; whether a block is open stays as it is.
    void SetBlockNo(int16_t block) { BlockNo_ = block; }
    // Var_name begins with Prefix, any case.
    static bool IsPrefix(const std::string& Var_name, const std::string& Prefix);

    // The parameter set read, anew at each call.
    ParametersCollection& Params();
    // The bay count of that set; core::Error when the count parameter is missing.
    int16_t BayCount();
    // A bay of the building: 1 .. the bay count.
    bool IsBay(int16_t bay) { return bay >= 1 && bay <= BayCount(); }

private:
    // The answer of GetValue; any error passes.
    bool Answer(const std::string& Var_name, std::string& Var_Value);
    bool ParameterValue(const std::string& Var_name, std::string& Var_Value);
    // Whether any of the named parameters holds text other than blanks.
    bool AnyText(std::initializer_list<const char*> names);

    ParamsSource params_;
    int16_t BayNo_ = 1;
    std::string UnitName4LastParameter_;
    int16_t BlockNo_ = 0;
    // Both start open, so that the first END of a fresh object advances its counter.
    bool IsBlockStarted_ = true;
    bool IsBayStarted_ = true;
    // The bay the note was at when it moved to the last column line, until it moves back.
    std::optional<int16_t> BayBeforeLastColumn_;
};

// A parameter's value as the note writes it (docs/notes.md, "Numbers of the note"): in the
// parameter's display unit, a length of the structure to the centimetre and the altitude to the
// metre at most (never more decimals than the unit's), every other number with its unit's
// decimals; a value in base units in place of the parameter's own when given.
std::string NoteValueText(clRParameter& par, std::optional<double> baseValue = std::nullopt);

// The running program's evaluator of the "QVX_" items: the item name (without "QVX_") and the
// answer, in and out; True when it answers. None installed: every item answers False.
using NoteItemEvaluator = std::function<bool(clRNoteVariables& vars, const std::string& item, std::string& value)>;
void SetNoteItemEvaluator(NoteItemEvaluator evaluator);
