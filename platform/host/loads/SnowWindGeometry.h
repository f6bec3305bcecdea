#pragma once

// The parts of a building that take the snow and wind method's loads: the frame's outline, the bars and
// claddings on it and the gable columns. Used by SnowWindMethod.cpp only.

#include "platform/host/model/StructureModel.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host::SnowWindMethod {

inline constexpr double kTolerance = 1e-6;

// HostError naming the input that does not allow a run.
[[noreturn]] void Refuse(const std::string& what);

// One straight piece of the frame's outline in its plane (x across, z up), with its outward normal.
struct Segment {
    double ax = 0, az = 0, bx = 0, bz = 0;
    double nx = 0, nz = 0;  // outward unit normal
    bool wall = false;      // vertical: a wall; otherwise a roof slope
    bool canopy = false;    // walked out and back, not vertical: an eaves canopy (normal upwards)
    double angle = 0;       // a roof slope's angle to the horizontal, degrees
    double MidHeight(double ground) const { return (az + bz) / 2 - ground; }
};

struct Outline {
    std::vector<Segment> segments;
    double ground = 0;
    double height = 0;
    double left = 0;
    double width = 0;
};

// The contour walks from the foot of the first column up, over the roofs and down the last
// column, so the outside lies to the left of the walk. Pieces walked twice (an acroterium or an
// eaves canopy, out and back) stand in the wind on both faces and take no load.
Outline ReadOutline(const detail::StructureModel& model, const std::string& contour);

// The claddings (planar objects) of a 3D model that lie on a wall, a roof slope or a canopy of the
// outline (every corner on the piece, whatever its place along the building), by piece. Those
// pieces take their loads on the claddings, which the analysis carries to the bars beneath.
using CladPieces = std::map<const Segment*, std::vector<int32_t>>;
CladPieces Claddings(const detail::StructureModel& model, const Outline& outline);

// A bar of the outline and the width of building it carries.
struct LoadedBar {
    int32_t number = 0;
    const Segment* segment = nullptr;
    double width = 0;
    double y = 0;  // the frame's place along the building
    // The largest dimension of the surface whose wind the bar carries, by which the size
    // reduction factor is read: the frame's face for a frame's bar, the span and the band of a purlin.
    double surface = 0;
};

// The largest dimension of the frame's face, the surface whose wind a frame carries.
inline double FrameSurface(const Outline& outline) { return std::max(outline.width, outline.height); }

// The largest dimension of the surface that the members under a clad piece carry: the purlins'
// (the smallest of them, so that none takes less wind than its own) where purlins rest on the
// piece, else the frames'.
using CladSurfaces = std::map<const Segment*, double>;

// The bars that carry the loads of the outline's pieces, with the width each carries: the frames' bars
// in the plane of the outline, and where purlins rest on a roof piece, the purlins instead of the
// rafters. A clad piece loads its claddings instead, and `cladSurfaces` takes the surfaces their
// members carry.
std::vector<LoadedBar> LoadedBars(const detail::StructureModel& model, const detail::SnowWindSettings& s, const Outline& outline,
                                  const CladPieces& clad, CladSurfaces& cladSurfaces);

// A bar of a column standing in a gable wall, with the area of wall it carries per metre of its
// length.
struct GableColumn {
    int32_t number = 0;
    double areaPerMetre = 0;
    double outwardY = 0;  // -1 in the front wall, +1 in the rear wall
    double midHeight = 0;
    double surface = 0;  // the largest dimension of its strip: its width or the column's height
};

// The gable-wall columns of the end frames of a 3D building: each carries the strip of the gable
// from halfway to its neighbour on one side to halfway to its neighbour on the other (the outer
// ones up to the building's edge), from the ground up to the roof, the gable's triangle included;
// a column made of several bars shares its strip among them by their lengths.
std::vector<GableColumn> GableColumns(const detail::StructureModel& model, const detail::SnowWindSettings& s,
                                      const Outline& outline);

}  // namespace host::SnowWindMethod
