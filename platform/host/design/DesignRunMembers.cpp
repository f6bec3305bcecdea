/*
 * Turns the groups, members and loose bars of a structure model into one plan each, with the
 * material, length, buckling lengths and restraint points that the design starts from.
 * ListedGroups, MembersOf and Ungrouped choose what is planned. MemberPlanner then takes its steps
 * in the order they depend on: labels first, next the length from the bars, then the member type,
 * whose relative positions need that length. The first step that fails ends the plan with a
 * reason. One frame graph serves the planner, built when the first sway column asks for it.
 */
#include "platform/host/design/DesignRunMembers.h"

#include "platform/host/design/DesignRunCases.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace host::detail {

namespace {

// A text without a space comes back whole, because find then gives npos and substr runs to the
// end; "IPE 300" gives "IPE".
std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// The family must match a key exactly, letter case included, so "ipe" or "IPE300" written as one
// word finds no shape.
std::optional<steel::Shape> ShapeOf(const std::string& family) {
    static const std::map<std::string, steel::Shape, std::less<>> shapes = {
        {"IPE", steel::Shape::RolledI}, {"HEA", steel::Shape::RolledI}, {"HEB", steel::Shape::RolledI},
        {"HEM", steel::Shape::RolledI}, {"IPN", steel::Shape::RolledI}, {"UPN", steel::Shape::Channel},
        {"L", steel::Shape::Angle}, {"SHS", steel::Shape::RectangularHollow}, {"RHS", steel::Shape::RectangularHollow},
        {"CHS", steel::Shape::CircularHollow}, {"ROUND", steel::Shape::SolidBar}};
    const auto found = shapes.find(family);
    if (found == shapes.end()) return std::nullopt;
    return found->second;
}

double Distance(const Point& a, const Point& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The displacement limits of a member type: 1 and 2 the drift of the member's ends along x and
// y, 3 and 4 its deflection out of and in its plane.
constexpr int32_t kFirstLimit = 1;
constexpr int32_t kLastDriftLimit = 2;
constexpr int32_t kLastLimit = 4;

// The few options that both codes' parameter sets share, under one set of names, so that the rest
// of the planning need not ask which code wrote them. The defaults stand when a type carries
// neither set.
struct TypeCodes {
    int16_t support = 0;       // C1 / E1
    int16_t restraint = 0;     // C2 / E2
    double factorY = 1.0;      // C3 / E7
    double factorZ = 1.0;      // C4 / E8
};

TypeCodes CodesOf(const MemberTypeData& type) {
    TypeCodes codes;
    if (const auto* c = std::get_if<Cm66CodeParameters>(&type.codeParameters)) {
        codes = {c->C1, c->C2, c->C3, c->C4};
    } else if (const auto* e = std::get_if<Ec3CodeParameters>(&type.codeParameters)) {
        codes = {e->E1, e->E2, e->E7, e->E8};
    }
    // A factor of zero or less counts as not given. Left as it is, it would turn a buckling length
    // into zero or a negative number.
    if (codes.factorY <= 0.0) codes.factorY = 1.0;
    if (codes.factorZ <= 0.0) codes.factorZ = 1.0;
    return codes;
}

// Distances of a restraint list's entries (relative positions up to the closing -1).
void AddRestraints(const RestraintList& list, double length, std::vector<double>& into) {
    for (const RestraintEntry& entry : list.entries) {
        // A negative position closes the list, so whatever follows it is not read, whereas a
        // position above 1 is merely skipped and the reading goes on. On a member of 8 m, the
        // entries 0.25, 1.5, 0.5, -1 add 2 m and 4 m.
        if (entry.position < 0.0) break;
        if (entry.position <= 1.0) into.push_back(entry.position * length);
    }
}

// Adds the member's two ends and merges points closer than 1e-9, so a restraint given at an end,
// or by two lists, leaves no segment of zero length. On 6 m, {4, 2, 2} becomes {0, 2, 4, 6}. The
// sort must come first, since unique compares neighbours only.
std::vector<double> Sorted(std::vector<double> at, double length) {
    at.push_back(0.0);
    at.push_back(length);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }), at.end());
    return at;
}

