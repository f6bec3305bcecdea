#pragma once

// The data behind the object model's handles. Only the host library includes this header: callers
// reach the data through the handle classes, which hold weak references to it, so that a handle of
// a cleared or replaced structure raises an error instead of dangling.

#include "platform/host/model/Codes.h"
#include "platform/host/model/DesignState.h"
#include "platform/host/model/EngineSettings.h"
#include "platform/host/model/Label.h"
#include "platform/host/model/ModelItems.h"
#include "platform/host/model/NodeGrid.h"
#include "platform/host/model/NumberedStore.h"
#include "platform/host/model/Point.h"

#include <array>
#include <functional>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {
class ProjectContext;
}

namespace host::detail {

struct CalculationResults;

// The names that nodes and bars refer to (labels and brackets), each kept once in a model: a node
// or a bar holds a small number (NameId) in place of a text, so that a model of many bars takes no
// text and no allocation per bar. Names are only added; "" is kNoName.
class NameTable {
public:
    NameTable();
    // The number of a name, given the first time the name is asked for.
    NameId Intern(std::string_view name);
    // The number of a name, or kNoName when nothing was ever given it.
    NameId Find(std::string_view name) const;
    const std::string& Text(NameId id) const { return texts_[id]; }
    size_t size() const { return texts_.size(); }

private:
    // A deque keeps each text in place, so that the index may hold views of them.
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, NameId> index_;
    // Bars of a member take one name after another: the last one answers most requests.
    NameId last_ = kNoName;
};



struct ObjectData {
    int32_t number = 0;
    std::vector<Point> contour;
    std::string mainPartLabel;
    bool mainPartFlag = false;
};

struct SelectionState {
    int32_t kind = 0;
    std::vector<int32_t> numbers;  // ascending, distinct
    // Every object of the kind, whatever exists at the time it is read (a whole-structure load).
    bool wholeStructure = false;
    // The objects of a load record: changing them changes the model's loads.
    bool recordObjects = false;
};

inline constexpr int32_t kRecordValueCount = 32;

struct RecordData {
    int32_t kind = 0;
    std::array<double, kRecordValueCount> values{};
    std::shared_ptr<SelectionState> objects;
};

struct CaseData {
    int32_t number = 0;
    std::string name;
    int32_t nature = 0;
    int32_t analysisKind = 0;
    int32_t type = 0;
    std::vector<std::shared_ptr<RecordData>> records;
    // A code combination's simple cases with their factors, in order.
    std::vector<std::pair<int32_t, double>> components;
    // The imposed-load category of a simple case of nature 1 ("" none given, "A" to "H").
    std::string category;
    // Of a code combination's components, the imposed cases that act only where they are
    // unfavourable (each span's or bay's live load), ascending.
    std::vector<int32_t> unfavourableOnly;
};

// The labels of a structure by kind, each kind in the order of first storing.
class LabelStore {
public:
    const Label* Find(int32_t kind, std::string_view name) const;
    void Store(const Label& label);
    bool Remove(int32_t kind, std::string_view name);
    std::vector<std::string> Names(int32_t kind) const;
    // Every stored label: by kind in ascending order, each kind in the order of first storing.
    std::vector<const Label*> All() const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    struct KindLabels {
        std::vector<Label> labels;
        std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index;
    };
    std::map<int32_t, KindLabels> kinds_;
};

class StructureModel {
public:
    // A structure holding the default supports (host::DefaultSupports) named in that language.
    StructureModel(const ProjectContext& project, int32_t language);

    const ProjectContext& project;
    // Raised by every clear: handles made before it no longer answer.
    uint64_t generation = 0;
    // Changes with every change of what a view draws (nodes, bars, supports); unique in the
    // process, so that a new structure never repeats the value of an old one.
    uint64_t revision;
    // Counts every change of what a calculation reads (nodes, bars, labels, cases, records,
    // planar objects); results are valid while it has the value they were calculated at.
    uint64_t changes = 0;
    // The last calculation's results and the value of `changes` they were calculated at.
    std::shared_ptr<const CalculationResults> results;
    uint64_t resultsAt = 0;
    // Counts the calculations that stored results, so that a window sees new results.
    uint64_t calculations = 0;
    int32_t nextNodeNumber = 1;
    NumberedStore<NodeData> nodes;
    NodeGrid nodeGrid{kNodeMergeTolerance};
    NumberedStore<BarData> bars;
    std::map<int32_t, std::shared_ptr<ObjectData>> objects;
    std::vector<std::shared_ptr<CaseData>> cases;  // ascending numbers
    LabelStore labels;
    // The names its nodes and bars refer to; they stay through a clear, as the labels do.
    NameTable names;
    std::map<int32_t, std::shared_ptr<SelectionState>> currentSelections;
    // The settings of the code-combination engine and of the snow and wind generator.
    EngineSettings engines;
    // The design server's members, groups and parameters.
    DesignState design;

    // Removes nodes, bars, objects, cases, selections and the engines' settings and restarts the
    // node numbers; the labels stay.
    void Clear();
    // Marks a change of what a view draws.
    void Touch();
    // Marks a change of what a calculation reads.
    void Changed() { ++changes; }

