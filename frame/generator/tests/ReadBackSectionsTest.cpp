#include "GeneratorFixture.h"

#include "framework/hostlink/StageId.h"

// The read-back of designed sections: the test plays the host's design by giving bars other
// section labels through the host's object model, then reads the profile parameters of every bay.

class ReadBackSectionsTest : public GeneratorTest {
protected:
    struct Expected {
        std::string name;  // the per-bay parameter
        std::string section;
        bool computed;
    };

    // What the host's design does: the bar from a to b carries another section.
    void Design(P a, P b, const std::string& section) {
        const int32_t bar = BarFromTo(a, b);
        ASSERT_GT(bar, 0) << "no bar for " << section;
        DesignBar(bar, section);
    }
    void DesignBar(int32_t bar, const std::string& section) {
        host::LabelServer labels = Model().Labels();
        if (!labels.Exists(host::LabelKind::Section, section)) {
            const std::optional<host::Label> label = labels.Create(host::LabelKind::Section, section);
            ASSERT_TRUE(label.has_value()) << section;
            labels.Store(*label);
        }
        Model().Bars().Get(bar).SetLabel(host::LabelKind::Section, section);
    }

    void ReadBack() {
        generator::Services().refreshDialog = [this] { ++refreshes; };
        EXPECT_TRUE(ModGeometry::ReadDesignedProfiles(Params));
    }

    void Check(const std::vector<Expected>& expected) {
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.name);
            clRParameter* par = Params.Item(e.name);
            ASSERT_NE(par, nullptr);
            EXPECT_EQ(par->AsString(), e.section);
            EXPECT_EQ(par->CalculatedValue(), e.computed);
        }
    }

    void SwitchOn(std::initializer_list<const char*> names) {
        for (const char* name : names) SetBool(name, true);
    }

    int refreshes = 0;
};

// One plane frame with every member kind, designed to other sections: each of the thirteen profile
// parameters takes the section of its own member, the left and right rafters separately, and the
// dialog is refreshed once.
TEST_F(ReadBackSectionsTest, EveryMemberKindComesBackIntoItsParameter) {
    SwitchOn({"LeftSlab", "RightSlab", "LeftEaves", "RightEaves", "LeftAcroterium", "RightAcroterium", "Cantilever"});
    Generate();
    const double zr = RidgeZ(6, 5);
    Design({0, 0, 0}, {0, 0, 3}, "HEB 200");     // left column, below the slab
    Design({0, 0, 3}, {0, 0, 6}, "HEB 600");     // the column's second bar is not the representative
    Design({10, 0, 0}, {10, 0, 3.5}, "HEB 220");
    Design({0, 0, 6}, {5, 0, zr}, "IPE 400");
    Design({5, 0, zr}, {10, 0, 6}, "IPE 450");
    Design({0, 0, 4}, {0.5, 0, 4}, "IPE 180");  // the left cantilever
    Design({0, 0, 6}, {-1.5, 0, 6}, "IPE 100");
    Design({10, 0, 6}, {12, 0, 6}, "IPE 80");
    Design({0, 0, 3}, {2, 0, 3}, "IPE 240");
    Design({10, 0, 3.5}, {7, 0, 3.5}, "IPE 270");
    Design({2, 0, 0}, {2, 0, 3}, "HEB 140");
    Design({7, 0, 0}, {7, 0, 3.5}, "HEB 160");
    Design({0, 0, 6}, {0, 0, 7}, "HEB 100");
    Design({10, 0, 6}, {10, 0, 7.2}, "HEB 120");

    ReadBack();

    Check({{"1Profile1", "HEB 200", true},
           {"1Profile2", "HEB 220", true},
           {"1Profile3", "IPE 400", true},
           {"1Profile4", "IPE 450", true},
           {"1CantileverProfile", "IPE 180", true},
           {"1LeftEavesProfile", "IPE 100", true},
           {"1RightEavesProfile", "IPE 80", true},
           {"1LeftSlabProfile", "IPE 240", true},
           {"1RightSlabProfile", "IPE 270", true},
           {"1LeftSlabColProfile", "HEB 140", true},
           {"1RightSlabColProfile", "HEB 160", true},
           {"1LeftAcroteriumProfile", "HEB 100", true},
           {"1RightAcroteriumProfile", "HEB 120", true}});
    EXPECT_EQ(refreshes, 1);
}

