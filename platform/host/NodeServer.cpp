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

}  // namespace

NodeServer::NodeServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

bool NodeServer::Exists(int32_t number) const { return detail::Lock(model_)->nodes.contains(number); }

Node NodeServer::Get(int32_t number) const {
    const auto model = detail::Lock(model_);
    const auto found = model->nodes.find(number);
    if (found == model->nodes.end()) throw core::HostError("There is no node " + std::to_string(number));
    return Node(found->second);
}

int32_t NodeServer::Count() const { return static_cast<int32_t>(detail::Lock(model_)->nodes.size()); }

std::vector<Node> NodeServer::GetMany(const Selection& nodes) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    std::vector<Node> result;
    for (int32_t n : nodes.Numbers()) result.emplace_back(model->nodes.at(n));
    return result;
}

void NodeServer::SetLabel(const Selection& nodes, int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    if (kind != LabelKind::Support) throw core::HostError("A node cannot take a label of kind " + std::to_string(kind));
    model->StoredLabel(kind, name);
    for (int32_t n : nodes.Numbers()) model->nodes.at(n)->support = std::string(name);
    model->Touch();
}

void NodeServer::Delete(const Selection& nodes) const {
    const auto model = detail::Lock(model_);
    CheckNodeSelection(nodes);
    std::vector<int32_t> used;
    used.reserve(model->bars.size() * 2);
    for (const auto& [number, bar] : model->bars) {
        used.push_back(bar->startNode);
        used.push_back(bar->endNode);
    }
    std::sort(used.begin(), used.end());
    std::vector<int32_t> doomed;
    for (int32_t n : nodes.Numbers()) {
        if (!std::binary_search(used.begin(), used.end(), n)) doomed.push_back(n);
    }
    model->EraseNodes(doomed);
}

}  // namespace host
