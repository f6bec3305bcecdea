#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame of `bays` bays: per-bay Height (bay n holds "hn", the base "h0"), BayName and
// BayDescription, a global Width and the bay count.
class BaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        modBays::ResetState();
        modBays::InitBays("Bay", nullptr, nullptr);
    }
    void TearDown() override { modBays::ResetState(); }

    void MakeBays(int bays) {
        params.mBay = 1;
        for (const char* base : {"Height", "BayName", "BayDescription"}) {
            clRParameter& par = params.Add(base);
            par.SetIsForEachBay(true);
            par.SetStringValue(std::string(base) == "Height" ? "h0" : " ");
        }
        params.AddParam("Width");
        params.Item("Width")->SetStringValue("12");
        params.AddParam("BayCount");
        params.Item("BayCount")->SetValue2(static_cast<int16_t>(bays));
        for (int bay = 1; bay <= bays; ++bay) {
            params.Item(std::to_string(bay) + "Height")->SetStringValue("h" + std::to_string(bay));
            params.Item(std::to_string(bay) + "BayName")->SetStringValue("Hall " + std::to_string(bay));
            params.Item(std::to_string(bay) + "BayDescription");
        }
    }

    // The heights of bays 1 to the bay count, each read from its own copy.
    std::vector<std::string> Heights() {
        std::vector<std::string> heights;
        const int16_t count = params.Item("BayCount")->AsInteger();
        for (int bay = 1; bay <= count; ++bay) {
            const clRParameter* par = params.BaseItem(std::to_string(bay) + "Height");
            heights.push_back(par ? par->Value().stringValue() : "missing");
        }
        return heights;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const clRParameter& par : params) names.push_back(par.ParName());
        return names;
    }

    ParametersCollection params;
};

TEST_F(BaysTest, InsertedBaysMakeRoomAndGetTheirOwnCopies) {
    struct Case {
        int16_t position;
        int16_t source;
        int16_t n;
        std::vector<std::string> heights;
    };
    const Case cases[] = {
        {3, 3, 2, {"h1", "h2", "h3", "h3", "h3"}},  // copies of the current bay 3 after bay 2
        {2, 3, 1, {"h1", "h3", "h2", "h3"}},        // the source's values taken before it moves
        {4, 1, 1, {"h1", "h2", "h3", "h1"}},        // after the last bay
        {1, 0, 1, {"h0", "h1", "h2", "h3"}},        // no bay chosen: copies of the base parameters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position * 100 + c.source * 10 + c.n);
        params.Clear();
        MakeBays(3);
        params.mBay = 3;
        modBays::InsertBays(params, c.position, c.source, c.n);
        EXPECT_EQ(Heights(), c.heights);
        EXPECT_EQ(params.mBay, c.position);
        // Every new bay holds a copy of each per-bay parameter: 3 globals and 3 bases besides.
        EXPECT_EQ(params.Count(), 2 + 3 + 3 * static_cast<int>(c.heights.size()));
        EXPECT_EQ(params.Item("Width")->AsString(), "12");
    }
}

TEST_F(BaysTest, TheNewBayTextsNameEveryInsertedBayWhenNotBlank) {
    MakeBays(2);
    modBays::SetNewBayText("Annex", "North side");
    modBays::InsertBays(params, 3, 1, 2);
    for (const char* bay : {"3", "4"}) {
        EXPECT_EQ(params.Item(std::string(bay) + "BayName")->AsString(), "Annex");
        EXPECT_EQ(params.Item(std::string(bay) + "BayDescription")->AsString(), "North side");
    }
    modBays::SetNewBayText("  ", "ignored");
    modBays::InsertBays(params, 1, 2, 1);
    EXPECT_EQ(params.Item("1BayName")->AsString(), "Hall 2");
    EXPECT_EQ(params.Item("1BayDescription")->AsString(), "");
    EXPECT_EQ(modBays::GetNewBayDesc(), "ignored");
}

TEST_F(BaysTest, InsertingNothingOrOutsideTheBaysIsRefused) {
    MakeBays(3);
    const std::vector<std::string> before = Names();
    EXPECT_THROW(modBays::InsertBays(params, 2, 1, 0), core::ArgumentError);
    EXPECT_THROW(modBays::InsertBays(params, 2, 1, -2), core::ArgumentError);
    EXPECT_THROW(modBays::InsertBays(params, 0, 1, 1), core::ArgumentError);
    EXPECT_THROW(modBays::InsertBays(params, 5, 1, 1), core::ArgumentError);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(params.Item("BayCount")->AsInteger(), 3);
}

TEST_F(BaysTest, DeletingABayRenumbersTheFollowingOnes) {
    struct Case {
        int16_t bay;
        int16_t current;
        int16_t currentAfter;
        const char* currentName;
        std::vector<std::string> heights;
    };
    const Case cases[] = {
        {1, 3, 3, "Hall 4", {"h2", "h3", "h4"}},  // bay number 3 stays current, now the former bay 4
        {2, 2, 1, "Hall 1", {"h1", "h3", "h4"}},
        {2, 4, 3, "Hall 4", {"h1", "h3", "h4"}},
        {4, 1, 1, "Hall 1", {"h1", "h2", "h3"}},  // the last bay: the count is the highest bay left
        {1, 4, 3, "Hall 4", {"h2", "h3", "h4"}},  // the last bay current: it stays current, now bay 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bay * 10 + c.current);
        params.Clear();
        MakeBays(4);
        params.mBay = c.current;
        modBays::DeleteBay(params, c.bay);
        EXPECT_EQ(Heights(), c.heights);
        EXPECT_EQ(params.mBay, c.currentAfter);
        EXPECT_EQ(params.BaseItem("4Height"), nullptr);
        EXPECT_EQ(params.Item("BayName")->AsString(), c.currentName);
    }
}

TEST_F(BaysTest, SwappingExchangesEveryPerBayValue) {
    MakeBays(3);
    params.Remove("3BayDescription");
    params.Item("2BayDescription")->SetStringValue("Office");
    params.mBay = 2;
    modBays::SwapBays(params, 2, 3);
    EXPECT_EQ(Heights(), (std::vector<std::string>{"h1", "h3", "h2"}));
    EXPECT_EQ(params.Item("2BayName")->AsString(), "Hall 3");
    EXPECT_EQ(params.Item("2BayDescription")->AsString(), "");  // made from the base, then swapped
    EXPECT_EQ(params.Item("3BayDescription")->AsString(), "Office");
    EXPECT_EQ(params.Item("3BayDescription")->ParName(), "3BAYDESCRIPTION");
    EXPECT_EQ(params.mBay, 2);
    EXPECT_EQ(params.Item("BayCount")->AsInteger(), 3);
}

TEST_F(BaysTest, ShiftingKeepsTheSetWhenNamesWouldClash) {
    MakeBays(3);
    const std::vector<std::string> before = Names();
    EXPECT_THROW(modBays::ShiftBays(params, 3, -1), core::ArgumentError);  // bay 2 is still there
    EXPECT_THROW(modBays::ShiftBays(params, 1, -1), core::ArgumentError);
    EXPECT_EQ(Names(), before);
    modBays::ShiftBays(params, 2, 3);
    EXPECT_EQ(params.Item("BayCount")->AsInteger(), 6);
    EXPECT_EQ(params.BaseItem("5Height")->AsString(), "h2");
    EXPECT_EQ(params.BaseItem("2Height"), nullptr);
}

}  // namespace
