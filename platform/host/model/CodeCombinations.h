#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// One entry of a case group: a number-list text of cases and how they act.
struct CaseGroupEntry {
    std::string cases;
    // 0: the entry's cases act together; 1: one at a time (alternatives).
    int32_t flag = 0;
};

// How the entries of one case group combine (a value: changed, then stored back into the
// parameters). Mode (setting A): 0 every entry together, 1 one entry at a time, 2 entries joined
// by pairs act together and the others one at a time. Setting B (at least, at most): how many of
// the joined entries of alternatives (flag 1) act at once; (0, 0) sets no limit.
class CombinationRelation {
public:
    // Mode 0, setting B (0, 0), no pairs.
    void Reset();
    void SetA(int32_t mode);
    void SetB(int32_t first, int32_t second);
    void AddPair(int32_t first, int32_t second);

    int32_t A() const { return mode_; }
    std::pair<int32_t, int32_t> B() const { return b_; }
    const std::vector<std::pair<int32_t, int32_t>>& Pairs() const { return pairs_; }

    bool operator==(const CombinationRelation&) const = default;

private:
    int32_t mode_ = 0;
    std::pair<int32_t, int32_t> b_{0, 0};
    std::vector<std::pair<int32_t, int32_t>> pairs_;
};

// The case group of one action (nature): 0 permanent G, 1 imposed Q, 2 wind W, 3 snow S,
// 4 temperature T, 5 accidental A (a handle). Its first entry lists the model's simple cases of
// that nature, worked out when read (no entry when there are none); entries added follow it.
class CaseGroup {
public:
    CaseGroup() = default;
    CaseGroup(std::weak_ptr<detail::StructureModel> model, int32_t nature);

    int32_t Nature() const { return nature_; }
    // Adds an entry; HostError for a text that is no number list or a flag other than 0 or 1.
    void Add(std::string_view cases, int32_t flag) const;
    int32_t EntryCount() const;
    // Entries from 1; HostError outside 1 .. EntryCount().
    CaseGroupEntry Entry(int32_t index) const;

private:
    std::weak_ptr<detail::StructureModel> model_;
    int32_t nature_ = 0;
};

// The settings of the code-combination engine, stored with the structure and kept in the model
// file (a handle). docs/combinations.md gives their meaning.
class CombinationParameters {
public:
    static constexpr int32_t kOptionCount = 3;
    static constexpr int32_t kKindCount = 9;
    static constexpr int32_t kNatureCount = 6;

    CombinationParameters() = default;
    explicit CombinationParameters(std::weak_ptr<detail::StructureModel> model);

    // Options 1 to 3: 1 ultimate combinations, 2 serviceability combinations, 3 kept only.
    bool Option(int32_t index) const;
    void SetOption(int32_t index, bool on) const;

    // One switch per combination row of the project's combination code, in the code's order.
    int32_t SwitchCount() const;
    bool Switch(int32_t index) const;
    void SetSwitch(int32_t index, bool on) const;

    // Combination kinds 1 to 9 (docs/combinations.md).
    bool Kind(int32_t kind) const;
    void SetKind(int32_t kind, bool on) const;

    // Natures 0 to 5.
    CaseGroup Group(int32_t nature) const;
    CombinationRelation Relation(int32_t nature) const;
    void StoreRelation(int32_t nature, const CombinationRelation& relation) const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

// The code-combination engine, offered by the case server (a handle).
class CombinationEngine {
public:
    CombinationEngine() = default;
    explicit CombinationEngine(std::weak_ptr<detail::StructureModel> model);

    CombinationParameters Parameters() const;
    // Replaces the code combinations (cases of type 2) with those of the project's combination
    // code (project code kind 9), numbered from the next free case number; simple cases are not
    // touched. Answers the number of combinations made. HostError for a code the host does not
    // know, before anything changes.
    int32_t Generate() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
