#include "platform/host/design/DesignRun.h"

#include "platform/host/design/DesignRunCases.h"
#include "platform/host/design/DesignRunChecks.h"
#include "platform/host/design/DesignRunForces.h"
#include "platform/host/design/DesignRunMembers.h"
#include "platform/host/design/DesignRunOptimisation.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/analysis/Parallel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host::detail {

namespace {

std::optional<Code> CodeOf(const std::string& name) {
    if (name == "CM66") return Code::Cm66;
    if (name.rfind("EC3", 0) == 0) return Code::Ec3;
    return std::nullopt;
}

// The checks that the structure's design parameters switch on.
void SwitchChecks(const DesignParameters& parameters, Options& options) {
    options.stability = parameters.Option(DesignParameters::kStability) != 0;
    options.serviceability = parameters.Option(DesignParameters::kServiceability) != 0;
}

// What the structure's design parameters ask of a run in the project's design code; none for a
// code the run does not know.
std::optional<Options> OptionsOf(const StructureModel& model) {
    const std::optional<Code> code = CodeOf(model.project.Preferences().CurrentCode(CodeKind::Design));
    if (!code) return std::nullopt;
    Options options;
    options.code = *code;
    SwitchChecks(model.design.parameters, options);
    return options;
}

bool ResultsValid(const StructureModel& model) { return model.results && model.resultsAt == model.changes; }

const std::string kOptimisationFailed = "the optimisation found no section of the group's families that passes";

GroupResult GroupHeading(int32_t number, const DesignGroup& group) {
    GroupResult result;
    result.number = number;
    result.name = group.Name();
    result.material = group.Material();
    return result;
}

// A design run: the structure's design parameters say what it designs, and how.
class Run {
public:
    explicit Run(StructureModel& model) : model_(model), planner_(model, options_) {}

    DesignOutcome Go() {
        const DesignParameters& parameters = model_.design.parameters;
        outcome_.type = parameters.Type();
        outcome_.code = model_.project.Preferences().CurrentCode(CodeKind::Design);
        std::string failure;
        if (const std::optional<Options> options = OptionsOf(model_)) {
            options_ = *options;
        } else {
            SwitchChecks(parameters, options_);
            failure = "the design code \"" + outcome_.code + "\" is not known";
        }
        if (failure.empty() && !ResultsValid(model_)) {
            failure = "the calculation results are not valid";
        }
        if (failure.empty()) cases_ = CasesOf(model_, *model_.results->model);
        if (failure.empty() && cases_.empty()) failure = "no listed case has results";
        StabilityRefusals refusals;
        if (failure.empty() && SwayDesign(model_, options_)) {
            refusals = Stabilise(model_, cases_, *model_.results, &outcome_.stability);
            failure = refusals.whole;
        }
        // A frame too sensitive to sway is not designed, nor what is joined to it: the rest is.
        planner_.RefuseFrames(refusals.frames);

        if (outcome_.type == DesignType::Optimisation) {
            Optimise(model_, options_, cases_, refusals, ListedGroupPlans(failure), outcome_);
        } else {
            VerifyAll(failure);
            if (model_.design.outcome) CarryOptimisationVerdicts(*model_.design.outcome);
        }
        return std::move(outcome_);
    }

private:
    // The plans of the members of every listed group, in the order of the groups, whose headings
    // the outcome takes in the same order.
    std::vector<std::vector<MemberPlan>> ListedGroupPlans(const std::string& failure) {
        std::vector<std::vector<MemberPlan>> plans;
        for (const int32_t number : ListedGroups(model_)) {
            const DesignGroup& group = model_.design.groups.at(number);
            outcome_.groups.push_back(GroupHeading(number, group));
            plans.push_back(planner_.PlansOf(MembersOf(model_, group), outcome_.groups.back().material, failure));
        }
        return plans;
    }

