#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"

#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/Angles.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Results.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/Point.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The purlin and bracing models are not generated directly: the whole 3D building is generated,
// and the host then keeps only what the sub-model needs. The purlin model keeps the decisive
// purlin line: the one whose purlins the building's design finds the most stressed, or, where
// the building is not designed (a Preview), the one whose span carries the largest load of any
// simple case. The bracing model keeps the first two frames with their bracing and the
// longitudinal members between them.

namespace {

// Degrees to radians with the value of pi that the purlin angles were made with.

// One number of a kept list, as the bay tables' lists write them: " 7 ".
void AppendListed(std::string& text, int32_t number) {
    if (number > 0) text += core::SignedIntText(number) + " ";
}

// Calls visit(number, case) for each simple case, in number order.
template <typename Visit>
void ForEachSimpleCase(const host::CaseServer& cases, Visit&& visit) {
    const int32_t next = cases.NextFreeNumber();
    for (int32_t number = 1; number < next; ++number) {
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        if (loadCase && loadCase->Type() == host::CaseType::Simple) visit(number, *loadCase);
    }
}

// What a bracing model keeps of each of its frames, in list order.
constexpr tableType kBracingNodeTables[] = {
    tableNodesBracingWall, tableNodesBracingRoof, tableNodesL,          tableNodesR,
    tableNodesRoofL,       tableNodesRoofR,       tableNodesClOutFr,    tableNodesCl1OutFr,
    tableNodesBmOutFr,     tableNodesOutFr,       tableNodesTrussUChord, tableNodesTrussLChord,
    tableNodesTrussPosts,  tableNodesTrussDiagonalsC, tableNodesTrussDiagonals,
};
constexpr tableType kBracingElemTables[] = {
    tableElemsBracingWall, tableElemsBracingRoof, tableElemsL,          tableElemsR,
    tableElemsRoofL,       tableElemsRoofR,       tableElemsClOutFr,    tableElemsCl1OutFr,
    tableElemsBmOutFr,     tableElemsOutFr,       tableElemsTrussUChord, tableElemsTrussLChord,
    tableElemsTrussPosts,  tableElemsTrussDiagonalsC, tableElemsTrussDiagonals,
};

// A nodal force acts on nodes, whose numbers say nothing about bars.
bool AppliesToBars(const host::Selection& objects) { return objects.Kind() != host::SelectionKind::Nodes; }

// A purlin of frame column 0 that may be the decisive one, and its load in the case being read.
struct Candidate {
    int32_t bay;
    int32_t pos;
    int32_t bar;
    double angle;  // of its roof side, radians
    double sum = 0;
};

// Bays ascending, positions ascending: the order in which ties are settled. A position without a
// bar is no candidate, so that a roof with beams but no purlins offers none.
std::vector<Candidate> PurlinCandidates() {
    std::vector<Candidate> candidates;
    for (int32_t b = 1; b <= ModGeometry::state().gBayCount; ++b) {
        const clGeometry* geom = ModGeometry::BayGeom(b);
        if (!geom) continue;
        for (int32_t p = 0; p <= geom->getMaxElem(tableElemsPurlins); ++p) {
            const int32_t bar = geom->getElem(tableElemsPurlins, p, 0);
            if (bar <= 0) continue;
            const double degrees = p > geom->PurlinNumLeft ? geom->gammaRight : geom->gammaLeft;
            candidates.push_back({b, p, bar, angles::Radians(degrees)});
        }
    }
    return candidates;
}

// A record with value 11 set gives its value 2 as it stands; otherwise its values 2 and 0 are
// projected with the angle of the purlin's roof side.
double Contribution(const host::LoadRecord& record, double angle) {
    if (record.Value(11) != 0) return record.Value(2);
    return std::cos(angle) * record.Value(2) + std::sin(angle) * record.Value(0);
}

// Points as vectors.
host::Point Minus(const host::Point& a, const host::Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
host::Point Along(const host::Point& from, const host::Point& to, double t) {
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
}
double Dot(const host::Point& a, const host::Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
host::Point Cross(const host::Point& a, const host::Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(const host::Point& a) { return std::sqrt(Dot(a, a)); }

// The band of a cladding that one purlin bar carries: the cladding spans across its purlins, so
// each purlin takes the band from halfway to its neighbour on one side to halfway to its
// neighbour on the other, the outer ones up to the cladding's edges, as the host's analysis
// distributes a cladding's pressure. Levels are measured along `across` (in the cladding's plane,
// square to the purlins) from `origin`.
struct PurlinBand {
    int32_t panel = 0;
    int32_t bar = 0;
    host::Point origin;
    host::Point across;
    double from = 0;
    double to = 0;
    double Level(const host::Point& p) const { return Dot(across, Minus(p, origin)); }
};

// The unit normal of a contour's plane (Newell's method); zero for a contour without area.
host::Point ContourNormal(const std::vector<host::Point>& contour) {
    host::Point n;
    for (size_t k = 0; k < contour.size(); ++k) {
        const host::Point& a = contour[k];
        const host::Point& b = contour[(k + 1) % contour.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double size = Norm(n);
    return size > 1e-12 ? host::Point{n.x / size, n.y / size, n.z / size} : host::Point{};
}

// The bands of the bay's claddings that the given purlin bars carry: a purlin rests on a
// cladding when its axis lies in the cladding's plane within its edges across the purlins. A
// purlin on the line where two claddings meet (the ridge) carries a band of each.
std::vector<PurlinBand> PurlinBands(const clGeometry& bay, std::vector<int32_t> bars) {
    std::vector<PurlinBand> bands;
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    const auto barServer = gKalvo().GetKalvoBarServer();
    if (!objects || !barServer) return bands;
    std::sort(bars.begin(), bars.end());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    struct Axis {
        int32_t bar;
        host::Point start, end;
    };
    std::vector<Axis> axes;
    for (const int32_t number : bars) {
        if (!barServer->Exists(number)) continue;
        const host::Bar bar = barServer->Get(number);
        const host::Node a = bar.StartNode();
        const host::Node b = bar.EndNode();
        axes.push_back({number, {a.X(), a.Y(), a.Z()}, {b.X(), b.Y(), b.Z()}});
    }
    for (const int32_t panel : bay.claddingPanels) {
        if (panel <= 0 || !objects->Exists(panel)) continue;
        const std::vector<host::Point> contour = objects->Get(panel).Contour();
        const host::Point normal = ContourNormal(contour);
        if (Norm(normal) == 0) continue;
        PurlinBand band{panel, 0, contour.front(), {}, 0, 0};
        double extent = 1;
        for (const host::Point& p : contour) extent = std::max(extent, Norm(Minus(p, band.origin)));
        const double tol = 1e-6 * extent;
        std::vector<std::pair<double, int32_t>> resting;  // level, bar
        for (const Axis& axis : axes) {
            if (std::fabs(Dot(normal, Minus(axis.start, band.origin))) > tol ||
                std::fabs(Dot(normal, Minus(axis.end, band.origin))) > tol) {
                continue;
            }
            if (Norm(band.across) == 0) {
                const host::Point across = Cross(Minus(axis.end, axis.start), normal);
                const double size = Norm(across);
                if (size <= tol) continue;
                band.across = {across.x / size, across.y / size, across.z / size};
            }
            resting.emplace_back(band.Level(axis.start), axis.bar);
        }
        if (resting.empty()) continue;
        double low = band.Level(contour.front());
        double high = low;
        for (const host::Point& p : contour) {
            low = std::min(low, band.Level(p));
            high = std::max(high, band.Level(p));
        }
        std::erase_if(resting, [&](const auto& r) { return r.first < low - tol || r.first > high + tol; });
        std::sort(resting.begin(), resting.end());
        for (size_t k = 0; k < resting.size(); ++k) {
            band.bar = resting[k].second;
            band.from = k == 0 ? low : (resting[k - 1].first + resting[k].first) / 2;
            band.to = k + 1 == resting.size() ? high : (resting[k].first + resting[k + 1].first) / 2;
            bands.push_back(band);
        }
    }
    return bands;
}

// The candidates' bands by cladding: which candidate carries how wide a band of it.
std::unordered_multimap<int32_t, std::pair<size_t, double>> BandsByPanel(const std::vector<Candidate>& candidates) {
    std::unordered_multimap<int32_t, std::pair<size_t, double>> byPanel;
    size_t first = 0;
    while (first < candidates.size()) {
        // The candidates of one bay lie next to each other.
        size_t last = first;
        std::vector<int32_t> bars;
        while (last < candidates.size() && candidates[last].bay == candidates[first].bay) bars.push_back(candidates[last++].bar);
        if (const clGeometry* geom = ModGeometry::BayGeom(candidates[first].bay)) {
            std::unordered_multimap<int32_t, size_t> byBar;
            for (size_t i = first; i < last; ++i) byBar.emplace(candidates[i].bar, i);
            for (const PurlinBand& band : PurlinBands(*geom, bars)) {
                const auto [from, to] = byBar.equal_range(band.bar);
                for (auto it = from; it != to; ++it) byPanel.emplace(band.panel, std::pair{it->second, band.to - band.from});
            }
        }
        first = last;
    }
    return byPanel;
}

// The candidates' sums in one simple case, in load per metre of purlin: a bar load as it stands,
// a pressure on a cladding times the width of the band each purlin carries of it. Each record's
// objects are looked up among the candidates' bars and claddings, so that reading a case costs
// what its records hold.
void SumCaseLoads(const host::LoadCase& loadCase, std::vector<Candidate>& candidates,
                  const std::unordered_multimap<int32_t, size_t>& byBar,
                  const std::unordered_multimap<int32_t, std::pair<size_t, double>>& byPanel) {
    for (Candidate& c : candidates) c.sum = 0;
    for (int32_t index = loadCase.RecordCount(); index >= 1; --index) {
        const host::LoadRecord record = loadCase.Record(index);
        const host::Selection objects = record.Objects();
        if (!AppliesToBars(objects)) continue;
        const bool onCladdings = record.Kind() == host::RecordKind::ContourLoad;
        for (const int32_t number : objects.Numbers()) {
            if (onCladdings) {
                const auto [first, last] = byPanel.equal_range(number);
                for (auto it = first; it != last; ++it) {
                    Candidate& c = candidates[it->second.first];
                    c.sum += Contribution(record, c.angle) * it->second.second;
                }
                continue;
            }
            const auto [first, last] = byBar.equal_range(number);
            for (auto it = first; it != last; ++it) {
                Candidate& c = candidates[it->second];
                c.sum += Contribution(record, c.angle);
            }
        }
    }
}

// Code combinations made before a cut (the purlin model's pick designs the building) are made
// again of the cases that the cut leaves, numbered after them as they would have been.
void RegenerateCombinations() {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    const host::CaseServer cases = structure->Cases();
    bool any = false;
    for (int32_t number = 1; number < cases.NextFreeNumber() && !any; ++number) {
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        any = loadCase && loadCase->Type() == host::CaseType::CodeCombination;
    }
    if (!any) return;
    try {
        cases.CodeCombinations().Generate();
    } catch (const core::Error&) {
        // The same code made them before the cut.
    }
}

// The purlin model's support: pinned with the rotation about x held (the pinned support "_1"),
// and the rotation about y held too ("_1_2"). The purlins run along y, so the rotation about x
// alone leaves the purlin line free to turn about its own axis, and the model could not be
// calculated.
std::string PurlinSupportLabel() {
    const std::string pinned = RKalvo::CreateSupportLabel(true);
    const auto labels = gKalvo().GetKalvoLabelServer();
    std::optional<host::Label> label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::Support, pinned + "_2");
    if (!label) return pinned;
    label->Support() = labels->Get(host::LabelKind::Support, pinned).Support();
    label->Support().RY = -1;  // True as the host receives it
    labels->Store(*label);
    return label->Name();
}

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

// The highest purlin position holding a bar between frames 0 and 1; -1 when none.
int32_t LastPurlinWithBar(const clGeometry& bay) {
    for (int32_t pos = bay.getMaxElem(tableElemsPurlins); pos >= 0; --pos) {
        if (bay.getElem(tableElemsPurlins, pos, 0) > 0) return pos;
    }
    return -1;
}

// The eaves beams between frames 0 and 1; without them, the eaves purlins of both slopes. A truss
// roof numbers its purlins from the left eaves over the top to the right eaves (under a single
// pitch, the high end); a rafter roof each slope from its top down.
std::string EavesLineBars(const clGeometry& bay) {
    std::string bars;
    bay.AppendTableElems(bars, tableElemsPurlinsLB, 0);
    if (!bars.empty()) return bars;
    if (bay.isTruss) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, 0, 0));
        if (const int32_t last = LastPurlinWithBar(bay); last > 0) {
            AppendListed(bars, bay.getElem(tableElemsPurlins, last, 0));
        }
        return bars;
    }
    if (bay.PurlinNumLeft > 0) AppendListed(bars, bay.getElem(tableElemsPurlins, bay.PurlinNumLeft, 0));
    // The bar table reaches one position past the right slope's eaves purlin on a rafter roof.
    if (const int32_t c = bay.getMaxElem(tableElemsPurlins); c > 0) {
        const int32_t last = bay.getElem(tableElemsPurlins, c, 0);
        AppendListed(bars, last > 0 ? last : bay.getElem(tableElemsPurlins, c - 1, 0));
    }
    return bars;
}

// The ridge beam between frames 0 and 1; without it, the ridge purlin: on a truss roof the last
// purlin of the left half, which lies on the top node (under a single pitch the high eaves purlin,
// listed with the eaves line); on a rafter roof the top purlin of the left slope.
std::string RidgeLineBars(const clGeometry& bay) {
    std::string bars;
    bay.AppendTableElems(bars, tableElemsPurlinsTLB, 0);
    if (!bars.empty() || bay.getMaxElem(tableElemsPurlins) < 0) return bars;
    if (!bay.isTruss) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, 0, 0));
    } else if (!bay.singlePitch) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, bay.PurlinNumLeft, 0));
    }
    return bars;
}

