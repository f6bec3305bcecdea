#include "platform/host/DesignRun.h"

#include "platform/host/ProjectContext.h"
#include "platform/host/DesignRunStability.h"
#include "platform/host/DesignRunSway.h"
#include "platform/host/LoadPatterns.h"
#include "platform/host/CalculationModel.h"
#include "platform/host/Codes.h"
#include "platform/host/MaterialCatalog.h"
#include "platform/host/NumberList.h"
#include "platform/host/StructureModel.h"

#include "platform/analysis/Parallel.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/steel/Cm66.h"
#include "platform/steel/Ec3.h"
#include "platform/steel/Serviceability.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace host::detail {

namespace {

// Where the forces of a bar are read: its ends and quarter points, and, per case, where a shear
// force changes sign between two of them (the extreme of the moment).
constexpr double kFractions[] = {0.0, 0.25, 0.5, 0.75, 1.0};
constexpr size_t kFractionCount = std::size(kFractions);
// Where a bar's deflection is read: the largest deflection of an end span of a continuous beam
// lies near 0.42 L, between the quarter points, which would miss it by some 3.5%; 32 intervals
// come within 0.1% of it.
constexpr int kDeflectionIntervals = 32;
// The members a thread reads or checks at least: reading a member's forces over every case takes
// about 0.1 ms (the 100-frame building's 17,500 members and 80 cases), so a group of a few
// hundred members is worth the machine's cores.
constexpr size_t kMembersPerThread = 32;

// The member-type codes that the checks read (docs/design.md).
constexpr int16_t kKindAxial = 2;
constexpr int16_t kKindBeam = 3;
constexpr int16_t kKindColumn = 4;
constexpr int16_t kSupportCantilever = 3;
constexpr int16_t kSupportPinnedFoot = 4;
constexpr int16_t kSupportFixedFoot = 5;
// Option 1 of a member type: 1 says that the frame sways in the column's plane (an unbraced
// portal); 0 that it is braced there and buckling length 1 stands as given.
constexpr int16_t kOptionSway = 1;
constexpr int16_t kRestrainedByWallBracing = 12;

enum class Code { Ec3, Cm66 };

std::optional<Code> CodeOf(const std::string& name) {
    if (name == "CM66") return Code::Cm66;
    if (name.rfind("EC3", 0) == 0) return Code::Ec3;
    return std::nullopt;
}

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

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

double ValueOf(const SectionData& data, int32_t index) {
    const auto found = data.values.find(index);
    return found == data.values.end() ? 0.0 : found->second;
}

// The steel section of a section label's data; the reason when it cannot be checked.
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
    if (!(s.A > 0.0 && s.Iy > 0.0 && s.Iz > 0.0 && s.Wely > 0.0 && s.h > 0.0)) {
        reason = "the section \"" + data.sectionName + "\" lacks the constants the checks need";
        return std::nullopt;
    }
    return s;
}

struct Sample {
    double x = 0.0;  // from the member's start (m)
    steel::Forces f;
};

// One listed case of the design with its simple cases. The imposed cases of a code combination
// that act only where they are unfavourable stand apart (`unfavourableOnly`); each member reads
// the patterns of them that its sections need (ReadForces), each a case of its own.
struct DesignCase {
    int32_t number = 0;
    bool serviceability = false;
    CaseTerms terms;
    // The imposed cases that a pattern takes only where they act unfavourably (LoadPatterns.h).
    CaseTerms unfavourableOnly;
    // A strength case of a sway frame (EC3): what the sway imperfection and the amplification of
    // the sway effects add to its forces.
    std::shared_ptr<const SwayEffects> sway;
};

// One lateral-torsional segment: between two restraints of the flange that the moment compresses.
struct Segment {
    double length = 0.0;
    double moment = 0.0;  // the largest moment of that sign inside
    double psi = 1.0;
    double x = 0.0;
    // The moment's extreme lies inside: a transverse load acts between the restraints.
    bool loaded = false;
    // The diagram of My over the segment (not known for a cantilever's doubled length).
    steel::MomentDiagram diagram;
};

// What a member meets under one case.
struct CaseForces {
    const DesignCase* designCase = nullptr;
    // The pattern of a combination's imposed cases that `designCase` points to.
    std::shared_ptr<const DesignCase> pattern;
    std::vector<Sample> samples;
    // Strength cases of a member in bending: its lateral-torsional segments, whatever its section.
    std::vector<Segment> segments;
    // Serviceability cases: the relative displacement of the member's ends along global x and y,
    // and the largest deflection from the member's chord along its local z and y.
    double driftX = 0.0;
    double driftY = 0.0;
    double deflectionZ = 0.0;
    double deflectionY = 0.0;
    // Where the deflections are largest (m from the start).
    double deflectionZAt = 0.0;
    double deflectionYAt = 0.0;
};

// A member prepared for its checks: what stays the same whatever its section.
struct MemberPlan {
    MemberResult result;
    bool ready = true;
    double length = 0.0;
    std::vector<double> barStarts;
    std::vector<double> barLengths;
    int32_t startNode = 0;
    int32_t endNode = 0;
    std::optional<MemberTypeData> type;
    steel::MemberData data;
    // A column of a sway frame: its buckling length in the frame's plane depends on its section
    // (docs/design.md, "Sway buckling length of a portal column"); the factor of buckling length 1.
    bool swayColumn = false;
    std::optional<SwayColumn> sway;
    double swayFactor = 1.0;
    // Lateral restraints of the top (+z) and the bottom flange, as distances from the start,
    // ascending, the ends included.
    std::vector<double> topRestraints;
    std::vector<double> bottomRestraints;
    bool tensionOnly = false;
    bool bends = true;  // false for a member in axial force only
    // What its member type's displacement limits read: the drift of its ends (limits 1 and 2),
    // and its deflection along its length (3 and 4). A serviceability case measures only those.
    bool measuresDrift = false;
    bool measuresDeflection = false;
    steel::Material material;
    // The section the forces were calculated with: the displacements of another section are
    // estimated from its second moments (EstimatedDisplacement).
    double calculatedIy = 0.0;
    double calculatedIz = 0.0;
    std::vector<CaseForces> cases;
    // The displacements of an earlier analysis in which the member had another section.
    struct Earlier {
        double Iy = 0.0;
        double Iz = 0.0;
        std::vector<CaseForces> cases;
    };
    std::optional<Earlier> earlier;
};

struct Options {
    Code code = Code::Ec3;
    bool stability = true;
    bool serviceability = true;
};

// The running maximum of a member's checks.
class Governing {
public:
    // Takes the check by value: a check that governs is moved in, not copied.
    void Consider(steel::Check check, int32_t caseNumber, double x) {
        if (check.ratio > 1.0) ConsiderFailure(check, caseNumber, x);
        if (found_ && check.ratio <= best_.ratio) return;
        found_ = true;
        best_ = std::move(check);
        caseNumber_ = caseNumber;
        x_ = x;
    }
    void Fail(std::string reason) {
        if (reason_.empty()) reason_ = std::move(reason);
    }
    bool Designed() const { return reason_.empty(); }
    double Ratio() const { return found_ ? best_.ratio : 0.0; }

    void Into(MemberResult& result) const {
        result.designed = Designed();
        result.reason = reason_;
        result.ratio = Designed() ? Ratio() : 0.0;
        result.governingCase = found_ ? caseNumber_ : 0;
        result.clause = found_ && Designed() ? best_.clause : "";
        result.position = x_;
        result.values = found_ && Designed() ? best_.values : std::vector<steel::Value>{};
        result.failures.clear();
        if (!Designed()) return;
        result.failures = failures_;
        std::stable_sort(result.failures.begin(), result.failures.end(),
                         [](const FailedCheck& a, const FailedCheck& b) { return a.ratio > b.ratio; });
    }

private:
    // Each failing check once, by its clause, at its highest ratio.
    void ConsiderFailure(const steel::Check& check, int32_t caseNumber, double x) {
        const auto same = std::find_if(failures_.begin(), failures_.end(), [&](const FailedCheck& f) { return f.clause == check.clause; });
        if (same != failures_.end() && check.ratio <= same->ratio) return;
        FailedCheck failed{check.ratio, caseNumber, check.clause, x, check.values};
        if (same == failures_.end()) {
            failures_.push_back(std::move(failed));
        } else {
            *same = std::move(failed);
        }
    }

    bool found_ = false;
    steel::Check best_;
    int32_t caseNumber_ = 0;
    double x_ = 0.0;
    std::string reason_;
    std::vector<FailedCheck> failures_;
};

double Distance(const Point& a, const Point& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

steel::Forces ToForces(const analysis::Dof6& d) { return {d[0], d[1], d[2], d[4], d[5]}; }

// --- member data from the member type -----------------------------------------------------------

// The displacement limits of a member type: 1 and 2 the drift of the member's ends along x and
// y, 3 and 4 its deflection out of and in its plane.
constexpr int32_t kFirstLimit = 1;
constexpr int32_t kLastDriftLimit = 2;
constexpr int32_t kLastLimit = 4;

// A limit is checked when it is on and gives a ratio 1/n.
bool Checked(const MemberLimit& limit) { return limit.on && limit.value > 0.0; }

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
    if (codes.factorY <= 0.0) codes.factorY = 1.0;
    if (codes.factorZ <= 0.0) codes.factorZ = 1.0;
    return codes;
}

