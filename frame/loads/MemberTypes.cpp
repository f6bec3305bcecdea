// The member types of one bay: host labels of kind 16 whose definition carries the design
// settings of the bars and design members that bear the type's name.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRGeom.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/host/model/Codes.h"
#include "platform/ui/Services.h"

#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using generator::ReadDouble;

// Which structure kinds (and bay states) create a member type.
enum class When { AllModels, FrameModels, WallBracing, SlabLeft, SlabRight, GableFrames };
// The model that designs a type's members besides the 3D building, which designs them all: the
// plane frame its own members, the purlin model its purlin, the bracing model the bracing, the
// longitudinal struts and the gable frames (whose wind the bracing carries). In a purlin or
// bracing model the members of the other types are there to carry or hold what the model is
// for, and are marked as designed in another model (docs/frame-generator.md).
enum class DesignedBy { PlaneFrame, PurlinModel, BracingModel };
// The buckling lengths (length 1; length 2) written, if any.
enum class Buckling { None, ColumnL, ColumnR, Free, Rafter, Slab, Purlin };
// Where a written value comes from: the row itself, or a value of the bay or the parameters.
enum class Source {
    Fixed,
    Foot,                 // the foot code of the row's column line: 4 pinned, 5 fixed, else 0
    RafterPurlins,        // 5 when the rafter carries purlins, else 1
    RafterBracedPurlins,  // 5 when it carries braced purlins, else 1
    RafterBracingPoints,  // 13 when roof bracing meets it, else 0
    DC, DB, ED, SD, DP,   // the inverted displacement limits
    GP, GB,               // the inverted deflection limits of the gable posts and beams
    Spacing,              // the frame spacing as read
    None,                 // a limit switched on without a value
};
// The limits are written always, or only when the row's column carries no slab.
enum class LimitsWhen { Always, UnlessSlabLeft, UnlessSlabRight };

struct CodeSetting {
    int16_t index;
    double value;
    Source source = Source::Fixed;
};

struct LimitSetting {
    int16_t index;  // A 1, 2; B 3, 4
    bool switchOn;
    Source value;
};

struct MemberTypeRow {
    std::string clGeometry::*name;
    When when;
    DesignedBy designedBy;
    int16_t kind;
    int16_t option1;  // 0: not written
    Buckling buckling;
    bool rightColumn;  // the foot code is that of the right column line
    std::vector<CodeSetting> cm66;
    std::vector<CodeSetting> ec3;
    LimitsWhen limitsWhen;
    std::vector<LimitSetting> limits;
};