// The numbers of a kept list.
std::unordered_set<int32_t> ListedNumbers(const std::string& list) {
    std::unordered_set<int32_t> numbers;
    for (const std::string& word : core::SplitBlanks(list)) {
        if (const auto n = core::ParseInvariantNumber(word); n && *n > 0) numbers.insert(static_cast<int32_t>(*n));
    }
    return numbers;
}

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

// The design members of a candidate's line: its purlin bar between every two frames, each as
// the design member it belongs to (the bar itself when none).
std::vector<int32_t> LineMembers(const Candidate& candidate) {
    const ModGeometry::State& s = ModGeometry::state();
    std::vector<int32_t> members;
    const clGeometry* geom = ModGeometry::BayGeom(candidate.bay);
    if (!geom) return members;
    for (int32_t f = 0; f < s.gFrameCount; ++f) {
        const int32_t bar = geom->getElem(tableElemsPurlins, candidate.pos, f);
        if (bar <= 0) continue;
        const int32_t member = s.gElemMap[bar];
        members.push_back(member > 0 ? member : bar);
    }
    return members;
}

// The parameters of the building's design as a Start run sets them: the stability checks, under the
// code combinations (every case when there are none).
host::DesignParameters BuildingDesignParameters(const host::DesignEngine& design) {
    host::DesignParameters parameters = design.Parameters();
    parameters.SetOption(host::DesignParameters::kStability, 1);
    host::DesignSelection list;
    const std::string combinations = core::Trim(RKalvo::ListNonSimpleCases());
    list.SetText(combinations.empty() ? "all" : combinations);
    parameters.SetCaseList(list);
    return parameters;
}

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