// Distances of a restraint list's entries (relative positions up to the closing -1).
void AddRestraints(const RestraintList& list, double length, std::vector<double>& into) {
    for (const RestraintEntry& entry : list.entries) {
        if (entry.position < 0.0) break;
        if (entry.position <= 1.0) into.push_back(entry.position * length);
    }
}

std::vector<double> Sorted(std::vector<double> at, double length) {
    at.push_back(0.0);
    at.push_back(length);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }), at.end());
    return at;
}

double LongestGap(const std::vector<double>& at) {
    double gap = 0.0;
    for (size_t i = 1; i < at.size(); ++i) gap = std::max(gap, at[i] - at[i - 1]);
    return gap;
}

// A buckling length of the member type: -1 (or 0) the member's own length, a cantilever's twice.
double BucklingLength(double given, double length, double factor, bool cantilever) {
    const double own = cantilever ? 2.0 * length : length;
    return (given > 0.0 ? given : own) * factor;
}

// Turns the member type into the data of the stability checks; false with the reason when the
// code does not know the member type.
bool ApplyMemberType(MemberPlan& plan, Code code, std::string& reason) {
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
    if (cm66Form != (code == Code::Cm66)) {
        reason = "the member type \"" + plan.result.memberType + "\" is written for the other design code";
        return false;
    }
    if (type.kind < kKindAxial || type.kind > 4) {
        reason = "the member type \"" + plan.result.memberType + "\" is of kind " + std::to_string(type.kind) +
                 ", which the design does not know";
        return false;
    }
    const TypeCodes codes = CodesOf(type);
    const bool cantilever = codes.support == kSupportCantilever;
    plan.tensionOnly = TensionOnly(type);
    plan.bends = type.kind != kKindAxial;
    for (int32_t limit = kFirstLimit; limit <= kLastLimit; ++limit) {
        if (!Checked(type.Limit(limit))) continue;
        (limit <= kLastDriftLimit ? plan.measuresDrift : plan.measuresDeflection) = true;
    }

    std::vector<double> both;  // roof bracing (list 2) and braced purlins (list 4): both flanges
    std::vector<double> top;   // purlins (list 3): the top flange
    AddRestraints(type.Restraints(2), L, both);
    AddRestraints(type.Restraints(4), L, both);
    AddRestraints(type.Restraints(3), L, top);
    top.insert(top.end(), both.begin(), both.end());
    plan.topRestraints = Sorted(top, L);
    plan.bottomRestraints = Sorted(both, L);

    plan.data.Lcry = BucklingLength(type.bucklingLength1, L, codes.factorY, cantilever);
    plan.swayColumn = type.kind == kKindColumn && type.Option(1) == kOptionSway &&
                      (codes.support == kSupportPinnedFoot || codes.support == kSupportFixedFoot);
    plan.swayFactor = codes.factorY;
    std::vector<double> roofBracing;
    AddRestraints(type.Restraints(2), L, roofBracing);
    if (type.kind == kKindBeam && type.bucklingLength2 == 1.0) {
        // 1 on a beam says the roof bracing holds it out of plane. Without the bracing's points
        // (a plane model knows none) nothing is known to hold it: its own length, never 1 m.
        plan.data.Lcrz = roofBracing.empty() ? BucklingLength(-1.0, L, codes.factorZ, cantilever)
                                             : LongestGap(Sorted(roofBracing, L)) * codes.factorZ;
    } else {
        plan.data.Lcrz = BucklingLength(type.bucklingLength2, L, codes.factorZ, cantilever);
    }
    if (codes.restraint == kRestrainedByWallBracing) {
        // Restrained by the wall bracing: lateral-torsional buckling between its restraints, the
        // out-of-plane buckling length.
        const std::vector<double> at = Sorted({std::min(plan.data.Lcrz, L)}, L);
        plan.topRestraints = at;
        plan.bottomRestraints = at;
    }
    if (cantilever) {
        plan.topRestraints = {0.0, 2.0 * L};
        plan.bottomRestraints = {0.0, 2.0 * L};
    }
    return true;
}

// --- forces --------------------------------------------------------------------------------------

class ForceReader {
public:
    ForceReader(const CalculationResults& results) : calc_(*results.model), analysis_(*results.analysis) {}

    std::optional<analysis::Dof6> At(int32_t bar, const DesignCase& designCase, double fraction) const {
        const auto piece = PieceAt(calc_, bar, fraction);
        if (!piece) return std::nullopt;
        analysis::Dof6 sum{};
        for (const auto& [solverCase, factor] : designCase.terms) {
            const analysis::Dof6 f = analysis_.InternalForces(solverCase, piece->first->element, piece->second);
            for (size_t k = 0; k < 6; ++k) sum[k] += factor * f[k];
        }
        if (designCase.sway && designCase.sway->response) {
            const analysis::Dof6 f = designCase.sway->response->InternalForces(piece->first->element, piece->second);
            for (size_t k = 0; k < 6; ++k) sum[k] += f[k];
        }
        return sum;
    }

    bool HasResults(int32_t bar) const { return PieceAt(calc_, bar, 0.0).has_value(); }

    // Global translations of a host node under a case.
    std::optional<analysis::Vec3> NodeTranslation(int32_t node, const CaseTerms& terms) const {
        const auto found = calc_.nodeIndex.find(node);
        if (found == calc_.nodeIndex.end()) return std::nullopt;
        analysis::Vec3 sum{};
        for (const auto& [solverCase, factor] : terms) {
            const analysis::Dof6 d = analysis_.Displacement(solverCase, found->second);
            for (size_t k = 0; k < 3; ++k) sum[k] += factor * d[k];
        }
        return sum;
    }

    // Global translation of a bar's axis at a fraction of its length.
    std::optional<analysis::Vec3> AxisTranslation(int32_t bar, const CaseTerms& terms, double fraction) const {
        const auto piece = PieceAt(calc_, bar, fraction);
        if (!piece) return std::nullopt;
        const analysis::Matrix3& axes = analysis_.ElementAt(piece->first->element).Axes();
        analysis::Vec3 sum{};
        for (const auto& [solverCase, factor] : terms) {
            const analysis::Vec3 local = analysis_.DisplacementAt(solverCase, piece->first->element, piece->second);
            for (int g = 0; g < 3; ++g) {
                double global = 0.0;
                for (int k = 0; k < 3; ++k) global += axes(k, g) * local[static_cast<size_t>(k)];
                sum[static_cast<size_t>(g)] += factor * global;
            }
        }
        return sum;
    }

    // The local axes (rows) of a bar's first piece.
    std::optional<analysis::Matrix3> Axes(int32_t bar) const {
        const auto piece = PieceAt(calc_, bar, 0.0);
        if (!piece) return std::nullopt;
        return analysis_.ElementAt(piece->first->element).Axes();
    }

private:
    const CalculationModel& calc_;
    const analysis::LinearStaticAnalysis& analysis_;
};

// Adds the bar's samples under a case: its fractions, then where a shear force changes sign.
bool SampleBar(const ForceReader& reader, int32_t bar, double start, double length, const DesignCase& designCase,
               std::vector<Sample>& into) {
    std::array<analysis::Dof6, kFractionCount> at{};
    for (size_t i = 0; i < kFractionCount; ++i) {
        const auto f = reader.At(bar, designCase, kFractions[i]);
        if (!f) return false;
        at[i] = *f;
    }
    for (size_t i = 0; i < kFractionCount; ++i) {
        into.push_back({start + kFractions[i] * length, ToForces(at[i])});
        if (i + 1 == kFractionCount) break;
        for (size_t shear : {size_t{1}, size_t{2}}) {
            const double a = at[i][shear];
            const double b = at[i + 1][shear];
            if (!(a * b < 0.0)) continue;
            const double t = kFractions[i] + (kFractions[i + 1] - kFractions[i]) * a / (a - b);
            if (const auto f = reader.At(bar, designCase, t)) into.push_back({start + t * length, ToForces(*f)});
        }
    }
    return true;
}

// The serviceability values of a member under a case: those that its limits read.
void MeasureDisplacements(const ForceReader& reader, const MemberPlan& plan, CaseForces& forces) {
    if (!plan.measuresDrift && !plan.measuresDeflection) return;
    const CaseTerms& terms = forces.designCase->terms;
    const auto start = reader.NodeTranslation(plan.startNode, terms);
    const auto end = reader.NodeTranslation(plan.endNode, terms);
    const auto axes = reader.Axes(plan.result.bars.front());
    if (!start || !end || !axes) return;
    forces.driftX = std::abs((*end)[0] - (*start)[0]);
    forces.driftY = std::abs((*end)[1] - (*start)[1]);
    if (!plan.measuresDeflection) return;
    for (size_t b = 0; b < plan.result.bars.size(); ++b) {
        for (int i = 0; i <= kDeflectionIntervals; ++i) {
            const double fraction = static_cast<double>(i) / kDeflectionIntervals;
            const auto u = reader.AxisTranslation(plan.result.bars[b], terms, fraction);
            if (!u) continue;
            const double t = plan.length > 0.0 ? (plan.barStarts[b] + fraction * plan.barLengths[b]) / plan.length : 0.0;
            analysis::Vec3 relative{};
            for (size_t g = 0; g < 3; ++g) relative[g] = (*u)[g] - ((*start)[g] + t * ((*end)[g] - (*start)[g]));
            double y = 0.0;
            double z = 0.0;
            for (int g = 0; g < 3; ++g) {
                y += (*axes)(1, g) * relative[static_cast<size_t>(g)];
                z += (*axes)(2, g) * relative[static_cast<size_t>(g)];
            }
            const double x = t * plan.length;
            if (std::abs(y) > forces.deflectionY) forces.deflectionY = std::abs(y), forces.deflectionYAt = x;
            if (std::abs(z) > forces.deflectionZ) forces.deflectionZ = std::abs(z), forces.deflectionZAt = x;
        }
    }
}

