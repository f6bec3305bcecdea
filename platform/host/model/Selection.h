#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
struct SelectionState;
}  // namespace host::detail

namespace host {

// A set of numbers of one kind of object: 0 nodes, 1 bars, 2 load cases, -2 bars and planar
// objects. A selection names only what exists: numbers that name nothing of its kind are ignored
// when read, and an object deleted later drops out of it. A selection is a handle: the selection
// of a load record's objects changes the record. It raises HostError once its structure was
// cleared or replaced.
class Selection {
public:
    Selection() = default;
    // Made by the structure's servers.
    Selection(std::weak_ptr<detail::StructureModel> model, uint64_t generation,
              std::shared_ptr<detail::SelectionState> state);

    int32_t Kind() const;

    // Replaces the content with the numbers of a list text; a malformed text raises HostError and
    // leaves the selection as it was.
    void ReadText(std::string_view text) const;
    // Adds the numbers of a list text.
    void AddText(std::string_view text) const;
    void Add(int32_t number) const;

    // Union, intersection and difference with another selection of the same structure; numbers
    // of another kind that are not objects of this selection's kind are left out.
    void Add(const Selection& other) const;
    void Intersect(const Selection& other) const;
    void Subtract(const Selection& other) const;
    void Clear() const;

    bool Contains(int32_t number) const;
    int32_t Count() const;
    // Ascending.
    std::vector<int32_t> Numbers() const;
    // The list text of the selection, such as "1 to 13 15" ("" when empty).
    std::string Text() const;

private:
    std::shared_ptr<detail::StructureModel> Model() const;
    std::vector<int32_t> LiveNumbers(const detail::StructureModel& model) const;
    std::vector<int32_t> NumbersOfText(const detail::StructureModel& model, std::string_view text) const;
    std::vector<int32_t> OtherNumbers(const detail::StructureModel& model, const Selection& other) const;
    enum class SetOperation { Union, Intersection, Difference };
    // This selection := this (operation) numbers, both ascending.
    void Combine(SetOperation operation, const detail::StructureModel& model,
                 const std::vector<int32_t>& numbers) const;
    void Replace(std::vector<int32_t> numbers) const;

    std::weak_ptr<detail::StructureModel> model_;
    uint64_t generation_ = 0;
    std::shared_ptr<detail::SelectionState> state_;
};

}  // namespace host
