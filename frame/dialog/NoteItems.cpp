#include "frame/dialog/NoteItems.h"

#include "frame/dialog/CtrlRelations.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clColumn.h"
#include "framework/forms/NoteLanguage.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/clRNoteVariables.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/SnowWindGenerator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace modNoteItems {

namespace {

// An item of the bay being printed asked while BayNo names no bay of the building.
class NoBayBeingPrinted : public core::Error {
public:
    NoBayBeingPrinted() : core::Error("No bay is being printed") {}
};

void RequireBayBeingPrinted(clRNoteVariables& vars) {
    if (!vars.IsBay(vars.BayNo())) throw NoBayBeingPrinted();
}

// The copy of the bay being printed.
clRParameter& BayParam(clRNoteVariables& vars, const std::string& name) {
    RequireBayBeingPrinted(vars);
    clRParameter* par = vars.CurrentBayParam(name);
    if (!par) throw core::NullError("The parameters have no " + name);
    return *par;
}

// The dialog's value: a global parameter, or the copy of the bay the dialog shows.
clRParameter& DialogParam(clRNoteVariables& vars, const std::string& name) {
    clRParameter* par = vars.Params().Item(name);
    if (!par) throw core::NullError("The parameters have no " + name);
    return *par;
}

bool IsSet(clRNoteVariables& vars, const char* name) { return DialogParam(vars, name).AsBoolean(); }

const char* Switch(bool on) { return on ? "1" : "0"; }

// A value in base units written in the display unit of par, which "QV_UNIT" names from now on.
std::string InUnitOf(clRNoteVariables& vars, clRParameter& par, double value) {
    vars.SetUnitName4LastParameter(par.UnitName());
    return NoteValueText(par, value);
}

std::optional<std::string> MaterialOrCodeItem(const std::string& item) {
    if (std::optional<std::string> material = GetMaterialItemValue(item)) return material;
    static const std::array<std::pair<const char*, int32_t>, 4> codes{
        {{"STANDARD", 0}, {"CONNECTIONCODE", 1}, {"SNOWWINDCODE", 6}, {"LOADSCODE", 9}}};
    for (const auto& [name, kind] : codes) {
        if (item == name) return GetProjectCode(kind);
    }
    if (item == "SEISMICSTANDARD" || item == "CRANESTANDARD") return "-";
    return std::nullopt;
}

// The bracing types of a bay, each the number of the type picked on the Bracings page (0 for none).
constexpr const char* kBracingTypes[] = {"WallBracingType1", "WallBracingType2", "WallBracingType3",
                                         "WallBracingType4", "WallBracingType5", "WallBracingType6",
                                         "RoofBracing1",     "RoofBracing2",     "RoofBracing3"};

// "1" when any of the per-bay switches is set in any bay (ANYBRACINGS: any bracing type picked).
std::optional<std::string> AnyBayItem(clRNoteVariables& vars, const std::string& item) {
    struct AnyBay {
        const char* item;
        std::vector<const char*> switches;
    };
    static const AnyBay items[] = {
        // The third bracket is not one the note speaks of.
        {"ANYBRACKETS", {"Bracket1", "Bracket2"}},
        {"ANYTRUSS", {"Truss"}},
        {"ANYPURLINS", {"PurlinsAvailable"}},
        {"ANYATTICS", {"LeftAcroterium", "RightAcroterium"}},
        {"ANYEAVES", {"LeftEaves", "RightEaves"}},
        {"ANYCANTILEVER", {"Cantilever"}},
        {"ANYSLAB", {"Slab", "LeftSlab", "RightSlab"}},
        {"ANYLOAD",
         {"DeadLoadEaves", "LiveLoadEaves", "DeadLoadLeftSlab", "LiveLoadLeftSlab", "DeadLoadRightSlab",
          "LiveLoadRightSlab", "DeadLoadRoof", "LiveLoadRoof"}},
        {"ANYROOFLOAD", {"DeadLoadRoof", "LiveLoadRoof"}},
        {"ANYEAVESLOAD", {"DeadLoadEaves", "LiveLoadEaves"}},
        {"ANYLEFTSLABLOAD", {"DeadLoadLeftSlab", "LiveLoadLeftSlab"}},
        {"ANYRIGHTSLABLOAD", {"DeadLoadRightSlab", "LiveLoadRightSlab"}},
    };
    for (const AnyBay& any : items) {
        if (item != any.item) continue;
        for (const char* name : any.switches) {
            if (vars.ParamSetForAnyBay(name)) return "1";
        }
        return "0";
    }
    if (item == "ANYBRACINGS") {
        for (const char* name : kBracingTypes) {
            if (vars.ParamPickedForAnyBay(name)) return "1";
        }
        return "0";
    }
    return std::nullopt;
}

// The loads, outer frame and roof of the bay being printed.
std::optional<std::string> BayItem(clRNoteVariables& vars, const std::string& item) {
    struct LoadSum {
        const char* item;
        const char* deadSwitch;
        const char* deadValue;
        const char* liveSwitch;
        const char* liveValue;
    };
    static const LoadSum sums[] = {
        {"ROOFLOADSUM", "DeadLoadRoof", "RoofDeadLoad", "LiveLoadRoof", "RoofLiveLoad"},
        {"EAVESLOADSUM", "DeadLoadEaves", "EavesDeadLoad", "LiveLoadEaves", "EavesLiveLoad"},
        {"LEFTSLABLOADSUM", "DeadLoadLeftSlab", "DeadLoadLeft", "LiveLoadLeftSlab", "LiveLoadLeft"},
        {"RIGHTSLABLOADSUM", "DeadLoadRightSlab", "DeadLoadRight", "LiveLoadRightSlab", "LiveLoadRight"},
    };
    for (const LoadSum& sum : sums) {
        if (item == sum.item) return GetLoadSumText(vars, sum.deadSwitch, sum.deadValue, sum.liveSwitch, sum.liveValue);
    }
    const auto value = [&](const char* name) { return BayParam(vars, name).AsDouble(); };
    if (item == "ANYOUTERFRAME") {
        return Switch(vars.ParamTextDifferentForAnyBay("FrameType", generator::DialogCaption("LabelTypeNone")));
    }
    if (item == "FRAMETYPE") return GetOuterFrameTypeCode(BayParam(vars, "FrameType"));
    if (item == "OFNUMBEROFCOLUMNS") {
        return std::to_string(BayParam(vars, "OFNumberOfColumns1").AsInteger() +
                              BayParam(vars, "OFNumberOfColumns2").AsInteger() + 1);
    }
    if (item == "OFTOPBEAM") return InUnitOf(vars, BayParam(vars, "OFDim1"), value("OFDim1") + value("OFDim2"));
    if (item == "OFRIGHTCOL") return InUnitOf(vars, BayParam(vars, "FrameWidth"), value("FrameWidth") - value("OFDim4"));
    if (item == "SECONDPOSTPOSITION") {
        return InUnitOf(vars, BayParam(vars, "FrameWidth"), value("FrameWidth") - value("RightSlabLength"));
    }
    if (item == "ISROOFBRACING") {
        return Switch(clRNoteVariables::IsPicked(BayParam(vars, "RoofBracing1")) || clRNoteVariables::IsPicked(BayParam(vars, "RoofBracing2")) ||
                      clRNoteVariables::IsPicked(BayParam(vars, "RoofBracing3")));
    }
    if (item == "ROOFANGLE2") {
        RequireBayBeingPrinted(vars);
        const double angle = modCtrlRelations::GetRightRoofAngle(vars.BayNo());
        return NoteValueText(DialogParam(vars, "RoofAngle"), angle);
    }
    return std::nullopt;
}

// Which structure kind the note is of. While a post-processing dialog exists the kind follows the
// model it has open or prints, else the dialog's choice.
std::optional<std::string> KindItem(clRNoteVariables& vars, const std::string& item) {
    const modPostproc::State& post = modPostproc::state();
    const auto planeKind = [&](const char* calc, int16_t type) {
        if (post.gIsMultiKTD) return post.g2DType == type;
        return IsSet(vars, "Calculations2D") && IsSet(vars, calc);
    };
    const auto eitherKind = [&](const char* otherCalc, int16_t otherType) {
        const auto selected = [&] {
            return IsSet(vars, "Calculations2D") && (IsSet(vars, "FrameCalc") || IsSet(vars, otherCalc));
        };
        if (post.gIsMultiPrint) return selected() && post.gIsFirstPrint;
        if (post.gIsMultiKTD) return post.g2DType == 0 || post.g2DType == otherType;
        return selected();
    };
    if (item == "ANYCLIMATICLOAD") return Switch(IsSet(vars, "Wind") || IsSet(vars, "Snow"));
    if (item == "ISMULTIKTD") return Switch(post.gIsMultiKTD);
    if (item == "ISMULTIPRINT") return Switch(post.gIsMultiPrint);
    if (item == "MPRINTIDX") return post.gIsMultiPrint ? std::to_string(post.gPrintIndex) : "1";
    if (item == "2DTYPE") return std::to_string(post.g2DType);
    if (item == "IS1STPRINT") return Switch(!post.gIsMultiPrint || post.gIsFirstPrint);
    if (item == "IS3D") return Switch(IsSet(vars, "Calculations3D"));
    if (item == "IS2D") return Switch(planeKind("FrameCalc", 0));
    if (item == "ISPURLIN") return Switch(planeKind("PurlinCalc", 1));
    if (item == "ISBRACING") return Switch(planeKind("BracingsCalc", 2));
    if (item == "IS2DORBRACING") return Switch(eitherKind("BracingsCalc", 2));
    if (item == "IS2DORPURLINS") return Switch(eitherKind("PurlinCalc", 1));
    return std::nullopt;
}

// The site's climate as the host's snow and wind generator takes it (its regions' table, or the
// pressures typed in their place), pressures in the unit of the typed wind pressure.
std::optional<std::string> ClimateItem(clRNoteVariables& vars, const std::string& item) {
    static const char* const items[] = {"WINDTABLE", "WINDTYPED", "WINDQ10", "WINDKS", "SNOWTYPED", "SNOWS0", "SNOWALTITUDE", "SNOWGROUND"};
    if (std::find(std::begin(items), std::end(items), item) == std::end(items)) return std::nullopt;
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) throw core::HostError("The host has no model to read the site's climate from");
    const host::SnowWindSite site = structure->Cases().SnowWind().Site();
    const auto pressure = [&](double pascals) { return InUnitOf(vars, DialogParam(vars, "ManualWindPressure"), pascals); };
    if (item == "WINDTABLE") return Switch(!site.windTyped);
    if (item == "WINDTYPED") return Switch(site.windTyped);
    if (item == "WINDQ10") return pressure(site.q10);
    if (item == "WINDKS") return core::FormatFixed(site.ks, 2);
    if (item == "SNOWTYPED") return Switch(site.snowTyped);
    if (item == "SNOWS0") return pressure(site.s0);
    if (item == "SNOWALTITUDE") return Switch(site.altitudeIncrease > 0);
    return pressure(site.GroundSnow());
}