// The member types in the order they are created, each with its settings in the order written.
const std::vector<MemberTypeRow>& MemberTypeTable() {
    using S = Source;
    static const std::vector<CodeSetting> columnCm66{{4, 1.0}, {2, 0}, {5, 1}, {1, 0, S::Foot}};
    static const std::vector<CodeSetting> columnEc3{{8, 1.0}, {2, 0}, {6, 2}, {3, 3}, {4, 3}, {1, 0, S::Foot}};
    static const std::vector<CodeSetting> bracedEc3{{7, 1.0}, {2, 12}, {1, 4}, {6, 2}, {3, 3}, {4, 3}};
    static const std::vector<CodeSetting> slabColumnCm66{{3, 1.0}, {2, 12}, {1, 4}, {5, 1}};
    static const std::vector<LimitSetting> columnL{{1, true, S::DC}};
    static const std::vector<LimitSetting> columnR{{1, true, S::DC}, {2, false, S::DC}};
    static const std::vector<CodeSetting> memberCm66{{3, 1.0}, {1, 0}, {2, 0}, {6, 0}, {5, 1}};
    static const std::vector<CodeSetting> memberEc3{{7, 1.0}, {1, 0}, {2, 0}, {6, 0}, {5, 0}, {3, 0}, {4, 0}};
    static const std::vector<CodeSetting> acrotCm66{{1, 3}, {2, 0}, {5, 3}};
    static const std::vector<CodeSetting> acrotEc3{{1, 3}, {2, 0}, {6, 2}, {3, 3}, {4, 3}};
    static const std::vector<CodeSetting> gableCm66{{3, 1.0}, {4, 1.0}, {1, 0}, {2, 0}, {5, 1}};
    static const std::vector<CodeSetting> gableEc3{{7, 1.0}, {8, 1.0}, {1, 0}, {2, 0}, {6, 2}, {3, 3}, {4, 3}};

    static const std::vector<MemberTypeRow> table{
        {&clGeometry::mtColumnL, When::FrameModels, DesignedBy::PlaneFrame, 4, 1, Buckling::ColumnL, false, columnCm66, columnEc3,
         LimitsWhen::UnlessSlabLeft, columnL},
        {&clGeometry::mtColumnR, When::FrameModels, DesignedBy::PlaneFrame, 4, 1, Buckling::ColumnR, true, columnCm66, columnEc3,
         LimitsWhen::UnlessSlabRight, columnR},
        {&clGeometry::mtColumnLB, When::WallBracing, DesignedBy::PlaneFrame, 4, 1, Buckling::ColumnL, false,
         {{4, 1.0}, {2, 12}, {1, 4}, {5, 1}}, bracedEc3, LimitsWhen::UnlessSlabLeft, columnL},
        {&clGeometry::mtColumnRB, When::WallBracing, DesignedBy::PlaneFrame, 4, 1, Buckling::ColumnR, true, slabColumnCm66, bracedEc3,
         LimitsWhen::UnlessSlabRight, columnR},
        {&clGeometry::mtColumnFL, When::SlabLeft, DesignedBy::PlaneFrame, 4, 0, Buckling::None, false, slabColumnCm66, bracedEc3,
         LimitsWhen::Always, columnR},
        {&clGeometry::mtColumnFR, When::SlabRight, DesignedBy::PlaneFrame, 4, 0, Buckling::None, true, slabColumnCm66, bracedEc3,
         LimitsWhen::Always, columnR},
        {&clGeometry::mtBar, When::FrameModels, DesignedBy::PlaneFrame, 3, 0, Buckling::Rafter, false,
         {{3, 1.0}, {8, 0, S::RafterPurlins}, {7, 0, S::RafterBracedPurlins}, {1, 0}, {2, 0, S::RafterBracingPoints},
          {6, 0}, {5, 1}},
         {{7, 1.0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}, {3, 3}, {4, 3}}, LimitsWhen::Always, {{4, true, S::DB}}},
        {&clGeometry::mtAcrot, When::FrameModels, DesignedBy::PlaneFrame, 4, 0, Buckling::Free, false, acrotCm66, acrotEc3, LimitsWhen::Always,
         columnR},
        {&clGeometry::mtCanti, When::FrameModels, DesignedBy::PlaneFrame, 4, 0, Buckling::Free, false, acrotCm66, acrotEc3, LimitsWhen::Always,
         {}},
        {&clGeometry::mtSlab, When::FrameModels, DesignedBy::PlaneFrame, 3, 0, Buckling::Slab, false, {{5, 0}, {9, 0}, {10, 0}, {6, 0}},
         {{6, 0}, {5, 0}, {3, 0}, {4, 0}}, LimitsWhen::Always, {{4, true, S::SD}}},
        {&clGeometry::mtSlabCol, When::FrameModels, DesignedBy::PlaneFrame, 4, 0, Buckling::Free, false, {{1, 0}, {2, 0}}, {{1, 0}, {2, 0}},
         LimitsWhen::Always, columnR},
        {&clGeometry::mtEaves, When::FrameModels, DesignedBy::PlaneFrame, 4, 0, Buckling::Free, false, {{1, 3}, {2, 0}, {5, 2}},
         {{1, 3}, {2, 0}, {6, 1}, {3, 0}, {4, 0}}, LimitsWhen::Always, {{1, true, S::ED}, {2, false, S::ED}}},
        // Also in the bracing model, which keeps the eaves and ridge purlins of its first span.
        {&clGeometry::mtPurlins, When::AllModels, DesignedBy::PurlinModel, 3, 0, Buckling::Purlin, false, memberCm66, memberEc3,
         LimitsWhen::Always, {{4, true, S::DP}, {3, false, S::DP}}},
        // In the purlin model too: the whole building is calculated before the cut (its forces on
        // the purlin line), its bracing working in tension only as in the building.
        {&clGeometry::mtBracings, When::AllModels, DesignedBy::BracingModel, 2, 0, Buckling::Free, false,
         {{3, 1.0}, {1, 10}, {2, 10}, {6, 2}, {5, 3}}, {{7, 1.0}, {1, 10}, {2, 10}, {6, 2}, {5, 2}},
         LimitsWhen::Always, {{4, true, S::None}}},
        // Also in the bracing model: its longitudinal beams and the gable frames' crosses are struts.
        {&clGeometry::mtStrut, When::AllModels, DesignedBy::BracingModel, 2, 0, Buckling::Free, false, memberCm66, memberEc3,
         LimitsWhen::Always, {{4, true, S::None}, {1, false, S::Spacing}, {2, false, S::Spacing}}},
        {&clGeometry::mtTrussC, When::FrameModels, DesignedBy::PlaneFrame, 4, 0, Buckling::Free, false, {{1, 0}, {2, 0}, {5, 3}},
         {{1, 0}, {2, 0}, {6, 2}, {3, 3}, {4, 3}},
         LimitsWhen::Always, {{1, true, S::None}}},
        // A gable post stands on its foot and is hinged at its head: a column of its own length in
        // both planes, bent by the wind on the gable; its deflection (along whichever local axis
        // the wind bends it) is held to the post limit. A gable beam is hinged at both ends.
        {&clGeometry::mtGableColumn, When::GableFrames, DesignedBy::BracingModel, 4, 0, Buckling::Free, false, gableCm66, gableEc3,
         LimitsWhen::Always, {{3, true, S::GP}, {4, true, S::GP}}},
        {&clGeometry::mtGableBeam, When::GableFrames, DesignedBy::BracingModel, 3, 0, Buckling::Free, false, memberCm66, memberEc3,
         LimitsWhen::Always, {{3, true, S::GB}, {4, true, S::GB}}},
    };
    return table;
}