    // Every listed group, and in a verification of "all" the members of no group, each member
    // with its own section. The members of all groups share the machine's cores: each reads its
    // forces, is checked and lets its forces go.
    void VerifyAll(const std::string& failure) {
        std::vector<std::vector<MemberPlan>> plans = ListedGroupPlans(failure);
        if (IsAllList(model_.design.parameters.GroupList())) {
            std::vector<MemberRef> loose = Ungrouped(model_);
            if (!loose.empty()) {
                GroupResult result;
                result.name = "members of no group";
                plans.push_back(planner_.PlansOf(loose, result.material, failure));
                outcome_.groups.push_back(std::move(result));
            }
        }
        std::vector<std::pair<size_t, size_t>> members;
        std::vector<std::vector<MemberResult>> results(plans.size());
        for (size_t g = 0; g < plans.size(); ++g) {
            results[g].resize(plans[g].size());
            for (size_t m = 0; m < plans[g].size(); ++m) members.emplace_back(g, m);
        }
        // Without valid results (`failure`) no member is ready.
        std::optional<ForceReader> reader;
        if (failure.empty()) reader.emplace(*model_.results);
        analysis::ParallelFor(members.size(), [&](size_t i) {
            const auto [g, m] = members[i];
            MemberPlan& plan = plans[g][m];
            if (reader && plan.ready) ReadForces(*reader, plan, cases_, options_.serviceability);
            results[g][m] = VerifyOne(plan);
            std::vector<CaseForces>().swap(plan.cases);
        }, kMembersPerThread);
        for (size_t g = 0; g < plans.size(); ++g) Verified(outcome_.groups[g], std::move(results[g]));
    }

    // A verified group from its members' results.
    static void Verified(GroupResult& group, std::vector<MemberResult> results) {
        group.members = std::move(results);
        group.designed = !group.members.empty();
        // The group's section only when its members share one: a verified group (and the members
        // of no group) may mix sections, which the member table then names one by one.
        const bool shared = std::all_of(group.members.begin(), group.members.end(),
                                        [&](const MemberResult& m) { return m.section == group.members.front().section; });
        if (!group.members.empty() && shared) group.section = group.members.front().section;
        for (const MemberResult& member : group.members) {
            if (!member.designed) {
                group.designed = false;
                group.reason = member.reason;
                break;
            }
        }
        if (group.members.empty()) group.reason = "the group has no member";
    }

    MemberResult VerifyOne(const MemberPlan& plan) const { return CheckWithOwnSection(model_, plan, options_); }

    // A verification that follows an optimisation says which groups the optimisation could not
    // give a passing section: the report of that verification is the one the user reads.
    void CarryOptimisationVerdicts(const DesignOutcome& previous) {
        if (previous.type != DesignType::Optimisation) return;
        outcome_.optimisationAnalyses = previous.optimisationAnalyses;
        std::unordered_map<int32_t, const GroupResult*> before;
        for (const GroupResult& group : previous.groups) before[group.number] = &group;
        for (GroupResult& group : outcome_.groups) {
            const auto found = before.find(group.number);
            if (group.number == 0 || found == before.end() || !group.reason.empty()) continue;
            const GroupResult& optimised = *found->second;
            if (!group.members.empty() && std::all_of(group.members.begin(), group.members.end(),
                                                      [](const MemberResult& m) { return m.designedElsewhere; })) {
                continue;
            }
            const bool failed = optimised.designed && !std::all_of(optimised.members.begin(), optimised.members.end(),
                                                                   [](const MemberResult& m) { return m.Passes(); });
            if (failed) group.reason = kOptimisationFailed;
        }
    }

    StructureModel& model_;
    DesignOutcome outcome_;
    Options options_;
    MemberPlanner planner_;
    std::vector<DesignCase> cases_;
};

}  // namespace

DesignOutcome RunDesign(StructureModel& model) { return Run(model).Go(); }

std::vector<SwayEndForces> SwayEndForcesOf(const StructureModel& model, const std::vector<int32_t>& bars) {
    std::vector<SwayEndForces> answer;
    const std::optional<Options> options = OptionsOf(model);
    if (!options || !ResultsValid(model) || !SwayDesign(model, *options)) return answer;
    std::vector<DesignCase> cases = CasesOf(model, *model.results->model);
    if (!Stabilise(model, cases, *model.results, nullptr).whole.empty()) return answer;
    ForceReader reader(*model.results);
    const auto valuesOf = [](const analysis::Dof6& f) { return BarForceValues{f[0], f[1], f[2], f[3], f[4], f[5]}; };
    // A case whose imperfection acts either way comes once for each sense, one after the other.
    for (const DesignCase& designCase : cases) {
        if (designCase.serviceability || !designCase.sway || !designCase.sway->response) continue;
        if (answer.empty() || answer.back().loadCase != designCase.number) answer.push_back({designCase.number, {}});
        DesignCase swayAlone;
        swayAlone.sway = designCase.sway;
        auto& sense = answer.back().senses.emplace_back();
        for (const int32_t bar : bars) {
            const auto start = reader.At(bar, swayAlone, 0.0);
            const auto end = reader.At(bar, swayAlone, 1.0);
            if (start && end) sense[bar] = {valuesOf(*start), valuesOf(*end)};
        }
    }
    return answer;
}

}  // namespace host::detail
