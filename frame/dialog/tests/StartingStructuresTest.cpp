// The frame wizard's starting building, started as its user starts it in each design code: every
// member that the Start designs passes, its displacements within their limits (a member's ratio
// includes those of its displacement and deflection limits). SHOW_RATIOS=1 prints each member's
// ratio and governing check and each case's elastic critical load factor (ShowRatios.h).
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/hostlink/tests/ShowRatios.h"

#include "framework/workflow/modCalculate.h"

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/design/DesignSummary.h"
#include "platform/host/model/Results.h"
#include "platform/host/model/Structure.h"
#include "platform/ui/Containers.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace {

using StartingStructuresTest = StartedWorkflowTest<>;

// Types a text into a box of the dialog as its user does, on the box's page.
void EnterText(ui::Form& dialog, const std::string& name, const std::string& text) {
    ui::Control& box = dialog.Item(name);
    for (const ui::Control* c = &box; c; c = c->Parent()) {
        if (const auto* page = dynamic_cast<const ui::Page*>(c)) page->Owner().SetValue(int32_t{page->Index()});
    }
    ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
}

// A plain building of another span: 24 m wide, 6 bays of 6 m (7 frames), its left column 7 m high
// (the right column's box takes no input in a symmetric frame), the starting roof angle of 10
// degrees.
void EnterThePlain24mBuilding(ui::Form& dialog) {
    EnterText(dialog, "textboxFrameWidth", "24");
    EnterText(dialog, "textboxLeftColumnHeight", "7");
    EnterText(dialog, "textboxNumberOfFrames", "7");
}

TEST_F(StartingStructuresTest, EveryMemberOfTheStartingBuildingPassesInEachDesignCode) {
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        Start();
        ASSERT_TRUE(OtherMessages().empty()) << OtherMessages().front();
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        if (std::getenv("SHOW_RATIOS")) {
            const host::DesignServer server = app->AddIn(host::kDesignServerName);
            for (const host::CaseStability& c : server.Engine().Results().Stability()) {
                std::cout << code << " case " << c.caseNumber << " alpha,cr " << c.alphaCr.value_or(-1) << " k "
                          << c.amplification << " phi " << c.phi << "\n";
            }
        }
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause
                                    << (m.reason.empty() ? "" : ", " + m.reason);
        }
        // The end of the Start says so, as information.
        ASSERT_FALSE(desktop.messageBox.calls.empty());
        EXPECT_EQ(desktop.messageBox.calls.back().icon, ui::MessageIcon::Information) << desktop.messageBox.calls.back().text;
        desktop.messageBox.calls.clear();
    }
}

// A plain building of another span, typed into the dialog (EnterThePlain24mBuilding). Its 9 m
// gable wind posts buckle between their own ends long before its frames sway, and that refused
// the whole building under EC3 ("too sensitive to sway"): every member is now designed in each
// code (whether it passes with the starting sections at this span is the member checks' matter).
TEST_F(StartingStructuresTest, APlainBuildingOfAnotherSpanIsDesignedInEachDesignCode) {
    EnterThePlain24mBuilding(*dialog);
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        // The end of the run may say that members fail: whether they pass at this span is the
        // member checks' matter.
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Start();
        for (const auto& call : desktop.messageBox.calls) EXPECT_EQ(call.text.find("Not designed"), std::string::npos) << call.text;
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers.clear();
        // The building started is the one typed.
        ASSERT_EQ(ParamForm().Params().Item("NumberOfFrames")->AsInteger(), 7);
        ASSERT_EQ(ParamForm().Params().Item("FrameWidth")->AsDouble(), 24.0);
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        if (std::getenv("SHOW_RATIOS")) {
            const host::DesignServer server = app->AddIn(host::kDesignServerName);
            for (const host::CaseStability& c : server.Engine().Results().Stability()) {
                std::cout << code << " case " << c.caseNumber << " alpha,cr " << c.alphaCr.value_or(-1) << " k "
                          << c.amplification << " phi " << c.phi << "\n";
            }
        }
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.designed) << group << ", " << m.name << ": " << m.reason;
        }
    }
}

