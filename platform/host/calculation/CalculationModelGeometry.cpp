// The geometry of the calculation model: the bars' sections, materials, releases, brackets and
// offsets, the nodes that lie on bars, the pieces of the bars between them, and the supports.

#include "platform/host/calculation/CalculationModelBuild.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/analysis/BeamElement.h"
#include "platform/analysis/Parallel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace host::detail {

namespace {

// A node lies on a bar when it is this close to its axis and this far inside its ends.
constexpr double kOnBarTolerance = 1e-6;
// The offset that puts a bar on the top face of the bar it is tied to, at both its ends.
constexpr int32_t kOffsetOnTop = 7;
constexpr int32_t kOffsetBothEnds = 2;

using analysis::Vec3;

double SectionValue(const SectionData& data, int32_t index) {
    const auto found = data.values.find(index);
    return found == data.values.end() ? 0.0 : found->second;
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

class GeometryBuilder {
public:
    GeometryBuilder(StructureModel& model, CalculationModel& out, const SectionOverrides& sections)
        : model_(model), out_(out), sections_(sections) {}

    CalculationGeometry Build() {
        out_.frame.planeXZ = model_.project.Type() == ProjectType::PlaneFrame;
        ReadBars();
        FindNodesOnBars();
        MakeNodes();
        MakeElements();
        // The nodes and elements are all there: their graph's order is found meanwhile.
        const analysis::FrameModel& frame = out_.frame;
        out_.nodeOrder = std::make_unique<analysis::FillReducingOrderAhead>(static_cast<int32_t>(frame.nodes.size()), analysis::NodeGraph(frame));
        MakeSupports();
        CalculationGeometry geometry;
        geometry.bars.reserve(plans_.size());
        for (const BarPlan& plan : plans_) geometry.bars.push_back(plan.bar);
        geometry.weights = std::move(weights_);
        geometry.gridCell = gridCell_;
        geometry.hasTensionOnly = hasTensionOnly_;
        return geometry;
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
        if (!noSection.empty()) throw core::HostError("Bars without a section: " + SortedNumberList(noSection));
        if (!noMaterial.empty()) throw core::HostError("Bars whose material the host does not know: " + SortedNumberList(noMaterial));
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

    StructureModel& model_;
    CalculationModel& out_;
    const SectionOverrides& sections_;
    std::vector<BarPlan> plans_;
    double gridCell_ = 1.0;
    bool hasTensionOnly_ = false;
    std::optional<std::string> defaultMaterial_;
    std::unordered_map<int32_t, double> weights_;  // of each bar, per length (its self weight)
};

}  // namespace

CalculationGeometry MakeCalculationGeometry(StructureModel& model, CalculationModel& out, const SectionOverrides& sections) {
    return GeometryBuilder(model, out, sections).Build();
}

}  // namespace host::detail
