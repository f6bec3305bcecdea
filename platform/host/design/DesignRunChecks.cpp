#include "platform/host/design/DesignRunChecks.h"

#include "platform/host/design/DesignRunForces.h"
#include "platform/host/design/DesignRunMembers.h"
#include "platform/host/model/StructureModel.h"

#include "platform/steel/Cm66.h"
#include "platform/steel/Ec3.h"
#include "platform/steel/Serviceability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::detail {

namespace {

// The running maximum of a member's checks.
class Governing {
public:
    // A check is copied only when it governs: most of a member's checks never do.
    void Consider(const steel::Check& check, int32_t caseNumber, double x) {
        if (check.ratio > 1.0) ConsiderFailure(check, caseNumber, x);
        if (found_ && check.ratio <= best_.ratio) return;
        found_ = true;
        best_ = check;
        caseNumber_ = caseNumber;
        x_ = x;
    }
    // Whether a check of this ratio changes what is kept: it fails, or it governs so far (the
    // test of Consider, so that a check whose ratio does not matter need not be made whole).
    bool Matters(double ratio) const { return ratio > 1.0 || !(found_ && ratio <= best_.ratio); }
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
        result.clause = found_ && Designed() ? std::string(best_.clause) : std::string();
        result.position = x_;
        result.values = found_ && Designed() ? best_.values.ToVector() : std::vector<steel::Value>{};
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
        FailedCheck failed{check.ratio, caseNumber, std::string(check.clause), x, check.values.ToVector()};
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
        if (c > e.compression) {
            e.compression = c;
            e.xCompression = s.x;
        }
        if (std::abs(s.f.My) > e.my) {
            e.my = std::abs(s.f.My);
            e.xMy = s.x;
        }
        e.mz = std::max(e.mz, std::abs(s.f.Mz));
    }
    return e;
}

steel::Forces Without(steel::Forces f, bool tensionOnly) {
    if (tensionOnly) f.N = std::max(f.N, 0.0);
    return f;
}

// A lateral-torsional check names the flange that its segment checks and the segment's bounds:
// the report says which restraints the member was checked with.
// A check's clause is a text that lives as long as the program: the named clause of each clause
// and flange is put together once per thread, not at every segment of every case.
std::string_view FlangeClause(std::string_view clause, bool bottomFlange) {
    struct Named {
        const char* text;
        size_t size;
        bool bottomFlange;
        std::string_view named;
    };
    thread_local std::vector<Named> known;
    for (const Named& n : known) {
        if (n.text == clause.data() && n.size == clause.size() && n.bottomFlange == bottomFlange) return n.named;
    }
    const std::string flange = bottomFlange ? "bottom flange" : "top flange";
    std::string named(clause);
    if (!named.empty() && named.back() == ')') {
        named.insert(named.size() - 1, ", " + flange);
    } else {
        named += " (" + flange + ")";
    }
    known.push_back({clause.data(), clause.size(), bottomFlange, steel::Interned(named)});
    return known.back().named;
}

void NameSegment(steel::Check& check, const Segment& segment) {
    check.clause = FlangeClause(check.clause, segment.bottomFlange);
    check.values.push_back({"from", segment.from, steel::Quantity::Length});
    check.values.push_back({"to", segment.to, steel::Quantity::Length});
}

// A member's data over one lateral-torsional segment: its length and the end ratio and diagram of
// its moment. Where a segment's load acts on the section is not known: a loaded segment takes it on
// the compressed flange, the destabilising place, with the code's C2 of a uniform load.
steel::MemberData SegmentData(const steel::MemberData& member, const Segment& segment, const steel::Section& s, double c2UniformLoad) {
    steel::MemberData data = member;
    data.Llt = segment.length;
    data.psiLT = segment.psi;
    data.diagramLT = segment.diagram;
    if (segment.loaded) {
        data.C2 = c2UniformLoad;
        data.loadHeight = s.h / 2.0;
    }
    return data;
}

// Flexural buckling's resistances of a member about y and z: the same under every case.
using FlexuralResistances = std::array<steel::Ec3::FlexuralResistance, 2>;

