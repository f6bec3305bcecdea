#include "platform/host/loads/CombinationRules.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <map>
#include <bit>
#include <numeric>
#include <optional>
#include <set>

namespace host::CombinationRules {

namespace {

// The actions by the nature of their cases.
constexpr int32_t G = 0, Q = 1, W = 2, S = 3, T = 4, A = 5;

// More ways for one action to act than this is no longer a set of combinations an engineer can
// read; the engine refuses it instead of filling the model.
constexpr size_t kMaxVariants = 10000;

// How the model's own entry of each group acts: permanent, imposed and temperature cases
// together, wind, snow and accidental cases one at a time.
constexpr int32_t kModelEntryFlag[] = {0, 0, 1, 1, 0, 1};

using LS = LimitState;

// The rows that every code below shares: the ultimate combinations of CM66 with one and two
// variable actions, the serviceability sums and the permanent action alone.
std::vector<Row> Cm66Rows(int32_t snowWithImposedFactor) {
    const int32_t sq = snowWithImposedFactor;  // 17 (17/12) or 18 (3/2) on Q and S together
    return {
        {1, LS::Ultimate, "4/3G+3/2Q", {{G, 4, 3}, {Q, 3, 2}}},
        {1, LS::Ultimate, "4/3G+3/2S", {{G, 4, 3}, {S, 3, 2}}},
        {1, LS::Ultimate, "4/3G+3/2W", {{G, 4, 3}, {W, 3, 2}}},
        {1, LS::Ultimate, "4/3G+3/2T", {{G, 4, 3}, {T, 3, 2}}},
        {2, LS::Ultimate, "4/3G+17/12(Q+W)", {{G, 4, 3}, {Q, 17, 12}, {W, 17, 12}}},
        {2, LS::Ultimate, sq == 17 ? "4/3G+17/12(Q+S)" : "4/3G+3/2(Q+S)", {{G, 4, 3}, {Q, sq, 12}, {S, sq, 12}}},
        {2, LS::Ultimate, "4/3G+17/12(S+W)", {{G, 4, 3}, {S, 17, 12}, {W, 17, 12}}},
        {2, LS::Ultimate, "4/3G+17/12(Q+T)", {{G, 4, 3}, {Q, 17, 12}, {T, 17, 12}}},
        {3, LS::Ultimate, "G+7/4W", {{G, 1, 1}, {W, 7, 4}}},
        {9, LS::Ultimate, "4/3G", {{G, 4, 3}}},
        {7, LS::Serviceability, "G+Q", {{G, 1, 1}, {Q, 1, 1}}},
        {7, LS::Serviceability, "G+S", {{G, 1, 1}, {S, 1, 1}}},
        {7, LS::Serviceability, "G+W", {{G, 1, 1}, {W, 1, 1}}},
        {7, LS::Serviceability, "G+T", {{G, 1, 1}, {T, 1, 1}}},
        {8, LS::Serviceability, "G+Q+W", {{G, 1, 1}, {Q, 1, 1}, {W, 1, 1}}},
        {8, LS::Serviceability, "G+Q+S", {{G, 1, 1}, {Q, 1, 1}, {S, 1, 1}}},
        {8, LS::Serviceability, "G+S+W", {{G, 1, 1}, {S, 1, 1}, {W, 1, 1}}},
        {8, LS::Serviceability, "G+Q+T", {{G, 1, 1}, {Q, 1, 1}, {T, 1, 1}}},
        {9, LS::Serviceability, "G", {{G, 1, 1}}},
        {6, LS::Ultimate, "G+5/3S", {{G, 1, 1}, {S, 5, 3}}},
        {5, LS::Accidental, "G+A", {{G, 1, 1}, {A, 1, 1}}},
    };
}

// EN 1990 with the French national annex: 6.4.3.2 (6.10) for the ultimate states with γG 1.35, or
// 1.0 where the permanent action is favourable, and γQ 1.5; 6.5.3 (6.14b) characteristic
// combinations for serviceability; 6.4.3.3 (6.11b) accidental. Each variable action leads in
// turn, alone and with every set of the others accompanying at ψ0: snow 0.5 up to 1000 m of
// altitude and 0.7 above, wind 0.6, temperature 0.6, imposed loads by category (Psi). Factors
// stay fractions so that the combinations are exact; the texts give them as decimals.
struct VariableAction {
    int32_t nature;
    char symbol;
    // ψ0 as a fraction (imposed loads: 1, with the category's ψ0 applied per case).
    int32_t psiNumerator;
    int32_t psiDenominator;
};

std::string Decimal(int32_t numerator, int32_t denominator) {
    std::string text = std::to_string(numerator / denominator);
    int32_t rest = numerator % denominator;
    if (rest != 0) text += '.';
    for (int digits = 0; rest != 0 && digits < 4; ++digits) {
        rest *= 10;
        text += static_cast<char>('0' + rest / denominator);
        rest %= denominator;
    }
    return text;
}

// A factor n / d with its action's symbol as a row's text shows it: "1.35G", "0.75S", "G" for 1.
std::string Factored(int32_t numerator, int32_t denominator, std::string_view symbol) {
    return (numerator == denominator ? std::string() : Decimal(numerator, denominator)) + std::string(symbol);
}

// The rows of one limit state: every leading action alone (kind `single`), then with every set
// of the others accompanying (kind `several`). γ = n / d of the leading action; an accompanying
// action takes γ ψ0.
void AddLeadingRows(std::vector<Row>& rows, LimitState state, int32_t single, int32_t several, Term permanent,
                    int32_t gammaNumerator, int32_t gammaDenominator, const std::vector<VariableAction>& actions) {
    const std::string base = Factored(permanent.numerator, permanent.denominator, "G");
    const auto leading = [&](const VariableAction& a) {
        return Term{a.nature, gammaNumerator, gammaDenominator, Psi::None};
    };
    const auto accompanying = [&](const VariableAction& a) {
        const bool imposed = a.nature == Q;
        return Term{a.nature, gammaNumerator * a.psiNumerator, gammaDenominator * a.psiDenominator,
                    imposed ? Psi::Combination : Psi::None};
    };
    const auto text = [&](const Term& t, const VariableAction& a) {
        const std::string symbol(1, a.symbol);
        return "+" + (t.psi == Psi::Combination ? Factored(t.numerator, t.denominator, "psi0" + symbol)
                                                 : Factored(t.numerator, t.denominator, symbol));
    };
    for (const VariableAction& lead : actions) {
        rows.push_back({single, state, base + text(leading(lead), lead), {permanent, leading(lead)}});
    }
    const size_t n = actions.size();
    for (size_t l = 0; l < n; ++l) {
        std::vector<size_t> others;
        for (size_t k = 0; k < n; ++k) {
            if (k != l) others.push_back(k);
        }
        // The sets of accompanying actions, smaller sets first, each in the actions' order.
        for (size_t size = 1; size <= others.size(); ++size) {
            for (uint32_t mask = 1; mask < (1u << others.size()); ++mask) {
                if (static_cast<size_t>(std::popcount(mask)) != size) continue;
                Row row{several, state, base + text(leading(actions[l]), actions[l]), {permanent, leading(actions[l])}};
                for (size_t k = 0; k < others.size(); ++k) {
                    if (!(mask & (1u << k))) continue;
                    const VariableAction& a = actions[others[k]];
                    row.terms.push_back(accompanying(a));
                    row.formula += text(row.terms.back(), a);
                }
                rows.push_back(std::move(row));
            }
        }
    }
}

std::vector<Row> En1990Rows(int32_t snowPsi0Tenths) {
    const std::vector<VariableAction> actions = {{Q, 'Q', 1, 1}, {S, 'S', snowPsi0Tenths, 10}, {W, 'W', 6, 10}, {T, 'T', 6, 10}};
    std::vector<Row> rows;
    // Ultimate: 1.35 G + 1.5 Q1 + 1.5 ψ0 Qi.
    AddLeadingRows(rows, LS::Ultimate, 1, 2, {G, 27, 20}, 3, 2, actions);
    // The permanent action favourable (γG,inf = 1.0) under each variable action alone: wind
    // uplift, and a span unloaded beside loaded ones.
    for (const VariableAction& a : actions) {
        rows.push_back({3, LS::Ultimate, "G+1.5" + std::string(1, a.symbol), {{G, 1, 1}, {a.nature, 3, 2}}});
    }
    rows.push_back({9, LS::Ultimate, "1.35G", {{G, 27, 20}}});
    // Characteristic serviceability combinations: G + Q1 + ψ0 Qi.
    AddLeadingRows(rows, LS::Serviceability, 7, 8, {G, 1, 1}, 1, 1, actions);
    rows.push_back({9, LS::Serviceability, "G", {{G, 1, 1}}});
    // Accidental snow with the imposed loads at ψ1 (the larger of ψ1 and ψ2 that 6.11b offers);
    // wind and temperature have ψ1 and ψ2 of their own too small to add to an accidental snow
    // (ψ2 = 0) and are left out.
    rows.push_back({5, LS::Accidental, "G+A", {{G, 1, 1}, {A, 1, 1}}});
    rows.push_back({5, LS::Accidental, "G+A+psi1Q", {{G, 1, 1}, {A, 1, 1}, {Q, 1, 1, Psi::Frequent}}});
    return rows;
}

// Below 500 m the snow of the N84 rules accompanies the imposed load at 17/12 as in CM66; above
// 500 m it lasts and takes the full 3/2 with it. The April 2000 edition, which names no altitude,
// takes the rule of the site's altitude. The accidental snow cases (nature A) of the N84 rules
// enter through G+A in every code. EN 1990 follows the site's altitude for the ψ0 of snow.
std::vector<Code> MakeCodes() {
    return {
        {"CM66", Cm66Rows(17), 0.0, {}},
        {"CM66 h<500m (N84)", Cm66Rows(17), 0.0, {}},
        {"CM66 h>500m (N84)", Cm66Rows(18), 0.0, {}},
        {"CM66 Avril 2000", Cm66Rows(17), 500.0, Cm66Rows(18)},
        {"EN 1990 - French NA", En1990Rows(5), 1000.0, En1990Rows(7)},
    };
}

// ψ0 and ψ1 of the imposed-load categories, EN 1990 Table A1.1 (kept by the French national
// annex for buildings). A case without a category takes the largest values of A to G (E).
struct CategoryPsi {
    std::string_view category;
    double psi0;
    double psi1;
};
constexpr CategoryPsi kCategories[] = {
    {"A", 0.7, 0.5}, {"B", 0.7, 0.5}, {"C", 0.7, 0.7}, {"D", 0.7, 0.7}, {"E", 1.0, 0.9},
    {"F", 0.7, 0.7}, {"G", 0.7, 0.5}, {"H", 0.0, 0.0}, {"", 1.0, 0.9},
};

// The actions with which a roof imposed load never acts (EN 1991-1-1 3.3.2 (1) and its French
// annex; the CM66 / NV65 practice): wind, snow and the accidental snow.
constexpr int32_t kNeverWithRoofImposed[] = {W, S, A};

// The model's simple cases of a nature, ascending: the cases its group's entries can name.
std::vector<int32_t> SimpleCases(const detail::StructureModel& model, int32_t nature) {
    std::vector<int32_t> found;
    for (const auto& c : model.cases) {
        if (c->type == CaseType::Simple && c->nature == nature) found.push_back(c->number);
    }
    return found;
}

using Variant = std::vector<int32_t>;

// Every way of taking one variant of `a` with one of `b` (an empty list is neutral).
std::vector<Variant> Product(const std::vector<Variant>& a, const std::vector<Variant>& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.size() * b.size() > kMaxVariants) throw core::HostError("The case groups give too many combinations");
    std::vector<Variant> out;
    for (const Variant& x : a) {
        for (const Variant& y : b) {
            Variant joined;
            std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(joined));
            out.push_back(std::move(joined));
        }
    }
    return out;
}

