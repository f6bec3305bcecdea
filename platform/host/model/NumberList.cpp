/*
 * Converts between number-list texts and numbers. Reading splits the text at blanks, then walks
 * the words once, joining a number, "to" and a number into one range; ranges stay in text order,
 * neither merged nor sorted. Writing finds runs of consecutive numbers in a single pass and relies
 * on ascending input.
 */
#include "platform/host/model/NumberList.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace host::NumberList {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words are views into `text`, so they must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t begin = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > begin) words.push_back(text.substr(begin, i - begin));
    }
    return words;
}

// A whole number with an optional sign; saturates far beyond any object number instead of
// overflowing.
std::optional<int64_t> WholeNumber(std::string_view word) {
    // Below this limit, ten times the value plus a digit still fits in 64 bits. Once the value
    // reaches it, further digits are checked but no longer added, and negating the result cannot
    // overflow.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10 - 10;
    bool negative = false;
    size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    // An empty word or a lone sign is not a number.
    if (i == word.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        if (value < kLimit) value = value * 10 + (word[i] - '0');
    }
    return negative ? -value : value;
}

[[noreturn]] void Fail(std::string_view text, const std::string& why) {
    throw core::HostError("Invalid number list \"" + std::string(text) + "\": " + why);
}

}  // namespace

std::vector<Range> Parse(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    std::vector<Range> ranges;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<int64_t> first = WholeNumber(words[i]);
        if (!first) {
            if (core::IEquals(words[i], "to")) Fail(text, "\"to\" must stand between two numbers");
            Fail(text, "\"" + std::string(words[i]) + "\" is not a whole number");
        }
        Range range{*first, *first};
        if (i + 1 < words.size() && core::IEquals(words[i + 1], "to")) {
            if (i + 2 >= words.size()) Fail(text, "\"to\" must stand between two numbers");
            const std::optional<int64_t> last = WholeNumber(words[i + 2]);
            if (!last) Fail(text, "\"" + std::string(words[i + 2]) + "\" is not a whole number");
            range = Range{std::min(*first, *last), std::max(*first, *last)};
            // Together with the loop's own step this passes the whole range: in "1 to 13 15" i
            // goes from 0 to 3, the word 15. In "1 to 5 to 9" the second "to" therefore comes up
            // as a first word and is refused.
            i += 2;
        }
        ranges.push_back(range);
    }
    return ranges;
}

std::string Format(const std::vector<int32_t>& ascending) {
    std::string text;
    size_t i = 0;
    while (i < ascending.size()) {
        size_t j = i;
        while (j + 1 < ascending.size() && ascending[j + 1] == ascending[j] + 1) ++j;
        if (!text.empty()) text += ' ';
        // j is the last place of the run that starts at i: 1 2 3 5 6 gives "1 to 3" (j - i is 2),
        // then "5 6" (j - i is 1).
        if (j - i >= 2) {
            text += std::to_string(ascending[i]) + " to " + std::to_string(ascending[j]);
        } else {
            text += std::to_string(ascending[i]);
            if (j > i) text += ' ' + std::to_string(ascending[j]);
        }
        i = j + 1;
    }
    return text;
}

}  // namespace host::NumberList
