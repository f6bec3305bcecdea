#include "frame/generator/ModGeometry.h"

#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/Application.h"
#include "platform/host/Project.h"
#include "platform/host/design/DesignServer.h"

#include <algorithm>

namespace ModGeometry {

namespace {

using generator::ReadBool;
using generator::ReadDouble;
using generator::ReadInt;

void ResetRunState(State& s) {
    s.gCladdingLabelX.clear();
    s.gCladdingLabelY.clear();
    s.gDefaultMaterial.clear();
    s.gDeadCaseList.clear();
    s.gElemMap.Clear();
    s.gJoinedBars.Clear();
    s.gMemberGroupNo = 1000;
    s.gGroupNo = 1;
    s.gTypeSects.fill("");
}

// The kind actually built: a 3D building only when 3D calculations are on; the sub-models are cut
// out of a 3D building.
void ReadStructureKind(ParametersCollection& Params, TypeOfStructure structType, State& s) {
    s.gOptimization = ReadBool(Params, "Optimization");
    s.gOtherGroups = ReadBool(Params, "OtherGroups");
    s.gIs3D = false;
    s.gStructType = structType;
    if (structType == str3D) {
        s.gIs3D = ReadBool(Params, "Calculations3D");
        if (!s.gIs3D) s.gStructType = str2DFrame;
    } else if (structType == str2DPurling || structType == str2DBracing) {
        s.gIs3D = true;
    }
    s.gFrameCount = s.gIs3D ? std::max<int16_t>(1, ReadInt(Params, "NumberOfFrames")) : int16_t{1};
}

host::Point InsertionPoint(ParametersCollection& Params) {
    host::Point origin;
    if (!ReadBool(Params, "InsertPoint")) return origin;
    clRParameter* coordinates = Params.Item("InsertPointCoordinates");
    if (!coordinates) return origin;
    const clRGeom::Array point = coordinates->AsPoint(false);
    origin.x = point[0];
    origin.y = point[1];
    origin.z = point[2];
    return origin;
}

clGeometry& Bay(State& s, int16_t bay) { return *s.gBayGeoms[static_cast<size_t>(bay)]; }

// Tells the structure cache the building's estimated size, so that it makes room once instead of
// growing step by step. A hint beyond any real building (parameters out of range) is capped: the
// cache grows past it as it fills.
void ReserveForBuilding(ParametersCollection& Params) {
    std::optional<host::StructureCache>& cache = RKalvo::state().gStructureCache;
    if (!cache) return;
    constexpr int64_t kLargestHint = int64_t{1} << 22;
    const ModelSize size = EstimateModelSize(Params);
    cache->Reserve(static_cast<int32_t>(std::clamp<int64_t>(size.nodes, 0, kLargestHint)),
                   static_cast<int32_t>(std::clamp<int64_t>(size.bars, 0, kLargestHint)));
}

clGeometry* PreviousBay(State& s, int16_t bay) { return bay > 1 ? &Bay(s, static_cast<int16_t>(bay - 1)) : nullptr; }

// The purlin model keeps the purlin line that the building's design finds the most stressed
// (`FindDecisivePurlin`), so the building's design groups and code combinations are made before
// the cut, as for the 3D building, whose member types the building has until the cut. The cut makes the combinations again of the cases it leaves
// (`FinishStructure`); the groups, which name members the cut deleted, are made again, with the
// same numbers, of the members it leaves.
void FinishPurlinModel(ParametersCollection& Params, State& s) {
    generator::GeneratorServices& services = generator::Services();
    const int32_t firstGroup = s.gGroupNo;
    services.createDimGroups(Params);
    services.createCodeCombinations(Params);
    FinishStructure(str2DPurling);
    for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
        Params.mBay = curBay;
        if (clGeometry* bay = BayGeom(curBay)) services.keepPurlinModelTypes(*bay, Params, s.gIs3D);
    }
    if (const auto app = gKalvo().GetKalvoApplication()) {
        const host::DesignGroups groups = host::DesignServer(app->Project().Structure()).Groups();
        for (int32_t number = firstGroup; number < s.gGroupNo; ++number) groups.Delete(number);
    }
    s.gGroupNo = firstGroup;
    services.createDimGroups(Params);
}

// Steps after the host project is ready: the three passes of every bay and the finishing steps.
void BuildModel(ParametersCollection& Params, TypeOfStructure structType, bool preview, const host::Point& origin) {
    State& s = state();
    generator::GeneratorServices& services = generator::Services();
    if (!preview) services.createSelfWeightCase(s.gIs3D);

    s.gBayCount = std::max<int16_t>(0, ReadInt(Params, "BayCount"));
    const params::CurrentBayScope keepCurrentBay(Params);
    s.gBayGeoms.clear();
    s.gBayGeoms.resize(static_cast<size_t>(s.gBayCount) + 1);
    RKalvo::BeginStructureCache();

    for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
        Params.mBay = curBay;
        s.gBayGeoms[static_cast<size_t>(curBay)] = std::make_unique<clGeometry>(curBay);
        const clGeometry* previous = PreviousBay(s, curBay);
        Bay(s, curBay).GetColumnInfo(Params, structType, previous ? &previous->colR : nullptr);
    }
    MergeBayColumns(Params);
    ReserveForBuilding(Params);

