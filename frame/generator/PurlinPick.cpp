#include "frame/generator/ModGeometry.h"
#include "frame/generator/SubModelParts.h"
#include "frame/generator/clGeometry.h"

#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/Angles.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/design/DesignServer.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/Point.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

// The decisive purlin: the purlin line that the purlin model keeps (see SubModels.cpp).

namespace generator::submodels {

namespace {

// A nodal force acts on nodes, whose numbers say nothing about bars.
bool AppliesToBars(const host::Selection& objects) { return objects.Kind() != host::SelectionKind::Nodes; }

}  // namespace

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

namespace {

// A record with value 11 set gives its value 2 as it stands; otherwise its values 2 and 0 are
// projected with the angle of the purlin's roof side.
double Contribution(const host::LoadRecord& record, double angle) {
    if (record.Value(11) != 0) return record.Value(2);
    return std::cos(angle) * record.Value(2) + std::sin(angle) * record.Value(0);
}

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

}  // namespace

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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

}  // namespace generator::submodels

using namespace generator::submodels;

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
