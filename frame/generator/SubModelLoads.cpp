#include "frame/generator/ModGeometry.h"
#include "frame/generator/SubModelParts.h"

#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Results.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Point.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the building hands a sub-model before the cut (see SubModels.cpp): the claddings' loads
// cut to the kept bands, the forces of the members the bracing model's cut removes, and the
// actions of the building on the purlin line with the supports that hold it.

namespace generator::submodels {

namespace {

// The part of a contour between the two levels of a band (the polygon clipped by two parallel
// lines in its plane).
std::vector<host::Point> ClipToBand(const std::vector<host::Point>& contour, const PurlinBand& band) {
    // Keeps the side where sign * (level - limit) is not negative.
    const auto clip = [&band](const std::vector<host::Point>& in, double sign, double limit) {
        std::vector<host::Point> out;
        for (size_t k = 0; k < in.size(); ++k) {
            const host::Point& p = in[k];
            const host::Point& q = in[(k + 1) % in.size()];
            const double dp = sign * (band.Level(p) - limit);
            const double dq = sign * (band.Level(q) - limit);
            if (dp >= 0) out.push_back(p);
            if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) out.push_back(Along(p, q, dp / (dp - dq)));
        }
        return out;
    };
    return clip(clip(contour, 1, band.from), -1, band.to);
}

}  // namespace

// The purlin model keeps one purlin line, and a cladding would hand it its whole load: each
// cladding the kept purlin rests on is replaced, in the cases' loads, by a new cladding over the
// band the purlin carries of it (with the same label), and loads on the claddings it does not
// rest on are dropped, since no bar is left to carry them.
void CutCladdingLoadsToBands(const std::vector<PurlinBand>& bands) {
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    const auto structure = gKalvo().GetKalvoStructure();
    if (!objects || !structure) return;
    std::unordered_map<int32_t, int32_t> strips;  // cladding, its band's cladding
    for (const PurlinBand& band : bands) {
        const host::PlanarObject panel = objects->Get(band.panel);
        const std::vector<host::Point> contour = ClipToBand(panel.Contour(), band);
        if (contour.size() < 3) continue;
        const host::PlanarObject strip = objects->CreateContour(objects->NextFreeNumber(), contour);
        if (const std::string label = panel.MainPartLabel(); !label.empty()) {
            strip.SetMainPartLabel(host::LabelKind::Cladding, label);
        }
        strip.SetMainPartFlag(panel.MainPartFlag());
        strips[band.panel] = strip.Number();
    }
    ForEachSimpleCase(structure->Cases(), [&strips](int32_t, const host::LoadCase& loadCase) {
        for (int32_t index = 1; index <= loadCase.RecordCount(); ++index) {
            const host::LoadRecord record = loadCase.Record(index);
            if (record.Kind() != host::RecordKind::ContourLoad) continue;
            const host::Selection loaded = record.Objects();
            const std::vector<int32_t> panels = loaded.Numbers();
            loaded.Clear();
            for (const int32_t panel : panels) {
                if (const auto strip = strips.find(panel); strip != strips.end()) loaded.Add(strip->second);
            }
        }
    });
}

namespace {

// The numbers of a kept list.
std::unordered_set<int32_t> ListedNumbers(const std::string& list) {
    std::unordered_set<int32_t> numbers;
    for (const std::string& word : core::SplitBlanks(list)) {
        if (const auto n = core::ParseInvariantNumber(word); n && *n > 0) numbers.insert(static_cast<int32_t>(*n));
    }
    return numbers;
}

}  // namespace

// Some simple case holds a load: a Start run, not a Preview.
bool AnyLoad(const host::CaseServer& cases) {
    const int32_t next = cases.NextFreeNumber();
    for (int32_t number = 1; number < next; ++number) {
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        if (loadCase && loadCase->Type() == host::CaseType::Simple && loadCase->RecordCount() > 0) return true;
    }
    return false;
}

// The whole building, calculated before a sub-model is cut out of it; false when it cannot be.
// Results that still match the structure (the purlin model's pick calculated it) are kept.
bool CalculateWholeBuilding() {
    const auto app = gKalvo().GetKalvoApplication();
    if (!app) return false;
    if (const auto structure = gKalvo().GetKalvoStructure(); structure && structure->Results().Valid() == -1) return true;
    host::CalculationEngine& engine = app->Project().CalcEngine();
    engine.GenerateModel();
    return engine.Calculate() == 1;
}