// The candidate whose line the building's design finds the most stressed: the building is
// calculated and the design groups that hold the lines' members are checked, as the design
// checks them, under the code combinations (every case when there are none); a line's ratio is
// the largest of its members'. The frames' movement and the checks themselves (the free flange
// under uplift, the interactions) decide which line that is, not the load alone. None when the
// building holds no loads (a Preview), has no design group over its purlins, cannot be
// calculated, or when the design designs no member of any line.
std::optional<size_t> MostStressedLine(const std::vector<Candidate>& candidates) {
    const auto app = gKalvo().GetKalvoApplication();
    const auto structure = gKalvo().GetKalvoStructure();
    if (!app || !structure || !AnyLoad(structure->Cases())) return std::nullopt;
    std::vector<std::vector<int32_t>> lines;
    std::vector<int32_t> all;
    for (const Candidate& c : candidates) {
        lines.push_back(LineMembers(c));
        all.insert(all.end(), lines.back().begin(), lines.back().end());
    }
    std::sort(all.begin(), all.end());
    const host::DesignServer server = app->AddIn(host::kDesignServerName);
    std::string groups;
    for (const int32_t number : server.Groups().Numbers()) {
        for (const host::NumberList::Range& range : host::NumberList::Parse(server.Groups().Get(number).MembersText())) {
            const auto at = std::lower_bound(all.begin(), all.end(), range.first);
            if (at != all.end() && *at <= range.last) {
                AppendListed(groups, number);
                break;
            }
        }
    }
    if (groups.empty() || !CalculateWholeBuilding()) return std::nullopt;
    const host::DesignEngine design = server.Engine();
    host::DesignParameters parameters = BuildingDesignParameters(design);
    host::DesignSelection list;
    list.SetText(groups);
    parameters.SetDesignType(host::DesignType::Verification, list);
    parameters.SetOption(host::DesignParameters::kServiceability, 1);
    std::unordered_map<int32_t, double> ratios;
    for (const host::GroupResult& group : design.Check(parameters)) {
        for (const host::MemberResult& m : group.members) {
            if (m.designed) ratios[m.number] = std::max(ratios[m.number], m.ratio);
        }
    }
    std::optional<size_t> result;
    double best = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const int32_t member : lines[i]) {
            const auto found = ratios.find(member);
            if (found != ratios.end() && found->second > best) {
                best = found->second;
                result = i;
            }
        }
    }
    return result;
}