// The ratio psi of a diagram's end values; a diagram whose extreme lies inside counts as uniform
// (psi 1), the conservative value of Cm and C1.
double EndRatio(double first, double last, double extreme) {
    const double larger = std::max(std::abs(first), std::abs(last));
    if (larger <= 0.0 || extreme > larger * (1.0 + 1e-9)) return 1.0;
    const double smaller = std::abs(first) < std::abs(last) ? first : last;
    const double big = std::abs(first) < std::abs(last) ? last : first;
    return std::clamp(smaller / big, -1.0, 1.0);
}

// The moment My at a distance, interpolated between the samples around it.
double MomentAt(const std::vector<Sample>& samples, double x) {
    for (size_t i = 1; i < samples.size(); ++i) {
        const Sample& a = samples[i - 1];
        const Sample& b = samples[i];
        if (x >= a.x - 1e-9 && x <= b.x + 1e-9) {
            if (b.x - a.x <= 1e-12) return b.f.My;
            return a.f.My + (b.f.My - a.f.My) * (x - a.x) / (b.x - a.x);
        }
    }
    return samples.empty() ? 0.0 : samples.back().f.My;
}

// The forces at a distance from the member's start, read where they are.
std::optional<steel::Forces> ForcesAt(const ForceReader& reader, const MemberPlan& plan, const DesignCase& designCase, double x) {
    const auto after = std::upper_bound(plan.barStarts.begin(), plan.barStarts.end(), x);
    const size_t b = after == plan.barStarts.begin() ? 0 : static_cast<size_t>(after - plan.barStarts.begin()) - 1;
    const double t = plan.barLengths[b] > 0.0 ? std::clamp((x - plan.barStarts[b]) / plan.barLengths[b], 0.0, 1.0) : 0.0;
    const auto f = reader.At(plan.result.bars[b], designCase, t);
    if (!f) return std::nullopt;
    return ToForces(*f);
}

// The moment My sampled at a distance, if a sample lies there.
std::optional<double> SampledMoment(const std::vector<Sample>& samples, double x) {
    for (const Sample& s : samples) {
        if (std::abs(s.x - x) <= 1e-9) return s.f.My;
    }
    return std::nullopt;
}

// The diagram of My over a segment of the member. Quarter points that fall between samples are
// read where they are: interpolating between the samples would flatten a curved diagram and
// overstate its C1.
steel::MomentDiagram DiagramOf(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces, double from,
                               double to) {
    steel::MomentDiagram d;
    for (size_t k = 0; k < d.at.size(); ++k) {
        const double x = from + (to - from) * static_cast<double>(k) / 4.0;
        std::optional<double> m = SampledMoment(forces.samples, x);
        if (!m) {
            const auto read = ForcesAt(reader, plan, *forces.designCase, x);
            m = read ? read->My : MomentAt(forces.samples, x);
        }
        d.at[k] = *m;
        d.largest = std::max(d.largest, std::abs(*m));
    }
    for (const Sample& s : forces.samples) {
        if (s.x >= from - 1e-9 && s.x <= to + 1e-9) d.largest = std::max(d.largest, std::abs(s.f.My));
    }
    return d;
}

// The segments of both flanges with a compressing moment; a positive My compresses the top flange.
std::vector<Segment> SegmentsOf(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces) {
    const std::vector<Sample>& samples = forces.samples;
    std::vector<Segment> segments;
    for (int side : {1, -1}) {
        const std::vector<double>& at = side > 0 ? plan.topRestraints : plan.bottomRestraints;
        for (size_t i = 1; i < at.size(); ++i) {
            Segment segment;
            segment.length = at[i] - at[i - 1];
            for (const Sample& s : samples) {
                if (s.x < at[i - 1] - 1e-9 || s.x > at[i] + 1e-9) continue;
                if (side * s.f.My > segment.moment) segment.moment = side * s.f.My, segment.x = s.x;
            }
            if (segment.moment <= 0.0) continue;
            // The end moments in the sense that compresses this flange: an end where the moment
            // compresses the other flange (a span's sagging between hogging supports) does not
            // bound this flange's extreme.
            const double first = side * MomentAt(samples, at[i - 1]);
            const double last = side * MomentAt(samples, std::min(at[i], plan.length));
            segment.loaded = segment.moment > std::max({first, last, 0.0}) * (1.0 + 1e-9);
            segment.psi = segment.loaded ? 1.0 : EndRatio(first, last, segment.moment);
            // A cantilever's segment runs over twice its length: its diagram is not the member's.
            if (at[i] <= plan.length + 1e-9) segment.diagram = DiagramOf(reader, plan, forces, at[i - 1], at[i]);
            segments.push_back(segment);
        }
    }
    return segments;
}