namespace {

// What the building's design adds to the bars' forces for its frames' sway (EC3), each strength
// combination that has some; none when it adds nothing or cannot say.
std::unordered_map<int32_t, host::SwayEndForces> BuildingSwayEffects(const std::vector<int32_t>& bars) {
    std::unordered_map<int32_t, host::SwayEndForces> byCase;
    const auto app = gKalvo().GetKalvoApplication();
    if (!app) return byCase;
    try {
        const host::DesignServer server = app->AddIn(host::kDesignServerName);
        const host::DesignEngine design = server.Engine();
        for (host::SwayEndForces& effects : design.SwayEffects(BuildingDesignParameters(design), bars)) {
            byCase.emplace(effects.loadCase, std::move(effects));
        }
    } catch (const core::Error&) {
        byCase.clear();
    }
    return byCase;
}

using Axes = std::array<std::array<double, 3>, 3>;

// Adds to v, in global axes, sense times the action of a bar on its node at one end: the internal
// forces at that end are the action of the bar's far part on its near part, in local axes
// (docs/analysis.md: shears and MY count the other way), so the bar so acts on its start node and
// the other way round on its end node.
void AddEndAction(const host::BarForceValues& end, const Axes& axes, bool atStart, double sense, std::array<double, 6>& v) {
    const double onNode = atStart ? sense : -sense;
    const std::array<double, 6> local{end.FX, -end.FY, -end.FZ, end.MX, -end.MY, end.MZ};
    for (size_t k = 0; k < 3; ++k) {
        for (size_t g = 0; g < 3; ++g) {
            v[g] += onNode * local[k] * axes[k][g];
            v[3 + g] += onNode * local[3 + k] * axes[k][g];
        }
    }
}

// The same from the bar's results in one case; the bar's axes, none without results.
std::optional<Axes> AddBarEndAction(const host::Results& results, int32_t bar, int32_t loadCase, bool atStart, double sense,
                                    std::array<double, 6>& v) {
    const auto end = results.BarForces(bar, loadCase, atStart ? 0.0 : 1.0);
    const auto axes = results.BarAxes(bar);
    if (!end || !axes) return std::nullopt;
    AddEndAction(*end, *axes, atStart, sense, v);
    return axes;
}

// Writes the handed loads as nodal force records of their cases, once every case's forces are
// read: a new load makes the results invalid.
void WriteNodeLoads(const host::CaseServer& cases, const std::vector<NodeLoad>& handed) {
    for (const NodeLoad& load : handed) {
        double size = 0;
        for (const double x : load.values) size = std::max(size, std::fabs(x));
        if (size <= 1e-6) continue;  // the solver's rounding, not a load
        const auto record = RKalvo::AddNodalForceRecord(cases.Get(load.loadCase), load.values[0], load.values[1], load.values[2]);
        if (!record) continue;
        for (int32_t k = 3; k < 6; ++k) record->SetValue(k, load.values[static_cast<size_t>(k)]);
        record->Objects().ReadText(core::SignedIntText(load.node));
    }
}

}  // namespace

