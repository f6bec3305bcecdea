#pragma once

#include "platform/host/model/BarServer.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/ObjectServer.h"
#include "platform/host/model/Results.h"
#include "platform/host/model/SelectionServer.h"
#include "platform/host/model/StructureCache.h"

#include <cstdint>
#include <memory>

namespace host::detail {
class StructureModel;
}

namespace host {

// The model of a project: nodes, bars, planar objects, labels, load cases and selections (a
// handle; see Node). It stays valid when it is cleared and raises HostError once a new project has
// replaced it. It also holds what the engines keep of it: the calculation's results, the design's
// members and groups, the engines' settings.
class Structure {
public:
    Structure() = default;
    explicit Structure(std::weak_ptr<detail::StructureModel> model);

    NodeServer Nodes() const;
    BarServer Bars() const;
    ObjectServer Objects() const;
    LabelServer Labels() const;
    CaseServer Cases() const;
    SelectionServer Selections() const;

    // The results of the last calculation of this structure.
    host::Results Results() const;

    StructureCache CreateCache() const;
    // Creates the cache's nodes, bars and bar labels; the cache is used up.
    void Apply(StructureCache& cache) const;

    // Removes every node, bar, planar object, load case and selection and restarts the node
    // numbers at 1; the labels, the project and its settings stay. Handles of what was removed
    // raise HostError from now on.
    void Clear() const;

    // A number that changes with every change of nodes, bars or supports, and differs between
    // structures: a view draws again when it is no longer the one it drew.
    uint64_t Revision() const;
    // A number that grows with every change of the structure's nodes, bars, labels, supports,
    // cases and loads, and starts again with a new structure: with Revision, it tells a view that
    // what it drew (sections, supports, loads) is out of date.
    uint64_t Changes() const;

private:
    friend class DesignServer;
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
