#pragma once

#include "platform/host/model/CodeCombinations.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

// The combination codes as data (docs/combinations.md) and the one evaluator that turns a code's
// rows and the case groups of a structure into code combinations.
namespace host::CombinationRules {

enum class LimitState { Ultimate, Serviceability, Accidental };

// Which combination value of an imposed load a term takes, by the case's category (EN 1990
// Table A1.1): its characteristic value, ψ0 (accompanying, 6.10 and 6.14b) or ψ1 (with an
// accidental action, 6.11b).
enum class Psi { None, Combination, Frequent };

// One action of a row with its factor numerator / denominator (4/3 is {.., 4, 3}); an imposed load
// term with a ψ takes that factor times the ψ of each case's category.
struct Term {
    int32_t nature = 0;
    int32_t numerator = 1;
    int32_t denominator = 1;
    Psi psi = Psi::None;
};

// One combination formula of a code.
struct Row {
    int32_t kind = 0;
    LimitState state = LimitState::Ultimate;
    std::string formula;
    std::vector<Term> terms;
};

// The imposed-load categories of EN 1991-1-1 (A to H; H the roofs not accessible but for
// maintenance) with their ψ0 and ψ1; a case without a category takes the largest of A to G.
// False for a text that names no category ("" is no category).
bool IsImposedCategory(std::string_view category);
double PsiOf(Psi psi, std::string_view category);
// A roof imposed load (category H) never acts with snow or wind: the actions a row that holds them
// leaves the roof imposed cases out of.
inline constexpr std::string_view kRoofImposedCategory = "H";
bool LeavesOutRoofImposed(const Row& row);

struct Code {
    std::string_view name;
    std::vector<Row> rows;
    // A code that follows the site's altitude: above `highAbove` metres (the altitude of the
    // snow and wind settings) `highRows` stand for `rows`, row for row.
    double highAbove = 0.0;
    std::vector<Row> highRows;

    const std::vector<Row>& RowsAt(double altitude) const { return !highRows.empty() && altitude > highAbove ? highRows : rows; }
};

// The codes the host knows, in the order the dialogs offer them.
const std::vector<Code>& Codes();
// nullptr for a name the host does not know (names compare exactly).
const Code* Find(std::string_view name);

// The name a combination of a row takes: the limit state in the host's interface language and the
// formula, "ULS 4/3G+3/2Q" ("ELU 4/3G+3/2Q" in French).
std::string StatePrefix(LimitState state, int32_t language);
// A row's formula in that language: in French snow S reads N (neige) and wind W reads V (vent),
// "4/3G+17/12(S+W)" becomes "4/3G+17/12(N+V)".
std::string FormulaIn(std::string formula, int32_t language);
// Whether a combination's name is that of a serviceability one, in either language: the name is
// all that a model file keeps of its limit state.
bool IsServiceabilityName(std::string_view name);

// Replaces the structure's code combinations with those of the project's combination code;
// answers how many it made. HostError for an unknown code, before anything changes.
int32_t Generate(detail::StructureModel& model);

// The entries of case group `nature`: the entry of the model's simple cases of that nature (none
// when there are none), then the entries that clients added. Entries from 1; HostError outside
// 1 .. EntryCount.
int32_t EntryCount(const detail::StructureModel& model, int32_t nature);
CaseGroupEntry Entry(const detail::StructureModel& model, int32_t nature, int32_t index);

// The simple cases that case group `nature` resolves to, one set per way the action can act
// (each set ascending, the sets in order of first making, no set twice).
std::vector<std::vector<int32_t>> Variants(const detail::StructureModel& model, int32_t nature);

// The imposed cases (nature 1) that act where they are unfavourable and nowhere else: those of
// the entries whose cases act together (flag 0), the live loads of each span or bay; crane
// positions (flag 1) stay alternatives of which one always acts. Ascending.
std::vector<int32_t> PatternedCases(const detail::StructureModel& model);

}  // namespace host::CombinationRules
