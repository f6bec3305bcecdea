// The parameter definitions and the starting building of the frame wizard: every bound control has
// its definition and its starting value, and the starting building generates in the host.
#include "cmake/TestOutput.h"
#include "frame/dialog/tests/MainDialogFixture.h"
#include "frame/generator/ModGeometry.h"
#include "frame/loads/ModLoads.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/Structure.h"
#include "platform/qtui/ModelDrawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using designchecks::ShippedRows;

class DefinitionsTest : public MainDialogTest {};

TEST_F(DefinitionsTest, EveryBoundControlHasOneDefinitionAndAStartingValue) {
    const auto definitions = ShippedRows("QV Params.xml", "QV");
    const auto defaults = ShippedRows("Zorvan.xml", "__default");
    std::set<std::string> bound;
    for (clRParameter* par : BoundParameters()) {
        const std::string control = core::UCase(par->ControlName());
        bound.insert(control);
        const auto definition = definitions.find(control);
        ASSERT_NE(definition, definitions.end()) << par->ControlName();
        const bool perBay = core::CBool(definition->second.at("ForEachBay"));
        const std::string stored = (perBay ? "1" : "") + core::UCase(par->ParName());
        EXPECT_TRUE(defaults.contains(stored)) << stored;
    }
    EXPECT_EQ(definitions.size(), bound.size());  // no row for a control the dialog does not bind
    for (const char* extra : {"BAYCOUNT", "PRGNAME", "RELATIONFRAME3DUSERCONTROL1", "RELATIONFRAME3DUSERCONTROL2",
                              "RELATIONGABLEROOFHEIGHTUSERCONTROL", "RELATIONSINGLEROOFHEIGHTUSERCONTROL"}) {
        EXPECT_TRUE(defaults.contains(extra)) << extra;
    }
    EXPECT_EQ(core::CStr(defaults.at("PRGNAME").at("ParamValue")), "Zorvan");
}

// The units, per-bay flags and ranges the wizard's parts rely on, for a sample of each rule.
TEST_F(DefinitionsTest, DefinitionsFollowWhatThePartsDoWithEachValue) {
    const auto definitions = ShippedRows("QV Params.xml", "QV");
    struct Expected {
        const char* control;
        int unit;
        bool perBay;
    };
    for (const Expected& e : {Expected{"textboxFrameWidth", 1, true}, {"textboxEspacement", 1, false}, {"textboxLength", 1, false},
                              {"textboxNumberOfFrames", -1, false}, {"textboxBracketHeight1", 2, true},
                              {"textboxBracketLength1", 1, true}, {"textboxBracketRelHeight1", -1, true},
                              {"textboxRoofAngle", 4, true}, {"textboxLeftEavesAngle", 4, true},
                              {"textboxMaxVertCraneForce", 7, true}, {"textboxDisplacementBeam", 18, true},
                              {"textboxOFBeamDeflection", 18, true}, {"textboxInsertPointCoordinates", 19, false},
                              {"textboxRoofDeadLoad", 20, true}, {"textboxManualWindPressure", 20, false},
                              {"textboxPurlinsEspacementLeft", 22, true}, {"comboboxProfile1", -1, true},
                              {"comboboxStandard", -1, false}, {"comboboxPlace", -1, false}, {"textboxAltitude", 1, false},
                              {"TextBoxBayName", -1, true}, {"commandbuttonWallBracingType1", -1, true},
                              {"comboboxGroupColumnMat", -1, false}, {"textboxTemplateTitle", -1, false}}) {
        const auto& row = definitions.at(core::UCase(e.control));
        EXPECT_EQ(core::CLng(row.at("Unit")), e.unit) << e.control;
        EXPECT_EQ(core::CBool(row.at("ForEachBay")), e.perBay) << e.control;
    }
    EXPECT_TRUE(core::CBool(definitions.at("TEXTBOXTEMPLATETITLE").at("ReadOnly")));
    EXPECT_TRUE(core::CBool(definitions.at("TEXTBOXTITLE").at("Optional")));
    EXPECT_FALSE(core::CBool(definitions.at("TEXTBOXFRAMEWIDTH").at("Optional")));
}

// The shipped store read as the wizard reads it at its start, in a running host.
class StartingBuildingTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        gKalvo();
        dialog = MainDialogDesign::Load();
        form = MakeParamForm(*dialog);
        form->ReadDefault();
    }
    void TearDown() override {
        form.reset();
        modBays::ResetState();
        ModGeometry::ResetState();
        HostLinkTest::TearDown();
    }
    clRParameter& Par(const std::string& name) {
        clRParameter* par = form->Params().Item(name);
        if (!par) throw std::logic_error("no parameter " + name);
        return *par;
    }
    double Value(const std::string& name) { return Par(name).AsDouble(); }
    std::vector<clRParameter*> BoundParameters() {
        std::vector<clRParameter*> bound;
        for (int32_t i = 1; i <= form->Params().Count(); ++i) {
            if (form->Params().Item(i)->Control()) bound.push_back(form->Params().Item(i));
        }
        return bound;
    }

    std::unique_ptr<ui::Form> dialog;
    std::unique_ptr<clRParamForm> form;
};

