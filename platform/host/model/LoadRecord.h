#pragma once

#include "platform/host/model/Selection.h"

#include <cstdint>
#include <memory>

namespace host::detail {
class StructureModel;
struct RecordData;
}  // namespace host::detail

namespace host {

// One load of a load case: a kind (0 nodal force, 3 point load on a bar, 5 uniform, 6 trapezoidal,
// 7 self weight, 8 thermal, 70 load on planar objects), numbered values and the objects it applies
// to (a handle; see Node).
class LoadRecord {
public:
    // Value slots run from 0 to kValueCount - 1.
    static constexpr int32_t kValueCount = 32;

    LoadRecord() = default;
    LoadRecord(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::RecordData> data);

    int32_t Kind() const;
    double Value(int32_t index) const;
    // A self-weight record with value 15 other than 0 applies to the whole structure: its objects
    // are then every bar and planar object, whatever the model holds when they are read.
    void SetValue(int32_t index, double value) const;

    // The objects it applies to: nodes for a nodal force, bars and planar objects otherwise. The
    // selection is the record's own: reading a text into it changes the record.
    Selection Objects() const;

private:
    std::shared_ptr<detail::RecordData> Data() const;

    std::weak_ptr<detail::StructureModel> model_;
    std::weak_ptr<detail::RecordData> data_;
};

}  // namespace host
