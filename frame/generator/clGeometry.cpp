#include "frame/generator/clGeometry.h"

#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// The highest positions that Init sets and AllocTables sizes.
struct FixedTable {
    int32_t id;
    int32_t highest;
};
constexpr FixedTable kFixedTables[] = {
    {tableNodesL, 5},      {tableNodesR, 5},       {tableNodesClOutFr, 6}, {tableNodesBmOutFr, 6},
    {tableNodesOutFr, 8},  {tableElemsL, 4},       {tableElemsR, 4},       {tableElemsRoofL, 1},
    {tableElemsRoofR, 1},  {tableElemsAcrot, 1},   {tableElemsEaves, 1},   {tableElemsSlab, 5},
    {tableElemsCanti, 1},  {tableElemsClOutFr, 3}, {tableElemsBmOutFr, 3}, {tableElemsOutFr, 4},
    // Tables read through views: the roof nodes (0 column top, 1 ridge), the acroterium nodes
    // (0, 1 left; 2, 3 right), the eaves nodes (0, 1 left; 2, 3 right).
    {tableNodesRoofL, 2},  {tableNodesRoofR, 2},   {tableNodesAcrotL, 3},  {tableNodesEaves, 3},
};

bool IsBarTable(tableType tbl) { return tbl >= tableElemsL && tbl <= tableElemsOutFr; }

bool Within(int32_t pos, int32_t first, int32_t last) { return pos >= first && pos <= last; }

// Appends the numbers above 0 as the sub-models and the design data read them: " 7  9 ".
template <class Entry>
void AppendNumbers(std::string& text, int32_t highest, Entry entry) {
    for (int32_t pos = 0; pos <= highest; ++pos) {
        if (const int32_t number = entry(pos); number > 0) text += core::SignedIntText(number) + " ";
    }
}

// Switches the structure cache on for bar labels while it lives.
class StructureCacheLabels {
public:
    StructureCacheLabels() { RKalvo::state().gUseStructureCache = true; }
    ~StructureCacheLabels() { RKalvo::state().gUseStructureCache = false; }
    StructureCacheLabels(const StructureCacheLabels&) = delete;
    StructureCacheLabels& operator=(const StructureCacheLabels&) = delete;
};

int16_t FrameCount() { return ModGeometry::state().gFrameCount; }

}  // namespace

clGeometry::clGeometry(int16_t number) : bayNo(number) { Init(); }

void clGeometry::Init() {
    RKalvo::state().gUseStructureCache = false;
    isSym = isTruss = isEaveL = isEaveR = false;
    eaveHL = eaveHR = gammaLeft = gammaRight = 0;
    PurlinNumLeft = -1;
    caseCraneLst.clear();
    caseLiveLst.clear();

    counts.fill(-1);
    counts[tableNodesBracingWall] = 0;
    counts[tableNodesBracingRoof] = 0;
    for (const FixedTable& fixed : kFixedTables) counts[static_cast<size_t>(fixed.id)] = fixed.highest;
    counts[tableNodesSlab] = 11;
    counts[tableNodesCanti] = 3;
    counts[tableNodesClOutFrBack] = Count(tableNodesClOutFr);
    counts[tableNodesBmOutFrBack] = Count(tableNodesBmOutFr);
    counts[tableNodesOutFrBack] = Count(tableNodesOutFr);
    counts[tableElemsClOutFrBack] = Count(tableElemsClOutFr);
    counts[tableElemsBmOutFrBack] = Count(tableElemsBmOutFr);
    counts[tableElemsOutFrBack] = Count(tableElemsOutFr);

    singlePitch = false;
    heightColL = heightColR = 0;
    roofLine = {};
    slabOnLeft = slabOnRight = false;
    slabLeftZ = slabLeftFromX = slabLeftToX = slabRightZ = slabRightFromX = slabRightToX = 0;
    slabMaxSpan = -1;
    slabLevelL = slabLevelR = ridgeX = ridgeZ = acrotBaseL = acrotBaseR = postHeightL = postHeightR = 0;
    truss = TrussState();
    curFrame = 0;
    curFrameY = 0;
    bayWidth = 0;
    isColumnInfo = false;
    hasType99OuterFrame = false;
    ResetAcrotCount();
    ResetPurlinsAndBracing();
    colL.Init();
    colR.Init();
}

