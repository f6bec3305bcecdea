#pragma once

#include "frame/generator/SafeModel.h"
#include "frame/generator/TypeOfStructure.h"
#include "frame/generator/clGeometry.h"

#include "platform/host/model/Selection.h"
#include "platform/host/model/SelectionServer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ParametersCollection;

// The generation driver of the frame wizard: it makes the host project ready, creates one bay
// object per bay, settles the column lines that neighbouring bays share, runs the geometry pass of
// every bay with the bays side by side along X, runs the attribute pass of every bay, and finishes
// the model. The passes' answers are not looked at: a bay that fails part-way leaves its tables
// partly filled and the run goes on with the next bay.
namespace ModGeometry {

// Per host bar number, the design member made of that bar; 0 when none. Holds any bar number.
class ElemMap {
public:
    // 0 for a bar that has no entry.
    int32_t operator[](int32_t bar) const;
    // Nothing for a bar number below 0.
    void Set(int32_t bar, int32_t member);
    void Clear() { members_.clear(); }

private:
    std::vector<int32_t> members_;
};

// The generation state of a run, shared with the bay objects and the loads and design data.
// GenerateStructure sets it at the start of every run; the bay objects and the description of the
// last model stay until the next run replaces them.
struct State {
    ElemMap gElemMap;
    int32_t gMemberGroupNo = 1000;  // the next design member
    int32_t gGroupNo = 1;           // the next design group
    bool gOptimization = false;
    bool gOtherGroups = false;  // design groups span all bays
    bool gIs3D = false;
    TypeOfStructure gStructType = str2DFrame;  // the kind actually built
    int16_t gFrameCount = 1;                   // frames along the building; 1 for plane models
    std::string gCladdingLabelX;
    std::string gCladdingLabelY;
    std::string gDefaultMaterial;
    std::string gDeadCaseList;
    int16_t gBayCount = 0;
    // Per bar table code, the section recorded last in this run (any bay), for the design groups
    // over all bays.
    std::array<std::string, tableEleMax + 1> gTypeSects;
    // The bar on every pair of nodes joined in this run and the member that made it.
    generator::JoinedBars gJoinedBars;
    // The bay objects, from 1 (entry 0 stays empty).
    std::vector<std::unique_ptr<clGeometry>> gBayGeoms;
};
State& state();
// Everything back to a program that never generated (tests).
void ResetState();

// The nodes and bars that the bays of the run are expected to make, from their column lines (the
// column-info pass has run), the frames and the options: a size hint for the structure cache.
struct ModelSize {
    int64_t nodes = 0;
    int64_t bars = 0;
};
ModelSize EstimateModelSize(ParametersCollection& Params);

// Builds the model of the structure kind in the host. Answers nothing: the host shows the result.
void GenerateStructure(ParametersCollection& Params, TypeOfStructure structType);
// With two bays or more in the run, appends " N" and the number of bay `bay` ("Live N2").
void AppendBayNo(std::string& name, int16_t bay);
// A hook for inserting the model as an object; does nothing.
void InsertAsObject();
// The bay object of a bay of the last run; nullptr outside 1 .. gBayCount.
clGeometry* BayGeom(int32_t bay);

// The read-back of the sections that the host's design chose (ReadBackSections.cpp). Each member
// kind is represented by one bar: the first bar of its bay table. Bar numbers are host numbers of
// any size.
//
// The bay object of a bay of the last run, for the calculation notes; nullptr outside
// 1 .. gBayCount.
clGeometry* GetBayGeometry(int32_t bay);
// The first bar above 0 of a bar table of one bay, frame by frame, position by position; 0 when
// there is none.
int32_t GetFirstElemOfKind(tableType tbl, const clGeometry& geom);
// The first bar of a kind in a bay; when that bay has none (or is not a bay of the last run), the
// first bar of that kind in the first bay that has one; 0 when no bay has one.
int32_t FindElemOfKind(tableType tbl, int32_t bay);
// The parameter `name` takes the section now on the bar that represents table tbl in bay `bay`,
// marked computed. A kind without a bar, a bar without a section in the host or a parameter that
// does not exist changes nothing.
void ReadProfileParam(ParametersCollection& Params, int32_t bay, const std::string& name, tableType tbl);
// Every bay's profile parameters (bays 1 .. "BayCount") from the designed sections, then the
// dialog shows them. Answers True.
bool ReadDesignedProfiles(ParametersCollection& Params);

// Makes the column lines that neighbouring bays share identical in both bays (every level, the
// acroterium of both sides, the larger section) and gives the bay on the left their creation.
// Answers True.
bool MergeBayColumns(ParametersCollection& Params);
// True when section b is larger than section a (height times width of their extreme fibres);
// False for equal names or when either is not available in the host.
bool IsLargerSect(const std::string& a, const std::string& b);

// The last geometric step of a run (SubModels.cpp): cuts the purlin or bracing model out of the
// 3D building, tells the bay objects what is left, and removes the load cases left empty (for every
// kind). Answers True.
bool FinishStructure(TypeOfStructure structType);
// The purlin of frame column 0 whose summed load, in one simple case, has the largest magnitude
// over all cases; ties go to the lower bay, then the lower position. Without loads the first
// purlin. False when no bay has a purlin bar.
bool FindDecisivePurlin(int32_t& bay, int32_t& pos);
// Keeps only the bars and nodes of purlin position pos of a bay: with the building's forces on
// each of its nodes when the building has loads (held only so far as it needs to be stable), and
// each combination with what the building's tension-only bracing adds to its cases' sum as a load
// of its own; otherwise every node supported.
void BuildPurlinModel(int32_t bay, int32_t pos);
// Keeps only the first two frames of every bay, their bracing and the longitudinal members between
// them.
void BuildBracingModel();
// True when the selection sel (a load record's objects) holds bar elem. A selection of nodes holds
// no bar.
bool LoadAppliesToElem(const host::SelectionServer& selections, const host::Selection& sel, int32_t elem);

}  // namespace ModGeometry
