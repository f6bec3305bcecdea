#include "platform/host/loads/SnowWindGeometry.h"

#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace host::SnowWindMethod {

void Refuse(const std::string& what) { throw core::HostError("The snow and wind generator cannot run: " + what); }

namespace {

// Columns on footings of different depths: the two ends of the walk stand at different levels, each
// below every other node of the contour. The lower foot is then taken as the ground, which counts
// the other footing's depth into the height of the building: the wind's height factor grows with
// the height, so this errs on the safe side, as a footing on both sides already does.
bool EndsAreTheFeet(const std::vector<const detail::NodeData*>& nodes) {
    const double highestEnd = std::max(nodes.front()->position.z, nodes.back()->position.z);
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        if (nodes[i]->position.z <= highestEnd + kTolerance) return false;
    }
    return true;
}

// A point lies on a piece of the outline (x, z).
bool OnSegment(const Segment& s, const Point& r) {
    const double dx = s.bx - s.ax, dz = s.bz - s.az;
    const double length = std::hypot(dx, dz);
    const double along = ((r.x - s.ax) * dx + (r.z - s.az) * dz) / length;
    const double across = ((r.x - s.ax) * dz - (r.z - s.az) * dx) / length;
    return std::fabs(across) <= kTolerance && along >= -kTolerance && along <= length + kTolerance;
}

// The piece of the outline on which both ends of a bar lie, or nullptr.
const Segment* SegmentOf(const Outline& outline, const Point& p, const Point& q) {
    for (const Segment& s : outline.segments) {
        if (OnSegment(s, p) && OnSegment(s, q)) return &s;
    }
    return nullptr;
}

double BarLength(const detail::StructureModel& model, const detail::BarData& bar) {
    const Point& p = model.nodes.at(bar.startNode).position;
    const Point& q = model.nodes.at(bar.endNode).position;
    return std::hypot(q.x - p.x, q.y - p.y, q.z - p.z);
}

// The purlins of the frame descriptions with the slope width each carries.
std::vector<LoadedBar> PurlinBars(const detail::StructureModel& model, const detail::SnowWindSettings& s,
                                  const Outline& outline, std::set<const Segment*>& purlined) {
    std::vector<LoadedBar> purlins;
    for (int32_t f = 1; f <= s.frames.Count(); ++f) {
        const FrameDescription& frame = s.frames.Frame(f);
        std::map<const Segment*, std::vector<std::pair<double, int32_t>>> onPiece;  // place along the piece, bar
        std::set<int32_t> seen;
        for (int32_t e = 1; e <= frame.Count(); ++e) {
            const FrameElement& element = frame.Element(e);
            for (int32_t purlin : element.Purlins()) {
                const detail::BarData* bar = model.bars.Find(purlin);
                if (bar == nullptr || !seen.insert(purlin).second) continue;
                const Point& at = model.nodes.at(bar->startNode).position;
                const auto piece = std::find_if(outline.segments.begin(), outline.segments.end(),
                                                [&at](const Segment& g) { return !g.wall && !g.canopy && OnSegment(g, at); });
                if (piece == outline.segments.end()) continue;  // not on the roof's outline
                const double dx = piece->bx - piece->ax, dz = piece->bz - piece->az;
                const double length = std::hypot(dx, dz);
                const double along = std::clamp(((at.x - piece->ax) * dx + (at.z - piece->az) * dz) / length, 0.0, length);
                onPiece[&*piece].emplace_back(along, purlin);
            }
        }
        for (auto& [piece, placed] : onPiece) {
            purlined.insert(piece);
            std::sort(placed.begin(), placed.end());
            const double length = std::hypot(piece->bx - piece->ax, piece->bz - piece->az);
            for (size_t k = 0; k < placed.size(); ++k) {
                const double from = k == 0 ? 0.0 : (placed[k - 1].first + placed[k].first) / 2;
                const double to = k + 1 == placed.size() ? length : (placed[k].first + placed[k + 1].first) / 2;
                const double span = BarLength(model, *model.bars.Find(placed[k].second));
                purlins.push_back({placed[k].second, piece, to - from, 0.0, std::max(span, to - from)});
            }
        }
    }
    return purlins;
}

// The smallest surface of the purlins resting on each clad piece.
CladSurfaces SurfacesUnderCladdings(const std::vector<LoadedBar>& purlins, const CladPieces& clad) {
    CladSurfaces surfaces;
    for (const LoadedBar& purlin : purlins) {
        if (!clad.contains(purlin.segment)) continue;
        const auto [at, made] = surfaces.try_emplace(purlin.segment, purlin.surface);
        if (!made) at->second = std::min(at->second, purlin.surface);
    }
    return surfaces;
}

// The area of the building's end face between two places across it: from the ground up to the
// roof line of the outline (walls are vertical and add nothing; pieces walked twice are not in the
// outline).
double FaceArea(const Outline& outline, double from, double to) {
    double area = 0;
    for (const Segment& g : outline.segments) {
        if (g.wall || g.canopy) continue;
        const double low = std::max(from, std::min(g.ax, g.bx));
        const double high = std::min(to, std::max(g.ax, g.bx));
        if (high <= low) continue;
        const auto z = [&g](double x) { return g.az + (g.bz - g.az) * (x - g.ax) / (g.bx - g.ax); };
        area += (high - low) * ((z(low) + z(high)) / 2 - outline.ground);
    }
    return area;
}

}  // namespace

