#pragma once

// Nodes and bars as the host keeps them, in the model's stores and in a structure cache, which hands
// its nodes and bars to an empty model whole; callers reach them through `Node` and `Bar`.

#include "platform/host/model/Codes.h"
#include "platform/host/model/Point.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace host::detail {

// A name of the model's name table (NameTable); kNoName is "", no name.
using NameId = uint32_t;
inline constexpr NameId kNoName = 0;

struct BarLabel {
    NameId name = kNoName;
    // The extra value given with the label through the structure cache (a release with 1 is
    // applied mirrored, start and end swapped).
    int32_t extra = 0;
};

// HostError unless a bar can carry labels of the kind (3, 4, 5, 8, 16).
void CheckBarLabelKind(int32_t kind);

// A bar's labels, one place for each of the five kinds a bar can take, held in the bar itself.
class BarLabels {
public:
    // The label of a kind; nullptr when the bar has none.
    const BarLabel* Find(int32_t kind) const;
    bool Contains(int32_t kind) const { return Find(kind) != nullptr; }
    // Gives the bar the label of a kind in place of the one it had; HostError for a kind a bar
    // cannot take.
    void Set(int32_t kind, BarLabel label);
    // Adds the label unless the bar has one of the kind; answers whether it was added.
    bool Add(int32_t kind, BarLabel label);
    // Drops the bar's label of a kind when it is named `name`.
    void Forget(int32_t kind, NameId name);
    // Calls visit(kind, label) for each label of the bar, in ascending order of kinds.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (size_t slot = 0; slot < kKinds.size(); ++slot) {
            if (slots_[slot].name != kNoName) visit(kKinds[slot], slots_[slot]);
        }
    }

    // The kinds a bar can take, ascending.
    static constexpr std::array<int32_t, 5> kKinds{LabelKind::Section, LabelKind::Release, LabelKind::Offset,
                                                   LabelKind::Material, LabelKind::MemberType};
    // The place of a kind in kKinds; kKinds.size() for a kind a bar cannot take.
    static size_t Slot(int32_t kind);

private:
    BarLabel& Place(int32_t kind);

    std::array<BarLabel, kKinds.size()> slots_{};
};

struct NodeData {
    int32_t number = 0;
    NameId support = kNoName;
    Point position;
    uint64_t stamp = 0;  // given by the store (NumberedStore)
};

struct BarData {
    int32_t number = 0;
    int32_t startNode = 0;
    int32_t endNode = 0;
    NameId bracketAtStart = kNoName;
    double gamma = 0.0;
    BarLabels labels;
    NameId bracketAtEnd = kNoName;
    bool truss = false;
    uint64_t stamp = 0;  // given by the store (NumberedStore)
};

}  // namespace host::detail