// The bracing model is the building's first span, and the rest of the building holds it along the
// members that the cut crosses at its second frame: the eaves struts, the ridge beam, the purlins
// (and the bracing of a braced second span). Through them the rest of the building's bracing
// shares the gable wind with the first span's, the rear gable's wind reaches it, and the next
// frames, which sway as the second one does, hold that frame in its plane. So the whole building
// is calculated before the cut, and each simple case hands every node the cut leaves the forces
// and moments that the members cut off exerted on it there.
void HandOverCutForces(const std::string& keptNodes, const std::string& keptBars) {
    const auto app = gKalvo().GetKalvoApplication();
    const auto structure = gKalvo().GetKalvoStructure();
    if (!app || !structure || !AnyLoad(structure->Cases())) return;
    const std::unordered_set<int32_t> nodes = ListedNumbers(keptNodes);
    const std::unordered_set<int32_t> bars = ListedNumbers(keptBars);
    struct Cut {
        int32_t bar;
        int32_t node;  // the kept end
        bool atStart;  // the kept end is the bar's start
    };
    std::vector<Cut> cuts;
    const host::BarServer barServer = structure->Bars();
    for (const int32_t number : structure->Selections().All(host::SelectionKind::Bars).Numbers()) {
        if (bars.contains(number)) continue;
        const host::Bar bar = barServer.Get(number);
        const bool keepsStart = nodes.contains(bar.StartNode().Number());
        if (keepsStart == nodes.contains(bar.EndNode().Number())) continue;
        cuts.push_back({number, keepsStart ? bar.StartNode().Number() : bar.EndNode().Number(), keepsStart});
    }
    if (cuts.empty() || !CalculateWholeBuilding()) return;
    std::vector<NodeLoad> handed;
    const host::Results results = structure->Results();
    const host::CaseServer cases = structure->Cases();
    ForEachSimpleCase(cases, [&](int32_t number, const host::LoadCase&) {
        std::unordered_map<int32_t, size_t> byNode;
        for (const Cut& cut : cuts) {
            auto [at, added] = byNode.try_emplace(cut.node, handed.size());
            if (added) handed.push_back({number, cut.node, {}});
            AddBarEndAction(results, cut.bar, number, cut.atStart, 1.0, handed[at->second].values);
        }
    });
    WriteNodeLoads(cases, handed);
}

// The ends of the line's bars by node, with what each end releases.
LineEnds LineBarEnds(const std::vector<int32_t>& lineBars) {
    LineEnds ends;
    const auto barServer = gKalvo().GetKalvoBarServer();
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!barServer || !labels) return ends;
    for (const int32_t number : lineBars) {
        if (!barServer->Exists(number)) continue;
        const host::Bar bar = barServer->Get(number);
        host::ReleaseData release;
        if (const std::string name = bar.LabelName(host::LabelKind::Release);
            !name.empty() && labels->Exists(host::LabelKind::Release, name)) {
            release = labels->Get(host::LabelKind::Release, name).Release();
            if (bar.LabelExtra(host::LabelKind::Release) == 1) std::swap(release.start, release.end);
        }
        const auto flags = [](const host::DirectionValues& d) {
            return std::array<bool, 6>{d.UX != 0, d.UY != 0, d.UZ != 0, d.RX != 0, d.RY != 0, d.RZ != 0};
        };
        ends[bar.StartNode().Number()].push_back({number, true, flags(release.start)});
        ends[bar.EndNode().Number()].push_back({number, false, flags(release.end)});
    }
    return ends;
}

namespace {

// Every bar end of the line at a node releases that direction.
bool ReleasedAtNode(const std::vector<LineEnd>& atNode, size_t direction) {
    return !atNode.empty() && std::all_of(atNode.begin(), atNode.end(), [direction](const LineEnd& e) { return e.released[direction]; });
}

// The components of a combination whose components are all simple cases, in case order; empty
// for a simple case or when a component is not simple.
std::vector<std::pair<int32_t, double>> SimpleComponents(const host::CaseServer& cases, const host::LoadCase& combination) {
    std::vector<std::pair<int32_t, double>> components;
    if (combination.Type() == host::CaseType::Simple) return components;
    for (int32_t k = 1; k <= combination.ComponentCount(); ++k) {
        const host::CaseComponent component = combination.Component(k);
        const std::optional<host::LoadCase> simple = cases.Get(component.caseNumber);
        if (!simple || simple->Type() != host::CaseType::Simple) return {};
        components.emplace_back(component.caseNumber, component.factor);
    }
    std::sort(components.begin(), components.end());
    return components;
}

// Calls visit(number, case, components) for each combination whose components are all simple
// cases, in number order.
template <typename Visit>
void ForEachCombinationOfSimpleCases(const host::CaseServer& cases, Visit&& visit) {
    const int32_t next = cases.NextFreeNumber();
    for (int32_t number = 1; number < next; ++number) {
        const std::optional<host::LoadCase> combination = cases.Get(number);
        if (!combination) continue;
        const auto components = SimpleComponents(cases, *combination);
        if (!components.empty()) visit(number, *combination, components);
    }
}

}  // namespace