std::vector<Variant> EntryVariants(const std::vector<int32_t>& cases, int32_t flag) {
    if (cases.empty()) return {};
    if (flag == 0) return {cases};
    std::vector<Variant> out;
    for (int32_t c : cases) out.push_back({c});
    return out;
}

// Entries joined by pairs, as groups of entry indices from 0 in order of their first entry.
std::vector<std::vector<size_t>> Clusters(size_t count, const CombinationRelation& relation) {
    std::vector<size_t> parent(count);
    std::iota(parent.begin(), parent.end(), size_t{0});
    const auto root = [&parent](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (const auto& [first, second] : relation.Pairs()) {
        if (first < 1 || second < 1 || static_cast<size_t>(first) > count || static_cast<size_t>(second) > count) continue;
        const size_t a = root(static_cast<size_t>(first - 1));
        const size_t b = root(static_cast<size_t>(second - 1));
        parent[std::max(a, b)] = std::min(a, b);
    }
    std::vector<std::vector<size_t>> clusters;
    std::vector<size_t> clusterOfRoot(count, count);
    for (size_t i = 0; i < count; ++i) {
        const size_t r = root(i);
        if (clusterOfRoot[r] == count) {
            clusterOfRoot[r] = clusters.size();
            clusters.emplace_back();
        }
        clusters[clusterOfRoot[r]].push_back(i);
    }
    return clusters;
}

// The variants of entries that act together. Setting B (at least, at most) limits how many of
// the entries whose cases are alternatives (crane positions of several bays) act at once; the
// entries whose cases act together (live loads) always do. B (0, 0) sets no limit.
std::vector<Variant> ClusterVariants(const std::vector<size_t>& cluster, const std::vector<int32_t>& flags,
                                     const std::vector<std::vector<int32_t>>& cases, std::pair<int32_t, int32_t> b) {
    std::vector<Variant> together;
    std::vector<std::vector<Variant>> alternatives;
    for (size_t i : cluster) {
        if (cases[i].empty()) continue;
        if (flags[i] == 0) {
            together = Product(together, EntryVariants(cases[i], 0));
        } else {
            alternatives.push_back(EntryVariants(cases[i], 1));
        }
    }
    const bool limited = b.first >= 1 && b.second >= b.first && !alternatives.empty();
    if (!limited) {
        for (const std::vector<Variant>& a : alternatives) together = Product(together, a);
        return together;
    }
    // Every choice of at least b.first and at most b.second of the alternative entries.
    std::vector<Variant> out;
    const auto choose = [&](auto&& self, size_t from, size_t taken, const std::vector<Variant>& sofar) -> void {
        if (taken >= static_cast<size_t>(b.first)) out.insert(out.end(), sofar.begin(), sofar.end());
        if (out.size() > kMaxVariants) throw core::HostError("The case groups give too many combinations");
        if (taken == static_cast<size_t>(b.second)) return;
        for (size_t k = from; k < alternatives.size(); ++k) self(self, k + 1, taken + 1, Product(sofar, alternatives[k]));
    };
    choose(choose, 0, 0, together);
    return out;
}

// The cases of a chosen variant of each variable term, ascending: a combination's name tells
// its variants apart by them.
Variant VariableCases(const std::vector<const std::vector<std::pair<int32_t, double>>*>& chosen, const Row& row) {
    Variant cases;
    for (size_t t = 0; t < row.terms.size(); ++t) {
        if (row.terms[t].nature == G) continue;
        for (const auto& [number, factor] : *chosen[t]) cases.push_back(number);
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

// How the entries of one case group name the model's simple cases: each entry's flag and the
// cases it owns (entry 0 is the model's own).
struct ResolvedGroup {
    std::vector<int32_t> flags;
    std::vector<std::vector<int32_t>> cases;
};

ResolvedGroup Resolve(const detail::StructureModel& model, int32_t nature) {
    // Entry 0 is the model's own, naming every simple case of the nature; without such cases no
    // entry names anything.
    ResolvedGroup group;
    const std::vector<int32_t> own = SimpleCases(model, nature);
    if (own.empty()) return group;
    const detail::CaseGroupEntries& added = model.engines.combinations.entries[static_cast<size_t>(nature)];
    group.flags.push_back(kModelEntryFlag[nature]);
    for (const CaseGroupEntry& entry : added.List()) group.flags.push_back(entry.flag);
    // A case that a later entry names acts as that entry says, not as an earlier one.
    group.cases.resize(group.flags.size());
    const std::vector<std::optional<size_t>> owners = added.OwnersOf(own);
    for (size_t k = 0; k < own.size(); ++k) group.cases[owners[k] ? *owners[k] + 1 : 0].push_back(own[k]);
    return group;
}

// One term's ways of acting as (case, factor) lists: the variants of its action with the row's
// factor (times ψ of each imposed case's category), without the roof imposed cases where the row
// holds snow or wind and without cases whose factor is 0; a variant left empty is dropped.
using Components = std::vector<std::pair<int32_t, double>>;

std::vector<Components> TermVariants(const std::vector<Variant>& variants, const Row& row, const Term& term,
                                     const std::map<int32_t, std::string>& categories) {
    const double factor = static_cast<double>(term.numerator) / term.denominator;
    const bool withoutRoof = term.nature == Q && LeavesOutRoofImposed(row);
    std::vector<Components> out;
    std::set<Variant> seen;
    for (const Variant& v : variants) {
        Components components;
        Variant cases;
        for (int32_t c : v) {
            const auto found = categories.find(c);
            const std::string_view category = found == categories.end() ? std::string_view() : std::string_view(found->second);
            if (withoutRoof && category == kRoofImposedCategory) continue;
            const double f = term.nature == Q && term.psi != Psi::None ? factor * PsiOf(term.psi, category) : factor;
            if (f == 0.0) continue;
            components.emplace_back(c, f);
            cases.push_back(c);
        }
        if (!components.empty() && seen.insert(cases).second) out.push_back(std::move(components));
    }
    return out;
}

}  // namespace

const std::vector<Code>& Codes() {
    static const std::vector<Code> codes = MakeCodes();
    return codes;
}

const Code* Find(std::string_view name) {
    for (const Code& code : Codes()) {
        if (code.name == name) return &code;
    }
    return nullptr;
}

std::string StatePrefix(LimitState state, int32_t language) {
    switch (state) {
        case LimitState::Ultimate: return HostText("ULS", language) + " ";
        case LimitState::Serviceability: return HostText("SLS", language) + " ";
        case LimitState::Accidental: return HostText("ACC", language) + " ";
    }
    return "";
}

std::string FormulaIn(std::string formula, int32_t language) {
    if (!IsFrenchLanguage(language)) return formula;
    // A French engineer reads snow as N (neige) and wind as V (vent); G, Q, T and A are the same
    // in both languages. The formula's only capitals are these symbols ("psi0" is lower case).
    for (char& c : formula) {
        if (c == 'S') c = 'N';
        else if (c == 'W') c = 'V';
    }
    return formula;
}

bool IsServiceabilityName(std::string_view name) {
    for (const int32_t language : {ApplicationPreferences::kEnglish, ApplicationPreferences::kFrench}) {
        if (name.starts_with(StatePrefix(LimitState::Serviceability, language))) return true;
    }
    return false;
}

int32_t EntryCount(const detail::StructureModel& model, int32_t nature) {
    const size_t own = SimpleCases(model, nature).empty() ? 0 : 1;
    return static_cast<int32_t>(own + model.engines.combinations.entries[static_cast<size_t>(nature)].size());
}

CaseGroupEntry Entry(const detail::StructureModel& model, int32_t nature, int32_t index) {
    const std::vector<int32_t> own = SimpleCases(model, nature);
    const std::vector<CaseGroupEntry>& added = model.engines.combinations.entries[static_cast<size_t>(nature)].List();
    const int32_t ownCount = own.empty() ? 0 : 1;
    detail::CheckIndex(index, ownCount + static_cast<int32_t>(added.size()), "case group entry");
    if (index <= ownCount) return {NumberList::Format(own), kModelEntryFlag[nature]};
    return added[static_cast<size_t>(index - ownCount - 1)];
}

std::vector<std::vector<int32_t>> Variants(const detail::StructureModel& model, int32_t nature) {
    const ResolvedGroup group = Resolve(model, nature);
    const std::vector<int32_t>& flags = group.flags;
    const std::vector<std::vector<int32_t>>& cases = group.cases;
    if (flags.empty()) return {};
    const CombinationRelation& relation = model.engines.combinations.relations[static_cast<size_t>(nature)];
    std::vector<Variant> all;
    const auto append = [&all](std::vector<Variant> more) { all.insert(all.end(), more.begin(), more.end()); };
    if (relation.A() == 1) {
        for (size_t i = 0; i < flags.size(); ++i) append(EntryVariants(cases[i], flags[i]));
    } else {
        std::vector<std::vector<size_t>> clusters = Clusters(flags.size(), relation);
        if (relation.A() == 0) {
            clusters.assign(1, {});
            for (size_t i = 0; i < flags.size(); ++i) clusters[0].push_back(i);
        }
        for (const std::vector<size_t>& cluster : clusters) append(ClusterVariants(cluster, flags, cases, relation.B()));
    }
    std::vector<Variant> distinct;
    std::set<Variant> seen;
    for (Variant& v : all) {
        if (!v.empty() && seen.insert(v).second) distinct.push_back(std::move(v));
    }
    if (distinct.size() > kMaxVariants) throw core::HostError("The case groups give too many combinations");
    return distinct;
}

std::vector<int32_t> PatternedCases(const detail::StructureModel& model) {
    const ResolvedGroup group = Resolve(model, Q);
    std::vector<int32_t> patterned;
    for (size_t i = 0; i < group.flags.size(); ++i) {
        if (group.flags[i] == 0) patterned.insert(patterned.end(), group.cases[i].begin(), group.cases[i].end());
    }
    std::sort(patterned.begin(), patterned.end());
    return patterned;
}

bool IsImposedCategory(std::string_view category) {
    return std::any_of(std::begin(kCategories), std::end(kCategories),
                       [&](const CategoryPsi& c) { return c.category == category; });
}

double PsiOf(Psi psi, std::string_view category) {
    for (const CategoryPsi& c : kCategories) {
        if (c.category != category) continue;
        return psi == Psi::Combination ? c.psi0 : psi == Psi::Frequent ? c.psi1 : 1.0;
    }
    return PsiOf(psi, "");
}

bool LeavesOutRoofImposed(const Row& row) {
    return std::any_of(row.terms.begin(), row.terms.end(), [](const Term& t) {
        return std::find(std::begin(kNeverWithRoofImposed), std::end(kNeverWithRoofImposed), t.nature) !=
               std::end(kNeverWithRoofImposed);
    });
}

int32_t Generate(detail::StructureModel& model) {
    const std::string codeName = model.project.Preferences().CurrentCode(CodeKind::Combinations);
    const Code* code = Find(codeName);
    if (!code) throw core::HostError("The host has no combination code \"" + codeName + "\"");
    const detail::CombinationSettings& settings = model.engines.combinations;
    std::vector<std::vector<Variant>> variants;
    for (int32_t nature = 0; nature < CombinationParameters::kNatureCount; ++nature) {
        variants.push_back(Variants(model, nature));
    }
    const std::vector<int32_t> patterned = PatternedCases(model);
    std::map<int32_t, std::string> categories;
    for (const auto& c : model.cases) {
        if (c->type == CaseType::Simple && c->nature == Q && !c->category.empty()) categories.emplace(c->number, c->category);
    }

    std::erase_if(model.cases, [](const auto& c) { return c->type == CaseType::CodeCombination; });
    model.Changed();
    int32_t next = model.cases.empty() ? 1 : model.cases.back()->number + 1;
    int32_t made = 0;
    const std::vector<Row>& rows = code->RowsAt(model.engines.snowWind.values.altitude);
    // Named in the note's language: the note prints the names of the cases it tables.
    const int32_t language = model.project.Owner().Preferences().Language(ApplicationPreferences::kNoteLanguage);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const auto switched = settings.switches.find(static_cast<int32_t>(r + 1));
        if (switched != settings.switches.end() && !switched->second) continue;
        if (!settings.kinds[static_cast<size_t>(row.kind - 1)]) continue;
        if (row.state == LimitState::Ultimate && !settings.options[0]) continue;
        if (row.state == LimitState::Serviceability && !settings.options[1]) continue;
        std::vector<std::vector<Components>> ways;
        size_t count = 1;
        for (const Term& term : row.terms) {
            ways.push_back(TermVariants(variants[static_cast<size_t>(term.nature)], row, term, categories));
            count *= ways.back().size();
        }
        if (count == 0) continue;
        // One combination per choice of a variant of each action (an odometer over the terms).
        std::vector<size_t> at(row.terms.size(), 0);
        for (size_t n = 0; n < count; ++n) {
            std::vector<const Components*> chosen;
            auto data = std::make_shared<detail::CaseData>();
            for (size_t t = 0; t < row.terms.size(); ++t) {
                chosen.push_back(&ways[t][at[t]]);
                for (const auto& [c, factor] : *chosen.back()) {
                    data->components.emplace_back(c, factor);
                    if (row.terms[t].nature == Q && std::binary_search(patterned.begin(), patterned.end(), c)) {
                        data->unfavourableOnly.push_back(c);
                    }
                }
            }
            std::sort(data->unfavourableOnly.begin(), data->unfavourableOnly.end());
            data->number = next++;
            data->name = StatePrefix(row.state, language) + FormulaIn(row.formula, language);
            if (count > 1) data->name += " [" + NumberList::Format(VariableCases(chosen, row)) + "]";
            data->type = CaseType::CodeCombination;
            model.cases.push_back(std::move(data));
            ++made;
            for (size_t t = row.terms.size(); t-- > 0;) {
                if (++at[t] < ways[t].size()) break;
                at[t] = 0;
            }
        }
    }
    return made;
}

}  // namespace host::CombinationRules
