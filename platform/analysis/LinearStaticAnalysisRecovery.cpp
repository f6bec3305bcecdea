// The results: the end forces of every element and the reactions recovered from the
// displacements, and what the analysis answers of them.

#include "platform/analysis/LinearStaticAnalysis.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/LinearStaticAnalysisInternal.h"
#include "platform/analysis/Parallel.h"

#include <algorithm>
#include <utility>

namespace analysis {

void LinearStaticAnalysis::Recover() {
    const size_t caseCount = model_.cases.size();
    const size_t elementCount = elements_.size();
    // Every entry is written below: not zeroed first (on the threads that write them, the pages
    // are touched for the first time in parallel). Made with the load vectors, they hold the
    // elements' end loads, each replaced by the end forces it gives.
    const bool holdLoads = std::exchange(endForcesHoldLoads_, false) && endForces_.size() == caseCount * elementCount;
    if (!holdLoads) {
        endForces_.clear();
        ReserveOnLargePages(endForces_, caseCount * elementCount);
        endForces_.resize(caseCount * elementCount);
    }
    // Element by element, its stiffness made once for all the cases.
    ParallelFor(elementCount, [&](size_t e) {
        const Matrix12 k = elements_[e].EndForceStiffness();
        for (size_t c = 0; c < caseCount; ++c) {
            // A slack element carries its own loads alone.
            const Vector12 u = Slack(static_cast<int32_t>(c), static_cast<int32_t>(e)) ? Vector12::Zero().eval()
                                                                                      : NodeDisplacements(static_cast<int32_t>(c), static_cast<int32_t>(e));
            Vector12& f = endForces_[c * elementCount + e];
            f = holdLoads ? elements_[e].EndForces(k, u, f) : elements_[e].EndForces(k, u, loads_[c].Of(e));
        }
    }, 256);
    // Reactions: what the elements take from a supported node, less the loads applied to it.
    // Only supported nodes answer reactions, so only the elements that reach one count.
    auto supported = [this](int32_t node) {
        if (static_cast<size_t>(node) >= model_.supports.size()) return false;
        const Support& s = model_.supports[static_cast<size_t>(node)];
        for (size_t k = 0; k < 6; ++k) {
            if (s.fixed[k] || s.spring[k] > 0) return true;
        }
        return false;
    };
    std::vector<size_t> atSupports;
    for (size_t e = 0; e < elementCount; ++e) {
        if (supported(model_.elements[e].nodeI) || supported(model_.elements[e].nodeJ)) atSupports.push_back(e);
    }
    ReserveOnLargePages(reactions_, caseCount * model_.nodes.size() * 6);
    reactions_.assign(caseCount * model_.nodes.size() * 6, 0.0);
    for (size_t c = 0; c < caseCount; ++c) {
        double* reactions = &reactions_[c * model_.nodes.size() * 6];
        for (size_t e : atSupports) {
            const Vector12 f = elements_[e].NodeForces(endForces_[c * elementCount + e]);
            const Element& el = model_.elements[e];
            for (int d = 0; d < 6; ++d) {
                reactions[static_cast<size_t>(el.nodeI) * 6 + static_cast<size_t>(d)] += f(d);
                reactions[static_cast<size_t>(el.nodeJ) * 6 + static_cast<size_t>(d)] += f(6 + d);
            }
        }
        for (const NodalLoad& load : model_.cases[c].nodal) {
            for (size_t d = 0; d < 6; ++d) reactions[static_cast<size_t>(load.node) * 6 + d] -= load.values[d];
        }
    }
}

Dof6 LinearStaticAnalysis::Displacement(int32_t loadCase, int32_t node) const {
    Dof6 u{};
    const size_t base = (static_cast<size_t>(loadCase) * model_.nodes.size() + static_cast<size_t>(node)) * 6;
    std::copy_n(displacements_.begin() + static_cast<std::ptrdiff_t>(base), 6, u.begin());
    return u;
}

Dof6 LinearStaticAnalysis::Reaction(int32_t loadCase, int32_t node) const {
    Dof6 r{};
    const size_t base = (static_cast<size_t>(loadCase) * model_.nodes.size() + static_cast<size_t>(node)) * 6;
    const bool supported = static_cast<size_t>(node) < model_.supports.size();
    for (size_t d = 0; d < 6; ++d) {
        const bool held = fixed_[static_cast<size_t>(node)][d] || springs_[static_cast<size_t>(node)][d] > 0;
        // A plane frame's out-of-plane fixities are not supports.
        const bool support = supported && (model_.supports[static_cast<size_t>(node)].fixed[d] || model_.supports[static_cast<size_t>(node)].spring[d] > 0);
        if (held && support) r[d] = reactions_[base + d];
    }
    return r;
}

const Vector12& LinearStaticAnalysis::EndForces(int32_t loadCase, int32_t element) const {
    return endForces_[static_cast<size_t>(loadCase) * elements_.size() + static_cast<size_t>(element)];
}

ElementLoads LinearStaticAnalysis::Loads(int32_t loadCase, int32_t element) const {
    return loads_[static_cast<size_t>(loadCase)].Of(static_cast<size_t>(element));
}

bool LinearStaticAnalysis::Slack(int32_t loadCase, int32_t element) const {
    if (slack_.empty() || !model_.elements[static_cast<size_t>(element)].tensionOnly) return false;
    const std::vector<int32_t>& slack = slack_[static_cast<size_t>(loadCase)];
    return std::binary_search(slack.begin(), slack.end(), element);
}

Dof6 LinearStaticAnalysis::InternalForces(int32_t loadCase, int32_t element, double x) const {
    return ElementAt(element).InternalForces(EndForces(loadCase, element), Loads(loadCase, element), x);
}

Vec3 LinearStaticAnalysis::DisplacementAt(int32_t loadCase, int32_t element, double x) const {
    return ElementAt(element).DisplacementAt(NodeDisplacements(loadCase, element), EndForces(loadCase, element),
                                           Loads(loadCase, element), x);
}

}  // namespace analysis
