// The load cases, cladding panels and project codes of one bay.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/core/Variant.h"
#include "platform/host/loads/CombinationRules.h"
#include "platform/host/model/Codes.h"

#include <cmath>
#include <initializer_list>

namespace {

using generator::ReadBool;
using generator::ReadDouble;

// The one tolerance of these loads, asked of RKalvo at each call. A load whose size does not
// exceed it creates neither case nor record, and an eaves no longer than it gets no cladding
// panel.
double Eps() { return core::CDbl(RKalvo::DefaultEps()); }

// The surface loads of one kind (dead or live), 0 where the surface is switched off.
struct SurfaceLoads {
    double roof = 0;
    double eaves = 0;
    double leftSlab = 0;
    double rightSlab = 0;
};

// The value is read only when its switch is on, so a figure left in the parameters behind a
// switched-off surface never reaches the model.
double SurfaceLoad(ParametersCollection& Params, const char* onOff, const char* value) {
    return ReadBool(Params, onOff) ? ReadDouble(Params, value) : 0;
}

// The values fill SurfaceLoads by position, so each return must keep the order of its fields:
// roof, eaves, left slab, right slab. The names are close: "LiveLoadLeftSlab" is a switch,
// "LiveLoadLeft" the load it governs.
SurfaceLoads ReadSurfaceLoads(ParametersCollection& Params, bool isLive) {
    if (isLive) {
        return {SurfaceLoad(Params, "LiveLoadRoof", "RoofLiveLoad"), SurfaceLoad(Params, "LiveLoadEaves", "EavesLiveLoad"),
                SurfaceLoad(Params, "LiveLoadLeftSlab", "LiveLoadLeft"),
                SurfaceLoad(Params, "LiveLoadRightSlab", "LiveLoadRight")};
    }
    return {SurfaceLoad(Params, "DeadLoadRoof", "RoofDeadLoad"), SurfaceLoad(Params, "DeadLoadEaves", "EavesDeadLoad"),
            SurfaceLoad(Params, "DeadLoadLeftSlab", "DeadLoadLeft"),
            SurfaceLoad(Params, "DeadLoadRightSlab", "DeadLoadRight")};
}

// The three components of one end of a crane: across the frame, along the building, vertical.
struct CraneForces {
    double horizontal = 0;
    double longitudinal = 0;
    double vertical = 0;
    // An exact comparison with zero: the smallest entry on either end is enough for the crane
    // cases to be made.
    bool Any() const { return horizontal != 0 || longitudinal != 0 || vertical != 0; }
};

// A nodal force against the crane's forces (they push down and outwards on the bracket tip).
void AddCraneForce(const std::optional<host::LoadCase>& loadCase, int32_t tip, const CraneForces& forces) {
    // A tip of 0 or less means that this side has no bracket, so a frame with one bracket loads
    // that one only.
    if (tip <= 0) return;
    const auto record = RKalvo::AddNodalForceRecord(loadCase, -forces.horizontal, -forces.longitudinal, -forces.vertical);
    if (record) record->Objects().ReadText(core::SignedIntText(tip));
}

}  // namespace

// GenCarriedWeights writes into the first case of gDeadCaseList, the self-weight case. It runs
// before the surface loads so that, should the list still be empty, it cannot take this bay's own
// dead-load case for it. The dead pass comes before the live one, and the result returned is that
// of the live pass.
bool clGeometry::GenBayLoads(ParametersCollection& Params, TypeOfStructure structType, bool is3D) {
    if (structType != str2DPurling) GenCraneLoads(Params, is3D);
    if (!is3D) GenCarriedWeights(Params);
    GenDeadLiveLoads(Params, false, is3D);
    return GenDeadLiveLoads(Params, true, is3D);
}

