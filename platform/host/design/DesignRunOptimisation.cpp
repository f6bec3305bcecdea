#include "platform/host/design/DesignRunOptimisation.h"

#include "platform/host/design/DesignRunCases.h"
#include "platform/host/design/DesignRunChecks.h"
#include "platform/host/design/DesignRunForces.h"
#include "platform/host/design/DesignRunMembers.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/analysis/Parallel.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace host::detail {

namespace {

// A section the optimisation may give a group: its catalogue data (for a trial analysis) and its
// steel constants.
struct Candidate {
    std::string name;
    SectionData data;
    steel::Section section;
};

// The section a search settled on (an index of the candidates) with the members' results.
struct Pick {
    size_t index = 0;
    std::vector<MemberResult> results;
    bool passes = false;
};

// A group whose chosen section the re-analysis is confirming.
struct OptimisedGroup {
    int32_t number = 0;
    std::vector<MemberPlan> plans;
    std::vector<Candidate> candidates;
    // None once the group leaves the confirmation and keeps its own sections.
    std::optional<size_t> chosen;
    // A group that no section passes: the candidate whose results are reported (the heaviest),
    // re-checked with the forces of the structure as it ends.
    std::optional<size_t> reported;
    // The candidate that the group's results were checked with, and whether its members' forces
    // and sections are still those they were checked with (the last analysis changed neither):
    // then a check would answer the same.
    std::optional<size_t> checked;
    bool unchangedSinceChecked = false;
    // The lightest candidate the group may still take: every lighter one failed in an analysis
    // of the structure with it in place. Stepping down never goes below it, so that a group does
    // not cycle between a section that fails with its own forces and a heavier one that draws
    // forces with which the lighter seems to pass.
    size_t floor = 0;
};

// Rounds of analysis with the chosen sections that every optimisation may take. Beyond them the
// rounds go on only while each narrows the search (a floor rises or a group leaves: a section
// failed in an analysis with it in place), up to kMostRounds: a building whose heavier members draw
// more of its forces needs them (its lines of groups step up one after another, each failure moving
// forces to the next), and each round that narrows brings the end nearer, floors being bounded by
// the families. A round that follows one that only stepped groups down, or the last allowed, is
// the last: a group that still fails in it is reported failing.
constexpr int kConfirmationRounds = 8;
constexpr int kMostRounds = 32;

// Analyses, at most, that try lighter sections once the rounds have ended (StepDown): each a
// trial of a batch of groups, so that a building of many groups does not make one per group.
constexpr int kStepDownTrials = 8;

const std::string kNoSectionPasses = "no section of the group's families passes; the heaviest is reported";
std::string NotConfirmed(int rounds) {
    return "the chosen section still fails with the forces of the structure analysed with it (" + std::to_string(rounds) +
           " analyses); its failing ratios are reported";
}

// The optimisation's state: the groups whose chosen sections the confirmation rounds check, and
// the analyses with trial sections.
class Optimisation {
public:
    Optimisation(StructureModel& model, const Options& options, const std::vector<DesignCase>& cases, const StabilityRefusals& refused,
                 DesignOutcome& outcome)
        : model_(model), options_(options), cases_(cases), refused_(refused), outcome_(outcome) {}

    // The forces of the last calculation read for the members of every group together: a group
    // has few members, and the members of all groups share the machine's cores.
    void ReadEveryForce(std::vector<std::vector<MemberPlan>>& plans) const {
        std::vector<MemberPlan*> ready;
        for (std::vector<MemberPlan>& group : plans) {
            for (MemberPlan& plan : group) {
                if (plan.ready) ready.push_back(&plan);
            }
        }
        // Without valid results no member is ready, and there may be no calculation to read.
        if (ready.empty()) return;
        const ForceReader reader(*model_.results);
        analysis::ParallelFor(ready.size(), [&](size_t i) { ReadForces(reader, *ready[i], cases_, options_.serviceability); }, kMembersPerThread);
    }