bool IsColumnItem(const std::string& item) {
    static const char* const items[] = {
        "FIRSTSPANWALLBRACING", "MIDDLESPANWALLBRACING", "LASTSPANWALLBRACING", "ISINTERMEDIATEPOINT",
        "INTERMEDIATEPOINT", "FIRSTSPANROOFBRACING", "MIDDLESPANROOFBRACING", "LASTSPANROOFBRACING",
        "ISWALLBRACING", "ACROTERIUM", "LZ", "LY", "FOOTINGDEPTH", "SUPPORT"};
    for (const char* name : items) {
        if (item == name) return true;
    }
    return false;
}

}  // namespace

bool GetNoteItemValue(clRNoteVariables& vars, const std::string& item, std::string& value) {
    const std::string name = core::UCase(item);
    std::optional<std::string> answer;
    try {
        answer = MaterialOrCodeItem(name);
        if (!answer) answer = AnyBayItem(vars, name);
        if (!answer) answer = BayItem(vars, name);
        if (!answer) answer = KindItem(vars, name);
        if (!answer) answer = ClimateItem(vars, name);
        if (!answer && IsColumnItem(name)) answer = GetColumnItemValue(vars, name);
    } catch (const NoBayBeingPrinted&) {
        // BayNo left over from a longer building: nothing to say of a bay this one has not.
        value.clear();
        return false;
    }
    if (!answer) return false;
    value = std::move(*answer);
    return true;
}

