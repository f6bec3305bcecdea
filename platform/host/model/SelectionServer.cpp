/*
 * Makes selection handles stamped with the structure's present generation, which Selection checks
 * on use. Create and All give each caller a state of its own, while Current hands out one state
 * per kind that the model keeps.
 */
#include "platform/host/model/SelectionServer.h"

#include "platform/host/model/StructureModel.h"

#include <limits>

namespace host {

SelectionServer::SelectionServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

Selection SelectionServer::Create(int32_t kind) const {
    const auto model = detail::Lock(model_);
    detail::CheckSelectionKind(kind);
    auto state = std::make_shared<detail::SelectionState>();
    state->kind = kind;
    return Selection(model_, model->generation, std::move(state));
}

Selection SelectionServer::All(int32_t kind) const {
    const auto model = detail::Lock(model_);
    detail::CheckSelectionKind(kind);
    auto state = std::make_shared<detail::SelectionState>();
    state->kind = kind;
    // Stored as a plain list, not as the whole-structure form, so objects created later do not
    // join.
    state->numbers = model->Numbers(kind, 1, std::numeric_limits<int32_t>::max());
    return Selection(model_, model->generation, std::move(state));
}

Selection SelectionServer::Current(int32_t kind) const {
    const auto model = detail::Lock(model_);
    detail::CheckSelectionKind(kind);
    // Held by reference, so that a state made below is kept in the model and shared by later
    // calls.
    std::shared_ptr<detail::SelectionState>& state = model->currentSelections[kind];
    if (!state) {
        state = std::make_shared<detail::SelectionState>();
        state->kind = kind;
    }
    return Selection(model_, model->generation, state);
}

}  // namespace host