Outline ReadOutline(const detail::StructureModel& model, const std::string& contour) {
    std::vector<const detail::NodeData*> nodes;
    for (const NumberList::Range& range : NumberList::Parse(contour)) {
        for (int64_t n = range.first; n <= range.last; ++n) {
            const detail::NodeData* found = model.nodes.Find(static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)));
            if (found == nullptr) Refuse("the contour names node " + std::to_string(n) + ", which does not exist");
            nodes.push_back(found);
        }
    }
    if (nodes.size() < 3) Refuse("the contour needs at least three nodes");
    Outline outline;
    double low = nodes.front()->position.z, top = low, left = nodes.front()->position.x, right = left;
    for (const detail::NodeData* n : nodes) {
        if (std::fabs(n->position.y - nodes.front()->position.y) > kTolerance) Refuse("the contour does not lie in one frame");
        low = std::min(low, n->position.z);
        top = std::max(top, n->position.z);
        left = std::min(left, n->position.x);
        right = std::max(right, n->position.x);
    }
    const double first = nodes.front()->position.z, last = nodes.back()->position.z;
    const bool endsOnTheGround = std::fabs(first - last) <= kTolerance && std::fabs(first - low) <= kTolerance;
    if ((!endsOnTheGround && !EndsAreTheFeet(nodes)) || nodes.front() == nodes.back()) {
        Refuse("the contour does not close: it must start and end at two different nodes on the ground");
    }
    outline.ground = low;
    outline.height = top - low;
    outline.left = left;
    outline.width = right - left;

    std::map<std::pair<int32_t, int32_t>, int> walked;
    for (size_t i = 1; i < nodes.size(); ++i) {
        ++walked[std::minmax(nodes[i - 1]->number, nodes[i]->number)];
    }
    std::set<std::pair<int32_t, int32_t>> canopies;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const detail::NodeData& a = *nodes[i - 1];
        const detail::NodeData& b = *nodes[i];
        const std::pair<int32_t, int32_t> piece = std::minmax(a.number, b.number);
        const double dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
        const double length = std::hypot(dx, dz);
        if (length <= kTolerance) continue;
        Segment s{a.position.x, a.position.z, b.position.x, b.position.z, -dz / length, dx / length, false, false, 0};
        s.wall = std::fabs(dx) <= kTolerance;
        s.angle = s.wall ? 90 : std::atan(std::fabs(dz / dx)) * 180 / std::numbers::pi;
        if (walked[piece] > 1) {
            // An acroterium stands in the wind on both faces and takes no load; an eaves canopy
            // takes the snow on its upper face, once.
            if (s.wall || !canopies.insert(piece).second) continue;
            s.canopy = true;
            if (s.nz < 0) s = {s.bx, s.bz, s.ax, s.az, -s.nx, -s.nz, false, true, s.angle};
            outline.segments.push_back(s);
            continue;
        }
        // A node in the middle of a straight wall or slope does not split it, nor does a canopy
        // walked out and back from that node: a column that runs past the canopy's root lies on
        // the whole wall and takes its load.
        const auto before = std::find_if(outline.segments.rbegin(), outline.segments.rend(),
                                         [](const Segment& piece) { return !piece.canopy; });
        if (before != outline.segments.rend() && before->bx == s.ax && before->bz == s.az &&
            std::fabs(before->nx - s.nx) <= kTolerance && std::fabs(before->nz - s.nz) <= kTolerance) {
            before->bx = s.bx;
            before->bz = s.bz;
            continue;
        }
        outline.segments.push_back(s);
    }
    return outline;
}

CladPieces Claddings(const detail::StructureModel& model, const Outline& outline) {
    CladPieces clad;
    if (model.project.Type() != ProjectType::Frame3D) return clad;
    for (const auto& [number, object] : model.objects) {
        if (object->contour.size() < 3) continue;
        for (const Segment& piece : outline.segments) {
            if (std::all_of(object->contour.begin(), object->contour.end(), [&piece](const Point& p) { return OnSegment(piece, p); })) {
                clad[&piece].push_back(number);
                break;
            }
        }
    }
    return clad;
}

