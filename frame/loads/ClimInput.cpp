// What the host's snow and wind generator is given: the outline of the frame, the building's
// dimensions, the site and climate settings and the frames' bars.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "frame/loads/ModLoads.h"
#include "framework/hostlink/ListText.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/model/SnowWindGenerator.h"
#include "platform/host/model/Structure.h"

#include <algorithm>

namespace ModLoads {

namespace {

using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadText;

// The index of the first level of a column line at or above z; currZ when there is none. A level
// that the line holds gives its own index.
int32_t LevelIndexFrom(const clColumn& col, double z) {
    // A level found exactly wins; a negative result means that the line does not hold z. The
    // search below relies on ascending levels: with levels 0, 3 and 6, a z of 4 gives 2, and a z
    // of 7 gives 3, which is currZ.
    const int32_t found = col.getZpos(z);
    if (found >= 0) return found;
    int32_t j = 0;
    while (j < col.currZ && col.getNode(static_cast<int16_t>(j)) < z) ++j;
    return j;
}

// True where the walk up or down a column line passes an eaves between levels j - 1 and j.
bool EavesBetween(const clColumn& col, int32_t j, double eavesZ) {
    // The lower bound is strict and the upper one is not, so on ascending levels an eaves height
    // matches one step at most: an eaves at 3 belongs to the step that ends at 3, not to the one
    // that starts there. Level 0 has no step below it.
    return j > 0 && col.getNode(static_cast<int16_t>(j - 1)) < eavesZ && col.getNode(static_cast<int16_t>(j)) >= eavesZ;
}

// Goes out to the tip and returns the same way, so that the outline continues from where it left.
// With nodes 10 and 11 and two empty positions it adds 10 11 10: the empty places are dropped, and
// so is the second 11 in a row.
void AppendOutAndBack(std::string& contour, const clGeometry& bay, tableType table, ContourWalk& walk) {
    for (int32_t pos : {0, 1, 2, 3, 3, 2, 1, 0}) AppendContourNode(contour, bay.getNode(table, pos, 0), walk);
}

}  // namespace

// Every node of the outline goes through here, so callers may offer empty positions and repeated
// nodes freely. Only a node that is really written becomes walk.last, which lets a repeat be
// recognised across skipped positions.
void AppendContourNode(std::string& contour, int32_t node, ContourWalk& walk) {
    if (node <= 0 || node == walk.last || node == walk.skip) return;
    hostlink::AppendToList(contour, node);
    walk.last = node;
}

// The caller's walk is carried on, so an eaves that begins at the column node just written does
// not repeat it.
void AppendEaveContour(std::string& contour, const clGeometry& bay, tableType eaveTable, ContourWalk& walk) {
    AppendOutAndBack(contour, bay, eaveTable, walk);
}

// Lists the nodes of the outline from the foot of the first left column, over the roofs of all
// bays, to the foot of the last right column. One ContourWalk serves all bays, so a node that ends
// one bay and begins the next is written once.
std::string GetFrameContour(int16_t bayCount) {
    ContourWalk walk;
    std::string contour;
    // The first bay starts at the foot of its column line. For later bays it is the level at which
    // the previous roof arrives.
    int32_t start = 0;
    for (int16_t i = 1; i <= bayCount; ++i) {
        const clGeometry* bay = ModGeometry::BayGeom(i);
        if (!bay) continue;
        const clGeometry& g = *bay;
        for (int32_t j = start; j <= g.colL.currZ - 1; ++j) {
            // The eaves comes before the node of level j because it meets the column at or below
            // that level on the way up.
            if (g.isEaveL && EavesBetween(g.colL, j, g.eaveHL)) AppendEaveContour(contour, g, tableNodesEavesL, walk);
            AppendContourNode(contour, g.getNode(tableNodesL, j), walk);
        }
        AppendOutAndBack(contour, g, tableNodesAcrotL, walk);
        // Down from the line's top to the roof; a roof level that the line does not hold stops the
        // descent at the roof's height.
        for (int32_t j = g.colL.currZ - 1; j >= 0 && g.colL.getNode(static_cast<int16_t>(j)) > g.colL.heightRoofR;
             --j) {
            AppendContourNode(contour, g.getNode(tableNodesL, j), walk);
        }
        if (g.isTruss) {
            for (int32_t pos = 0; pos <= g.getNodeCount(tableNodesTrussUChord); ++pos) {
                AppendContourNode(contour, g.getNode(tableNodesTrussUChord, pos), walk);
            }
        } else {
            // Both roof tables run from the column to the ridge, so the right one is read
            // backwards. With 5 and 6 on the left and 8 and 6 on the right the outline gets 5 6 8,
            // the shared ridge node once.
            for (int32_t pos : {0, 1, 2}) AppendContourNode(contour, g.getNode(tableNodesRoofL, pos), walk);
            for (int32_t pos : {2, 1, 0}) AppendContourNode(contour, g.getNode(tableNodesRoofR, pos), walk);
        }
        // An index into this bay's right column line, used next on the left line of the following
        // bay, so the two must list the same levels. With a truss height on that side the start
        // lies past the last level, and the climb adds no nodes.
        start = g.colR.heightTrussL > 0 ? g.colR.currZ : LevelIndexFrom(g.colR, g.colR.heightRoofL);
        // Only the last bay goes down its right column line; inner lines are left at roof level
        // for the next bay.
        if (i != bayCount) continue;

        AppendOutAndBack(contour, g, tableNodesAcrotR, walk);
        for (int32_t j = g.colR.currZ - 1; j >= 0; --j) {
            if (g.isEaveR && EavesBetween(g.colR, j, g.eaveHR)) {
                // The column node written just before the eaves is not written again after it.
                const int32_t beforeEaves = walk.last;
                AppendEaveContour(contour, g, tableNodesEavesR, walk);
                walk.skip = beforeEaves;
            }
            AppendContourNode(contour, g.getNode(tableNodesR, j), walk);
            // The skip holds for one node only. Left set, it would also drop that node at a later
            // level; 0 matches nothing, since only positive numbers get that far.
            walk.skip = 0;
        }
    }
    return contour;
}

// Copies the site, opening, wind and snow settings from the parameters. One switch,
// "ManualWindSnow", decides for the wind and for both snow pressures whether the host works them
// out or takes the typed values.
void SetClimParams(ParametersCollection& Params, const host::SnowWindGenerator& generator) {
    const host::SnowWindParameters p = generator.Parameters();
    int32_t site = host::Site::Protected;
    // The tests run in rising order and the last one that is on wins: exposed over normal, normal
    // over covered. With none on, the site stays protected.
    if (ReadBool(Params, "SiteCovered")) site = host::Site::Protected;
    if (ReadBool(Params, "SiteNormal")) site = host::Site::Normal;
    if (ReadBool(Params, "SiteExposed")) site = host::Site::Exposed;
    p.SetSite(site);
    p.SetAltitude(ReadDouble(Params, "Altitude"));
    for (const auto& [wall, name] : {std::pair{host::Wall::Front, "Front"}, {host::Wall::Rear, "Rear"},
                                     {host::Wall::Left, "Left"}, {host::Wall::Right, "Right"}}) {
        p.SetDoor(wall, ReadBool(Params, std::string("Door") + name));
        // Both permeabilities are passed only for a wall with a door; for the others the generator
        // keeps what it has.
        if (!p.Door(wall)) continue;
        // The parameter names are put together from the wall's name, such as "DoorFrontPerme" and
        // "PermeabilityFrontWall". A search for the full name will not find this place.
        p.SetDoorPermeability(wall, ReadDouble(Params, std::string("Door") + name + "Perme"));
        p.SetWallPermeability(wall, ReadDouble(Params, std::string("Permeability") + name + "Wall"));
    }
    // The choice is stored as the caption that was shown, so it is compared with the caption for
    // constant wind. Whatever differs from that text counts as variable.
    p.SetVariableWindPressure(ReadText(Params, "WindPressureType") != hostlink::Caption("LblWindConst"));
    const bool manual = ReadBool(Params, "ManualWindSnow");
    p.SetAutomaticWindPressure(!manual);
    // The host makes the normal wind and the combinations the extreme one from it (1.75 times,
    // NV65): a pressure typed while the page shows the extreme wind is taken back to the normal.
    constexpr double kExtremeOverNormalWind = 1.75;
    const double typed = ReadDouble(Params, "ManualWindPressure");
    // With the normal wind shown the typed pressure goes through unchanged; otherwise 1050 is
    // handed on as 600.
    if (manual) p.SetWindPressure(ReadBool(Params, "NormalWind") ? typed : typed / kExtremeOverNormalWind);
    p.SetCoastalArea(ReadBool(Params, "CoastalArea"));
    p.SetAutomaticDelta(!ReadBool(Params, "DeltaCoef"));
    // A typed coefficient is passed only after the automatic one has been switched off.
    if (!p.AutomaticDelta()) p.SetDelta(ReadDouble(Params, "DeltaCoefficient"));
    p.SetCeCiMinimum(ReadBool(Params, "CeCiMinimum"));
    p.SetWindRegion(ReadText(Params, "WindCanton"));
    p.SetSnowRegion(ReadText(Params, "SnowCanton"));
    p.SetSnowRedistribution(ReadBool(Params, "SnowRedistribution"));
    p.SetAutomaticExtremeSnow(!manual);
    if (manual) p.SetExtremeSnowPressure(ReadDouble(Params, "ManualExtrSnowPressure"));
    p.SetAutomaticNormalSnow(!manual);
    if (manual) p.SetNormalSnowPressure(ReadDouble(Params, "ManualSnowPressrue"));
}

// Each frame's description collects the bars of all bays from left to right, which is why the bays
// form the inner loop. Frames count from 0 in the bay tables and from 1 in the descriptions.
void SetClimBayStructures(host::FrameDescriptions& frames, int16_t bayCount) {
    const int16_t frameCount = ModGeometry::state().gFrameCount;
    frames.SetCount(frameCount);
    for (int32_t f = 0; f < frameCount; ++f) {
        host::FrameDescription& description = frames.Frame(f + 1);
        for (int16_t bay = 1; bay <= bayCount; ++bay) {
            if (const clGeometry* g = ModGeometry::BayGeom(bay)) g->climSetBayStructure(description, f);
        }
    }
}

// Gives the generator the outline, the dimensions and the settings before Run, and in 3D the
// frames' bars after it. Without snow and wind, or without a structure, it does nothing and still
// reports success.
bool CreateClimLoads(ParametersCollection& Params, bool is3D, int16_t bayCount) {
    const bool snow = ReadBool(Params, "Snow");
    const bool wind = ReadBool(Params, "Wind");
    if (!snow && !wind) return true;
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return true;
    const host::SnowWindGenerator generator = structure->Cases().SnowWind();
    generator.SetContour(GetFrameContour(bayCount));
    generator.SetLength(ReadDouble(Params, "Length"));
    generator.SetSpacing(ReadDouble(Params, "Espacement"));
    generator.SetSwitch(1, true);
    generator.SetSwitch(2, true);
    generator.SetSnow(snow);
    generator.SetWind(wind);
    SetClimParams(Params, generator);
    generator.Run();
    if (is3D) {
        host::FrameDescriptions frames;
        SetClimBayStructures(frames, bayCount);
        generator.SetFrames(frames);
    }
    return true;
}

}  // namespace ModLoads

