#include "platform/host/design/DesignRunStability.h"

#include "platform/host/design/DesignRunSway.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace host::detail {

namespace {

// EN 1993-1-1 5.3.2(3): the basic value of the initial sway imperfection.
constexpr double kPhi0 = 1.0 / 200.0;
// A case whose net horizontal load is below this share of its vertical load has none (what is left
// is the rounding of vertical loads on sloping bars): its imperfection is taken in both senses.
constexpr double kNoHorizontalLoad = 1e-6;
// An element counts as a column when its axis is within some 8 degrees of the vertical.
constexpr double kVertical = 0.99;

// The column lines of the structure: plan position → the largest compression of its pieces.
struct ColumnLine {
    double x = 0.0;
    double y = 0.0;
    double load = 0.0;
};

}  // namespace

FrameStability::FrameStability(const StructureModel& model, const CalculationResults& results)
    : model_(model), results_(results), stability_(*results.analysis, analysis::BucklingDirections::InPlaneXZ) {
    ownSolverCase_.assign(results.model->frame.cases.size(), false);
    for (const auto* cases : {&results.model->combinationIndex, &results.model->ownLoadsIndex}) {
        for (const auto& [number, index] : *cases) {
            if (index >= 0 && static_cast<size_t>(index) < ownSolverCase_.size()) ownSolverCase_[static_cast<size_t>(index)] = true;
        }
    }
    FindFrames();
    const analysis::FrameModel& frame = results.model->frame;
    for (size_t e = 0; e < frame.elements.size(); ++e) {
        const analysis::Element& el = frame.elements[e];
        const analysis::Vec3& a = frame.nodes[static_cast<size_t>(el.nodeI)].position;
        const analysis::Vec3& b = frame.nodes[static_cast<size_t>(el.nodeJ)].position;
        const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        if (length > 0.0 && !(std::abs(b[2] - a[2]) < kVertical * length)) columnPieces_.push_back(static_cast<int32_t>(e));
    }
}

// The sway columns of the structure (bars with such a member type, and design members of one),
// each column line once, grouped by the XZ plane they stand in; each frame takes every element
// that lies in its plane. A column that sways in another plane is refused by the member plans.
void FrameStability::FindFrames() {
    const CalculationModel& calc = *results_.model;
    const analysis::FrameModel& frame = calc.frame;
    const auto swayType = [this](const std::string& name) {
        const Label* label = name.empty() ? nullptr : model_.labels.Find(LabelKind::MemberType, name);
        if (!label) return false;
        const auto* ec3 = std::get_if<Ec3CodeParameters>(&label->MemberType().codeParameters);
        return ec3 && IsSwayColumn(label->MemberType(), ec3->E1);
    };
    std::vector<std::vector<int32_t>> columns;
    for (const BarData& bar : model_.bars) {
        const BarLabel* type = bar.labels.Find(LabelKind::MemberType);
        if (type && swayType(model_.names.Text(type->name))) columns.push_back({bar.number});
    }
    for (const auto& [number, member] : model_.design.members) {
        if (swayType(member.MemberType())) columns.push_back(member.Bars());
    }
    const FrameGraph graph(calc);
    std::map<int64_t, std::set<std::pair<int32_t, int32_t>>> byPlane;
    for (const std::vector<int32_t>& bars : columns) {
        const std::optional<SwayColumn> column = graph.ColumnOf(bars);
        if (!column || column->bottomNode < 0 || std::abs(column->planeNormal[1]) < kSwaysInXZ) continue;
        const double y = frame.nodes[static_cast<size_t>(column->bottomNode)].position[1];
        byPlane[Millimetres(y)].insert({column->bottomNode, column->topNode});
    }
    std::map<int64_t, size_t> frameAt;
    for (const auto& [y, lines] : byPlane) {
        Frame f;
        f.number = static_cast<int32_t>(frames_.size()) + 1;
        f.y = static_cast<double>(y) / 1000.0;
        for (const auto& [foot, head] : lines) f.columns.push_back({foot, head});
        frameAt[y] = frames_.size();
        frames_.push_back(std::move(f));
    }
    frameOfNode_.assign(frame.nodes.size(), -1);
    for (size_t n = 0; n < frame.nodes.size(); ++n) {
        if (const auto found = frameAt.find(Millimetres(frame.nodes[n].position[1])); found != frameAt.end())
            frameOfNode_[n] = static_cast<int32_t>(found->second);
    }
    std::vector<analysis::SwayFrame> planes(frames_.size());
    for (size_t e = 0; e < frame.elements.size(); ++e) {
        const int32_t a = frameOfNode_[static_cast<size_t>(frame.elements[e].nodeI)];
        if (a >= 0 && a == frameOfNode_[static_cast<size_t>(frame.elements[e].nodeJ)]) planes[static_cast<size_t>(a)].elements.push_back(static_cast<int32_t>(e));
    }
    for (size_t f = 0; f < frames_.size(); ++f) {
        planes[f].columns = frames_[f].columns;
        stability_.AddSwayFrame(std::move(planes[f]));
    }
}