// Makes two live cases for each frame with a bracket, one per end position of the crane. With a
// maximum vertical force of 100 and a minimum of 20, P1 puts -100 on the left tip and -20 on the
// right one, and P2 swaps them.
bool clGeometry::GenCraneLoads(ParametersCollection& Params, bool is3D) {
    const int16_t frames = ModGeometry::state().gFrameCount;
    const BayTable& brackets = Table(tableNodesCanti);
    // The gable frames of a 3D building carry no brackets: frame 1 stands for the bay.
    const int32_t sample = is3D ? 1 : 0;
    // A 3D building with fewer than two frames has no frame 1 to sample.
    if (is3D && frames < 2) return true;
    // Positions 1 and 3 of the bracket table hold the left and the right tip node. With neither in
    // the sampled frame, the bay has no crane.
    if (brackets(1, sample) <= 0 && brackets(3, sample) <= 0) return true;

    // The force along the building counts in 3D only; a plane frame gets 0 for it even when the
    // parameter is filled in.
    const CraneForces maxForces{ReadDouble(Params, "MaxHorizCraneForce"),
                                is3D ? ReadDouble(Params, "MaxHorizLongCraneForce") : 0,
                                ReadDouble(Params, "MaxVertCraneForce")};
    const CraneForces minForces{ReadDouble(Params, "MinHorizCraneForce"),
                                is3D ? ReadDouble(Params, "MinHorizLongCraneForce") : 0,
                                ReadDouble(Params, "MinVertCraneForce")};
    // Without this check, brackets with no crane forces would still leave two empty cases per
    // frame.
    if (!maxForces.Any() && !minForces.Any()) return true;

    for (int16_t frame = 0; frame < frames; ++frame) {
        const int32_t leftTip = brackets(1, frame);
        const int32_t rightTip = brackets(3, frame);
        // Frames without brackets, such as the gables of a 3D building, are passed over one by
        // one; the sample above only settled whether to go on.
        if (leftTip <= 0 && rightTip <= 0) continue;
        std::string frameName = hostlink::NoteCaption("lbLabelCaseCrane");
        // Frames are counted from 0 here and from 1 in the case names.
        addFrameDsc(frameName, static_cast<int16_t>(frame + 1));
        ModGeometry::AppendBayNo(frameName, bayNo);
        // The crane at its left (P1), then at its right end position (P2): each case names its own
        // position, so that the note and the combinations tell the two apart.
        int position = 0;
        // Each pair gives the forces on the left and on the right tip. The maximum goes left in P1
        // and right in P2, so the order of the pairs fixes what P1 and P2 mean.
        for (const auto& [left, right] : {std::pair{maxForces, minForces}, std::pair{minForces, maxForces}}) {
            const std::string name = frameName + " P" + std::to_string(++position);
            const auto loadCase = RKalvo::CreateSimpleCase(host::CaseNature::Live, name, caseCraneLst);
            AddCraneForce(loadCase, leftTip, left);
            AddCraneForce(loadCase, rightTip, right);
        }
    }
    return true;
}