void CheckEc3(const MemberPlan& plan, const steel::MemberData& memberData, const steel::Section& s, const CaseForces& cf,
              const Options& options, const FlexuralResistances& flexural, Governing& g) {
    const int32_t caseNumber = cf.designCase->number;
    const steel::Ec3::SectionClassifier classifier(s, plan.material);
    for (const Sample& sample : cf.samples) {
        const steel::Forces f = Without(sample.f, plan.tensionOnly);
        const steel::Ec3::SectionInput in{s, plan.material, f, classifier.Of(f)};
        if (in.sectionClass == 4) return g.Fail("class 4 cross-section");
        // Of a sample's checks at most one governs and few fail: each one's ratio first, and the
        // whole check (clause and values) of only those.
        for (const steel::Ec3::SectionCheck& check : steel::Ec3::SectionChecks()) {
            if (g.Matters(check.ratio(in))) g.Consider(check.check(in), caseNumber, sample.x);
        }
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
        g.Consider(steel::Ec3::FlexuralBuckling(flexural[0], envelope), caseNumber, e.xCompression);
        g.Consider(steel::Ec3::FlexuralBuckling(flexural[1], envelope), caseNumber, e.xCompression);
    }
    if (!plan.bends) return;
    // Lateral-torsional buckling per segment; the worst one's length goes into the interaction.
    double worst = -1.0;
    steel::MemberData governing = data;
    governing.Llt = 0.0;
    const bool named = !steel::Ec3::LateralTorsionalCurve(s).empty();
    for (const Segment& segment : cf.segments) {
        const steel::MemberData segmentData = SegmentData(data, segment, s, steel::Ec3::kC2UniformLoad);
        // Its ratio first, and the whole check (clause and values) only when it governs or fails.
        const steel::Forces moment{0, 0, 0, segment.moment, 0};
        const double ratio = steel::Ec3::LateralTorsionalBucklingRatio(s, plan.material, segmentData, moment, sectionClass);
        if (g.Matters(ratio)) {
            steel::Check check = steel::Ec3::LateralTorsionalBuckling(s, plan.material, segmentData, moment, sectionClass);
            if (named) NameSegment(check, segment);
            g.Consider(check, caseNumber, segment.x);
        }
        if (ratio > worst) {
            worst = ratio;
            governing = segmentData;
        }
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
        // Its kd takes C of the segment's diagram and B of its load.
        const steel::MemberData segmentData = SegmentData(memberData, segment, s, steel::Cm66::kC2UniformLoad);
        steel::Forces f = envelope;
        f.My = segment.moment;
        steel::Check check = steel::Cm66::BendingAndCompression(s, plan.material, segmentData, f);
        if (!steel::FailsByInstability(check.ratio)) NameSegment(check, segment);
        g.Consider(check, caseNumber, segment.x);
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

// The stretches where a case's significant moments compress the bottom flange between its bounds.
void AddBottomFlangeSegments(const CaseForces& significant, std::vector<std::pair<double, double>>& into) {
    for (const Segment& segment : significant.segments) {
        if (segment.bottomFlange) into.emplace_back(segment.from, segment.to);
    }
}

// What the member's stability checks held it with, for the report: its buckling lengths, its
// flanges' restraints and the stretches where its bottom flange was compressed between them
// (`bottomSegments`, of every strength case, merged here where they meet).
MemberRestraints RestraintsOf(const MemberPlan& plan, const steel::MemberData& data, std::vector<std::pair<double, double>> bottomSegments) {
    MemberRestraints r;
    r.checked = true;
    r.bends = plan.bends;
    r.Lcry = data.Lcry;
    r.Lcrz = data.Lcrz;
    if (!plan.bends) return r;
    if (plan.cantilever) {
        // Its restraint at twice its length stands for the free end: no place of the member holds
        // it but its fixed end, and its segment ends where the member does.
        r.cantileverLength = plan.topRestraints.back();
        for (auto& segment : bottomSegments) segment.second = std::min(segment.second, plan.length);
    } else {
        r.top = plan.topRestraints;
        r.bottom = plan.bottomRestraints;
    }
    std::sort(bottomSegments.begin(), bottomSegments.end());
    for (const auto& [from, to] : bottomSegments) {
        if (!r.bottomCompressed.empty() && from <= r.bottomCompressed.back().second + 1e-9) {
            r.bottomCompressed.back().second = std::max(r.bottomCompressed.back().second, to);
        } else {
            r.bottomCompressed.emplace_back(from, to);
        }
    }
    return r;
}

// Every check of a member with a section, over every case.
MemberResult CheckEveryCase(const MemberPlan& plan, const steel::Section& s, const std::string& sectionName, const Options& options) {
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
    FlexuralResistances flexural{};
    if (options.code == Code::Ec3 && options.stability) {
        flexural = {steel::Ec3::FlexuralBucklingResistance(s, plan.material, data, true),
                    steel::Ec3::FlexuralBucklingResistance(s, plan.material, data, false)};
    }
    CaseForces significant;
    std::vector<std::pair<double, double>> bottomSegments;
    for (size_t i = 0; i < plan.cases.size(); ++i) {
        const CaseForces& cf = plan.cases[i];
        if (cf.designCase->serviceability) {
            if (options.serviceability) CheckServiceability(plan, s, i, g);
            continue;
        }
        Significant(cf, s, plan.material, largest, significant);
        if (options.stability) AddBottomFlangeSegments(significant, bottomSegments);
        if (options.code == Code::Ec3) {
            CheckEc3(plan, data, s, significant, options, flexural, g);
        } else {
            CheckCm66(plan, data, s, significant, options, g);
        }
        if (!g.Designed()) break;
    }
    g.Into(result);
    if (options.stability && result.designed) result.restraints = RestraintsOf(plan, data, std::move(bottomSegments));
    return result;
}

}  // namespace

MemberResult CheckMember(const MemberPlan& plan, const steel::Section& section, const std::string& name, const Options& options) {
    try {
        return CheckEveryCase(plan, section, name, options);
    } catch (const std::exception& e) {
        MemberResult result = plan.result;
        result.section = name;
        result.designed = false;
        result.reason = e.what();
        return result;
    }
}

MemberResult CheckWithOwnSection(const StructureModel& model, const MemberPlan& plan, const Options& options) {
    if (!plan.ready) return plan.result;
    const Label* label = model.labels.Find(LabelKind::Section, plan.result.section);
    std::string reason;
    const std::optional<steel::Section> section = label ? SteelSection(label->Section(), reason) : std::nullopt;
    if (!section) {
        MemberResult result = plan.result;
        result.reason = reason.empty() ? "the section \"" + plan.result.section + "\" does not exist" : reason;
        return result;
    }
    return CheckMember(plan, *section, plan.result.section, options);
}

}  // namespace host::detail
