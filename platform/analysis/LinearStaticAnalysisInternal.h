#pragma once

// What the files of the linear static analysis share: the settings of the tension-only elements
// that the assembly and the settling both read, and the small accessors that every stage calls
// per element and case, kept inline here so that they inline wherever they are called.

#include "platform/analysis/LinearStaticAnalysis.h"

#include <span>
#include <string>
#include <vector>

namespace analysis {

namespace detail {

// Tension-only elements (docs/analysis.md). A slack element keeps this share of its stiffness:
// two crossed diagonals that the columns both shorten under gravity go slack together, and the
// sway they held, which no load of the case drives, must not leave the equations singular.
inline constexpr double kSlackStiffness = 1e-6;

inline std::string IndexList(const std::vector<int32_t>& indices) {
    std::string text;
    for (int32_t i : indices) text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
}

// Gives back the memory of a container (assigning {} would keep it).
template <class Container>
void Release(Container& c) {
    Container().swap(c);
}

}  // namespace detail

// The rows of an element's twelve directions (-1 where fixed).
inline std::array<int32_t, 12> LinearStaticAnalysis::ElementDofs(size_t element) const {
    const Element& el = model_.elements[element];
    std::array<int32_t, 12> dofs{};
    for (size_t d = 0; d < 6; ++d) {
        dofs[d] = dofIndex_[static_cast<size_t>(el.nodeI)][d];
        dofs[6 + d] = dofIndex_[static_cast<size_t>(el.nodeJ)][d];
    }
    return dofs;
}

inline Vector12 LinearStaticAnalysis::NodeDisplacements(int32_t loadCase, int32_t element) const {
    const Element& el = model_.elements[static_cast<size_t>(element)];
    Vector12 u;
    const size_t base = static_cast<size_t>(loadCase) * model_.nodes.size();
    for (int d = 0; d < 6; ++d) {
        u(d) = displacements_[(base + static_cast<size_t>(el.nodeI)) * 6 + static_cast<size_t>(d)];
        u(6 + d) = displacements_[(base + static_cast<size_t>(el.nodeJ)) * 6 + static_cast<size_t>(d)];
    }
    return u;
}

inline ElementLoads LinearStaticAnalysis::CaseLoads::Of(size_t element) const {
    ElementLoads loads;
    if (!pointStart.empty())
        loads.points = std::span(points).subspan(pointStart[element], pointStart[element + 1] - pointStart[element]);
    if (!distributedStart.empty())
        loads.distributed = std::span(distributed).subspan(distributedStart[element], distributedStart[element + 1] - distributedStart[element]);
    if (!deltaT.empty()) loads.deltaT = deltaT[element];
    return loads;
}

}  // namespace analysis
