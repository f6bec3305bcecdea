#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "framework/params/ParametersCollection.h"

#include <algorithm>
#include <cmath>

// The size of a building before its geometry pass, from each bay's column lines, truss, frame
// parts and purlin options, counted as the generators make them: per frame the column lines (the
// bay on the left makes a shared one), the roof or the truss, the slabs, eaves and cantilever; per
// span the purlins and the longitudinal beams. Bracing and gable frames, a few members per bay, are
// left out. The estimate is a hint only: the structure cache holds any number of nodes and bars.

namespace ModGeometry {

namespace {

using generator::Above;
using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadInt;

// The nodes and bars of one column line in one frame: a node per level and acroterium level, a bar
// between neighbouring levels and one for the acroterium.
ModelSize ColumnLine(const clColumn& line) {
    const int64_t levels = std::max<int64_t>(line.currZ, 0);
    const int64_t parapet = std::max<int64_t>(line.currAZ, 0);
    return {levels + parapet, std::max<int64_t>(levels - 1, 0) + (parapet > 1 ? 1 : 0)};
}

struct RoofSize {
    ModelSize frame;          // per frame
    int64_t purlinLines = 0;  // purlin lines along the building
};

// The two chords and the web of a truss of `fields` fields (both halves): type 3 divides the finer
// chord into 2 n - 2 per half and sets a post and two diagonals per field, type 2 a diagonal, the
// other types a post and a diagonal.
RoofSize Truss(int16_t type, int64_t fields, int64_t halves) {
    const int64_t fine = type == 3 ? std::max<int64_t>(2 * fields - 2 * halves, 0) : fields;
    const int64_t web = fields * (type == 3 ? 3 : type == 2 ? 1 : 2);
    RoofSize roof;
    roof.frame = {fine + fields + 2, fine + fields + web};
    roof.purlinLines = fields + 1;  // the upper chord's nodes
    return roof;
}

// The roof of one frame and the number of its purlin lines: a truss, or two rafters meeting at a
// ridge node (one rafter up to the high column under a single pitch).
RoofSize Roof(ParametersCollection& Params) {
    const bool singlePitch = ReadBool(Params, "SinglePitchRoof");
    if (ReadBool(Params, "Truss")) {
        const int64_t left = std::max<int16_t>(ReadInt(Params, "NumberOfFields"), 0);
        const int64_t right = singlePitch ? 0 : std::max<int16_t>(ReadInt(Params, "NumberOfRightFields"), 0);
        return Truss(ReadInt(Params, "TrussType"), left + right, singlePitch ? 1 : 2);
    }
    RoofSize roof;
    roof.frame = singlePitch ? ModelSize{0, 1} : ModelSize{1, 2};
    if (!ReadBool(Params, "PurlinsAvailable")) return roof;
    if (ReadBool(Params, "DefineByPurlinNo")) {
        // A symmetric frame's right slope takes the left slope's number.
        const int16_t left = ReadInt(Params, "NumberOfPurlinsLeft");
        const int16_t right = ReadBool(Params, "SymetricFrame") ? left : ReadInt(Params, "NumberOfPurlinsRight");
        roof.purlinLines = std::max<int64_t>(left, 1) + (singlePitch ? 0 : std::max<int64_t>(right, 1));
    } else {
        // The slopes' length over the spacing; a slope of no spacing has its eaves and top purlin.
        const double spacing = ReadDouble(Params, "PurlinsEspacementLeft");
        const double slopes = ReadDouble(Params, "FrameWidth") / std::max(std::cos(ReadDouble(Params, "RoofAngle")), 0.1);
        roof.purlinLines = Above(spacing) ? static_cast<int64_t>(slopes / spacing) + 2 : 4;
    }
    return roof;
}

// The slabs and the cantilever of a frame that is no gable frame.
ModelSize InnerFrameParts(ParametersCollection& Params) {
    ModelSize parts;
    if (ReadBool(Params, "Slab") || ReadBool(Params, "LeftSlab") || ReadBool(Params, "RightSlab")) parts = {6, 5};
    if (ReadBool(Params, "Cantilever")) parts = {parts.nodes + 4, parts.bars + 2};
    return parts;
}

// The column lines, the roof and the eaves of every frame.
ModelSize FrameParts(ParametersCollection& Params, const clGeometry& bay, const RoofSize& roof) {
    ModelSize frame = roof.frame;
    for (const char* eaves : {"LeftEaves", "RightEaves"}) {
        if (ReadBool(Params, eaves)) frame = {frame.nodes + 2, frame.bars + 1};
    }
    for (const clColumn* line : {&bay.colL, &bay.colR}) {
        if (line == &bay.colL && !bay.colL.addAttrib) continue;  // the bay on the left made it
        const ModelSize column = ColumnLine(*line);
        frame = {frame.nodes + column.nodes, frame.bars + column.bars};
    }
    return frame;
}

// The purlins of a truss roof that stand beside a beam on a chord node, on nodes of their own in
// every frame: beside each eaves beam, and on each side of a ridge beam on a two-slope roof.
int64_t TrussPurlinsBesideBeams(ParametersCollection& Params) {
    if (!ReadBool(Params, "Truss") || !ReadBool(Params, "PurlinsAvailable")) return 0;
    const int64_t eaves = ReadBool(Params, "LongitudinalBeam") ? 2 : 0;
    const int64_t ridge = ReadBool(Params, "TopLongitudinalBeam") ? (ReadBool(Params, "SinglePitchRoof") ? 1 : 2) : 0;
    return eaves + ridge;
}

ModelSize Bay(ParametersCollection& Params, const clGeometry& bay, int64_t frames) {
    const RoofSize roof = Roof(Params);
    const ModelSize frame = FrameParts(Params, bay, roof);
    // A 3D building's first and last frames are gable frames.
    const ModelSize inner = InnerFrameParts(Params);
    const int64_t innerFrames = frames > 1 ? std::max<int64_t>(frames - 2, 0) : 1;
    ModelSize size{frames * frame.nodes + innerFrames * inner.nodes, frames * frame.bars + innerFrames * inner.bars};
    if (frames > 1) {
        // Rafter purlins stand on nodes of their own; a truss's stand on its chord nodes but beside
        // its beams.
        const int64_t beams =
            (ReadBool(Params, "LongitudinalBeam") ? 2 : 0) + (ReadBool(Params, "TopLongitudinalBeam") ? 1 : 0);
        size.nodes += frames * (ReadBool(Params, "Truss") ? TrussPurlinsBesideBeams(Params) : roof.purlinLines);
        size.bars += (frames - 1) * (roof.purlinLines + beams);
    }
    return size;
}

}  // namespace

ModelSize EstimateModelSize(ParametersCollection& Params) {
    const State& s = state();
    const params::CurrentBayScope keepCurrentBay(Params);
    ModelSize size;
    for (int16_t bay = 1; bay <= s.gBayCount && static_cast<size_t>(bay) < s.gBayGeoms.size(); ++bay) {
        if (!s.gBayGeoms[static_cast<size_t>(bay)]) continue;
        Params.mBay = bay;
        const ModelSize one = Bay(Params, *s.gBayGeoms[static_cast<size_t>(bay)], s.gFrameCount);
        size = {size.nodes + one.nodes, size.bars + one.bars};
    }
    return size;
}

}  // namespace ModGeometry
