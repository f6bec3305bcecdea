#include "platform/host/model/NodeServer.h"

#include "platform/host/model/LabelKindName.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace host {

namespace {

void CheckNodeSelection(const Selection& nodes) {
    if (nodes.Kind() != SelectionKind::Nodes) throw core::HostError("The node server needs a selection of nodes");
}

// Node numbers marked one bit each and read back in ascending order a word of 64 at a time: the
// nodes that bars use and a cut keeps, found without a sort and without a read of the nodes.
class NodeMarks {
public:
    explicit NodeMarks(int32_t highest) : highest_(highest), words_(static_cast<size_t>(highest) / 64 + 1, 0) {}
    // Numbers beyond the model's nodes name no node and are not marked.
    void Mark(int32_t node) {
        if (node > 0 && node <= highest_) words_[Word(node)] |= Bit(node);
    }
    bool Holds(int32_t node) const { return node > 0 && node <= highest_ && (words_[Word(node)] & Bit(node)) != 0; }
    std::vector<int32_t> Ascending() const {
        std::vector<int32_t> marked;
        for (size_t w = 0; w < words_.size(); ++w) {
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                marked.push_back(static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
            }
        }
        return marked;
    }

private:
    static size_t Word(int32_t node) { return static_cast<size_t>(node) / 64; }
    static uint64_t Bit(int32_t node) { return uint64_t{1} << (static_cast<uint32_t>(node) % 64); }

    int32_t highest_;
    std::vector<uint64_t> words_;
};

// The nodes that bars use, marked in one pass over the bars.
NodeMarks NodesInUse(const detail::StructureModel& model) {
    NodeMarks used(model.nodes.Highest());
    for (const detail::BarData& bar : model.bars) {
        used.Mark(bar.startNode);
        used.Mark(bar.endNode);
    }
    return used;
}

}  // namespace

NodeServer::NodeServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

bool NodeServer::Exists(int32_t number) const { return detail::Lock(model_)->nodes.contains(number); }

Node NodeServer::Get(int32_t number) const {
    const auto model = detail::Lock(model_);
    const detail::NodeData* node = model->nodes.Find(number);
    if (node == nullptr) throw core::HostError("There is no node " + std::to_string(number));
    return Node(model_, number, node->stamp);
}

int32_t NodeServer::Count() const { return static_cast<int32_t>(detail::Lock(model_)->nodes.size()); }

std::vector<Node> NodeServer::GetMany(const Selection& nodes) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    std::vector<Node> result;
    for (int32_t n : nodes.Numbers()) result.emplace_back(model_, n, model->nodes.at(n).stamp);
    return result;
}

void NodeServer::SetLabel(const Selection& nodes, int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    if (kind != LabelKind::Support) throw core::HostError("A node cannot take a " + LabelKindName(kind));
    model->StoredLabel(kind, name);
    const detail::NameId support = model->names.Intern(name);
    for (int32_t n : nodes.Numbers()) model->nodes.at(n).support = support;
    model->Touch();
}

void NodeServer::Delete(const Selection& nodes) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    const NodeMarks used = NodesInUse(*model);
    std::vector<int32_t> doomed;
    for (int32_t n : nodes.Numbers()) {
        if (!used.Holds(n)) doomed.push_back(n);
    }
    model->EraseNodes(doomed);
}

void NodeServer::DeleteAllBut(const Selection& kept) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(kept);
    // What stays is the listed nodes and the ends of the bars, all of them marked without a read of
    // the nodes that go.
    NodeMarks keep = NodesInUse(*model);
    for (const int32_t n : kept.Numbers()) keep.Mark(n);
    model->KeepNodes(keep.Ascending());
}

}  // namespace host