// A displacement limit typed as 1/n reaches the host as n; 0 stays 0.
double Inverted(ParametersCollection& Params, const char* name) {
    const double v = ReadDouble(Params, name);
    return v != 0 ? 1 / v : 0;
}

int16_t FootCode(const std::string& support) {
    if (RKalvo::IsPinnedSupportLabel(support)) return 4;
    if (RKalvo::IsFixedSupportLabel(support)) return 5;
    return 0;
}

std::vector<double> NumberList(const std::string& text) {
    clRGeom::Array numbers;
    int16_t last = -1;
    if (!gGeom().GetListDouble(text, numbers, last)) return {};
    numbers.resize(static_cast<size_t>(last + 1));
    return numbers;
}

void SetCodeValue(host::Cm66CodeParameters& set, int16_t index, double value) {
    const auto whole = static_cast<int16_t>(value);
    switch (index) {
        case 1: set.C1 = whole; break;
        case 2: set.C2 = whole; break;
        case 3: set.C3 = value; break;
        case 4: set.C4 = value; break;
        case 5: set.C5 = whole; break;
        case 6: set.C6 = whole; break;
        case 7: set.C7 = whole; break;
        case 8: set.C8 = whole; break;
        case 9: set.C9 = whole; break;
        case 10: set.C10 = whole; break;
        default: throw core::HostError("The CM66 code parameters have no property " + std::to_string(index));
    }
}

void SetCodeValue(host::Ec3CodeParameters& set, int16_t index, double value) {
    const auto whole = static_cast<int16_t>(value);
    switch (index) {
        case 1: set.E1 = whole; break;
        case 2: set.E2 = whole; break;
        case 3: set.E3 = whole; break;
        case 4: set.E4 = whole; break;
        case 5: set.E5 = whole; break;
        case 6: set.E6 = whole; break;
        case 7: set.E7 = value; break;
        case 8: set.E8 = value; break;
        default: throw core::HostError("The EC3 code parameters have no property " + std::to_string(index));
    }
}

}  // namespace

// What one call of CreateMemberTypes reads once, from the parameters and the bay.
struct MemberTypeInputs {
    double DC = 0, DB = 0, ED = 0, SD = 0, DP = 0;
    double GP = 0, GB = 0;  // the gable posts' and beams' deflection limits
    double spacing = 0;      // E
    double slabSpacing = 0;  // S
    double purlinBuckling = -1;
    double rafterBuckling2 = -1;
    double slabMaxSpan = -1;
    bool slabOnLeft = false;
    bool slabOnRight = false;
    struct Column {
        int16_t foot = 0;
        double bucklingY = 0;
        double bucklingZ = 0;
    } left, right;
    // The rafter's purlins and restraints: positions along the roof line of each restraint list
    // written (lists 2, 3 and 4; none when the list is not written).
    bool rafterPurlins = false;
    bool rafterBracedPurlins = false;
    std::optional<std::vector<double>> restraints[5];
};