// Expects ascending distances, as Sorted returns them: {0, 2, 4.5, 6} gives 2.5. Fewer than two
// points give 0.
double LongestGap(const std::vector<double>& at) {
    double gap = 0.0;
    for (size_t i = 1; i < at.size(); ++i) gap = std::max(gap, at[i] - at[i - 1]);
    return gap;
}

// A buckling length of the member type: -1 (or 0) the member's own length, a cantilever's twice.
double BucklingLength(double given, double length, double factor, bool cantilever) {
    // The doubling applies only to the member's own length; a given length is taken as it stands,
    // cantilever or not, and the factor multiplies either. A 4 m cantilever with factor 1.2 gets
    // 9.6 m, but 6 m when 5 m is given.
    const double own = cantilever ? 2.0 * length : length;
    return (given > 0.0 ? given : own) * factor;
}

// Turns the member type into the data of the stability checks; false with the reason when the
// code does not know the member type.
bool ApplyMemberType(MemberPlan& plan, Code code, std::string& reason) {
    // These defaults, pinned at both ends and unrestrained between them, are the complete answer
    // for a member without a type. The length must therefore be known before this is called.
    const double L = plan.length;
    plan.data.length = L;
    plan.data.Lcry = L;
    plan.data.Lcrz = L;
    plan.data.Llt = L;
    plan.topRestraints = {0.0, L};
    plan.bottomRestraints = {0.0, L};
    if (!plan.type) return true;
    const MemberTypeData& type = *plan.type;
    const bool cm66Form = std::holds_alternative<Cm66CodeParameters>(type.codeParameters);
    // With Code::Cm66 the type must carry the Cm66 parameters, and with another code it must not.
    // CodesOf would otherwise read options that belong to different rules.
    if (cm66Form != (code == Code::Cm66)) {
        reason = "the member type \"" + plan.result.memberType + "\" is written for the other design code";
        return false;
    }
    if (type.kind < MemberKind::Axial || type.kind > MemberKind::Column) {
        reason = "the member type \"" + plan.result.memberType + "\" is of kind " + std::to_string(type.kind) +
                 ", which the design does not know";
        return false;
    }
    const TypeCodes codes = CodesOf(type);
    const bool cantilever = codes.support == MemberSupport::Cantilever;
    plan.tensionOnly = TensionOnly(type);
    plan.bends = type.kind != MemberKind::Axial;
    for (int32_t limit = kFirstLimit; limit <= kLastLimit; ++limit) {
        // One checked limit of a pair is enough to have its displacements measured: limits 1 and 2
        // turn on the drift, 3 and 4 the deflection.
        if (!Checked(type.Limit(limit))) continue;
        (limit <= kLastDriftLimit ? plan.measuresDrift : plan.measuresDeflection) = true;
    }

    // Braced purlins (list 4) hold both flanges: the brace from the purlin holds the bottom one.
    // The roof bracing (list 2) and the purlins (list 3) hold the top flange alone: they are fixed
    // to it, and nothing holds the bottom flange where a hogging moment compresses it.
    std::vector<double> both;
    std::vector<double> top;
    AddRestraints(type.Restraints(4), L, both);
    AddRestraints(type.Restraints(2), L, top);
    AddRestraints(type.Restraints(3), L, top);
    // Points that hold both flanges count for the top one as well. With list 3 at 0.5 and list 4
    // at 0.25 on 8 m, the top flange is held at 0, 2, 4 and 8 m, the bottom one at 0, 2 and 8 m.
    top.insert(top.end(), both.begin(), both.end());
    plan.topRestraints = Sorted(top, L);
    plan.bottomRestraints = Sorted(both, L);

    plan.data.Lcry = BucklingLength(type.bucklingLength1, L, codes.factorY, cantilever);
    // A column of a braced frame keeps buckling length 1 as given.
    plan.swayColumn = IsSwayColumn(type, codes.support);
    // Kept beside Lcry, which already contains it, so that the factor is still known on its own
    // once the plan is made.
    plan.swayFactor = codes.factorY;
    // Gathered apart from the top flange's points, which also include the purlins: only the roof
    // bracing may shorten the out-of-plane length below. Bracing at 0.25 and 0.5 of 8 m leaves
    // gaps of 2, 2 and 4 m, so Lcrz is 4 m times the factor.
    std::vector<double> roofBracing;
    AddRestraints(type.Restraints(2), L, roofBracing);
    if (type.kind == MemberKind::Beam && type.bucklingLength2 == 1.0) {
        // 1 on a beam says the roof bracing holds it out of plane. Without the bracing's points
        // (a plane model knows none) nothing is known to hold it: its own length, never 1 m.
        plan.data.Lcrz = roofBracing.empty() ? BucklingLength(-1.0, L, codes.factorZ, cantilever)
                                             : LongestGap(Sorted(roofBracing, L)) * codes.factorZ;
    } else {
        plan.data.Lcrz = BucklingLength(type.bucklingLength2, L, codes.factorZ, cantilever);
    }
    if (codes.restraint == MemberRestraint::WallBracing) {
        // Restrained by the wall bracing: lateral-torsional buckling between its restraints, the
        // out-of-plane buckling length.
        const std::vector<double> at = Sorted({std::min(plan.data.Lcrz, L)}, L);
        // Replaces the points taken from the lists, for both flanges alike. The minimum above
        // keeps the added point within the member; an Lcrz of L or more leaves just the two ends.
        plan.topRestraints = at;
        plan.bottomRestraints = at;
    }
    plan.cantilever = cantilever;
    // Comes last because it overrides every restraint set before, wall bracing included. The
    // single segment runs to 2L, past the member's real end: a 4 m cantilever has one segment of 8
    // m, so code that walks the segments must not take their ends for places on a bar.
    if (cantilever) {
        plan.topRestraints = {0.0, 2.0 * L};
        plan.bottomRestraints = {0.0, 2.0 * L};
    }
    return true;
}

