/*
 * Reads and edits one load case through weak references to the case and its model. Data locks the
 * case for each access, and RecordSlot turns the callers' record index, counted from 1, into a
 * vector position for Record and DeleteRecord. Adding or deleting a record also reports a change
 * to the model.
 */
#include "platform/host/model/LoadCase.h"

#include "platform/host/model/EngineMethods.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>

namespace host {

LoadCase::LoadCase(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::CaseData> data)
    : model_(std::move(model)), data_(std::move(data)) {}

std::shared_ptr<detail::CaseData> LoadCase::Data() const { return detail::LockElement(data_, "load case"); }

int32_t LoadCase::Number() const { return Data()->number; }
std::string LoadCase::Name() const { return Data()->name; }
int32_t LoadCase::Nature() const { return Data()->nature; }
int32_t LoadCase::AnalysisKind() const { return Data()->analysisKind; }
int32_t LoadCase::Type() const { return Data()->type; }
std::string LoadCase::Category() const { return Data()->category; }

void LoadCase::SetCategory(std::string_view category) const {
    const auto loadCase = Data();
    // Checked before the assignment, so a refused text leaves the old category in place.
    if (!detail::Lock(model_)->project.Engines().loads.IsImposedCategory(category)) {
        throw core::HostError("The host has no imposed-load category \"" + std::string(category) + "\" (A to H)");
    }
    loadCase->category = std::string(category);
}

int32_t LoadCase::AddRecord(int32_t kind) const {
    const auto loadCase = Data();
    if (!detail::IsRecordKind(kind)) throw core::HostError("The host has no load record kind " + std::to_string(kind));
    auto record = std::make_shared<detail::RecordData>();
    record->kind = kind;
    // Held by shared pointer because LoadRecord::Objects hands this same state to a Selection,
    // which then edits the record itself.
    record->objects = std::make_shared<detail::SelectionState>();
    record->objects->kind = detail::RecordObjectKind(kind);
    record->objects->recordObjects = true;
    detail::Lock(model_)->Changed();
    loadCase->records.push_back(std::move(record));
    // The size after the insertion is the new record's index: a case that held two records answers
    // 3.
    return static_cast<int32_t>(loadCase->records.size());
}

int32_t LoadCase::RecordCount() const { return static_cast<int32_t>(Data()->records.size()); }

size_t LoadCase::RecordSlot(const detail::CaseData& data, int32_t index) const {
    // Index 0 needs the first test, since it would pass the size comparison and leave no valid
    // slot. With three records, index 3 gives slot 2 and index 4 raises HostError.
    if (index < 1 || static_cast<size_t>(index) > data.records.size()) {
        throw core::HostError("Load case " + std::to_string(data.number) + " has no record " + std::to_string(index));
    }
    return static_cast<size_t>(index - 1);
}

LoadRecord LoadCase::Record(int32_t index) const {
    const auto loadCase = Data();
    // The handle refers to the record, not to its index: after record 1 is deleted, a handle taken
    // for record 2 still reads the same record, now numbered 1.
    return LoadRecord(model_, loadCase->records[RecordSlot(*loadCase, index)]);
}

void LoadCase::DeleteRecord(int32_t index) const {
    const auto loadCase = Data();
    const size_t slot = RecordSlot(*loadCase, index);
    loadCase->records.erase(loadCase->records.begin() + static_cast<std::ptrdiff_t>(slot));
    detail::Lock(model_)->Changed();
}

int32_t LoadCase::ComponentCount() const { return static_cast<int32_t>(Data()->components.size()); }

CaseComponent LoadCase::Component(int32_t index) const {
    const auto loadCase = Data();
    detail::CheckIndex(index, static_cast<int32_t>(loadCase->components.size()), "combination component");
    const auto& [number, factor] = loadCase->components[static_cast<size_t>(index - 1)];
    const auto& patterned = loadCase->unfavourableOnly;
    // The binary search needs unfavourableOnly in ascending order of case numbers; in an unsorted
    // list it could miss a case.
    return CaseComponent{number, factor, std::binary_search(patterned.begin(), patterned.end(), number)};
}

}  // namespace host
