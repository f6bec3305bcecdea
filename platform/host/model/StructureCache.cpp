#include "platform/host/model/StructureCache.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// The lower of two node numbers where 0 stands for none.
int32_t LowestOf(int32_t a, int32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return std::min(a, b);
}

// A bit for each kind a bar can take, so that each (kind, name) pair of a cache is checked once.
uint8_t KindBit(int32_t kind) { return static_cast<uint8_t>(1u << detail::BarLabels::Slot(kind)); }

// The number of a node, or a number itself, for searches of the cache's nodes.
int32_t NumberOf(const detail::NodeData& node) { return node.number; }
int32_t NumberOf(int32_t number) { return number; }

// Appends an item and asks for the memory of the items that will follow it, a few ahead. A large
// structure's bars lie far outside the processor's caches, and its own prefetching does not keep
// up with an array of records this wide: each new cache line would stall the additions, a cost
// that grows with the structure's size. (The request sits with the append: alone in a function
// the compiler would drop it as a call without effect.)
template <class T>
void AppendFetchingAhead(std::vector<T>& items, const T& item) {
    constexpr size_t kAhead = 16;
    if (items.capacity() - items.size() > kAhead) __builtin_prefetch(items.data() + items.size() + kAhead, 1);
    items.push_back(item);
}

}  // namespace

StructureCache::StructureCache(std::weak_ptr<detail::StructureModel> model, uint64_t generation)
    : model_(std::move(model)), modelAddress_(model_.lock().get()), generation_(generation),
      grid_(kNodeMergeTolerance) {
    if (modelAddress_ != nullptr) modelAddress_->LendRoom(nodes_, grid_, bars_);
}

std::shared_ptr<detail::StructureModel> StructureCache::Model() const {
    if (applied_) throw core::HostError("This structure cache has already been applied");
    return detail::Lock(model_, generation_);
}

detail::StructureModel& StructureCache::LiveModel() const {
    if (applied_ || model_.expired() || modelAddress_->generation != generation_) Model();  // raises
    return *modelAddress_;
}

void StructureCache::Reserve(int32_t nodeCount, int32_t barCount) {
    LiveModel();
    if (nodeCount < 0 || barCount < 0) {
        throw core::HostError("A structure cache cannot make room for " + std::to_string(std::min(nodeCount, barCount)) +
                              " nodes or bars");
    }
    const auto nodeRoom = static_cast<size_t>(nodeCount);
    const auto barRoom = static_cast<size_t>(barCount);
    detail::ReserveMore(nodes_, nodeRoom);
    grid_.Reserve(nodeRoom);
    detail::ReserveMore(bars_, barRoom);
}

int32_t StructureCache::AddNode(double x, double y, double z) {
    detail::StructureModel* const model = &LiveModel();
    const Point point{x, y, z};
    detail::CheckFinite(point);
    // Another cache applied since this one reserved its numbers may hold a higher number at the
    // same place: the lowest of either answers.
    const int32_t existing = model->nodeGrid.FindNear(point);
    const int32_t pending = grid_.FindNear(point);
    if (existing != 0 || pending != 0) return LowestOf(existing, pending);
    const int32_t number = model->ReserveNodeNumber();
    nodes_.push_back(detail::NodeData{number, detail::kNoName, point, model->nodes.NewStamp()});
    grid_.Insert(number, point);
    return number;
}

bool StructureCache::HasNode(int32_t number) const {
    if (nodes_.empty() || number < nodes_.front().number || number > nodes_.back().number) return false;
    // The numbers run without gaps unless another cache reserved numbers meanwhile: then every
    // number between the first and the last is the cache's, and no node need be read.
    const auto offset = static_cast<size_t>(number - nodes_.front().number);
    const auto span = static_cast<size_t>(nodes_.back().number - nodes_.front().number);
    if (span + 1 == nodes_.size() || (offset < nodes_.size() && nodes_[offset].number == number)) return true;
    return std::binary_search(nodes_.begin(), nodes_.end(), number,
                              [](const auto& a, const auto& b) { return NumberOf(a) < NumberOf(b); });
}

void StructureCache::CheckBar(const detail::StructureModel& model, const detail::BarData& bar) const {
    const auto name = [&bar] { return "Bar " + std::to_string(bar.number); };
    if (bar.number < 1) throw core::HostError("Bar numbers start at 1, not " + std::to_string(bar.number));
    if (model.BarOrObjectNumberTaken(bar.number)) {
        throw core::HostError(name() + ": the number is already taken by a bar or an object");
    }
    for (int32_t node : {bar.startNode, bar.endNode}) {
        if (!HasNode(node) && !model.nodes.contains(node)) {
            throw core::HostError(name() + ": there is no node " + std::to_string(node));
        }
    }
    if (bar.startNode == bar.endNode) throw core::HostError(name() + " would start and end at one node");
    if (!std::isfinite(bar.gamma)) throw core::HostError(name() + " needs a finite gamma angle");
}

int32_t StructureCache::CheckLabel(detail::StructureModel& model, int32_t bar, int32_t kind,
                                   std::string_view name) const {
    detail::CheckBarLabelKind(kind);
    const int32_t position = LabelledBarPosition(model, bar);
    model.StoredLabel(kind, name);
    return position;
}

int32_t StructureCache::LabelledBarPosition(const detail::StructureModel& model, int32_t bar) const {
    const int32_t position = barPositions_.Find(bar);
    if (position == NumberIndex::kAbsent && !model.bars.contains(bar)) {
        throw core::HostError("There is no bar " + std::to_string(bar) + " to label");
    }
    return position;
}