// The starting building's sub-models, started as its user starts them (Part of the structure): each
// checks what it is for with the forces the building gives it. A kind of member (a design group)
// whose members all pass in the 3D building passes in the bracing model; the purlin model's
// purlin is checked as hard as the building's purlins.
class SubModelsOfTheStartingBuildingTest : public StartingStructuresTest {
protected:
    bool ParamIsSet(const char* name) {
        ParamForm().ControlsToParams();
        return ParamForm().Params().Item(name)->AsBoolean();
    }
    // The members of the structure kind chosen by its option and check box, started.
    std::vector<std::pair<std::string, host::MemberResult>> StartKind(const char* kind) {
        const bool whole = std::string(kind) == "3D";
        ui::Control& option = dialog->Item(whole ? "optionbuttonCalculations3D" : "optionbuttonCalculations2D");
        for (const ui::Control* c = &option; c; c = c->Parent()) {
            if (const auto* page = dynamic_cast<const ui::Page*>(c)) page->Owner().SetValue(int32_t{page->Index()});
        }
        EXPECT_TRUE(ui::UserInput::Click(option)) << kind;
        for (const char* box : {"checkboxFrameCalc", "checkboxPurlinCalc", "checkboxBracingsCalc"}) {
            if (!whole) dialog->Item(box).SetValue(std::string(box).find(kind) != std::string::npos);
        }
        EXPECT_EQ(ParamIsSet("Calculations3D"), whole) << kind;
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Start();
        endOfRun.clear();
        for (const auto& call : desktop.messageBox.calls) endOfRun += call.text + "\n";
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers.clear();
        auto members = DesignedMembers(*app);
        for (const auto& [group, m] : members) ShowRatio(kind, group, m);
        return members;
    }
    using Forces = std::array<double, 6>;
    std::optional<Forces> ForcesOf(int32_t bar, int32_t loadCase, double x) const {
        const auto f = app->Project().Structure().Results().BarForces(bar, loadCase, x);
        if (!f) return std::nullopt;
        return Forces{f->FX, f->FY, f->FZ, f->MX, f->MY, f->MZ};
    }
    std::map<int32_t, std::string> CaseNames() const {
        std::map<int32_t, std::string> names;
        const host::CaseServer cases = app->Project().Structure().Cases();
        for (int32_t n = 1; n < cases.NextFreeNumber(); ++n) {
            if (const auto c = cases.Get(n)) names[n] = c->Name();
        }
        return names;
    }
    // Every bar's forces in every case of the model started, by bar, case name and place.
    std::map<std::tuple<int32_t, std::string, double>, Forces> EveryForce() const {
        std::map<std::tuple<int32_t, std::string, double>, Forces> forces;
        const std::map<int32_t, std::string> names = CaseNames();
        for (const int32_t bar : app->Project().Structure().Selections().All(host::SelectionKind::Bars).Numbers()) {
            for (const auto& [number, name] : names) {
                for (const double x : kAt) {
                    if (const auto f = ForcesOf(bar, number, x)) forces[{bar, name, x}] = *f;
                }
            }
        }
        return forces;
    }
    static constexpr std::array<double, 3> kAt{0.0, 0.5, 1.0};
    // The 3D building of a code started and calculated, its forces (EveryForce), then its purlin
    // model started and calculated.
    std::map<std::tuple<int32_t, std::string, double>, Forces> TheBuildingsForcesThenThePurlinModel(const char* code) {
        dialog->Item("comboboxStandard").SetText(code);
        StartKind("3D");
        EXPECT_EQ(app->Project().CalcEngine().Calculate(), 1);
        auto building = EveryForce();
        StartKind("Purlin");
        EXPECT_EQ(app->Project().CalcEngine().Calculate(), 1);
        return building;
    }
    // What the end of the last Start said.
    std::string endOfRun;
};

