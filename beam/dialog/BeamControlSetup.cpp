#include "beam/dialog/BeamPages.h"

#include "framework/forms/CodeChoice.h"
#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/hostlink/clRLabel.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <string_view>
#include <string>
#include <vector>

namespace modCtrlMngr {

namespace {

// A twin family of the load pages: the masters are named prefix + index, the twins of each
// master twin + index; the twins are placed family by family, twin set by twin set.
struct TwinFamily {
    const char* master;
    std::vector<const char*> twins;
    int count;
};

// In the order the twins are placed; the count combos, whose names end in no index, are apart.
const TwinFamily kTwinFamilies[] = {
    {"TextBoxForceDistance", {"TextBoxForceDistanceRel", "TextBoxForceDistanceRelL", "TextBoxForceDistanceL"}, 5},
    {"TextBoxUniformX", {"TextBoxUniformRelX", "TextBoxUniformRelLX", "TextBoxUniformLX"}, 6},
    {"TextBoxTrapezoidalX", {"TextBoxTrapezoidalRelX", "TextBoxTrapezoidalRelLX", "TextBoxTrapezoidalLX"}, 4},
    {"TextBoxMomentDistance", {"TextBoxMomentDistanceRel", "TextBoxMomentDistanceRelL", "TextBoxMomentDistanceL"}, 5},
};
const TwinFamily kValueFamilies[] = {
    {"TextBoxMomentValue", {"TextBoxMomentValueL"}, 5},
    {"TextBoxForceValue", {"TextBoxForceValueL"}, 5},
    {"TextBoxTrapezoidalValue", {"TextBoxTrapezoidalValueL"}, 4},
    {"TextBoxUniformValue", {"TextBoxUniformValueL"}, 3},
    {"CheckBoxWholeSpan", {"CheckBoxWholeSpanL"}, 3},
};
// The dead count combos; each live one is named with "L" added.
constexpr const char* kDeadCountCombos[] = {
    "ComboBoxNumberOfForces", "ComboBoxNumberOfUniLoads", "ComboBoxNumberOfPoints", "ComboBoxNumberOfMoments",
};

// The hidden labels whose captions are the items of a combo, in item order.
constexpr const char* kSupportLabels[] = {"LabelSupportFixed", "LabelSupportPinned", "LabelSupportPinnedMov",
                                          "LabelAnySupport"};
constexpr const char* kForceCountLabels[] = {"LabelNoForce", "LabelForce1", "LabelForce2",
                                             "LabelForce3",  "LabelForce4", "LabelForce5"};
constexpr const char* kMomentCountLabels[] = {"LabelNoMoment", "LabelMoment1", "LabelMoment2",
                                              "LabelMoment3",  "LabelMoment4", "LabelMoment5"};
constexpr const char* kUniformCountLabels[] = {"LabelNoLoad", "LabelUni1", "LabelUni2", "LabelUni3"};
// The point counts start with the uniform loads' none caption: both pages offer "No loads".
constexpr const char* kPointCountLabels[] = {"LabelNoLoad", "Label2Points", "Label3Points", "Label4Points"};

void PlaceFamily(const ui::Form& dialog, const TwinFamily& family) {
    for (const char* twin : family.twins) {
        for (int i = 1; i <= family.count; ++i) {
            const std::string index = std::to_string(i);
            PlaceOver(dialog, family.master + index, twin + index);
        }
    }
}

// Clears the combo and adds the captions the labels have now, in order.
template <class Labels>
void FillFromLabels(const ui::Form& dialog, std::string_view combo, const Labels& labels) {
    auto& list = dialog.Get<ui::ComboBox>(combo);
    list.Clear();
    list.SetMatchRequired(true);
    for (const char* label : labels) list.AddItem(dialog.Item(label).Caption());
}

// The dead count combo and then its live twin.
template <class Labels>
void FillCountCombos(clRParamForm& ParamForm, const std::string& deadCombo, const Labels& labels) {
    const ui::Form& dialog = PageControls(ParamForm).Dialog();
    FillFromLabels(dialog, deadCombo, labels);
    FillFromLabels(dialog, deadCombo + "L", labels);
}

}  // namespace

void LayoutLoadOverlayControls(clRParamForm& ParamForm) {
    const ui::Form& dialog = PageControls(ParamForm).Dialog();
    for (const TwinFamily& family : kTwinFamilies) PlaceFamily(dialog, family);
    for (const char* combo : kDeadCountCombos) PlaceOver(dialog, combo, std::string(combo) + "L");
    for (const TwinFamily& family : kValueFamilies) PlaceFamily(dialog, family);
}

void FillSupportCombos(clRParamForm& ParamForm) {
    const ui::Form& dialog = PageControls(ParamForm).Dialog();
    auto& left = dialog.Get<ui::ComboBox>("comboboxSupportLeft");
    auto& right = dialog.Get<ui::ComboBox>("comboboxSupportRight");
    left.Clear();
    right.Clear();
    left.SetMatchRequired(true);
    right.SetMatchRequired(true);
    for (const char* label : kSupportLabels) {
        const std::string caption = dialog.Item(label).Caption();
        left.AddItem(caption);
        right.AddItem(caption);
    }
}

void FillForceCountCombos(clRParamForm& ParamForm) {
    FillCountCombos(ParamForm, "ComboBoxNumberOfForces", kForceCountLabels);
}

void FillMomentCountCombos(clRParamForm& ParamForm) {
    FillCountCombos(ParamForm, "ComboBoxNumberOfMoments", kMomentCountLabels);
}

void FillUniformLoadCountCombos(clRParamForm& ParamForm) {
    FillCountCombos(ParamForm, "ComboBoxNumberOfUniLoads", kUniformCountLabels);
}

void FillTrapezoidalPointCountCombos(clRParamForm& ParamForm) {
    FillCountCombos(ParamForm, "ComboBoxNumberOfPoints", kPointCountLabels);
}

void FillBeamCodeCombos(clRParamForm& ParamForm) {
    ui::Form& dialog = PageControls(ParamForm).Dialog();
    CodeChoice::FillCodeCombo(dialog, "comboboxStandard", CodeChoice::kDesignCodes);
    CodeChoice::FillCodeCombo(dialog, "ComboBoxCombinations", CodeChoice::kCombinationCodes);
}

void FillBeamProfileCombo(clRParamForm& ParamForm) {
    std::vector<std::string> names;
    clRLabel().fillSectNames(names);
    auto& combo = PageControls(ParamForm).Dialog().Get<ui::ComboBox>("ComboBoxBeamProfile");
    FillListFromCollection(names, combo);
    combo.SetMatchRequired(true);
}

void FillBeamMaterialCombo(clRParamForm& ParamForm) {
    std::vector<std::string> names;
    clRLabel().fillMaterNames(names);
    auto& combo = PageControls(ParamForm).Dialog().Get<ui::ComboBox>("comboboxBeamMat");
    FillListFromCollection(names, combo);
    combo.SetMatchRequired(true);
}

void InitBeamControls(clRParamForm& ParamForm) {
    for (const auto step :
         {UpdateUnitsLabel, FillUniformLoadCountCombos, LayoutLoadOverlayControls, FillForceCountCombos,
          FillBeamCodeCombos, FillTrapezoidalPointCountCombos, FillMomentCountCombos, FillSupportCombos,
          FillBeamProfileCombo, FillBeamMaterialCombo}) {
        SkipOnFailure([&] { step(ParamForm); });
    }
    // The span selectors are bound to parameters: choosing another span marks the template modified.
    ParamForm.ParamsNotChangingModificationStatus.insert("TemplateTitle");
}

}  // namespace modCtrlMngr
