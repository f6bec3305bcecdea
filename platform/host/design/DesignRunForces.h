#pragma once

// What a member of a design run reads from the calculation (docs/design.md): its forces at the
// ends and quarter points of its bars and where a shear force changes sign, the patterns of a
// combination's imposed cases, the lateral-torsional segments of its flanges with their moment
// diagrams, and the displacements that its limits measure. Only the host library includes this
// header.

#include "platform/host/design/DesignRunPlan.h"
#include "platform/host/design/DesignRunStability.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace host::detail {

// The end forces of the last few elements read under a sway response: a member reads an element
// at several places under a case (its quarter points, where a shear changes sign, its segments'
// diagrams), and each reading of the response would work out the element's end forces again.
// The elements' stiffnesses are kept too: a member reads its elements under every case's
// response in turn. A copy starts empty, so that each thread reads with a cache of its own.
class ResponseEndForces {
public:
    ResponseEndForces() = default;
    ResponseEndForces(const ResponseEndForces&) {}
    ResponseEndForces& operator=(const ResponseEndForces&) = delete;

    const analysis::Vector12& Of(const analysis::NodalResponse& response, int32_t element) const {
        for (const Entry& e : entries_) {
            if (e.response == &response && e.element == element) return e.forces;
        }
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e = {&response, element, response.EndForces(element, StiffnessOf(response.Analysis(), element))};
        return e.forces;
    }

private:
    const analysis::Matrix12& StiffnessOf(const analysis::LinearStaticAnalysis& analysis, int32_t element) const {
        for (const Stiffness& s : stiffnesses_) {
            if (s.analysis == &analysis && s.element == element) return s.k;
        }
        Stiffness& s = stiffnesses_[nextStiffness_];
        nextStiffness_ = (nextStiffness_ + 1) % stiffnesses_.size();
        s = {&analysis, element, analysis.ElementAt(element).EndForceStiffness()};
        return s.k;
    }

    struct Entry {
        const analysis::NodalResponse* response = nullptr;
        int32_t element = -1;
        analysis::Vector12 forces;
    };
    struct Stiffness {
        const analysis::LinearStaticAnalysis* analysis = nullptr;
        int32_t element = -1;
        analysis::Matrix12 k;
    };
    // A rafter split at every purlin is a dozen elements.
    mutable std::array<Entry, 16> entries_{};
    mutable size_t next_ = 0;
    mutable std::array<Stiffness, 16> stiffnesses_{};
    mutable size_t nextStiffness_ = 0;
};

// The first-order forces (the sum of a case's terms) read under one case, place by place, for the
// case read after it with the same terms: a case whose sway imperfection may act either way is
// read once for each sense, and only the sway's part differs. The second reading mostly asks the
// same places in the same order (not where its shears change sign or its segments end elsewhere),
// so each place is looked for a few readings on from where the last one was found; a place not
// found is read again, the same numbers. Several records are kept, one for each pattern of a
// combination's imposed cases (each a case of its own terms), which the other sense reads again
// after all the first's patterns. The sway response's part is kept beside each place too: where
// the other sense's response is the recorded one negated to the last bit
// (analysis::NodalResponse::Negates), its part is the recorded one negated, to the last bit. A
// copy starts empty.
class FirstOrderReadings {
public:
    enum class Mode { Off, Record, Replay };

    FirstOrderReadings() = default;
    FirstOrderReadings(const FirstOrderReadings&) {}
    FirstOrderReadings& operator=(const FirstOrderReadings&) = delete;

    // Record forgets what the record held before. response: the sway response of the case read
    // from now on, if it has one.
    void Start(Mode mode, size_t record = 0, const analysis::NodalResponse* response = nullptr) const {
        mode_ = mode;
        next_ = 0;
        record_ = record;
        negated_ = false;
        if (mode == Mode::Replay && record < records_.size()) {
            const analysis::NodalResponse* recorded = records_[record].response;
            negated_ = response && recorded && response->Negates(*recorded);
        }
        if (mode != Mode::Record) return;
        if (records_.size() <= record) records_.resize(record + 1);
        records_[record].readings.clear();
        records_[record].response = response;
    }