// A load that the rest of the building hands a node of a sub-model in one simple case: forces
// and moments in global axes.
struct NodeLoad {
    int32_t loadCase;
    int32_t node;
    std::array<double, 6> values;
};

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

// The bar ends of a purlin line at each of its nodes, with the directions (local axes) that each
// end releases.
struct LineEnd {
    int32_t bar;
    bool atStart;
    std::array<bool, 6> released;
};
using LineEnds = std::unordered_map<int32_t, std::vector<LineEnd>>;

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

// Every bar end of the line at a node releases that direction.
bool ReleasedAtNode(const std::vector<LineEnd>& atNode, size_t direction) {
    return !atNode.empty() && std::all_of(atNode.begin(), atNode.end(), [direction](const LineEnd& e) { return e.released[direction]; });
}

// What the building does, in one combination, to the purlin line beyond the sum of its cases: its
// tension-only bracing is settled in each combination with the diagonals that combination leaves
// taut, so a combination's actions are not the sum of its cases', and its design (EC3) adds the
// frames' sway effects, the initial sway imperfection and the amplification of the sway. Found
// by the combination's components (simple case and factor), which the purlin model's
// combinations, made again after the cut, share with the building's.
struct CombinationLoads {
    std::vector<std::pair<int32_t, double>> components;  // in case order
    std::vector<NodeLoad> loads;                         // loadCase: the building's combination
    // The building's design takes the combination's initial sway imperfection either way (EC3,
    // no horizontal load): `loads` carry one sense, these the other, for a twin of the combination.
    std::optional<std::vector<NodeLoad>> otherSense;
};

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

}  // namespace

