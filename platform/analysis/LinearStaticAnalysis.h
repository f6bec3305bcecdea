#pragma once

#include "platform/analysis/BeamElement.h"
#include "platform/analysis/FrameModel.h"

#include "platform/core/Error.h"

#include <Eigen/Dense>

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

// A model that cannot be calculated: not finite, an element without stiffness, or a mechanism.
// It names the nodes and elements at fault by their indices in the model.
class AnalysisError : public core::Error {
public:
    enum class Fault { NotFinite, BadElement, BadLoad, Unsupported, Mechanism, UnheldLoad };
    AnalysisError(Fault fault, std::vector<int32_t> nodes, std::vector<int32_t> elements, const std::string& what);
    Fault fault;
    std::vector<int32_t> nodes;
    std::vector<int32_t> elements;
};

// A direction of a node that no element stiffens (the rotation of a node that only truss elements
// reach, the translation across the plane of truss elements that meet in one plane). It is held,
// as if supported, with a spring as stiff as the node's other directions: no load acts along it,
// so the spring takes no force and changes no result.
struct HeldDirection {
    int32_t node = 0;
    bool rotation = false;
    Vec3 direction{};
};

// The linear static analysis of a frame model: it numbers the free degrees of freedom, builds
// every element, assembles the sparse stiffness once, factorises it once (Cholesky, CHOLMOD) and
// solves every load case with that factor; then it recovers the end forces of every element and
// the reactions. Combinations of cases are sums of these results, never solved again.
class LinearStaticAnalysis {
public:
    // The model must outlive the analysis. AnalysisError when it cannot be calculated.
    explicit LinearStaticAnalysis(const FrameModel& model);

    const FrameModel& Model() const { return model_; }
    const std::vector<HeldDirection>& HeldDirections() const { return held_; }
    int32_t FreeDofCount() const { return freeDofs_; }

    // Global axes: displacements and rotations of a node; the reaction of its supports (the
    // force that the supports exert on the structure; zero where it is free).
    Dof6 Displacement(int32_t loadCase, int32_t node) const;
    Dof6 Reaction(int32_t loadCase, int32_t node) const;
    // Local axes, at the flexible ends: the forces that the nodes exert on the element.
    const Vector12& EndForces(int32_t loadCase, int32_t element) const;
    // Local axes, at distance x along the flexible part (signs in BeamElement::InternalForces).
    Dof6 InternalForces(int32_t loadCase, int32_t element, double x) const;
    Vec3 DisplacementAt(int32_t loadCase, int32_t element, double x) const;
    const BeamElement& ElementAt(int32_t element) const { return elements_[static_cast<size_t>(element)]; }
    const ElementLoads& Loads(int32_t loadCase, int32_t element) const;

private:
    void Check() const;
    void BuildElements();
    void GatherLoads();
    void GatherCaseLoads(size_t loadCase, std::vector<int32_t>& badNodes, std::vector<int32_t>& badElements);
    void FixDofs();
    void CheckSupported() const;
    void FindHeldDirections();
    void NumberDofs();
    void AssembleAndSolve();
    void Recover();
    Vector12 NodeDisplacements(int32_t loadCase, int32_t element) const;

    const FrameModel& model_;
    std::vector<BeamElement> elements_;
    std::vector<std::vector<ElementLoads>> loads_;  // [case][element]
    std::vector<Flags6> fixed_;
    std::vector<Dof6> springs_;
    std::vector<HeldDirection> held_;
    std::vector<std::array<int32_t, 6>> dofIndex_;  // -1 when fixed
    int32_t freeDofs_ = 0;
    std::vector<double> displacements_;  // [case][node][6]
    std::vector<double> reactions_;      // [case][node][6]
    std::vector<Vector12> endForces_;    // [case][element]
};

}  // namespace analysis
