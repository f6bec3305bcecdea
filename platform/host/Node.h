#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host::detail {
struct NodeData;
}

namespace host {

// A node of the structure. Like every handle of the object model it is a cheap reference: copies
// name the same node, and any use after the node was deleted or its structure cleared or replaced
// raises HostError.
class Node {
public:
    Node() = default;
    explicit Node(std::weak_ptr<detail::NodeData> data);

    int32_t Number() const;
    double X() const;
    double Y() const;
    double Z() const;
    // The name of its support label (kind 0); "" without support.
    std::string SupportName() const;

private:
    std::shared_ptr<detail::NodeData> Data() const;

    std::weak_ptr<detail::NodeData> data_;
};

}  // namespace host