// Run once for the dead loads and once for the live loads. The dead loads of all surfaces share
// one case, while each live surface gets its own. A case is made only when a load is about to be
// written, so loadCase may still be empty after a surface has been handled.
bool clGeometry::GenDeadLiveLoads(ParametersCollection& Params, bool isLive, bool is3D) {
    const int32_t nature = isLive ? host::CaseNature::Live : host::CaseNature::Dead;
    auto caseName = [this, isLive] {
        std::string name = hostlink::NoteCaption(isLive ? "lbLabelCaseLive" : "lbLabelCaseDead");
        ModGeometry::AppendBayNo(name, bayNo);
        return name;
    };
    std::string name = caseName();
    std::string caseList;
    std::optional<host::LoadCase> loadCase;
    SurfaceLoads loads = ReadSurfaceLoads(Params, isLive);

    // A roof's and an eave's live load is the imposed load of a roof accessible for maintenance
    // only (category H), which never acts with snow or wind; a slab's is a floor's.
    const auto markRoof = [&loadCase, isLive](bool roof) {
        // A surface with no load leaves loadCase empty, and then there is nothing to mark.
        if (isLive && roof && loadCase) loadCase->SetCategory(host::CombinationRules::kRoofImposedCategory);
    };
    if (is3D) {
        // The dead and the live pass load the same panels. The flag keeps the second pass from
        // creating them again.
        if (!claddingsMade) GenCladdings(Params);
        // A slot that does not exist gives 0, which AddPanelLoad takes as no panel.
        auto panel = [this](size_t slot) { return slot < claddingPanels.size() ? claddingPanels[slot] : 0; };
        // The slot numbers must match those GenCladdings stores into: 0 and 1 the roof slopes, 2
        // and 3 the left and right eaves, 4 and 5 the left and right slab. A single-pitch roof
        // fills slot 0 only.
        const struct {
            double value;
            int32_t panel1;
            int32_t panel2;
            bool roof;
        } surfaces[] = {{loads.roof, panel(0), panel(1), true},
                        {loads.eaves, panel(2), panel(3), true},
                        {loads.leftSlab, panel(4), 0, false},
                        {loads.rightSlab, panel(5), 0, false}};
        for (const auto& surface : surfaces) {
            // Live loads of different surfaces act independently: one case each.
            if (isLive) {
                // Emptying loadCase makes AddPanelLoad open a new case for this surface. In the
                // dead pass it is kept, so the first loaded surface opens the case and the others
                // join it.
                loadCase.reset();
                name = caseName();
            }
            AddPanelLoad(caseList, surface.value, name, nature, loadCase, surface.panel1, surface.panel2);
            // This has to follow AddPanelLoad, which creates the case to be marked.
            markRoof(surface.roof);
        }
    } else if (isLive) {
        // As in 3D, each surface's live load is a case of its own.
        const double spacing = ReadDouble(Params, "Espacement");
        // Each row carries the load of one surface and zeros for the rest, so one call of
        // GenFrameLineLoads writes that surface alone. The first four fields stand in the order of
        // its parameters.
        const struct {
            double roof, leftSlab, rightSlab, eaves;
            bool isRoof;
        } surfaces[] = {{loads.roof, 0, 0, 0, true},
                        {0, 0, 0, loads.eaves, true},
                        {0, loads.leftSlab, 0, 0, false},
                        {0, 0, loads.rightSlab, 0, false}};
        // Taken by copy, because GenFrameLineLoads multiplies the values it receives in place and
        // the array is const.
        for (auto surface : surfaces) {
            loadCase.reset();
            GenFrameLineLoads(spacing, surface.roof, surface.leftSlab, surface.rightSlab, surface.eaves, name, nature,
                              loadCase, caseList);
            markRoof(surface.isRoof);
        }
    } else {
        // One call for all four surfaces puts them in one dead case. The fields of loads are line
        // loads afterwards and must not be read again as surface loads.
        GenFrameLineLoads(ReadDouble(Params, "Espacement"), loads.roof, loads.leftSlab, loads.rightSlab, loads.eaves,
                          name, nature, loadCase, caseList);
    }
    (isLive ? caseLiveLst : ModGeometry::state().gDeadCaseList) += caseList;
    return true;
}

// Puts a surface load on up to two panels in one record, with the sign turned so that a positive
// input acts downwards. Panels 12 and 13 give the object list "12 13". caseObject is both input
// and output: an empty one is filled here and serves the caller's next surfaces.
void clGeometry::AddPanelLoad(std::string& caseList, double value, const std::string& caseName, int32_t nature,
                              std::optional<host::LoadCase>& caseObject, int32_t panel1, int32_t panel2) {
    if (std::fabs(value) <= Eps()) return;
    std::string panels;
    if (panel1 > 0) panels = std::to_string(panel1);
    if (panel2 > 0) panels += " " + std::to_string(panel2);
    // Checked before the case is created, so that a load without a panel leaves no empty case
    // behind.
    if (panels.empty()) return;
    if (!caseObject) caseObject = RKalvo::CreateSimpleCase(nature, caseName, caseList);
    const auto record = RKalvo::AddContourLoadRecord(caseObject, -value);
    if (record) record->Objects().ReadText(panels);
}