namespace {

double Value(Source source, double fixed, const MemberTypeInputs& in, const MemberTypeRow& row) {
    switch (source) {
        case Source::Fixed: return fixed;
        case Source::Foot: return (row.rightColumn ? in.right : in.left).foot;
        case Source::RafterPurlins: return in.rafterPurlins ? 5 : 1;
        case Source::RafterBracedPurlins: return in.rafterBracedPurlins ? 5 : 1;
        case Source::RafterBracingPoints: return in.restraints[2] ? 13 : 0;
        case Source::DC: return in.DC;
        case Source::DB: return in.DB;
        case Source::ED: return in.ED;
        case Source::SD: return in.SD;
        case Source::DP: return in.DP;
        case Source::GP: return in.GP;
        case Source::GB: return in.GB;
        case Source::Spacing: return in.spacing;
        case Source::None: return 0;
    }
    return 0;
}

void WriteBuckling(const MemberTypeRow& row, const MemberTypeInputs& in, host::MemberTypeData& data) {
    auto set = [&data](double l1, double l2) {
        data.bucklingLength1 = l1;
        data.bucklingLength2 = l2;
    };
    switch (row.buckling) {
        case Buckling::None: break;
        case Buckling::ColumnL: set(in.left.bucklingY, in.left.bucklingZ); break;
        case Buckling::ColumnR: set(in.right.bucklingY, in.right.bucklingZ); break;
        case Buckling::Free: set(-1, -1); break;
        case Buckling::Rafter: set(-1, in.rafterBuckling2); break;
        case Buckling::Slab: set(in.slabMaxSpan, in.slabSpacing); break;
        case Buckling::Purlin: set(in.purlinBuckling, in.purlinBuckling); break;
    }
}

// The roof cladding is fixed to the purlins' top flange and holds it sideways along the whole
// span. It is written as top-flange restraints (list 3) at the purlin's ends and mid-span: a purlin
// whose top flange is compressed (gravity on a single span) buckles laterally only over half its
// span, longer than between the cladding's fixings (the safe side, and each restraint adds a
// segment that every case checks), while one whose bottom flange is compressed (wind uplift) is
// free over its span.
constexpr int32_t kCladdingPoints = 2;

void WriteCladdingHold(host::MemberTypeData& data) {
    constexpr int32_t kTopFlange = 3;
    data.Restraints(kTopFlange).switchValue = 1;
    for (int32_t i = 0; i <= kCladdingPoints; ++i) {
        data.SetRestraint(kTopFlange, i + 1, static_cast<double>(i) / kCladdingPoints, 1.0);
    }
    data.SetRestraint(kTopFlange, kCladdingPoints + 2, -1.0, 1.0);
}

bool LimitsApply(const MemberTypeRow& row, const MemberTypeInputs& in) {
    switch (row.limitsWhen) {
        case LimitsWhen::Always: return true;
        case LimitsWhen::UnlessSlabLeft: return !in.slabOnLeft;
        case LimitsWhen::UnlessSlabRight: return !in.slabOnRight;
    }
    return true;
}

void WriteMemberType(const MemberTypeRow& row, const MemberTypeInputs& in, host::MemberTypeData& data) {
    data.kind = row.kind;
    if (row.option1 != 0) data.SetOption(1, row.option1);
    WriteBuckling(row, in, data);
    // The host decides which form of code parameters a member type carries.
    host::CodeParameters set = data.codeParameters;
    std::visit(
        [&](auto& form) {
            using Form = std::decay_t<decltype(form)>;
            const auto& settings = std::is_same_v<Form, host::Cm66CodeParameters> ? row.cm66 : row.ec3;
            for (const CodeSetting& s : settings) SetCodeValue(form, s.index, Value(s.source, s.value, in, row));
        },
        set);
    data.codeParameters = set;
    if (row.buckling == Buckling::Rafter) {
        for (int32_t list : {2, 4, 3}) {
            if (!in.restraints[list]) continue;
            data.Restraints(list).switchValue = 1;
            const std::vector<double>& positions = *in.restraints[list];
            int32_t number = 0;
            for (double position : positions) data.SetRestraint(list, ++number, position, 1.0);
            if (number > 0) data.SetRestraint(list, number + 1, -1.0, 1.0);
        }
    }
    if (row.buckling == Buckling::Purlin) WriteCladdingHold(data);
    if (!LimitsApply(row, in)) return;
    for (const LimitSetting& limit : row.limits) {
        host::MemberLimit& target = data.Limit(limit.index);
        if (limit.switchOn) target.on = true;
        if (limit.value != Source::None) target.value = Value(limit.value, 0, in, row);
    }
}

bool Applies(When when, TypeOfStructure structType, const clGeometry& bay) {
    // The bracing model keeps the first frames of the building: its columns and rafters are
    // designed with the types they have in the building, not with the design's defaults.
    const bool frameModel = structType != str2DPurling;
    switch (when) {
        case When::AllModels: return true;
        case When::FrameModels: return frameModel;
        case When::WallBracing: return frameModel && bay.wallBracingRestrains;
        case When::SlabLeft: return frameModel && bay.slabOnLeft;
        case When::SlabRight: return frameModel && bay.slabOnRight;
        case When::GableFrames: return structType == str3D || structType == str2DBracing;
    }
    return false;
}

// A purlin or bracing model marks the members it does not design.
bool DesignedElsewhere(DesignedBy designedBy, TypeOfStructure structType) {
    switch (structType) {
        case str2DPurling: return designedBy != DesignedBy::PurlinModel;
        case str2DBracing: return designedBy != DesignedBy::BracingModel;
        default: return false;
    }
}

MemberTypeInputs::Column ColumnInputs(const clColumn& col) { return {FootCode(col.support), col.bucklingLY, col.bucklingLZ}; }

}  // namespace