std::string FrameStability::FrameName(size_t frame) const {
    return std::to_string(frames_[frame].number) + " (y = " + core::FormatFixed(frames_[frame].y, 2) + " m)";
}

double FrameStability::AmplificationAt(int32_t node, const std::vector<double>& amplification) const {
    const int32_t frame = frameOfNode_[static_cast<size_t>(node)];
    if (frame >= 0) return amplification[static_cast<size_t>(frame)];
    return amplification.empty() ? 1.0 : *std::max_element(amplification.begin(), amplification.end());
}

void FrameStability::Amplify(const CaseTerms& terms, int32_t caseNumber, SwayEffects& effects, std::vector<double>& amplification) {
    amplification.assign(frames_.size(), 1.0);
    const analysis::FrameModel& frame = results_.model->frame;
    for (size_t f = 0; f < frames_.size(); ++f) {
        const analysis::SwayFactor factor = stability_.SwayOf(f, terms);
        const int64_t plane = Millimetres(frames_[f].y);
        if (!factor.stiff) {
            effects.refused.push_back({plane, 0.0, "frame " + FrameName(f) + " has no stiffness of its own against sway in its plane: taken alone "
                                                   "there it is a mechanism, so the elastic critical load factor of its sway cannot be worked "
                                                   "out; join its columns and rafters rigidly, fix its column feet or brace it in its plane"});
            continue;
        }
        if (!factor.alphaCr) continue;
        const double alpha = *factor.alphaCr;
        if (alpha < kFirstOrderFrom && alpha > 1.0) amplification[f] = 1.0 / (1.0 - 1.0 / alpha);
        if (alpha < kRefusedBelow) {
            const int32_t head = frames_[f].columns[static_cast<size_t>(std::max(factor.column, 0))].head;
            effects.refused.push_back({plane, alpha, "frame " + FrameName(f) + " is too sensitive to sway: in its lowest sway mode its column heads "
                                                     "move along X (most that of the column at x = " +
                                                     core::FormatFixed(frame.nodes[static_cast<size_t>(head)].position[0], 2) +
                                                     " m), at an elastic critical load factor under case " + std::to_string(caseNumber) + " of " +
                                                     core::FormatFixed(alpha, 2) +
                                                     ", below 3, where a first-order analysis with amplified sway effects no longer holds "
                                                     "(EN 1993-1-1 5.2.2); stiffen that frame in its plane (heavier columns or rafters, fixed "
                                                     "column feet) or brace it"});
        }
        if (effects.alphaCr && *effects.alphaCr <= alpha) continue;
        effects.alphaCr = alpha;
        effects.frame = FrameName(f);
    }
    effects.amplification = *std::max_element(amplification.begin(), amplification.end());
}