TEST_F(SubModelsOfTheStartingBuildingTest, TheBracingModelPassesWhatTheBuildingPasses) {
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        std::map<std::string, bool> passes;
        for (const auto& [group, m] : StartKind("3D")) passes.try_emplace(group, true).first->second &= m.Passes();
        const auto bracing = StartKind("Bracings");
        ASSERT_FALSE(bracing.empty());
        // The bracing model designs its purlins as members of no group (the purlin model is
        // theirs), the building in the purlin groups.
        bool purlinsPass = true;
        for (const auto& [group, ok] : passes) {
            if (group.starts_with("Purlins") && !group.starts_with("PurlinsS")) purlinsPass = purlinsPass && ok;
        }
        passes["members of no group"] = purlinsPass;
        for (const auto& [group, m] : bracing) {
            const auto inBuilding = passes.find(group);
            if (inBuilding == passes.end() || !inBuilding->second) continue;
            EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause
                                    << (m.reason.empty() ? "" : ", " + m.reason);
        }
    }
}

// The building started as plane models, its other choice: the plane frame (which carries the
// purlins, rails and bracing its frame holds up) and the purlin model pass in each code, with the
// sections the building passes with.
TEST_F(SubModelsOfTheStartingBuildingTest, ThePlaneFrameAndThePurlinModelPassInEachDesignCode) {
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        for (const char* kind : {"Frame", "Purlin"}) {
            SCOPED_TRACE(kind);
            const auto members = StartKind(kind);
            ASSERT_FALSE(members.empty());
            for (const auto& [group, m] : members) {
                if (m.designedElsewhere) continue;
                EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause;
            }
        }
    }
}

// The bracing model is for its bracing, its struts and the gable frames; the columns, rafters and
// purlins that carry and hold them are the plane frame's and the purlin model's. Their member types
// say so: the design checks them for information only, counts none of them as passing or failing,
// and the end of the Start says how many there are; the bracing's own members are designed as in
// every model. The model file keeps the mark, on the member types and on the results.
TEST_F(SubModelsOfTheStartingBuildingTest, TheBracingModelLeavesItsFramesAndPurlinsToTheirOwnModels) {
    dialog->Item("comboboxStandard").SetText("CM66");
    const auto bracing = StartKind("Bracings");
    ASSERT_FALSE(bracing.empty());
    const auto typeIs = [](const host::MemberResult& m, std::initializer_list<const char*> kinds) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const char* kind) { return m.memberType.find(kind) != std::string::npos; });
    };
    int32_t marked = 0;
    int32_t own = 0;
    for (const auto& [group, m] : bracing) {
        const std::string named = group + ", " + m.name + " (" + m.memberType + ")";
        if (typeIs(m, {"_ColumnL", "_ColumnR", "_Bar", "_Purlins"})) {
            EXPECT_TRUE(m.designedElsewhere) << named;
            EXPECT_TRUE(m.designed) << named << ": " << m.reason;  // checked, for information
            ++marked;
        } else if (typeIs(m, {"_Bracings", "_Strut", "_ColumnF", "_BeamF"})) {
            EXPECT_FALSE(m.designedElsewhere) << named;
            EXPECT_TRUE(m.designed) << named << ": " << m.reason;
            ++own;
        }
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(own, 0);
    std::vector<host::GroupResult> groups = app->AddIn(host::kDesignServerName).Engine().Results().Groups();
    const host::DesignSummary summary = host::Summarise(groups);
    EXPECT_EQ(summary.elsewhere, marked);
    EXPECT_EQ(summary.passing + summary.failing + summary.notDesigned + summary.elsewhere, static_cast<int32_t>(bracing.size()));
    ASSERT_TRUE(summary.worst);
    EXPECT_FALSE(summary.worst->designedElsewhere);
    EXPECT_NE(endOfRun.find("Members designed in another model, checked here for information only: " + std::to_string(marked) + "."),
              std::string::npos)
        << endOfRun;

    // Reopened, the model holds the mark and the results that name it.
    const std::string path = modCalculate::KindModelPath(modCalculate::kKindBracing);
    ASSERT_FALSE(path.empty());
    app->Project().NewProject(1);
    app->Project().Open(path);
    const auto reopened = DesignedMembers(*app);
    ASSERT_EQ(reopened.size(), bracing.size());
    for (size_t i = 0; i < reopened.size(); ++i) EXPECT_EQ(reopened[i].second.designedElsewhere, bracing[i].second.designedElsewhere) << i;
    for (const auto& [group, m] : reopened) {
        if (m.memberType.empty()) continue;
        const host::Label type = app->Project().Structure().Labels().Get(host::LabelKind::MemberType, m.memberType);
        EXPECT_EQ(type.MemberType().designedElsewhere, m.designedElsewhere) << m.memberType;
    }
}