// The purlin model keeps one purlin line of the building, and the rest of the building acts on
// that line at each of its nodes: the rafters carry it, and as the frames move they push and turn
// it (end moments about its weak axis, axial forces). So the whole building is calculated before
// the cut and each simple case gives every node of the line, as a nodal load, that action: what
// the line's own bars take from the node (their end forces, turned into global axes) less the
// nodal loads applied there. The line then needs its supports only to be stable (`HoldLine`), and
// its bars take the building's forces. A component about a direction that every bar releases at
// the node is dropped: the releases make it nil, up to rounding, and nothing would hold it.
// Each combination's own action, found the same way from the building's results of that
// combination, is answered where it is not the sum of its cases' (tension-only bracing): the
// difference is the combination's own load (`WriteCombinationLoads`), once it is made again.
// False when the building holds loads but cannot be calculated: nothing was handed over.
bool HandOverLineActions(const LineEnds& ends, std::vector<CombinationLoads>& perCombination) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure || !AnyLoad(structure->Cases())) return true;
    if (!CalculateWholeBuilding()) return false;
    std::vector<NodeLoad> handed;
    const host::Results results = structure->Results();
    const host::CaseServer cases = structure->Cases();
    using Applied = std::unordered_map<int32_t, std::array<double, 6>>;  // a case's nodal loads on the line
    // The line's nodes in order: a case's actions are a vector over them.
    std::vector<int32_t> nodes;
    for (const auto& [node, atNode] : ends) nodes.push_back(node);
    std::sort(nodes.begin(), nodes.end());
    // addEnd(bar, atStart, v) adds the action of a bar on its node at one end and answers its axes.
    const auto actions = [&](const Applied& applied, const auto& addEnd) {
        std::vector<std::array<double, 6>> onLine;
        for (const int32_t node : nodes) {
            const std::vector<LineEnd>& atNode = ends.at(node);
            std::array<double, 6> v{};
            if (const auto it = applied.find(node); it != applied.end()) {
                for (size_t k = 0; k < 6; ++k) v[k] = -it->second[k];
            }
            std::optional<Axes> firstAxes;
            // What the line's bars take from the node: the opposite of their action on it.
            for (const LineEnd& end : atNode) {
                const auto axes = addEnd(end.bar, end.atStart, v);
                if (axes && !firstAxes) firstAxes = axes;
            }
            // A direction that every bar of the line releases at the node (the purlins' strong
            // axis), taken along the first bar's local axis: the line's bars share their axes.
            if (firstAxes) {
                for (size_t d = 0; d < 6; ++d) {
                    if (!ReleasedAtNode(atNode, d)) continue;
                    const std::array<double, 3>& axis = (*firstAxes)[d % 3];
                    const size_t first = d < 3 ? 0 : 3;
                    double along = 0;
                    for (size_t g = 0; g < 3; ++g) along += v[first + g] * axis[g];
                    for (size_t g = 0; g < 3; ++g) v[first + g] -= along * axis[g];
                }
            }
            onLine.push_back(v);
        }
        return onLine;
    };
    const auto inCase = [&results](int32_t number) {
        return [&results, number](int32_t bar, bool atStart, std::array<double, 6>& v) {
            return AddBarEndAction(results, bar, number, atStart, -1.0, v);
        };
    };
    std::vector<int32_t> lineBars;
    for (const auto& [node, atNode] : ends) {
        for (const LineEnd& end : atNode) {
            if (end.atStart) lineBars.push_back(end.bar);
        }
    }
    const std::unordered_map<int32_t, host::SwayEndForces> sway = BuildingSwayEffects(lineBars);
    using SwayEnds = std::unordered_map<int32_t, std::array<host::BarForceValues, 2>>;
    const auto inSway = [&results](const SwayEnds& swayEnds) {
        return [&results, &swayEnds](int32_t bar, bool atStart, std::array<double, 6>& v) -> std::optional<Axes> {
            const auto found = swayEnds.find(bar);
            const auto axes = results.BarAxes(bar);
            if (found == swayEnds.end() || !axes) return std::nullopt;
            AddEndAction(found->second[atStart ? 0 : 1], *axes, atStart, -1.0, v);
            return axes;
        };
    };
    std::unordered_map<int32_t, Applied> appliedByCase;
    std::unordered_map<int32_t, std::vector<std::array<double, 6>>> byCase;
    ForEachSimpleCase(cases, [&](int32_t number, const host::LoadCase& loadCase) {
        Applied& applied = appliedByCase[number];
        for (int32_t index = 1; index <= loadCase.RecordCount(); ++index) {
            const host::LoadRecord record = loadCase.Record(index);
            if (record.Kind() != host::RecordKind::NodalForce) continue;
            for (const int32_t node : record.Objects().Numbers()) {
                if (!ends.contains(node)) continue;
                std::array<double, 6>& v = applied[node];
                for (size_t k = 0; k < 6; ++k) v[k] += record.Value(static_cast<int32_t>(k));
            }
        }
        const auto& onLine = byCase[number] = actions(applied, inCase(number));
        for (size_t i = 0; i < nodes.size(); ++i) handed.push_back({number, nodes[i], onLine[i]});
    });
    ForEachCombinationOfSimpleCases(cases, [&](int32_t number, const host::LoadCase&, const std::vector<std::pair<int32_t, double>>& components) {
        Applied applied;
        std::vector<std::array<double, 6>> sum(nodes.size(), std::array<double, 6>{});
        for (const auto& [simple, factor] : components) {
            for (const auto& [node, v] : appliedByCase[simple]) {
                for (size_t k = 0; k < 6; ++k) applied[node][k] += factor * v[k];
            }
            const auto& onLine = byCase.at(simple);
            for (size_t i = 0; i < nodes.size(); ++i) {
                for (size_t k = 0; k < 6; ++k) sum[i][k] += factor * onLine[i][k];
            }
        }
        const auto own = actions(applied, inCase(number));
        // The sway effects of each sense in which the building's design takes them: the first
        // sense's are the combination's own, the other's those of its twin.
        std::vector<std::vector<std::array<double, 6>>> senses;
        if (const auto effects = sway.find(number); effects != sway.end()) {
            for (const SwayEnds& swayEnds : effects->second.senses) senses.push_back(actions(Applied{}, inSway(swayEnds)));
        }
        CombinationLoads loads{components, {}, {}};
        for (size_t sense = 0; sense < std::max<size_t>(senses.size(), 1); ++sense) {
            std::vector<NodeLoad>& into = sense == 0 ? loads.loads : loads.otherSense.emplace();
            for (size_t i = 0; i < nodes.size(); ++i) {
                std::array<double, 6> beyond{};
                for (size_t k = 0; k < 6; ++k) beyond[k] = own[i][k] - sum[i][k] + (senses.empty() ? 0.0 : senses[sense][i][k]);
                into.push_back({number, nodes[i], beyond});
            }
        }
        perCombination.push_back(std::move(loads));
    });
    WriteNodeLoads(cases, handed);
    return true;
}

