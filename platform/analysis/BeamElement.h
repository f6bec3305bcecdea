#pragma once

#include "platform/analysis/FrameModel.h"

#include <Eigen/Dense>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace analysis {

using Matrix12 = Eigen::Matrix<double, 12, 12>;
using Vector12 = Eigen::Matrix<double, 12, 1>;
using Matrix3 = Eigen::Matrix3d;

// The local axes of an element as the rows of a matrix (x, y, z in global components). x runs
// from the start to the end. In the reference position y is horizontal, y = Z × x normalised, and
// z = x × y points upwards; for a vertical element y is the global Y axis. Gamma then turns y and
// z about x by the right-hand rule.
Matrix3 LocalAxes(const Vec3& start, const Vec3& end, double gamma);

// The loads of one case on one element, in its local axes: a view of the lists that hold them
// (the analysis keeps every element's loads of a case in one block).
struct ElementLoads {
    struct Point {
        int32_t component = 0;  // 0..2 force, 3..5 moment
        double a = 0.0;
        double value = 0.0;
    };
    struct Distributed {
        int32_t direction = 0;
        double a = 0.0;
        double b = 0.0;
        double qa = 0.0;
        double qb = 0.0;
    };
    std::span<const Point> points;
    std::span<const Distributed> distributed;
    double deltaT = 0.0;

    bool Empty() const { return points.empty() && distributed.empty() && deltaT == 0.0; }
};

// One frame element of a model: it computes its own stiffness, fixed-end forces and end forces in
// its local axes, and hands the assembler their transformation to the global axes at its nodes
// (rigid offsets included). End releases are removed by static condensation; a truss element keeps
// its axial stiffness only, its transverse loads going to its ends as on a pin-ended beam.
class BeamElement {
public:
    // An empty element, to be assigned one made from a model (elements are built in parallel).
    BeamElement() = default;
    BeamElement(const FrameModel& model, int32_t index);

    double Length() const { return length_; }
    const Matrix3& Axes() const { return axes_; }

    // The stiffness at the element's two nodes, global axes (6 values per node).
    Matrix12 GlobalStiffness() const;
    // The loads that the element hands to its nodes, global axes.
    Vector12 GlobalLoads(const ElementLoads& loads) const;
    // The forces that the nodes exert on the element's flexible ends, local axes, from the
    // displacements of its nodes (global axes).
    Vector12 EndForces(const Vector12& nodeDisplacements, const ElementLoads& loads) const;
    // The same from the stiffness that it takes (local axes, released directions condensed out),
    // which the end forces of many load cases of one element can share.
    Matrix12 EndForceStiffness() const { return CondensedStiffness(); }
    Vector12 EndForces(const Matrix12& endForceStiffness, const Vector12& nodeDisplacements, const ElementLoads& loads) const;
    // The loads at the flexible ends, local axes, a released direction's share moved to the kept
    // ones: what GlobalLoads hands to the nodes, and what the end forces take off.
    Vector12 EndLoads(const ElementLoads& loads) const { return CondensedLoads(loads); }
    // The end forces from the end loads (EndLoads) made once: the same numbers.
    Vector12 EndForces(const Matrix12& endForceStiffness, const Vector12& nodeDisplacements, const Vector12& endLoads) const;
    // The forces of the flexible ends, local axes, as forces on the nodes in global axes.
    Vector12 NodeForces(const Vector12& endForces) const;
    // The internal forces at distance x from the start of the flexible part (see docs/analysis.md
    // for the signs): FX tension positive, FY and FZ the shears with dMZ/dx = FY and
    // dMY/dx = FZ, MX the torque, MY and MZ positive when they stretch the fibres on the negative
    // side of local z and y.
    Dof6 InternalForces(const Vector12& endForces, const ElementLoads& loads, double x) const;
    // The displacement of the flexible part's axis at distance x, local axes.
    Vec3 DisplacementAt(const Vector12& nodeDisplacements, const Vector12& endForces, const ElementLoads& loads,
                        double x) const;

    // The lengthening of the flexible part from the displacements of its nodes (global axes).
    double Elongation(const Vector12& nodeDisplacements) const;
    // The mean axial force along the element, tension positive, from its lengthening less the
    // free thermal expansion: EA/L·(δ − α·ΔT·L). Zero when an end's axial direction is released.
    double MeanAxialForce(const Vector12& nodeDisplacements, const ElementLoads& loads) const;
    // The same from the lengthening.
    double AxialForce(double elongation, const ElementLoads& loads) const;

    // The local translation directions (in global axes) that the element stiffens at its end
    // (0 start, 1 end), and the rotation directions.
    std::vector<Eigen::Vector3d> StiffenedTranslations(int end) const;
    std::vector<Eigen::Vector3d> StiffenedRotations(int end) const;

private:
    Matrix12 LocalStiffness() const;
    Vector12 LocalFixedEndLoads(const ElementLoads& loads) const;
    void AddPointLoad(Vector12& p, int32_t component, double a, double value) const;
    Vector12 LocalEndDisplacements(const Vector12& nodeDisplacements) const;
    Vector12 CondensedLoads(const ElementLoads& loads) const;
    Eigen::Matrix<double, 6, 6> EndTransform(const Vec3& offset) const;

    const Element* element_ = nullptr;
    Matrix3 axes_;
    double length_ = 0.0;
    // The local stiffness with the released directions condensed out (their rows and columns
    // zero), and the matrix that takes the local loads to the kept directions (released rows
    // zero). An element without releases computes its stiffness when asked (its local stiffness,
    // the same numbers each time) and has no load condensation; one with releases keeps the
    // parts of both that are not zero or the identity (condensation_), so that the many elements
    // of a large model stay small.
    Matrix12 CondensedStiffness() const;
    void KeepCondensation(const Matrix12& kCondensed, const Matrix12& loadCondensation);
    std::vector<int> KeptDirections() const;
    std::unique_ptr<double[]> condensation_;
    // The released directions (local, 0 to 11), ascending, held in the element itself: the many
    // elements of a large model need no list of their own on the heap.
    class Directions {
    public:
        void push_back(int direction) { directions_[count_++] = static_cast<int8_t>(direction); }
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        int operator[](size_t k) const { return directions_[k]; }
        const int8_t* begin() const { return directions_.data(); }
        const int8_t* end() const { return directions_.data() + count_; }

    private:
        std::array<int8_t, 12> directions_{};
        uint8_t count_ = 0;
    };
    Directions released_;
};

}  // namespace analysis