std::vector<LoadedBar> LoadedBars(const detail::StructureModel& model, const detail::SnowWindSettings& s, const Outline& outline,
                                  const CladPieces& clad, CladSurfaces& cladSurfaces) {
    std::vector<int32_t> numbers;
    const bool frames3D = model.project.Type() == ProjectType::Frame3D && s.frames.Count() > 0;
    if (frames3D) {
        for (int32_t f = 1; f <= s.frames.Count(); ++f) {
            const FrameDescription& frame = s.frames.Frame(f);
            for (int32_t e = 1; e <= frame.Count(); ++e) numbers.push_back(frame.Element(e).Bar());
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    } else {
        for (const detail::BarData& bar : model.bars) numbers.push_back(bar.number);
    }
    std::vector<LoadedBar> loaded;
    double lowY = 0, highY = 0;
    for (int32_t number : numbers) {
        const detail::BarData* bar = model.bars.Find(number);
        if (bar == nullptr) continue;
        const Point& p = model.nodes.at(bar->startNode).position;
        const Point& q = model.nodes.at(bar->endNode).position;
        if (std::fabs(p.y - q.y) > kTolerance) continue;  // runs along the building
        const Segment* segment = SegmentOf(outline, p, q);
        if (!segment || clad.contains(segment)) continue;  // a clad piece loads its claddings
        if (loaded.empty()) lowY = highY = p.y;
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
        loaded.push_back({number, segment, s.spacing, p.y, FrameSurface(outline)});
    }
    // A plane model is one inner frame; in 3D the end frames carry half a spacing.
    for (LoadedBar& bar : loaded) {
        const bool endFrame = model.project.Type() == ProjectType::Frame3D &&
                              (std::fabs(bar.y - lowY) <= kTolerance || std::fabs(bar.y - highY) <= kTolerance);
        if (endFrame) bar.width = s.spacing / 2;
    }
    if (!frames3D) return loaded;
    // Where purlins rest on a roof piece, they carry its loads to the frames instead of the
    // rafters: each purlin the strip of slope halfway to its neighbours, the first and the last
    // up to the piece's ends.
    std::set<const Segment*> purlined;
    std::vector<LoadedBar> purlins = PurlinBars(model, s, outline, purlined);
    cladSurfaces = SurfacesUnderCladdings(purlins, clad);
    std::erase_if(loaded, [&purlined](const LoadedBar& b) { return purlined.contains(b.segment); });
    std::erase_if(purlins, [&clad](const LoadedBar& b) { return clad.contains(b.segment); });
    loaded.insert(loaded.end(), purlins.begin(), purlins.end());
    return loaded;
}

std::vector<GableColumn> GableColumns(const detail::StructureModel& model, const detail::SnowWindSettings& s,
                                      const Outline& outline) {
    std::vector<GableColumn> columns;
    if (model.project.Type() != ProjectType::Frame3D || s.frames.Count() == 0) return columns;
    struct Found {
        int32_t number;
        double x, y, midHeight, length;
    };
    std::vector<Found> found;
    double lowY = 0, highY = 0;
    bool any = false;
    for (int32_t f = 1; f <= s.frames.Count(); ++f) {
        const FrameDescription& frame = s.frames.Frame(f);
        for (int32_t e = 1; e <= frame.Count(); ++e) {
            const detail::BarData* bar = model.bars.Find(frame.Element(e).Bar());
            if (bar == nullptr) continue;
            const Point& p = model.nodes.at(bar->startNode).position;
            const Point& q = model.nodes.at(bar->endNode).position;
            lowY = any ? std::min(lowY, p.y) : p.y;
            highY = any ? std::max(highY, p.y) : p.y;
            any = true;
            const bool vertical = std::fabs(p.x - q.x) <= kTolerance && std::fabs(p.y - q.y) <= kTolerance;
            if (frame.Element(e).WallColumn() && vertical && std::fabs(q.z - p.z) > kTolerance) {
                found.push_back({bar->number, p.x, p.y, (p.z + q.z) / 2 - outline.ground, std::fabs(q.z - p.z)});
            }
        }
    }
    // A bar listed twice (in two frame descriptions or twice in one) is one bar.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number < b.number; });
    found.erase(std::unique(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number == b.number; }),
                found.end());
    for (const double side : {-1.0, 1.0}) {
        const double y = side < 0 ? lowY : highY;
        // The columns of this gable by their place across it, with their total lengths.
        std::vector<std::pair<double, double>> xs;
        for (const Found& c : found) {
            if (std::fabs(c.y - y) <= kTolerance) xs.emplace_back(c.x, c.length);
        }
        std::sort(xs.begin(), xs.end());
        std::vector<std::pair<double, double>> merged;
        for (const auto& x : xs) {
            if (!merged.empty() && x.first - merged.back().first <= kTolerance) {
                merged.back().second += x.second;
            } else {
                merged.push_back(x);
            }
        }
        xs = std::move(merged);
        for (const Found& c : found) {
            if (std::fabs(c.y - y) > kTolerance) continue;
            const auto at = std::lower_bound(xs.begin(), xs.end(), c.x - kTolerance,
                                             [](const std::pair<double, double>& x, double v) { return x.first < v; });
            const double from = at == xs.begin() ? outline.left : ((at - 1)->first + at->first) / 2;
            const double to = at + 1 == xs.end() ? outline.left + outline.width : (at->first + (at + 1)->first) / 2;
            columns.push_back({c.number, FaceArea(outline, from, to) / at->second, side, c.midHeight,
                               std::max(to - from, at->second)});
        }
        if (highY - lowY <= kTolerance) break;  // one frame is both gables: load it once
    }
    return columns;
}

}  // namespace host::SnowWindMethod