// The bay object's part ----------------------------------------------------------------------------

void clGeometry::FillPurlinDat(std::string& sNodes, std::string& sElems, int32_t purl) const {
    const ModGeometry::State& s = ModGeometry::state();
    for (int32_t f = 0; f < s.gFrameCount; ++f) {
        AppendListed(sNodes, getNode(tableNodesPurlins, 2 * purl, f));
        AppendListed(sNodes, getNode(tableNodesPurlins, 2 * purl + 1, f));
        if (const int32_t bar = getElem(tableElemsPurlins, purl, f); bar > 0) {
            AppendListed(sElems, bar);
            AppendListed(sElems, s.gElemMap[bar]);  // its design member
        }
    }
}

void clGeometry::FillBracingDat(std::string& sNodes, std::string& sElems) const {
    const int32_t frames = std::min<int32_t>(2, ModGeometry::state().gFrameCount);
    for (int32_t f = 0; f < frames; ++f) {
        for (const tableType tbl : kBracingNodeTables) AppendTableNodes(sNodes, tbl, f);
        for (const tableType tbl : kBracingElemTables) AppendTableElems(sElems, tbl, f);
        if (f == 0) {
            sElems += " " + EavesLineBars(*this);
            sElems += " " + RidgeLineBars(*this);
            // The purlins of the first span stay: the roof cladding rests on them as in the
            // building (without them it would hand half a slope to each eaves and ridge strut),
            // and braced purlins are the roof bracing's posts.
            AppendTableElems(sElems, tableElemsPurlins, 0);
            for (int32_t pos = 0; pos <= 2 * getMaxElem(tableElemsPurlins) + 1; ++pos) {
                AppendListed(sNodes, getNode(tableNodesPurlins, pos, 0));
            }
        }
    }
}

