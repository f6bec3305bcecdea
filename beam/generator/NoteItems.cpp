#include "beam/generator/NoteItems.h"

#include "beam/generator/BeamInputs.h"
#include "beam/generator/BeamServices.h"
#include "framework/forms/NoteLanguage.h"
#include "framework/params/ParametersCollection.h"
#include "framework/workflow/NoteMaterial.h"
#include "framework/workflow/clRNoteVariables.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace beam::modNoteItems {

namespace {

// An item of the span being printed asked while BayNo names no span of the beam (it may be left
// over from a longer beam's note).
class NoSpanBeingPrinted : public core::Error {
public:
    NoSpanBeingPrinted() : core::Error("No span is being printed") {}
};

// The span being printed made the collection's current span, so that the plain per-span names read
// its copies, for as long as the object lives; the dialog's span comes back afterwards.
class PrintedSpan {
public:
    explicit PrintedSpan(clRNoteVariables& vars) : params_(vars.Params()), scope_(params_) {
        if (!vars.IsBay(vars.BayNo())) throw NoSpanBeingPrinted();
        params_.mBay = vars.BayNo();
    }
    ParametersCollection& Params() { return params_; }

private:
    ParametersCollection& params_;
    params::CurrentBayScope scope_;
};

const char* Switch(bool on) { return on ? "1" : "0"; }

// A length in base units written in the display unit of the absolute position parameter, which
// "QV_UNIT" names from now on, as a plain number: the digits it needs and no more ("x = 1.5 m",
// "x = 3 m"), the locale's decimal separator.
std::string DistanceText(clRNoteVariables& vars, ParametersCollection& Params, const std::string& absoluteName,
                         double value) {
    clRParameter* absolute = Params.Item(absoluteName);
    if (!absolute) throw core::NullError("The parameters have no " + absoluteName);
    vars.SetUnitName4LastParameter(absolute->UnitName());
    return core::FormatGeneral(absolute->AsDouble(true, true, value));
}

// A number with a leading blank when it is not negative and a point as decimal separator, whatever
// the locale.
std::string SignedPointText(double value) {
    const std::string text = core::FormatGeneral(value);
    const std::string separator = core::DecimalSeparator();
    std::string signedText = value >= 0 ? " " : "";
    const size_t at = separator == "." ? std::string::npos : text.find(separator);
    if (at == std::string::npos) return signedText + text;
    return signedText + text.substr(0, at) + "." + text.substr(at + separator.size());
}

std::optional<std::string> ProjectItem(const std::string& item) {
    if (std::optional<std::string> material = ::modNoteItems::GetMaterialItemValue(item)) return material;
    if (item == "STANDARD") return ::modNoteItems::GetProjectCode(host::CodeKind::Design);
    if (item == "LOADSCODE") return ::modNoteItems::GetProjectCode(host::CodeKind::Combinations);
    return std::nullopt;
}

double TotalLength(clRNoteVariables& vars) {
    ParametersCollection& params = vars.Params();
    const params::CurrentBayScope scope(params);
    const int16_t spans = vars.BayCount();
    double total = 0;
    for (int16_t span = 1; span <= spans; ++span) {
        params.mBay = span;
        total += params::ReadDouble(params, "BeamLength");
    }
    return total;
}

// Items of the whole beam.
std::optional<std::string> BeamItem(clRNoteVariables& vars, const std::string& item) {
    const auto anySpan = [&](std::initializer_list<const char*> switches) {
        for (const char* name : switches) {
            if (vars.ParamSetForAnyBay(name)) return "1";
        }
        return "0";
    };
    if (item == "ISDEADLOAD") return anySpan({"ForceDeadLoad", "UniformDeadLoad", "TrapezoidalDeadLoad", "MomentDeadLoad"});
    if (item == "ISLIVELOAD") return anySpan({"ForceLiveLoad", "UniformLiveLoad", "TrapezoidalLiveLoad", "MomentLiveLoad"});
    // The other two actions the combinations take: the self weight (G) and the temperature (T).
    if (item == "ISSELFWEIGHT") return anySpan({"SelfWeight"});
    if (item == "ISTHERMALLOAD") return anySpan({"IsThermalLoad"});
    // The beam's note is that of one plane model printed alone.
    if (item == "IS1STPRINT" || item == "IS3D" || item == "MPRINTIDX") return "1";
    if (item == "IS2DORPURLINS") return "0";
    if (item == "TOTALLENGTH") return SignedPointText(TotalLength(vars));
    return std::nullopt;
}

// The count items of a load family: words[j] answers "1" when the dead set's count is first + j,
// the same word followed by "L" for the live set.
struct CountFamily {
    std::vector<const char*> words;
    SetNames (*set)(bool live);
    int32_t limit;
    int32_t first;
};

std::optional<std::string> CountItem(clRNoteVariables& vars, const std::string& item) {
    static const CountFamily families[] = {
        {{"ONEFORCE", "TWOFORCES", "THREEFORCES", "FOURFORCES", "FIVEFORCES"}, ForceSet, kMaxForces, 1},
        {{"ONEMOMENT", "TWOMOMENTS", "THREEMOMENTS", "FOURMOMENTS", "FIVEMOMENTS"}, MomentSet, kMaxMoments, 1},
        {{"ONEUNIFORM", "TWOUNIFORM", "THREEUNIFORM"}, UniformSet, kMaxUniformLoads, 1},
        {{"TWOPOINTS", "THREEPOINTS", "FOURPOINTS"}, TrapezoidalSet, kNoLimit, 2},
    };
    for (const CountFamily& family : families) {
        for (size_t j = 0; j < family.words.size(); ++j) {
            const std::string word = family.words[j];
            if (item != word && item != word + "L") continue;
            PrintedSpan span(vars);
            const int32_t count = Count(span.Params(), family.set(item != word).count, family.limit);
            return Switch(count == family.first + static_cast<int32_t>(j));
        }
    }
    return std::nullopt;
}

// The span being printed as the span list shows it: its number, then " : " and its name when it has
// one. Inserted and copied spans take the name of the span they copy, so only the number tells two
// such spans apart.
std::optional<std::string> SpanTitleItem(clRNoteVariables& vars, const std::string& item) {
    if (item != "SPANTITLE") return std::nullopt;
    PrintedSpan span(vars);
    std::string title = std::to_string(vars.BayNo());
    const std::string name = NoteLanguage::BayName(core::Trim(params::ReadText(span.Params(), "SpanName")), "lbBay");
    if (!name.empty()) title += " : " + name;
    return title;
}

std::optional<std::string> SupportItem(clRNoteVariables& vars, const std::string& item) {
    struct End {
        const char* textItem;
        const char* flagItem;
        const char* support;
        const char* release;
    };
    static const End ends[] = {{"SUPPLEFT", "ISSUPPORTLEFT", "SupportLeft", "ReleaseLeft"},
                               {"SUPPRIGHT", "ISSUPPORTRIGHT", "SupportRight", "ReleaseRight"}};
    for (const End& end : ends) {
        const bool text = item == end.textItem;
        if (!text && item != end.flagItem) continue;
        PrintedSpan span(vars);
        const std::string support = params::ReadText(span.Params(), end.support);
        if (text) return NoteLanguage::MainDialogItemText(support);
        // The generator writes a support of its own fixities for these captions, at an end that is
        // not released.
        const bool known = support == DialogCaption("LabelSupportFixed") ||
                           support == DialogCaption("LabelSupportPinned") ||
                           support == DialogCaption("LabelSupportPinnedMov");
        return Switch(known && !params::ReadBool(span.Params(), end.release));
    }
    return std::nullopt;
}

// The distance items of a load family: prefix, then "L" for the live set, then the load's number
// (and for uniform loads "A" for its start, "B" for its end).
struct DistanceFamily {
    const char* prefix;
    SetNames (*set)(bool live);
    int family;
    int32_t loads;
    bool pairs;
};

std::optional<std::string> DistanceItem(clRNoteVariables& vars, const std::string& item) {
    static const DistanceFamily families[] = {
        {"FDIST", ForceSet, 1, kMaxForces, false},
        {"UDIST", UniformSet, 2, kMaxUniformLoads, true},
        {"TDIST", TrapezoidalSet, 3, kMaxTrapezoidPoints, false},
        {"MDIST", MomentSet, 4, kMaxMoments, false},
    };
    for (const DistanceFamily& family : families) {
        if (!item.starts_with(family.prefix)) continue;
        std::string rest = item.substr(std::string(family.prefix).size());
        const bool live = rest.starts_with("L");
        if (live) rest.erase(0, 1);
        if (rest.size() != (family.pairs ? 2u : 1u)) return std::nullopt;
        const int32_t load = rest[0] - '0';
        if (load < 1 || load > family.loads) return std::nullopt;
        int32_t position = load;
        if (family.pairs) {
            if (rest[1] != 'A' && rest[1] != 'B') return std::nullopt;
            position = 2 * load - (rest[1] == 'A' ? 1 : 0);
        }
        PrintedSpan span(vars);
        const SetNames names = family.set(live);
        const std::string absolute = Numbered(names.absolute, position);
        // A whole-span load lies from 0 to the span length, wherever its positions stand.
        if (family.pairs && params::ReadBool(span.Params(), WholeSpanName(live, load))) {
            const double length = params::ReadDouble(span.Params(), "BeamLength");
            return DistanceText(vars, span.Params(), absolute, rest[1] == 'A' ? 0.0 : length);
        }
        return GetLoadDistanceText(vars, absolute, Numbered(names.relative, position), family.family, "BeamLength");
    }
    return std::nullopt;
}

}  // namespace

