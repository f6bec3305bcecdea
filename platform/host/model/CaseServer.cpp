/*
 * Creates, finds and deletes the load cases held by a shared model, to which the server keeps only
 * a weak pointer that its methods lock on each call. The creating methods all end in one insertion
 * that checks the number and keeps the list in ascending order. Finding the next free number and
 * reading by position rely on that order.
 */
#include "platform/host/model/CaseServer.h"

#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace host {

CaseServer::CaseServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

int32_t CaseServer::NextFreeNumber() const {
    const auto model = detail::Lock(model_);
    if (model->cases.empty()) return 1;
    // The list ascends, so its last case has the highest number. Gaps are not filled: cases 1, 2
    // and 7 give 8. The limit is tested before the addition, which would otherwise overflow.
    const int32_t highest = model->cases.back()->number;
    if (highest == std::numeric_limits<int32_t>::max()) throw core::HostError("The structure has no case number left");
    return highest + 1;
}

// Both number checks come before any change, so a refused number leaves the model as it was.
LoadCase CaseServer::Insert(int32_t number, std::string_view name, int32_t nature, int32_t analysisKind,
                            int32_t type) const {
    const auto model = detail::Lock(model_);
    if (number < 1) throw core::HostError("Load case numbers start at 1, not " + std::to_string(number));
    if (model->FindCase(number)) throw core::HostError("Load case " + std::to_string(number) + " already exists");
    auto data = std::make_shared<detail::CaseData>();
    data->number = number;
    data->name = std::string(name);
    data->nature = nature;
    data->analysisKind = analysisKind;
    data->type = type;
    // Finds the first case whose number is not below the new one: with cases 1, 2 and 5, number 3
    // goes in before 5. Appending instead would break the ascending order.
    const auto at = std::lower_bound(model->cases.begin(), model->cases.end(), number,
                                     [](const auto& c, int32_t n) { return c->number < n; });
    model->cases.insert(at, data);
    model->Changed();
    return LoadCase(model_, data);
}

LoadCase CaseServer::CreateSimpleCase(int32_t number, std::string_view name, int32_t nature,
                                      int32_t analysisKind) const {
    return Insert(number, name, nature, analysisKind, CaseType::Simple);
}

LoadCase CaseServer::CreateCombinationCase(int32_t number, std::string_view name, int32_t type) const {
    if (type != CaseType::Combination && type != CaseType::CodeCombination) {
        throw core::HostError("A combination case is of type 1 or 2, not " + std::to_string(type));
    }
    // A combination starts with nature 0 and analysis kind 0; CreateCombinationLike takes both
    // from its source instead.
    return Insert(number, name, 0, 0, type);
}

LoadCase CaseServer::CreateCombinationLike(int32_t number, std::string_view name, int32_t of) const {
    const auto model = detail::Lock(model_);
    const auto source = model->FindCase(of);
    if (!source || source->type == CaseType::Simple) throw core::HostError("Load case " + std::to_string(of) + " is no combination");
    const LoadCase copy = Insert(number, name, source->nature, source->analysisKind, source->type);
    // Insert answers a handle, so the new case's data is looked up again by its number to receive
    // the components. When number equals `of`, Insert has already thrown because that case exists.
    const auto data = model->FindCase(number);
    data->components = source->components;
    data->unfavourableOnly = source->unfavourableOnly;
    return copy;
}

int32_t CaseServer::Count() const { return static_cast<int32_t>(detail::Lock(model_)->cases.size()); }

LoadCase CaseServer::GetByPosition(int32_t position) const {
    const auto model = detail::Lock(model_);
    if (position < 1 || static_cast<size_t>(position) > model->cases.size()) {
        throw core::HostError("There is no load case at position " + std::to_string(position));
    }
    // Positions count from 1 and the vector from 0: with cases 2, 5 and 9, position 2 gives case
    // 5.
    return LoadCase(model_, model->cases[static_cast<size_t>(position - 1)]);
}

std::optional<LoadCase> CaseServer::Get(int32_t number) const {
    const auto model = detail::Lock(model_);
    if (const auto data = model->FindCase(number)) return LoadCase(model_, data);
    return std::nullopt;
}

void CaseServer::Delete(const Selection& cases) const {
    const auto model = detail::Lock(model_);
    if (cases.Kind() != SelectionKind::Cases) throw core::HostError("Cases are deleted through a selection of cases");
    const std::vector<int32_t> numbers = cases.Numbers();
    // The set makes the test for each case a single lookup. Selected numbers that no case has are
    // passed over, and the remaining cases keep their order.
    const std::unordered_set<int32_t> doomed(numbers.begin(), numbers.end());
    std::erase_if(model->cases, [&doomed](const auto& c) { return doomed.contains(c->number); });
    model->Changed();
}

CombinationEngine CaseServer::CodeCombinations() const {
    // The locked pointer is not kept: the engine gets the weak pointer and locks it again in its
    // own methods.
    detail::Lock(model_);
    return CombinationEngine(model_);
}

SnowWindGenerator CaseServer::SnowWind() const {
    detail::Lock(model_);
    return SnowWindGenerator(model_);
}

}  // namespace host
