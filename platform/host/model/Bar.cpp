/*
 * Answers questions about one bar and changes its labels, through a handle that holds no bar data
 * itself. The queries and setters first go through Data(), which finds the bar's record in the
 * shared model by number and stamp. Nodes, axes and label names are then worked out from that
 * record and the model's other stores. Names are interned in the model, so a record holds a key
 * that Text turns back into a string.
 */
#include "platform/host/model/Bar.h"

#include "platform/host/model/StructureModel.h"

#include "platform/analysis/BeamElement.h"
#include "platform/core/Error.h"

#include <numbers>

namespace host {

namespace {

// A bar refers to its nodes by number only, so the lookup can fail; throwing here spares the
// callers a null check.
const detail::NodeData& NodeDataOf(const detail::StructureModel& model, int32_t number) {
    const detail::NodeData* node = model.nodes.Find(number);
    if (node == nullptr) throw core::HostError("Node " + std::to_string(number) + " no longer exists");
    return *node;
}

}  // namespace

Bar::Bar(std::weak_ptr<detail::StructureModel> model, int32_t number, uint64_t stamp)
    : model_(std::move(model)), number_(number), stamp_(stamp) {}

// A const method that gives a writable record: this is how the const setters below change the bar.
detail::BarData& Bar::Data() const {
    return detail::LockItem(model_, &detail::StructureModel::bars, number_, stamp_, "bar");
}

int32_t Bar::Number() const { return Data().number; }

Node Bar::StartNode() const {
    const int32_t number = Data().startNode;
    const detail::NodeData& node = NodeDataOf(*detail::Lock(model_), number);
    // The stamp comes from the node found now, since the bar keeps none for it.
    return Node(model_, node.number, node.stamp);
}

Node Bar::EndNode() const {
    const int32_t number = Data().endNode;
    const detail::NodeData& node = NodeDataOf(*detail::Lock(model_), number);
    return Node(model_, node.number, node.stamp);
}

double Bar::Gamma() const { return Data().gamma; }

std::array<std::array<double, 3>, 3> Bar::LocalAxes() const {
    const detail::BarData& bar = Data();
    const auto model = detail::Lock(model_);
    const Point& start = NodeDataOf(*model, bar.startNode).position;
    const Point& end = NodeDataOf(*model, bar.endNode).position;
    // Gamma is stored in degrees and passed in radians: 90 becomes about 1.5708.
    const analysis::Matrix3 axes = analysis::LocalAxes({start.x, start.y, start.z}, {end.x, end.y, end.z},
                                                       bar.gamma * std::numbers::pi / 180.0);
    // Row r is a local axis and column c a global component, so rows[2][0] is the global X part of
    // local z.
    std::array<std::array<double, 3>, 3> rows{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = axes(r, c);
    }
    return rows;
}

std::string Bar::LabelName(int32_t kind) const {
    const detail::BarLabel* label = Data().labels.Find(kind);
    return label == nullptr ? std::string() : detail::Lock(model_)->names.Text(label->name);
}

int32_t Bar::LabelExtra(int32_t kind) const {
    const detail::BarLabel* label = Data().labels.Find(kind);
    return label == nullptr ? 0 : label->extra;
}

void Bar::SetLabel(int32_t kind, std::string_view name) const {
    detail::BarData& bar = Data();
    detail::CheckBarLabelKind(kind);
    const auto model = detail::Lock(model_);
    // Called for its exception only: an unknown label must stop the call before the bar is
    // touched.
    model->StoredLabel(kind, name);
    const detail::BarLabel label{model->names.Intern(name), 0};
    const detail::BarLabel* had = bar.labels.Find(kind);
    // Compared before Set overwrites the old label. The same name with extra 0 is no change, but
    // the same name with extra 5 is one, as the extra goes back to 0.
    if (had == nullptr || had->name != label.name || had->extra != 0) model->Changed();
    bar.labels.Set(kind, label);
}

void Bar::SetBracket(std::string_view name, bool atStart) const {
    detail::BarData& bar = Data();
    const auto model = detail::Lock(model_);
    model->StoredLabel(LabelKind::Bracket, name);
    // Unlike SetLabel, this does not compare first, so giving an end the bracket it already has
    // also counts as a change.
    model->Changed();
    (atStart ? bar.bracketAtStart : bar.bracketAtEnd) = model->names.Intern(name);
}

std::string Bar::BracketName(bool atStart) const {
    const detail::BarData& bar = Data();
    return detail::Lock(model_)->names.Text(atStart ? bar.bracketAtStart : bar.bracketAtEnd);
}

bool Bar::IsTruss() const { return Data().truss; }

}  // namespace host
