/*
 * Gives clients handles on the combination settings stored in the model: options, switches, kinds,
 * and a case group and a relation for each nature. Setters check their index or nature and then
 * write straight into those settings. Reading a group's entries, counting the switches and
 * generating the combinations are passed on to the project's load engine, which works on the
 * locked model.
 */
#include "platform/host/model/CodeCombinations.h"

#include "platform/host/model/EngineMethods.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

namespace {

// Natures whose cases act one at a time unless a client relates them otherwise.
constexpr int32_t kDefaultMode[] = {0, 0, 1, 1, 0, 1};

// Natures count from 0 and index the settings arrays directly, unlike options, switches and kinds,
// which count from 1 and go through CheckIndex.
void CheckNature(int32_t nature) {
    if (nature < 0 || nature >= CombinationParameters::kNatureCount) {
        throw core::HostError("The combination engine has no case group " + std::to_string(nature));
    }
}

// Answers a reference into the model's own settings, so an assignment through it changes the model
// and not a copy.
detail::CombinationSettings& Settings(const std::weak_ptr<detail::StructureModel>& model) {
    return detail::Lock(model)->engines.combinations;
}

}  // namespace

namespace detail {

CombinationSettings::CombinationSettings() {
    for (int32_t nature = 0; nature < CombinationParameters::kNatureCount; ++nature) {
        // Natures 2, 3 and 5 start in mode 1, one entry at a time; 0, 1 and 4 start in mode 0,
        // every entry together.
        relations[static_cast<size_t>(nature)].SetA(kDefaultMode[nature]);
    }
}

// Both ends are allowed: with a count of 3, indexes 1 to 3 pass while 0 and 4 throw. A count of 0
// refuses every index. The text in `what` only names the thing in the message.
void CheckIndex(int32_t index, int32_t count, const char* what) {
    if (index < 1 || index > count) {
        throw core::HostError(std::string("There is no ") + what + " " + std::to_string(index) + " (1 to " +
                              std::to_string(count) + ")");
    }
}

}  // namespace detail

// Assigning a fresh relation brings back the default of each field, including one added later.
void CombinationRelation::Reset() { *this = CombinationRelation(); }

void CombinationRelation::SetA(int32_t mode) {
    if (mode < 0 || mode > 2) throw core::HostError("A relation's setting A is 0, 1 or 2, not " + std::to_string(mode));
    mode_ = mode;
}

void CombinationRelation::SetB(int32_t first, int32_t second) { b_ = {first, second}; }

// Pairs stay in the order added, and a repeated pair is kept twice.
void CombinationRelation::AddPair(int32_t first, int32_t second) { pairs_.emplace_back(first, second); }

CaseGroup::CaseGroup(std::weak_ptr<detail::StructureModel> model, int32_t nature)
    : model_(std::move(model)), nature_(nature) {}

void CaseGroup::Add(std::string_view cases, int32_t flag) const {
    const auto model = detail::Lock(model_);
    if (flag != 0 && flag != 1) throw core::HostError("A case group entry's flag is 0 or 1, not " + std::to_string(flag));
    // The flag is checked above and the text is parsed inside Add before the entry is stored, so a
    // refused entry leaves the group unchanged. nature_ is used as an index without a check here;
    // CombinationParameters::Group checks it when it makes the handle.
    model->engines.combinations.entries[static_cast<size_t>(nature_)].Add({std::string(cases), flag});
}

int32_t CaseGroup::EntryCount() const {
    const auto model = detail::Lock(model_);
    // The stored entries alone would not do, because the group's first entry is worked out from
    // the model: two added entries count as three when the model has simple cases of this nature.
    return model->project.Engines().loads.CaseGroupEntryCount(*model, nature_);
}

CaseGroupEntry CaseGroup::Entry(int32_t index) const {
    const auto model = detail::Lock(model_);
    return model->project.Engines().loads.CaseGroupEntryAt(*model, nature_, index);
}

CombinationParameters::CombinationParameters(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

bool CombinationParameters::Option(int32_t index) const {
    detail::CheckIndex(index, kOptionCount, "combination option");
    return Settings(model_).options[static_cast<size_t>(index - 1)];
}

void CombinationParameters::SetOption(int32_t index, bool on) const {
    detail::CheckIndex(index, kOptionCount, "combination option");
    Settings(model_).options[static_cast<size_t>(index - 1)] = on;
}

int32_t CombinationParameters::SwitchCount() const {
    const auto model = detail::Lock(model_);
    // The count follows the project's current combination code, so the range of valid switch
    // indexes can change with that code.
    return model->project.Engines().loads.CombinationRowCount(model->project.Preferences().CurrentCode(CodeKind::Combinations));
}

bool CombinationParameters::Switch(int32_t index) const {
    detail::CheckIndex(index, SwitchCount(), "combination switch");
    const auto& switches = Settings(model_).switches;
    const auto found = switches.find(index);
    // Only switches that were set are in the map; one that is absent counts as on.
    return found == switches.end() || found->second;
}

void CombinationParameters::SetSwitch(int32_t index, bool on) const {
    detail::CheckIndex(index, SwitchCount(), "combination switch");
    Settings(model_).switches[index] = on;
}

bool CombinationParameters::Kind(int32_t kind) const {
    detail::CheckIndex(kind, kKindCount, "combination kind");
    return Settings(model_).kinds[static_cast<size_t>(kind - 1)];
}

void CombinationParameters::SetKind(int32_t kind, bool on) const {
    detail::CheckIndex(kind, kKindCount, "combination kind");
    Settings(model_).kinds[static_cast<size_t>(kind - 1)] = on;
}

CaseGroup CombinationParameters::Group(int32_t nature) const {
    CheckNature(nature);
    detail::Lock(model_);
    return CaseGroup(model_, nature);
}

CombinationRelation CombinationParameters::Relation(int32_t nature) const {
    CheckNature(nature);
    // Answers a copy, so changes to it reach the settings only through StoreRelation.
    return Settings(model_).relations[static_cast<size_t>(nature)];
}

void CombinationParameters::StoreRelation(int32_t nature, const CombinationRelation& relation) const {
    CheckNature(nature);
    // Replaces the whole relation, so pairs missing from the new one are gone.
    Settings(model_).relations[static_cast<size_t>(nature)] = relation;
}

CombinationEngine::CombinationEngine(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

CombinationParameters CombinationEngine::Parameters() const {
    detail::Lock(model_);
    return CombinationParameters(model_);
}

int32_t CombinationEngine::Generate() const {
    const auto model = detail::Lock(model_);
    // The local pointer keeps the model alive until the engine is done.
    return model->project.Engines().loads.GenerateCombinations(*model);
}

}  // namespace host
