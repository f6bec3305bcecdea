#include "WizardFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/ToggleControls.h"

namespace {

TEST_F(WizardTest, TextBoxesShowTheTypedTextUnlessTheProgramComputedTheValue) {
    struct Case {
        const char* typed;
        bool computed;
        bool showsTyped;
    };
    const Case cases[] = {{"2.50 ", false, true}, {"2.50 ", true, false}, {"   ", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.computed ? " computed" : ""));
        clRParameter& height = Par("Height");
        height.SetStringValue("2.5");
        height.SetTextValue(c.typed);
        height.SetCalculatedValue(c.computed);
        form->ToControl(height);
        EXPECT_EQ(Ctl("TextBoxHeight").Text(), c.showsTyped ? std::string(c.typed) : height.AsString(true));
    }
    // An untouched box whose typed text was blank does not count as a change.
    form->IsModified = false;
    form->FromControl(Par("Height"));
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(Par("Height").TextValue(), Ctl("TextBoxHeight").Text());
    Ctl("TextBoxHeight").SetText("3");
    form->FromControl(Par("Height"));
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(Par("Height").AsDouble(), 3);
}

TEST_F(WizardTest, CheckAndSpinControlsShowAndReadTheirKinds) {
    clRParameter& truss = Par("Truss");
    ASSERT_NE(truss.Unit(), UnitCode::None);  // the definitions give the check box a unit
    truss.SetStringValue("2");
    form->ToControl(truss);
    EXPECT_EQ(truss.Unit(), UnitCode::None);
    EXPECT_EQ(truss.ParType(), ParBoolean);
    EXPECT_EQ(Ctl("CheckBoxTruss").Value(), core::Variant(true));

    Par("Gable").SetValue4("yes");  // no leading number: cleared
    dialog->Get<ui::OptionButton>("OptionButtonGable").SetValue(core::Variant(true));
    form->ToControl(Par("Gable"));
    EXPECT_EQ(Ctl("OptionButtonGable").Value(), core::Variant(false));

    clRParameter& frames = Par("Frames");
    frames.SetValue3(2.5);
    form->ToControl(frames);
    EXPECT_EQ(core::CLng(Ctl("SpinButtonFrames").Value()), 3);
    form->IsModified = false;
    form->FromControl(frames);
    EXPECT_TRUE(form->IsModified);  // 3 against the parameter's 2 (halves to even)
    EXPECT_EQ(frames.AsString(), "3");
}

TEST_F(WizardTest, ListedTextParametersDoNotMarkTheTemplateModified) {
    form->ParamsNotChangingModificationStatus.insert("Canton");
    form->ParamsToControls();
    form->IsModified = false;
    Ctl("ComboBoxCanton").SetText("Canton 7");
    form->ControlsToParams();
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(Par("Canton").AsString(), "Canton 7");
    Ctl("CheckBoxTruss").SetValue(core::Variant(!core::CBool(Ctl("CheckBoxTruss").Value())));
    form->ControlsToParams();
    EXPECT_TRUE(form->IsModified);
}

TEST_F(WizardTest, StoredVisibilityHidesExactlyThePagesMarkedZero) {
    form->Pages().Item(2).Hidden = true;
    Par("StatusVisiblePages").SetValue4("1101");
    form->ParamsToControls();
    std::string hidden;
    for (const clRPage& page : form->Pages()) hidden += page.Hidden ? '0' : '1';
    EXPECT_EQ(hidden, "1101111");
    EXPECT_TRUE(Ctl("pageBays").Visible());

    Par("StatusVisiblePages").SetValue4("1111101");
    form->ParamsToControls();
    EXPECT_FALSE(Ctl("pageBays").Visible());
    form->ControlsToParams();
    EXPECT_EQ(Par("StatusVisiblePages").AsString(), "1111101");
}

TEST_F(WizardTest, TransfersRunTheHooksAndKeepOutNestedTransfers) {
    int nested = 0;
    hooks.afterShown = [&](clRParamForm& f) {
        ++nested;
        f.ParamsToControls();  // returns at once
        f.ControlsToParams();  // does nothing
    };
    form->ParamsToControlsWithDelayedPageChanges();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"OnBeforeParamsTransfer", "OnAfterParamsToControls", "UpdateAllPages",
                                                   "ValidatePages"}));
    EXPECT_FALSE(form->ParamsToControlsInProgress);
    EXPECT_FALSE(form->LockPageChanges);
    EXPECT_TRUE(form->WasParamsToControls);
}

TEST_F(WizardTest, AFailingHookLeavesNoTransferFlagSet) {
    hooks.failing = "OnAfterParamsToControls";
    EXPECT_THROW(form->ParamsToControlsWithDelayedPageChanges(), core::HostError);
    EXPECT_FALSE(form->ParamsToControlsInProgress);
    EXPECT_FALSE(form->LockPageChanges);

    hooks.failing.clear();
    Par("Steel").SetValue4("S235");
    dialog->Get<ui::ListBox>("ListBoxSteel").AddItem("S235");
    form->ParamsToControls();
    EXPECT_EQ(Ctl("ListBoxSteel").Text(), "S235");  // the next transfer works
}

TEST_F(WizardTest, AStoredMainPageThatIsNoPageLeavesThePageShown) {
    auto& mainPages = dialog->Get<ui::MultiPage>("MultiPage1");
    for (const auto& [stored, shown] : {std::pair{1, 1}, {7, 1}, {-1, 1}, {0, 0}}) {
        hooks.log.clear();
        Par("StatusMainPage").SetValue2(static_cast<int16_t>(stored));
        Par("StatusSubPage").SetValue2(0);
        form->StatusToForm();
        EXPECT_EQ(mainPages.ShownIndex(), shown) << stored;
        EXPECT_EQ(hooks.log, (std::vector<std::string>{"OnMainPageChanged", "SelectSubPage 0"}));
    }
}

}  // namespace
