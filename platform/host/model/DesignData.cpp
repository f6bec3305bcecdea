/*
 * Holds the input of a design run: selections built up as text, families, members, groups and
 * parameters. Setters check number lists as they take them, so a bad text is refused there; only
 * members turn theirs into numbers at once, while groups and parameters keep the text. The state
 * at the end drops deleted bars from the stored members.
 */
#include "platform/host/model/DesignData.h"

#include "platform/host/model/DesignState.h"
#include "platform/host/model/EngineSettings.h"
#include "platform/host/model/NumberList.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unordered_set>

namespace host {

namespace {

// The numbers of a list text in the order written, each once; ranges run upwards.
std::vector<int32_t> OrderedNumbers(std::string_view text) {
    // Ranges 5 to 7, 1 to 2 and 6 to 8 give 5, 6, 7, 1, 2, 8: the set tells which numbers were met
    // before, the vector keeps the order.
    std::vector<int32_t> numbers;
    std::unordered_set<int32_t> seen;
    for (const NumberList::Range& range : NumberList::Parse(text)) {
        // Numbers below 1 are skipped. The 64-bit counter can step past INT32_MAX and end the
        // loop, where a 32-bit one would overflow.
        for (int64_t n = std::max<int64_t>(range.first, 1); n <= range.last && n <= INT32_MAX; ++n) {
            if (seen.insert(static_cast<int32_t>(n)).second) numbers.push_back(static_cast<int32_t>(n));
        }
    }
    return numbers;
}

}  // namespace

bool IsAllList(std::string_view text) {
    const std::string word = core::Trim(text);
    // The size is tested first because std::equal reads as many letters of "all" as the word has.
    // The cast is needed since tolower is undefined for negative char values.
    return word.size() == 3 && std::equal(word.begin(), word.end(), "all", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void DesignSelection::AddText(std::string_view text) {
    // Without the space, "1" followed by "2" would read as 12.
    if (!text_.empty()) text_ += ' ';
    text_ += text;
}

void FamilyList::Add(std::string_view key, const DesignSelection& families) {
    entries_.push_back({std::string(key), families.Text()});
}

void DesignMember::SetBars(const DesignSelection& bars) { bars_ = OrderedNumbers(bars.Text()); }

void DesignGroup::SetMembers(const DesignSelection& members) { SetMembersText(members.Text()); }

void DesignGroup::SetMembersText(std::string text) {
    // Parsed only to refuse a bad text; this comes before the move, so the old members then stay.
    NumberList::Parse(text);
    members_ = std::move(text);
}

void DesignParameters::SetDesignType(int32_t type, const DesignSelection& groups) {
    if (type != DesignType::Verification && type != DesignType::Optimisation) {
        throw core::HostError("A design is of type 2 (verification) or 3 (optimisation), not " + std::to_string(type));
    }
    // The word "all" is no number list and skips the parsing. Type and groups are stored only
    // after both checks, so a refused call changes neither.
    if (!IsAllList(groups.Text())) NumberList::Parse(groups.Text());
    type_ = type;
    groups_ = groups.Text();
}

void DesignParameters::SetOption(int32_t index, int32_t value) {
    detail::CheckIndex(index, kOptionCount, "design option");
    options_[static_cast<size_t>(index - 1)] = value;
}

int32_t DesignParameters::Option(int32_t index) const {
    detail::CheckIndex(index, kOptionCount, "design option");
    return options_[static_cast<size_t>(index - 1)];
}

void DesignParameters::SetCaseList(const DesignSelection& cases) {
    if (!IsAllList(cases.Text())) NumberList::Parse(cases.Text());
    cases_ = cases.Text();
}

namespace detail {

void DesignState::ForgetBars(const std::vector<int32_t>& deleted) {
    if (deleted.empty() || members.empty()) return;
    const std::unordered_set<int32_t> gone(deleted.begin(), deleted.end());
    ForgetBarsWhere([&gone](int32_t bar) { return gone.contains(bar); });
}

void DesignState::ForgetBarsWhere(const std::function<bool(int32_t)>& gone) {
    for (auto it = members.begin(); it != members.end();) {
        // The filter works on a copy, written back only when some bars remain; a member left
        // without bars is removed altogether.
        std::vector<int32_t> bars = it->second.Bars();
        std::erase_if(bars, gone);
        if (bars.empty()) {
            // Erasing answers the next member, so the step at the end of the loop must be skipped.
            it = members.erase(it);
            continue;
        }
        it->second.SetBarNumbers(std::move(bars));
        ++it;
    }
}

}  // namespace detail

}  // namespace host