std::vector<SwayEffects> FrameStability::Of(const CaseTerms& terms, int32_t caseNumber) {
    SwayEffects effects;
    std::vector<double> amplification;
    if (!frames_.empty()) Amplify(terms, caseNumber, effects, amplification);
    double vertical = 0.0;
    const std::vector<double> horizontal = HorizontalLoads(terms, vertical);
    double net = 0.0;
    for (const double h : horizontal) net += h;
    std::vector<double> senses{1.0, -1.0};
    if (std::abs(net) > kNoHorizontalLoad * vertical) senses = {net > 0.0 ? 1.0 : -1.0};
    std::vector<SwayEffects> each;
    for (const double sense : senses) {
        SwayEffects taken = effects;
        taken.loads = EquivalentForces(terms, horizontal, amplification, sense, taken.phi);
        each.push_back(std::move(taken));
    }
    return each;
}

void FrameStability::Respond(const std::vector<std::shared_ptr<SwayEffects>>& effects) {
    std::vector<std::vector<analysis::NodalLoad>> sets;
    std::vector<SwayEffects*> loaded;
    for (const auto& e : effects) {
        if (e->loads.empty()) continue;
        sets.push_back(std::move(e->loads));
        loaded.push_back(e.get());
    }
    std::vector<analysis::NodalResponse> responses = stability_.Respond(sets);
    for (size_t i = 0; i < loaded.size(); ++i) loaded[i]->response = std::make_shared<const analysis::NodalResponse>(std::move(responses[i]));
}

std::vector<double> FrameStability::HorizontalLoads(const CaseTerms& terms, double& vertical) {
    const analysis::FrameModel& frame = results_.model->frame;
    const analysis::LinearStaticAnalysis& analysis = *results_.analysis;
    std::vector<double> along(frame.nodes.size(), 0.0);
    for (const auto& [loadCase, factor] : terms) {
        for (const analysis::NodalLoad& load : frame.cases[static_cast<size_t>(loadCase)].nodal) {
            along[static_cast<size_t>(load.node)] += factor * load.values[0];
            vertical += std::abs(factor * load.values[2]);
        }
        const auto add = [&](const ElementPush& p) {
            along[static_cast<size_t>(p.nodeI)] += factor * p.xI;
            along[static_cast<size_t>(p.nodeJ)] += factor * p.xJ;
            vertical += std::abs(factor * p.zI) + std::abs(factor * p.zJ);
        };
        const auto push = [&](size_t e) -> std::optional<ElementPush> {
            const analysis::ElementLoads& loads = analysis.Loads(loadCase, static_cast<int32_t>(e));
            if (loads.Empty()) return std::nullopt;
            const analysis::Vector12 p = analysis.ElementAt(static_cast<int32_t>(e)).GlobalLoads(loads);
            return ElementPush{frame.elements[e].nodeI, frame.elements[e].nodeJ, p(0), p(2), p(6), p(8)};
        };
        // A combination solved as a case of its own is the term of that combination alone: its
        // elements' nodal loads are added as they are made. Kept, they were up to 70 MB of fresh
        // memory at 100 frames, each page of it touched once.
        if (ownSolverCase_[static_cast<size_t>(loadCase)]) {
            for (size_t e = 0; e < frame.elements.size(); ++e) {
                if (const std::optional<ElementPush> p = push(e)) add(*p);
            }
            continue;
        }
        // A simple case is a term of many combinations: its elements' nodal loads are made once.
        auto [found, added] = elementLoads_.try_emplace(loadCase);
        if (added) {
            for (size_t e = 0; e < frame.elements.size(); ++e) {
                if (const std::optional<ElementPush> p = push(e)) found->second.push_back(*p);
            }
            found->second.shrink_to_fit();
        }
        for (const ElementPush& p : found->second) add(p);
    }
    return along;
}