// The purlin model's purlin line takes, in every simple case and every combination, the forces
// that the building gives the same bars: the rest of the building hands each of its nodes what it
// does to the line there (the frames' movement turns and pushes the purlins about their weak axis
// and along them), and the supports, which only keep the line stable, take nothing but rounding.
// Before, every node was held, and the gable wind's 534 N of compression and 0.90 kNm of weak-axis
// end moment in the starting building's purlins came out as 16 N and 0.02 kNm. The building's
// bracing works in tension only, so its combinations are not the sums of their cases: under "ULS
// G+7/4W [9]" bar 125 ends with a weak-axis moment of 2020.9 Nm, its cases' sum 2012.5 Nm, and
// the purlin model's combination, a sum before, has the difference as a load of its own.
TEST_F(SubModelsOfTheStartingBuildingTest, ThePurlinModelsPurlinTakesTheForcesTheBuildingGivesIt) {
    const auto building = TheBuildingsForcesThenThePurlinModel("CM66");
    const host::Structure model = app->Project().Structure();
    const std::vector<int32_t> bars = model.Selections().All(host::SelectionKind::Bars).Numbers();
    ASSERT_GE(bars.size(), 2u);
    int32_t compared = 0;
    double largestWeakMoment = 0;
    int32_t combinations = 0;
    for (const auto& [number, name] : CaseNames()) {
        if (model.Cases().Get(number)->Type() != host::CaseType::Simple) ++combinations;
        double largest = 0;
        for (const int32_t bar : bars) {
            for (const double x : kAt) {
                const auto f = ForcesOf(bar, number, x);
                const auto b = building.find({bar, name, x});
                ASSERT_TRUE(f && b != building.end()) << "bar " << bar << ", " << name;
                for (size_t k = 0; k < 6; ++k) {
                    // 1e-6 of the case's forces, and 1 mN or 1 mNm: the solver's rounding.
                    EXPECT_NEAR((*f)[k], b->second[k], 1e-3 + 1e-6 * std::abs(b->second[k])) << "bar " << bar << ", " << name << " at " << x << ", component " << k;
                    largest = std::max(largest, std::abs(b->second[k]));
                }
                largestWeakMoment = std::max(largestWeakMoment, std::abs(b->second[5]));
                ++compared;
            }
        }
        for (const int32_t node : model.Selections().All(host::SelectionKind::Nodes).Numbers()) {
            const auto r = model.Results().Reaction(node, number);
            if (!r) continue;
            for (const double v : *r) EXPECT_LT(std::abs(v), 1e-6 * largest + 1e-3) << "node " << node << ", " << name;
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(combinations, 0);
    EXPECT_GT(largestWeakMoment, 500.0);  // the frames' movement reaches the line
}

// Under EC3 the building's design adds its frames' sway effects, in both senses to a combination
// without horizontal load (gravity alone, a gable wind), each member taking the worse. The purlin
// model's combination carries the first sense as loads of its own and its twin the other, so the
// two average out at the building's first-order forces (the 3D model's results of that
// combination) and differ by the sway, while the line's supports still take nothing.
TEST_F(SubModelsOfTheStartingBuildingTest, APurlinModelsTwinCarriesTheOtherSenseOfTheBuildingsSway) {
    const auto building = TheBuildingsForcesThenThePurlinModel("EC3 - French NAD");
    const host::Structure model = app->Project().Structure();
    std::map<std::string, int32_t> byName;
    for (const auto& [number, name] : CaseNames()) byName[name] = number;
    const std::string twinMark = " (sway imperfection -X)";
    int32_t twins = 0;
    double largestSway = 0;
    for (const auto& [name, twin] : byName) {
        if (!name.ends_with(twinMark)) continue;
        ++twins;
        const std::string original = name.substr(0, name.size() - twinMark.size());
        ASSERT_TRUE(byName.contains(original)) << name;
        for (const int32_t bar : model.Selections().All(host::SelectionKind::Bars).Numbers()) {
            for (const double x : kAt) {
                const auto one = ForcesOf(bar, byName[original], x);
                const auto other = ForcesOf(bar, twin, x);
                const auto b = building.find({bar, original, x});
                ASSERT_TRUE(one && other && b != building.end()) << "bar " << bar << ", " << name;
                for (size_t k = 0; k < 6; ++k) {
                    EXPECT_NEAR(((*one)[k] + (*other)[k]) / 2, b->second[k], 1e-3 + 1e-6 * std::abs(b->second[k]))
                        << "bar " << bar << ", " << name << " at " << x << ", component " << k;
                    largestSway = std::max(largestSway, std::abs((*one)[k] - (*other)[k]) / 2);
                }
            }
        }
        for (const int32_t node : model.Selections().All(host::SelectionKind::Nodes).Numbers()) {
            const auto r = model.Results().Reaction(node, twin);
            if (!r) continue;
            for (const double v : *r) EXPECT_LT(std::abs(v), 1e-3) << "node " << node << ", " << name;
        }
    }
    EXPECT_GT(twins, 0);
    EXPECT_GT(largestSway, 1.0);  // the frames' sway reaches the line: 8.7 N or Nm at most here
}

// The purlin model keeps the purlin line whose purlins the building's design finds the most
// stressed, so it checks its purlin as the building does. Before, it kept the line with the
// largest load, and the frames' movement stresses other lines more: the starting building's
// purlins reached 0.921 (CM66) in 3D and 0.895 in its purlin model, the plain 24 m building's
// 1.255 and 0.896 (CM66), 0.518 and 0.344 (EC3).
// At least as hard, up to rounding, since each combination of the purlin model has its own share
// of the building's tension-only bracing: before, the purlin model summed the cases and came out
// 0.4% low in CM66 (the starting building's bar 125 0.9213 in 3D, 0.9181; the 24 m building's bar
// 161 1.2555, 1.2476), now 0.921296 and 1.255465 in both. In EC3 the building's design also adds
// its frames' sway effects (the initial sway imperfection, and the amplification of the sway
// effects where a frame's critical load factor is below 10), which a purlin line has no frame to
// give: the purlin model came out at the building's first-order figures, 0.506417 against 0.506419
// in 3D (the starting building) and 0.518158 against 0.518445 (24 m). Each combination now also
// carries the line's share of them, a gravity combination's twin the other sense, and both are
// 0.506419365 and 0.518444676 in both models.
TEST_F(SubModelsOfTheStartingBuildingTest, ThePurlinModelChecksItsPurlinAsHardAsTheBuildingDoes) {
    const auto largestPurlin = [](const std::vector<std::pair<std::string, host::MemberResult>>& members) {
        double largest = 0;
        for (const auto& [group, m] : members) {
            if (group.find("Purlin") != std::string::npos && m.designed) largest = std::max(largest, m.ratio);
        }
        return largest;
    };
    const struct {
        const char* building;
        void (*enter)(ui::Form&);
    } buildings[] = {{"the starting building", nullptr}, {"the plain 24 m building", EnterThePlain24mBuilding}};
    for (const auto& b : buildings) {
        if (b.enter) b.enter(*dialog);
        for (const char* code : {"CM66", "EC3 - French NAD"}) {
            SCOPED_TRACE(std::string(b.building) + ", " + code);
            dialog->Item("comboboxStandard").SetText(code);
            const double building = largestPurlin(StartKind("3D"));
            const double model = largestPurlin(StartKind("Purlin"));
            ASSERT_GT(building, 0.0);
            if (std::getenv("SHOW_RATIOS")) {
                const std::streamsize precision = std::cout.precision(9);
                std::cout << b.building << ", " << code << ": purlins 3D " << building << ", purlin model " << model << "\n";
                std::cout.precision(precision);
            }
            EXPECT_GE(model, building * (1 - 1e-9));
        }
    }
}

}  // namespace
