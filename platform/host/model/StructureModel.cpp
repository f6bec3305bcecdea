/*
 * Keeps the data of one structure consistent while it is edited and looked up. A node lives both
 * in a numbered store and in a grid by position, so node inserts and erasures update the two
 * together and then call Touch. Nodes and bars refer to labels by interned name numbers, while the
 * labels themselves sit in a store by kind, so dropping the references and removing the label are
 * separate steps. The lookups rely on ascending numbers throughout. The free functions at the end
 * check kinds and points, turn weak handles into live models and decide whether a design depends
 * on sway.
 */
#include "platform/host/model/StructureModel.h"

#include "platform/host/model/LabelKindName.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/ProjectContext.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>

namespace host::detail {

namespace {

// The number of a map's entry or of a store's item.
template <class Value>
int32_t NumberOf(const std::pair<const int32_t, Value>& entry) {
    return entry.first;
}
template <class Item>
int32_t NumberOf(const Item& item) {
    return item.number;
}

// This overload and the next give maps and stores one spelling, so that CollectKeys is written
// once for both.
template <class Value>
auto LowerBoundOf(const std::map<int32_t, Value>& map, int32_t number) {
    return map.lower_bound(number);
}
template <class Item>
auto LowerBoundOf(const NumberedStore<Item>& store, int32_t number) {
    return store.LowerBound(number);
}

// Appends to out the existing numbers within first..last, without clearing what out already holds;
// Numbers relies on that to list two containers one after the other. Numbers below 1 are not
// listed: a range of -5..3 starts at 1.
template <class Map>
void CollectKeys(const Map& map, int64_t first, int64_t last, std::vector<int32_t>& out) {
    if (last < 1 || first > std::numeric_limits<int32_t>::max()) return;
    // The bounds are 64-bit, so the test above must come first: it leaves a first that fits the
    // 32-bit cast.
    const auto begin = LowerBoundOf(map, static_cast<int32_t>(std::max<int64_t>(first, 1)));
    for (auto it = begin; it != map.end() && NumberOf(*it) <= last; ++it) out.push_back(NumberOf(*it));
}

// The keys of an ordered map among distinct ascending numbers, in one pass along the map from the
// first number: a few steps reach a near number, a search a far one. So the cost follows the
// numbers asked and never the keys that lie before or between them (a table of one bay among
// many bays).
template <class Map>
std::vector<int32_t> KeysAmong(const Map& map, const std::vector<int32_t>& ascending) {
    constexpr int kSteps = 8;
    std::vector<int32_t> found;
    found.reserve(ascending.size());
    if (ascending.empty()) return found;
    auto it = LowerBoundOf(map, ascending.front());
    for (int32_t n : ascending) {
        // With keys 1 to 100 and the numbers 3 and 90, 3 is reached at once by the opening search;
        // for 90 the loop steps from 3 to 11, gives up and searches.
        for (int step = 0; step < kSteps && it != map.end() && NumberOf(*it) < n; ++step) ++it;
        if (it != map.end() && NumberOf(*it) < n) it = LowerBoundOf(map, n);
        // The numbers ascend, so once the map has ended no later one can be found.
        if (it == map.end()) break;
        if (NumberOf(*it) == n) found.push_back(n);
    }
    return found;
}

// A store finds a number by its place in the numbering, one read for each number however far apart
// the numbers lie (the bars of one purlin line among all the bars of a building).
template <class Item>
std::vector<int32_t> KeysAmong(const NumberedStore<Item>& store, const std::vector<int32_t>& ascending) {
    std::vector<int32_t> found;
    found.reserve(ascending.size());
    for (const int32_t n : ascending) {
        if (store.contains(n)) found.push_back(n);
    }
    return found;
}

std::string LabelText(int32_t kind, std::string_view name) {
    return LabelKindName(kind) + " \"" + std::string(name) + "\"";
}

}  // namespace

// A model holds a node and a bar for each of its joints and members: both stay a few cache lines.
static_assert(sizeof(NodeData) <= 40 && sizeof(BarData) <= 80, "nodes and bars hold names as numbers");

// The empty text takes the first place and is indexed as kNoName, so interning "" returns kNoName
// and the first real name gets the number 1.
NameTable::NameTable() {
    texts_.emplace_back();
    index_.emplace(texts_.back(), kNoName);
}

// Tries the last name before hashing, then the index, and adds the text only when both fail. A
// number is the text's place in texts_, so it stays good because texts are not removed.
NameId NameTable::Intern(std::string_view name) {
    if (texts_[last_] == name) return last_;
    const auto found = index_.find(name);
    if (found != index_.end()) return last_ = found->second;
    if (texts_.size() > std::numeric_limits<NameId>::max()) throw core::HostError("The structure has no room for another name");
    texts_.emplace_back(name);
    last_ = static_cast<NameId>(texts_.size() - 1);
    // The key must view the stored text, not the argument, whose characters may be gone after the
    // call.
    index_.emplace(texts_.back(), last_);
    return last_;
}

// Unlike Intern, adds nothing. The result kNoName stands both for an unknown name and for "", so
// callers cannot tell the two apart.
NameId NameTable::Find(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? kNoName : found->second;
}

// A kind that bars do not take gives kKinds.size(), one past the last slot; callers must test for
// it before indexing slots_.
size_t BarLabels::Slot(int32_t kind) {
    return static_cast<size_t>(std::find(kKinds.begin(), kKinds.end(), kind) - kKinds.begin());
}

// CheckBarLabelKind raises on the same condition as the test here, so the index below is in range
// whenever it is reached.
BarLabel& BarLabels::Place(int32_t kind) {
    const size_t slot = Slot(kind);
    if (slot == kKinds.size()) CheckBarLabelKind(kind);  // raises
    return slots_[slot];
}

// Gives nullptr both for a kind that bars do not take and for a slot that is still empty.
const BarLabel* BarLabels::Find(int32_t kind) const {
    const size_t slot = Slot(kind);
    return slot < kKinds.size() && slots_[slot].name != kNoName ? &slots_[slot] : nullptr;
}

void BarLabels::Set(int32_t kind, BarLabel label) { Place(kind) = label; }

// Fills an empty slot only: a label already there stays and the result is false, whereas Set
// overwrites it. Both raise for a kind that bars do not take.
bool BarLabels::Add(int32_t kind, BarLabel label) {
    BarLabel& place = Place(kind);
    if (place.name != kNoName) return false;
    place = label;
    return true;
}

// Empties the slot only if it holds this very name; another label of the same kind stays.
void BarLabels::Forget(int32_t kind, NameId name) {
    const size_t slot = Slot(kind);
    if (slot < kKinds.size() && slots_[slot].name == name) slots_[slot] = BarLabel{};
}

// The pointer leads into the kind's vector: storing a new name of that kind may move the labels,
// and removing one shifts them, so it must not be kept across either.
const Label* LabelStore::Find(int32_t kind, std::string_view name) const {
    const auto k = kinds_.find(kind);
    if (k == kinds_.end()) return nullptr;
    const auto found = k->second.index.find(name);
    return found == k->second.index.end() ? nullptr : &k->second.labels[found->second];
}

// A known name is overwritten in place and keeps its position in the order; a new one goes to the
// end.
void LabelStore::Store(const Label& label) {
    KindLabels& k = kinds_[label.Kind()];
    const auto found = k.index.find(label.Name());
    if (found != k.index.end()) {
        k.labels[found->second] = label;
        return;
    }
    // The index takes the size before the push, which is the place the label is about to get.
    k.index.emplace(label.Name(), k.labels.size());
    k.labels.push_back(label);
}

bool LabelStore::Remove(int32_t kind, std::string_view name) {
    const auto k = kinds_.find(kind);
    if (k == kinds_.end()) return false;
    const auto found = k->second.index.find(name);
    if (found == k->second.index.end()) return false;
    k->second.labels.erase(k->second.labels.begin() + static_cast<std::ptrdiff_t>(found->second));
    // The labels behind the erased one moved down by one, so their indexed places are stale. After
    // removing A from A, B, C the index must say B 0 and C 1.
    k->second.index.clear();
    for (size_t i = 0; i < k->second.labels.size(); ++i) k->second.index.emplace(k->second.labels[i].Name(), i);
    return true;
}

std::vector<std::string> LabelStore::Names(int32_t kind) const {
    std::vector<std::string> names;
    const auto k = kinds_.find(kind);
    if (k == kinds_.end()) return names;
    for (const Label& label : k->second.labels) names.push_back(label.Name());
    return names;
}

std::vector<const Label*> LabelStore::All() const {
    std::vector<const Label*> all;
    for (const auto& [kind, k] : kinds_) {
        for (const Label& label : k.labels) all.push_back(&label);
    }
    return all;
}

namespace {

// Counts from 1 for the whole process, so 0 is not handed out at the start; being atomic, it gives
// models on different threads distinct values.
uint64_t nextRevision() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

// The project is held by reference and must outlive the model.
StructureModel::StructureModel(const ProjectContext& owner, int32_t language) : project(owner), revision(nextRevision()) {
    AddDefaultLabels(language);
}

// A change of the drawing also counts as a change for calculations; Changed alone leaves the
// revision as it is.
void StructureModel::Touch() {
    revision = nextRevision();
    Changed();
}

void StructureModel::AddDefaultLabels(int32_t language) {
    for (DefaultSupport& support : DefaultSupports(language)) {
        labels.Store(Label(LabelKind::Support, std::move(support.name), support.data));
    }
}

// The stored results stay, but Touch moves the change count away from resultsAt, so they no longer
// count as valid. The new generation makes Lock refuse older handles even though the model object
// is the same.
void StructureModel::Clear() {
    ++generation;
    nextNodeNumber = 1;
    nodes.clear();
    nodeGrid.Clear();
    bars.clear();
    objects.clear();
    cases.clear();
    currentSelections.clear();
    engines = EngineSettings();
    design = DesignState();
    Touch();
}

// The highest 32-bit number is never given out, because stepping past it would overflow the
// counter.
int32_t StructureModel::ReserveNodeNumber() {
    if (nextNodeNumber == std::numeric_limits<int32_t>::max()) throw core::HostError("The structure has no node number left");
    return nextNodeNumber++;
}

// Takes the number as given and does not advance nextNodeNumber. The reference leads into the
// store, so further inserts or erasures may end it.
NodeData& StructureModel::InsertNode(int32_t number, const Point& position) {
    NodeData& node = nodes.Insert(NodeData{number, kNoName, position, 0});
    nodeGrid.Insert(number, position);
    Touch();
    return node;
}

void StructureModel::InsertNodes(std::vector<NodeData>&& added, NodeGrid&& grid) {
    if (nodeGrid.Empty()) {
        nodeGrid = std::move(grid);
    } else {
        nodeGrid.Reserve(added.size());
        // The grid must read the added nodes before the store takes the vector below.
        for (const NodeData& node : added) nodeGrid.Insert(node.number, node.position);
    }
    nodes.InsertStamped(std::move(added), true);
    Touch();
}

void StructureModel::LendRoom(std::vector<NodeData>& cacheNodes, NodeGrid& cacheGrid, std::vector<BarData>& cacheBars) {
    if (nodes.empty() && nodeGrid.Empty()) {
        cacheNodes = nodes.TakeRoom();
        nodeGrid.Clear();
        cacheGrid = std::move(nodeGrid);
        // A moved-from grid cannot be relied on, so the model gets a fresh one with the same merge
        // tolerance.
        nodeGrid = NodeGrid(kNodeMergeTolerance);
    }
    cacheBars = bars.TakeRoom();
}

void StructureModel::TakeRoomOf(StructureModel& replaced) {
    // Emptying comes first, so that what changes hands is room and not nodes or bars of the old
    // structure. Each part is taken only where this model has none of its own yet.
    replaced.nodes.clear();
    replaced.bars.clear();
    replaced.nodeGrid.Clear();
    if (nodes.empty()) nodes.InsertStamped(replaced.nodes.TakeRoom(), true);
    if (bars.empty()) bars.InsertStamped(replaced.bars.TakeRoom(), true);
    if (nodeGrid.Empty()) nodeGrid = std::move(replaced.nodeGrid);
    replaced.nodeGrid = NodeGrid(kNodeMergeTolerance);
}

void StructureModel::EraseNode(int32_t number) {
    const NodeData* node = nodes.Find(number);
    if (node == nullptr) return;
    // The position is read from the node, so the grid entry must go before the store erases it.
    nodeGrid.Remove(number, node->position);
    nodes.Erase(number);
    Touch();
}

// Below a sixteenth of the nodes, erasing one by one is chosen over rebuilding the grid. With 1600
// nodes, 99 numbers go singly (99 * 16 = 1584), while 100 take the bulk path.
void StructureModel::EraseNodes(const std::vector<int32_t>& ascending) {
    if (ascending.size() * 16 < nodes.size()) {
        for (int32_t n : ascending) EraseNode(n);
        return;
    }
    nodes.EraseMany(ascending);
    RebuildNodeGrid();
    Touch();
}

void StructureModel::KeepNodes(const std::vector<int32_t>& ascending) {
    // A result of 0 leaves the grid and the revision untouched.
    if (nodes.KeepOnly(ascending) == 0) return;
    RebuildNodeGrid();
    Touch();
}

void StructureModel::RebuildNodeGrid() {
    nodeGrid.Clear();
    nodeGrid.Reserve(nodes.size());
    for (const NodeData& node : nodes) nodeGrid.Insert(node.number, node.position);
}

// With bars up to 40 and objects up to 55, the number 56 is answered without a search, while 50 is
// looked up in both.
bool StructureModel::BarOrObjectNumberTaken(int32_t number) const {
    // New numbers mostly lie beyond the highest one: no search for them.
    const bool beyondObjects = objects.empty() || objects.rbegin()->first < number;
    if (beyondObjects && bars.Highest() < number) return false;
    return bars.contains(number) || objects.contains(number);
}

// An unknown selection kind answers false rather than raising; CheckSelectionKind is the one that
// raises.
bool StructureModel::Exists(int32_t selectionKind, int32_t number) const {
    switch (selectionKind) {
        case SelectionKind::Nodes: return nodes.contains(number);
        case SelectionKind::Bars: return bars.contains(number);
        case SelectionKind::Cases: return FindCase(number) != nullptr;
        case SelectionKind::BarsAndObjects: return BarOrObjectNumberTaken(number);
        default: return false;
    }
}

std::vector<int32_t> StructureModel::Existing(int32_t selectionKind, const std::vector<int32_t>& ascending) const {
    if (selectionKind == SelectionKind::Nodes) return KeysAmong(nodes, ascending);
    if (selectionKind == SelectionKind::Bars) return KeysAmong(bars, ascending);
    if (selectionKind == SelectionKind::BarsAndObjects) {
        // Bars and objects share one number space: the two ascending lists merge without overlap.
        const std::vector<int32_t> barNumbers = KeysAmong(bars, ascending);
        const std::vector<int32_t> objectNumbers = KeysAmong(objects, ascending);
        std::vector<int32_t> found;
        found.reserve(barNumbers.size() + objectNumbers.size());
        std::merge(barNumbers.begin(), barNumbers.end(), objectNumbers.begin(), objectNumbers.end(),
                   std::back_inserter(found));
        return found;
    }
    // Cases are looked up one by one here, and an unknown kind ends with an empty list.
    std::vector<int32_t> found;
    for (int32_t n : ascending) {
        if (Exists(selectionKind, n)) found.push_back(n);
    }
    return found;
}

std::vector<int32_t> StructureModel::Numbers(int32_t selectionKind, int64_t first, int64_t last) const {
    std::vector<int32_t> out;
    switch (selectionKind) {
        case SelectionKind::Nodes: CollectKeys(nodes, first, last, out); break;
        case SelectionKind::Bars: CollectKeys(bars, first, last, out); break;
        case SelectionKind::Cases: {
            // The case numbers are compared as 64-bit values, so the bounds need no clamping, and
            // unlike CollectKeys this does not start at 1.
            auto it = std::lower_bound(cases.begin(), cases.end(), first,
                                       [](const auto& c, int64_t n) { return c->number < n; });
            for (; it != cases.end() && (*it)->number <= last; ++it) out.push_back((*it)->number);
            break;
        }
        case SelectionKind::BarsAndObjects: {
            CollectKeys(bars, first, last, out);
            const size_t barCount = out.size();
            CollectKeys(objects, first, last, out);
            // Bars 1, 2, 5 and objects 3, 4 stand in out as 1, 2, 5, 3, 4; barCount marks where
            // the second run starts, and the merge gives 1 to 5.
            std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(barCount), out.end());
            break;
        }
        default: break;
    }
    return out;
}

// The binary search holds only while cases stays sorted by number. The caller gets a share of the
// case, not a copy.
std::shared_ptr<CaseData> StructureModel::FindCase(int32_t number) const {
    const auto it = std::lower_bound(cases.begin(), cases.end(), number,
                                     [](const auto& c, int32_t n) { return c->number < n; });
    return (it != cases.end() && (*it)->number == number) ? *it : nullptr;
}

// Not const, since asking for a material may store it. A label already stored wins over the
// database entry of the same name.
const Label* StructureModel::FindLabel(int32_t kind, std::string_view name) {
    if (const Label* label = labels.Find(kind, name)) return label;
    if (kind != LabelKind::Material) return nullptr;
    const std::optional<MaterialData> material = project.Owner().Materials().Find(name);
    if (!material) return nullptr;
    labels.Store(Label(kind, std::string(name), *material));
    return labels.Find(kind, name);
}

const Label& StructureModel::StoredLabel(int32_t kind, std::string_view name) {
    if (const Label* label = FindLabel(kind, name)) return *label;
    throw core::HostError("The structure has no " + LabelText(kind, name));
}

// Clears references only; the label itself leaves through LabelStore::Remove. Planar objects hold
// the name as text and are compared before the name table is asked, as their names need not be in
// it.
void StructureModel::ForgetLabel(int32_t kind, std::string_view name) {
    Touch();
    if (kind == LabelKind::Cladding) {
        for (auto& [number, object] : objects) {
            if (object->mainPartLabel == name) object->mainPartLabel.clear();
        }
    }
    // A name never given to a node or a bar has nothing to drop.
    const NameId id = names.Find(name);
    if (id == kNoName) return;
    // One number serves a name in all kinds, so a support and another label may share it. The kind
    // must be tested here, or deleting the other label would strip the support.
    if (kind == LabelKind::Support) {
        for (NodeData& node : nodes) {
            if (node.support == id) node.support = kNoName;
        }
    }
    for (BarData& bar : bars) {
        // Does nothing for a kind that bars do not take, so it needs no test. The brackets at the
        // two ends are separate fields and are cleared on their own.
        bar.labels.Forget(kind, id);
        if (kind == LabelKind::Bracket) {
            if (bar.bracketAtStart == id) bar.bracketAtStart = kNoName;
            if (bar.bracketAtEnd == id) bar.bracketAtEnd = kNoName;
        }
    }
}

bool IsRecordKind(int32_t kind) {
    switch (kind) {
        case RecordKind::NodalForce:
        case RecordKind::PointLoadOnBar:
        case RecordKind::Uniform:
        case RecordKind::Trapezoidal:
        case RecordKind::SelfWeight:
        case RecordKind::Thermal:
        case RecordKind::ContourLoad: return true;
        default: return false;
    }
}

// Does not check the kind: an unknown one also gives BarsAndObjects, so IsRecordKind has to be
// asked separately.
int32_t RecordObjectKind(int32_t recordKind) {
    return recordKind == RecordKind::NodalForce ? SelectionKind::Nodes : SelectionKind::BarsAndObjects;
}

void CheckSelectionKind(int32_t kind) {
    if (kind != SelectionKind::Nodes && kind != SelectionKind::Bars && kind != SelectionKind::Cases &&
        kind != SelectionKind::BarsAndObjects) {
        throw core::HostError("The host has no selection kind " + std::to_string(kind));
    }
}

void CheckBarLabelKind(int32_t kind) {
    if (BarLabels::Slot(kind) == BarLabels::kKinds.size()) {
        throw core::HostError("A bar cannot take a " + LabelKindName(kind));
    }
}

// Refuses NaN as well as the infinities.
void CheckFinite(const Point& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        throw core::HostError("A point of the model needs finite coordinates");
    }
}