TEST_F(StartingBuildingTest, ReadsAOneBayPortalBuildingWhoseRelationsAgree) {
    EXPECT_EQ(Par("BayCount").AsInteger(), 1);
    EXPECT_EQ(Par("PrgName").AsString(), "Zorvan");
    EXPECT_DOUBLE_EQ(Value("1FrameWidth"), 20);
    EXPECT_TRUE(Par("1FrameWidth").IsForEachBay());
    EXPECT_EQ(Par("1FrameWidth").Unit(), 1);
    EXPECT_DOUBLE_EQ(Value("1LeftColumnHeight"), 6);
    EXPECT_EQ(Par("NumberOfFrames").AsInteger(), 6);
    // Length = spacing x (frames - 1); roof height = half width x tan(roof angle).
    EXPECT_DOUBLE_EQ(Value("Length"), Value("Espacement") * (Par("NumberOfFrames").AsInteger() - 1));
    EXPECT_NEAR(Value("1RoofHeight"), Value("1FrameHalfWidth") * std::tan(Value("1RoofAngle")), 1e-12);
    EXPECT_NEAR(Value("1DisplacementBeam"), 1.0 / 200, 1e-15);
}

// The text of a number, as typed in its display unit, is what the dialog shows and what Start reads
// back: it must stand for the value the store keeps in base units, to the unit's decimals (a
// pressure of 600 N/m2 is typed "0.6" in kN/m2, not "600").
TEST_F(StartingBuildingTest, EveryTypedNumberStandsForItsValue) {
    int checked = 0;
    for (clRParameter* par : BoundParameters()) {
        const int16_t unit = par->Unit();
        const bool plainUnit = (unit >= 1 && unit <= 17) || unit == 20 || unit == 21;
        const std::string text = par->TextValue();
        if (par->ParType() != ParDouble || !plainUnit || core::Trim(text).empty()) continue;
        const std::optional<double> typed = core::ParseNumber(text);
        ASSERT_TRUE(typed.has_value()) << par->ParName() << " \"" << text << "\"";
        // A derived value is shown rounded to its unit's decimals.
        const double shownStep = std::pow(10.0, -par->UnitPrec());
        EXPECT_NEAR(*typed, par->AsDouble(true), shownStep) << par->ParName() << " typed \"" << text << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST_F(StartingBuildingTest, GeneratesTheThreeDimensionalBuildingInTheHost) {
    ModLoads::InstallFrameLoads();
    ModGeometry::GenerateStructure(form->Params(), str3D);
    host::Structure model = app->Project().Structure();
    ASSERT_GT(model.Bars().Count(), 60);
    std::set<std::string> sections;
    for (const host::Bar& bar : model.Bars().GetMany(model.Selections().All(host::SelectionKind::Bars))) {
        sections.insert(bar.LabelName(host::LabelKind::Section));
    }
    // Every section the building names is one of the host's database, and the members built carry
    // theirs: columns, rafters, purlins, struts, bracing and the gable columns.
    for (clRParameter* par : BoundParameters()) {
        if (par->Control()->Kind() != ui::ControlKind::ComboBox || par->ParName().find("Profile") == std::string::npos ||
            std::isdigit(static_cast<unsigned char>(par->ParName()[0]))) {
            continue;
        }
        const std::string section = Par("1" + par->ParName()).AsString();
        if (!section.empty()) {
            EXPECT_TRUE(app->Sections().Find(section).has_value()) << par->ParName() << " " << section;
        }
    }
    for (const char* name : {"1Profile1", "1Profile3", "1PurlinsProfile", "1LongBeamProfile", "1BracingProfile1",
                             "1BracingProfile2", "1OuterFrameProfile1"}) {
        EXPECT_TRUE(sections.contains(Par(name).AsString())) << name;
    }
    EXPECT_FALSE(sections.contains(""));
    EXPECT_TRUE(model.Labels().Exists(host::LabelKind::Support, Par("1SupportLeft").AsString()));
    EXPECT_TRUE(app->Materials().Find(Par("GroupColumnMat").AsString()).has_value());
    EXPECT_GT(model.Cases().Count(), 2);
}

// Pictures of the starting building as the host's window draws it, kept as test output
// (model-view/ in the test program's build folder) to be looked at: the 3D view with sections and
// supports, and the front frame with node and bar numbers.
TEST_F(StartingBuildingTest, PicturesOfTheStartingBuildingAreKept) {
    ModLoads::InstallFrameLoads();
    ModGeometry::GenerateStructure(form->Params(), str3D);
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(app->Project().Structure());
    ASSERT_GT(sketch.bars.size(), 60u);
    qtui::Display sections;
    sections.sectionNames = sections.supports = true;
    qtui::Display numbers;
    numbers.nodeNumbers = numbers.barNumbers = true;
    const struct {
        const char* name;
        qtui::StandardView view;
        const qtui::Display& display;
    } pictures[] = {{"3d-sections-supports", qtui::StandardView::Axonometric, sections},
                    {"xz-numbers", qtui::StandardView::PlaneXZ, numbers}};
    for (const auto& picture : pictures) {
        QImage image(1200, 800, QImage::Format_ARGB32);
        image.fill(qtui::kModelBackground);
        QPainter painter(&image);
        const QRectF area(image.rect());
        const qtui::ModelLayout layout(qtui::ViewCamera::Fitted(sketch, qtui::Orientation::Of(picture.view), area), area);
        const qtui::DrawnElements drawn = qtui::DrawModel(painter, sketch, layout, picture.display, std::nullopt, nullptr);
        painter.end();
        EXPECT_EQ(drawn.bars, static_cast<int>(sketch.bars.size())) << picture.name;  // fitted: every bar in sight
        EXPECT_TRUE(image.save(ModelViewFile("starting-building-%1.png").arg(picture.name)));
    }
}

}  // namespace
