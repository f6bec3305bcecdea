/*
 * Reaches the project's model through a weak handle: each method locks it first, so a handle that
 * outlives its project raises HostError.
 */
#include "platform/host/model/Structure.h"

#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

Structure::Structure(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

NodeServer Structure::Nodes() const { return NodeServer(detail::Lock(model_)); }
BarServer Structure::Bars() const { return BarServer(detail::Lock(model_)); }
ObjectServer Structure::Objects() const { return ObjectServer(detail::Lock(model_)); }
LabelServer Structure::Labels() const { return LabelServer(detail::Lock(model_)); }
CaseServer Structure::Cases() const { return CaseServer(detail::Lock(model_)); }
SelectionServer Structure::Selections() const { return SelectionServer(detail::Lock(model_)); }

host::Results Structure::Results() const {
    // Locked only for the check; the results are handed the weak handle, not this share of the
    // model.
    detail::Lock(model_);
    return host::Results(model_);
}

StructureCache Structure::CreateCache() const {
    const auto model = detail::Lock(model_);
    // The cache compares this generation with the model's at each use and raises HostError once
    // they differ.
    return StructureCache(model_, model->generation);
}

void Structure::Apply(StructureCache& cache) const {
    const auto model = detail::Lock(model_);
    // Model() itself raises for a cache already applied or of an older generation. The comparison
    // then keeps out node numbers and label names taken from another model.
    if (cache.Model() != model) throw core::HostError("This structure cache belongs to another structure");
    cache.ApplyTo(*model);
}

void Structure::Clear() const { detail::Lock(model_)->Clear(); }

uint64_t Structure::Revision() const { return detail::Lock(model_)->revision; }

uint64_t Structure::Changes() const { return detail::Lock(model_)->changes; }

}  // namespace host
