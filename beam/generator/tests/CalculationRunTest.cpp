#include "BeamFixture.h"

#include "beam/generator/BeamWorkflow.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/StageId.h"
#include "framework/workflow/clRNoteVariables.h"
#include "framework/workflow/ProgramWorkflow.h"

#include "platform/host/design/DesignServer.h"

#include <string>
#include <vector>

// The beam wizard's calculation run: the workflow's run with the beam's options. Each step selects
// its stage, the design's sections always replace the model's, and the beam's read-back brings
// them into the span profiles.

namespace {

class BeamWorkflow : public ProgramWorkflow {
public:
    BeamWorkflow() { beam::InstallBeamWorkflow(*this); }
    void SelectStage(int32_t id) override { selected.push_back(id); }
    void AdvanceStage(int32_t id) override { advanced.push_back(id); }
    std::vector<int32_t> selected;
    std::vector<int32_t> advanced;
};

class BeamCalculationRunTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        frmTexts::Reset();
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
        Set("1BeamProfile", "IPE 80");
        Set("2BeamProfile", "IPE 80");
    }
    void TearDown() override {
        SetNoteItemEvaluator({});
        frmTexts::Reset();
        BeamTest::TearDown();
    }
};

// Two spans of IPE 80, far too weak. Without "Optimization" the beam has no design group: the
// replacement changes nothing and the run ends after it. With it, the optimised section replaces
// IPE 80, the beam is calculated and verified again and the spans take the section, marked computed.
TEST_F(BeamCalculationRunTest, EachStepSelectsItsStageAndTheSectionsAreAlwaysReplaced) {
    struct Case {
        bool optimise;
        std::vector<int32_t> selected;
        bool designed;
    };
    using namespace StageId;
    const Case cases[] = {
        {false, {ModelGeneration, Calculations, SectionsVerification, SectionsReplacement}, false},
        {true, {ModelGeneration, Calculations, SectionsVerification, SectionsReplacement, Calculations,
                SectionsVerification}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optimise);
        Set("Optimization", c.optimise ? "1" : "0");
        Start();
        BeamWorkflow workflow;
        workflow.RunCalculationAndDesign(Params(), 0);
        EXPECT_EQ(workflow.selected, c.selected);
        EXPECT_TRUE(workflow.advanced.empty());
        for (const char* name : {"1BeamProfile", "2BeamProfile"}) {
            EXPECT_EQ(Get(name) != "IPE 80", c.designed) << name << " " << Get(name);
            EXPECT_EQ(Params().Item(name)->CalculatedValue(), c.designed) << name;
        }
    }
}

}  // namespace
