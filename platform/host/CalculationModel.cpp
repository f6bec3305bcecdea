#include "platform/host/CalculationEngineMethods.h"

#include "platform/host/Codes.h"
#include "platform/host/MaterialCatalog.h"
#include "platform/host/NumberList.h"
#include "platform/host/ProjectContext.h"
#include "platform/host/StructureModel.h"

#include "platform/analysis/BeamElement.h"
#include "platform/analysis/Parallel.h"

#include "platform/core/Error.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace host::detail {

namespace {

// A node lies on a bar when it is this close to its axis and this far inside its ends.
constexpr double kOnBarTolerance = 1e-6;
// Record value slots the analysis reads (see docs/analysis.md).
constexpr int32_t kPositionSlot = 6;        // point load; trapezoid: end position
constexpr int32_t kStartPositionSlot = 7;   // trapezoid: start position
constexpr int32_t kAxesSlot = 11;           // 0 global, otherwise the bar's local axes
// The offset that puts a bar on the top face of the bar it is tied to, at both its ends.
constexpr int32_t kOffsetOnTop = 7;
constexpr int32_t kOffsetBothEnds = 2;

using analysis::Vec3;

Vec3 ToVec(const Point& p) { return {p.x, p.y, p.z}; }

double SectionValue(const SectionData& data, int32_t index) {
    const auto found = data.values.find(index);
    return found == data.values.end() ? 0.0 : found->second;
}

std::string List(std::vector<int32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return NumberList::Format(numbers);
}

struct BarProperties {
    analysis::Section section;
    analysis::Material material;
    double unitWeight = 0.0;
    double height = 0.0;
    double webThickness = 0.0;
    double fibreTop = 0.0;     // from the centroid to the +z face
    double fibreBottom = 0.0;  // to the -z face
};

// The cell of a point in a uniform grid of cubes of the given size, and its hash.
using CellKey = std::array<int64_t, 3>;

CellKey KeyOf(const Vec3& p, double cell) {
    return {static_cast<int64_t>(std::floor(p[0] / cell)), static_cast<int64_t>(std::floor(p[1] / cell)),
            static_cast<int64_t>(std::floor(p[2] / cell))};
}

struct CellKeyHash {
    size_t operator()(const CellKey& k) const { return std::hash<int64_t>()(k[0] * 73856093 ^ k[1] * 19349663 ^ k[2] * 83492791); }
};

// A uniform grid of the nodes, for finding the nodes that lie on a bar without looking at all.
class NodeGridIndex {
public:
    NodeGridIndex(const StructureModel& model, double cell) : cell_(cell) {
        for (const NodeData& node : model.nodes) {
            const Vec3 p = ToVec(node.position);
            cells_[Key(p)].push_back({node.number, p});
        }
    }