// Table maintenance ----------------------------------------------------------------------------

void clGeometry::RedimTable(int32_t id, int32_t count) {
    counts[static_cast<size_t>(id)] = count;
    if (count < 0) return;
    Table(id) = BayTable(count + 1, FrameCount());
}

void clGeometry::CreateNode(int32_t id, int32_t pos, double x, double z) {
    if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(curFrameY)) {
        Table(id).Set(pos, curFrame, 0);
        return;
    }
    Table(id).Set(pos, curFrame, RKalvo::AddNode({x, curFrameY, z}));
}

// The column tables grow with the levels of their line, so that a line of many levels (two
// bays' footings, slabs and roof heights) gets all its nodes and bars.
void clGeometry::AllocTables() {
    takenBars.clear();
    ownBars.clear();
    for (const FixedTable& fixed : kFixedTables) RedimTable(fixed.id, fixed.highest);
    RedimTable(tableNodesL, std::max<int32_t>(5, colL.currZ - 1));
    RedimTable(tableNodesR, std::max<int32_t>(5, colR.currZ - 1));
    RedimTable(tableElemsL, Count(tableNodesL) - 1);
    RedimTable(tableElemsR, Count(tableNodesR) - 1);
    RedimTable(tableNodesSlab, 11);
    RedimTable(tableNodesCanti, 3);
    RedimTable(tableNodesClOutFrBack, Count(tableNodesClOutFr));
    RedimTable(tableNodesBmOutFrBack, Count(tableNodesBmOutFr));
    RedimTable(tableNodesOutFrBack, Count(tableNodesOutFr));
    RedimTable(tableElemsClOutFrBack, Count(tableElemsClOutFr));
    RedimTable(tableElemsBmOutFrBack, Count(tableElemsBmOutFr));
    RedimTable(tableElemsOutFrBack, Count(tableElemsOutFr));
    claddingPanels.assign(6, 0);
    curFrame = 0;
    curFrameY = 0;
}

bool clGeometry::IsEndFrame() const { return curFrame == 0 || curFrame >= FrameCount() - 1; }

// Readers -----------------------------------------------------------------------------------------

int32_t clGeometry::getNode(tableType tbl, int32_t pos, int32_t fr) const {
    switch (tbl) {
        case tableNodesAcrotL:
            return Within(pos, 0, 1) ? Table(tableNodesAcrotL)(pos, fr) : 0;
        case tableNodesAcrotR:
            return Within(pos, 2, 3) ? Table(tableNodesAcrotL)(pos, fr) : 0;
        case tableNodesEavesL:
            return Within(pos, 0, 1) ? Table(tableNodesEaves)(pos, fr) : 0;
        case tableNodesEavesR:
            return Within(pos, 2, 3) ? Table(tableNodesEaves)(pos, fr) : 0;
        default:
            return Within(tbl, tableNodesL, tableNodesOutFr) ? Table(tbl)(pos, fr) : 0;
    }
}

// The left acroterium view answers its own bar only: position 1 (the right bar) reads as 0.
int32_t clGeometry::getElem(tableType tbl, int32_t pos, int32_t fr) const {
    if (!IsBarTable(tbl)) return -1;
    const BayTable& slab = Table(tableElemsSlab);
    switch (tbl) {
        case tableElemsAcrotL:
            return pos == 0 ? Table(tableElemsAcrot)(0, fr) : 0;
        case tableElemsAcrotR:
            return pos == 0 ? Table(tableElemsAcrot)(1, fr) : 0;
        case tableElemsEavesL:
            return pos == 0 ? Table(tableElemsEaves)(0, fr) : 0;
        case tableElemsEavesR:
            return pos == 0 ? Table(tableElemsEaves)(1, fr) : 0;
        case tableElemsSlabCol:
            return Within(pos, 0, 1) ? slab(pos, fr) : 0;
        case tableElemsSlabColL:
            return pos == 0 ? slab(pos, fr) : 0;
        case tableElemsSlabColR:
            return pos == 1 ? slab(pos, fr) : 0;
        case tableElemsSlabBeam:
            return pos >= 2 ? slab(pos, fr) : 0;
        case tableElemsSlabBeamL:
            return pos == 2 ? slab(pos, fr) : 0;
        case tableElemsSlabBeamC:
            return pos == 4 ? slab(pos, fr) : 0;
        case tableElemsSlabBeamR:
            return (pos == 3 || pos == 5) ? slab(pos, fr) : 0;
        default:
            return Table(tbl)(pos, fr);
    }
}