bool GetNoteItemValue(clRNoteVariables& vars, const std::string& item, std::string& value) {
    const std::string name = core::UCase(item);
    std::optional<std::string> answer;
    try {
        answer = ProjectItem(name);
        if (!answer) answer = BeamItem(vars, name);
        if (!answer) answer = CountItem(vars, name);
        if (!answer) answer = SpanTitleItem(vars, name);
        if (!answer) answer = SupportItem(vars, name);
        if (!answer) answer = DistanceItem(vars, name);
    } catch (const NoSpanBeingPrinted&) {
        return false;
    }
    if (!answer) return false;
    value = std::move(*answer);
    return true;
}

std::string GetSupportLabelText(int16_t code) {
    if (code == 1) return DialogCaption("LabelSupportFixed");
    if (code == 2 || code == 3) return DialogCaption("LabelSupportPinned");
    return DialogCaption("LabelAnySupport");
}

std::string GetLoadDistanceText(clRNoteVariables& vars, const std::string& absoluteName,
                                const std::string& relativeName, int family, const std::string& lengthName) {
    PrintedSpan span(vars);
    ParametersCollection& params = span.Params();
    const double value = RelativePositions(params, family)
                             ? params::ReadDouble(params, relativeName) * params::ReadDouble(params, lengthName)
                             : params::ReadDouble(params, absoluteName);
    return DistanceText(vars, params, absoluteName, value);
}

void InstallNoteItems() { SetNoteItemEvaluator(GetNoteItemValue); }

}  // namespace beam::modNoteItems