    // The lightest section of the families for which every member of each group passes with the
    // forces of the last calculation (read by ReadEveryForce); confirmed afterwards by
    // ConfirmByReanalysis. The groups pick their sections side by side (a group has few members
    // to share the cores), each from its own plans and candidates, and are kept in their order.
    void OptimiseEveryGroup(std::vector<std::vector<MemberPlan>>& plans) {
        std::vector<std::vector<Candidate>> candidates(plans.size());
        for (size_t g = 0; g < plans.size(); ++g) candidates[g] = CandidatesToPick(outcome_.groups[g], plans[g]);
        std::vector<Pick> picks(plans.size());
        analysis::ParallelFor(plans.size(), [&](size_t g) {
            if (!candidates[g].empty()) picks[g] = PickSection(plans[g], candidates[g], 0);
        }, 1);
        for (size_t g = 0; g < plans.size(); ++g) {
            if (!candidates[g].empty()) Picked(outcome_.groups[g], std::move(plans[g]), std::move(candidates[g]), std::move(picks[g]));
        }
    }

    // Analyses the structure with the sections the optimisation chose, re-checks every chosen
    // group with the forces and displacements of that analysis and gives each the lightest
    // section that passes with them, stepping up or down, until a round changes nothing or the
    // rounds reach their bound (kConfirmationRounds, docs/design.md). A group that no section passes keeps its sections, and the structure is
    // analysed again without its trial section.
    void ConfirmByReanalysis() {
        bool narrowed = true;
        for (int round = 1; !optimised_.empty(); ++round) {
            const bool lastRound = round >= kMostRounds || (round >= kConfirmationRounds && !narrowed);
            const std::optional<int> last = lastRound ? std::optional<int>(round) : std::nullopt;
            std::string failure;
            const std::vector<DesignCase>* cases = Analyse(TrialSections(), failure);
            if (!cases) return Unconfirmed(failure);
            Reread(*analysis_, *cases);
            std::vector<size_t> floors;
            for (const OptimisedGroup& group : optimised_) floors.push_back(group.floor);
            // Each group re-checks its own members and writes its own results: the groups go
            // side by side (a group has few members to share the cores).
            std::vector<char> stepped(optimised_.size(), 0);
            analysis::ParallelFor(optimised_.size(), [&](size_t g) { stepped[g] = Recheck(optimised_[g], last); }, 1);
            const bool changed = std::find(stepped.begin(), stepped.end(), 1) != stepped.end();
            narrowed = false;
            for (size_t g = 0; g < optimised_.size(); ++g) narrowed = narrowed || !optimised_[g].chosen || optimised_[g].floor > floors[g];
            for (OptimisedGroup& group : optimised_) {
                if (!group.chosen) settled_.push_back(std::move(group));
            }
            std::erase_if(optimised_, [](const OptimisedGroup& group) { return !group.chosen; });
            if (!changed || lastRound) break;
        }
        StepDown();
        RecheckSettled();
    }

private:
    // The sections of the group's families, lightest first.
    std::vector<Candidate> Candidates(const DesignGroup& group, std::string& reason) const {
        std::vector<std::pair<double, Candidate>> found;
        const SectionCatalog& catalog = model_.project.Owner().Sections();
        for (const FamilyEntry& entry : group.Families()) {
            std::istringstream words(entry.families);
            std::string family;
            while (words >> family) {
                for (const std::string& name : catalog.Family(entry.key, family)) {
                    std::optional<SectionData> data = catalog.Find(name);
                    std::string unused;
                    if (!data) continue;
                    if (const auto section = SteelSection(*data, unused)) {
                        const double mass = ValueOf(*data, SectionValue::MassPerLength);
                        found.push_back({mass, {name, std::move(*data), *section}});
                    }
                }
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Candidate> candidates;
        for (auto& [mass, candidate] : found) candidates.push_back(std::move(candidate));
        if (candidates.empty()) reason = "the group's section families hold no section";
        return candidates;
    }

    // The lightest candidate from `from` up to (not including) `to` (all when 0) for which every
    // member passes with the plans' forces; when none does, the last with its failing results.
    Pick PickSection(const std::vector<MemberPlan>& plans, const std::vector<Candidate>& candidates, size_t from, size_t to = 0) const {
        const size_t end = to == 0 ? candidates.size() : std::min(to, candidates.size());
        std::vector<MemberResult> results(plans.size());
        size_t firstToCheck = 0;  // the member that failed last is checked first
        for (size_t c = from; c < end; ++c) {
            const Candidate& candidate = candidates[c];
            const bool last = c + 1 == end;
            std::atomic<bool> failed = false;
            std::atomic<size_t> failedAt = plans.size();
            // The member that failed the previous candidate first, alone: it most often fails again.
            results[firstToCheck] = CheckMember(plans[firstToCheck], candidate.section, candidate.name, options_);
            if (!results[firstToCheck].Passes() && !last) continue;
            analysis::ParallelFor(plans.size(), [&](size_t i) {
                if (i == firstToCheck || (failed && !last)) return;
                results[i] = CheckMember(plans[i], candidate.section, candidate.name, options_);
                if (!results[i].Passes()) {
                    failed = true;
                    failedAt = i;
                }
            }, kMembersPerThread);
            if (!failed || last) {
                const bool passes = std::all_of(results.begin(), results.end(), [](const MemberResult& m) { return m.Passes(); });
                return {c, std::move(results), passes};
            }
            firstToCheck = failedAt;
        }
        return {end, {}, false};
    }


    // The sections a group picks from; none, its members' reasons given, when it cannot be designed.
    std::vector<Candidate> CandidatesToPick(GroupResult& group, const std::vector<MemberPlan>& plans) const {
        for (const MemberPlan& plan : plans) {
            if (!plan.ready) {
                group.reason = plan.result.reason;
                group.members.push_back(plan.result);
            }
        }
        if (!group.members.empty() || plans.empty()) {
            if (plans.empty()) group.reason = "the group has no member";
            for (const MemberPlan& plan : plans) {
                if (plan.ready) group.members.push_back(plan.result), group.members.back().reason = "its group could not be designed";
            }
            return {};
        }
        // The members of another model keep the sections that model gives them: checked with
        // them, for information.
        if (std::all_of(plans.begin(), plans.end(), [](const MemberPlan& plan) { return plan.result.designedElsewhere; })) {
            for (const MemberPlan& plan : plans) group.members.push_back(CheckWithOwnSection(model_, plan, options_));
            group.designed = std::all_of(group.members.begin(), group.members.end(), [](const MemberResult& m) { return m.designed; });
            const bool shared = std::all_of(group.members.begin(), group.members.end(),
                                            [&](const MemberResult& m) { return m.section == group.members.front().section; });
            if (shared) group.section = group.members.front().section;
            return {};
        }
        std::string reason;
        std::vector<Candidate> candidates = Candidates(model_.design.groups.at(group.number), reason);
        if (candidates.empty()) {
            group.reason = reason;
            for (const MemberPlan& plan : plans) group.members.push_back(plan.result), group.members.back().reason = reason;
        }
        return candidates;
    }

    // A group's pick, kept for the confirmation.
    void Picked(GroupResult& group, std::vector<MemberPlan> plans, std::vector<Candidate> candidates, Pick pick) {
        group.section = candidates[pick.index].name;
        group.members = std::move(pick.results);
        group.designed = true;
        group.optimised = pick.passes;
        if (!pick.passes) {
            group.reason = kNoSectionPasses;
            settled_.push_back({group.number, std::move(plans), std::move(candidates), std::nullopt, pick.index, pick.index, false});
            return;
        }
        optimised_.push_back({group.number, std::move(plans), std::move(candidates), pick.index, std::nullopt, pick.index, false});
    }

    // The structure analysed with trial sections (`analysis_`) and its cases, with the sway
    // effects of an EC3 sway frame: the calculation's own when the trial sections are the bars'
    // own, the last analysis when they are those it was made with, else a new analysis; none,
    // with the reason, when that fails.
    const std::vector<DesignCase>* Analyse(const SectionOverrides& trial, std::string& failure) {
        SectionOverrides sections = ChangedSections(trial);
        if (sections.empty()) {
            analysis_ = model_.results;
            analysedCases_ = &cases_;
            analysedSections_.clear();
            return analysedCases_;
        }
        if (analysedCases_ && sections == analysedSections_) return analysedCases_;
        analysedCases_ = nullptr;
        ++outcome_.analyses;
        try {
            const CalculationMethods& calculation = model_.project.Engines().calculation;
            analysis_ = calculation.Solve(calculation.Build(model_, sections));
        } catch (const core::HostError& e) {
            failure = std::string("the structure could not be calculated with the chosen sections: ") + e.what();
            return nullptr;
        }
        roundCases_.push_back(CasesOf(model_, *analysis_->model));
        if (SwayDesign(model_, options_)) {
            if (const std::string refused = NewlyRefused(Stabilise(model_, roundCases_.back(), *analysis_, nullptr)); !refused.empty()) {
                failure = "with the chosen sections " + refused;
                return nullptr;
            }
        }
        analysedSections_ = std::move(sections);
        analysedCases_ = &roundCases_.back();
        return analysedCases_;
    }

    // Why the trial sections cannot be taken: the stability could not be worked out with them, or
    // they make a frame too sensitive to sway that the structure's own sections did not (the
    // members of a frame refused from the start are not designed, whatever the trial).
    std::string NewlyRefused(const StabilityRefusals& now) const {
        if (!now.whole.empty()) return now.whole;
        for (const auto& [plane, frame] : now.frames) {
            if (!refused_.frames.contains(plane)) return frame.reason;
        }
        return {};
    }

    // The trial sections that the calculation would take otherwise than the bar's own: a section
    // whose constants are the bar's own section's changes no result.
    SectionOverrides ChangedSections(const SectionOverrides& trial) const {
        SectionOverrides changed;
        for (const auto& [number, data] : trial) {
            const BarData* bar = model_.bars.Find(number);
            const BarLabel* label = bar ? bar->labels.Find(LabelKind::Section) : nullptr;
            const Label* own = label ? model_.FindLabel(LabelKind::Section, model_.names.Text(label->name)) : nullptr;
            if (!own || own->Section().values != data->values) changed.emplace(number, data);
        }
        return changed;
    }

    // The groups that no section passes keep their own sections and report their heaviest: its
    // ratios are those of an analysis of the structure as the optimisation leaves it (the chosen
    // sections of the other groups) with the heaviest in the group's place, so that every ratio
    // of the report rests on an analysis with the section it names.
    void RecheckSettled() {
        std::vector<OptimisedGroup*> settled;
        for (OptimisedGroup& group : settled_) {
            if (group.reported) settled.push_back(&group);
        }
        if (settled.empty()) return;
        SectionOverrides sections = TrialSections();
        for (const OptimisedGroup* group : settled) {
            const SectionData* data = &group->candidates[*group->reported].data;
            for (const MemberPlan& plan : group->plans) {
                for (int32_t bar : plan.result.bars) sections[bar] = data;
            }
        }
        // Without an analysis the group keeps the ratios it had.
        std::string failure;
        const std::vector<DesignCase>* cases = Analyse(sections, failure);
        if (!cases) return;
        std::vector<MemberPlan*> plans;
        for (OptimisedGroup* group : settled) {
            const steel::Section& reported = group->candidates[*group->reported].section;
            for (MemberPlan& plan : group->plans) {
                plan.cases.clear();
                plan.earlier.reset();
                plan.calculatedIy = reported.Iy;
                plan.calculatedIz = reported.Iz;
                plans.push_back(&plan);
            }
        }
        const ForceReader reader(*analysis_);
        analysis::ParallelFor(plans.size(), [&](size_t i) { ReadForces(reader, *plans[i], *cases, options_.serviceability); }, kMembersPerThread);
        for (OptimisedGroup* group : settled) {
            GroupOf(group->number).members = PickSection(group->plans, {group->candidates[*group->reported]}, 0).results;
        }
    }

    // The bars of every chosen group with the group's section.
    SectionOverrides TrialSections() const {
        SectionOverrides sections;
        for (const OptimisedGroup& group : optimised_) {
            const SectionData* data = &group.candidates[*group.chosen].data;
            for (const MemberPlan& plan : group.plans) {
                for (int32_t bar : plan.result.bars) sections[bar] = data;
            }
        }
        return sections;
    }

    // The members' forces and displacements of a trial analysis, calculated with the chosen
    // sections. A group whose members read what they read before, with the same sections, is
    // marked so: its results stand.
    void Reread(const CalculationResults& results, const std::vector<DesignCase>& cases) {
        std::vector<MemberPlan*> plans;
        // The forces of the members whose section stays, until the new ones are compared with them.
        std::vector<std::optional<std::vector<CaseForces>>> before;
        std::vector<char> unchanged;
        for (OptimisedGroup& group : optimised_) {
            const steel::Section& chosen = group.candidates[*group.chosen].section;
            for (MemberPlan& plan : group.plans) {
                // The displacements with another section stay for the next estimate
                // (CheckServiceability reads nothing else of them): each case's samples and
                // segments, most of a reading's memory, go now, so that the readings that follow
                // take their room instead of memory the process has not touched yet.
                if (plan.calculatedIy != chosen.Iy || plan.calculatedIz != chosen.Iz) {
                    for (CaseForces& c : plan.cases) {
                        std::vector<Sample>().swap(c.samples);
                        std::vector<Segment>().swap(c.segments);
                    }
                    plan.earlier = MemberPlan::Earlier{plan.calculatedIy, plan.calculatedIz, std::move(plan.cases)};
                    before.emplace_back();
                } else {
                    before.emplace_back(std::move(plan.cases));
                }
                plan.cases.clear();
                plan.calculatedIy = chosen.Iy;
                plan.calculatedIz = chosen.Iz;
                plans.push_back(&plan);
            }
        }
        unchanged.assign(plans.size(), 0);
        const ForceReader reader(results);
        analysis::ParallelFor(plans.size(), [&](size_t i) {
            ReadForces(reader, *plans[i], cases, options_.serviceability);
            unchanged[i] = before[i] && SameReadings(*before[i], plans[i]->cases);
            before[i].reset();
        }, kMembersPerThread);
        size_t i = 0;
        for (OptimisedGroup& group : optimised_) {
            group.unchangedSinceChecked = group.checked == group.chosen;
            for (size_t m = 0; m < group.plans.size(); ++m) group.unchangedSinceChecked = unchanged[i++] && group.unchangedSinceChecked;
        }
    }

    // Re-checks a chosen group with the forces of the trial analysis; true when its section
    // changes (stepped up, or given back because no section passes). In the last round (`last`,
    // its number) a failing group keeps the analysed section and is reported failing, unless that
    // section is the heaviest: then no section passes, as in any other round. Writes only the
    // group's own result and entry (groups are re-checked side by side).
    bool Recheck(OptimisedGroup& optimised, std::optional<int> last) {
        GroupResult& group = GroupOf(optimised.number);
        const size_t current = *optimised.chosen;
        for (const MemberPlan& plan : optimised.plans) {
            if (!plan.ready) {
                Unconfirmed(group, optimised, plan.result.reason);
                return true;
            }
        }
        // Checked with this section and these forces already: a group that stays checked so passed
        // with them (one that failed stepped up or left).
        if (optimised.unchangedSinceChecked) return false;
        optimised.checked = current;
        const bool heaviest = current + 1 == optimised.candidates.size();
        if (last) {
            // The analysed section stays (it is replaced, so that the model is the one analysed).
            Pick check = PickSection(optimised.plans, {optimised.candidates[current]}, 0);
            group.members = std::move(check.results);
            if (check.passes) return false;
            if (heaviest) return NoSectionPasses(group, optimised);
            group.reason = NotConfirmed(*last);
            return false;
        }
        Pick pick = NextPick(optimised);
        optimised.checked = pick.index;
        group.members = std::move(pick.results);
        group.section = optimised.candidates[pick.index].name;
        // The heaviest fails in an analysis with it.
        if (!pick.passes && pick.index == current) return NoSectionPasses(group, optimised);
        // A step up or down; when no heavier section passes by the estimate, the heaviest, so that
        // "no section passes" rests on an analysis.
        optimised.chosen = pick.index;
        return pick.index != current;
    }

    // The lightest section from the group's floor that passes with the forces of the analysis
    // made with its current section (other sections' displacements estimated). The current
    // section is checked first: when it fails, the floor rises above it and the pick steps up;
    // when it passes, a lighter one from the floor that passes too is a step down, else it stays.
    Pick NextPick(OptimisedGroup& optimised) const {
        const size_t current = *optimised.chosen;
        Pick own = PickSection(optimised.plans, optimised.candidates, current, current + 1);
        if (!own.passes) {
            optimised.floor = std::max(optimised.floor, current + 1);
            if (optimised.floor >= optimised.candidates.size()) return own;
            return PickSection(optimised.plans, optimised.candidates, optimised.floor);
        }
        if (optimised.floor < current) {
            Pick lighter = PickSection(optimised.plans, optimised.candidates, optimised.floor, current);
            if (lighter.passes) return lighter;
        }
        return own;
    }

    // Once the rounds end with every chosen group passing, the section below a group's own was
    // refused with the forces of the structure analysed with the group's own section (or by an
    // estimate), while a lighter section draws smaller forces of its own (a lighter column, a
    // smaller knee moment) and may pass with them. So each group whose floor lies below its
    // section tries the next lighter one in an analysis with it in place, the groups together:
    // when every chosen group passes with the forces of that analysis, the lighter sections are
    // kept and the groups try again; else the floor of each group whose lighter section failed
    // rises to its section, and the others try again without them. When only groups outside the
    // trial failed, a trial of several groups is halved, and a group alone keeps its section (its
    // lighter one would need another group heavier). Each analysis lowers a section, raises a
    // floor or halves the trial, and there are at most kStepDownTrials of them: a group left to
    // try then keeps a section that passes.
    void StepDown() {
        const bool everyGroupPasses = std::all_of(optimised_.begin(), optimised_.end(), [&](const OptimisedGroup& optimised) {
            const GroupResult& group = GroupOf(optimised.number);
            return group.optimised && std::all_of(group.members.begin(), group.members.end(), [](const MemberResult& m) { return m.Passes(); });
        });
        if (!everyGroupPasses) return;
        std::vector<size_t> batch;
        for (int trial = 0; trial < kStepDownTrials; ++trial) {
            if (batch.empty()) {
                for (size_t g = 0; g < optimised_.size(); ++g) {
                    if (optimised_[g].floor < *optimised_[g].chosen) batch.push_back(g);
                }
                if (batch.empty()) return;
            }
            std::vector<char> lighterFailed;
            const bool kept = TryLighter(batch, lighterFailed);
            if (kept) {
                batch.clear();
                continue;
            }
            std::vector<size_t> narrowed;
            for (size_t i = 0; i < batch.size(); ++i) {
                OptimisedGroup& group = optimised_[batch[i]];
                if (lighterFailed[i]) group.floor = *group.chosen;
                else narrowed.push_back(batch[i]);
            }
            if (narrowed.size() == batch.size()) {
                // Only other groups failed (or the structure could not be analysed): a group alone
                // keeps its section, whose lighter one another group's section would have to make up
                // for; a batch is halved.
                if (batch.size() == 1) optimised_[batch.front()].floor = *optimised_[batch.front()].chosen;
                narrowed.resize(batch.size() / 2);
            }
            batch = std::move(narrowed);
        }
    }

    // Analyses the structure with each group of `batch` (indices of `optimised_`) one section
    // lighter and checks every chosen group with the forces of that analysis. When all pass, the
    // lighter sections and the results are kept; else every group keeps its section and results
    // as they were, and `lighterFailed` tells, for each group of the batch, whether its own
    // lighter section failed. The members' readings are those of the trial either way, or none
    // when it is not kept: nothing checks them again before it reads an analysis of its own.
    bool TryLighter(const std::vector<size_t>& batch, std::vector<char>& lighterFailed) {
        lighterFailed.assign(batch.size(), 0);
        for (size_t g : batch) --*optimised_[g].chosen;
        // The analysis that the groups' results rest on, given back when the trial is not kept.
        const std::shared_ptr<const CalculationResults> keptAnalysis = analysis_;
        const SectionOverrides keptSections = analysedSections_;
        const std::vector<DesignCase>* const keptCases = analysedCases_;
        const auto giveBack = [&] {
            for (size_t g : batch) ++*optimised_[g].chosen;
            analysis_ = keptAnalysis;
            analysedSections_ = keptSections;
            analysedCases_ = keptCases;
        };
        std::string failure;
        const std::vector<DesignCase>* cases = Analyse(TrialSections(), failure);
        if (!cases) {
            giveBack();
            return false;
        }
        // Every member reads the trial's forces in place of those it was checked with, let go
        // first: kept aside, they made every reading of the trial fresh memory, touched page by
        // page (a trial's readings are about as large as the members' whole results). Once the
        // rounds have ended only a trial's own readings are checked: the next trial reads its own,
        // and the groups that no section passes are read apart (RecheckSettled).
        struct Kept {
            MemberPlan* plan;
            double Iy;
            double Iz;
            std::string reason;
        };
        std::vector<Kept> kept;
        for (OptimisedGroup& group : optimised_) {
            const steel::Section& chosen = group.candidates[*group.chosen].section;
            for (MemberPlan& plan : group.plans) {
                kept.push_back({&plan, plan.calculatedIy, plan.calculatedIz, plan.result.reason});
                plan.calculatedIy = chosen.Iy;
                plan.calculatedIz = chosen.Iz;
            }
        }
        const ForceReader reader(*analysis_);
        analysis::ParallelFor(kept.size(), [&](size_t i) {
            MemberPlan& plan = *kept[i].plan;
            std::vector<CaseForces>().swap(plan.cases);
            ReadForces(reader, plan, *cases, options_.serviceability);
        }, kMembersPerThread);
        std::vector<Pick> checks(optimised_.size());
        analysis::ParallelFor(optimised_.size(), [&](size_t g) {
            const OptimisedGroup& group = optimised_[g];
            // A member without the trial's results fails it.
            if (std::all_of(group.plans.begin(), group.plans.end(), [](const MemberPlan& plan) { return plan.ready; })) {
                checks[g] = PickSection(group.plans, {group.candidates[*group.chosen]}, 0);
            }
        }, 1);
        if (std::all_of(checks.begin(), checks.end(), [](const Pick& check) { return check.passes; })) {
            for (size_t g = 0; g < optimised_.size(); ++g) {
                OptimisedGroup& optimised = optimised_[g];
                GroupResult& group = GroupOf(optimised.number);
                group.section = optimised.candidates[*optimised.chosen].name;
                group.members = std::move(checks[g].results);
                optimised.checked = optimised.chosen;
                optimised.unchangedSinceChecked = true;
                for (MemberPlan& plan : optimised.plans) plan.earlier.reset();
            }
            return true;
        }
        for (size_t i = 0; i < batch.size(); ++i) lighterFailed[i] = !checks[batch[i]].passes;
        for (Kept& k : kept) {
            std::vector<CaseForces>().swap(k.plan->cases);
            k.plan->calculatedIy = k.Iy;
            k.plan->calculatedIz = k.Iz;
            k.plan->ready = true;
            k.plan->result.reason = std::move(k.reason);
        }
        giveBack();
        return false;
    }

    // The group's heaviest section failed in an analysis with it in place: the group keeps its
    // sections and reports the heaviest, as when the first pick finds none. True: it changes.
    bool NoSectionPasses(GroupResult& group, OptimisedGroup& optimised) {
        group.optimised = false;
        group.reason = kNoSectionPasses;
        optimised.reported = optimised.chosen;
        optimised.chosen.reset();
        return true;
    }

    // The optimisation could not be confirmed: every chosen group keeps its sections.
    void Unconfirmed(const std::string& reason) {
        for (OptimisedGroup& optimised : optimised_) Unconfirmed(GroupOf(optimised.number), optimised, reason);
        optimised_.clear();
    }

    void Unconfirmed(GroupResult& group, OptimisedGroup& optimised, const std::string& reason) {
        group.optimised = false;
        group.reason = reason;
        optimised.chosen.reset();
    }

    GroupResult& GroupOf(int32_t number) {
        return *std::find_if(outcome_.groups.begin(), outcome_.groups.end(), [&](const GroupResult& g) { return g.number == number; });
    }

    StructureModel& model_;
    const Options& options_;
    // The cases of the structure's calculation.
    const std::vector<DesignCase>& cases_;
    // What the frames' stability refused with the structure's own sections.
    const StabilityRefusals& refused_;
    DesignOutcome& outcome_;
    // The groups whose chosen section the confirmation still checks, and those that left it
    // keeping their own sections.
    std::vector<OptimisedGroup> optimised_;
    std::vector<OptimisedGroup> settled_;
    // The cases of each trial analysis: the members' forces point into them.
    std::deque<std::vector<DesignCase>> roundCases_;
    // The last analysis with trial sections, the sections it changed and its cases (none when
    // there is none or it failed).
    std::shared_ptr<const CalculationResults> analysis_;
    SectionOverrides analysedSections_;
    const std::vector<DesignCase>* analysedCases_ = nullptr;
};

}  // namespace

void Optimise(StructureModel& model, const Options& options, const std::vector<DesignCase>& cases,
              const StabilityRefusals& refused, std::vector<std::vector<MemberPlan>> plans, DesignOutcome& outcome) {
    Optimisation optimisation(model, options, cases, refused, outcome);
    optimisation.ReadEveryForce(plans);
    optimisation.OptimiseEveryGroup(plans);
    // The picks rest on the forces of sections the members no longer have: an analysis
    // with the chosen sections confirms them.
    optimisation.ConfirmByReanalysis();
    outcome.optimisationAnalyses = outcome.analyses;
}

}  // namespace host::detail