    int32_t ReserveNodeNumber();
    NodeData& InsertNode(int32_t number, const Point& position);
    // Nodes of ascending numbers, stamped by the node store (NewStamp), and their grid, both taken
    // whole when the model has no node yet, as after a clear.
    void InsertNodes(std::vector<NodeData>&& added, NodeGrid&& grid);
    // Hands a new structure cache the room of the node and bar arrays and of the node grid while
    // the model has no nodes or no bars (InsertNodes and InsertStamped take them back).
    void LendRoom(std::vector<NodeData>& cacheNodes, NodeGrid& cacheGrid, std::vector<BarData>& cacheBars);
    // Empties the structure that this new one replaces and takes the room of its node and bar
    // arrays and node grid, so that a model generated in a new project takes no fresh memory.
    void TakeRoomOf(StructureModel& replaced);
    void EraseNode(int32_t number);
    // Erases nodes of distinct ascending numbers that all exist.
    void EraseNodes(const std::vector<int32_t>& ascending);
    // Keeps the nodes of distinct ascending numbers, where they exist, and erases every other, at
    // the cost of what stays when few stay (NumberedStore::KeepOnly); the node grid is built again
    // for those that stay.
    void KeepNodes(const std::vector<int32_t>& ascending);

    // A bar or a planar object has this number (they share one number space).
    bool BarOrObjectNumberTaken(int32_t number) const;
    bool Exists(int32_t selectionKind, int32_t number) const;
    // The numbers of a distinct ascending list that exist now.
    std::vector<int32_t> Existing(int32_t selectionKind, const std::vector<int32_t>& ascending) const;
    // The numbers of existing objects of the selection kind within first..last, ascending.
    std::vector<int32_t> Numbers(int32_t selectionKind, int64_t first, int64_t last) const;
    std::shared_ptr<CaseData> FindCase(int32_t number) const;

    // The stored label of a kind and name; nullptr when there is none. A material of the host's
    // material database is a label of every structure: it is stored the first time it is asked
    // for.
    const Label* FindLabel(int32_t kind, std::string_view name);
    // A label must be stored before anything can refer to it: HostError when there is none.
    const Label& StoredLabel(int32_t kind, std::string_view name);
    // Drops every reference to a label that is being deleted.
    void ForgetLabel(int32_t kind, std::string_view name);

private:
    void AddDefaultLabels(int32_t language);
    // The grid of the nodes that stay after many were erased, built again rather than searched
    // for each erased one.
    void RebuildNodeGrid();
};

// The load record kinds the host knows; an engine that writes other kinds adds them here.
bool IsRecordKind(int32_t kind);
// The selection kind of a record's objects: nodes for a nodal force, bars and objects otherwise.
int32_t RecordObjectKind(int32_t recordKind);
// A self-weight record with this value other than 0 applies to the whole structure.
inline constexpr int32_t kWholeStructureSlot = 15;

// HostError unless the kind is 0, 1, 2 or -2.
void CheckSelectionKind(int32_t kind);
// HostError for a point with a coordinate that is not a finite number.
void CheckFinite(const Point& point);

// The model behind a handle; HostError when its structure was replaced by a new project.
std::shared_ptr<StructureModel> Lock(const std::weak_ptr<StructureModel>& model);
// The same, also HostError when the structure was cleared since the handle was made.
std::shared_ptr<StructureModel> Lock(const std::weak_ptr<StructureModel>& model, uint64_t generation);

[[noreturn]] void ThrowGone(std::string_view what);

// The node or bar behind a handle, which names it by its number and stamp; HostError when it was
// deleted or its structure cleared or replaced. The reference lasts while nothing is added or erased.
template <class T>
T& LockItem(const std::weak_ptr<StructureModel>& model, NumberedStore<T> StructureModel::*store, int32_t number,
            uint64_t stamp, std::string_view what) {
    const std::shared_ptr<StructureModel> locked = model.lock();
    T* item = locked ? ((*locked).*store).Find(number, stamp) : nullptr;
    if (item == nullptr) ThrowGone(what);
    // The project keeps the model alive once the handle's share is dropped.
    return *item;
}

// A column of a sway frame: a column member type (kind 4) whose option 1 says that the frame
// sways in the column's plane (an unbraced portal; 0 says it is braced there), standing on a
// pinned or fixed foot (support code 4 or 5 of its design code; docs/design.md, "The member
// types' values").
bool IsSwayColumn(const MemberTypeData& type, int16_t support);

// Whether the design's member types say that an EC3 frame sways: a column type with option 1 and
// a foot code (the types the sway buckling length is worked out for).
bool DesignsSwayFrame(const StructureModel& model);

// Whether a design in the project's design code works on the solved structure's sway (an EC3
// design with the stability checks, DesignsSwayFrame): the calculation then keeps the factor of
// its stiffness for it (docs/design.md, "Sway frames").
bool DesignSolvesSway(const StructureModel& model);

// The element behind a handle; HostError when it was deleted or its structure cleared or replaced.
template <class T>
std::shared_ptr<T> LockElement(const std::weak_ptr<T>& element, std::string_view what) {
    if (std::shared_ptr<T> data = element.lock()) return data;
    ThrowGone(what);
}

}  // namespace host::detail