std::string GetColumnItemValue(clRNoteVariables& vars, const std::string& item) {
    const int16_t bays = vars.BayCount();
    const int16_t line = vars.BayNo();
    if (line < 1 || line > bays + 1) return "";
    // Neighbouring bays share a line: the left column of bay i also stands for the right column of
    // bay i - 1, so only the last line is read from a right column.
    const clGeometry* bay = ModGeometry::GetBayGeometry(line > bays ? line - 1 : line);
    if (!bay) throw core::NullError("The last generation built no bay for column line " + std::to_string(line));
    const clColumn& column = line > bays ? bay->colR : bay->colL;

    clRParameter& height = DialogParam(vars, "LeftColumnHeight");
    vars.SetUnitName4LastParameter(height.UnitName());
    const auto length = [&](double value) { return height.AsDouble(true, true, value); };
    // As the note writes every other length ("6.00 m" beside the column's height, not "6 m").
    const auto lengthText = [&](double value) { return NoteValueText(height, value); };
    const auto roofBracing = [&](const char* name) { return GetRoofBracingText(DialogParam(vars, name).AsInteger()); };

    const std::string name = core::UCase(item);
    if (name == "FIRSTSPANWALLBRACING") return GetWallBracingText(column.frontBracing);
    if (name == "MIDDLESPANWALLBRACING") return GetWallBracingText(column.middleBracing);
    if (name == "LASTSPANWALLBRACING") return GetWallBracingText(column.backBracing);
    if (name == "ISINTERMEDIATEPOINT") return Switch(length(column.extraHeightBracingPnt) > 0);
    if (name == "INTERMEDIATEPOINT") return lengthText(column.extraHeightBracingPnt);
    if (name == "FIRSTSPANROOFBRACING") return roofBracing("RoofBracing1");
    if (name == "MIDDLESPANROOFBRACING") return roofBracing("RoofBracing2");
    if (name == "LASTSPANROOFBRACING") return roofBracing("RoofBracing3");
    if (name == "ISWALLBRACING") {
        return Switch(column.frontBracing != 0 || column.middleBracing != 0 || column.backBracing != 0);
    }
    if (name == "ACROTERIUM") return lengthText(column.getAcrotHeight());
    if (name == "LZ") return lengthText(column.bucklingLZ);
    if (name == "LY") return lengthText(column.bucklingLY);
    if (name == "FOOTINGDEPTH") return lengthText(column.heightFooting);
    if (name == "SUPPORT") return NoteLanguage::MainDialogItemText(column.support);
    return "";
}

