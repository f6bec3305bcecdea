#include "platform/host/design/DesignRunForces.h"

#include "platform/host/design/LoadPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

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

steel::Forces ToForces(const analysis::Dof6& d) { return {d[0], d[1], d[2], d[4], d[5]}; }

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
            if (std::abs(y) > forces.deflectionY) {
                forces.deflectionY = std::abs(y);
                forces.deflectionYAt = x;
            }
            if (std::abs(z) > forces.deflectionZ) {
                forces.deflectionZ = std::abs(z);
                forces.deflectionZAt = x;
            }
        }
    }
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

// The moment My at a distance, read where it is: the sample's when one lies there, else the bar's
// (interpolating between the samples would flatten a curved diagram).
double ReadMoment(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces, double x) {
    if (const std::optional<double> m = SampledMoment(forces.samples, x)) return *m;
    const auto read = ForcesAt(reader, plan, *forces.designCase, x);
    return read ? read->My : MomentAt(forces.samples, x);
}

// What a member's segments keep from case to case: the places of both flanges' restraints, and
// the room each case fills again (the moments read there, a flange's bounds, the diagrams made).
struct SegmentRoom {
    explicit SegmentRoom(const MemberPlan& plan) {
        places = plan.topRestraints;
        places.insert(places.end(), plan.bottomRestraints.begin(), plan.bottomRestraints.end());
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }),
                     places.end());
    }
    struct Diagram {
        double from;
        double to;
        steel::MomentDiagram diagram;
    };
    std::vector<double> places;
    std::vector<double> moments;
    std::vector<double> bounds;
    std::vector<Diagram> diagrams;
};

// The moments My at the restraints of either flange, read once for both flanges' segments.
class RestraintMoments {
public:
    RestraintMoments(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces, SegmentRoom& room)
        : length_(plan.length), places_(room.places), moments_(room.moments) {
        // A cantilever's restraint at twice its length stands for its free end.
        room.moments.clear();
        for (double x : places_) room.moments.push_back(ReadMoment(reader, plan, forces, std::min(x, plan.length)));
    }
    double At(double x) const {
        const auto found = std::lower_bound(places_.begin(), places_.end(), x - 1e-9);
        return found == places_.end() ? 0.0 : moments_[static_cast<size_t>(found - places_.begin())];
    }
    // The moment read at exactly this place, when it is a restraint within the member: what
    // ReadMoment gives there.
    std::optional<double> ReadAt(double x) const {
        if (x > length_) return std::nullopt;
        const auto found = std::lower_bound(places_.begin(), places_.end(), x);
        if (found == places_.end() || *found != x) return std::nullopt;
        return moments_[static_cast<size_t>(found - places_.begin())];
    }

private:
    double length_ = 0.0;
    const std::vector<double>& places_;
    const std::vector<double>& moments_;
};

// The diagram of My over a segment of the member, its quarter points read where they are (the
// moment already read at a restraint there taken again).
steel::MomentDiagram DiagramOf(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces,
                               const RestraintMoments& moments, double from, double to) {
    steel::MomentDiagram d;
    for (size_t k = 0; k < d.at.size(); ++k) {
        const double x = from + (to - from) * static_cast<double>(k) / 4.0;
        const std::optional<double> read = moments.ReadAt(x);
        d.at[k] = read ? *read : ReadMoment(reader, plan, forces, x);
        d.largest = std::max(d.largest, std::abs(d.at[k]));
    }
    for (const Sample& s : forces.samples) {
        if (s.x >= from - 1e-9 && s.x <= to + 1e-9) d.largest = std::max(d.largest, std::abs(s.f.My));
    }
    return d;
}

// The diagrams of a case's segments, each made once: where both flanges are held at the same
// places (or the other flange's restraints bound a segment), the two flanges have segments
// between the same bounds.
class Diagrams {
public:
    Diagrams(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces, const RestraintMoments& moments,
             std::vector<SegmentRoom::Diagram>& made)
        : reader_(reader), plan_(plan), forces_(forces), moments_(moments), made_(made) {
        made_.clear();
    }
    steel::MomentDiagram Of(double from, double to) {
        for (const SegmentRoom::Diagram& made : made_) {
            if (made.from == from && made.to == to) return made.diagram;
        }
        return made_.emplace_back(from, to, DiagramOf(reader_, plan_, forces_, moments_, from, to)).diagram;
    }

private:
    const ForceReader& reader_;
    const MemberPlan& plan_;
    const CaseForces& forces_;
    const RestraintMoments& moments_;
    std::vector<SegmentRoom::Diagram>& made_;
};

// What bounds a flange's segments under a case: its own restraints and, where the moment does not
// compress it, the restraints of the other flange alone. A purlin holds the top flange only: past
// the point of contraflexure of a hogging zone the section is held there (the virtual restraint at
// the point of contraflexure, taken at the first purlin beyond it), while inside the zone the
// compressed bottom flange is free.
void FlangeBounds(const std::vector<double>& own, const std::vector<double>& other, int side, const RestraintMoments& moments,
                  std::vector<double>& bounds) {
    bounds = own;
    for (double x : other) {
        const bool ownToo = std::any_of(own.begin(), own.end(), [x](double o) { return std::abs(o - x) < 1e-9; });
        if (!ownToo && side * moments.At(x) <= 0.0) bounds.push_back(x);
    }
    std::sort(bounds.begin(), bounds.end());
}