    // The first-order forces at a place.
    template <class Read>
    analysis::Dof6 Of(int32_t element, double x, const Read& read) const {
        return Of(element, x, read, false, [] { return analysis::Dof6{}; });
    }
    // The same plus, with a response, its part (sway).
    template <class Read, class Sway>
    analysis::Dof6 Of(int32_t element, double x, const Read& read, bool withSway, const Sway& sway) const {
        if (mode_ == Mode::Replay && record_ < records_.size()) {
            const std::vector<Reading>& readings = records_[record_].readings;
            const size_t end = std::min(readings.size(), next_ + kLookAhead);
            for (size_t i = next_; i < end; ++i) {
                if (readings[i].element == element && readings[i].x == x) {
                    next_ = i + 1;
                    analysis::Dof6 sum = readings[i].forces;
                    if (!withSway) return sum;
                    if (negated_) {
                        for (size_t k = 0; k < 6; ++k) sum[k] += -readings[i].sway[k];
                    } else {
                        Add(sum, sway());
                    }
                    return sum;
                }
            }
        }
        const analysis::Dof6 forces = read();
        analysis::Dof6 sum = forces;
        analysis::Dof6 part{};
        if (withSway) {
            part = sway();
            Add(sum, part);
        }
        if (mode_ == Mode::Record) records_[record_].readings.push_back({element, x, forces, part});
        return sum;
    }

private:
    static void Add(analysis::Dof6& sum, const analysis::Dof6& part) {
        for (size_t k = 0; k < 6; ++k) sum[k] += part[k];
    }
    static constexpr size_t kLookAhead = 8;
    struct Reading {
        int32_t element = 0;
        double x = 0.0;
        analysis::Dof6 forces{};
        analysis::Dof6 sway{};
    };
    struct Record {
        std::vector<Reading> readings;
        const analysis::NodalResponse* response = nullptr;
    };
    mutable std::vector<Record> records_;
    mutable Mode mode_ = Mode::Off;
    mutable size_t record_ = 0;
    mutable size_t next_ = 0;
    mutable bool negated_ = false;
};

// The forces and displacements of a calculation's bars under a design case. Not for several
// threads at once: each takes a copy (ReadForces does).
class ForceReader {
public:
    ForceReader(const CalculationResults& results) : calc_(*results.model), analysis_(*results.analysis) {}

    std::optional<analysis::Dof6> At(int32_t bar, const DesignCase& designCase, double fraction) const {
        const auto piece = PieceAt(calc_, bar, fraction);
        if (!piece) return std::nullopt;
        const int32_t element = piece->first->element;
        const analysis::NodalResponse* response = designCase.sway ? designCase.sway->response.get() : nullptr;
        return firstOrder_.Of(
            element, piece->second,
            [&] {
                analysis::Dof6 terms{};
                for (const auto& [solverCase, factor] : designCase.terms) {
                    const analysis::Dof6 f = analysis_.InternalForces(solverCase, element, piece->second);
                    for (size_t k = 0; k < 6; ++k) terms[k] += factor * f[k];
                }
                return terms;
            },
            response != nullptr, [&] { return response->InternalForces(element, swayEnds_.Of(*response, element), piece->second); });
    }

    bool HasResults(int32_t bar) const { return PieceAt(calc_, bar, 0.0).has_value(); }

    // Asks the memory for the end forces that a case reads of these bars, ahead of reading them:
    // each case's lie apart from the others', and a member reads its bars under every case in turn.
    void Prefetch(const DesignCase& designCase, const std::vector<int32_t>& bars) const {
        const analysis::NodalResponse* response = designCase.sway ? designCase.sway->response.get() : nullptr;
        for (int32_t bar : bars) {
            const auto found = calc_.bars.find(bar);
            if (found == calc_.bars.end()) continue;
            for (const BarPiece& piece : found->second.pieces) {
                for (const auto& term : designCase.terms) {
                    const analysis::Vector12& forces = analysis_.EndForces(term.first, piece.element);
                    __builtin_prefetch(forces.data());
                    __builtin_prefetch(forces.data() + 11);
                }
                if (response) response->Prefetch(piece.element);
            }
        }
    }

    // How the cases read from now on take their first-order forces (FirstOrderReadings).
    void FirstOrder(FirstOrderReadings::Mode mode, size_t record = 0, const analysis::NodalResponse* response = nullptr) const {
        firstOrder_.Start(mode, record, response);
    }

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
    ResponseEndForces swayEnds_;
    FirstOrderReadings firstOrder_;
};

// The forces (strength cases) or the displacements (serviceability cases, when `serviceability`)
// of a member under every case, the patterns of a combination's imposed cases each a case of its
// own; `ready` false with the reason when a bar has no results.
void ReadForces(const ForceReader& reader, MemberPlan& plan, const std::vector<DesignCase>& cases, bool serviceability);

// Whether two readings of a member's forces and displacements are the same to the last bit, case
// by case: its checks with a section then answer the same.
bool SameReadings(const std::vector<CaseForces>& a, const std::vector<CaseForces>& b);

// The ratio psi of a diagram's end values; a diagram whose extreme lies inside counts as uniform
// (psi 1), the conservative value of Cm and C1.
double EndRatio(double first, double last, double extreme);

}  // namespace host::detail