int32_t clGeometry::getMaxElem(tableType tbl) const {
    if (!IsBarTable(tbl)) return -1;
    if (tbl == tableElemsAcrotL || tbl == tableElemsAcrotR) return 1;
    if (tbl == tableElemsEavesL || tbl == tableElemsEavesR) return 0;
    if (Within(tbl, tableElemsSlab, tableElemsSlabBeamR)) return Count(tableElemsSlab);
    return Count(tbl);
}

int32_t clGeometry::getNodeCount(tableType tbl) const {
    if (tbl == tableNodesRoofL || tbl == tableNodesRoofR) return 2;
    if (Within(tbl, tableNodesL, tableNodesR) || Within(tbl, tableNodesTrussUChord, tableNodesTrussDiagonals) ||
        Within(tbl, tableNodesBracingWall, tableNodesOutFr)) {
        return Count(tbl);
    }
    return 0;
}

void clGeometry::AppendTableNodes(std::string& text, tableType tbl, int32_t fr) const {
    AppendNumbers(text, getNodeCount(tbl), [&](int32_t pos) { return getNode(tbl, pos, fr); });
}

void clGeometry::AppendTableElems(std::string& text, tableType tbl, int32_t fr) const {
    AppendNumbers(text, getMaxElem(tbl), [&](int32_t pos) { return getElem(tbl, pos, fr); });
}

int32_t clGeometry::getRearGableElem(tableType tbl, int32_t pos) const {
    const int32_t lastFrame = FrameCount() - 1;
    if (lastFrame < 1 || !Within(tbl, tableElemsClOutFr, tableElemsOutFr)) return 0;
    const int32_t rear = tableElemsClOutFrBack + (tbl - tableElemsClOutFr);
    return Within(pos, 0, Count(rear)) ? Table(rear)(pos, lastFrame) : 0;
}

void clGeometry::addFrameDsc(std::string& name, int16_t fr) const {
    if (FrameCount() <= 0) return;
    const int32_t frame = fr < 0 ? curFrame + 1 : fr;
    name += " F" + std::to_string(frame);
}

std::string clGeometry::getFamilySect(tableType tt) const {
    return Within(tt, tableNothing, tableEleMax) ? familySect[static_cast<size_t>(tt)] : std::string();
}

int32_t clGeometry::JoinNodes(int32_t table, int32_t pos, int16_t frame, int32_t node1, int32_t node2,
                              double gamma) {
    const generator::BarMaker asker{this, table};
    const generator::JoinedBar joined = generator::JoinNodes(node1, node2, gamma, asker);
    Table(table).Set(pos, frame, joined.bar);
    const bool beam = table == tableElemsPurlinsLB || table == tableElemsPurlinsTLB;
    if (beam && joined.maker == generator::BarMaker{this, tableElemsPurlins}) {
        // A beam on the line of one of the bay's own purlins is the stronger member: the bar is the
        // beam's, whichever was laid first.
        RecordTakenBar(tableElemsPurlins, joined.bar);
        generator::ClaimBar(node1, node2, {this, table});
    } else if (!(joined.maker == asker)) {
        RecordTakenBar(table, joined.bar);
    }
    return joined.bar;
}

void clGeometry::RecordTakenBar(int32_t table, int32_t bar) {
    if (bar <= 0) return;
    takenBars[table].insert(bar);
    ownBars.erase(table);
}