// The bars' lengths and the member's end nodes, the bars following one another.
bool Geometry(const StructureModel& model, MemberPlan& plan, const std::vector<const BarData*>& bars) {
    // If the first bar's start node is shared with the second bar, the member begins at the first
    // bar's other end. Bars 5-7 and 5-9 start at node 7 and are walked 7, 5, 9. A single bar
    // begins at its own start node.
    int32_t at = bars.size() > 1 && (bars[0]->startNode == bars[1]->startNode || bars[0]->startNode == bars[1]->endNode)
                     ? bars[0]->endNode
                     : bars[0]->startNode;
    plan.startNode = at;
    for (const BarData* bar : bars) {
        const NodeData* a = model.nodes.Find(bar->startNode);
        const NodeData* b = model.nodes.Find(bar->endNode);
        if (a == nullptr || b == nullptr) return false;
        const double length = Distance(a->position, b->position);
        // The start is stored before the bar's length is added: bars of 3 m and 5 m start at 0 and
        // 3, and the member is 8 m long.
        plan.barStarts.push_back(plan.length);
        plan.barLengths.push_back(length);
        plan.length += length;
        // Steps to the bar's far node, whichever way round the bar was drawn, so the last step
        // leaves the member's end node.
        at = bar->startNode == at ? bar->endNode : bar->startNode;
    }
    plan.endNode = at;
    return plan.length > 0.0;
}

}  // namespace

// A value the section does not list reads as 0, which callers tell from a real one by testing for
// more than zero.
double ValueOf(const SectionData& data, int32_t index) {
    const auto found = data.values.find(index);
    return found == data.values.end() ? 0.0 : found->second;
}