double clGeometry::RoofPolylinePos(double x, double z) const {
    const Point2& p0 = roofLine[0];
    const Point2& p1 = roofLine[1];
    const Point2& p2 = roofLine[2];
    auto distance = [](Point2 a, double bx, double bz) { return std::hypot(bx - a.x, bz - a.z); };
    const double l1 = distance(p0, p1.x, p1.z);
    const double total = l1 + distance(p1, p2.x, p2.z);
    if (!(total > 0)) return 0;
    if (x <= p1.x) return distance(p0, x, z) / total;
    return (l1 + distance(p1, x, z)) / total;
}

bool clGeometry::CreateMemberTypes(ParametersCollection& Params, bool is3D, TypeOfStructure structType) {
    try {
        const auto labels = gKalvo().GetKalvoLabelServer();
        const std::string code = hostlink::Caption(generator::ReadText(Params, "Standard") == "CM66" ? "lbDimCodeCM66"
                                                                                                   : "lbDimCodeEC3");
        const std::string suffix = generator::ReadInt(Params, "BayCount") <= 1 ? "" : " " + std::to_string(bayNo);
        auto typeName = [&](const char* caption, const char* braced = "") {
            return code + "_" + hostlink::Caption(caption) + braced + suffix;
        };
        mtColumnL = typeName("lbLabelDimColumnL");
        mtColumnR = typeName("lbLabelDimColumnR");
        mtColumnLB = typeName("lbLabelDimColumnL", "B");
        mtColumnRB = typeName("lbLabelDimColumnR", "B");
        mtColumnFL = typeName("lbLabelDimColumnFL");
        mtColumnFR = typeName("lbLabelDimColumnFR");
        mtBar = typeName("lbLabelDimBar");
        mtStrut = typeName("lbLabelDimMember");
        mtSlab = typeName("lbLabelDimSlab");
        mtSlabCol = typeName("lbLabelDimSlabCol");
        mtEaves = typeName("lbLabelDimEaves");
        mtAcrot = typeName("lbLabelDimAcrot");
        mtCanti = typeName("lbLabelDimCanti");
        mtPurlins = typeName("lbLabelDimPurlins");
        mtBracings = typeName("lbLabelDimBracings");
        mtTrussC = typeName("lbLabelDimTPosts");
        mtTrussD = typeName("lbLabelDimTDiagonals");
        mtGableColumn = typeName("lbLabelDimColumnF");
        mtGableBeam = typeName("lbLabelDimBeamF");

        const MemberTypeInputs in = ReadMemberTypeInputs(Params, is3D);
        for (const MemberTypeRow& row : MemberTypeTable()) {
            if (!Applies(row.when, structType, *this)) continue;
            auto label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::MemberType, this->*row.name);
            if (!label) continue;
            WriteMemberType(row, in, label->MemberType());
            label->MemberType().designedElsewhere = DesignedElsewhere(row.designedBy, structType);
            labels->Store(*label);
        }
        mtTrussD = mtTrussC;
        return true;
    } catch (const core::Error&) {
        ui::Services::MessageBox().Show("Internal error 0001", ui::MessageButtons::OK, ui::MessageIcon::None,
                                        "Kalvo QV Error");
        return false;
    }
}