// Gives each combination the loads of its own that the building's combination with the same
// components handed over (`HandOverLineActions`); a combination the cut left without its match
// keeps the sum of its cases. A combination whose sway imperfection the building's design takes
// either way carries one sense, and a twin of it, named after it, the other: the design of the
// purlin model takes the worse, as the building's does.
void WriteCombinationLoads(std::vector<CombinationLoads>& perCombination) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure || perCombination.empty()) return;
    const host::CaseServer cases = structure->Cases();
    std::map<std::vector<std::pair<int32_t, double>>, int32_t> byComponents;
    ForEachCombinationOfSimpleCases(cases, [&](int32_t number, const host::LoadCase&, const std::vector<std::pair<int32_t, double>>& components) {
        byComponents.emplace(components, number);
    });
    std::vector<NodeLoad> loads;
    const auto give = [&loads](std::vector<NodeLoad>& own, int32_t loadCase) {
        for (NodeLoad& load : own) {
            load.loadCase = loadCase;
            loads.push_back(load);
        }
    };
    for (CombinationLoads& combination : perCombination) {
        const auto found = byComponents.find(combination.components);
        if (found == byComponents.end()) continue;
        give(combination.loads, found->second);
        if (!combination.otherSense) continue;
        const std::optional<host::LoadCase> made = cases.Get(found->second);
        if (!made) continue;
        const int32_t twin = cases.NextFreeNumber();
        cases.CreateCombinationLike(twin, made->Name() + " " + hostlink::NoteCaption("lbLabelCaseSwayOther"), found->second);
        give(*combination.otherSense, twin);
    }
    WriteNodeLoads(cases, loads);
}

