#include "framework/params/modBays.h"

#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParamDB.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <vector>

namespace modBays {

namespace {

int16_t BayCount(const ParametersCollection& Params) {
    const clRParameter* count = Params.BaseItem(BayCountName());
    return count ? count->AsInteger() : 0;
}

// The template's bay count: its count row, one bay without it.
int16_t TemplateBayCount(const ParametersCollection& TemplateParams) {
    const clRParameter* count = TemplateParams.BaseItem(BayCountName());
    return count ? count->AsInteger() : 1;
}

std::vector<clRParameter*> BayBaseParams(const ParametersCollection& Params) {
    std::vector<clRParameter*> bases;
    for (clRParameter& par : Params) {
        if (IsBayBaseParam(Params, par)) bases.push_back(&par);
    }
    return bases;
}

std::string BayParName(int32_t bay, const std::string& baseName) { return std::to_string(bay) + baseName; }

// Bay `bay`'s copy of a base parameter, made or overwritten as a copy of `from` (without its name).
clRParameter& PutBayCopy(ParametersCollection& Params, int32_t bay, const std::string& baseName,
                         const clRParameter& from) {
    const std::string name = BayParName(bay, baseName);
    clRParameter* copy = Params.BaseItem(name);
    if (!copy) copy = &Params.Add(name);
    copy->CopyFrom(from, false);
    return *copy;
}

// A template's value as a template read gives it: the value, then the computed flag and the text as
// typed. A value the parameter cannot take leaves the parameter as it was.
void TakeValue(clRParameter& par, clRParameter& source) {
    clRParameter taken;
    taken.CopyFrom(par, true);
    taken.SetStringValue(source.AsString(false), false);
    taken.SetCalculatedValue(source.CalculatedValue());
    taken.SetTextValue(source.TextValue());
    par.CopyFrom(taken, false);
}

// Builds the renumbered set beside the old one and then puts it in place, so that a failure leaves
// Params as it was. The copies of dropBay (when above 0) are left out; every per-bay copy whose bay
// is at least position moves by step.
void Renumber(ParametersCollection& Params, int16_t dropBay, int16_t position, int16_t step) {
    if (position + step < 1) throw core::ArgumentError("Bays cannot be renumbered below bay 1");
    ParametersCollection rebuilt;
    bool renumbered = false;
    int16_t highest = 0;
    for (const clRParameter& par : Params) {
        int16_t bay = Params.GetParamBay(par);
        if (dropBay > 0 && bay == dropBay) continue;
        std::string name = par.ParName();
        if (bay > 0 && bay >= position) {
            bay = core::ToInt16(bay + step);
            name = BayParName(bay, Params.ParamBaseName(name));
            renumbered = true;
        }
        rebuilt.Add(name).CopyFrom(par, false);
        highest = std::max(highest, bay);
    }
    if (!renumbered && step > 0) highest = core::ToInt16(highest + step);
    if (clRParameter* count = rebuilt.BaseItem(BayCountName())) count->SetValue2(highest);
    Params.Clear();
    Params.CopyFrom(rebuilt);
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void InitBays(const std::string& prefix, ui::ListBox* listBox, ui::ComboBox* comboBox) {
    State& s = state();
    s.bayPrefix = prefix;
    s.listBox = listBox;
    s.comboBox = comboBox;
}

std::string GetBayPrefix() { return state().bayPrefix; }
std::string BayCountName() { return GetBayPrefix() + "Count"; }
std::string BayNameName() { return GetBayPrefix() + "Name"; }
std::string BayDescriptionName() { return GetBayPrefix() + "Description"; }

void SetNewBayText(const std::string& name, const std::string& description) {
    state().newBayName = name;
    state().newBayDesc = description;
}

std::string GetNewBayName() { return state().newBayName; }
std::string GetNewBayDesc() { return state().newBayDesc; }

bool IsBayBaseParam(const ParametersCollection& Params, const clRParameter& par) {
    if (!par.IsForEachBay()) return false;
    try {
        return Params.ParamBaseName(par.ParName()) == par.ParName();
    } catch (const core::Error&) {
        return false;  // a bay number beyond 16 bits: a copy, if anything
    }
}

void ShiftBays(ParametersCollection& Params, int16_t position, int16_t step) { Renumber(Params, 0, position, step); }

void InsertBays(ParametersCollection& Params, int16_t position, int16_t source, int16_t n) {
    if (n < 1) throw core::ArgumentError("The number of bays to insert must be at least 1");
    if (position < 1 || position > BayCount(Params) + 1) {
        throw core::ArgumentError("No bay can be inserted at position " + std::to_string(position));
    }
    // The source bay's values by base name, taken before the renumbering may move that bay.
    ParametersCollection sourceValues;
    if (source > 0) {
        for (const clRParameter& par : Params) {
            if (Params.GetParamBay(par) == source) sourceValues.Add(Params.ParamBaseName(par.ParName())).CopyFrom(par, false);
        }
    }
    ShiftBays(Params, position, n);

    const std::vector<clRParameter*> bases = BayBaseParams(Params);
    for (int32_t bay = position; bay < position + n; ++bay) {
        for (const clRParameter& value : sourceValues) PutBayCopy(Params, bay, value.ParName(), value);
        for (const clRParameter* base : bases) {
            if (!sourceValues.BaseItem(base->ParName())) PutBayCopy(Params, bay, base->ParName(), *base);
        }
        if (core::Trim(GetNewBayName()).empty()) continue;
        if (clRParameter* name = Params.Item(BayParName(bay, BayNameName()))) name->SetStringValue(GetNewBayName(), false);
        if (clRParameter* desc = Params.Item(BayParName(bay, BayDescriptionName()))) {
            desc->SetStringValue(GetNewBayDesc(), false);
        }
    }
    Params.mBay = position;
}

void MergeTemplateBays(ParametersCollection& Params, int16_t position, ParametersCollection& TemplateParams,
                       bool takeGlobals) {
    const int16_t n = TemplateBayCount(TemplateParams);
    if (n <= 0) return;
    try {
        ShiftBays(Params, position, n);
    } catch (const core::Error&) {
        // The bays then go where they fit; the merge goes on.
    }

    if (takeGlobals) {
        for (clRParameter& par : Params) {
            if (par.IsForEachBay() || core::Val(par.ParName()) > 0) continue;
            clRParameter* value = TemplateParams.BaseItem(par.ParName());
            if (!value) continue;
            try {
                TakeValue(par, *value);
            } catch (const core::Error&) {
            }
        }
    }

    const std::vector<clRParameter*> bases = BayBaseParams(Params);
    for (int32_t v = 1; v <= n; ++v) {
        const int32_t bay = position + v - 1;
        for (const clRParameter* base : bases) {
            clRParameter& copy = PutBayCopy(Params, bay, base->ParName(), *base);
            clRParameter* value = TemplateParams.BaseItem(BayParName(v, base->ParName()));
            if (!value) continue;
            try {
                TakeValue(copy, *value);
            } catch (const core::Error&) {
            }
        }
    }
}

void InsertTemplateBays(ParametersCollection& Params, int16_t position, clRParamDB& store,
                        const std::string& TemplateName) {
    const std::string name = core::Trim(TemplateName);
    if (name.empty() || position < 1) return;
    try {
        ParametersCollection templateParams;
        store.ReadPlainTemplateParameters(name, templateParams);
        if (TemplateBayCount(templateParams) <= 0) return;
        MergeTemplateBays(Params, position, templateParams, false);
        Params.mBay = position;
    } catch (const core::Error&) {
    }
}

void DeleteBay(ParametersCollection& Params, int16_t bay) {
    Renumber(Params, bay, core::ToInt16(bay + 1), -1);
    if (bay <= Params.mBay && bay > 1) Params.mBay = core::ToInt16(Params.mBay - 1);
    // Deleting bay 1 keeps the current number, which names no bay when the last one was current:
    // the dialog would then show and take edits for a bay that is never built.
    const int16_t count = BayCount(Params);
    if (count >= 1 && Params.mBay > count) Params.mBay = count;
}

void SwapBays(ParametersCollection& Params, int16_t a, int16_t b) {
    if (a == b) return;
    for (const clRParameter* base : BayBaseParams(Params)) {
        clRParameter* first = Params.Item(BayParName(a, base->ParName()));
        clRParameter* second = Params.Item(BayParName(b, base->ParName()));
        if (!first || !second) continue;
        clRParameter kept;
        kept.CopyFrom(*first, false);
        first->CopyFrom(*second, false);
        second->CopyFrom(kept, false);
    }
}

}  // namespace modBays