    RKalvo::State& link = RKalvo::state();
    for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
        hostlink::AdvanceStage(StageId::PreGeometry + curBay);
        Params.mBay = curBay;
        clGeometry& bay = Bay(s, curBay);
        clGeometry* previous = PreviousBay(s, curBay);
        if (previous) bay.SetColLData(*previous);
        bay.Geometry(Params, structType, previous);  // a failing bay does not stop the others
        link.gInsertionPoint.x += ReadDouble(Params, "FrameWidth");
    }

    RKalvo::ApplyStructureCache();
    // A division point that no member reaches in the end (the inner nodes of a continuous chord
    // without a web member on them) would stand free in the analysis: only nodes of bars stay.
    RKalvo::DeleteNodes("");
    RKalvo::SetupModelView(s.gIs3D);
    if (structType != str2DPurling && structType != str2DBracing) {
        RKalvo::SetInteractive(true);
        RKalvo::SetInteractive(false);
    }

    const auto bars = gKalvo().GetKalvoBarServer();
    if (bars && bars->Exists(1)) {
        link.gInsertionPoint = origin;
        for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
            Params.mBay = curBay;
            hostlink::AdvanceStage(StageId::PreAttributes + curBay);
            Bay(s, curBay).Attributes(Params, structType, PreviousBay(s, curBay));
            link.gInsertionPoint.x += ReadDouble(Params, "FrameWidth");
        }
    }

    if (!preview && structType == str2DPurling) {
        services.createClimLoads(Params, s.gIs3D, s.gBayCount);
        FinishPurlinModel(Params, s);
    } else if (!preview) {
        services.createClimLoads(Params, s.gIs3D, s.gBayCount);
        FinishStructure(structType);
        services.createDimGroups(Params);
        services.createCodeCombinations(Params);
    } else {
        FinishStructure(structType);
    }
}

}  // namespace

int32_t ElemMap::operator[](int32_t bar) const {
    return (bar >= 0 && static_cast<size_t>(bar) < members_.size()) ? members_[static_cast<size_t>(bar)] : 0;
}

void ElemMap::Set(int32_t bar, int32_t member) {
    if (bar < 0) return;
    if (static_cast<size_t>(bar) >= members_.size()) members_.resize(static_cast<size_t>(bar) + 1, 0);
    members_[static_cast<size_t>(bar)] = member;
}

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void GenerateStructure(ParametersCollection& Params, TypeOfStructure structType) {
    State& s = state();
    ResetRunState(s);
    ReadStructureKind(Params, structType, s);
    const host::Point origin = InsertionPoint(Params);
    RKalvo::state().gInsertionPoint = origin;
    RKalvo::SetInteractive(false);

    const bool preview = generator::PreviewOnly();
    const bool ready = preview ? RKalvo::PrepareModelProject(s.gIs3D) : RKalvo::NewModelProject(s.gIs3D);
    // Without a host project nothing is generated and the bays of the last run stay.
    if (ready) BuildModel(Params, structType, preview, origin);

    if (ReadBool(Params, "InsertObject")) InsertAsObject();
}

void AppendBayNo(std::string& name, int16_t bay) {
    if (state().gBayCount < 2) return;
    name += " N" + std::to_string(bay);
}

void InsertAsObject() {}

clGeometry* BayGeom(int32_t bay) {
    State& s = state();
    if (bay < 1 || bay > s.gBayCount || static_cast<size_t>(bay) >= s.gBayGeoms.size()) return nullptr;
    return s.gBayGeoms[static_cast<size_t>(bay)].get();
}

}  // namespace ModGeometry