std::optional<std::pair<double, double>> clGeometry::FirstSpanY() const {
    const int32_t first = getNode(tableNodesL, 0, 0);
    const int32_t second = getNode(tableNodesL, 0, 1);
    const auto nodes = gKalvo().GetKalvoNodeServer();
    if (first <= 0 || second <= 0 || !nodes || !nodes->Exists(first) || !nodes->Exists(second)) return std::nullopt;
    return std::pair{nodes->Get(first).Y(), nodes->Get(second).Y()};
}

// The tables keep their contents: only their counts tell the later readers what is left.
void clGeometry::updateData(TypeOfStructure structType) {
    if (structType == str2DPurling) {
        const int32_t purlinNodes = Count(tableNodesPurlins);
        const int32_t purlinBars = Count(tableElemsPurlins);
        counts.fill(-1);
        counts[tableNodesPurlins] = purlinNodes;
        counts[tableElemsPurlins] = purlinBars;
    } else if (structType == str2DBracing) {
        counts[tableNodesPurlins] = -1;
        counts[tableElemsPurlins] = -1;
    }
}

// The module's part ----------------------------------------------------------------------------------

namespace ModGeometry {

bool LoadAppliesToElem(const host::SelectionServer& selections, const host::Selection& sel, int32_t elem) {
    if (elem <= 0 || !AppliesToBars(sel)) return false;
    const host::Selection loaded = selections.Create(host::SelectionKind::Bars);
    loaded.Add(sel);
    const host::Selection bar = selections.Create(host::SelectionKind::Bars);
    bar.Add(elem);
    loaded.Intersect(bar);
    return !core::Trim(loaded.Text()).empty();
}

bool FindDecisivePurlin(int32_t& bay, int32_t& pos) {
    std::vector<Candidate> candidates = PurlinCandidates();
    if (candidates.empty()) return false;
    // The line the building's design finds the most stressed; without it, the largest load.
    try {
        if (const std::optional<size_t> line = MostStressedLine(candidates)) {
            bay = candidates[*line].bay;
            pos = candidates[*line].pos;
            return true;
        }
    } catch (const core::Error&) {
    }
    std::unordered_multimap<int32_t, size_t> byBar;
    for (size_t i = 0; i < candidates.size(); ++i) byBar.emplace(candidates[i].bar, i);

    size_t result = 0;
    double best = -1;
    // A load that cannot be read ends the search with what was found so far.
    try {
        if (const auto structure = gKalvo().GetKalvoStructure()) {
            const auto byPanel = BandsByPanel(candidates);
            ForEachSimpleCase(structure->Cases(), [&](int32_t, const host::LoadCase& loadCase) {
                SumCaseLoads(loadCase, candidates, byBar, byPanel);
                for (size_t i = 0; i < candidates.size(); ++i) {
                    if (std::fabs(candidates[i].sum) > best) {
                        best = std::fabs(candidates[i].sum);
                        result = i;
                    }
                }
            });
        }
    } catch (const core::Error&) {
    }
    bay = candidates[result].bay;
    pos = candidates[result].pos;
    return true;
}

}  // namespace ModGeometry

