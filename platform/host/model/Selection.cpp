/*
 * Works on a state that copies of a handle share, so a change through one copy shows in the
 * others. Public calls go through Model() first, which refuses a dead or outdated handle before
 * the state is touched. Numbers are stored as written and filtered against the structure on
 * reading, so deleting an object needs no clean-up here. Edits build a complete ascending list and
 * hand it to Replace, the one place that writes the state's content.
 */
#include "platform/host/model/Selection.h"

#include "platform/host/model/NumberList.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace host {

Selection::Selection(std::weak_ptr<detail::StructureModel> model, uint64_t generation,
                     std::shared_ptr<detail::SelectionState> state)
    : model_(std::move(model)), generation_(generation), state_(std::move(state)) {}

// The state is checked first because a default-made handle has none, and callers read state_
// straight after this returns.
std::shared_ptr<detail::StructureModel> Selection::Model() const {
    if (!state_) throw core::HostError("This selection was never made by the host");
    return detail::Lock(model_, generation_);
}

// A whole-structure selection asks the model anew each time and so takes in objects created since;
// an explicit list can only shrink as its objects go. Either way the result has to be ascending,
// since Combine merges it.
std::vector<int32_t> Selection::LiveNumbers(const detail::StructureModel& model) const {
    if (state_->wholeStructure) return model.Numbers(state_->kind, 1, std::numeric_limits<int32_t>::max());
    return model.Existing(state_->kind, state_->numbers);
}

std::vector<int32_t> Selection::NumbersOfText(const detail::StructureModel& model, std::string_view text) const {
    // Most lists name single numbers: sorted, they are found in one pass along the structure's
    // numbers instead of a search each.
    std::vector<int32_t> singles;
    std::vector<int32_t> numbers;
    for (const NumberList::Range& range : NumberList::Parse(text)) {
        // The bounds are tested before the cast, so that a number too large for int32_t is not cut
        // down to a different, valid one. Such a number takes the range path below.
        if (range.first == range.last && range.first >= 1 && range.first <= std::numeric_limits<int32_t>::max()) {
            singles.push_back(static_cast<int32_t>(range.first));
            continue;
        }
        const std::vector<int32_t> found = model.Numbers(state_->kind, range.first, range.last);
        numbers.insert(numbers.end(), found.begin(), found.end());
    }
    // For "5 1 to 3 2", with all these objects present, the range gives 1 2 3 and the singles sort
    // to 2 5; joined, sorted and freed of the duplicate 2, they give 1 2 3 5.
    std::sort(singles.begin(), singles.end());
    singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
    const std::vector<int32_t> existing = model.Existing(state_->kind, singles);
    numbers.insert(numbers.end(), existing.begin(), existing.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<int32_t> Selection::OtherNumbers(const detail::StructureModel& model, const Selection& other) const {
    const std::shared_ptr<detail::StructureModel> otherModel = other.Model();
    // Compared by address: equal numbers in another structure name other objects.
    if (otherModel.get() != &model) throw core::HostError("Selections of two different structures cannot be combined");
    std::vector<int32_t> numbers;
    for (int32_t n : other.LiveNumbers(model)) {
        // The number is looked up under this selection's kind, whatever the other's kind is: node
        // 7 given to a selection of bars brings in bar 7 if there is one.
        if (model.Exists(state_->kind, n)) numbers.push_back(n);
    }
    return numbers;
}

void Selection::Combine(SetOperation operation, const detail::StructureModel& model,
                        const std::vector<int32_t>& numbers) const {
    // A copy taken before anything is written, so a selection can be combined with itself;
    // subtracting it from itself leaves it empty.
    const std::vector<int32_t> current = LiveNumbers(model);
    std::vector<int32_t> result;
    auto out = std::back_inserter(result);
    switch (operation) {
        case SetOperation::Union:
            std::set_union(current.begin(), current.end(), numbers.begin(), numbers.end(), out);
            break;
        case SetOperation::Intersection:
            std::set_intersection(current.begin(), current.end(), numbers.begin(), numbers.end(), out);
            break;
        case SetOperation::Difference:
            std::set_difference(current.begin(), current.end(), numbers.begin(), numbers.end(), out);
            break;
    }
    Replace(std::move(result));
}

void Selection::Replace(std::vector<int32_t> numbers) const {
    // The model is told only when the content differs. Leaving the whole-structure form counts as
    // a change even with equal numbers, because the selection then stops following new objects.
    // This runs before the state is written, so a raise here leaves the selection as it was.
    if (state_->recordObjects && (numbers != state_->numbers || state_->wholeStructure)) Model()->Changed();
    state_->numbers = std::move(numbers);
    state_->wholeStructure = false;
}

int32_t Selection::Kind() const {
    // Called for its checks alone, so that an outdated handle raises instead of answering.
    Model();
    return state_->kind;
}

void Selection::ReadText(std::string_view text) const {
    const auto model = Model();
    Replace(NumbersOfText(*model, text));
}

void Selection::AddText(std::string_view text) const {
    const auto model = Model();
    Combine(SetOperation::Union, *model, NumbersOfText(*model, text));
}

// Taking the way of a list text gives a single number the same treatment: a positive one that
// names nothing is dropped, and one already present is not doubled.
void Selection::Add(int32_t number) const { AddText(std::to_string(number)); }

void Selection::Add(const Selection& other) const {
    const auto model = Model();
    Combine(SetOperation::Union, *model, OtherNumbers(*model, other));
}

void Selection::Intersect(const Selection& other) const {
    const auto model = Model();
    Combine(SetOperation::Intersection, *model, OtherNumbers(*model, other));
}

void Selection::Subtract(const Selection& other) const {
    const auto model = Model();
    Combine(SetOperation::Difference, *model, OtherNumbers(*model, other));
}

void Selection::Clear() const {
    Model();
    // Also ends the whole-structure form: what remains is an explicit list without numbers, which
    // later objects do not join.
    Replace({});
}

bool Selection::Contains(int32_t number) const {
    const auto model = Model();
    // The stored list may still hold the number of a deleted object, so existence is asked first.
    // The search below relies on the list being ascending.
    if (!model->Exists(state_->kind, number)) return false;
    return state_->wholeStructure || std::binary_search(state_->numbers.begin(), state_->numbers.end(), number);
}

int32_t Selection::Count() const {
    const auto model = Model();
    return static_cast<int32_t>(LiveNumbers(*model).size());
}

std::vector<int32_t> Selection::Numbers() const {
    const auto model = Model();
    return LiveNumbers(*model);
}

std::string Selection::Text() const {
    const auto model = Model();
    return NumberList::Format(LiveNumbers(*model));
}

}  // namespace host