// Sets reason only when it returns nothing; on success the caller's text stays untouched.
std::optional<steel::Section> SteelSection(const SectionData& data, std::string& reason) {
    const std::optional<steel::Shape> shape = ShapeOf(FirstWord(data.sectionName));
    if (!shape) {
        reason = "the section \"" + data.sectionName + "\" is of no family the checks know";
        return std::nullopt;
    }
    steel::Section s;
    s.shape = *shape;
    s.h = ValueOf(data, SectionValue::Height);
    s.b = ValueOf(data, SectionValue::Width);
    s.tw = ValueOf(data, SectionValue::WebThickness);
    s.tf = ValueOf(data, SectionValue::FlangeThickness);
    s.r = ValueOf(data, SectionValue::RootRadius);
    s.A = ValueOf(data, SectionValue::Area);
    s.Iy = ValueOf(data, SectionValue::SecondMomentY);
    s.Iz = ValueOf(data, SectionValue::SecondMomentZ);
    s.It = ValueOf(data, SectionValue::TorsionConstant);
    s.Iw = ValueOf(data, SectionValue::WarpingConstant);
    s.Wely = ValueOf(data, SectionValue::ElasticModulusY);
    s.Welz = ValueOf(data, SectionValue::ElasticModulusZ);
    s.Wply = ValueOf(data, SectionValue::PlasticModulusY);
    s.Wplz = ValueOf(data, SectionValue::PlasticModulusZ);
    s.Avy = ValueOf(data, SectionValue::ShearAreaY);
    s.Avz = ValueOf(data, SectionValue::ShearAreaZ);
    // Only these five constants are required; the others may stay 0 when the section lacks them.
    // The negated form also refuses a NaN, for which every comparison is false.
    if (!(s.A > 0.0 && s.Iy > 0.0 && s.Iz > 0.0 && s.Wely > 0.0 && s.h > 0.0)) {
        reason = "the section \"" + data.sectionName + "\" lacks the constants the checks need";
        return std::nullopt;
    }
    return s;
}

// Listed groups keep the order of the list, not of their numbers: the ranges 3 to 3 and 1 to 4
// give 3, 1, 2, 4, as a group named twice keeps its first place. A list that means all gives the
// order of the group map.
std::vector<int32_t> ListedGroups(const StructureModel& model) {
    const std::string& list = model.design.parameters.GroupList();
    std::vector<int32_t> numbers;
    if (IsAllList(list)) {
        for (const auto& [number, group] : model.design.groups) numbers.push_back(number);
        return numbers;
    }
    std::set<int32_t> seen;
    for (const NumberList::Range& range : NumberList::Parse(list)) {
        // Starting at lower_bound and walking the groups that exist keeps a huge range cheap. The
        // clamp is needed because a range holds 64-bit ends while the keys have 32 bits.
        for (auto it = model.design.groups.lower_bound(static_cast<int32_t>(std::clamp<int64_t>(range.first, INT32_MIN, INT32_MAX)));
             it != model.design.groups.end() && it->first <= range.last; ++it) {
            if (seen.insert(it->first).second) numbers.push_back(it->first);
        }
    }
    return numbers;
}

// A number means the design member of that number if there is one, and otherwise the bar. A number
// that is neither is dropped without a message.
std::vector<MemberRef> MembersOf(const StructureModel& model, const DesignGroup& group) {
    std::vector<MemberRef> refs;
    std::unordered_set<int64_t> seen;
    for (const NumberList::Range& range : NumberList::Parse(group.MembersText())) {
        // The 64-bit counter lets the loop pass INT32_MAX and stop; a 32-bit one would overflow
        // there. Numbers below 1 are skipped.
        for (int64_t n = std::max<int64_t>(range.first, 1); n <= range.last && n <= INT32_MAX; ++n) {
            const auto number = static_cast<int32_t>(n);
            MemberRef ref{number, !model.design.members.contains(number)};
            if (ref.isBar && !model.bars.contains(number)) continue;
            // Bars are remembered under the negated number. As n starts at 1, a bar's key never
            // meets a member's.
            if (seen.insert(ref.isBar ? -n : n).second) refs.push_back(ref);
        }
    }
    return refs;
}