namespace {

// A support label of the purlin model that fixes the given global directions, named after them
// ("SupPinned UX_UZ").
std::string LineSupportLabel(const std::array<bool, 6>& fixed) {
    static constexpr const char* kNames[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    std::string name = hostlink::Caption("lbLabelSupportPinned") + " ";
    for (size_t d = 0; d < 6; ++d) {
        if (!fixed[d]) continue;
        if (name.back() != ' ') name += "_";
        name += kNames[d];
    }
    const auto labels = gKalvo().GetKalvoLabelServer();
    std::optional<host::Label> label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::Support, name);
    if (!label) return "";
    host::SupportData& data = label->Support();
    // True as the host receives it.
    const auto value = [&fixed](size_t d) { return fixed[d] ? int32_t{-1} : int32_t{0}; };
    data.UX = value(0);
    data.UY = value(1);
    data.UZ = value(2);
    data.RX = value(3);
    data.RY = value(4);
    data.RZ = value(5);
    labels->Store(*label);
    return name;
}

}  // namespace

// The purlin line, loaded with what the building does to it, is held only so far as it needs to be
// stable, so that its supports take nothing but rounding and its bars the building's forces. Its
// bars run along y. Each run of bars from node to node is held at its first node along x, y and z
// and about y (its axis), at its last along x and z: a continuous beam so held is statically
// determinate. A node inside a run where every bar is hinged about its strong axis (local y) is
// held vertically too, and one where every bar is hinged about its weak axis (local z) along x:
// there nothing but the support holds the line across its hinge. Vertical and along x rather than
// across and along the roof: the supports hold global directions, and each holds its node with
// the bending that the bars keep.
void HoldLine(const LineEnds& ends) {
    const auto nodes = gKalvo().GetKalvoNodeServer();
    if (!nodes) return;
    struct Span {
        double y;
        int32_t start, end;  // the node of smaller y first
    };
    std::unordered_map<int32_t, std::pair<int32_t, int32_t>> barNodes;  // bar, its start and end node
    for (const auto& [node, atNode] : ends) {
        for (const LineEnd& end : atNode) (end.atStart ? barNodes[end.bar].first : barNodes[end.bar].second) = node;
    }
    std::vector<Span> spans;
    for (const auto& [bar, pair] : barNodes) {
        const auto [a, b] = pair;
        if (!nodes->Exists(a) || !nodes->Exists(b)) continue;
        const double ya = nodes->Get(a).Y();
        const double yb = nodes->Get(b).Y();
        spans.push_back({(ya + yb) / 2, ya <= yb ? a : b, ya <= yb ? b : a});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.y < q.y; });
    std::array<std::string, 4> lists;  // vertical, along x, along x and vertical, a run's first
    const auto inside = [&lists, &ends](int32_t node) {
        const std::vector<LineEnd>& atNode = ends.at(node);
        const bool vertical = ReleasedAtNode(atNode, 4);
        const bool alongX = ReleasedAtNode(atNode, 5);
        if (vertical || alongX) AppendListed(lists[vertical && alongX ? 2 : vertical ? 0 : 1], node);
    };
    for (size_t k = 0; k < spans.size(); ++k) {
        const bool startsRun = k == 0 || spans[k - 1].end != spans[k].start;
        const bool endsRun = k + 1 == spans.size() || spans[k + 1].start != spans[k].end;
        if (startsRun) {
            AppendListed(lists[3], spans[k].start);
        } else {
            inside(spans[k].start);
        }
        if (endsRun) AppendListed(lists[2], spans[k].end);
    }
    constexpr std::array<std::array<bool, 6>, 4> kFixed{{
        {false, false, true, false, false, false},
        {true, false, false, false, false, false},
        {true, false, true, false, false, false},
        {true, true, true, false, true, false},
    }};
    for (size_t k = 0; k < lists.size(); ++k) {
        if (!lists[k].empty()) RKalvo::SetNodesSupport(lists[k], LineSupportLabel(kFixed[k]));
    }
}

}  // namespace generator::submodels