void clGeometry::KeepPurlinModelTypes(ParametersCollection& Params, bool is3D) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return;
    for (const MemberTypeRow& row : MemberTypeTable()) {
        const std::string& name = this->*row.name;
        if (name.empty() || !labels->Exists(host::LabelKind::MemberType, name)) continue;
        if (!Applies(row.when, str2DPurling, *this)) {
            labels->Delete(host::LabelKind::MemberType, name);
            continue;
        }
        host::Label label = labels->Get(host::LabelKind::MemberType, name);
        label.MemberType().designedElsewhere = DesignedElsewhere(row.designedBy, str2DPurling);
        labels->Store(label);
    }
    SetColumnSupportParams(Params, is3D, str2DPurling);
}

MemberTypeInputs clGeometry::ReadMemberTypeInputs(ParametersCollection& Params, bool is3D) const {
    MemberTypeInputs in;
    in.DC = Inverted(Params, "DisplacementColumn");
    in.DB = Inverted(Params, "DisplacementBeam");
    in.ED = Inverted(Params, "EavesDisplacement");
    in.SD = Inverted(Params, "SlabDisplacement");
    in.DP = Inverted(Params, "DisplacementPurlin");
    in.GP = Inverted(Params, "OFColDeflection");
    in.GB = Inverted(Params, "OFBeamDeflection");
    in.spacing = ReadDouble(Params, "Espacement");
    in.slabSpacing = ReadDouble(Params, "SlabBeamsEspacement");
    in.purlinBuckling = is3D ? in.spacing : -1;
    for (const char* bracing : {"RoofBracing1", "RoofBracing2", "RoofBracing3"}) {
        if (generator::ReadInt(Params, bracing) > 0) in.rafterBuckling2 = 1;
    }
    in.slabMaxSpan = slabMaxSpan;
    in.slabOnLeft = slabOnLeft;
    in.slabOnRight = slabOnRight;
    in.left = ColumnInputs(colL);
    in.right = ColumnInputs(colR);

    const std::vector<double> bracedLeft = NumberList(generator::ReadText(Params, "PurlinsWithBracesLeft"));
    std::vector<double> bracedRight;
    if (!singlePitch) {
        bracedRight = NumberList(generator::ReadText(Params, isSym ? "PurlinsWithBracesLeft" : "PurlinsWithBracesRight"));
    }
    // Either side counts: one purlin (index 0) on one side is a purlin.
    in.rafterPurlins = lastPurlinL >= 0 || lastPurlinR >= 0;
    in.rafterBracedPurlins = !bracedLeft.empty() || !bracedRight.empty();

    auto position = [this](const Point2& p) { return RoofPolylinePos(p.x, p.z); };
    if (roofBracingPointCount >= 1) {
        std::vector<double>& list2 = in.restraints[2].emplace();
        for (int32_t i = 0; i < roofBracingPointCount && i < std::ssize(roofBracingPoints); ++i) {
            list2.push_back(position(roofBracingPoints[static_cast<size_t>(i)]));
        }
    }
    if (in.rafterBracedPurlins) {
        // The braced purlins by number: number k stands for the purlin at index k - 1 of its side.
        std::vector<double>& list4 = in.restraints[4].emplace();
        auto braced = [&](const std::vector<double>& numbers, const std::vector<Point2>& points, int16_t last) {
            for (double number : numbers) {
                const double k = core::RoundHalfEven(number);
                if (k >= 1 && k <= last && k - 1 < static_cast<double>(points.size())) {
                    list4.push_back(position(points[static_cast<size_t>(k - 1)]));
                }
            }
        };
        braced(bracedLeft, purlinPointsL, lastPurlinL);
        braced(bracedRight, purlinPointsR, lastPurlinR);
    }
    if (in.rafterPurlins) {
        // Every purlin holds the rafter's top flange, braced or not (a plane frame's purlins are
        // laid out without bars).
        std::vector<double>& list3 = in.restraints[3].emplace();
        for (const auto& [points, last] : {std::pair{&purlinPointsL, lastPurlinL}, std::pair{&purlinPointsR, lastPurlinR}}) {
            for (int32_t i = 0; i <= last && i < std::ssize(*points); ++i) {
                list3.push_back(position((*points)[static_cast<size_t>(i)]));
            }
        }
    }
    return in;
}