// The returned share keeps the model alive while the caller works on it.
std::shared_ptr<StructureModel> Lock(const std::weak_ptr<StructureModel>& model) {
    if (std::shared_ptr<StructureModel> locked = model.lock()) return locked;
    throw core::HostError("This object belongs to a structure that a new project has replaced");
}

std::shared_ptr<StructureModel> Lock(const std::weak_ptr<StructureModel>& model, uint64_t generation) {
    std::shared_ptr<StructureModel> locked = Lock(model);
    // A handle made at generation 2 fails after one clear, when the model stands at 3, although
    // the model still exists.
    if (locked->generation != generation) {
        throw core::HostError("This object belongs to a structure that has been cleared since");
    }
    return locked;
}

void ThrowGone(std::string_view what) {
    throw core::HostError("The " + std::string(what) +
                          " no longer exists: it was deleted, or its structure was cleared or replaced");
}

bool IsSwayColumn(const MemberTypeData& type, int16_t support) {
    return type.kind == MemberKind::Column && type.Option(MemberSwayOption::Index) == MemberSwayOption::Sways &&
           (support == MemberSupport::PinnedFoot || support == MemberSupport::FixedFoot);
}

// Looks at the stored member types, whether or not a bar uses them. Types whose parameters are not
// of the EC3 alternative are passed over.
bool DesignsSwayFrame(const StructureModel& model) {
    for (const Label* label : model.labels.All()) {
        if (label->Kind() != LabelKind::MemberType) continue;
        const MemberTypeData& type = label->MemberType();
        const auto* ec3 = std::get_if<Ec3CodeParameters>(&type.codeParameters);
        if (ec3 && IsSwayColumn(type, ec3->E1)) return true;
    }
    return false;
}

bool DesignSolvesSway(const StructureModel& model) {
    const std::string code = model.project.Preferences().CurrentCode(CodeKind::Design);
    // rfind from position 0 tests for a prefix, so "EC3" must open the code's name. The scan of
    // all labels comes last and runs only when the two cheaper tests hold.
    return code.rfind("EC3", 0) == 0 && model.design.parameters.Option(DesignParameters::kStability) != 0 && DesignsSwayFrame(model);
}

}  // namespace host::detail
