#include "platform/host/DesignServer.h"

#include "platform/host/DesignRun.h"
#include "platform/host/DesignState.h"
#include "platform/host/NumberList.h"
#include "platform/host/Structure.h"
#include "platform/host/StructureModel.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace host {

namespace {

// The numbers of a list text in the order written, each once; ranges run upwards.
std::vector<int32_t> OrderedNumbers(std::string_view text) {
    std::vector<int32_t> numbers;
    std::unordered_set<int32_t> seen;
    for (const NumberList::Range& range : NumberList::Parse(text)) {
        for (int64_t n = std::max<int64_t>(range.first, 1); n <= range.last && n <= INT32_MAX; ++n) {
            if (seen.insert(static_cast<int32_t>(n)).second) numbers.push_back(static_cast<int32_t>(n));
        }
    }
    return numbers;
}

void CheckKind(int32_t kind, const char* what) {
    if (kind != 0) throw core::HostError(std::string("A design ") + what + " is of kind 0, not " + std::to_string(kind));
}

detail::DesignState& State(const std::weak_ptr<detail::StructureModel>& model) { return detail::Lock(model)->design; }

}  // namespace

bool IsAllList(std::string_view text) {
    const std::string word = core::Trim(text);
    return word.size() == 3 && std::equal(word.begin(), word.end(), "all", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void DesignSelection::AddText(std::string_view text) {
    if (!text_.empty()) text_ += ' ';
    text_ += text;
}

void FamilyList::Add(std::string_view key, const DesignSelection& families) {
    entries_.push_back({std::string(key), families.Text()});
}

void DesignMember::SetBars(const DesignSelection& bars) { bars_ = OrderedNumbers(bars.Text()); }

void DesignGroup::SetMembers(const DesignSelection& members) { SetMembersText(members.Text()); }

void DesignGroup::SetMembersText(std::string text) {
    NumberList::Parse(text);
    members_ = std::move(text);
}

void DesignParameters::SetDesignType(int32_t type, const DesignSelection& groups) {
    if (type != DesignType::Verification && type != DesignType::Optimisation) {
        throw core::HostError("A design is of type 2 (verification) or 3 (optimisation), not " + std::to_string(type));
    }
    if (!IsAllList(groups.Text())) NumberList::Parse(groups.Text());
    type_ = type;
    groups_ = groups.Text();
}

void DesignParameters::SetOption(int32_t index, int32_t value) {
    detail::CheckIndex(index, kOptionCount, "design option");
    options_[static_cast<size_t>(index - 1)] = value;
}

int32_t DesignParameters::Option(int32_t index) const {
    detail::CheckIndex(index, kOptionCount, "design option");
    return options_[static_cast<size_t>(index - 1)];
}

void DesignParameters::SetCaseList(const DesignSelection& cases) {
    if (!IsAllList(cases.Text())) NumberList::Parse(cases.Text());
    cases_ = cases.Text();
}

namespace detail {

void DesignState::ForgetBars(const std::vector<int32_t>& deleted) {
    if (deleted.empty() || members.empty()) return;
    const std::unordered_set<int32_t> gone(deleted.begin(), deleted.end());
    ForgetBarsWhere([&gone](int32_t bar) { return gone.contains(bar); });
}

void DesignState::ForgetBarsWhere(const std::function<bool(int32_t)>& gone) {
    for (auto it = members.begin(); it != members.end();) {
        std::vector<int32_t> bars = it->second.Bars();
        std::erase_if(bars, gone);
        if (bars.empty()) {
            it = members.erase(it);
            continue;
        }
        it->second.SetBarNumbers(std::move(bars));
        ++it;
    }
}

}  // namespace detail

DesignMember DesignMembers::Create(int32_t kind, int32_t number) const {
    detail::Lock(model_);
    CheckKind(kind, "member");
    return DesignMember(number);
}

void DesignMembers::Store(const DesignMember& member) const {
    const auto model = detail::Lock(model_);
    DesignMember kept = member;
    std::vector<int32_t> bars = member.Bars();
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

void DesignMembers::Delete(int32_t number) const { State(model_).members.erase(number); }

std::vector<int32_t> DesignMembers::Numbers() const {
    std::vector<int32_t> numbers;
    for (const auto& [number, member] : State(model_).members) numbers.push_back(number);
    return numbers;
}

DesignGroup DesignGroups::Create(int32_t kind, int32_t number) const {
    auto& groups = State(model_).groups;
    CheckKind(kind, "group");
    groups.insert_or_assign(number, DesignGroup(number));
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
    model->design.outcome = std::make_shared<const DesignOutcome>(detail::RunDesign(*model));
    ++model->design.runs;
}

DesignServer::DesignServer(const Structure& structure) : model_(structure.model_) { detail::Lock(model_); }

DesignMembers DesignServer::Members() const { return DesignMembers(detail::Lock(model_)); }
DesignGroups DesignServer::Groups() const { return DesignGroups(detail::Lock(model_)); }
int32_t DesignServer::Mode() const { return State(model_).mode; }
void DesignServer::SetMode(int32_t mode) const { State(model_).mode = mode; }
DesignEngine DesignServer::Engine() const { return DesignEngine(detail::Lock(model_)); }

}  // namespace host