    // Host nodes strictly between the ends of segment a-b, within the tolerance of its axis,
    // with their distances from a, in order along the segment.
    std::vector<std::pair<double, int32_t>> OnSegment(const Vec3& a, const Vec3& b) const {
        const double length = std::sqrt(Sq(b[0] - a[0]) + Sq(b[1] - a[1]) + Sq(b[2] - a[2]));
        std::vector<std::pair<double, int32_t>> found;
        if (length <= 2 * kOnBarTolerance) return found;
        auto look = [&](const CellKey& key) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end()) return;
            for (const auto& [number, p] : cell->second) {
                const double along = ((p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1]) + (p[2] - a[2]) * (b[2] - a[2])) / length;
                if (along <= kOnBarTolerance || along >= length - kOnBarTolerance) continue;
                const double t = along / length;
                const double off = std::sqrt(Sq(p[0] - a[0] - t * (b[0] - a[0])) + Sq(p[1] - a[1] - t * (b[1] - a[1])) + Sq(p[2] - a[2] - t * (b[2] - a[2])));
                if (off <= kOnBarTolerance) found.emplace_back(along, number);
            }
        };
        // A bar along an axis or in a plane of two (most bars of a building) crosses few cells
        // of its box: they are looked at directly. A long bar across all three axes would have
        // a box of too many cells, so the cells around samples every half cell along it are.
        const auto steps = static_cast<int64_t>(std::ceil(length / (0.5 * cell_)));
        const CellKey low = Key({std::min(a[0], b[0]) - kOnBarTolerance, std::min(a[1], b[1]) - kOnBarTolerance, std::min(a[2], b[2]) - kOnBarTolerance});
        const CellKey high = Key({std::max(a[0], b[0]) + kOnBarTolerance, std::max(a[1], b[1]) + kOnBarTolerance, std::max(a[2], b[2]) + kOnBarTolerance});
        const double boxCells = static_cast<double>(high[0] - low[0] + 1) * static_cast<double>(high[1] - low[1] + 1) * static_cast<double>(high[2] - low[2] + 1);
        if (boxCells <= 27.0 * static_cast<double>(steps + 1)) {
            for (int64_t x = low[0]; x <= high[0]; ++x)
                for (int64_t y = low[1]; y <= high[1]; ++y)
                    for (int64_t z = low[2]; z <= high[2]; ++z) look({x, y, z});
        } else {
            std::vector<CellKey> visited;
            visited.reserve(static_cast<size_t>(steps + 1) * 27);
            for (int64_t s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / static_cast<double>(steps);
                const CellKey centre = Key({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
                for (int64_t dx = -1; dx <= 1; ++dx)
                    for (int64_t dy = -1; dy <= 1; ++dy)
                        for (int64_t dz = -1; dz <= 1; ++dz) visited.push_back({centre[0] + dx, centre[1] + dy, centre[2] + dz});
            }
            std::sort(visited.begin(), visited.end());
            visited.erase(std::unique(visited.begin(), visited.end()), visited.end());
            for (const CellKey& key : visited) look(key);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    static double Sq(double v) { return v * v; }
    CellKey Key(const Vec3& p) const { return KeyOf(p, cell_); }
    double cell_;
    std::unordered_map<CellKey, std::vector<std::pair<int32_t, Vec3>>, CellKeyHash> cells_;
};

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

class Builder {
public:
    Builder(StructureModel& model, CalculationModel& out, const SectionOverrides& sections)
        : model_(model), out_(out), sections_(sections) {}

    void Build() {
        out_.frame.planeXZ = model_.project.Type() == ProjectType::PlaneFrame;
        ReadBars();
        FindNodesOnBars();
        MakeNodes();
        MakeElements();
        // The nodes and elements are all there: their graph's order is found meanwhile.
        const analysis::FrameModel& frame = out_.frame;
        out_.nodeOrder = std::make_unique<analysis::FillReducingOrderAhead>(static_cast<int32_t>(frame.nodes.size()), analysis::NodeGraph(frame));
        MakeSupports();
        MakeLoads();
    }

private:
    struct BarPlan {
        const BarData* bar = nullptr;
        BarProperties properties;
        std::vector<std::pair<double, int32_t>> inner;  // host nodes on the bar
        Vec3 offset{};
        analysis::Flags6 releaseStart{};
        analysis::Flags6 releaseEnd{};
        double bracketStart = 0.0;  // lengths of the brackets at the ends
        double bracketEnd = 0.0;
        double bracketHeightStart = 0.0;
        double bracketHeightEnd = 0.0;
        bool tensionOnly = false;
    };

    Vec3 Position(int32_t node) const { return ToVec(model_.nodes.at(node).position); }

    // The section a bar is calculated with: the one it is given in place of its own, else its own.
    const SectionData* SectionOf(const BarData& bar) {
        if (const auto given = sections_.find(bar.number); given != sections_.end()) return given->second;
        const BarLabel* sectionLabel = bar.labels.Find(LabelKind::Section);
        const Label* section = sectionLabel == nullptr ? nullptr : model_.FindLabel(LabelKind::Section, model_.names.Text(sectionLabel->name));
        return section ? &section->Section() : nullptr;
    }

    BarProperties Properties(const BarData& bar, std::vector<int32_t>& noSection, std::vector<int32_t>& noMaterial) {
        BarProperties p;
        const SectionData* section = SectionOf(bar);
        if (!section) {
            noSection.push_back(bar.number);
        } else {
            const SectionData& s = *section;
            p.section = {SectionValue(s, SectionValue::Area), SectionValue(s, SectionValue::SecondMomentY),
                         SectionValue(s, SectionValue::SecondMomentZ), SectionValue(s, SectionValue::TorsionConstant)};
            p.fibreTop = SectionValue(s, SectionValue::FibreZPlus);
            p.fibreBottom = SectionValue(s, SectionValue::FibreZMinus);
            p.height = p.fibreTop + p.fibreBottom;
            p.webThickness = SectionValue(s, SectionValue::WebThickness);
        }
        const BarLabel* materialLabel = bar.labels.Find(LabelKind::Material);
        const Label* material = model_.FindLabel(LabelKind::Material, materialLabel == nullptr ? DefaultMaterial()
                                                                                                : model_.names.Text(materialLabel->name));
        if (!material) {
            noMaterial.push_back(bar.number);
        } else {
            const MaterialData& m = material->Material();
            p.material = {m.youngModulus, m.shearModulus, m.thermalExpansion};
            p.unitWeight = m.unitWeight;
        }
        return p;
    }

    // The project's default material, asked for once: most bars have no material of their own.
    const std::string& DefaultMaterial() {
        if (!defaultMaterial_) defaultMaterial_ = model_.project.Preferences().DefaultMaterialName(MaterialCatalog::kSteel);
        return *defaultMaterial_;
    }

    void ReadBars() {
        std::vector<int32_t> noSection;
        std::vector<int32_t> noMaterial;
        plans_.reserve(model_.bars.size());
        for (const BarData& bar : model_.bars) {
            BarPlan plan;
            plan.bar = &bar;
            plan.properties = Properties(bar, noSection, noMaterial);
            weights_.emplace(bar.number, plan.properties.unitWeight * plan.properties.section.A);
            ReadReleases(plan);
            ReadBrackets(plan);
            plan.tensionOnly = TensionOnlyBar(bar);
            plans_.push_back(std::move(plan));
        }
        if (!noSection.empty()) throw core::HostError("Bars without a section: " + List(noSection));
        if (!noMaterial.empty()) throw core::HostError("Bars whose material the host does not know: " + List(noMaterial));
        for (BarPlan& plan : plans_) ReadOffset(plan);
    }

    // A bar whose member type marks it as bracing; the design reads the same.
    bool TensionOnlyBar(const BarData& bar) const {
        const BarLabel* found = bar.labels.Find(LabelKind::MemberType);
        if (found == nullptr) return false;
        const Label* label = model_.labels.Find(LabelKind::MemberType, model_.names.Text(found->name));
        return label != nullptr && TensionOnly(label->MemberType());
    }

    void ReadReleases(BarPlan& plan) const {
        const BarLabel* found = plan.bar->labels.Find(LabelKind::Release);
        if (found == nullptr) return;
        const Label* label = model_.labels.Find(LabelKind::Release, model_.names.Text(found->name));
        if (!label) return;
        auto flags = [](const DirectionValues& v) {
            return analysis::Flags6{v.UX != 0, v.UY != 0, v.UZ != 0, v.RX != 0, v.RY != 0, v.RZ != 0};
        };
        // A release given with extra 1 applies mirrored.
        const bool mirrored = found->extra == 1;
        plan.releaseStart = flags(mirrored ? label->Release().end : label->Release().start);
        plan.releaseEnd = flags(mirrored ? label->Release().start : label->Release().end);
    }

    void ReadBrackets(BarPlan& plan) const {
        const double length = BarLength(*plan.bar);
        auto read = [&](NameId name, double& bracketLength, double& bracketHeight) {
            if (name == kNoName) return;
            const Label* label = model_.labels.Find(LabelKind::Bracket, model_.names.Text(name));
            if (!label) return;
            const BracketData& b = label->Bracket();
            bracketLength = b.Value(1) * (b.IsRelative(1) ? length : 1.0);
            bracketHeight = b.Value(2) * (b.IsRelative(2) ? plan.properties.height : 1.0);
            if (!(bracketLength > 0 && bracketLength < length && bracketHeight > 0)) bracketLength = 0.0;
        };
        read(plan.bar->bracketAtStart, plan.bracketStart, plan.bracketHeightStart);
        read(plan.bar->bracketAtEnd, plan.bracketEnd, plan.bracketHeightEnd);
        if (plan.bracketStart + plan.bracketEnd >= length) plan.bracketEnd = 0.0;
    }

    // An offset tied to bar R (top face, both ends) lifts the bar along R's local z until its
    // underside rests on R's top face.
    void ReadOffset(BarPlan& plan) {
        const BarLabel* found = plan.bar->labels.Find(LabelKind::Offset);
        if (found == nullptr) return;
        const Label* label = model_.labels.Find(LabelKind::Offset, model_.names.Text(found->name));
        if (!label) return;
        const OffsetData& o = label->Offset();
        const BarData* reference = model_.bars.Find(o.ObjectNumber);
        if (o.AxisOffset != kOffsetOnTop || o.Position != kOffsetBothEnds || reference == nullptr) {
            out_.warnings.push_back("Bar " + std::to_string(plan.bar->number) + ": its offset " + label->Name() +
                                    " is not one the analysis knows and was left out");
            return;
        }
        const BarData& ref = *reference;
        const analysis::Matrix3 axes = analysis::LocalAxes(Position(ref.startNode), Position(ref.endNode), ref.gamma * std::numbers::pi / 180.0);
        std::vector<int32_t> ignored;
        const double lift = Properties(ref, ignored, ignored).fibreTop + plan.properties.fibreBottom;
        for (int k = 0; k < 3; ++k) plan.offset[static_cast<size_t>(k)] = lift * axes(2, k);
    }

    double BarLength(const BarData& bar) const {
        const Vec3 a = Position(bar.startNode);
        const Vec3 b = Position(bar.endNode);
        return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    }

    void FindNodesOnBars() {
        std::vector<double> lengths;
        for (const BarPlan& plan : plans_) lengths.push_back(BarLength(*plan.bar));
        double cell = 1.0;
        if (!lengths.empty()) {
            std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
            cell = std::max(lengths[lengths.size() / 2] / 2, 1e-3);
        }
        gridCell_ = cell;
        const NodeGridIndex grid(model_, cell);
        // Each bar looks on its own into the grid, which no one changes meanwhile.
        analysis::ParallelFor(plans_.size(), [&](size_t k) {
            BarPlan& plan = plans_[k];
            plan.inner = grid.OnSegment(Position(plan.bar->startNode), Position(plan.bar->endNode));
        }, 256);
    }

    int32_t SolverNode(int32_t hostNode) {
        const auto [it, added] = out_.nodeIndex.try_emplace(hostNode, static_cast<int32_t>(out_.frame.nodes.size()));
        if (added) {
            out_.frame.AddNode(Position(hostNode));
            out_.nodeNumbers.push_back(hostNode);
        }
        return it->second;
    }

    // The nodes that bars reach, in the order of the host's numbers.
    void MakeNodes() {
        std::vector<int32_t> used;
        used.reserve(2 * plans_.size());
        for (const BarPlan& plan : plans_) {
            used.push_back(plan.bar->startNode);
            used.push_back(plan.bar->endNode);
            for (const auto& inner : plan.inner) used.push_back(inner.second);
        }
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        out_.nodeIndex.reserve(used.size());
        out_.frame.nodes.reserve(used.size());
        out_.nodeNumbers.reserve(used.size());
        for (int32_t node : used) SolverNode(node);
    }

    void MakeElements() {
        size_t pieces = 0;
        for (const BarPlan& plan : plans_) pieces += plan.inner.size() + 1 + (plan.bracketStart > 0) + (plan.bracketEnd > 0);
        out_.frame.elements.reserve(pieces);
        out_.elementBars.reserve(pieces);
        out_.bars.reserve(plans_.size());
        for (const BarPlan& plan : plans_) {
            const BarData& bar = *plan.bar;
            const double length = BarLength(bar);
            const Vec3 a = Position(bar.startNode);
            const Vec3 b = Position(bar.endNode);
            // Points along the bar: its ends, the nodes on it, the inner ends of its brackets.
            std::vector<std::pair<double, int32_t>> points{{0.0, out_.nodeIndex.at(bar.startNode)}};
            for (const auto& [along, node] : plan.inner) points.emplace_back(along, out_.nodeIndex.at(node));
            auto innerPoint = [&](double along) {
                for (const auto& p : points) {
                    if (std::abs(p.first - along) <= kOnBarTolerance) return;
                }
                const double t = along / length;
                points.emplace_back(along, out_.frame.AddNode({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}));
                out_.nodeNumbers.push_back(0);
            };
            if (plan.bracketStart > 0) innerPoint(plan.bracketStart);
            if (plan.bracketEnd > 0) innerPoint(length - plan.bracketEnd);
            points.emplace_back(length, out_.nodeIndex.at(bar.endNode));
            std::sort(points.begin(), points.end());

            BarMap map;
            map.length = length;
            map.startNode = points.front().second;
            map.endNode = points.back().second;
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                analysis::Element e;
                e.nodeI = points[k].second;
                e.nodeJ = points[k + 1].second;
                const double mid = 0.5 * (points[k].first + points[k + 1].first);
                e.section = plan.properties.section;
                if (mid < plan.bracketStart) e.section = Haunched(plan.properties, plan.bracketHeightStart);
                if (plan.bracketEnd > 0 && mid > length - plan.bracketEnd) e.section = Haunched(plan.properties, plan.bracketHeightEnd);
                e.material = plan.properties.material;
                e.gamma = bar.gamma * std::numbers::pi / 180.0;
                e.offsetI = e.offsetJ = plan.offset;
                e.truss = bar.truss;
                e.tensionOnly = plan.tensionOnly;
                hasTensionOnly_ = hasTensionOnly_ || plan.tensionOnly;
                if (k == 0) e.releaseI = plan.releaseStart;
                if (k + 2 == points.size()) e.releaseJ = plan.releaseEnd;
                map.pieces.push_back({out_.frame.AddElement(e), points[k].first, points[k + 1].first});
                out_.elementBars.push_back(bar.number);
            }
            out_.bars.emplace(bar.number, std::move(map));
        }
    }

    // A bracket (haunch) deepens the section: the segment takes the section of the mean depth of
    // the haunch, h + hb/2, with its flanges moved apart and its web lengthened.
    static analysis::Section Haunched(const BarProperties& p, double bracketHeight) {
        analysis::Section s = p.section;
        if (p.height <= 0) return s;
        const double depth = p.height + 0.5 * bracketHeight;
        s.Iy *= (depth / p.height) * (depth / p.height);
        s.A += p.webThickness * 0.5 * bracketHeight;
        return s;
    }

    void MakeSupports() {
        for (size_t n = 0; n < out_.nodeNumbers.size(); ++n) {
            const int32_t number = out_.nodeNumbers[n];
            if (number == 0) continue;
            const NameId name = model_.nodes.at(number).support;
            if (name == kNoName) continue;
            const Label* label = model_.labels.Find(LabelKind::Support, model_.names.Text(name));
            if (!label) continue;
            const SupportData& s = label->Support();
            analysis::Support support;
            support.fixed = {s.UX != 0, s.UY != 0, s.UZ != 0, s.RX != 0, s.RY != 0, s.RZ != 0};
            out_.frame.SetSupport(static_cast<int32_t>(n), support);
        }
    }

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
        const bool areaLoads = std::any_of(simple.begin(), simple.end(), [](const CaseData* c) {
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
        if (hasTensionOnly_) MakeCombinedLoads();
    }

    // With tension-only bars the results of the simple cases no longer add up to those of a
    // combination: each combination becomes a load case of its own, its components' loads times
    // their factors.
    void MakeCombinedLoads() {
        for (const auto& loadCase : model_.cases) {
            if (loadCase->type == CaseType::Simple) continue;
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
            out_.combinationIndex.emplace(loadCase->number, static_cast<int32_t>(out_.caseNumbers.size()));
            out_.caseNumbers.push_back(loadCase->number);
            out_.frame.cases.push_back(std::move(combined));
        }
    }

    static void AddScaled(const analysis::LoadCase& from, double factor, analysis::LoadCase& into) {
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
        for (int32_t object : Objects(record)) {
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
        const double weight = weights_.at(barNumber);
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
            const BarPlan& plan = plans_[static_cast<size_t>(index)];
            if (plan.bar->truss) continue;  // bracing carries no cladding
            const auto a = planar(Position(plan.bar->startNode));
            const auto b = planar(Position(plan.bar->endNode));
            if (std::abs(a[2]) > tol || std::abs(b[2]) > tol || std::abs(b[1] - a[1]) <= tol) continue;
            if (std::max(a[1], b[1]) <= vMin + tol || std::min(a[1], b[1]) >= vMax - tol) continue;
            carriers.push_back({{a[0], a[1], b[0], b[1]}, &out_.bars.at(plan.bar->number)});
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
    StructureModel& model_;
    CalculationModel& out_;
    const SectionOverrides& sections_;
    std::vector<BarPlan> plans_;
    double gridCell_ = 1.0;
    bool hasTensionOnly_ = false;
    std::optional<std::string> defaultMaterial_;
    std::unordered_map<int32_t, double> weights_;  // of each bar, per length (its self weight)
    std::optional<BarGridIndex> barGrid_;  // made when there are area loads

    void MakeBarGrid() {
        barGrid_.emplace(gridCell_);
        for (size_t k = 0; k < plans_.size(); ++k)
            barGrid_->Add(static_cast<int32_t>(k), Position(plans_[k].bar->startNode), Position(plans_[k].bar->endNode));
    }
};

std::string Named(const char* what, const std::vector<int32_t>& numbers) {
    return numbers.empty() ? std::string() : std::string(what) + " " + List(numbers);
}

}  // namespace

std::unique_ptr<CalculationModel> BuildCalculationModel(StructureModel& model, const SectionOverrides& sections) {
    auto out = std::make_unique<CalculationModel>();
    Builder(model, *out, sections).Build();
    return out;
}

std::shared_ptr<const CalculationResults> Solve(std::unique_ptr<CalculationModel> model) {
    auto results = std::make_shared<CalculationResults>();
    results->model = std::move(model);
    const CalculationModel& m = *results->model;
    try {
        results->analysis = std::make_unique<analysis::LinearStaticAnalysis>(results->model->frame, analysis::LinearStaticAnalysis::ElementLoadLists::Release);
    } catch (const analysis::AnalysisError& e) {
        std::vector<int32_t> nodes;
        std::vector<int32_t> bars;
        for (int32_t n : e.nodes) {
            if (n >= 0 && static_cast<size_t>(n) < m.nodeNumbers.size() && m.nodeNumbers[static_cast<size_t>(n)] > 0)
                nodes.push_back(m.nodeNumbers[static_cast<size_t>(n)]);
        }
        for (int32_t el : e.elements) {
            if (el >= 0 && static_cast<size_t>(el) < m.elementBars.size()) bars.push_back(m.elementBars[static_cast<size_t>(el)]);
        }
        std::string reason;
        switch (e.fault) {
            case analysis::AnalysisError::Fault::NotFinite: reason = "values that are not finite numbers"; break;
            case analysis::AnalysisError::Fault::BadElement: reason = "bars without length or with a section or material without stiffness"; break;
            case analysis::AnalysisError::Fault::BadLoad: reason = "loads that are not finite numbers"; break;
            case analysis::AnalysisError::Fault::Unsupported: reason = "a part of the structure has no support"; break;
            case analysis::AnalysisError::Fault::Mechanism:
                reason = e.loadCase >= 0 && static_cast<size_t>(e.loadCase) < m.caseNumbers.size()
                             ? "under case " + std::to_string(m.caseNumbers[static_cast<size_t>(e.loadCase)]) +
                                   " the structure is a mechanism once its compressed tension-only bars are left out"
                             : "the structure is a mechanism";
                break;
            case analysis::AnalysisError::Fault::UnheldLoad: reason = "nodal loads act in a direction that no bar holds"; break;
        }
        std::string where = Named("nodes", nodes);
        const std::string barText = Named("bars", bars);
        if (!barText.empty()) where += (where.empty() ? "" : ", ") + barText;
        throw core::HostError("The structure cannot be calculated: " + reason + (where.empty() ? "" : " (" + where + ")"));
    }
    results->model->nodeOrder.reset();
    // Directions the solver held, by node.
    std::vector<int32_t> rotations;
    std::vector<int32_t> translations;
    for (const analysis::HeldDirection& h : results->analysis->HeldDirections()) {
        const int32_t number = m.nodeNumbers[static_cast<size_t>(h.node)];
        (h.rotation ? rotations : translations).push_back(number);
    }
    auto& warnings = results->model->warnings;
    if (!rotations.empty()) warnings.push_back("Rotations that no bar stiffens were held at nodes " + List(rotations));
    if (!translations.empty()) warnings.push_back("Translations that no bar stiffens were held at nodes " + List(translations));
    std::vector<int32_t> unsettled;
    for (int32_t c : results->analysis->UnsettledCases()) unsettled.push_back(m.caseNumbers[static_cast<size_t>(c)]);
    if (!unsettled.empty())
        warnings.push_back("The tension-only bars of cases " + List(unsettled) + " still went slack and came back after " +
                           std::to_string(analysis::LinearStaticAnalysis::kSettleRounds) +
                           " rounds; their results are those of the last round");
    return results;
}

}  // namespace host::detail
