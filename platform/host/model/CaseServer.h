#pragma once

#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/LoadCase.h"
#include "platform/host/model/Selection.h"
#include "platform/host/model/SnowWindGenerator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace host::detail {
class StructureModel;
}

namespace host {

// The load cases of a structure, kept in ascending order of their numbers (a handle; see Node).
// It offers the code-combination engine and the snow and wind generator.
class CaseServer {
public:
    CaseServer() = default;
    explicit CaseServer(std::weak_ptr<detail::StructureModel> model);

    // One more than the highest case number; 1 without cases.
    int32_t NextFreeNumber() const;
    // HostError when the number is below 1 or already used.
    LoadCase CreateSimpleCase(int32_t number, std::string_view name, int32_t nature, int32_t analysisKind) const;
    // A case of type 1 (combination) or 2 (code combination).
    LoadCase CreateCombinationCase(int32_t number, std::string_view name, int32_t type) const;
    // A combination of the type, components and imposed cases of combination `of`, without its
    // load records. HostError as CreateCombinationCase, or when `of` is no combination.
    LoadCase CreateCombinationLike(int32_t number, std::string_view name, int32_t of) const;

    int32_t Count() const;
    // By position in ascending number order, from 1; HostError outside 1 .. Count().
    LoadCase GetByPosition(int32_t position) const;
    // None when no case has that number.
    std::optional<LoadCase> Get(int32_t number) const;
    // Deletes the cases of a selection of cases (kind 2).
    void Delete(const Selection& cases) const;

    CombinationEngine CodeCombinations() const;
    SnowWindGenerator SnowWind() const;

private:
    LoadCase Insert(int32_t number, std::string_view name, int32_t nature, int32_t analysisKind, int32_t type) const;

    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