std::string GetLoadSumText(clRNoteVariables& vars, const std::string& deadSwitch, const std::string& deadValue,
                           const std::string& liveSwitch, const std::string& liveValue) {
    clRParameter& dead = BayParam(vars, deadValue);
    double sum = 0;
    if (BayParam(vars, deadSwitch).AsBoolean()) sum += dead.AsDouble();
    if (BayParam(vars, liveSwitch).AsBoolean()) sum += BayParam(vars, liveValue).AsDouble();
    return InUnitOf(vars, dead, sum);
}

std::string GetOuterFrameTypeCode(clRParameter& frameType) {
    const std::string text = frameType.AsString(false);
    static const char* const labels[] = {"LabelType1", "LabelType2", "labelType3"};
    for (int type = 1; type <= 3; ++type) {
        if (text == generator::DialogCaption(labels[type - 1])) return std::to_string(type);
    }
    return "0";
}

std::string GetRoofBracingText(int16_t type) {
    if (type < 1 || type > 3) return "-";
    return frmTexts::NoteCaption("lbRoofBracing" + std::to_string(type));
}

std::string GetWallBracingText(int16_t type) {
    if (type < 1 || type > 6) return "-";
    return frmTexts::NoteCaption("lbWallBracing" + std::to_string(type));
}

void InstallNoteItems() { SetNoteItemEvaluator(GetNoteItemValue); }

}  // namespace modNoteItems