// The segment of a flange between two bounds, its moment the largest that compresses the flange
// along its whole length (its end values, every sample inside and its diagram's quarter points);
// none when the moment does not compress the flange there.
std::optional<Segment> SegmentBetween(const MemberPlan& plan, const CaseForces& forces, const RestraintMoments& moments,
                                      Diagrams& diagrams, int side, double from, double to) {
    Segment segment;
    segment.from = from;
    segment.to = to;
    segment.length = to - from;
    segment.bottomFlange = side < 0;
    const auto consider = [&](double moment, double x) {
        if (side * moment > segment.moment) {
            segment.moment = side * moment;
            segment.x = std::min(x, plan.length);
        }
    };
    consider(moments.At(from), from);
    consider(moments.At(to), to);
    for (const Sample& s : forces.samples) {
        if (s.x >= from - 1e-9 && s.x <= to + 1e-9) consider(s.f.My, s.x);
    }
    // A cantilever's segment runs over twice its length: its diagram is not the member's.
    if (to <= plan.length + 1e-9) {
        segment.diagram = diagrams.Of(from, to);
        for (size_t k = 0; k < segment.diagram.at.size(); ++k) consider(segment.diagram.at[k], from + (to - from) * static_cast<double>(k) / 4.0);
    }
    if (segment.moment <= 0.0) return std::nullopt;
    // The end moments in the sense that compresses this flange: an end where the moment compresses
    // the other flange (a span's sagging between hogging supports) does not bound this flange's
    // extreme.
    const double first = side * moments.At(from);
    const double last = side * moments.At(to);
    segment.loaded = segment.moment > std::max({first, last, 0.0}) * (1.0 + 1e-9);
    segment.psi = segment.loaded ? 1.0 : EndRatio(first, last, segment.moment);
    return segment;
}

// The segments of both flanges with a compressing moment; a positive My compresses the top flange.
std::vector<Segment> SegmentsOf(const ForceReader& reader, const MemberPlan& plan, const CaseForces& forces, SegmentRoom& room) {
    const RestraintMoments moments(reader, plan, forces, room);
    Diagrams diagrams(reader, plan, forces, moments, room.diagrams);
    std::vector<Segment> segments;
    for (int side : {1, -1}) {
        const bool top = side > 0;
        std::vector<double>& bounds = room.bounds;
        FlangeBounds(top ? plan.topRestraints : plan.bottomRestraints, top ? plan.bottomRestraints : plan.topRestraints, side, moments, bounds);
        for (size_t i = 1; i < bounds.size(); ++i) {
            if (auto segment = SegmentBetween(plan, forces, moments, diagrams, side, bounds[i - 1], bounds[i])) segments.push_back(*segment);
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

}  // namespace

void ReadForces(const ForceReader& shared, MemberPlan& plan, const std::vector<DesignCase>& cases, bool serviceability) {
    // The members of a run read on several threads: each reads with its own copy.
    const ForceReader reader = shared;
    plan.cases.reserve(cases.size());
    struct Read {
        const DesignCase* designCase;
        std::shared_ptr<const DesignCase> pattern;
        bool first;  // the first (or only) pattern of its case
    };
    std::vector<Read> read;
    read.reserve(cases.size());
    for (const DesignCase& designCase : cases) {
        if (designCase.unfavourableOnly.empty()) {
            read.push_back({&designCase, nullptr, true});
            continue;
        }
        bool first = true;
        for (std::shared_ptr<const DesignCase>& pattern : PatternsOf(reader, plan, designCase)) {
            read.push_back({pattern.get(), std::move(pattern), first});
            first = false;
        }
    }
    // The terms of each first-order record: those of the patterns of the case read last, which
    // the other sense of its imperfection reads again.
    std::vector<const CaseTerms*> recorded;
    SegmentRoom room(plan);
    for (size_t i = 0; i < read.size(); ++i) {
        auto& [readCase, pattern, first] = read[i];
        const DesignCase& designCase = *readCase;
        if (i + 1 < read.size() && !read[i + 1].designCase->serviceability) reader.Prefetch(*read[i + 1].designCase, plan.result.bars);
        const analysis::NodalResponse* response = designCase.sway ? designCase.sway->response.get() : nullptr;
        if (designCase.serviceability || !designCase.sway) {
            reader.FirstOrder(FirstOrderReadings::Mode::Off);
        } else if (const auto same = std::find_if(recorded.begin(), recorded.end(), [&](const CaseTerms* t) { return *t == designCase.terms; });
                   same != recorded.end()) {
            reader.FirstOrder(FirstOrderReadings::Mode::Replay, static_cast<size_t>(same - recorded.begin()), response);
        } else {
            if (first) recorded.clear();
            reader.FirstOrder(FirstOrderReadings::Mode::Record, recorded.size(), response);
            recorded.push_back(&designCase.terms);
        }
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
        if (!designCase.serviceability && plan.bends) forces.segments = SegmentsOf(reader, plan, forces, room);
        plan.cases.push_back(std::move(forces));
    }
}

bool SameReadings(const std::vector<CaseForces>& a, const std::vector<CaseForces>& b) {
    const auto sameSample = [](const Sample& p, const Sample& q) {
        return p.x == q.x && p.f.N == q.f.N && p.f.Vy == q.f.Vy && p.f.Vz == q.f.Vz && p.f.My == q.f.My && p.f.Mz == q.f.Mz;
    };
    const auto sameSegment = [](const Segment& p, const Segment& q) {
        return p.length == q.length && p.moment == q.moment && p.psi == q.psi && p.x == q.x && p.loaded == q.loaded &&
               p.from == q.from && p.to == q.to && p.bottomFlange == q.bottomFlange &&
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

double EndRatio(double first, double last, double extreme) {
    const double larger = std::max(std::abs(first), std::abs(last));
    if (larger <= 0.0 || extreme > larger * (1.0 + 1e-9)) return 1.0;
    const double smaller = std::abs(first) < std::abs(last) ? first : last;
    const double big = std::abs(first) < std::abs(last) ? last : first;
    return std::clamp(smaller / big, -1.0, 1.0);
}

}  // namespace host::detail
