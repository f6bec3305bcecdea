#include "platform/host/StructureCache.h"

#include "platform/host/Codes.h"
#include "platform/host/StructureModel.h"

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

}  // namespace

StructureCache::StructureCache(std::weak_ptr<detail::StructureModel> model, uint64_t generation)
    : model_(std::move(model)), generation_(generation), grid_(kNodeMergeTolerance) {}

std::shared_ptr<detail::StructureModel> StructureCache::Model() const {
    if (applied_) throw core::HostError("This structure cache has already been applied");
    return detail::Lock(model_, generation_);
}

int32_t StructureCache::AddNode(double x, double y, double z) {
    const auto model = Model();
    const Point point{x, y, z};
    detail::CheckFinite(point);
    // Another cache applied since this one reserved its numbers may hold a higher number at the
    // same place: the lowest of either answers.
    const int32_t existing = model->nodeGrid.FindNear(point);
    const int32_t pending = grid_.FindNear(point);
    if (existing != 0 || pending != 0) return LowestOf(existing, pending);
    const int32_t number = model->ReserveNodeNumber();
    nodes_.push_back(PendingNode{number, point});
    nodeNumbers_.insert(number);
    grid_.Insert(number, point);
    return number;
}

void StructureCache::CheckBar(const detail::StructureModel& model, const PendingBar& bar) const {
    const std::string name = "Bar " + std::to_string(bar.number);
    if (bar.number < 1) throw core::HostError("Bar numbers start at 1, not " + std::to_string(bar.number));
    if (model.BarOrObjectNumberTaken(bar.number)) {
        throw core::HostError(name + ": the number is already taken by a bar or an object");
    }
    for (int32_t node : {bar.startNode, bar.endNode}) {
        if (!nodeNumbers_.contains(node) && !model.nodes.contains(node)) {
            throw core::HostError(name + ": there is no node " + std::to_string(node));
        }
    }
    if (bar.startNode == bar.endNode) throw core::HostError(name + " would start and end at one node");
    if (!std::isfinite(bar.gamma)) throw core::HostError(name + " needs a finite gamma angle");
}

void StructureCache::CheckLabel(detail::StructureModel& model, const PendingLabel& label) const {
    detail::CheckBarLabelKind(label.kind);
    if (!barNumbers_.contains(label.bar) && !model.bars.contains(label.bar)) {
        throw core::HostError("There is no bar " + std::to_string(label.bar) + " to label");
    }
    model.StoredLabel(label.kind, label.name);
}

void StructureCache::AddBar(int32_t number, int32_t node1, int32_t node2, std::string_view section,
                            std::string_view material, double gamma) {
    const auto model = Model();
    const PendingBar bar{number, node1, node2, gamma};
    if (barNumbers_.contains(number)) throw core::HostError("Bar " + std::to_string(number) + " is already in the cache");
    CheckBar(*model, bar);
    std::vector<PendingLabel> labels;
    if (!section.empty()) labels.push_back(PendingLabel{number, LabelKind::Section, std::string(section), 0});
    if (!material.empty()) labels.push_back(PendingLabel{number, LabelKind::Material, std::string(material), 0});
    for (const PendingLabel& label : labels) model->StoredLabel(label.kind, label.name);
    bars_.push_back(bar);
    barNumbers_.insert(number);
    labels_.insert(labels_.end(), labels.begin(), labels.end());
}

void StructureCache::LabelBar(int32_t bar, int32_t kind, std::string_view name, int32_t extra) {
    const auto model = Model();
    PendingLabel label{bar, kind, std::string(name), extra};
    CheckLabel(*model, label);
    labels_.push_back(std::move(label));
}

void StructureCache::ApplyTo(detail::StructureModel& model) {
    Model();
    for (const PendingBar& bar : bars_) CheckBar(model, bar);
    for (const PendingLabel& label : labels_) CheckLabel(model, label);

    for (const PendingNode& node : nodes_) model.InsertNode(node.number, node.position);
    for (const PendingBar& bar : bars_) {
        auto data = std::make_shared<detail::BarData>();
        data->number = bar.number;
        data->startNode = bar.startNode;
        data->endNode = bar.endNode;
        data->gamma = bar.gamma;
        model.bars.emplace(bar.number, std::move(data));
    }
    for (const PendingLabel& label : labels_) {
        model.bars.at(label.bar)->labels[label.kind] = detail::BarLabel{label.name, label.extra};
    }
    model.Touch();
    applied_ = true;
    nodes_.clear();
    bars_.clear();
    labels_.clear();
}

}  // namespace host