void StructureCache::AddLabel(detail::StructureModel& model, int32_t bar, int32_t position, int32_t kind,
                              std::string_view name, int32_t extra) {
    const detail::BarLabel label{model.names.Intern(name), extra};
    PlaceLabel(bar, position, kind, label);
    NoteLabelName(kind, label.name);
}

void StructureCache::PlaceLabel(int32_t bar, int32_t position, int32_t kind, detail::BarLabel label) {
    if (position == NumberIndex::kAbsent) {
        modelBarLabels_.push_back(PendingLabel{bar, kind, label});
    } else {
        bars_[static_cast<size_t>(position)].labels.Set(kind, label);
    }
}

void StructureCache::NoteLabelName(int32_t kind, detail::NameId name) {
    if (name >= kindsByName_.size()) kindsByName_.resize(name + 1, 0);
    kindsByName_[name] |= KindBit(kind);
}

void StructureCache::AddBar(int32_t number, int32_t node1, int32_t node2, std::string_view section,
                            std::string_view material, double gamma) {
    detail::StructureModel* const model = &LiveModel();
    detail::BarData bar;
    bar.number = number;
    bar.startNode = node1;
    bar.endNode = node2;
    bar.gamma = gamma;
    if (barPositions_.Contains(number)) {
        throw core::HostError("Bar " + std::to_string(number) + " is already in the cache");
    }
    CheckBar(*model, bar);
    if (!section.empty()) model->StoredLabel(LabelKind::Section, section);
    if (!material.empty()) model->StoredLabel(LabelKind::Material, material);
    const auto position = static_cast<int32_t>(bars_.size());
    barPositions_.Insert(number, position);
    barsAscending_ = barsAscending_ && (bars_.empty() || bars_.back().number < number);
    barsUseModelNodes_ = barsUseModelNodes_ || !HasNode(node1) || !HasNode(node2);
    bar.stamp = model->bars.NewStamp();
    AppendFetchingAhead(bars_, bar);
    if (!section.empty()) AddLabel(*model, number, position, LabelKind::Section, section, 0);
    if (!material.empty()) AddLabel(*model, number, position, LabelKind::Material, material, 0);
}

void StructureCache::LabelBar(int32_t bar, int32_t kind, std::string_view name, int32_t extra) {
    detail::StructureModel* const model = &LiveModel();
    AddLabel(*model, bar, CheckLabel(*model, bar, kind, name), kind, name, extra);
}

void StructureCache::LabelBars(std::span<const int32_t> bars, int32_t kind, std::string_view name, int32_t extra) {
    if (bars.empty()) return;
    detail::StructureModel* const model = &LiveModel();
    // The first bar is checked as LabelBar checks it (the kind, the bar, then the name); the kind
    // and the name then hold for the others, whose own check is only that they exist.
    const int32_t firstPosition = CheckLabel(*model, bars.front(), kind, name);
    const detail::BarLabel label{model->names.Intern(name), extra};
    NoteLabelName(kind, label.name);
    PlaceLabel(bars.front(), firstPosition, kind, label);
    // A table's bars lie a frame apart in the cache, each write a miss of the caches: the bar some
    // places ahead is fetched while this one is written, so that the misses overlap.
    constexpr size_t kAhead = 32;
    for (size_t i = 1; i < bars.size(); ++i) {
        if (i + kAhead < bars.size()) {
            const int32_t ahead = barPositions_.Find(bars[i + kAhead]);
            if (ahead != NumberIndex::kAbsent) __builtin_prefetch(&bars_[static_cast<size_t>(ahead)].labels, 1);
        }
        const int32_t position = barPositions_.Find(bars[i]);
        PlaceLabel(bars[i], position != NumberIndex::kAbsent ? position : LabelledBarPosition(*model, bars[i]), kind,
                   label);
    }
}

void StructureCache::CheckAll(detail::StructureModel& model) const {
    // Each bar was checked when it was added; only the model can have changed since. A model without
    // bars and objects takes any number, and the bars' own nodes stay: then no bar is read again.
    if (barsUseModelNodes_ || !model.bars.empty() || !model.objects.empty()) {
        for (const detail::BarData& bar : bars_) CheckBar(model, bar);
    }
    // The cache's own bars stay; the model's may have been deleted since they were labelled.
    for (const PendingLabel& pending : modelBarLabels_) {
        if (!model.bars.contains(pending.bar)) {
            throw core::HostError("There is no bar " + std::to_string(pending.bar) + " to label");
        }
    }
    // Each (kind, name) once: the kinds were checked when the labels were added.
    for (size_t name = 0; name < kindsByName_.size(); ++name) {
        for (const int32_t kind : detail::BarLabels::kKinds) {
            if ((kindsByName_[name] & KindBit(kind)) != 0) {
                model.StoredLabel(kind, model.names.Text(static_cast<detail::NameId>(name)));
            }
        }
    }
}

void StructureCache::ApplyTo(detail::StructureModel& model) {
    Model();
    CheckAll(model);

    model.InsertNodes(std::move(nodes_), std::move(grid_));
    // The labels of the model's bars first: storing the cache's bars may move the model's.
    for (const PendingLabel& pending : modelBarLabels_) model.bars.at(pending.bar).labels.Set(pending.kind, pending.label);
    model.bars.InsertStamped(std::move(bars_), barsAscending_);
    model.Touch();
    applied_ = true;
    nodes_.clear();
    grid_.Clear();
    bars_.clear();
    barPositions_.Clear();
    barsAscending_ = true;
    barsUseModelNodes_ = false;
    modelBarLabels_.clear();
    kindsByName_.clear();
}

}  // namespace host
