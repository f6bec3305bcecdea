#include "platform/host/Bar.h"

#include "platform/host/StructureModel.h"

#include "platform/analysis/BeamElement.h"
#include "platform/core/Error.h"

#include <numbers>

namespace host {

namespace {

Node NodeOf(const detail::StructureModel& model, int32_t number) {
    const auto found = model.nodes.find(number);
    if (found == model.nodes.end()) throw core::HostError("Node " + std::to_string(number) + " no longer exists");
    return Node(found->second);
}

}  // namespace

Bar::Bar(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::BarData> data)
    : model_(std::move(model)), data_(std::move(data)) {}

std::shared_ptr<detail::BarData> Bar::Data() const { return detail::LockElement(data_, "bar"); }

int32_t Bar::Number() const { return Data()->number; }

Node Bar::StartNode() const {
    const auto bar = Data();
    return NodeOf(*detail::Lock(model_), bar->startNode);
}

Node Bar::EndNode() const {
    const auto bar = Data();
    return NodeOf(*detail::Lock(model_), bar->endNode);
}

double Bar::Gamma() const { return Data()->gamma; }

std::array<std::array<double, 3>, 3> Bar::LocalAxes() const {
    const auto bar = Data();
    const auto model = detail::Lock(model_);
    const Node start = NodeOf(*model, bar->startNode);
    const Node end = NodeOf(*model, bar->endNode);
    const analysis::Matrix3 axes = analysis::LocalAxes({start.X(), start.Y(), start.Z()}, {end.X(), end.Y(), end.Z()},
                                                       bar->gamma * std::numbers::pi / 180.0);
    std::array<std::array<double, 3>, 3> rows{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = axes(r, c);
    }
    return rows;
}

std::string Bar::LabelName(int32_t kind) const {
    const auto bar = Data();
    const auto found = bar->labels.find(kind);
    return found == bar->labels.end() ? std::string() : found->second.name;
}

int32_t Bar::LabelExtra(int32_t kind) const {
    const auto bar = Data();
    const auto found = bar->labels.find(kind);
    return found == bar->labels.end() ? 0 : found->second.extra;
}

void Bar::SetLabel(int32_t kind, std::string_view name) const {
    const auto bar = Data();
    detail::CheckBarLabelKind(kind);
    const auto model = detail::Lock(model_);
    model->StoredLabel(kind, name);
    const auto found = bar->labels.find(kind);
    if (found == bar->labels.end() || found->second.name != name || found->second.extra != 0) model->Changed();
    bar->labels[kind] = detail::BarLabel{std::string(name), 0};
}

void Bar::SetBracket(std::string_view name, bool atStart) const {
    const auto bar = Data();
    const auto model = detail::Lock(model_);
    model->StoredLabel(LabelKind::Bracket, name);
    model->Changed();
    (atStart ? bar->bracketAtStart : bar->bracketAtEnd) = std::string(name);
}

std::string Bar::BracketName(bool atStart) const {
    const auto bar = Data();
    return atStart ? bar->bracketAtStart : bar->bracketAtEnd;
}

bool Bar::IsTruss() const { return Data()->truss; }

}  // namespace host