// Design members that no group names, followed by the single bars that carry a member type but
// belong neither to a group nor to a design member.
std::vector<MemberRef> Ungrouped(const StructureModel& model) {
    std::unordered_set<int32_t> groupedMembers;
    std::unordered_set<int32_t> groupedBars;
    for (const auto& [number, group] : model.design.groups) {
        for (const MemberRef& ref : MembersOf(model, group)) (ref.isBar ? groupedBars : groupedMembers).insert(ref.number);
    }
    std::unordered_set<int32_t> inMembers;
    std::vector<MemberRef> loose;
    for (const auto& [number, member] : model.design.members) {
        // Done for grouped members too: a bar that is part of a member is designed with it and
        // must not turn up again on its own.
        inMembers.insert(member.Bars().begin(), member.Bars().end());
        if (!groupedMembers.contains(number)) loose.push_back({number, false});
    }
    for (const BarData& bar : model.bars) {
        const int32_t number = bar.number;
        if (bar.labels.Contains(LabelKind::MemberType) && !inMembers.contains(number) && !groupedBars.contains(number)) {
            loose.push_back({number, true});
        }
    }
    return loose;
}

MemberPlanner::MemberPlanner(StructureModel& model, const Options& options) : model_(model), options_(options) {}

// Gives one plan for each reference, in the same order. A failure that concerns the whole group is
// passed on, so each of its members still appears, with that reason.
std::vector<MemberPlan> MemberPlanner::PlansOf(const std::vector<MemberRef>& refs, const std::string& material, const std::string& failure) {
    std::vector<MemberPlan> plans;
    plans.reserve(refs.size());
    for (const MemberRef& ref : refs) plans.push_back(Plan(ref, material, failure));
    return plans;
}

MemberPlan MemberPlanner::Plan(const MemberRef& ref, const std::string& groupMaterial, const std::string& failure) {
    MemberPlan plan;
    MemberResult& r = plan.result;
    r.number = ref.number;
    r.isBar = ref.isBar;
    if (ref.isBar) {
        r.bars = {ref.number};
        r.name = "bar " + std::to_string(ref.number);
    } else {
        const DesignMember& member = model_.design.members.at(ref.number);
        r.bars = member.Bars();
        r.name = member.Name();
        r.memberType = member.MemberType();
    }
    // Known before anything can hold the member back, so that a member of another model is never
    // counted in this one, designed or not.
    const BarData* first = r.bars.empty() ? nullptr : model_.bars.Find(r.bars.front());
    const BarLabel* typeOfFirst = first == nullptr ? nullptr : first->labels.Find(LabelKind::MemberType);
    // The member's own type goes before the first bar's label. The name stays local here; the
    // result receives the bar's type further down, after the group's failure has been reported.
    const std::string typeName = !r.memberType.empty() || typeOfFirst == nullptr ? r.memberType : model_.names.Text(typeOfFirst->name);
    if (const Label* type = typeName.empty() ? nullptr : model_.FindLabel(LabelKind::MemberType, typeName)) {
        r.designedElsewhere = type->MemberType().designedElsewhere;
    }
    // Returns a copy of the plan as filled so far, so a refused member still shows its number,
    // name and bars beside the reason.
    const auto fail = [&](std::string reason) {
        plan.ready = false;
        r.reason = std::move(reason);
        return plan;
    };
    if (!failure.empty()) return fail(failure);
    std::vector<const BarData*> bars;
    for (int32_t number : r.bars) {
        const BarData* found = model_.bars.Find(number);
        if (found == nullptr) return fail("bar " + std::to_string(number) + " does not exist");
        bars.push_back(found);
    }
    if (bars.empty()) return fail("the member has no bar");
    const auto label = [this](const BarData& bar, int32_t kind) {
        const BarLabel* found = bar.labels.Find(kind);
        return found == nullptr ? std::string() : model_.names.Text(found->name);
    };
    // The first bar's type stands for the whole member, as its section and material do; for the
    // section, the other bars must agree.
    if (r.memberType.empty()) r.memberType = label(*bars.front(), LabelKind::MemberType);
    if (std::string refused = RefusedFrameOf(bars); !refused.empty()) return fail(std::move(refused));
    r.section = label(*bars.front(), LabelKind::Section);
    for (const BarData* bar : bars) {
        if (label(*bar, LabelKind::Section) != r.section) return fail("its bars have different sections");
    }
    if (r.section.empty()) return fail("it has no section");
    const Label* section = model_.FindLabel(LabelKind::Section, r.section);
    if (!section) return fail("the section \"" + r.section + "\" does not exist");
    plan.calculatedIy = ValueOf(section->Section(), SectionValue::SecondMomentY);
    plan.calculatedIz = ValueOf(section->Section(), SectionValue::SecondMomentZ);

    // The group's material, else the bar's, else the project's default steel (as the calculation).
    std::string materialName = groupMaterial.empty() ? label(*bars.front(), LabelKind::Material) : groupMaterial;
    if (materialName.empty()) materialName = model_.project.Preferences().DefaultMaterialName(MaterialCatalog::kSteel);
    const Label* material = materialName.empty() ? nullptr : model_.FindLabel(LabelKind::Material, materialName);
    if (!material) return fail(materialName.empty() ? "it has no material" : "the material \"" + materialName + "\" does not exist");
    const MaterialData& m = material->Material();
    if (!(m.yieldStrength > 0.0 && m.youngModulus > 0.0)) return fail("the material \"" + materialName + "\" has no yield strength");
    // Without a shear modulus, G = E / (2(1 + nu)) with nu = 0.3, hence 2.6: E = 210000 gives
    // about 80769.
    plan.material = {m.youngModulus, m.shearModulus > 0.0 ? m.shearModulus : m.youngModulus / 2.6, m.yieldStrength};

    if (!r.memberType.empty()) {
        const Label* type = model_.FindLabel(LabelKind::MemberType, r.memberType);
        if (!type) return fail("the member type \"" + r.memberType + "\" does not exist");
        plan.type = type->MemberType();
    }
    // Must precede ApplyMemberType, which reads the plan's length and scales the restraint
    // positions by it.
    if (!Geometry(model_, plan, bars)) return fail("its bars do not form a chain");
    std::string reason;
    if (!ApplyMemberType(plan, options_.code, reason)) return fail(reason);
    if (plan.swayColumn) plan.sway = Graph().ColumnOf(r.bars);
    // The frame's critical load and sway imperfection are worked out for frames in XZ planes:
    // a column that sways in another plane would pass as braced in it.
    if (plan.sway && std::abs(plan.sway->planeNormal[1]) < kSwaysInXZ && SwayDesign(model_, options_)) {
        // The normal of an XZ plane points along y, so its y component is what is compared, by
        // absolute value because the normal may point either way.
        return fail("the column sways in a plane other than XZ, for which the design works out no elastic critical "
                    "load and no sway imperfection; turn the frame into an XZ plane, or design its columns as braced "
                    "(member type option 1 = 0) after checking its sway by other means");
    }
    return plan;
}

