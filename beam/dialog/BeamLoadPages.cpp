// The Forces, Uniform loads, Trapezoidal loads and Moments pages of the beam dialog. The four pages
// follow one scheme and differ only in the controls and counts of their LoadPage row.
#include "beam/dialog/BeamPages.h"

#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"

#include "platform/core/Strings.h"
#include "platform/ui/Form.h"

#include <array>
#include <string>
#include <vector>

namespace modCtrlMngr {

namespace {

enum Half { kDead = 0, kLive = 1 };
enum Dimensions { kAbsolute = 0, kRelative = 1 };

// A count the page's count combo offers: the hidden label whose caption names it, and its picture.
struct Count {
    const char* label;
    int n;
    const char* picture;
};

// The controls of one load page. Box names end in the slot number; the four position twin sets
// are indexed [half][dimensions], the value and Whole span halves [half].
struct LoadPage {
    const char* pageKey;
    std::array<std::array<const char*, 2>, 2> positions;
    int positionSlots;
    // The position slots of one load: a uniform load has its start and its end.
    int slotsPerLoad;
    std::array<const char*, 2> values;
    int valueSlots;
    // The Whole span boxes, one per load; nullptr on pages without them.
    std::array<const char*, 2> wholeSpan;
    // The dead count combo; the live one is named with "L" added.
    const char* countCombo;
    const char* noneLabel;
    std::vector<Count> counts;
    std::array<const char*, 2> applied;
    // A box that applies both halves as well; nullptr when none.
    const char* appliedToBoth;
    const char* relativeOption;
    const char* liveOption;
    const char* image;
    // The labels of the values' unit beside the dead boxes (the live twins lie on them), where the
    // dialog's units label does not name it; nullptr when it does.
    const char* valueUnits = nullptr;
};

constexpr const char* kNoLoadPicture = "BeamNoLoad.gif";

const LoadPage kForcesPage{
    "PageForces",
    {{{"TextBoxForceDistance", "TextBoxForceDistanceRel"}, {"TextBoxForceDistanceL", "TextBoxForceDistanceRelL"}}},
    5,
    1,
    {"TextBoxForceValue", "TextBoxForceValueL"},
    5,
    {nullptr, nullptr},
    "ComboBoxNumberOfForces",
    "LabelNoForce",
    {{"LabelForce1", 1, "BeamForce1.gif"},
     {"LabelForce2", 2, "BeamForce2.gif"},
     {"LabelForce3", 3, "BeamForce3.gif"},
     {"LabelForce4", 4, "BeamForce4.gif"},
     {"LabelForce5", 5, "BeamForce5.gif"}},
    {"CheckBoxForceDeadLoad", "CheckBoxForceLiveLoad"},
    nullptr,
    "OptionButtonDimRelative1",
    "OptionButtonLLoadForce",
    "imageForces",
};

const LoadPage kUniformLoadsPage{
    "PageUniformLoads",
    {{{"TextBoxUniformX", "TextBoxUniformRelX"}, {"TextBoxUniformLX", "TextBoxUniformRelLX"}}},
    6,
    2,
    {"TextBoxUniformValue", "TextBoxUniformValueL"},
    3,
    {"CheckBoxWholeSpan", "CheckBoxWholeSpanL"},
    "ComboBoxNumberOfUniLoads",
    "LabelNoLoad",
    {{"LabelUni1", 1, "BeamUniform1.gif"}, {"LabelUni2", 2, "BeamUniform2.gif"}, {"LabelUni3", 3, "BeamUniform3.gif"}},
    {"CheckBoxUniformDeadLoad", "CheckBoxUniformLiveLoad"},
    "CheckBoxSelfWeight",
    "OptionButtonDimRelative2",
    "OptionButtonLLoadUniform",
    "ImageUniformLoad",
    "labelUnitOfUniformValue",
};

const LoadPage kTrapezoidalLoadPage{
    "PageTrapezoidalLoad",
    {{{"TextBoxTrapezoidalX", "TextBoxTrapezoidalRelX"}, {"TextBoxTrapezoidalLX", "TextBoxTrapezoidalRelLX"}}},
    4,
    1,
    {"TextBoxTrapezoidalValue", "TextBoxTrapezoidalValueL"},
    4,
    {nullptr, nullptr},
    "ComboBoxNumberOfPoints",
    // The uniform loads' none caption, which the point-count combos offer too.
    "LabelNoLoad",
    {{"Label2Points", 2, "BeamTrapezoidal2P.gif"},
     {"Label3Points", 3, "BeamTrapezoidal3P.gif"},
     {"Label4Points", 4, "BeamTrapezoidal4P.gif"}},
    {"CheckBoxTrapezoidalDeadLoad", "CheckBoxTrapezoidalLiveLoad"},
    nullptr,
    "OptionButtonDimRelative3",
    "OptionButtonLLoadTrap",
    "ImageTrapezoidalLoad",
    "labelUnitOfTrapezoidalValue",
};

const LoadPage kMomentsPage{
    "PageMoments",
    {{{"TextBoxMomentDistance", "TextBoxMomentDistanceRel"}, {"TextBoxMomentDistanceL", "TextBoxMomentDistanceRelL"}}},
    5,
    1,
    {"TextBoxMomentValue", "TextBoxMomentValueL"},
    5,
    {nullptr, nullptr},
    "ComboBoxNumberOfMoments",
    "LabelNoMoment",
    {{"LabelMoment1", 1, "BeamMoment1.gif"},
     {"LabelMoment2", 2, "BeamMoment2.gif"},
     {"LabelMoment3", 3, "BeamMoment3.gif"},
     {"LabelMoment4", 4, "BeamMoment4.gif"},
     {"LabelMoment5", 5, "BeamMoment5.gif"}},
    {"CheckBoxMomentDeadLoad", "CheckBoxMomentLiveLoad"},
    nullptr,
    "OptionButtonDimRelative4",
    "OptionButtonLLoadMoment",
    "imageMomentLoad",
};

std::string Slot(const char* prefix, int slot) { return prefix + std::to_string(slot); }

std::string CountCombo(const LoadPage& page, Half half) {
    return std::string(page.countCombo) + (half == kLive ? "L" : "");
}

// The count a combo's text names: the count whose caption equals it character for character, or
// none (the none caption, an empty combo, a text of the user's own or of another language).
const Count* CountOf(const PageControls& controls, const LoadPage& page, Half half) {
    const std::string text = controls.Item(CountCombo(page, half)).Text();
    for (const Count& count : page.counts) {
        if (controls.Item(count.label).Caption() == text) return &count;
    }
    return nullptr;
}

// Shows the boxes of the shown twin set and half up to the count and hides every other box.
void ShowBoxes(const PageControls& controls, const LoadPage& page, Half shown, Dimensions dimensions, int n) {
    for (const Half half : {kDead, kLive}) {
        controls.Show({CountCombo(page, half)}, half == shown);
        for (const Dimensions kind : {kAbsolute, kRelative}) {
            for (int slot = 1; slot <= page.positionSlots; ++slot) {
                const int load = (slot - 1) / page.slotsPerLoad + 1;
                const bool visible = half == shown && kind == dimensions && load <= n;
                controls.Show({Slot(page.positions[half][kind], slot)}, visible);
            }
        }
        for (int slot = 1; slot <= page.valueSlots; ++slot) {
            const bool visible = half == shown && slot <= n;
            controls.Show({Slot(page.values[half], slot)}, visible);
            if (page.wholeSpan[half]) controls.Show({Slot(page.wholeSpan[half], slot)}, visible);
        }
    }
    if (!page.valueUnits) return;
    for (int slot = 1; slot <= page.valueSlots; ++slot) controls.Show({Slot(page.valueUnits, slot)}, slot <= n);
}

// A load over the whole span has no positions: the shown set's two boxes of each such load are
// disabled. The hidden sets keep their state until they are shown.
void EnableWholeSpanPositions(const PageControls& controls, const LoadPage& page, Half shown, Dimensions dimensions) {
    for (int load = 1; load <= page.valueSlots; ++load) {
        const bool positioned = !controls.IsSet(Slot(page.wholeSpan[shown], load));
        for (int slot = 2 * load - 1; slot <= 2 * load; ++slot) {
            controls.Enable({Slot(page.positions[shown][dimensions], slot)}, positioned);
        }
    }
}

void UpdateLoadPage(clRParamForm& ParamForm, const LoadPage& page) {
    if (ParamForm.LockPageChanges) return;
    const PageControls controls(ParamForm);
    const Dimensions dimensions = controls.IsSet(page.relativeOption) ? kRelative : kAbsolute;
    const Half shown = controls.IsSet(page.liveOption) ? kLive : kDead;
    const std::array<bool, 2> applied{controls.IsSet(page.applied[kDead]), controls.IsSet(page.applied[kLive])};
    const Count* count = CountOf(controls, page, shown);

    ShowBoxes(controls, page, shown, dimensions, count ? count->n : 0);
    for (const Half half : {kDead, kLive}) {
        for (int slot = 1; slot <= page.valueSlots; ++slot) controls.Enable({Slot(page.values[half], slot)}, applied[half]);
    }
    if (page.wholeSpan[shown]) EnableWholeSpanPositions(controls, page, shown, dimensions);
    controls.ShowPagePicture(page.image, count ? count->picture : kNoLoadPicture, Repaint::No);
}

// A half counts when its combo names more than none (any text but the none caption, blanks
// aside) and its loads are applied.
bool HalfApplies(const PageControls& controls, const LoadPage& page, Half half) {
    const std::string none = core::Trim(controls.Item(page.noneLabel).Caption());
    if (core::Trim(controls.Item(CountCombo(page, half)).Text()) == none) return false;
    return controls.IsSet(page.applied[half]) || (page.appliedToBoth && controls.IsSet(page.appliedToBoth));
}

void ValidateLoadPage(clRParamForm& ParamForm, const LoadPage& page) {
    const PageControls controls(ParamForm);
    const bool active = HalfApplies(controls, page, kDead) || HalfApplies(controls, page, kLive);
    SetPageStatus(ParamForm, page.pageKey, !active);
}

}  // namespace

void UpdateForcesPage(clRParamForm& ParamForm) { UpdateLoadPage(ParamForm, kForcesPage); }
void ValidateForcesPage(clRParamForm& ParamForm) { ValidateLoadPage(ParamForm, kForcesPage); }
void UpdateUniformLoadsPage(clRParamForm& ParamForm) { UpdateLoadPage(ParamForm, kUniformLoadsPage); }
void ValidateUniformLoadsPage(clRParamForm& ParamForm) { ValidateLoadPage(ParamForm, kUniformLoadsPage); }
void UpdateTrapezoidalLoadPage(clRParamForm& ParamForm) { UpdateLoadPage(ParamForm, kTrapezoidalLoadPage); }
void ValidateTrapezoidalLoadPage(clRParamForm& ParamForm) { ValidateLoadPage(ParamForm, kTrapezoidalLoadPage); }
void UpdateMomentsPage(clRParamForm& ParamForm) { UpdateLoadPage(ParamForm, kMomentsPage); }
void ValidateMomentsPage(clRParamForm& ParamForm) { ValidateLoadPage(ParamForm, kMomentsPage); }

}  // namespace modCtrlMngr