// Turns surface loads into line loads on the bars of a plane frame, which carries a strip one
// frame spacing wide: 1.5 per square metre at a spacing of 5 m becomes 7.5 per metre. The four
// loads are scaled through their references, so a second call with the same variables would
// multiply them again.
bool clGeometry::GenFrameLineLoads(double spacing, double& roof, double& leftSlab, double& rightSlab, double& eaves,
                                   const std::string& caseName, int32_t nature,
                                   std::optional<host::LoadCase>& caseObject, std::string& caseList) {
    // With a spacing of 0 the values are used as given instead of being wiped out.
    if (std::fabs(spacing) > 0) {
        for (double* value : {&roof, &leftSlab, &rightSlab, &eaves}) *value *= spacing;
    }
    // Names one position of one element table; the bars at that position are collected over the
    // frames.
    struct Column {
        int32_t table;
        int16_t pos;
    };
    // The bars under each surface: the rafters, the slab beams (the left slab beam or the pieces
    // of a full-width slab; the right slab beam or the last piece) and the eaves.
    const struct {
        // Copied after the scaling above, so this is already the load per metre.
        double value;
        std::initializer_list<Column> bars;
    } lines[] = {
        {roof, {{tableElemsRoofL, 0}, {tableElemsRoofR, 0}}},
        {leftSlab, {{tableElemsSlab, 2}, {tableElemsSlab, 4}, {tableElemsSlab, 5}}},
        {rightSlab, {{tableElemsSlab, 3}, {tableElemsSlab, 5}}},
        {eaves, {{tableElemsEaves, 0}, {tableElemsEaves, 1}}},
    };
    const int16_t frames = ModGeometry::state().gFrameCount;
    for (const auto& line : lines) {
        // The tolerance is compared with the scaled line load, not with the surface load that was
        // typed.
        if (std::fabs(line.value) <= Eps()) continue;
        std::string bars;
        for (const Column& column : line.bars) RKalvo::AppendTableColumnToList(bars, Table(column.table), column.pos, frames);
        // A surface without bars in this bay is left out before a case is opened for it.
        if (bars.empty()) continue;
        if (!caseObject) caseObject = RKalvo::CreateSimpleCase(nature, caseName, caseList);
        const auto record = RKalvo::AddUniformRecord(caseObject, -line.value);
        if (record) record->Objects().ReadText(bars);
    }
    return true;
}

