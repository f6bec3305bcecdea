#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host::detail {
class StructureModel;
struct NodeData;
}  // namespace host::detail

namespace host {

// A node of the structure. Like every handle of the object model it is a cheap reference: copies
// name the same node, and any use after the node was deleted or its structure cleared or replaced
// raises HostError.
class Node {
public:
    Node() = default;
    // The node of a number and of the stamp its store gave it.
    Node(std::weak_ptr<detail::StructureModel> model, int32_t number, uint64_t stamp);

    int32_t Number() const;
    double X() const;
    double Y() const;
    double Z() const;
    // The name of its support label (kind 0); "" without support.
    std::string SupportName() const;

private:
    const detail::NodeData& Data() const;

    std::weak_ptr<detail::StructureModel> model_;
    int32_t number_ = 0;
    uint64_t stamp_ = 0;
};

}  // namespace host
