/*
 * Checks how material labels follow the material database, from names it knows, through names it
 * does not, to a database file that fails to load. The first two tests use the fixture's running
 * host. The last one writes its own data folder and then starts a second host, because the
 * problems it looks for are collected at startup.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

#include <fstream>

using namespace host;

namespace {

using MaterialTest = HostTest;

}  // namespace

// The note reads the default material's label as it is: Young's modulus and yield strength shown
// divided by 1e7, the unit weight by 10.
TEST_F(MaterialTest, TheDefaultMaterialIsALabelOfEveryStructure) {
    const std::string name = app->Project().Preferences().DefaultMaterialName(1);
    const LabelServer labels = Model().Labels();
    ASSERT_TRUE(labels.Exists(LabelKind::Material, name));
    const MaterialData steel = labels.Get(LabelKind::Material, name).Material();
    EXPECT_DOUBLE_EQ(steel.youngModulus / 1e7, 21000);
    // 23.5 times 1e7 is 235e6, the yield strength in the same unit as the 355e6 expected for S355
    // below.
    EXPECT_DOUBLE_EQ(steel.yieldStrength / 1e7, 23.5);
    EXPECT_DOUBLE_EQ(steel.unitWeight / 10, 7850);
    EXPECT_DOUBLE_EQ(steel.shearModulus, 81e9);
    EXPECT_DOUBLE_EQ(steel.thermalExpansion, 12e-6);

    // The label must also be there in a new project, after the default has been changed, without a
    // Create or a store in between.
    app->Project().NewProject(ProjectType::PlaneFrame);
    app->Project().Preferences().SetDefaultMaterialName(1, "S355");
    EXPECT_DOUBLE_EQ(Model().Labels().Get(LabelKind::Material, "S355").Material().yieldStrength, 355e6);
}

TEST_F(MaterialTest, MaterialLabelsComeFromTheDatabaseWhenItKnowsTheName) {
    const LabelServer labels = Model().Labels();
    EXPECT_EQ(labels.Names(LabelKind::Material), (std::vector<std::string>{"S235", "S275", "S355"}));
    EXPECT_DOUBLE_EQ(labels.Create(LabelKind::Material, "S275")->Material().yieldStrength, 275e6);
    // An unknown name still yields a label, holding a default-constructed MaterialData. Create
    // alone does not store it, so Exists stays false.
    EXPECT_EQ(labels.Create(LabelKind::Material, "Timber")->Material(), MaterialData{});
    EXPECT_FALSE(labels.Exists(LabelKind::Material, "Timber"));

    // A bar refers to a material of the database without anyone storing it first.
    StructureCache cache = Model().CreateCache();
    cache.AddBar(1, cache.AddNode(0, 0, 0), cache.AddNode(1, 0, 0), "", "S275", 0.0);
    Model().Apply(cache);
    EXPECT_EQ(Model().Bars().Get(1).LabelName(LabelKind::Material), "S275");
}

TEST_F(MaterialTest, AMaterialDatabaseThatCannotBeReadIsReportedAndLeavesNoMaterials) {
    const std::filesystem::path data = home.OwnData();
    // The table declares a Name field and no others, so loading stops at the missing YoungModulus,
    // which the reported problem has to name.
    std::ofstream(data / "config" / "materials.xml")
        << "<database format=\"1\"><table name=\"Steel\"><field name=\"Name\" type=\"6\"/>"
           "<row><c v=\"S235\"/></row></table></database>";
    const auto started = RunningHost::Start();
    ASSERT_EQ(started->StartupProblems().size(), 1u);
    EXPECT_NE(started->StartupProblems()[0].find("YoungModulus"), std::string::npos);
    EXPECT_TRUE(started->Project().Preferences().MaterialNames(1).empty());
    EXPECT_EQ(started->Project().Preferences().DefaultMaterialName(1), "");
    // The row for S235 was readable by itself, yet it must not survive the failed load.
    EXPECT_FALSE(started->Project().Structure().Labels().Exists(LabelKind::Material, "S235"));
}
