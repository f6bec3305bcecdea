#pragma once

#include "platform/host/model/LoadRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host::detail {
class StructureModel;
struct CaseData;
}  // namespace host::detail

namespace host {

// One simple case of a code combination with its factor.
struct CaseComponent {
    int32_t caseNumber = 0;
    double factor = 0.0;
    // The case acts only where it is unfavourable (docs/combinations.md, "Imposed loads where
    // unfavourable").
    bool whereUnfavourable = false;
};

// A load case with its records (a handle; see Node). Records are numbered from 1 in the order they
// were added; deleting one moves the later ones down by one.
class LoadCase {
public:
    LoadCase() = default;
    LoadCase(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::CaseData> data);

    int32_t Number() const;
    std::string Name() const;
    int32_t Nature() const;
    int32_t AnalysisKind() const;
    // 0 simple, 1 combination, 2 code combination.
    int32_t Type() const;
    // The imposed-load category ("A" to "H", H a roof accessible for maintenance only; "" none)
    // that the code combinations read for a case of nature 1. HostError for another text.
    std::string Category() const;
    void SetCategory(std::string_view category) const;

    // Adds a record of a kind and answers its index; HostError for a kind the host does not know.
    int32_t AddRecord(int32_t kind) const;
    int32_t RecordCount() const;
    LoadRecord Record(int32_t index) const;
    void DeleteRecord(int32_t index) const;

    // A code combination's simple cases with their factors, from 1 (none for other cases);
    // HostError outside 1 .. ComponentCount().
    int32_t ComponentCount() const;
    CaseComponent Component(int32_t index) const;

private:
    std::shared_ptr<detail::CaseData> Data() const;
    size_t RecordSlot(const detail::CaseData& data, int32_t index) const;

    std::weak_ptr<detail::StructureModel> model_;
    std::weak_ptr<detail::CaseData> data_;
};

}  // namespace host