// The patterns of a combination's imposed cases that give the member's extreme forces: at each
// section of its bars (ends and quarter points) and for each internal force, the cases that act
// unfavourably there (LoadPatterns.h), each with the rest of the combination.
std::vector<std::shared_ptr<const DesignCase>> PatternsOf(const ForceReader& reader, const MemberPlan& plan,
                                                          const DesignCase& designCase) {
    std::vector<std::vector<SectionForces>> effects;
    for (const auto& term : designCase.unfavourableOnly) {
        std::vector<SectionForces>& at = effects.emplace_back();
        DesignCase alone;
        alone.terms = {term};
        for (int32_t bar : plan.result.bars) {
            for (double fraction : kFractions) {
                if (const auto f = reader.At(bar, alone, fraction)) at.push_back(*f);
            }
        }
    }
    std::vector<std::shared_ptr<const DesignCase>> patterns;
    for (const std::vector<bool>& present : UnfavourablePatterns(effects)) {
        auto pattern = std::make_shared<DesignCase>(designCase);
        pattern->unfavourableOnly.clear();
        for (size_t k = 0; k < present.size(); ++k) {
            if (present[k]) pattern->terms.push_back(designCase.unfavourableOnly[k]);
        }
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

void ReadForces(const ForceReader& reader, MemberPlan& plan, const std::vector<DesignCase>& cases, bool serviceability) {
    plan.cases.reserve(cases.size());
    std::vector<std::pair<const DesignCase*, std::shared_ptr<const DesignCase>>> read;
    read.reserve(cases.size());
    for (const DesignCase& designCase : cases) {
        if (designCase.unfavourableOnly.empty()) {
            read.emplace_back(&designCase, nullptr);
            continue;
        }
        for (std::shared_ptr<const DesignCase>& pattern : PatternsOf(reader, plan, designCase)) {
            read.emplace_back(pattern.get(), std::move(pattern));
        }
    }
    for (auto& [readCase, pattern] : read) {
        const DesignCase& designCase = *readCase;
        CaseForces forces;
        forces.designCase = &designCase;
        forces.pattern = std::move(pattern);
        // Only the strength checks read the forces: a serviceability case reads displacements.
        if (!designCase.serviceability) forces.samples.reserve(plan.result.bars.size() * (kFractionCount + 2));
        for (size_t b = 0; b < plan.result.bars.size(); ++b) {
            const bool read = designCase.serviceability
                                  ? reader.HasResults(plan.result.bars[b])
                                  : SampleBar(reader, plan.result.bars[b], plan.barStarts[b], plan.barLengths[b], designCase, forces.samples);
            if (!read) {
                plan.ready = false;
                plan.result.reason = "the calculation holds no results of bar " + std::to_string(plan.result.bars[b]);
                return;
            }
        }
        if (designCase.serviceability && serviceability) MeasureDisplacements(reader, plan, forces);
        if (!designCase.serviceability && plan.bends) forces.segments = SegmentsOf(reader, plan, forces);
        plan.cases.push_back(std::move(forces));
    }
}

// --- checks --------------------------------------------------------------------------------------

struct Envelope {
    double compression = 0.0;
    double my = 0.0;
    double mz = 0.0;
    double xCompression = 0.0;
    double xMy = 0.0;
};

Envelope EnvelopeOf(const std::vector<Sample>& samples, bool tensionOnly) {
    Envelope e;
    for (const Sample& s : samples) {
        const double c = tensionOnly ? 0.0 : std::max(-s.f.N, 0.0);
        if (c > e.compression) e.compression = c, e.xCompression = s.x;
        if (std::abs(s.f.My) > e.my) e.my = std::abs(s.f.My), e.xMy = s.x;
        e.mz = std::max(e.mz, std::abs(s.f.Mz));
    }
    return e;
}

steel::Forces Without(steel::Forces f, bool tensionOnly) {
    if (tensionOnly) f.N = std::max(f.N, 0.0);
    return f;
}

void CheckEc3(const MemberPlan& plan, const steel::MemberData& memberData, const steel::Section& s, const CaseForces& cf,
              const Options& options, Governing& g) {
    const int32_t caseNumber = cf.designCase->number;
    for (const Sample& sample : cf.samples) {
        steel::Ec3::MemberVerdict verdict = steel::Ec3::CheckMember(s, plan.material, memberData, Without(sample.f, plan.tensionOnly), false);
        if (!verdict.designed) return g.Fail(verdict.reason);
        for (steel::Check& check : verdict.checks) g.Consider(std::move(check), caseNumber, sample.x);
    }
    if (!options.stability) return;
    const Envelope e = EnvelopeOf(cf.samples, plan.tensionOnly);
    const steel::Forces envelope{-e.compression, 0.0, 0.0, plan.bends ? e.my : 0.0, plan.bends ? e.mz : 0.0};
    const int sectionClass = steel::Ec3::CrossSectionClass(s, plan.material, envelope).sectionClass;
    if (sectionClass == 4) return g.Fail("class 4 cross-section");
    steel::MemberData data = memberData;
    data.psiY = EndRatio(cf.samples.front().f.My, cf.samples.back().f.My, e.my);
    data.psiZ = EndRatio(cf.samples.front().f.Mz, cf.samples.back().f.Mz, e.mz);
    if (e.compression > 0.0) {
        g.Consider(steel::Ec3::FlexuralBuckling(s, plan.material, data, envelope, true, sectionClass), caseNumber, e.xCompression);
        g.Consider(steel::Ec3::FlexuralBuckling(s, plan.material, data, envelope, false, sectionClass), caseNumber, e.xCompression);
    }
    if (!plan.bends) return;
    // Lateral-torsional buckling per segment; the worst one's length goes into the interaction.
    double worst = -1.0;
    steel::MemberData governing = data;
    governing.Llt = 0.0;
    for (const Segment& segment : cf.segments) {
        steel::MemberData segmentData = data;
        segmentData.Llt = segment.length;
        segmentData.psiLT = segment.psi;
        segmentData.diagramLT = segment.diagram;
        if (segment.loaded) {
            // Where the load acts on the section is not known: on the compressed flange, the
            // destabilising place.
            segmentData.C2 = steel::Ec3::kC2UniformLoad;
            segmentData.loadHeight = s.h / 2.0;
        }
        steel::Check check = steel::Ec3::LateralTorsionalBuckling(s, plan.material, segmentData, {0, 0, 0, segment.moment, 0}, sectionClass);
        const double ratio = check.ratio;
        g.Consider(std::move(check), caseNumber, segment.x);
        if (ratio > worst) worst = ratio, governing = segmentData;
    }
    if (e.compression > 0.0 && (e.my > 0.0 || e.mz > 0.0)) {
        g.Consider(steel::Ec3::BendingAndCompression(s, plan.material, governing, envelope, sectionClass), caseNumber, e.xMy);
    }
}

void CheckCm66(const MemberPlan& plan, const steel::MemberData& memberData, const steel::Section& s, const CaseForces& cf,
               const Options& options, Governing& g) {
    const int32_t caseNumber = cf.designCase->number;
    for (const Sample& sample : cf.samples) {
        const steel::Forces f = Without(sample.f, plan.tensionOnly);
        g.Consider(steel::Cm66::Stress(s, plan.material, f), caseNumber, sample.x);
        g.Consider(steel::Cm66::Shear(s, plan.material, f), caseNumber, sample.x);
    }
    if (!options.stability) return;
    const Envelope e = EnvelopeOf(cf.samples, plan.tensionOnly);
    const steel::Forces envelope{-e.compression, 0.0, 0.0, plan.bends ? e.my : 0.0, plan.bends ? e.mz : 0.0};
    if (e.compression > 0.0) g.Consider(steel::Cm66::Compression(s, plan.material, memberData, envelope), caseNumber, e.xCompression);
    if (!plan.bends) return;
    for (const Segment& segment : cf.segments) {
        steel::MemberData segmentData = memberData;
        segmentData.Llt = segment.length;
        segmentData.psiLT = segment.psi;
        segmentData.diagramLT = segment.diagram;
        if (segment.loaded) {
            // As for EC3: the load on the compressed flange, C and B of the segment's diagram.
            segmentData.C2 = steel::Cm66::kC2UniformLoad;
            segmentData.loadHeight = s.h / 2.0;
        }
        steel::Forces f = envelope;
        f.My = segment.moment;
        g.Consider(steel::Cm66::BendingAndCompression(s, plan.material, segmentData, f), caseNumber, segment.x);
    }
}

// A displacement of the member with another second moment `I`, from the analysis with `I1`
// (value v1) and, when there is one, an earlier analysis with `I0` (value v0). Two analyses split
// it as v = a + b / I into the rest of the structure's part a and the member's own part b / I
// (the form of a portal's sway, h²H/12E (L/Ib + 2h/Ic)); with one analysis, or two that do not
// fit that form (other members changed too), the member's own part alone: v1 I1 / I, which
// overstates what a stiffer member gains. Only an estimate: the optimisation confirms its choice
// by an analysis with it.
double EstimatedDisplacement(double v1, double I1, std::optional<std::pair<double, double>> earlier, double I) {
    if (!(I > 0.0 && I1 > 0.0) || I == I1) return v1;
    if (earlier && earlier->second > 0.0 && std::abs(earlier->second - I1) > 1e-12 * I1) {
        const auto [v0, I0] = *earlier;
        const double b = (v0 - v1) / (1.0 / I0 - 1.0 / I1);
        const double a = v1 - b / I1;
        if (b >= 0.0 && a >= 0.0) return a + b / I;
    }
    return v1 * I1 / I;
}

void CheckServiceability(const MemberPlan& plan, const steel::Section& s, size_t caseIndex, Governing& g) {
    if (!plan.type) return;
    const CaseForces& cf = plan.cases[caseIndex];
    const CaseForces* before = plan.earlier && plan.earlier->cases.size() == plan.cases.size() ? &plan.earlier->cases[caseIndex] : nullptr;
    // Drift along x and the in-plane deflection bend the member about y; the others about z.
    const auto aboutY = [&](double CaseForces::*value) {
        const auto earlier = before ? std::optional(std::pair(before->*value, plan.earlier->Iy)) : std::nullopt;
        return EstimatedDisplacement(cf.*value, plan.calculatedIy, earlier, s.Iy);
    };
    const auto aboutZ = [&](double CaseForces::*value) {
        const auto earlier = before ? std::optional(std::pair(before->*value, plan.earlier->Iz)) : std::nullopt;
        return EstimatedDisplacement(cf.*value, plan.calculatedIz, earlier, s.Iz);
    };
    const int32_t caseNumber = cf.designCase->number;
    struct Limit {
        int32_t index;
        double value;
        double x;
        const char* what;
    };
    const Limit limits[] = {{1, aboutY(&CaseForces::driftX), plan.length, "displacement along x (limit A1)"},
                            {2, aboutZ(&CaseForces::driftY), plan.length, "displacement along y (limit A2)"},
                            {3, aboutZ(&CaseForces::deflectionY), cf.deflectionYAt, "deflection out of the plane (limit B3)"},
                            {4, aboutY(&CaseForces::deflectionZ), cf.deflectionZAt, "deflection in the plane (limit B4)"}};
    for (const Limit& limit : limits) {
        const MemberLimit& set = plan.type->Limit(limit.index);
        if (!Checked(set)) continue;
        g.Consider(steel::Serviceability::Limit(limit.value, plan.length, set.value, limit.what), caseNumber, limit.x);
    }
}

// The largest force and moment of a member under its strength cases.
steel::LargestForces LargestForcesOf(const MemberPlan& plan) {
    steel::LargestForces largest;
    for (const CaseForces& cf : plan.cases) {
        if (cf.designCase->serviceability) continue;
        for (const Sample& sample : cf.samples) largest.Include(sample.f);
    }
    return largest;
}

// A strength case's forces as the section feels them: the analysis's rounding noise is no action
// (steel::WithoutNoise), and a lateral-torsional segment of a noise moment is not one to check.
// Written into `significant`, whose vectors a member's cases reuse.
void Significant(const CaseForces& cf, const steel::Section& s, const steel::Material& m, const steel::LargestForces& largest,
                 CaseForces& significant) {
    significant.designCase = cf.designCase;
    significant.samples.clear();
    for (const Sample& sample : cf.samples) significant.samples.push_back({sample.x, steel::WithoutNoise(sample.f, s, m, largest)});
    significant.segments.clear();
    for (const Segment& segment : cf.segments) {
        if (steel::WithoutNoise({0.0, 0.0, 0.0, segment.moment, 0.0}, s, m, largest).My != 0.0) significant.segments.push_back(segment);
    }
}

// Every check of a member with a section, over every case.
MemberResult CheckMember(const MemberPlan& plan, const steel::Section& s, const std::string& sectionName, const Options& options) {
    MemberResult result = plan.result;
    result.section = sectionName;
    Governing g;
    steel::MemberData data = plan.data;
    if (plan.sway) {
        const SwayLength sway = SwayBucklingLength(*plan.sway, s.Iy);
        if (!sway.ratio) {
            g.Fail("the column is a mechanism in its frame's plane: its foot and its top both turn freely, so nothing "
                   "holds it against sway");
            g.Into(result);
            return result;
        }
        // Never shorter than the length the member type gives.
        data.Lcry = std::max(data.Lcry, *sway.ratio * sway.length * plan.swayFactor);
        // Its in-plane moments come with the sway (Cm = 0.9 of Annex B).
        data.swayY = true;
    }
    const steel::LargestForces largest = LargestForcesOf(plan);
    CaseForces significant;
    for (size_t i = 0; i < plan.cases.size(); ++i) {
        const CaseForces& cf = plan.cases[i];
        if (cf.designCase->serviceability) {
            if (options.serviceability) CheckServiceability(plan, s, i, g);
            continue;
        }
        Significant(cf, s, plan.material, largest, significant);
        if (options.code == Code::Ec3) {
            CheckEc3(plan, data, s, significant, options, g);
        } else {
            CheckCm66(plan, data, s, significant, options, g);
        }
        if (!g.Designed()) break;
    }
    g.Into(result);
    return result;
}

// Whether two readings of a member's forces and displacements are the same to the last bit, case
// by case: its checks with a section then answer the same.
bool SameReadings(const std::vector<CaseForces>& a, const std::vector<CaseForces>& b) {
    const auto sameSample = [](const Sample& p, const Sample& q) {
        return p.x == q.x && p.f.N == q.f.N && p.f.Vy == q.f.Vy && p.f.Vz == q.f.Vz && p.f.My == q.f.My && p.f.Mz == q.f.Mz;
    };
    const auto sameSegment = [](const Segment& p, const Segment& q) {
        return p.length == q.length && p.moment == q.moment && p.psi == q.psi && p.x == q.x && p.loaded == q.loaded &&
               p.diagram.at == q.diagram.at && p.diagram.largest == q.diagram.largest;
    };
    const auto sameCase = [&](const CaseForces& p, const CaseForces& q) {
        return p.designCase->number == q.designCase->number && p.designCase->serviceability == q.designCase->serviceability &&
               std::ranges::equal(p.samples, q.samples, sameSample) && std::ranges::equal(p.segments, q.segments, sameSegment) &&
               p.driftX == q.driftX && p.driftY == q.driftY && p.deflectionZ == q.deflectionZ && p.deflectionY == q.deflectionY &&
               p.deflectionZAt == q.deflectionZAt && p.deflectionYAt == q.deflectionYAt;
    };
    return std::ranges::equal(a, b, sameCase);
}

// --- the optimisation's state ---------------------------------------------------------------------

// A section the optimisation may give a group: its catalogue data (for a trial analysis) and its
// steel constants.
struct Candidate {
    std::string name;
    SectionData data;
    steel::Section section;
};

// The section a search settled on (an index of the candidates) with the members' results.
struct Pick {
    size_t index = 0;
    std::vector<MemberResult> results;
    bool passes = false;
};

// A group whose chosen section the re-analysis is confirming.
struct OptimisedGroup {
    int32_t number = 0;
    std::vector<MemberPlan> plans;
    std::vector<Candidate> candidates;
    // None once the group leaves the confirmation and keeps its own sections.
    std::optional<size_t> chosen;
    // A group that no section passes: the candidate whose results are reported (the heaviest),
    // re-checked with the forces of the structure as it ends.
    std::optional<size_t> reported;
    // The candidate that the group's results were checked with, and whether its members' forces
    // and sections are still those they were checked with (the last analysis changed neither):
    // then a check would answer the same.
    std::optional<size_t> checked;
    bool unchangedSinceChecked = false;
};

// Analyses of the structure with the chosen sections, at most: each round but the last may step
// groups up, so a chain of dependent step-ups longer than this is reported unconfirmed (each
// analysis of a large building costs seconds).
constexpr int kConfirmationRounds = 6;

// A sway column whose plane's normal (its local y) is this close to the Y axis sways in an XZ plane.
constexpr double kSwaysInXZ = 1.0 - 1e-3;

const std::string kNoSectionPasses = "no section of the group's families passes; the heaviest is reported";
const std::string kNotConfirmed = "the chosen section still fails with the forces of the structure analysed with it (" +
                                  std::to_string(kConfirmationRounds) + " analyses); its failing ratios are reported";
const std::string kOptimisationFailed = "the optimisation found no section of the group's families that passes";

// --- the run -------------------------------------------------------------------------------------

class Run {
public:
    explicit Run(StructureModel& model) : model_(model) {}

    DesignOutcome Go() {
        const DesignParameters& parameters = model_.design.parameters;
        outcome_.type = parameters.Type();
        outcome_.code = model_.project.Preferences().CurrentCode(CodeKind::Design);
        options_.stability = parameters.Option(DesignParameters::kStability) != 0;
        options_.serviceability = parameters.Option(DesignParameters::kServiceability) != 0;
        std::string failure;
        if (const std::optional<Code> code = CodeOf(outcome_.code)) {
            options_.code = *code;
        } else {
            failure = "the design code \"" + outcome_.code + "\" is not known";
        }
        if (failure.empty() && (!model_.results || model_.resultsAt != model_.changes)) {
            failure = "the calculation results are not valid";
        }
        if (failure.empty()) cases_ = CasesOf(*model_.results->model);
        if (failure.empty() && cases_.empty()) failure = "no listed case has results";
        if (failure.empty() && SwayDesign()) failure = Stabilise(cases_, *model_.results, &outcome_.stability);

        if (outcome_.type == DesignType::Optimisation) {
            std::vector<std::vector<MemberPlan>> plans;
            for (const int32_t number : ListedGroups()) {
                const DesignGroup& group = model_.design.groups.at(number);
                outcome_.groups.push_back(GroupHeading(number, group));
                plans.push_back(PlansOf(MembersOf(group), outcome_.groups.back().material, failure));
            }
            if (failure.empty()) ReadEveryForce(plans);
            OptimiseEveryGroup(plans);
            // The picks rest on the forces of sections the members no longer have: an analysis
            // with the chosen sections confirms them.
            ConfirmByReanalysis();
        } else {
            VerifyAll(failure);
            if (model_.design.outcome) CarryOptimisationVerdicts(*model_.design.outcome);
        }
        return std::move(outcome_);
    }

private:
    // A design member, or a bar designed as a member of its own.
    struct MemberRef {
        int32_t number = 0;
        bool isBar = false;
    };

    std::vector<int32_t> ListedGroups() const {
        const std::string& list = model_.design.parameters.GroupList();
        std::vector<int32_t> numbers;
        if (IsAllList(list)) {
            for (const auto& [number, group] : model_.design.groups) numbers.push_back(number);
            return numbers;
        }
        std::set<int32_t> seen;
        for (const NumberList::Range& range : NumberList::Parse(list)) {
            for (auto it = model_.design.groups.lower_bound(static_cast<int32_t>(std::clamp<int64_t>(range.first, INT32_MIN, INT32_MAX)));
                 it != model_.design.groups.end() && it->first <= range.last; ++it) {
                if (seen.insert(it->first).second) numbers.push_back(it->first);
            }
        }
        return numbers;
    }

    std::vector<MemberRef> MembersOf(const DesignGroup& group) const {
        std::vector<MemberRef> refs;
        std::unordered_set<int64_t> seen;
        for (const NumberList::Range& range : NumberList::Parse(group.MembersText())) {
            for (int64_t n = std::max<int64_t>(range.first, 1); n <= range.last && n <= INT32_MAX; ++n) {
                const auto number = static_cast<int32_t>(n);
                MemberRef ref{number, !model_.design.members.contains(number)};
                if (ref.isBar && !model_.bars.contains(number)) continue;
                if (seen.insert(ref.isBar ? -n : n).second) refs.push_back(ref);
            }
        }
        return refs;
    }

    // Design members of no group, and bars with a member type in no member and no group.
    std::vector<MemberRef> Ungrouped() const {
        std::unordered_set<int32_t> groupedMembers;
        std::unordered_set<int32_t> groupedBars;
        for (const auto& [number, group] : model_.design.groups) {
            for (const MemberRef& ref : MembersOf(group)) (ref.isBar ? groupedBars : groupedMembers).insert(ref.number);
        }
        std::unordered_set<int32_t> inMembers;
        std::vector<MemberRef> loose;
        for (const auto& [number, member] : model_.design.members) {
            inMembers.insert(member.Bars().begin(), member.Bars().end());
            if (!groupedMembers.contains(number)) loose.push_back({number, false});
        }
        for (const BarData& bar : model_.bars) {
            const int32_t number = bar.number;
            if (bar.labels.Contains(LabelKind::MemberType) && !inMembers.contains(number) && !groupedBars.contains(number)) {
                loose.push_back({number, true});
            }
        }
        return loose;
    }

    // Moves a combination's imposed cases that act only where unfavourable out of its terms. A
    // combination solved as a case of its own (tension-only bars) is read as it was solved.
    void SplitUnfavourableOnly(const CaseData& loadCase, const CalculationModel& calc, DesignCase& designCase) const {
        if (loadCase.unfavourableOnly.empty() || calc.combinationIndex.contains(loadCase.number)) return;
        const auto& patterned = loadCase.unfavourableOnly;
        CaseTerms fixed;
        CaseTerms alone;
        for (size_t k = 0; k < loadCase.components.size(); ++k) {
            const int32_t simple = loadCase.components[k].first;
            const auto term = TermsOf(model_, calc, loadCase.number, static_cast<int32_t>(k + 1));
            if (!term || term->size() != 1) return;
            (std::binary_search(patterned.begin(), patterned.end(), simple) ? alone : fixed).push_back(term->front());
        }
        designCase.terms = std::move(fixed);
        designCase.unfavourableOnly = std::move(alone);
    }

    // The listed cases that have results in a calculation.
    std::vector<DesignCase> CasesOf(const CalculationModel& calc) const {
        const std::string& list = model_.design.parameters.CaseList();
        std::vector<DesignCase> cases;
        std::vector<std::shared_ptr<CaseData>> listed;
        if (IsAllList(list)) {
            listed = model_.cases;
        } else {
            std::set<int32_t> seen;
            for (const NumberList::Range& range : NumberList::Parse(list)) {
                for (const auto& c : model_.cases) {
                    if (c->number >= range.first && c->number <= range.last && seen.insert(c->number).second) listed.push_back(c);
                }
            }
        }
        bool anyServiceability = false;
        for (const auto& c : listed) {
            std::optional<CaseTerms> terms = TermsOf(model_, calc, c->number, 0);
            if (!terms || terms->empty()) continue;
            const bool serviceability = c->type == CaseType::CodeCombination && model_.project.Engines().loads.IsServiceabilityName(c->name);
            anyServiceability = anyServiceability || serviceability;
            cases.push_back({c->number, serviceability, std::move(*terms), {}, nullptr});
            SplitUnfavourableOnly(*c, calc, cases.back());
        }
        // Without serviceability combinations every listed case serves both: no check is left out.
        if (!anyServiceability) {
            const size_t count = cases.size();
            for (size_t i = 0; i < count; ++i) {
                DesignCase copy = cases[i];
                copy.serviceability = true;
                cases.push_back(std::move(copy));
            }
        }
        return cases;
    }

    // The plan of a member: its bars, geometry, section, material and member type; `ready` false
    // with the reason when it cannot be designed.
    MemberPlan Plan(const MemberRef& ref, const std::string& groupMaterial, const std::string& failure) {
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
        if (r.memberType.empty()) r.memberType = label(*bars.front(), LabelKind::MemberType);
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
        plan.material = {m.youngModulus, m.shearModulus > 0.0 ? m.shearModulus : m.youngModulus / 2.6, m.yieldStrength};

        if (!r.memberType.empty()) {
            const Label* type = model_.FindLabel(LabelKind::MemberType, r.memberType);
            if (!type) return fail("the member type \"" + r.memberType + "\" does not exist");
            plan.type = type->MemberType();
        }
        if (!Geometry(plan, bars)) return fail("its bars do not form a chain");
        std::string reason;
        if (!ApplyMemberType(plan, options_.code, reason)) return fail(reason);
        if (plan.swayColumn) plan.sway = Graph().ColumnOf(r.bars);
        // The frame's critical load and sway imperfection are worked out for frames in XZ planes:
        // a column that sways in another plane would pass as braced in it.
        if (plan.sway && std::abs(plan.sway->planeNormal[1]) < kSwaysInXZ && SwayDesign()) {
            return fail("the column sways in a plane other than XZ, for which the design works out no elastic critical "
                        "load and no sway imperfection; turn the frame into an XZ plane, or design its columns as braced "
                        "(member type option 1 = 0) after checking its sway by other means");
        }
        return plan;
    }

    // The bars' lengths and the member's end nodes, the bars following one another.
    bool Geometry(MemberPlan& plan, const std::vector<const BarData*>& bars) const {
        int32_t at = bars.size() > 1 && (bars[0]->startNode == bars[1]->startNode || bars[0]->startNode == bars[1]->endNode)
                         ? bars[0]->endNode
                         : bars[0]->startNode;
        plan.startNode = at;
        for (const BarData* bar : bars) {
            const NodeData* a = model_.nodes.Find(bar->startNode);
            const NodeData* b = model_.nodes.Find(bar->endNode);
            if (a == nullptr || b == nullptr) return false;
            const double length = Distance(a->position, b->position);
            plan.barStarts.push_back(plan.length);
            plan.barLengths.push_back(length);
            plan.length += length;
            at = bar->startNode == at ? bar->endNode : bar->startNode;
        }
        plan.endNode = at;
        return plan.length > 0.0;
    }

    static GroupResult GroupHeading(int32_t number, const DesignGroup& group) {
        GroupResult result;
        result.number = number;
        result.name = group.Name();
        result.material = group.Material();
        return result;
    }

    // The plans of a group's members, one by one (the frame around the sway columns is made at
    // the first).
    std::vector<MemberPlan> PlansOf(const std::vector<MemberRef>& refs, const std::string& material, const std::string& failure) {
        std::vector<MemberPlan> plans;
        plans.reserve(refs.size());
        for (const MemberRef& ref : refs) plans.push_back(Plan(ref, material, failure));
        return plans;
    }

    // Every listed group, and in a verification of "all" the members of no group, each member
    // with its own section. The members of all groups share the machine's cores: each reads its
    // forces, is checked and lets its forces go.
    void VerifyAll(const std::string& failure) {
        std::vector<std::vector<MemberPlan>> plans;
        for (const int32_t number : ListedGroups()) {
            const DesignGroup& group = model_.design.groups.at(number);
            outcome_.groups.push_back(GroupHeading(number, group));
            plans.push_back(PlansOf(MembersOf(group), outcome_.groups.back().material, failure));
        }
        if (IsAllList(model_.design.parameters.GroupList())) {
            std::vector<MemberRef> loose = Ungrouped();
            if (!loose.empty()) {
                GroupResult result;
                result.name = "members of no group";
                plans.push_back(PlansOf(loose, result.material, failure));
                outcome_.groups.push_back(std::move(result));
            }
        }
        std::vector<std::pair<size_t, size_t>> members;
        std::vector<std::vector<MemberResult>> results(plans.size());
        for (size_t g = 0; g < plans.size(); ++g) {
            results[g].resize(plans[g].size());
            for (size_t m = 0; m < plans[g].size(); ++m) members.emplace_back(g, m);
        }
        // Without valid results (`failure`) no member is ready.
        std::optional<ForceReader> reader;
        if (failure.empty()) reader.emplace(*model_.results);
        analysis::ParallelFor(members.size(), [&](size_t i) {
            const auto [g, m] = members[i];
            MemberPlan& plan = plans[g][m];
            if (reader && plan.ready) ReadForces(*reader, plan, cases_, options_.serviceability);
            results[g][m] = VerifyOne(plan);
            std::vector<CaseForces>().swap(plan.cases);
        }, kMembersPerThread);
        for (size_t g = 0; g < plans.size(); ++g) Verified(outcome_.groups[g], std::move(results[g]));
    }

    // A verified group from its members' results.
    static void Verified(GroupResult& group, std::vector<MemberResult> results) {
        group.members = std::move(results);
        group.designed = !group.members.empty();
        // The group's section only when its members share one: a verified group (and the members
        // of no group) may mix sections, which the member table then names one by one.
        const bool shared = std::all_of(group.members.begin(), group.members.end(),
                                        [&](const MemberResult& m) { return m.section == group.members.front().section; });
        if (!group.members.empty() && shared) group.section = group.members.front().section;
        for (const MemberResult& member : group.members) {
            if (!member.designed) {
                group.designed = false;
                group.reason = member.reason;
                break;
            }
        }
        if (group.members.empty()) group.reason = "the group has no member";
    }

    MemberResult VerifyOne(const MemberPlan& plan) const {
        if (!plan.ready) return plan.result;
        const Label* label = model_.labels.Find(LabelKind::Section, plan.result.section);
        std::string reason;
        const std::optional<steel::Section> section = label ? SteelSection(label->Section(), reason) : std::nullopt;
        if (!section) {
            MemberResult result = plan.result;
            result.reason = reason.empty() ? "the section \"" + plan.result.section + "\" does not exist" : reason;
            return result;
        }
        return Guarded(plan, *section, plan.result.section);
    }

    MemberResult Guarded(const MemberPlan& plan, const steel::Section& section, const std::string& name) const {
        try {
            return CheckMember(plan, section, name, options_);
        } catch (const std::exception& e) {
            MemberResult result = plan.result;
            result.section = name;
            result.designed = false;
            result.reason = e.what();
            return result;
        }
    }

    // The sections of the group's families, lightest first.
    std::vector<Candidate> Candidates(const DesignGroup& group, std::string& reason) const {
        std::vector<std::pair<double, Candidate>> found;
        const SectionCatalog& catalog = model_.project.Owner().Sections();
        for (const FamilyEntry& entry : group.Families()) {
            std::istringstream words(entry.families);
            std::string family;
            while (words >> family) {
                for (const std::string& name : catalog.Family(entry.key, family)) {
                    std::optional<SectionData> data = catalog.Find(name);
                    std::string unused;
                    if (!data) continue;
                    if (const auto section = SteelSection(*data, unused)) {
                        const double mass = ValueOf(*data, SectionValue::MassPerLength);
                        found.push_back({mass, {name, std::move(*data), *section}});
                    }
                }
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Candidate> candidates;
        for (auto& [mass, candidate] : found) candidates.push_back(std::move(candidate));
        if (candidates.empty()) reason = "the group's section families hold no section";
        return candidates;
    }

    // The lightest candidate from `from` on for which every member passes with the plans' forces;
    // when none does, the heaviest with its failing results.
    Pick PickSection(const std::vector<MemberPlan>& plans, const std::vector<Candidate>& candidates, size_t from) const {
        std::vector<MemberResult> results(plans.size());
        size_t firstToCheck = 0;  // the member that failed last is checked first
        for (size_t c = from; c < candidates.size(); ++c) {
            const Candidate& candidate = candidates[c];
            const bool last = c + 1 == candidates.size();
            std::atomic<bool> failed = false;
            std::atomic<size_t> failedAt = plans.size();
            // The member that failed the previous candidate first, alone: it most often fails again.
            results[firstToCheck] = Guarded(plans[firstToCheck], candidate.section, candidate.name);
            if (!results[firstToCheck].Passes() && !last) continue;
            analysis::ParallelFor(plans.size(), [&](size_t i) {
                if (i == firstToCheck || (failed && !last)) return;
                results[i] = Guarded(plans[i], candidate.section, candidate.name);
                if (!results[i].Passes()) {
                    failed = true;
                    failedAt = i;
                }
            }, kMembersPerThread);
            if (!failed || last) {
                const bool passes = std::all_of(results.begin(), results.end(), [](const MemberResult& m) { return m.Passes(); });
                return {c, std::move(results), passes};
            }
            firstToCheck = failedAt;
        }
        return {candidates.size(), {}, false};
    }

    // The forces of the last calculation read for the members of every group together: a group
    // has few members, and the members of all groups share the machine's cores.
    void ReadEveryForce(std::vector<std::vector<MemberPlan>>& plans) const {
        std::vector<MemberPlan*> ready;
        for (std::vector<MemberPlan>& group : plans) {
            for (MemberPlan& plan : group) {
                if (plan.ready) ready.push_back(&plan);
            }
        }
        const ForceReader reader(*model_.results);
        analysis::ParallelFor(ready.size(), [&](size_t i) { ReadForces(reader, *ready[i], cases_, options_.serviceability); }, kMembersPerThread);
    }

    // The lightest section of the families for which every member of each group passes with the
    // forces of the last calculation (read by ReadEveryForce); confirmed afterwards by
    // ConfirmByReanalysis. The groups pick their sections side by side (a group has few members
    // to share the cores), each from its own plans and candidates, and are kept in their order.
    void OptimiseEveryGroup(std::vector<std::vector<MemberPlan>>& plans) {
        std::vector<std::vector<Candidate>> candidates(plans.size());
        for (size_t g = 0; g < plans.size(); ++g) candidates[g] = CandidatesToPick(outcome_.groups[g], plans[g]);
        std::vector<Pick> picks(plans.size());
        analysis::ParallelFor(plans.size(), [&](size_t g) {
            if (!candidates[g].empty()) picks[g] = PickSection(plans[g], candidates[g], 0);
        }, 1);
        for (size_t g = 0; g < plans.size(); ++g) {
            if (!candidates[g].empty()) Picked(outcome_.groups[g], std::move(plans[g]), std::move(candidates[g]), std::move(picks[g]));
        }
    }

    // The sections a group picks from; none, its members' reasons given, when it cannot be designed.
    std::vector<Candidate> CandidatesToPick(GroupResult& group, const std::vector<MemberPlan>& plans) const {
        for (const MemberPlan& plan : plans) {
            if (!plan.ready) {
                group.reason = plan.result.reason;
                group.members.push_back(plan.result);
            }
        }
        if (!group.members.empty() || plans.empty()) {
            if (plans.empty()) group.reason = "the group has no member";
            for (const MemberPlan& plan : plans) {
                if (plan.ready) group.members.push_back(plan.result), group.members.back().reason = "its group could not be designed";
            }
            return {};
        }
        std::string reason;
        std::vector<Candidate> candidates = Candidates(model_.design.groups.at(group.number), reason);
        if (candidates.empty()) {
            group.reason = reason;
            for (const MemberPlan& plan : plans) group.members.push_back(plan.result), group.members.back().reason = reason;
        }
        return candidates;
    }

    // A group's pick, kept for the confirmation.
    void Picked(GroupResult& group, std::vector<MemberPlan> plans, std::vector<Candidate> candidates, Pick pick) {
        group.section = candidates[pick.index].name;
        group.members = std::move(pick.results);
        group.designed = true;
        group.optimised = pick.passes;
        if (!pick.passes) {
            group.reason = kNoSectionPasses;
            settled_.push_back({group.number, std::move(plans), std::move(candidates), std::nullopt, pick.index, pick.index, false});
            return;
        }
        optimised_.push_back({group.number, std::move(plans), std::move(candidates), pick.index, std::nullopt, pick.index, false});
    }

    // --- confirming the optimisation by re-analysis ---------------------------------------------

    // Analyses the structure with the sections the optimisation chose, re-checks every chosen
    // group with the forces and displacements of that analysis and steps up the groups that
    // fail, until a round changes nothing (docs/design.md). A group that no section passes keeps
    // its sections, and the structure is analysed again without its trial section.
    void ConfirmByReanalysis() {
        for (int round = 1; !optimised_.empty(); ++round) {
            std::string failure;
            const std::vector<DesignCase>* cases = Analyse(TrialSections(), failure);
            if (!cases) return Unconfirmed(failure);
            Reread(*analysis_, *cases);
            // Each group re-checks its own members and writes its own results: the groups go
            // side by side (a group has few members to share the cores).
            std::vector<char> stepped(optimised_.size(), 0);
            analysis::ParallelFor(optimised_.size(), [&](size_t g) { stepped[g] = Recheck(optimised_[g], round == kConfirmationRounds); }, 1);
            const bool changed = std::find(stepped.begin(), stepped.end(), 1) != stepped.end();
            for (OptimisedGroup& group : optimised_) {
                if (!group.chosen) settled_.push_back(std::move(group));
            }
            std::erase_if(optimised_, [](const OptimisedGroup& group) { return !group.chosen; });
            if (!changed) break;
        }
        RecheckSettled();
    }

    // The structure analysed with trial sections (`analysis_`) and its cases, with the sway
    // effects of an EC3 sway frame: the calculation's own when the trial sections are the bars'
    // own, the last analysis when they are those it was made with, else a new analysis; none,
    // with the reason, when that fails.
    const std::vector<DesignCase>* Analyse(const SectionOverrides& trial, std::string& failure) {
        SectionOverrides sections = ChangedSections(trial);
        if (sections.empty()) {
            analysis_ = model_.results;
            analysedCases_ = &cases_;
            analysedSections_.clear();
            return analysedCases_;
        }
        if (analysedCases_ && sections == analysedSections_) return analysedCases_;
        analysedCases_ = nullptr;
        ++outcome_.analyses;
        try {
            const CalculationMethods& calculation = model_.project.Engines().calculation;
            analysis_ = calculation.Solve(calculation.Build(model_, sections));
        } catch (const core::HostError& e) {
            failure = std::string("the structure could not be calculated with the chosen sections: ") + e.what();
            return nullptr;
        }
        roundCases_.push_back(CasesOf(*analysis_->model));
        if (SwayDesign()) {
            if (const std::string refused = Stabilise(roundCases_.back(), *analysis_, nullptr); !refused.empty()) {
                failure = "with the chosen sections " + refused;
                return nullptr;
            }
        }
        analysedSections_ = std::move(sections);
        analysedCases_ = &roundCases_.back();
        return analysedCases_;
    }

    // The trial sections that the calculation would take otherwise than the bar's own: a section
    // whose constants are the bar's own section's changes no result.
    SectionOverrides ChangedSections(const SectionOverrides& trial) const {
        SectionOverrides changed;
        for (const auto& [number, data] : trial) {
            const BarData* bar = model_.bars.Find(number);
            const BarLabel* label = bar ? bar->labels.Find(LabelKind::Section) : nullptr;
            const Label* own = label ? model_.FindLabel(LabelKind::Section, model_.names.Text(label->name)) : nullptr;
            if (!own || own->Section().values != data->values) changed.emplace(number, data);
        }
        return changed;
    }

    // The groups that no section passes keep their own sections and report their heaviest: its
    // ratios are those of an analysis of the structure as the optimisation leaves it (the chosen
    // sections of the other groups) with the heaviest in the group's place, so that every ratio
    // of the report rests on an analysis with the section it names.
    void RecheckSettled() {
        std::vector<OptimisedGroup*> settled;
        for (OptimisedGroup& group : settled_) {
            if (group.reported) settled.push_back(&group);
        }
        if (settled.empty()) return;
        SectionOverrides sections = TrialSections();
        for (const OptimisedGroup* group : settled) {
            const SectionData* data = &group->candidates[*group->reported].data;
            for (const MemberPlan& plan : group->plans) {
                for (int32_t bar : plan.result.bars) sections[bar] = data;
            }
        }
        // Without an analysis the group keeps the ratios it had.
        std::string failure;
        const std::vector<DesignCase>* cases = Analyse(sections, failure);
        if (!cases) return;
        std::vector<MemberPlan*> plans;
        for (OptimisedGroup* group : settled) {
            const steel::Section& reported = group->candidates[*group->reported].section;
            for (MemberPlan& plan : group->plans) {
                plan.cases.clear();
                plan.earlier.reset();
                plan.calculatedIy = reported.Iy;
                plan.calculatedIz = reported.Iz;
                plans.push_back(&plan);
            }
        }
        const ForceReader reader(*analysis_);
        analysis::ParallelFor(plans.size(), [&](size_t i) { ReadForces(reader, *plans[i], *cases, options_.serviceability); }, kMembersPerThread);
        for (OptimisedGroup* group : settled) {
            GroupOf(group->number).members = PickSection(group->plans, {group->candidates[*group->reported]}, 0).results;
        }
    }

    // The bars of every chosen group with the group's section.
    SectionOverrides TrialSections() const {
        SectionOverrides sections;
        for (const OptimisedGroup& group : optimised_) {
            const SectionData* data = &group.candidates[*group.chosen].data;
            for (const MemberPlan& plan : group.plans) {
                for (int32_t bar : plan.result.bars) sections[bar] = data;
            }
        }
        return sections;
    }

    // The members' forces and displacements of a trial analysis, calculated with the chosen
    // sections. A group whose members read what they read before, with the same sections, is
    // marked so: its results stand.
    void Reread(const CalculationResults& results, const std::vector<DesignCase>& cases) {
        std::vector<MemberPlan*> plans;
        // The forces of the members whose section stays, until the new ones are compared with them.
        std::vector<std::optional<std::vector<CaseForces>>> before;
        std::vector<char> unchanged;
        for (OptimisedGroup& group : optimised_) {
            const steel::Section& chosen = group.candidates[*group.chosen].section;
            for (MemberPlan& plan : group.plans) {
                // The displacements with another section stay for the next estimate.
                if (plan.calculatedIy != chosen.Iy || plan.calculatedIz != chosen.Iz) {
                    plan.earlier = MemberPlan::Earlier{plan.calculatedIy, plan.calculatedIz, std::move(plan.cases)};
                    before.emplace_back();
                } else {
                    before.emplace_back(std::move(plan.cases));
                }
                plan.cases.clear();
                plan.calculatedIy = chosen.Iy;
                plan.calculatedIz = chosen.Iz;
                plans.push_back(&plan);
            }
        }
        unchanged.assign(plans.size(), 0);
        const ForceReader reader(results);
        analysis::ParallelFor(plans.size(), [&](size_t i) {
            ReadForces(reader, *plans[i], cases, options_.serviceability);
            unchanged[i] = before[i] && SameReadings(*before[i], plans[i]->cases);
            before[i].reset();
        }, kMembersPerThread);
        size_t i = 0;
        for (OptimisedGroup& group : optimised_) {
            group.unchangedSinceChecked = group.checked == group.chosen;
            for (size_t m = 0; m < group.plans.size(); ++m) group.unchangedSinceChecked = unchanged[i++] && group.unchangedSinceChecked;
        }
    }

    // Re-checks a chosen group with the forces of the trial analysis; true when its section
    // changes (stepped up, or given back because no section passes). In the last round a failing
    // group keeps the analysed section and is reported failing. Writes only the group's own
    // result and entry (groups are re-checked side by side).
    bool Recheck(OptimisedGroup& optimised, bool lastRound) {
        GroupResult& group = GroupOf(optimised.number);
        const size_t current = *optimised.chosen;
        for (const MemberPlan& plan : optimised.plans) {
            if (!plan.ready) {
                Unconfirmed(group, optimised, plan.result.reason);
                return true;
            }
        }
        // Checked with this section and these forces already: a group that stays checked so passed
        // with them (one that failed stepped up or left).
        if (optimised.unchangedSinceChecked) return false;
        optimised.checked = current;
        if (lastRound) {
            // The analysed section stays (it is replaced, so that the model is the one analysed).
            Pick check = PickSection(optimised.plans, {optimised.candidates[current]}, 0);
            group.members = std::move(check.results);
            if (!check.passes) group.reason = kNotConfirmed;
            return false;
        }
        Pick pick = PickSection(optimised.plans, optimised.candidates, current);
        optimised.checked = pick.index;
        group.members = std::move(pick.results);
        group.section = optimised.candidates[pick.index].name;
        if (!pick.passes && pick.index == current) {
            // The heaviest fails in an analysis with it: the group keeps its sections, as when the
            // first pick finds none.
            group.optimised = false;
            group.reason = kNoSectionPasses;
            optimised.chosen.reset();
            optimised.reported = current;
            return true;
        }
        // A step up; when no heavier section passes by the estimate, the heaviest, so that "no
        // section passes" rests on an analysis.
        optimised.chosen = pick.index;
        return pick.index != current;
    }

    // The optimisation could not be confirmed: every chosen group keeps its sections.
    void Unconfirmed(const std::string& reason) {
        for (OptimisedGroup& optimised : optimised_) Unconfirmed(GroupOf(optimised.number), optimised, reason);
        optimised_.clear();
    }

    void Unconfirmed(GroupResult& group, OptimisedGroup& optimised, const std::string& reason) {
        group.optimised = false;
        group.reason = reason;
        optimised.chosen.reset();
    }

    GroupResult& GroupOf(int32_t number) {
        return *std::find_if(outcome_.groups.begin(), outcome_.groups.end(), [&](const GroupResult& g) { return g.number == number; });
    }

    // A verification that follows an optimisation says which groups the optimisation could not
    // give a passing section: the report of that verification is the one the user reads.
    void CarryOptimisationVerdicts(const DesignOutcome& previous) {
        if (previous.type != DesignType::Optimisation) return;
        std::unordered_map<int32_t, const GroupResult*> before;
        for (const GroupResult& group : previous.groups) before[group.number] = &group;
        for (GroupResult& group : outcome_.groups) {
            const auto found = before.find(group.number);
            if (group.number == 0 || found == before.end() || !group.reason.empty()) continue;
            const GroupResult& optimised = *found->second;
            const bool failed = optimised.designed && !std::all_of(optimised.members.begin(), optimised.members.end(),
                                                                   [](const MemberResult& m) { return m.Passes(); });
            if (failed) group.reason = kOptimisationFailed;
        }
    }

    // An EC3 design of a frame whose member types say it sways, with the stability checks: the
    // frame's elastic critical load decides how its forces are taken (docs/design.md).
    bool SwayDesign() const { return options_.code == Code::Ec3 && options_.stability && DesignsSwayFrame(model_); }

    // The sway effects of every strength case of a calculation; the reason the frame is refused
    // (an αcr below 3), else "". The report's lines go to `report` when given.
    std::string Stabilise(std::vector<DesignCase>& cases, const CalculationResults& results, std::vector<CaseStability>* report) {
        std::string refused;
        try {
            FrameStability stability(model_, results);
            std::map<int32_t, std::vector<std::shared_ptr<const SwayEffects>>> byCase;
            std::vector<DesignCase> taken;
            taken.reserve(cases.size());
            for (DesignCase& designCase : cases) {
                if (designCase.serviceability) {
                    taken.push_back(std::move(designCase));
                    continue;
                }
                auto& effects = byCase[designCase.number];
                if (effects.empty()) {
                    // With every imposed case of the combination present: the most vertical load
                    // gives the lowest critical load and the largest imperfection (the safe side for
                    // each of its patterns).
                    CaseTerms all = designCase.terms;
                    all.insert(all.end(), designCase.unfavourableOnly.begin(), designCase.unfavourableOnly.end());
                    for (SwayEffects& each : stability.Of(all)) effects.push_back(std::make_shared<const SwayEffects>(std::move(each)));
                    const SwayEffects& first = *effects.front();
                    if (report) report->push_back({designCase.number, first.alphaCr, first.amplification, first.phi});
                    if (refused.empty() && first.alphaCr && *first.alphaCr < kRefusedBelow) {
                        refused = "the frame is too sensitive to sway: its elastic critical load factor under case " +
                                  std::to_string(designCase.number) + " is " + core::FormatFixed(*first.alphaCr, 2) +
                                  ", below 3, where a first-order analysis with amplified sway effects no longer holds "
                                  "(EN 1993-1-1 5.2.2); stiffen the frame";
                    }
                }
                // A case whose imperfection may act either way is checked with each: the members
                // take the worse.
                for (const auto& each : effects) {
                    taken.push_back(designCase);
                    taken.back().sway = each;
                }
            }
            cases = std::move(taken);
        } catch (const core::Error& e) {
            return std::string("the frame's elastic critical load could not be calculated: ") + e.what();
        }
        return refused;
    }

    // The frame around the columns, made at the first sway column (the plans are made one by one).
    const FrameGraph& Graph() {
        if (!graph_) graph_ = std::make_unique<FrameGraph>(*model_.results->model);
        return *graph_;
    }

    StructureModel& model_;
    std::unique_ptr<FrameGraph> graph_;
    DesignOutcome outcome_;
    Options options_;
    std::vector<DesignCase> cases_;
    // The groups whose chosen section the confirmation still checks, and those that left it
    // keeping their own sections.
    std::vector<OptimisedGroup> optimised_;
    std::vector<OptimisedGroup> settled_;
    // The cases of each trial analysis: the members' forces point into them.
    std::deque<std::vector<DesignCase>> roundCases_;
    // The last analysis with trial sections, the sections it changed and its cases (none when
    // there is none or it failed).
    std::shared_ptr<const CalculationResults> analysis_;
    SectionOverrides analysedSections_;
    const std::vector<DesignCase>* analysedCases_ = nullptr;
};

}  // namespace

DesignOutcome RunDesign(StructureModel& model) { return Run(model).Go(); }

}  // namespace host::detail
