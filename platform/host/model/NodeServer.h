#pragma once

#include "platform/host/model/Node.h"
#include "platform/host/model/Selection.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// The nodes of a structure (a handle; see Node). Nodes come into being through the structure
// cache.
class NodeServer {
public:
    NodeServer() = default;
    explicit NodeServer(std::weak_ptr<detail::StructureModel> model);

    bool Exists(int32_t number) const;
    // HostError when there is no such node.
    Node Get(int32_t number) const;
    int32_t Count() const;
    std::vector<Node> GetMany(const Selection& nodes) const;

    // Gives the nodes of a node selection the stored support label (kind 0) of that name.
    void SetLabel(const Selection& nodes, int32_t kind, std::string_view name) const;
    // Deletes the nodes of a node selection, except those that a bar still uses: a bar never
    // loses its ends.
    void Delete(const Selection& nodes) const;
    // Deletes every node that a node selection does not name, except those that a bar still uses,
    // at the cost of what stays when few stay.
    void DeleteAllBut(const Selection& kept) const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