const BayTable& clGeometry::OwnBars(int32_t table) {
    const auto taken = takenBars.find(table);
    if (taken == takenBars.end()) return Table(table);
    auto [own, made] = ownBars.try_emplace(table, Table(table));
    if (made) {
        BayTable& bars = own->second;
        for (int32_t f = bars.FirstFrameInUse(); f < bars.EndFrameInUse(); ++f) {
            for (int32_t pos = 0; pos < bars.Positions(); ++pos) {
                if (taken->second.count(bars(pos, f)) > 0) bars.Set(pos, f, 0);
            }
        }
    }
    return own->second;
}

// Passes ----------------------------------------------------------------------------------------------

bool clGeometry::GetColumnInfo(ParametersCollection& Params, TypeOfStructure structType, const clColumn*) {
    isColumnInfo = true;
    ReadFrameInputs(Params);
    GenFrame(Params, ModGeometry::state().gIs3D, structType, nullptr);
    AssignProfiles(Params);
    isColumnInfo = false;
    return true;
}

bool clGeometry::Geometry(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay) {
    AllocTables();
    bayWidth = generator::ReadDouble(Params, "FrameWidth");
    isSym = generator::ReadBool(Params, "SymetricFrame");
    const bool is3D = ModGeometry::state().gIs3D;
    ReadFrameInputs(Params);
    if (is3D) {
        Gen3DBay(Params, structType, prevBay);
    } else {
        GenFrame(Params, false, structType, prevBay);
        LayOutPlaneFramePurlins(Params);
        LayOutPlaneFrameRoofBracing(Params);
    }
    // The members made so far get their attributes even when a frame failed part-way.
    return AssignBayMemberData(Params, is3D);
}

bool clGeometry::Gen3DBay(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay) {
    if (!GenFrame(Params, true, structType, prevBay)) return false;
    const double spacing = generator::ReadDouble(Params, "Espacement");
    const int16_t frames = FrameCount();
    if (generator::Above(spacing) && frames > 0) {
        for (curFrame = 1; curFrame <= frames - 1; ++curFrame) {
            curFrameY = curFrame * spacing;
            ResetAcrotCount();
            if (!GenFrame(Params, true, structType, prevBay)) return false;
        }
    }
    if (!GenPurlinsAndLongBeams(Params, prevBay)) return false;
    const bool braced = GenBracing(Params, structType);

    // A bracing model's type-99 gable frames stand under the roof bracing points, which exist only
    // now: build the first and the last frame's gable frames again.
    if (structType == str2DBracing && hasType99OuterFrame) {
        const int16_t savedFrame = curFrame;
        const double savedY = curFrameY;
        curFrame = 0;
        curFrameY = 0;
        GenOuterFrames(Params, structType);
        LinkNodePairs(tableElemsCl1OutFr, tableNodesCl1OutFr, Count(tableNodesCl1OutFr), 90, false);
        curFrame = static_cast<int16_t>(frames - 1);
        curFrameY = curFrame * spacing;
        GenOuterFrames(Params, structType);
        LinkNodePairs(tableElemsCl1OutFrBack, tableNodesCl1OutFrBack, Count(tableNodesCl1OutFrBack), 90, false);
        curFrame = savedFrame;
        curFrameY = savedY;
    }
    return braced;
}

bool clGeometry::AssignBayMemberData(ParametersCollection& Params, bool is3D) {
    ownBars.clear();  // the tables are complete now
    const StructureCacheLabels withTheBars;
    return AssignProfiles(Params) && AssignReleases(Params) && SetPurlinOffsets(Params, is3D);
}

bool clGeometry::Attributes(ParametersCollection& Params, TypeOfStructure structType, clGeometry* prevBay) {
    const bool is3D = ModGeometry::state().gIs3D;
    if (!ApplyBaySupports(Params, is3D, prevBay)) return false;
    if (generator::PreviewOnly()) return true;
    generator::GeneratorServices& services = generator::Services();
    return services.genBayLoads(*this, Params, structType, is3D) && services.setDesignCodes(*this, Params, is3D) &&
           services.assignDesignGroups(*this, Params, is3D, structType);
}

bool clGeometry::ApplyBaySupports(ParametersCollection& Params, bool is3D, clGeometry* prevBay) {
    return AssignSupports(Params, is3D, prevBay) && ApplyBrackets(Params) && SetTrussBars(Params);
}