// Adds one bar to a frame's description, with the purlins that rest on it. A toPos of 0 stands for
// no purlins, so a range that ends at 0 is empty as well.
void clGeometry::AddClimBayElement(host::FrameDescription& fr, int32_t bar, bool wallColumn, bool gable,
                                   tableType purlinTable, int32_t fromPos, int32_t toPos, int32_t f) const {
    // An empty table position arrives as 0 and adds no element, so callers can run over whole
    // tables.
    if (bar <= 0) return;
    // Elements count from 1, so the place after the current count is the new one.
    host::FrameElement& element = fr.Element(fr.Count() + 1);
    element.SetWallColumn(wallColumn);
    element.SetGable(gable);
    std::vector<int32_t> purlins;
    if (toPos != 0) {
        for (int32_t k = fromPos; k <= toPos; ++k) {
            // A position beyond the table holds no purlin.
            if (const int32_t purlin = getElem(purlinTable, k, f); purlin > 0) purlins.push_back(purlin);
        }
    }
    // Only the purlins actually found are counted, so gaps in the table leave no empty entries.
    element.SetPurlinCount(static_cast<int32_t>(purlins.size()));
    for (size_t i = 0; i < purlins.size(); ++i) element.SetPurlin(static_cast<int32_t>(i + 1), purlins[i]);
    element.SetBar(bar);
}