namespace {

// BuildPurlinModel, answering the combinations' own loads, which are written once the cut's
// combinations are made again.
std::vector<CombinationLoads> CutPurlinModel(int32_t bay, int32_t pos) {
    using namespace ModGeometry;
    std::vector<CombinationLoads> perCombination;
    const clGeometry* geom = BayGeom(bay);
    if (!geom) return perCombination;
    // The bands of the claddings that the kept purlin carries, found while its neighbours stand.
    std::vector<PurlinBand> bands;
    if (const int32_t kept = geom->getElem(tableElemsPurlins, pos, 0); kept > 0) {
        std::vector<int32_t> purlins;
        for (const Candidate& c : PurlinCandidates()) {
            if (c.bay == bay) purlins.push_back(c.bar);
        }
        bands = PurlinBands(*geom, purlins);
        std::erase_if(bands, [kept](const PurlinBand& band) { return band.bar != kept; });
    }
    std::string nodes;
    std::string bars;
    geom->FillPurlinDat(nodes, bars, pos);
    std::vector<int32_t> line;
    for (int32_t f = 0; f < state().gFrameCount; ++f) {
        if (const int32_t bar = geom->getElem(tableElemsPurlins, pos, f); bar > 0) line.push_back(bar);
    }
    const LineEnds ends = LineBarEnds(line);
    const bool handed = HandOverLineActions(ends, perCombination);
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
    if (handed) {
        HoldLine(ends);
    } else {
        // Without the building's forces the purlin spans from frame to frame on supports that
        // also keep it from twisting.
        RKalvo::SetNodesSupport(nodes, PurlinSupportLabel());
    }
    CutCladdingLoadsToBands(bands);
    return perCombination;
}

}  // namespace

namespace ModGeometry {

void BuildPurlinModel(int32_t bay, int32_t pos) {
    std::vector<CombinationLoads> perCombination = CutPurlinModel(bay, pos);
    WriteCombinationLoads(perCombination);
}

void BuildBracingModel() {
    std::string nodes;
    std::string bars;
    // The claddings span the whole building, and the model keeps the first span: of each only the
    // strip over that span keeps its loads, so that the frames and struts left do not carry the
    // roof of the spans cut away.
    std::vector<PurlinBand> spans;
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    for (int32_t b = 1; b <= state().gBayCount; ++b) {
        const clGeometry* geom = BayGeom(b);
        if (!geom) continue;
        geom->FillBracingDat(nodes, bars);
        const auto span = geom->FirstSpanY();
        if (!span || !objects) continue;
        for (const int32_t panel : geom->claddingPanels) {
            if (panel > 0 && objects->Exists(panel)) spans.push_back({panel, 0, {}, {0, 1, 0}, span->first, span->second});
        }
    }
    HandOverCutForces(nodes, bars);
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
    if (!spans.empty()) CutCladdingLoadsToBands(spans);
}

bool FinishStructure(TypeOfStructure structType) {
    State& s = state();
    const bool subModel = structType == str2DPurling || structType == str2DBracing;
    std::vector<CombinationLoads> perCombination;
    if (structType == str2DPurling) {
        int32_t bay = 0;
        int32_t pos = 0;
        if (FindDecisivePurlin(bay, pos)) perCombination = CutPurlinModel(bay, pos);
    } else if (structType == str2DBracing) {
        BuildBracingModel();
    }
    if (subModel) {
        for (s.gCurBay = 1; s.gCurBay <= s.gBayCount; ++s.gCurBay) {
            if (clGeometry* geom = BayGeom(s.gCurBay)) geom->updateData(structType);
        }
    }
    RKalvo::RemoveEmptyCases();
    if (subModel) RegenerateCombinations();
    WriteCombinationLoads(perCombination);
    return true;
}

}  // namespace ModGeometry
