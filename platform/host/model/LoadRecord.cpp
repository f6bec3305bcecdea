/*
 * Reads and writes the numbered values of one load record and hands out the selection of its
 * objects. Slot checks each value index, and SetValue also keeps the selection in step with the
 * self-weight switch.
 */
#include "platform/host/model/LoadRecord.h"

#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

namespace {

size_t Slot(int32_t index) {
    if (index < 0 || index >= LoadRecord::kValueCount) {
        throw core::HostError("A load record has no value " + std::to_string(index) + " (0 to " +
                              std::to_string(LoadRecord::kValueCount - 1) + ")");
    }
    return static_cast<size_t>(index);
}

}  // namespace

// Slot checks against the public count, so it must equal the count the model uses for a record's
// values.
static_assert(LoadRecord::kValueCount == detail::kRecordValueCount);

LoadRecord::LoadRecord(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::RecordData> data)
    : model_(std::move(model)), data_(std::move(data)) {}

std::shared_ptr<detail::RecordData> LoadRecord::Data() const { return detail::LockElement(data_, "load record"); }

int32_t LoadRecord::Kind() const { return Data()->kind; }

double LoadRecord::Value(int32_t index) const { return Data()->values[Slot(index)]; }

void LoadRecord::SetValue(int32_t index, double value) const {
    const auto record = Data();
    if (record->values[Slot(index)] != value) detail::Lock(model_)->Changed();
    record->values[Slot(index)] = value;
    if (record->kind == RecordKind::SelfWeight && index == detail::kWholeStructureSlot) {
        record->objects->wholeStructure = value != 0.0;
        // The listed numbers are lost here: setting the value back to 0 clears the flag but leaves
        // an empty list.
        if (record->objects->wholeStructure) record->objects->numbers.clear();
    }
}

Selection LoadRecord::Objects() const {
    const auto record = Data();
    const auto model = detail::Lock(model_);
    // Passes the record's own selection state, not a copy, with the model's current generation.
    return Selection(model_, model->generation, record->objects);
}

}  // namespace host
