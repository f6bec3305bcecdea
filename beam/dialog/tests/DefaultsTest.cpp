// The dialog filled from the shipped "__default" as the beam wizard fills it at its start: the
// starting beam of docs/beam-parameters.md shows in the controls.
#include "beam/dialog/BeamDialogDesign.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/modBays.h"

#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

namespace {

class BeamDefaultsTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        SetRunningProgram(kBeamWizard);
        rMain::InitFileServices();  // the template store finds its file through the host
        dialog = BeamDialogDesign::Load();
        modBays::InitBays("Span", &dialog->Get<ui::ListBox>("ListBoxSpans"), &dialog->Get<ui::ComboBox>("ComboBoxSpanID"));
        form = std::make_unique<clRParamForm>();
        form->SetForm(dialog.get());
    }
    void TearDown() override {
        form.reset();
        modBays::ResetState();
        SetRunningProgram(kFrameWizard);
        HostLinkTest::TearDown();
    }

    std::unique_ptr<ui::Form> dialog;
    std::unique_ptr<clRParamForm> form;
};

TEST_F(BeamDefaultsTest, TheStartingBeamShowsInTheControls) {
    form->ReadDefault();
    form->ParamsToControls();
    ASSERT_EQ(form->GetParamValue("SpanCount"), " 2");
    for (const auto& [control, shown] : std::vector<std::pair<const char*, const char*>>{
             {"textboxBeamLength", "6"},
             {"comboboxSupportLeft", "Pinned"},
             {"comboboxSupportRight", "Movable"},
             {"ComboBoxBeamProfile", "IPE 270"},
             {"textboxDeflectionBeam", "0.005"},
             {"ComboBoxNumberOfUniLoads", "1 Load"},
             {"ComboBoxNumberOfUniLoadsL", "1 Load"},
             {"ComboBoxNumberOfForces", "No forces"},
             {"ComboBoxNumberOfPoints", "No loads"},
             {"ComboBoxCombinations", "CM66"}}) {
        EXPECT_EQ(core::CStr(dialog->Item(control).Value()), shown) << control;
    }
    for (const auto& [control, ticked] : std::vector<std::pair<const char*, bool>>{
             {"optionbuttonSimpleBeam", true},     {"CheckBoxSelfWeight", true},        {"CheckBoxUniformDeadLoad", true},
             {"CheckBoxUniformLiveLoad", true},    {"CheckBoxWholeSpan1", true},        {"CheckBoxWholeSpanL1", true},
             {"OptionButtonDimRelative2", true},   {"CheckBoxForceDeadLoad", false},    {"CheckBoxIsThermalLoad", false},
             {"checkboxSaveKTD", false},           {"optionbuttonSimplifiedNote", true}, {"optionbuttonPreviewNote", true}}) {
        EXPECT_EQ(core::CBool(dialog->Item(control).Value()), ticked) << control;
    }
}

}  // namespace
