// The loads of the calculation model: the records of each simple case on the pieces of the bars
// (point, distributed, self weight, thermal, and pressures on planar objects carried to the bars
// in their plane), and, with tension-only bars or loads of its own, a combination as a load case
// of its own.

#include "platform/host/calculation/CalculationModelBuild.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace host::detail {

namespace {

// Makes room in a list for `more` entries: exactly that many the first time (a case's loads on
// every bar are one record, and its list is held through the analysis), else at least half as
// many again as it holds, so that many records one after the other still grow it geometrically.
template <class T>
void MakeRoom(std::vector<T>& list, size_t more) {
    const size_t needed = list.size() + more;
    if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() + list.capacity() / 2));
}

// Record value slots the analysis reads (see docs/analysis.md).
constexpr int32_t kPositionSlot = 6;        // point load; trapezoid: end position
constexpr int32_t kStartPositionSlot = 7;   // trapezoid: start position
constexpr int32_t kAxesSlot = 11;           // 0 global, otherwise the bar's local axes

using analysis::Vec3;

// A uniform grid of the bars, each filed under the cells its axis passes through, for finding
// the bars near a planar object without looking at every bar of the model.
class BarGridIndex {
public:
    explicit BarGridIndex(double cell) : cell_(cell) {}

    void Add(int32_t index, const Vec3& a, const Vec3& b) {
        const double length = std::sqrt(Sq(b[0] - a[0]) + Sq(b[1] - a[1]) + Sq(b[2] - a[2]));
        // Samples every half cell: every point of the axis lies within half a cell of a sample.
        const auto steps = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(length / (0.5 * cell_))));
        CellKey last{};
        for (int64_t s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / static_cast<double>(steps);
            const auto key = Key({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
            if (s > 0 && key == last) continue;
            auto& bars = cells_[key];
            if (bars.empty() || bars.back() != index) bars.push_back(index);
            last = key;
        }
    }

    // The bars with a point inside the box [low, high] (and possibly a few around it), in
    // ascending order of their index, each once. Several threads may ask at once.
    std::vector<int32_t> Near(const Vec3& low, const Vec3& high) const {
        std::vector<int32_t> found;
        // One cell more on every side covers the half cell between a sample and the axis.
        const auto from = Key(low);
        const auto to = Key(high);
        for (int64_t x = from[0] - 1; x <= to[0] + 1; ++x)
            for (int64_t y = from[1] - 1; y <= to[1] + 1; ++y)
                for (int64_t z = from[2] - 1; z <= to[2] + 1; ++z) {
                    const auto cell = cells_.find({x, y, z});
                    if (cell == cells_.end()) continue;
                    found.insert(found.end(), cell->second.begin(), cell->second.end());
                }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static double Sq(double v) { return v * v; }
    CellKey Key(const Vec3& p) const { return KeyOf(p, cell_); }
    double cell_;
    std::unordered_map<CellKey, std::vector<int32_t>, CellKeyHash> cells_;
};

class LoadsBuilder {
public:
    LoadsBuilder(const StructureModel& model, const CalculationGeometry& geometry, CalculationModel& out)
        : model_(model), geometry_(geometry), out_(out) {}

    // The simple cases, each into its own lists; their warnings, and the failure of the first case
    // that fails, come in the order of the cases.
    void MakeLoads() {
        std::vector<const CaseData*> simple;
        for (const auto& loadCase : model_.cases) {
            if (loadCase->type != CaseType::Simple) continue;
            out_.caseIndex.emplace(loadCase->number, static_cast<int32_t>(out_.caseNumbers.size()));
            out_.caseNumbers.push_back(loadCase->number);
            simple.push_back(loadCase.get());
        }
        const bool areaLoads = std::any_of(model_.cases.begin(), model_.cases.end(), [](const auto& c) {
            return std::any_of(c->records.begin(), c->records.end(), [](const auto& r) { return r->kind == RecordKind::ContourLoad; });
        });
        if (areaLoads) MakeBarGrid();
        out_.frame.cases.resize(simple.size());
        // On this thread: lists made on worker threads sit in their own heaps, which the memory
        // given back by the analysis (ElementLoadLists::Release) cannot serve; the 400-frame
        // calculation then peaked 60 MB higher, for a gain of a few milliseconds.
        for (size_t c = 0; c < simple.size(); ++c) {
            const CaseData& loadCase = *simple[c];
            for (size_t r = 0; r < loadCase.records.size(); ++r)
                AddRecord(loadCase, static_cast<int32_t>(r + 1), *loadCase.records[r], out_.frame.cases[c], out_.warnings);
        }
        MakeCombinedLoads();
    }

private:

    // With tension-only bars the results of the simple cases no longer add up to those of a
    // combination: each combination becomes a load case of its own, its components' loads times
    // their factors. So does a combination with loads of its own (its records), in any model:
    // they act in that combination alone, on top of its components.
    void MakeCombinedLoads() {
        for (const auto& loadCase : model_.cases) {
            if (loadCase->type == CaseType::Simple || (!geometry_.hasTensionOnly && loadCase->records.empty())) continue;
            analysis::LoadCase combined;
            bool complete = true;
            for (const auto& [simple, factor] : loadCase->components) {
                const auto found = out_.caseIndex.find(simple);
                if (found == out_.caseIndex.end()) {
                    complete = false;
                    break;
                }
                AddScaled(out_.frame.cases[static_cast<size_t>(found->second)], factor, combined);
            }
            if (!complete || loadCase->components.empty()) continue;
            for (size_t r = 0; r < loadCase->records.size(); ++r)
                AddRecord(*loadCase, static_cast<int32_t>(r + 1), *loadCase->records[r], combined, out_.warnings);
            out_.combinationIndex.emplace(loadCase->number, static_cast<int32_t>(out_.caseNumbers.size()));
            out_.caseNumbers.push_back(loadCase->number);
            out_.frame.cases.push_back(std::move(combined));
        }
    }

    static void AddScaled(const analysis::LoadCase& from, double factor, analysis::LoadCase& into) {
        MakeRoom(into.nodal, from.nodal.size());
        MakeRoom(into.point, from.point.size());
        MakeRoom(into.distributed, from.distributed.size());
        MakeRoom(into.thermal, from.thermal.size());
        for (analysis::NodalLoad load : from.nodal) {
            for (double& v : load.values) v *= factor;
            into.nodal.push_back(load);
        }
        for (analysis::PointLoad load : from.point) {
            load.value *= factor;
            into.point.push_back(load);
        }
        for (analysis::DistributedLoad load : from.distributed) {
            load.qa *= factor;
            load.qb *= factor;
            into.distributed.push_back(load);
        }
        for (analysis::ThermalLoad load : from.thermal) {
            load.deltaT *= factor;
            into.thermal.push_back(load);
        }
    }

    std::vector<int32_t> Objects(const RecordData& record) const {
        const SelectionState& objects = *record.objects;
        std::vector<int32_t> numbers;
        if (objects.wholeStructure) {
            for (const BarData& bar : model_.bars) numbers.push_back(bar.number);
            return numbers;
        }
        for (int32_t n : objects.numbers) {
            if (model_.Exists(objects.kind, n)) numbers.push_back(n);
        }
        return numbers;
    }

    void AddRecord(const CaseData& loadCase, int32_t index, const RecordData& record, analysis::LoadCase& loads,
                   std::vector<std::string>& warnings) const {
        const auto& v = record.values;
        if (record.kind == RecordKind::ContourLoad) {
            for (int32_t object : Objects(record)) {
                const auto found = model_.objects.find(object);
                if (found != model_.objects.end()) AddAreaLoad(*found->second, {v[0], v[1], v[2]}, loads, warnings);
            }
            return;
        }
        const auto axes = v[kAxesSlot] != 0.0 ? analysis::LoadAxes::Local : analysis::LoadAxes::Global;
        const std::vector<int32_t> objects = Objects(record);
        // A load along the bars: one entry a piece of every bar and direction loaded.
        size_t directions = 0;
        for (size_t d = 0; d < 3; ++d) {
            const bool loaded = record.kind == RecordKind::Trapezoidal ? v[d] != 0.0 || v[d + 3] != 0.0 : v[d] != 0.0;
            if (loaded) ++directions;
        }
        const bool alongBars = record.kind == RecordKind::Uniform || record.kind == RecordKind::Trapezoidal || record.kind == RecordKind::SelfWeight;
        if (alongBars || record.kind == RecordKind::Thermal) {
            size_t pieces = 0;
            for (int32_t object : objects) {
                if (const auto bar = out_.bars.find(object); bar != out_.bars.end()) pieces += bar->second.pieces.size();
            }
            if (alongBars) MakeRoom(loads.distributed, pieces * directions);
            else MakeRoom(loads.thermal, pieces);
        }
        for (int32_t object : objects) {
            const auto bar = out_.bars.find(object);
            switch (record.kind) {
                case RecordKind::NodalForce: {
                    const auto node = out_.nodeIndex.find(object);
                    if (node == out_.nodeIndex.end()) {
                        throw core::HostError("Case " + std::to_string(loadCase.number) + ", record " + std::to_string(index) +
                                              ": node " + std::to_string(object) + " carries a load but no bar reaches it");
                    }
                    loads.nodal.push_back({node->second, {v[0], v[1], v[2], v[3], v[4], v[5]}});
                    break;
                }
                case RecordKind::PointLoadOnBar:
                    if (bar == out_.bars.end()) break;
                    for (int32_t c = 0; c < 6; ++c) {
                        if (v[static_cast<size_t>(c)] != 0.0) AddPoint(bar->second, axes, c, v[kPositionSlot], v[static_cast<size_t>(c)], loads);
                    }
                    break;
                case RecordKind::Uniform:
                    if (bar == out_.bars.end()) break;
                    for (int32_t d = 0; d < 3; ++d) {
                        if (v[static_cast<size_t>(d)] != 0.0)
                            AddDistributed(bar->second, axes, d, 0.0, bar->second.length, v[static_cast<size_t>(d)], v[static_cast<size_t>(d)], loads);
                    }
                    break;
                case RecordKind::Trapezoidal:
                    if (bar == out_.bars.end()) break;
                    for (int32_t d = 0; d < 3; ++d) {
                        const double qa = v[static_cast<size_t>(d + 3)];
                        const double qb = v[static_cast<size_t>(d)];
                        if (qa != 0.0 || qb != 0.0) AddDistributed(bar->second, axes, d, v[kStartPositionSlot], v[kPositionSlot], qa, qb, loads);
                    }
                    break;
                case RecordKind::SelfWeight:
                    if (bar == out_.bars.end()) break;
                    AddSelfWeight(object, bar->second, {v[0], v[1], v[2]}, loads);
                    break;
                case RecordKind::Thermal:
                    if (bar == out_.bars.end()) break;
                    for (const BarPiece& piece : bar->second.pieces) loads.thermal.push_back({piece.element, v[2]});
                    break;
                default:
                    break;
            }
        }
    }

    // Unit weight times area along the bar, in the direction the record's first three values give.
    void AddSelfWeight(int32_t barNumber, const BarMap& bar, const Vec3& direction, analysis::LoadCase& loads) const {
        const double weight = geometry_.weights.at(barNumber);
        for (int32_t d = 0; d < 3; ++d) {
            if (direction[static_cast<size_t>(d)] != 0.0) {
                const double q = weight * direction[static_cast<size_t>(d)];
                AddDistributed(bar, analysis::LoadAxes::Global, d, 0.0, bar.length, q, q, loads);
            }
        }
    }

    // A pressure on a planar object, carried one way (along the cladding's direction, in the
    // object's plane) to the bars that lie in its plane inside its contour: each point of the
    // contour goes to the nearest bar on either side along that direction, so each bar takes the
    // strip half-way to its neighbours. Between the levels (across the direction) where a contour
    // corner or a bar end lies, every strip edge moves linearly, so each bar receives a trapezoid
    // per level band and the bars together take exactly the pressure times the contour's area.
    void AddAreaLoad(const ObjectData& object, const Vec3& pressure, analysis::LoadCase& loads, std::vector<std::string>& warnings) const {
        const std::vector<Point>& contour = object.contour;
        const std::string name = "Planar object " + std::to_string(object.number);
        Eigen::Vector3d normal = Eigen::Vector3d::Zero();
        Eigen::Vector3d origin(contour[0].x, contour[0].y, contour[0].z);
        double extent = 0.0;
        for (size_t k = 0; k < contour.size(); ++k) {
            const Point& a = contour[k];
            const Point& b = contour[(k + 1) % contour.size()];
            normal += Eigen::Vector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            extent = std::max(extent, (Eigen::Vector3d(a.x, a.y, a.z) - origin).norm());
        }
        if (normal.norm() <= 1e-12 * std::max(1.0, extent * extent)) {
            warnings.push_back(name + " has no area: its load was left out");
            return;
        }
        normal.normalize();
        // The cladding's distribution direction is the direction of the bars that carry it (the
        // purlins along Y, the rafters or the eaves beams along X): that axis laid into the plane
        // (the other horizontal axis, then Z, when the plane stands across it) is v, and the
        // cladding spans across it, along u.
        int32_t axis = 0;
        if (!object.mainPartLabel.empty()) {
            if (const Label* label = model_.labels.Find(LabelKind::Cladding, object.mainPartLabel)) axis = label->Cladding().direction == 1 ? 1 : 0;
        }
        Eigen::Vector3d v = Eigen::Vector3d::Zero();
        for (int32_t candidate : {axis, 1 - axis, 2}) {
            const Eigen::Vector3d d = Eigen::Vector3d::Unit(candidate);
            v = d - d.dot(normal) * normal;
            if (v.norm() > 1e-6) break;
        }
        v.normalize();
        const Eigen::Vector3d u = v.cross(normal);
        const double tol = 1e-6 * std::max(1.0, extent);
        auto planar = [&](const Vec3& p) {
            const Eigen::Vector3d r = Eigen::Vector3d(p[0], p[1], p[2]) - origin;
            return std::array<double, 3>{r.dot(u), r.dot(v), r.dot(normal)};
        };

        struct Edge {
            double u0, v0, u1, v1;
            double UAt(double level) const { return u0 + (u1 - u0) * (level - v0) / (v1 - v0); }
        };
        struct Carrier {
            Edge line;
            const BarMap* bar;
        };
        std::vector<Edge> edges;
        std::vector<double> levels;
        for (size_t k = 0; k < contour.size(); ++k) {
            const auto a = planar(ToVec(contour[k]));
            const auto b = planar(ToVec(contour[(k + 1) % contour.size()]));
            levels.push_back(a[1]);
            if (std::abs(b[1] - a[1]) > tol) edges.push_back({a[0], a[1], b[0], b[1]});
        }
        const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
        const double vMin = *low;
        const double vMax = *high;
        std::vector<Carrier> carriers;
        Vec3 boxLow = ToVec(contour[0]);
        Vec3 boxHigh = boxLow;
        for (const Point& corner : contour) {
            for (size_t d = 0; d < 3; ++d) {
                boxLow[d] = std::min(boxLow[d], ToVec(corner)[d] - tol);
                boxHigh[d] = std::max(boxHigh[d], ToVec(corner)[d] + tol);
            }
        }
        for (int32_t index : barGrid_->Near(boxLow, boxHigh)) {
            const BarData& bar = *geometry_.bars[static_cast<size_t>(index)];
            if (bar.truss) continue;  // bracing carries no cladding
            const auto a = planar(Position(bar.startNode));
            const auto b = planar(Position(bar.endNode));
            if (std::abs(a[2]) > tol || std::abs(b[2]) > tol || std::abs(b[1] - a[1]) <= tol) continue;
            if (std::max(a[1], b[1]) <= vMin + tol || std::min(a[1], b[1]) >= vMax - tol) continue;
            carriers.push_back({{a[0], a[1], b[0], b[1]}, &out_.bars.at(bar.number)});
            levels.push_back(a[1]);
            levels.push_back(b[1]);
        }
        std::sort(levels.begin(), levels.end());
        double uncovered = 0.0;
        for (size_t k = 0; k + 1 < levels.size(); ++k) {
            const double va = std::max(levels[k], vMin);
            const double vb = std::min(levels[k + 1], vMax);
            if (vb - va <= tol) continue;
            const double vm = 0.5 * (va + vb);
            // The contour's chords across this band, as pairs of edges ordered along u.
            std::vector<const Edge*> crossing;
            for (const Edge& e : edges) {
                if (std::min(e.v0, e.v1) < vm && std::max(e.v0, e.v1) > vm) crossing.push_back(&e);
            }
            std::sort(crossing.begin(), crossing.end(), [vm](const Edge* x, const Edge* y) { return x->UAt(vm) < y->UAt(vm); });
            for (size_t c = 0; c + 1 < crossing.size(); c += 2) {
                const Edge& lo = *crossing[c];
                const Edge& hi = *crossing[c + 1];
                std::vector<const Carrier*> inside;
                for (const Carrier& carrier : carriers) {
                    const Edge& l = carrier.line;
                    if (std::min(l.v0, l.v1) > va + tol || std::max(l.v0, l.v1) < vb - tol) continue;
                    const double at = l.UAt(vm);
                    if (at >= lo.UAt(vm) - tol && at <= hi.UAt(vm) + tol) inside.push_back(&carrier);
                }
                if (inside.empty()) {
                    uncovered += 0.5 * ((hi.UAt(va) - lo.UAt(va)) + (hi.UAt(vb) - lo.UAt(vb))) * (vb - va);
                    continue;
                }
                std::sort(inside.begin(), inside.end(), [vm](const Carrier* x, const Carrier* y) { return x->line.UAt(vm) < y->line.UAt(vm); });
                for (size_t n = 0; n < inside.size(); ++n) {
                    auto width = [&](double level) {
                        const double from = n == 0 ? lo.UAt(level) : 0.5 * (inside[n - 1]->line.UAt(level) + inside[n]->line.UAt(level));
                        const double to = n + 1 == inside.size() ? hi.UAt(level) : 0.5 * (inside[n]->line.UAt(level) + inside[n + 1]->line.UAt(level));
                        return to - from;
                    };
                    const Edge& l = inside[n]->line;
                    const BarMap& bar = *inside[n]->bar;
                    // Along the bar: its distance from the start node at a level, and the strip's
                    // width per length of bar.
                    auto along = [&](double level) { return (level - l.v0) / (l.v1 - l.v0) * bar.length; };
                    const double perLength = std::abs(l.v1 - l.v0) / bar.length;
                    for (int32_t d = 0; d < 3; ++d) {
                        const double p = pressure[static_cast<size_t>(d)];
                        if (p == 0.0) continue;
                        AddDistributed(bar, analysis::LoadAxes::Global, d, along(va), along(vb), p * width(va) * perLength,
                                       p * width(vb) * perLength, loads);
                    }
                }
            }
        }
        if (uncovered > 1e-9 * std::max(1.0, extent * extent)) {
            warnings.push_back(name + ": a part of its area (" + std::to_string(uncovered) +
                                    " m2) reaches no bar, and its load there was left out");
        }
    }

    static void AddPoint(const BarMap& bar, analysis::LoadAxes axes, int32_t component, double at, double value, analysis::LoadCase& loads) {
        const double a = std::clamp(at, 0.0, bar.length);
        for (const BarPiece& piece : bar.pieces) {
            if (a < piece.end || &piece == &bar.pieces.back()) {
                loads.point.push_back({piece.element, axes, component, a - piece.start, value});
                return;
            }
        }
    }

public:
    // A load varying linearly from qa at distance a to qb at b along the bar, cut into its pieces.
    static void AddDistributed(const BarMap& bar, analysis::LoadAxes axes, int32_t direction, double a, double b, double qa,
                               double qb, analysis::LoadCase& loads) {
        if (b < a) {
            std::swap(a, b);
            std::swap(qa, qb);
        }
        auto at = [&](double s) { return b == a ? qa : qa + (qb - qa) * (s - a) / (b - a); };
        for (const BarPiece& piece : bar.pieces) {
            const double from = std::max(a, piece.start);
            const double to = std::min(b, piece.end);
            if (to <= from) continue;
            loads.distributed.push_back({piece.element, axes, direction, from - piece.start, to - piece.start, at(from), at(to)});
        }
    }


private:
    Vec3 Position(int32_t node) const { return ToVec(model_.nodes.at(node).position); }

    void MakeBarGrid() {
        barGrid_.emplace(geometry_.gridCell);
        for (size_t k = 0; k < geometry_.bars.size(); ++k)
            barGrid_->Add(static_cast<int32_t>(k), Position(geometry_.bars[k]->startNode), Position(geometry_.bars[k]->endNode));
    }

    const StructureModel& model_;
    const CalculationGeometry& geometry_;
    CalculationModel& out_;
    std::optional<BarGridIndex> barGrid_;  // made when there are area loads
};

}  // namespace

void MakeCalculationLoads(const StructureModel& model, const CalculationGeometry& geometry, CalculationModel& out) {
    LoadsBuilder(model, geometry, out).MakeLoads();
}

}  // namespace host::detail
