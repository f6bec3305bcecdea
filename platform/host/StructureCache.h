#pragma once

#include "platform/host/NodeGrid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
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

    int32_t AddNode(double x, double y, double z);
    // A bar from node1 to node2 under the caller's number, with its section and material label
    // names ("" for none) and its gamma angle in degrees.
    void AddBar(int32_t number, int32_t node1, int32_t node2, std::string_view section, std::string_view material,
                double gamma);
    // Gives a bar of the cache or of the model a stored label (kinds 3, 4, 5, 8, 16) with an extra
    // value: a release label with extra 1 applies mirrored, start and end swapped.
    void LabelBar(int32_t bar, int32_t kind, std::string_view name, int32_t extra);

private:
    friend class Structure;

    struct PendingNode {
        int32_t number;
        Point position;
    };
    struct PendingBar {
        int32_t number;
        int32_t startNode;
        int32_t endNode;
        double gamma;
    };
    struct PendingLabel {
        int32_t bar;
        int32_t kind;
        std::string name;
        int32_t extra;
    };

    std::shared_ptr<detail::StructureModel> Model() const;
    void CheckBar(const detail::StructureModel& model, const PendingBar& bar) const;
    void CheckLabel(detail::StructureModel& model, const PendingLabel& label) const;
    // Called by the structure: checks everything, then creates it in the model.
    void ApplyTo(detail::StructureModel& model);

    std::weak_ptr<detail::StructureModel> model_;
    uint64_t generation_;
    bool applied_ = false;
    std::vector<PendingNode> nodes_;
    std::unordered_set<int32_t> nodeNumbers_;
    NodeGrid grid_;
    std::vector<PendingBar> bars_;
    std::unordered_set<int32_t> barNumbers_;
    std::vector<PendingLabel> labels_;
};

}  // namespace host