// Two plane frames: bay 2 has its own columns and rafters but no slab, eaves or cantilever, and
// takes bay 1's designed sections for those. A kind that no bay has (right eaves) and a member whose
// bar the host no longer holds (bay 1's left acroterium) leave their parameters as they were; a
// profile parameter that the dialog does not have is not made.
TEST_F(ReadBackSectionsTest, ABayWithoutAMemberTakesTheSectionOfTheFirstBayThatHasOne) {
    SetInt("BayCount", 2, false);
    SetBool("SymetricFrame", false);
    SwitchOn({"LeftSlab", "LeftEaves", "Cantilever", "LeftAcroterium"});
    SetBool("2LeftSlab", false);
    SetBool("2LeftEaves", false);
    SetBool("2Cantilever", false);
    SetBool("2LeftAcroterium", false);
    Params.Remove("LEFTSLABCOLPROFILE");  // a parameter the dialog does not have
    Generate();
    const double zr = RidgeZ(6, 5);
    Design({0, 0, 3}, {2, 0, 3}, "IPE 240");
    Design({2, 0, 0}, {2, 0, 3}, "HEB 140");  // no parameter takes it
    Design({0, 0, 6}, {-1.5, 0, 6}, "IPE 100");
    Design({0, 0, 4}, {0.5, 0, 4}, "IPE 180");
    Design({10, 0, 6}, {15, 0, zr}, "IPE 500");  // bay 2's left rafter
    Design({20, 0, 0}, {20, 0, 6}, "HEB 300");   // bay 2's right column
    const int32_t acroterium = BarFromTo({0, 0, 6}, {0, 0, 7});
    ASSERT_GT(acroterium, 0);
    host::Selection gone = Model().Selections().Create(host::SelectionKind::Bars);
    gone.ReadText(std::to_string(acroterium));
    Model().Bars().Delete(gone);

    ReadBack();

    Check({{"2LeftSlabProfile", "IPE 240", true},
           {"2LeftEavesProfile", "IPE 100", true},
           {"2CantileverProfile", "IPE 180", true},
           {"1CantileverProfile", "IPE 180", true},
           {"2Profile3", "IPE 500", true},
           {"1Profile3", "IPE 300", true},  // the generated section, read back unchanged
           {"2Profile2", "HEB 300", true},
           {"1RightEavesProfile", "IPE 140", false},
           {"2RightEavesProfile", "IPE 140", false},
           {"1LeftAcroteriumProfile", "HEA 100", false},
           {"2LeftAcroteriumProfile", "HEA 100", false}});
    EXPECT_EQ(Params.Item("1LeftSlabColProfile"), nullptr);
    EXPECT_EQ(Params.Item("2LeftSlabColProfile"), nullptr);
}

// A 3D building without purlins, two bays of three frames: the columns come from the first frame;
// the cantilever, which only the middle frame has, comes from there, also into bay 2, which has
// none.
TEST_F(ReadBackSectionsTest, ThreeDFramesTakeTheFirstFrameThatHasTheMember) {
    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 3, false);
    SetInt("BayCount", 2, false);
    SetBool("Cantilever", true);
    SetBool("2Cantilever", false);
    Generate(str3D);
    Design({0, 5, 0}, {0, 5, 6}, "HEB 400");  // the middle frame's column is not the representative
    Design({0, 0, 0}, {0, 0, 6}, "HEB 200");
    Design({0, 5, 4}, {0.5, 5, 4}, "IPE 180");
    Design({20, 0, 0}, {20, 0, 6}, "HEB 240");

    ReadBack();

    Check({{"1Profile1", "HEB 200", true},
           {"1CantileverProfile", "IPE 180", true},
           {"2CantileverProfile", "IPE 180", true},
           {"2Profile2", "HEB 240", true}});
}

// A full-width slab is described by the right slab profile. Without slab columns it is one beam,
// which the right slab beams' table does not hold: its section still comes back into the right
// slab profile. With a slab column on each side the right piece stands for it.
TEST_F(ReadBackSectionsTest, AFullWidthSlabComesBackIntoTheRightSlabProfile) {
    SetBool("Slab", true);
    struct Case {
        bool slabColumns;
        std::string left;
        std::string right;
    };
    for (const Case& c : {Case{false, "IPE 240", "IPE 240"}, Case{true, "IPE 240", "IPE 270"}}) {
        SCOPED_TRACE(c.slabColumns);
        SetBool("LeftColSlab", c.slabColumns);
        SetBool("RightColSlab", c.slabColumns);
        for (const char* name : {"1LeftSlabProfile", "1RightSlabProfile"}) Params.Item(name)->SetCalculatedValue(false);
        Generate();
        if (c.slabColumns) {
            Design({0, 0, 3.5}, {2, 0, 3.5}, "IPE 240");
            Design({2, 0, 3.5}, {7, 0, 3.5}, "IPE 600");
            Design({7, 0, 3.5}, {10, 0, 3.5}, "IPE 270");
        } else {
            Design({0, 0, 3.5}, {10, 0, 3.5}, "IPE 240");
        }

        ReadBack();

        Check({{"1LeftSlabProfile", c.left, true}, {"1RightSlabProfile", c.right, true}});
    }
}

// The host numbers bars as the program gives them: bay 2's bars numbered beyond 16 bits still find
// their sections.
TEST_F(ReadBackSectionsTest, BarNumbersBeyondSixteenBits) {
    SetInt("BayCount", 2, false);
    hostlink::Services().advanceStage = [](int32_t id) {
        if (id == StageId::PreGeometry + 2) RKalvo::state().gNextBarNumber = 40000;  // before bay 2's geometry
    };
    Generate();
    const int32_t rafter = BarFromTo({10, 0, 6}, {15, 0, RidgeZ(6, 5)});
    ASSERT_GT(rafter, 32767);
    DesignBar(rafter, "IPE 600");

    ReadBack();

    Check({{"2Profile3", "IPE 600", true}, {"1Profile3", "IPE 300", true}});
}

TEST_F(ReadBackSectionsTest, BayObjectsOfTheLastRun) {
    SetInt("BayCount", 2, false);
    Generate();
    EXPECT_EQ(ModGeometry::GetBayGeometry(0), nullptr);
    EXPECT_NE(ModGeometry::GetBayGeometry(1), nullptr);
    EXPECT_NE(ModGeometry::GetBayGeometry(2), nullptr);
    EXPECT_EQ(ModGeometry::GetBayGeometry(3), nullptr);
}