// Gives the reason why a member must not be designed because of a refused frame, or an empty text.
// Frames are found by the y coordinate of the bars' end nodes, as an integer so that it can serve
// as a key. A missing node is passed over here; Geometry refuses the member for it later.
std::string MemberPlanner::RefusedFrameOf(const std::vector<const BarData*>& bars) const {
    if (refusedFrames_.empty()) return {};
    const FrameRefusal* joined = nullptr;
    std::optional<int64_t> plane;
    bool inOnePlane = true;
    for (const BarData* bar : bars) {
        for (const int32_t number : {bar->startNode, bar->endNode}) {
            const NodeData* node = model_.nodes.Find(number);
            if (node == nullptr) continue;
            const int64_t y = Millimetres(node->position.y);
            // The first refused frame met is kept, so a member between two of them reports the one
            // nearer the front of its bar list.
            if (const auto found = refusedFrames_.find(y); found != refusedFrames_.end() && !joined) joined = &found->second;
            inOnePlane = inOnePlane && (!plane || *plane == y);
            plane = y;
        }
    }
    if (!joined) return {};
    // All nodes share one y, so the member lies in the refused frame and takes its reason
    // directly. A purlin from a refused frame at y = 0 to one at y = 5 is only joined to it, and
    // its text says so.
    if (inOnePlane) return joined->reason;
    return "it is joined to a frame that is not designed: " + joined->reason;
}

// Built at the first call and kept, so later columns share it, and models without sway columns do
// not pay for it. The model must already hold its calculation results, which are dereferenced
// here.
const FrameGraph& MemberPlanner::Graph() {
    if (!graph_) graph_ = std::make_unique<FrameGraph>(*model_.results->model);
    return *graph_;
}

}  // namespace host::detail
