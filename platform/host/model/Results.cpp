/*
 * Answers queries about forces, displacements, reactions and deflections from the last
 * calculation. Current() withholds the results once the model has changed since then. For a value
 * under a load case, TermsOf turns the case number into solver cases with factors, PieceAt or the
 * node index finds the solver's element or node, and the answer is the factored sum over the
 * terms. An empty optional means that one of these steps found nothing.
 */
#include "platform/host/model/Results.h"

#include "platform/host/model/CalculationModel.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/ReactionRange.h"
#include "platform/host/model/StructureModel.h"

#include <algorithm>
#include <vector>

namespace host {

namespace detail {

// Component 0 asks for the whole case and 1 upwards for a single component. For a combination of
// case 1 times 1.35 and case 2 times 1.5, component 0 gives both terms, and component 2 gives only
// the solver index of case 2 with 1.5.
std::optional<CaseTerms> TermsOf(const detail::StructureModel& model, const detail::CalculationModel& calc, int32_t number,
                             int32_t component) {
    const std::shared_ptr<detail::CaseData> loadCase = model.FindCase(number);
    if (!loadCase) return std::nullopt;
    CaseTerms terms;
    if (loadCase->type == CaseType::Simple) {
        const auto found = calc.caseIndex.find(number);
        // A simple case has no components, so only component 0 fits it.
        if (found == calc.caseIndex.end() || component != 0) return std::nullopt;
        terms.emplace_back(found->second, 1.0);
        return terms;
    }
    // The negative test must come first: cast to size_t, -1 would become a huge number.
    if (component < 0 || static_cast<size_t>(component) > loadCase->components.size()) return std::nullopt;
    // A combination solved as a case of its own is read directly with factor 1. A request for one
    // component still goes on to the loop.
    if (const auto own = calc.combinationIndex.find(number); component == 0 && own != calc.combinationIndex.end()) {
        terms.emplace_back(own->second, 1.0);
        return terms;
    }
    for (size_t k = 0; k < loadCase->components.size(); ++k) {
        if (component != 0 && static_cast<size_t>(component) != k + 1) continue;
        const auto& [simple, factor] = loadCase->components[k];
        const auto found = calc.caseIndex.find(simple);
        // One component without a solver case voids the whole answer, so a partial sum is never
        // returned.
        if (found == calc.caseIndex.end()) return std::nullopt;
        terms.emplace_back(found->second, factor);
    }
    // Loads placed on the combination itself form one more solver case. They belong to the whole,
    // so a single component leaves them out.
    if (const auto own = calc.ownLoadsIndex.find(number); component == 0 && own != calc.ownLoadsIndex.end()) {
        terms.emplace_back(own->second, 1.0);
    }
    return terms;
}

// Finds the piece of a bar at a relative position, with the distance from that piece's start. On a
// bar of length 6 with pieces ending at 2 and 6, position 0.5 gives x = 3, hence the second piece
// at distance 1. The pointer leads into calc, which must outlive its use.
std::optional<std::pair<const BarPiece*, double>> PieceAt(const detail::CalculationModel& calc, int32_t bar, double position) {
    const auto found = calc.bars.find(bar);
    // Written as a negated range so that a NaN position is rejected too.
    if (found == calc.bars.end() || !(position >= 0.0 && position <= 1.0)) return std::nullopt;
    const detail::BarMap& map = found->second;
    const double x = position * map.length;
    for (const detail::BarPiece& piece : map.pieces) {
        // A point on a joint goes to the earlier piece. The last piece takes whatever is left, so
        // rounding in its end cannot leave position 1 without an answer.
        if (x <= piece.end || &piece == &map.pieces.back()) return std::make_pair(&piece, std::clamp(x - piece.start, 0.0, piece.end - piece.start));
    }
    return std::nullopt;
}

}  // namespace detail

using detail::PieceAt;
using detail::TermsOf;
using Terms = detail::CaseTerms;

Results::Results(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

std::shared_ptr<const detail::CalculationResults> Results::Current() const {
    const std::shared_ptr<detail::StructureModel> model = detail::Lock(model_);
    // Results count only while the model's change count equals the one recorded with them. The
    // shared pointer returned keeps them alive for the caller's whole query.
    if (!model->results || model->resultsAt != model->changes) return nullptr;
    return model->results;
}

// Valid is -1, not 1, so callers should compare with 0.
int32_t Results::Valid() const { return Current() ? -1 : 0; }

uint64_t Results::Version() const {
    const std::shared_ptr<detail::StructureModel> model = detail::Lock(model_);
    // Both counts only grow, so their sum changes whenever either does.
    return model->changes + model->calculations;
}

std::optional<std::array<std::array<double, 3>, 3>> Results::BarAxes(int32_t bar) const {
    const auto results = Current();
    if (!results) return std::nullopt;
    const auto found = results->model->bars.find(bar);
    if (found == results->model->bars.end() || found->second.pieces.empty()) return std::nullopt;
    // The first piece's axes stand for the whole bar. Row r holds local axis r in global
    // components, as BarDeflection uses them.
    const analysis::Matrix3& axes = results->analysis->ElementAt(found->second.pieces.front().element).Axes();
    std::array<std::array<double, 3>, 3> rows{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = axes(r, c);
    }
    return rows;
}

std::vector<double> Results::BarStations(int32_t bar) const {
    const auto results = Current();
    if (!results) return {};
    const auto found = results->model->bars.find(bar);
    // Also turns away a NaN length, and keeps the division below from dividing by zero.
    if (found == results->model->bars.end() || !(found->second.length > 0)) return {};
    std::vector<double> stations{0.0};
    for (const detail::BarPiece& piece : found->second.pieces) {
        const double at = std::clamp(piece.end / found->second.length, 0.0, 1.0);
        // Only growing values are added, so coinciding ends give one station. Pieces ending at 2
        // and 6 on a length of 6 give 0, 0.333 and 1.
        if (at > stations.back()) stations.push_back(at);
    }
    // Closes the list at the bar's end when rounding left the last piece short of 1, or when there
    // are no pieces.
    if (stations.back() < 1.0) stations.push_back(1.0);
    return stations;
}

std::optional<BarForceValues> Results::BarForces(int32_t bar, int32_t loadCase, double position) const {
    return BarForcesEx(bar, loadCase, 0, position);
}

std::optional<BarForceValues> Results::BarForcesEx(int32_t bar, int32_t loadCase, int32_t component, double position) const {
    const auto results = Current();
    if (!results) return std::nullopt;
    const auto terms = TermsOf(*detail::Lock(model_), *results->model, loadCase, component);
    const auto piece = PieceAt(*results->model, bar, position);
    if (!terms || !piece) return std::nullopt;
    analysis::Dof6 sum{};
    for (const auto& [solverCase, factor] : *terms) {
        const analysis::Dof6 f = results->analysis->InternalForces(solverCase, piece->first->element, piece->second);
        // Superposition: forces of 10 and 4 with factors 1.35 and 1.5 give 13.5 + 6 = 19.5.
        for (size_t k = 0; k < 6; ++k) sum[k] += factor * f[k];
    }
    return BarForceValues{sum[0], sum[1], sum[2], sum[3], sum[4], sum[5]};
}

namespace {

// The summation shared by Displacement and Reaction, which differ only in the reader passed in.
// The reader receives solver indices, not the model's case and node numbers.
template <class Read>
std::optional<std::array<double, 6>> NodeValues(const std::shared_ptr<const detail::CalculationResults>& results,
                                                const std::optional<Terms>& terms, int32_t node, Read read) {
    if (!results || !terms) return std::nullopt;
    const auto found = results->model->nodeIndex.find(node);
    if (found == results->model->nodeIndex.end()) return std::nullopt;
    std::array<double, 6> sum{};
    for (const auto& [solverCase, factor] : *terms) {
        const analysis::Dof6 v = read(solverCase, found->second);
        for (size_t k = 0; k < 6; ++k) sum[k] += factor * v[k];
    }
    return sum;
}

}  // namespace

std::optional<std::array<double, 6>> Results::Displacement(int32_t node, int32_t loadCase) const {
    const auto results = Current();
    if (!results) return std::nullopt;
    return NodeValues(results, TermsOf(*detail::Lock(model_), *results->model, loadCase, 0), node,
                      [&](int32_t c, int32_t n) { return results->analysis->Displacement(c, n); });
}

std::optional<std::array<double, 6>> Results::Reaction(int32_t node, int32_t loadCase) const {
    const auto results = Current();
    if (!results) return std::nullopt;
    return NodeValues(results, TermsOf(*detail::Lock(model_), *results->model, loadCase, 0), node,
                      [&](int32_t c, int32_t n) { return results->analysis->Reaction(c, n); });
}

std::optional<ReactionRange> Results::ReactionOverPatterns(int32_t node, int32_t loadCase) const {
    // The host:: qualifier is needed, as the bare name would find this member. The function calls
    // back into Reaction for the whole and for its components.
    return host::ReactionOverPatterns(Structure(model_), node, loadCase);
}

// Deflection is measured from the straight line between the displaced bar ends, in local axes.
// With ends moved by 2 and 4, the chord at position 0.25 is 2.5, so a displacement of 7 there
// gives 4.5.
std::optional<std::array<double, 3>> Results::BarDeflection(int32_t bar, int32_t loadCase, double position) const {
    const auto results = Current();
    if (!results) return std::nullopt;
    const auto terms = TermsOf(*detail::Lock(model_), *results->model, loadCase, 0);
    const auto piece = PieceAt(*results->model, bar, position);
    if (!terms || !piece) return std::nullopt;
    // Cannot throw here, since PieceAt has already found this bar in the same map.
    const detail::BarMap& map = results->model->bars.at(bar);
    const analysis::LinearStaticAnalysis& a = *results->analysis;
    const analysis::Matrix3& axes = a.ElementAt(piece->first->element).Axes();
    std::array<double, 3> sum{};
    for (const auto& [solverCase, factor] : *terms) {
        const analysis::Vec3 local = a.DisplacementAt(solverCase, piece->first->element, piece->second);
        // The chord: the end nodes' translations, in the bar's local axes, interpolated.
        const analysis::Dof6 start = a.Displacement(solverCase, map.startNode);
        const analysis::Dof6 end = a.Displacement(solverCase, map.endNode);
        for (int k = 0; k < 3; ++k) {
            double chordStart = 0.0;
            double chordEnd = 0.0;
            for (int g = 0; g < 3; ++g) {
                chordStart += axes(k, g) * start[static_cast<size_t>(g)];
                chordEnd += axes(k, g) * end[static_cast<size_t>(g)];
            }
            // Uses the position along the whole bar, not within the piece, because the chord spans
            // the bar's end nodes.
            const double chord = chordStart + position * (chordEnd - chordStart);
            sum[static_cast<size_t>(k)] += factor * (local[static_cast<size_t>(k)] - chord);
        }
    }
    return sum;
}

}  // namespace host
