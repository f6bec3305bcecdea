#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace host::detail {
class StructureModel;
struct CalculationResults;
}  // namespace host::detail

namespace host {

// Internal forces of a bar at a position, in the bar's local axes (N, m; signs in
// docs/analysis.md): FX tension positive, MY and MZ positive when they stretch the fibres on the
// negative side of local z and y.
struct BarForceValues {
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
    double MX = 0.0;
    double MY = 0.0;
    double MZ = 0.0;
};

// A support reaction's range over the patterns of a code combination's imposed cases that act only
// where they are unfavourable (docs/combinations.md, "Imposed loads where unfavourable"): each
// component on its own, its largest with every such case that raises it and none that lowers it,
// its least the other way round. Each span's or bay's live load so lifts or presses a support as it
// would when only the spans that do so are loaded, which the combination with every case present
// does not show (the end support of a continuous beam: its largest reaction with the live load on
// the spans beside and beyond, its least, an uplift maybe, with the live load on the next span).
struct ReactionRange {
    std::array<double, 6> largest{};
    std::array<double, 6> least{};
};

// The results of the structure's last calculation (a handle; see Node). Every answer is none
// while the results are not valid, for a case without results, and for a bar or node that the
// calculation did not hold. A combination (case type 1 or 2) is the sum of its components' simple
// cases times their factors, or, in a structure with tension-only bars, a load case of its own. Positions are relative to the bar's length, 0 at its start node.
class Results {
public:
    Results() = default;
    explicit Results(std::weak_ptr<detail::StructureModel> model);

    // What Valid() answers: kStillValid (-1) while the results match the structure (nothing that
    // the calculation read has changed since), kNotValid (0) otherwise and before any calculation.
    static constexpr int32_t kStillValid = -1;
    static constexpr int32_t kNotValid = 0;
    int32_t Valid() const;
    // A number that grows with every calculation and every change of what a calculation reads:
    // while it stays the same, every answer stays the same.
    uint64_t Version() const;

    std::optional<BarForceValues> BarForces(int32_t bar, int32_t loadCase, double position) const;
    // A code combination's component: 0 the whole combination, 1 .. its component count the share
    // of that component (its simple case times its factor).
    std::optional<BarForceValues> BarForcesEx(int32_t bar, int32_t loadCase, int32_t component, double position) const;
    // Global axes: UX UY UZ (m), RX RY RZ (rad) of a node; the support reactions of a node.
    std::optional<std::array<double, 6>> Displacement(int32_t node, int32_t loadCase) const;
    std::optional<std::array<double, 6>> Reaction(int32_t node, int32_t loadCase) const;
    // The support reactions of a node over the patterns of a combination's imposed cases that act
    // where unfavourable, each component's largest and least (ReactionOverPatterns,
    // ReactionRange.h); a case without such cases answers its reaction as both.
    std::optional<ReactionRange> ReactionOverPatterns(int32_t node, int32_t loadCase) const;
    // The displacement of a bar's axis at a position relative to the chord between its end nodes'
    // displacements, in the bar's local axes (x, y, z): the deflection that design limits check.
    std::optional<std::array<double, 3>> BarDeflection(int32_t bar, int32_t loadCase, double position) const;

    // The bar's local axes x, y, z (rows, global unit vectors) that its forces and deflections are
    // given in.
    std::optional<std::array<std::array<double, 3>, 3>> BarAxes(int32_t bar) const;
    // The positions (relative, ascending, 0 and 1 included) where the calculation split the bar:
    // nodes lying on it, the ends of brackets. Internal forces may kink there.
    std::vector<double> BarStations(int32_t bar) const;

private:
    std::shared_ptr<const detail::CalculationResults> Current() const;

    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