// highest is a position, not a number of entries, and is included. The purlin table is never read
// here because toPos is 0.
void clGeometry::AddClimBayElements(host::FrameDescription& fr, int32_t table, int32_t highest, int32_t f,
                                    bool wallColumn, bool gable) const {
    for (int32_t pos = 0; pos <= highest; ++pos) {
        AddClimBayElement(fr, Table(table)(pos, f), wallColumn, gable, tableNothing, 0, 0, f);
    }
}

// Enters this bay's bars of frame f: eaves, left columns, roof, right columns, and on the first
// and last frame the gable bars.
bool clGeometry::climSetBayStructure(host::FrameDescription& fr, int32_t f) const {
    const int16_t frames = ModGeometry::state().gFrameCount;
    // The columns of the first and the last frame are marked as wall columns, those of inner
    // frames are not.
    const bool endFrame = f == 0 || f == frames - 1;
    auto bar = [&](tableType table, int32_t pos, bool wallColumn = false, int32_t fromPos = 0, int32_t toPos = 0) {
        AddClimBayElement(fr, getElem(table, pos, f), wallColumn, false, tableElemsPurlins, fromPos, toPos, f);
    };
    if (isEaveL || isEaveR) {
        for (int32_t pos = 0; pos <= getMaxElem(tableElemsEaves); ++pos) bar(tableElemsEaves, pos);
    }
    // The left columns depend on addAttrib while the right ones are always entered, so a line
    // between two bays can be entered once, as the right columns of the bay before it.
    if (colL.addAttrib) {
        for (int32_t pos = 0; pos <= getMaxElem(tableElemsL); ++pos) bar(tableElemsL, pos, endFrame);
        bar(tableElemsAcrotL, 0);
    }
    const int32_t lastPurlin = getMaxElem(tableElemsPurlins);
    if (isTruss) {
        for (int32_t c = 0; c <= std::min(lastPurlin, getMaxElem(tableElemsTrussUChord)); ++c) {
            // Each chord bar carries the purlins at its two ends: bar 3 takes purlins 3 and 4.
            bar(tableElemsTrussUChord, c, false, c, c + 1);
        }
    } else {
        for (int32_t pos = 0; pos <= getMaxElem(tableElemsRoofL); ++pos) bar(tableElemsRoofL, pos);
        for (int32_t pos = getMaxElem(tableElemsRoofR); pos >= 0; --pos) bar(tableElemsRoofR, pos);
        // The purlin positions run on from the left slope to the right. With lastLeftPurlinPos 4
        // and lastPurlin 9, the left rafter gets 0 to 4 and the right one 5 to 9; under a single
        // pitch the left one gets 0 to 5.
        bar(tableElemsRoofL, 0, false, 0, singlePitch ? lastLeftPurlinPos + 1 : lastLeftPurlinPos);
        if (!singlePitch) bar(tableElemsRoofR, 0, false, lastLeftPurlinPos + 1, lastPurlin);
    }
    for (int32_t pos = 0; pos <= getMaxElem(tableElemsR); ++pos) bar(tableElemsR, pos, endFrame);
    bar(tableElemsAcrotR, 0);

    // The four element tables of one gable wall. They are filled by position below, so the order
    // of the fields matters.
    struct GableTables {
        int32_t columns, innerColumns, beams, frame;
    };
    // All gable bars carry the gable mark, but only the two kinds of columns are also wall
    // columns.
    auto gable = [&](const GableTables& t) {
        AddClimBayElements(fr, t.columns, Count(t.columns), f, true, true);
        AddClimBayElements(fr, t.innerColumns, Count(t.innerColumns), f, true, true);
        AddClimBayElements(fr, t.beams, Count(t.beams), f, false, true);
        AddClimBayElements(fr, t.frame, Count(t.frame), f, false, true);
    };
    if (f == 0) gable({tableElemsClOutFr, tableElemsCl1OutFr, tableElemsBmOutFr, tableElemsOutFr});
    // A separate test and not an else: when there is only one frame it is both the first and the
    // last and takes the bars of both gables.
    if (f == frames - 1) {
        gable({tableElemsClOutFrBack, tableElemsCl1OutFrBack, tableElemsBmOutFrBack, tableElemsOutFrBack});
    }
    return true;
}
