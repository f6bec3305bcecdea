#include "platform/host/NodeServer.h"

#include "platform/host/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

void CheckNodeSelection(const Selection& nodes) {
    if (nodes.Kind() != SelectionKind::Nodes) throw core::HostError("The node server needs a selection of nodes");
}

// The nodes that bars use, marked by number in one pass over the bars: no sort of the bars' ends
// and no list of them.
std::vector<bool> NodesInUse(const detail::StructureModel& model) {
    const int32_t highest = model.nodes.Highest();
    std::vector<bool> used(static_cast<size_t>(highest) + 1, false);
    for (const detail::BarData& bar : model.bars) {
        for (const int32_t n : {bar.startNode, bar.endNode}) {
            if (n > 0 && n <= highest) used[static_cast<size_t>(n)] = true;
        }
    }
    return used;
}

bool IsUsed(const std::vector<bool>& used, int32_t node) {
    return node > 0 && static_cast<size_t>(node) < used.size() && used[static_cast<size_t>(node)];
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
    if (kind != LabelKind::Support) throw core::HostError("A node cannot take a label of kind " + std::to_string(kind));
    model->StoredLabel(kind, name);
    const detail::NameId support = model->names.Intern(name);
    for (int32_t n : nodes.Numbers()) model->nodes.at(n).support = support;
    model->Touch();
}

void NodeServer::Delete(const Selection& nodes) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    const std::vector<bool> used = NodesInUse(*model);
    std::vector<int32_t> doomed;
    for (int32_t n : nodes.Numbers()) {
        if (!IsUsed(used, n)) doomed.push_back(n);
    }
    model->EraseNodes(doomed);
}

void NodeServer::DeleteAllBut(const Selection& kept) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(kept);
    const std::vector<bool> used = NodesInUse(*model);
    const std::vector<int32_t> keptNodes = kept.Numbers();
    detail::AscendingCursor keep(keptNodes);
    // The cursor is asked for every node, used or not, so that it walks along with the pass.
    model->EraseNodesIf(
        [&](const detail::NodeData& node) { return !keep.Holds(node.number) && !IsUsed(used, node.number); });
}

}  // namespace host
