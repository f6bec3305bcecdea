#pragma once

#include "platform/host/model/Selection.h"

#include <cstdint>
#include <memory>

namespace host::detail {
class StructureModel;
}

namespace host {

// Makes selections of a structure (a handle; see Node). Kinds: 0 nodes, 1 bars, 2 cases, -2 bars
// and planar objects; any other kind raises HostError.
class SelectionServer {
public:
    SelectionServer() = default;
    explicit SelectionServer(std::weak_ptr<detail::StructureModel> model);

    // A new, empty selection.
    Selection Create(int32_t kind) const;
    // A new selection of every object of the kind that exists now.
    Selection All(int32_t kind) const;
    // The host's current selection of the kind: what its user has picked (empty until then).
    Selection Current(int32_t kind) const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
