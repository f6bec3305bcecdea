#pragma once

// The two steps of building the calculation model (BuildCalculationModel): its geometry (the
// bars' properties, the nodes that lie on bars, the pieces between them, the supports), then the
// loads of the cases on those pieces. Only the files of the calculation model include this header.

#include "platform/host/model/CalculationModel.h"
#include "platform/host/model/Point.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace host::detail {

struct BarData;

inline analysis::Vec3 ToVec(const Point& p) { return {p.x, p.y, p.z}; }

// Numbers as a list text (NumberList), ascending, each once.
std::string SortedNumberList(std::vector<int32_t> numbers);

// The cell of a point in a uniform grid of cubes of the given size, and its hash.
using CellKey = std::array<int64_t, 3>;

inline CellKey KeyOf(const analysis::Vec3& p, double cell) {
    return {static_cast<int64_t>(std::floor(p[0] / cell)), static_cast<int64_t>(std::floor(p[1] / cell)),
            static_cast<int64_t>(std::floor(p[2] / cell))};
}

struct CellKeyHash {
    size_t operator()(const CellKey& k) const { return std::hash<int64_t>()(k[0] * 73856093 ^ k[1] * 19349663 ^ k[2] * 83492791); }
};

// What the geometry leaves for the loads.
struct CalculationGeometry {
    // The structure's bars in its order.
    std::vector<const BarData*> bars;
    std::unordered_map<int32_t, double> weights;  // of each bar, per length (its self weight)
    // The cell of the grid of the nodes, which the grid of the bars takes too.
    double gridCell = 1.0;
    bool hasTensionOnly = false;
};

// The nodes, elements and supports of the frame model, and the maps from the structure's bars and
// nodes to them; core::HostError naming the bars without a section or a known material.
CalculationGeometry MakeCalculationGeometry(StructureModel& model, CalculationModel& out, const SectionOverrides& sections);

// The frame model's load cases: the simple cases, then, with tension-only bars, the combinations;
// core::HostError naming the case and record of a load that cannot be placed.
void MakeCalculationLoads(const StructureModel& model, const CalculationGeometry& geometry, CalculationModel& out);

}  // namespace host::detail
