#include "platform/host/design/DesignRunSway.h"

#include "platform/analysis/BeamElement.h"
#include "platform/steel/BucklingLength.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::detail {

namespace {

// Directions closer than this count as parallel (cosine) or as lying in a plane (sine).
constexpr double kParallel = 1e-6;
constexpr double kInPlane = 1e-3;

// The effective stiffness of a beam in a sway frame, by what holds its far end (times I/L): bent
// in double curvature between two joints that turn alike; held by a fixed support; pinned.
constexpr double kBeamBetweenJoints = 1.5;
constexpr double kBeamToFixedEnd = 1.0;
constexpr double kBeamToPinnedEnd = 0.75;

double Dot(const analysis::Vec3& a, const analysis::Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

analysis::Vec3 Unit(const analysis::Vec3& from, const analysis::Vec3& to) {
    analysis::Vec3 d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const double n = std::sqrt(Dot(d, d));
    if (n > 0.0) {
        for (double& c : d) c /= n;
    }
    return d;
}

// Which of an element's local axes the plane's normal is: y (1) or z (2).
int LocalAxisAlong(const analysis::FrameModel& frame, int32_t element, const analysis::Vec3& normal) {
    const analysis::Element& e = frame.elements[static_cast<size_t>(element)];
    const analysis::Matrix3 axes = analysis::LocalAxes(frame.nodes[static_cast<size_t>(e.nodeI)].position,
                                                       frame.nodes[static_cast<size_t>(e.nodeJ)].position, e.gamma);
    const double y = std::abs(axes(1, 0) * normal[0] + axes(1, 1) * normal[1] + axes(1, 2) * normal[2]);
    const double z = std::abs(axes(2, 0) * normal[0] + axes(2, 1) * normal[1] + axes(2, 2) * normal[2]);
    return y >= z ? 1 : 2;
}

}  // namespace

// The column's axis, from its bottom to its top, and the normal of its plane (its local y: the
// axis of buckling length 1).
struct FrameGraph::Direction {
    analysis::Vec3 axis{};
    analysis::Vec3 normal{};
};

FrameGraph::FrameGraph(const CalculationModel& calc) : frame_(calc.frame), calc_(calc), elementsAt_(calc.frame.nodes.size()) {
    for (size_t e = 0; e < frame_.elements.size(); ++e) {
        const analysis::Element& element = frame_.elements[e];
        elementsAt_[static_cast<size_t>(element.nodeI)].push_back(static_cast<int32_t>(e));
        if (element.nodeJ != element.nodeI) elementsAt_[static_cast<size_t>(element.nodeJ)].push_back(static_cast<int32_t>(e));
    }
}

double FrameGraph::Length(int32_t element) const {
    const analysis::Element& e = frame_.elements[static_cast<size_t>(element)];
    const analysis::Vec3& a = frame_.nodes[static_cast<size_t>(e.nodeI)].position;
    const analysis::Vec3& b = frame_.nodes[static_cast<size_t>(e.nodeJ)].position;
    const analysis::Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return std::sqrt(Dot(d, d));
}

analysis::Vec3 FrameGraph::Along(int32_t element, int32_t from) const {
    const int32_t to = Other(element, from);
    return Unit(frame_.nodes[static_cast<size_t>(from)].position, frame_.nodes[static_cast<size_t>(to)].position);
}

int32_t FrameGraph::Other(int32_t element, int32_t node) const {
    const analysis::Element& e = frame_.elements[static_cast<size_t>(element)];
    return e.nodeI == node ? e.nodeJ : e.nodeI;
}


bool FrameGraph::Released(int32_t element, int32_t node, const Direction& plane) const {
    const analysis::Element& e = frame_.elements[static_cast<size_t>(element)];
    if (e.truss) return true;
    const analysis::Flags6& flags = e.nodeI == node ? e.releaseI : e.releaseJ;
    return flags[static_cast<size_t>(3 + LocalAxisAlong(frame_, element, plane.normal))];
}

double FrameGraph::Inertia(int32_t element, const Direction& plane) const {
    const analysis::Section& s = frame_.elements[static_cast<size_t>(element)].section;
    return LocalAxisAlong(frame_, element, plane.normal) == 1 ? s.Iy : s.Iz;
}

bool FrameGraph::InPlane(int32_t element, const Direction& plane) const {
    const analysis::Element& e = frame_.elements[static_cast<size_t>(element)];
    return !e.truss && std::abs(Dot(Along(element, e.nodeI), plane.normal)) < kInPlane;
}

bool FrameGraph::Parallel(int32_t element, const Direction& plane) const {
    const analysis::Element& e = frame_.elements[static_cast<size_t>(element)];
    return std::abs(Dot(Along(element, e.nodeI), plane.axis)) > 1.0 - kParallel;
}

bool FrameGraph::Supported(int32_t node) const {
    if (frame_.supports.empty()) return false;
    const analysis::Support& s = frame_.supports[static_cast<size_t>(node)];
    for (size_t k = 0; k < 3; ++k) {
        if (s.fixed[k] || s.spring[k] != 0.0) return true;
    }
    return false;
}

// A spring holds a rotation only partly: it counts as free, the safe side.
bool FrameGraph::HoldsRotation(int32_t node, const Direction& plane) const {
    if (frame_.supports.empty()) return false;
    const analysis::Support& s = frame_.supports[static_cast<size_t>(node)];
    for (size_t k = 0; k < 3; ++k) {
        const bool implied = frame_.planeXZ && k != 1;  // a plane frame's RX and RZ are held everywhere
        if (std::abs(plane.normal[k]) > kParallel && !s.fixed[3 + k] && !implied) return false;
    }
    return true;
}

double FrameGraph::BeamStiffness(int32_t node, const Direction& plane) const {
    double sum = 0.0;
    for (const int32_t e : elementsAt_[static_cast<size_t>(node)]) {
        if (InPlane(e, plane) && !Parallel(e, plane)) sum += ChainStiffness(node, e, plane);
    }
    return sum;
}

// The stiffness k I/L of the beam that leaves a joint along an element: the beam runs on through
// nodes where only its next piece (or the next rafter at a ridge) goes on in the plane, and ends
// at a joint, a support, a hinge or a free end. I is the smallest of its pieces', L its developed
// length.
double FrameGraph::ChainStiffness(int32_t node, int32_t element, const Direction& plane) const {
    if (Released(element, node, plane)) return 0.0;
    double length = 0.0;
    double inertia = std::numeric_limits<double>::infinity();
    int32_t at = node;
    int32_t piece = element;
    for (size_t step = 0; step < frame_.elements.size(); ++step) {
        length += Length(piece);
        inertia = std::min(inertia, Inertia(piece, plane));
        const int32_t far = Other(piece, at);
        if (!(length > 0.0)) return 0.0;
        const double iOverL = inertia / length;
        if (Released(piece, far, plane)) return kBeamToPinnedEnd * iOverL;
        if (Supported(far)) return (HoldsRotation(far, plane) ? kBeamToFixedEnd : kBeamToPinnedEnd) * iOverL;
        std::vector<int32_t> next;
        for (const int32_t e : elementsAt_[static_cast<size_t>(far)]) {
            if (e != piece && InPlane(e, plane)) next.push_back(e);
        }
        if (next.empty()) return 0.0;  // a cantilever holds nothing against sway
        if (next.size() > 1 || Parallel(next.front(), plane)) return kBeamBetweenJoints * iOverL;
        if (Released(next.front(), far, plane)) return kBeamToPinnedEnd * iOverL;
        at = far;
        piece = next.front();
    }
    return 0.0;
}

// The one element that goes on straight beyond a node from the element that reaches it.
std::optional<int32_t> FrameGraph::ContinuingColumn(int32_t node, int32_t from) const {
    const analysis::Vec3 back = Along(from, node);
    std::optional<int32_t> found;
    for (const int32_t e : elementsAt_[static_cast<size_t>(node)]) {
        if (e == from || frame_.elements[static_cast<size_t>(e)].truss) continue;
        if (Dot(Along(e, node), back) < -(1.0 - kParallel)) {
            if (found) return std::nullopt;
            found = e;
        }
    }
    return found;
}

// I/L of the column that goes on beyond a joint to another joint or support; 0 when there is none
// or it ends free (a parapet), which holds nothing.
double FrameGraph::ColumnBeyond(int32_t node, int32_t from, const Direction& plane) const {
    std::optional<int32_t> piece = ContinuingColumn(node, from);
    if (!piece || Released(*piece, node, plane)) return 0.0;
    double length = 0.0;
    double inertia = std::numeric_limits<double>::infinity();
    int32_t at = node;
    for (size_t step = 0; step < frame_.elements.size(); ++step) {
        length += Length(*piece);
        inertia = std::min(inertia, Inertia(*piece, plane));
        at = Other(*piece, at);
        if (Supported(at) || BeamStiffness(at, plane) > 0.0) return length > 0.0 ? inertia / length : 0.0;
        piece = ContinuingColumn(at, *piece);
        if (!piece) return 0.0;
    }
    return 0.0;
}

SwayEnd FrameGraph::EndAt(int32_t node, int32_t last, const Direction& plane) const {
    SwayEnd end;
    end.hinged = Released(last, node, plane);
    end.support = Supported(node);
    if (end.support) {
        end.fixed = HoldsRotation(node, plane);
        return end;
    }
    end.beams = BeamStiffness(node, plane);
    end.columns = ColumnBeyond(node, last, plane);
    return end;
}

// Goes on along the column line from a node reached by `last` until a support, a joint that
// beams hold, a hinge or the line's end; answers the node where it stops.
int32_t FrameGraph::WalkColumn(int32_t node, int32_t& last, double& length, const Direction& plane) const {
    for (size_t step = 0; step < frame_.elements.size(); ++step) {
        if (Supported(node) || BeamStiffness(node, plane) > 0.0) return node;
        const std::optional<int32_t> next = ContinuingColumn(node, last);
        if (!next || Released(last, node, plane) || Released(*next, node, plane)) return node;
        length += Length(*next);
        last = *next;
        node = Other(*next, node);
    }
    return node;
}

std::optional<SwayColumn> FrameGraph::ColumnOf(const std::vector<int32_t>& bars) const {
    std::vector<int32_t> elements;
    for (const int32_t bar : bars) {
        const auto found = calc_.bars.find(bar);
        if (found == calc_.bars.end()) return std::nullopt;
        for (const BarPiece& piece : found->second.pieces) elements.push_back(piece.element);
    }
    if (elements.empty()) return std::nullopt;
    const analysis::Element& first = frame_.elements[static_cast<size_t>(elements.front())];
    const analysis::Vec3& a = frame_.nodes[static_cast<size_t>(first.nodeI)].position;
    const analysis::Vec3& b = frame_.nodes[static_cast<size_t>(first.nodeJ)].position;
    Direction plane;
    plane.axis = Unit(a, b);
    if (plane.axis[2] < 0.0) {
        for (double& c : plane.axis) c = -c;
    }
    const analysis::Matrix3 axes = analysis::LocalAxes(a, b, first.gamma);
    plane.normal = {axes(1, 0), axes(1, 1), axes(1, 2)};

    // The member's lowest and highest node along its axis, and its pieces there.
    int32_t bottom = first.nodeI;
    int32_t top = first.nodeI;
    int32_t bottomPiece = elements.front();
    int32_t topPiece = elements.front();
    const auto level = [&](int32_t node) { return Dot(frame_.nodes[static_cast<size_t>(node)].position, plane.axis); };
    for (const int32_t e : elements) {
        for (const int32_t node : {frame_.elements[static_cast<size_t>(e)].nodeI, frame_.elements[static_cast<size_t>(e)].nodeJ}) {
            if (level(node) < level(bottom)) {
                bottom = node;
                bottomPiece = e;
            }
            if (level(node) > level(top)) {
                top = node;
                topPiece = e;
            }
        }
    }
    SwayColumn column;
    column.planeNormal = plane.normal;
    column.length = level(top) - level(bottom);
    bottom = WalkColumn(bottom, bottomPiece, column.length, plane);
    top = WalkColumn(top, topPiece, column.length, plane);
    column.bottom = EndAt(bottom, bottomPiece, plane);
    column.top = EndAt(top, topPiece, plane);
    column.bottomNode = bottom;
    column.topNode = top;
    if (FreeToTurn(column.bottom) && FreeToTurn(column.top)) HoldByCouple(column, bottom, bottomPiece, top, plane);
    return column;
}

bool FrameGraph::FreeToTurn(const SwayEnd& end) const {
    if (end.rigid) return false;
    if (end.hinged) return true;
    if (end.support) return !end.fixed;
    return !(end.beams > 0.0);
}

// Whether a member of the plane other than the column line, pinned or not, meets the node and
// goes on to more of the frame (a free bracket does not).
bool FrameGraph::Attached(int32_t node, const Direction& plane) const {
    for (const int32_t e : elementsAt_[static_cast<size_t>(node)]) {
        if (std::abs(Dot(Along(e, node), plane.normal)) >= kInPlane || Parallel(e, plane)) continue;
        if (elementsAt_[static_cast<size_t>(Other(e, node))].size() > 1) return true;
    }
    return false;
}

// A column line free to turn at both ends may still be held by a frame pinned to it at two or
// more points (a truss roof with hinged chords): that frame turns only as a rigid body, so it
// holds the column where it is first attached, and the column's sway length is measured to there.
void FrameGraph::HoldByCouple(SwayColumn& column, int32_t bottom, int32_t bottomPiece, int32_t top, const Direction& plane) const {
    const auto level = [&](int32_t node) { return Dot(frame_.nodes[static_cast<size_t>(node)].position, plane.axis); };
    std::optional<int32_t> lowest;
    int attachments = 0;
    int32_t node = bottom;
    std::optional<int32_t> piece = bottomPiece;
    for (size_t step = 0; piece && step < frame_.elements.size(); ++step) {
        node = Other(*piece, node);
        if (Attached(node, plane)) {
            ++attachments;
            if (!lowest) lowest = node;
        }
        if (node == top) break;
        piece = ContinuingColumn(node, *piece);
    }
    if (attachments < 2 || !lowest) return;
    column.length = level(*lowest) - level(bottom);
    column.top = SwayEnd{};
    column.top.rigid = true;
    column.topNode = *lowest;
}

SwayLength SwayBucklingLength(const SwayColumn& column, double Iy) {
    const double own = column.length > 0.0 ? Iy / column.length : 0.0;
    const auto eta = [own](const SwayEnd& end) {
        if (end.rigid) return 0.0;
        if (end.hinged) return 1.0;
        if (end.support) return end.fixed ? 0.0 : 1.0;
        return steel::BucklingLength::DistributionFactor(own, end.columns, end.beams);
    };
    SwayLength result;
    result.eta1 = eta(column.bottom);
    result.eta2 = eta(column.top);
    result.ratio = steel::BucklingLength::SwayRatio(result.eta1, result.eta2);
    result.length = column.length;
    return result;
}

}  // namespace host::detail
