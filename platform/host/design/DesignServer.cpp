/*
 * Gives clients access to the design data kept inside a structure: its members, groups,
 * parameters, mode and last outcome. The handles hold only a weak pointer and lock it anew on each
 * call, so handles to one structure see each other's changes at once. Members and groups are
 * handed out as copies, and edits count once they are stored. Run reads the stored parameters and
 * replaces the outcome, while Check and SwayEffects borrow the parameter slot for one calculation
 * and then put the old values back.
 */
#include "platform/host/design/DesignServer.h"

#include "platform/host/design/DesignRun.h"
#include "platform/host/model/DesignState.h"
#include "platform/host/model/Structure.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

void CheckKind(int32_t kind, const char* what) {
    if (kind != 0) throw core::HostError(std::string("A design ") + what + " is of kind 0, not " + std::to_string(kind));
}

// The pointer locked here is released on return, so the reference is good only while another owner
// keeps the structure alive.
detail::DesignState& State(const std::weak_ptr<detail::StructureModel>& model) { return detail::Lock(model)->design; }

}  // namespace

DesignMember DesignMembers::Create(int32_t kind, int32_t number) const {
    // Called only for the error it raises when the structure is gone; nothing is stored yet.
    detail::Lock(model_);
    CheckKind(kind, "member");
    return DesignMember(number);
}

void DesignMembers::Store(const DesignMember& member) const {
    const auto model = detail::Lock(model_);
    DesignMember kept = member;
    std::vector<int32_t> bars = member.Bars();
    // Filters a copied list, so the caller's member stays as it was. With bars 1, 2 and 9 where 9
    // does not exist, the kept member has 1 and 2.
    std::erase_if(bars, [&](int32_t bar) { return !model->bars.contains(bar); });
    if (bars.empty()) {
        model->design.members.erase(member.Number());
        return;
    }
    kept.SetBarNumbers(std::move(bars));
    model->design.members.insert_or_assign(member.Number(), std::move(kept));
}

bool DesignMembers::Exists(int32_t number) const { return State(model_).members.contains(number); }

DesignMember DesignMembers::Get(int32_t number) const {
    const auto& members = State(model_).members;
    const auto found = members.find(number);
    if (found == members.end()) throw core::HostError("There is no design member " + std::to_string(number));
    return found->second;
}

// Erasing by key ignores an unknown number. Groups are not touched.
void DesignMembers::Delete(int32_t number) const { State(model_).members.erase(number); }

std::vector<int32_t> DesignMembers::Numbers() const {
    std::vector<int32_t> numbers;
    for (const auto& [number, member] : State(model_).members) numbers.push_back(number);
    return numbers;
}

DesignGroup DesignGroups::Create(int32_t kind, int32_t number) const {
    auto& groups = State(model_).groups;
    // Checked before the insertion, so a wrong kind leaves a stored group of that number in place.
    CheckKind(kind, "group");
    groups.insert_or_assign(number, DesignGroup(number));
    // A second object, separate from the stored one: changes to it need Store.
    return DesignGroup(number);
}

void DesignGroups::Store(const DesignGroup& group) const { State(model_).groups.insert_or_assign(group.Number(), group); }

bool DesignGroups::Exists(int32_t number) const { return State(model_).groups.contains(number); }

DesignGroup DesignGroups::Get(int32_t number) const {
    const auto& groups = State(model_).groups;
    const auto found = groups.find(number);
    if (found == groups.end()) throw core::HostError("There is no design group " + std::to_string(number));
    return found->second;
}

void DesignGroups::Delete(int32_t number) const { State(model_).groups.erase(number); }

std::vector<int32_t> DesignGroups::Numbers() const {
    std::vector<int32_t> numbers;
    for (const auto& [number, group] : State(model_).groups) numbers.push_back(number);
    return numbers;
}

DesignParameters DesignEngine::Parameters() const { return State(model_).parameters; }

void DesignEngine::SetParameters(const DesignParameters& parameters) const { State(model_).parameters = parameters; }

void DesignEngine::Run() const {
    const auto model = detail::Lock(model_);
    // The design finishes before the assignment, so if it throws, the previous outcome, the run
    // count and the kept problem text all stay.
    model->design.outcome = std::make_shared<const DesignOutcome>(detail::RunDesign(*model));
    ++model->design.runs;
    model->design.keptResultsProblem.clear();
}

namespace {

// What a design of the given parameters answers, the structure's own parameters kept.
template <class Design>
auto WithParameters(const std::weak_ptr<detail::StructureModel>& handle, const DesignParameters& parameters, Design&& design) {
    const auto model = detail::Lock(handle);
    DesignParameters& stored = model->design.parameters;
    // The design reads its parameters from the model, hence the swap. Until they are restored,
    // Parameters answers the borrowed ones too.
    const DesignParameters kept = std::exchange(stored, parameters);
    try {
        auto answer = design(*model);
        stored = kept;
        return answer;
    } catch (...) {
        // Restores on failure as well, then passes the same exception on.
        stored = kept;
        throw;
    }
}

}  // namespace

std::vector<GroupResult> DesignEngine::Check(const DesignParameters& parameters) const {
    return WithParameters(model_, parameters, [](detail::StructureModel& model) { return std::move(detail::RunDesign(model).groups); });
}

std::vector<SwayEndForces> DesignEngine::SwayEffects(const DesignParameters& parameters, const std::vector<int32_t>& bars) const {
    return WithParameters(model_, parameters, [&bars](detail::StructureModel& model) { return detail::SwayEndForcesOf(model, bars); });
}

DesignServer::DesignServer(const Structure& structure) : model_(structure.model_) { detail::Lock(model_); }

// Locking here raises the error for a lost structure now, not at the handle's first use.
DesignMembers DesignServer::Members() const { return DesignMembers(detail::Lock(model_)); }
DesignGroups DesignServer::Groups() const { return DesignGroups(detail::Lock(model_)); }
int32_t DesignServer::Mode() const { return State(model_).mode; }
void DesignServer::SetMode(int32_t mode) const { State(model_).mode = mode; }
DesignEngine DesignServer::Engine() const { return DesignEngine(detail::Lock(model_)); }

}  // namespace host
