#pragma once

#include "platform/host/model/ModelItems.h"
#include "platform/host/model/NodeGrid.h"
#include "platform/host/model/NumberIndex.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// Collects nodes, bars and bar labels and hands them to the structure in one step (Structure::
// Apply). Node numbers are given at once, 1, 2, 3 ... in the order of first request; a request
// within the merge tolerance of a node already in the model or in this cache answers that node.
// Bars keep the numbers their caller gives. Each addition is checked when it is made; Apply checks
// again against the model and changes nothing unless all of it can be applied. A cache of a
// structure cleared or replaced since, or one already applied, raises HostError.
class StructureCache {
public:
    StructureCache(std::weak_ptr<detail::StructureModel> model, uint64_t generation);
    StructureCache(StructureCache&&) = default;
    StructureCache& operator=(StructureCache&&) = default;
    // One cache applies its content once.
    StructureCache(const StructureCache&) = delete;
    StructureCache& operator=(const StructureCache&) = delete;

    // A size hint: makes room for this many more nodes and bars at once, so that a large structure
    // is not grown step by step. Without it the cache grows as it fills; HostError for a negative count.
    void Reserve(int32_t nodeCount, int32_t barCount);
    int32_t AddNode(double x, double y, double z);
    // A bar from node1 to node2 under the caller's number, with its section and material label
    // names ("" for none) and its gamma angle in degrees.
    void AddBar(int32_t number, int32_t node1, int32_t node2, std::string_view section, std::string_view material,
                double gamma);
    // Gives a bar of the cache or of the model a stored label (kinds 3, 4, 5, 8, 16) with an extra
    // value: a release label with extra 1 applies mirrored, start and end swapped.
    void LabelBar(int32_t bar, int32_t kind, std::string_view name, int32_t extra);
    // The same label for many bars, in their order: the kind and the name are checked and the name
    // is looked up once. The same errors and the same result as LabelBar for each bar in turn: the
    // bars before a bad one keep their label.
    void LabelBars(std::span<const int32_t> bars, int32_t kind, std::string_view name, int32_t extra);

private:
    friend class Structure;

    // A label of a bar of the model, applied in the order given.
    struct PendingLabel {
        int32_t bar;
        int32_t kind;
        detail::BarLabel label;
    };

    std::shared_ptr<detail::StructureModel> Model() const;
    // The same checks without taking a share of the model, for the additions: the host runs on one
    // thread, so a model that has not expired stays for the call.
    detail::StructureModel& LiveModel() const;
    bool HasNode(int32_t number) const;
    void CheckBar(const detail::StructureModel& model, const detail::BarData& bar) const;
    // Checks a label for a bar; answers the bar's place in bars_, NumberIndex::kAbsent for a bar of
    // the model.
    int32_t CheckLabel(detail::StructureModel& model, int32_t bar, int32_t kind, std::string_view name) const;
    // Gives the bar at a place in bars_ (NumberIndex::kAbsent: the model's bar) a label, and notes
    // the label for the checks of Apply.
    void AddLabel(detail::StructureModel& model, int32_t bar, int32_t position, int32_t kind, std::string_view name,
                  int32_t extra);
    // The place in bars_ of a bar to label (NumberIndex::kAbsent for a bar of the model); HostError
    // when neither holds it.
    int32_t LabelledBarPosition(const detail::StructureModel& model, int32_t bar) const;
    // Gives the bar at a place in bars_ (NumberIndex::kAbsent: the model's bar) a checked label.
    void PlaceLabel(int32_t bar, int32_t position, int32_t kind, detail::BarLabel label);
    // Notes a (kind, name) given for the checks of Apply.
    void NoteLabelName(int32_t kind, detail::NameId name);
    // Called by the structure: checks everything, then creates it in the model.
    void ApplyTo(detail::StructureModel& model);
    void CheckAll(detail::StructureModel& model) const;

    std::weak_ptr<detail::StructureModel> model_;
    detail::StructureModel* modelAddress_;
    uint64_t generation_;
    bool applied_ = false;
    // The nodes and bars as the model keeps them, so that a model without nodes or bars takes them
    // whole. A bar of the cache takes its labels as they are given: a building's bars are labelled
    // member by member, far from the order they were made in.
    std::vector<detail::NodeData> nodes_;  // ascending numbers
    NodeGrid grid_;
    std::vector<detail::BarData> bars_;
    NumberIndex barPositions_;  // in bars_
    // The bars came in ascending order of their numbers, so that an empty model takes them unread.
    bool barsAscending_ = true;
    // A bar of the cache ends at a node of the model, which may be deleted before Apply.
    bool barsUseModelNodes_ = false;
    std::vector<PendingLabel> modelBarLabels_;
    // The kinds of labels given under each name (by NameId, a bit per kind), for the checks of Apply:
    // each (kind, name) once.
    std::vector<uint8_t> kindsByName_;
};

}  // namespace host
