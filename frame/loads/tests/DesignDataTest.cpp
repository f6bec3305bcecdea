#include "LoadsFixture.h"

// The section recorded per bar table over all bays, and the member types given to a bay's bars.

TEST(GetFirstWord, FamilyOfASectionName) {
    for (const auto& [name, family] : {std::pair{"IPE 300", "IPE"}, {"HEA 200 A", "HEA"}, {"IPE300", ""},
                                       {" IPE 300", ""}, {"", ""}, {"I 1", "I"}}) {
        EXPECT_EQ(ModLoads::GetFirstWord(name), family) << name;
    }
}

class TypeSectsTest : public LoadsTest {
protected:
    static std::string& Sect(tableType t) { return ModGeometry::state().gTypeSects[static_cast<size_t>(t)]; }
};

// The first section of a range fills the range's gaps; a range without one stays empty.
TEST_F(TypeSectsTest, CompleteTypeSects) {
    ModGeometry::ResetState();
    ModLoads::SetTypeSect(tableElemsRoofR, "IPE 330");
    ModLoads::SetTypeSect(tableElemsSlabCol, "HEA 140");
    ModLoads::SetTypeSect(tableElemsSlabBeamC, "IPE 200");
    ModLoads::SetTypeSect(tableElemsBracingRoof, "");
    ModLoads::CompleteTypeSects();
    const struct {
        tableType table;
        const char* sect;
    } expected[] = {{tableElemsRoofL, "IPE 330"},  {tableElemsRoofR, "IPE 330"},       {tableElemsSlab, "HEA 140"},
                    {tableElemsSlabCol, "HEA 140"}, {tableElemsSlabBeamC, "IPE 200"}, {tableElemsSlabBeamR, "HEA 140"},
                    {tableElemsL, ""},              {tableElemsBracingRoof, ""},      {tableElemsCanti, ""}};
    for (const auto& e : expected) EXPECT_EQ(Sect(e.table), e.sect) << e.table;
}

// Every run records its sections anew: a table that a later run gives no section has none.
TEST_F(TypeSectsTest, ResetEveryRun) {
    Building(3);
    PurlinsByNumber(2, 2);
    SetText("PurlinsProfile", "IPE 100");
    Generate(str3D);
    EXPECT_EQ(Sect(tableElemsPurlins), "IPE 100");
    EXPECT_EQ(Sect(tableElemsRoofL), "IPE 300");
    SetText("PurlinsProfile", "");
    Generate(str3D);
    EXPECT_EQ(Sect(tableElemsPurlins), "");
    EXPECT_EQ(Sect(tableElemsRoofL), "IPE 300");
}

class BayMemberTypesTest : public LoadsTest {
protected:
    // The member type of the left column's bottom bar in each frame.
    std::vector<std::string> LeftColumnTypes(int16_t frames) const {
        std::vector<std::string> types;
        for (int32_t f = 0; f < frames; ++f) types.push_back(BarType(Bay().getElem(tableElemsL, 0, f)));
        return types;
    }
};

// A restraining wall bracing in the middle of the left wall gives the braced type to the columns
// of its two frames; the middle rounds halves to even.
TEST_F(BayMemberTypesTest, MiddleBracingWindows) {
    const std::string L = "EC3_ColumnL";
    const std::string B = "EC3_ColumnLB";
    struct Case {
        int16_t frames;
        std::vector<std::string> types;
    };
    for (const Case& c : {Case{4, {L, B, B, L}}, Case{5, {L, L, B, B, L}}, Case{6, {L, L, B, B, L, L}},
                          Case{7, {L, L, B, B, L, L, L}}, Case{3, {L, L, L}}}) {
        SCOPED_TRACE(c.frames);
        Building(c.frames);
        SetInt("WallBracingType3", 2);
        SetInt("WallBracingType4", 2);  // the right wall's middle panel is made last
        SetDouble("WallBracingHeight1", 3);
        SetDouble("WallBracingHeight2", 3);
        Generate(str3D);
        EXPECT_EQ(LeftColumnTypes(c.frames), c.types);
        EXPECT_EQ(BarType(Bay().getElem(tableElemsR, 0, 0)), "EC3_ColumnR");
    }
}

TEST_F(BayMemberTypesTest, FrontAndBackWindows) {
    Building(5);
    SetInt("WallBracingType1", 4);
    SetInt("WallBracingType5", 7);
    SetInt("WallBracingType4", 2);
    SetDouble("WallBracingHeight1", 3);
    SetDouble("WallBracingHeight2", 3);
    Generate(str3D);
    EXPECT_EQ(LeftColumnTypes(5),
              (std::vector<std::string>{"EC3_ColumnLB", "EC3_ColumnLB", "EC3_ColumnL", "EC3_ColumnLB", "EC3_ColumnLB"}));
}

// The bars that bear their type by label: single-pitch rafters, purlins that are not continuous,
// longitudinal beams, bracing, slabs, eaves, acroteria and brackets.
TEST_F(BayMemberTypesTest, LabelsOfTheBay) {
    Building(3);
    SetBool("SinglePitchRoof", true);
    SetBool("SymetricFrame", false);
    SetDouble("RightColumnHeight", 6);
    PurlinsByNumber(3, 0);
    SetBool("ContinousPurlins", false);
    SetInt("RoofBracing1", 1);
    SetBool("LeftEaves", true);
    SetBool("LeftSlab", true);
    SetBool("LeftAcroterium", true);
    SetBool("Cantilever", true);
    Generate(str3D);
    const struct {
        tableType table;
        int32_t pos;
        int32_t frame;
        const char* type;
    } expected[] = {{tableElemsRoofL, 0, 1, "EC3_Bar"},          {tableElemsPurlins, 1, 1, "EC3_Purlins"},
                    {tableElemsBracingRoof, 0, 0, "EC3_Bracings"}, {tableElemsSlab, 2, 1, "EC3_Slab"},
                    {tableElemsEaves, 0, 1, "EC3_Eaves"},          {tableElemsAcrot, 0, 1, "EC3_Acrot"},
                    {tableElemsCanti, 0, 1, "EC3_Canti"}};
    for (const auto& e : expected) {
        const int32_t bar = Bay().getElem(e.table, e.pos, e.frame);
        ASSERT_GT(bar, 0) << e.table;
        EXPECT_EQ(BarType(bar), e.type) << e.table;
    }
}