// (amplification − 1) times the horizontal loads of the case at the nodes (5.2.2(5)B: the sway
// effects grow with the horizontal loads HEd and the imperfection's forces φ VEd), plus
// amplification times the equivalent forces of the initial sway imperfection (5.3.2(7)): each
// compressed column piece pushes its head by φ N and its foot back by φ N, along X in the given
// sense (the frames sway in their XZ planes; across them the structure is braced).
std::vector<analysis::NodalLoad> FrameStability::EquivalentForces(const CaseTerms& terms, const std::vector<double>& horizontal,
                                                                  const std::vector<double>& amplification, double sense, double& phi) const {
    const analysis::FrameModel& frame = results_.model->frame;
    std::vector<analysis::Dof6> forces(frame.nodes.size(), analysis::Dof6{});
    for (size_t n = 0; n < horizontal.size(); ++n) forces[n][0] += (AmplificationAt(static_cast<int32_t>(n), amplification) - 1.0) * horizontal[n];

    // The compressed column pieces and the lines they make.
    struct Piece {
        int32_t foot;
        int32_t head;
        double compression;
    };
    std::vector<Piece> pieces;
    std::map<std::pair<int64_t, int64_t>, ColumnLine> lines;
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (const int32_t e : columnPieces_) {
        const analysis::Element& el = frame.elements[static_cast<size_t>(e)];
        const analysis::Vec3& a = frame.nodes[static_cast<size_t>(el.nodeI)].position;
        const analysis::Vec3& b = frame.nodes[static_cast<size_t>(el.nodeJ)].position;
        const double n = stability_.AxialForce(terms, e);
        if (!(n < 0.0)) continue;
        const bool up = b[2] > a[2];
        pieces.push_back({up ? el.nodeI : el.nodeJ, up ? el.nodeJ : el.nodeI, -n});
        ColumnLine& line = lines[{Millimetres(a[0]), Millimetres(a[1])}];
        line.x = a[0];
        line.y = a[1];
        line.load = std::max(line.load, -n);
        low = any ? std::min({low, a[2], b[2]}) : std::min(a[2], b[2]);
        high = any ? std::max({high, a[2], b[2]}) : std::max(a[2], b[2]);
        any = true;
    }
    if (pieces.empty()) return {};

    // 5.3.2(3): φ = φ0 αh αm, αh = 2/√h within 2/3 and 1 (h the height of the structure), αm =
    // √(0.5 (1 + 1/m)), m the columns of a row in the plane of sway carrying at least half the mean
    // load of its columns: the row with the fewest, the larger φ.
    const double h = high - low;
    const double alphaH = h > 0.0 ? std::clamp(2.0 / std::sqrt(h), 2.0 / 3.0, 1.0) : 1.0;
    std::map<int64_t, std::vector<double>> rows;  // by the coordinate across the sway
    for (const auto& [key, line] : lines) rows[Millimetres(line.y)].push_back(line.load);
    int m = 0;
    for (const auto& [across, loads] : rows) {
        double mean = 0.0;
        for (double l : loads) mean += l / static_cast<double>(loads.size());
        const auto count = static_cast<int>(std::count_if(loads.begin(), loads.end(), [&](double l) { return l >= 0.5 * mean; }));
        m = m == 0 ? count : std::min(m, count);
    }
    phi = kPhi0 * alphaH * std::sqrt(0.5 * (1.0 + 1.0 / std::max(m, 1)));
    for (const Piece& p : pieces) {
        const double push = AmplificationAt(p.head, amplification) * sense * phi * p.compression;
        forces[static_cast<size_t>(p.head)][0] += push;
        forces[static_cast<size_t>(p.foot)][0] -= push;
    }
    std::vector<analysis::NodalLoad> loads;
    for (size_t n = 0; n < forces.size(); ++n) {
        if (std::any_of(forces[n].begin(), forces[n].end(), [](double v) { return v != 0.0; })) {
            loads.push_back({static_cast<int32_t>(n), forces[n]});
        }
    }
    return loads;
}

}  // namespace host::detail
