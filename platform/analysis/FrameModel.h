#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The domain of a linear-elastic frame analysis: nodes, frame elements, supports and load cases.
// It holds data only; `LinearStaticAnalysis` numbers the equations, assembles, factorises and
// recovers the results. Units are the caller's, consistent (the host uses SI).
namespace analysis {

using Vec3 = std::array<double, 3>;
// Six values per node or element end, in the order UX, UY, UZ, RX, RY, RZ (forces FX ... MZ).
using Dof6 = std::array<double, 6>;
using Flags6 = std::array<bool, 6>;

struct Node {
    Vec3 position{};
};

// A support of a node: directions fixed, or elastic with a spring stiffness (force per length or
// moment per radian) in global axes. A direction neither fixed nor with a spring is free.
struct Support {
    Flags6 fixed{};
    Dof6 spring{};
};

struct Section {
    double A = 0.0;
    double Iy = 0.0;  // bending about local y (deflection along local z)
    double Iz = 0.0;
    double J = 0.0;   // torsion constant
};

struct Material {
    double E = 0.0;
    double G = 0.0;
    double alpha = 0.0;  // thermal expansion per degree
};

// A 3D Euler-Bernoulli frame element between two nodes. The flexible part runs from node i plus
// offsetI to node j plus offsetJ (rigid end offsets, global axes); its local x axis runs along it,
// and gamma (radians) turns local y and z about x from the reference position (see LocalAxes).
// A released end direction (local axes) carries no force; a truss element carries axial force only.
// A tension-only element (a bracing rod or angle) is left out of any load case that would
// compress it: it buckles out and carries nothing (see LinearStaticAnalysis).
struct Element {
    int32_t nodeI = 0;
    int32_t nodeJ = 0;
    Section section;
    Material material;
    double gamma = 0.0;
    Vec3 offsetI{};
    Vec3 offsetJ{};
    Flags6 releaseI{};
    Flags6 releaseJ{};
    bool truss = false;
    bool tensionOnly = false;
};

enum class LoadAxes { Global, Local };

// A force (component 0 to 2) or a moment (3 to 5) at a node, global axes.
struct NodalLoad {
    int32_t node = 0;
    Dof6 values{};
};

// A force or moment on an element at distance a from the start of its flexible part, in global
// or local axes; component 0..2 force, 3..5 moment.
struct PointLoad {
    int32_t element = 0;
    LoadAxes axes = LoadAxes::Global;
    int32_t component = 0;
    double a = 0.0;
    double value = 0.0;
};

// A force per length along direction 0..2 (global or local), varying linearly from qa at distance
// a to qb at distance b, measured along the flexible part.
struct DistributedLoad {
    int32_t element = 0;
    LoadAxes axes = LoadAxes::Global;
    int32_t direction = 0;
    double a = 0.0;
    double b = 0.0;
    double qa = 0.0;
    double qb = 0.0;
};

// A uniform temperature change of a whole element.
struct ThermalLoad {
    int32_t element = 0;
    double deltaT = 0.0;
};

struct LoadCase {
    std::vector<NodalLoad> nodal;
    std::vector<PointLoad> point;
    std::vector<DistributedLoad> distributed;
    std::vector<ThermalLoad> thermal;
};

struct FrameModel {
    std::vector<Node> nodes;
    std::vector<Element> elements;
    // One per node, or empty: no node supported.
    std::vector<Support> supports;
    std::vector<LoadCase> cases;
    // A plane frame in the XZ plane: UY, RX and RZ of every node are fixed.
    bool planeXZ = false;

    int32_t AddNode(const Vec3& position);
    int32_t AddElement(const Element& element);
    void SetSupport(int32_t node, const Support& support);
};

// The graph of a model's nodes: every pair of nodes that an element joins, once, the smaller
// first, the pairs ascending.
std::vector<std::array<int32_t, 2>> NodeGraph(const FrameModel& model);

}  // namespace analysis