// Creates the bay's panels in its x-z plane and keeps their numbers by slot in claddingPanels,
// where GenDeadLiveLoads looks them up. Slots of surfaces that the bay does not have are left
// untouched.
bool clGeometry::GenCladdings(ParametersCollection& Params) {
    claddingsMade = true;
    ModGeometry::State& s = ModGeometry::state();
    // The two label names are kept in the shared state, so the first bay that needs a direction
    // makes its label and the later ones reuse the name.
    auto label = [this, &s](bool isX) {
        std::string& name = isX ? s.gCladdingLabelX : s.gCladdingLabelY;
        if (name.empty()) name = GetCladdingLabel(isX);
        return name;
    };
    auto store = [this](size_t slot, int32_t panel) {
        if (slot < claddingPanels.size()) claddingPanels[slot] = panel;
    };
    const double W = ReadDouble(Params, "FrameWidth");

    // A negative roof height on either side means that no roof panel is made.
    if (colL.heightRoofL >= 0 && colR.heightRoofL >= 0) {
        // Purlins (or the longitudinal beams) carry the roof panel along the building.
        auto firstNode = [this](int32_t table) { return Count(table) >= 1 && Table(table)(0, 0) > 0; };
        // The first of the three tables that has entries decides alone. A purlin table with
        // entries but no node at its first place gives false, without a look at the beams.
        const bool purlins = Count(tableNodesPurlins) >= 1    ? firstNode(tableNodesPurlins)
                             : Count(tableNodesLongBeams) >= 1 ? firstNode(tableNodesLongBeams)
                                                               : firstNode(tableNodesTopLongBeam);
        // Where such members exist the panel takes the Y label, otherwise the X label.
        const std::string roofLabel = label(!purlins);
        // The roof spans between the facing sides of the two column lines: the right side of the
        // left line and the left side of the right one. A truss starts from the column heights
        // instead.
        const Point2 left = isTruss ? Point2{0, heightColL} : Point2{0, colL.heightRoofR};
        const Point2 right = isTruss ? Point2{W, heightColR} : Point2{W, colR.heightRoofL};
        const Point2 top = isTruss ? Point2{truss.topX, truss.topZ} : roofLine[1];
        if (singlePitch) {
            // Under a single pitch one panel covers the whole width. For a truss its far end lies
            // at the height of the truss top.
            const Point2 end = isTruss ? Point2{W, top.z} : right;
            store(0, AddCladding(left.x, left.z, end.x, end.z, roofLabel));
        } else {
            store(0, AddCladding(left.x, left.z, top.x, top.z, roofLabel));
            store(1, AddCladding(top.x, top.z, right.x, right.z, roofLabel));
        }
    }
    if (isEaveL) {
        const double L = ReadDouble(Params, "LeftEavesLength");
        if (L > Eps()) {
            // std::tan takes radians. With a length of 1.5 and an angle of 0.1 the drop is about
            // 0.15, so the panel rises from that much below eaveHL at x = -1.5 to eaveHL at the
            // column.
            const double drop = std::tan(ReadDouble(Params, "LeftEavesAngle")) * L;
            store(2, AddCladding(-L, eaveHL - drop, 0, eaveHL, label(true)));
        }
    }
    if (isEaveR) {
        const double L = ReadDouble(Params, "RightEavesLength");
        if (L > Eps()) {
            const double drop = std::tan(ReadDouble(Params, "RightEavesAngle")) * L;
            store(3, AddCladding(W, eaveHR, W + L, eaveHR - drop, label(true)));
        } else {
            isEaveR = false;
        }
    }
    // Equal ends mean that there is no slab on this side; a panel of zero width would have no
    // area.
    if (slabLeftFromX != slabLeftToX) {
        store(4, AddCladding(slabLeftFromX, slabLeftZ, slabLeftToX, slabLeftZ, label(true)));
    }
    if (slabRightFromX != slabRightToX) {
        store(5, AddCladding(slabRightFromX, slabRightZ, slabRightToX, slabRightZ, label(true)));
    }
    return true;
}

// Extrudes the line between two points of the bay's plane into a panel, starting at curFrameY. A
// number of 0 or less means that none was created, and it is passed on as it is because the users
// of claddingPanels skip such numbers.
int32_t clGeometry::AddCladding(double x1, double z1, double x2, double z2, const std::string& labelName) {
    const int32_t number = RKalvo::CreateContourObject(x1, z1, x2, z2, 0, curFrameY);
    if (number <= 0) return number;
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    // The panel exists by now, so its number is returned even though it could not be labelled.
    if (!objects) return number;
    const host::PlanarObject panel = objects->Get(number);
    panel.SetMainPartLabel(host::LabelKind::Cladding, labelName);
    panel.SetMainPartFlag(true);
    panel.Update();
    return number;
}

// Returns the name even when the label could not be obtained, so the callers always have a text to
// pass on.
std::string clGeometry::GetCladdingLabel(bool isX) {
    const std::string name = hostlink::Caption(isX ? "lbLabelCladdingDirX" : "lbLabelCladdingDirY");
    const auto labels = gKalvo().GetKalvoLabelServer();
    auto label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::Cladding, name);
    if (!label) return name;
    host::CladdingData& data = label->Cladding();
    data.direction = isX ? 0 : 1;
    data.flag = true;
    // The direction and the flag were set on the label held here; Store hands them to the label
    // server.
    labels->Store(*label);
    return name;
}

// With the seismic switch off, the project's seismic code is left as it stands. The snow and wind
// code is set in either case.
bool clGeometry::SetDesignCodes(ParametersCollection& Params) {
    if (ReadBool(Params, "Seismic")) {
        RKalvo::SetProjectCode(host::CodeKind::Seismic, generator::ReadText(Params, "SeismicCode"));
    }
    RKalvo::SetProjectCode(host::CodeKind::SnowAndWind, generator::ReadText(Params, "SnowWindCode"));
    return true;
}
