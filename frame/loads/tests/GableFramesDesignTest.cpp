// The gable frames' posts, beams and crosses are designed like the building's other members: each
// kind has a member type of its own (the deflection limits of the Outer frame page) and a design
// group of its own (the material of its row on the Groups page).
#include "LoadsFixture.h"

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectPreferences.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class GableFramesDesignTest : public LoadsTest {
protected:
    // Three frames 5 apart, 10 wide, columns 6 high, roof at 0.1 rad; a gable frame of `type` at
    // both ends with one post a roof half (type 3: and a middle post under the ridge), or two
    // posts at 3 from the walls and beams at 2 and 5 (types 1 and 2).
    void GableBuilding(const char* type) {
        Building(3);
        SetText("FrameType", type);
        SetBool("FrontEqualsBack", true);
        SetInt("OFNumberOfColumns1", 1);
        SetInt("OFNumberOfColumns2", 1);
        for (const auto& [name, value] : {std::pair{"OFDim1", 3.0}, {"OFDim2", 2.0}, {"OFDim3", 3.0}, {"OFDim4", 3.0},
                                          {"OFBasement", 0.0}}) {
            SetDouble(name, value);
        }
        SetText("OuterFrameProfile1", "IPE 240");
        SetText("OuterFrameProfile2", "IPE 270");
        SetText("OuterFrameProfile3", "L 70x70x7");
        SetDouble("DisplacementColumn", 1.0 / 150);
        SetDouble("DisplacementBeam", 1.0 / 250);
        SetDouble("OFColDeflection", 1.0 / 1000);
        SetDouble("OFBeamDeflection", 1.0 / 400);
    }

    // The bars of a gable table in the first and the last frame.
    std::vector<int32_t> GableBars(tableType table) const {
        std::vector<int32_t> bars = TableBars(table, 0);
        const int32_t last = ModGeometry::state().gFrameCount - 1;
        for (int32_t pos = 0; pos <= Bay().getMaxElem(table); ++pos) {
            if (const int32_t bar = Bay().getRearGableElem(table, pos); bar > 0) bars.push_back(bar);
        }
        EXPECT_TRUE(TableBars(table, last).empty());  // the rear frame's are kept apart
        return bars;
    }

    host::DesignServer Server() const { return app->AddIn(host::kDesignServerName); }

    // The numbers a design group lists.
    std::set<int32_t> GroupListing(const std::string& name) const {
        std::set<int32_t> listed;
        for (int32_t n : Server().Groups().Numbers()) {
            const host::DesignGroup group = Server().Groups().Get(n);
            if (group.Name() != name) continue;
            for (const host::NumberList::Range& range : host::NumberList::Parse(group.MembersText())) {
                for (int64_t k = range.first; k <= range.last; ++k) listed.insert(static_cast<int32_t>(k));
            }
        }
        return listed;
    }
    std::string GroupMaterial(const std::string& name) const {
        for (int32_t n : Server().Groups().Numbers()) {
            if (Server().Groups().Get(n).Name() == name) return Server().Groups().Get(n).Material();
        }
        return "";
    }
};

// Every gable part bears its type and joins its group: posts (of the gable types and the middle
// post) "ColumnF", beams "BeamF", crosses the struts' type in "BracingsF"; per bay or over all bays,
// with the material of the part's row when the user chose one. The posts' and beams' deflection
// limits are those of the Outer frame page, not the frame's column and beam limits.
TEST_F(GableFramesDesignTest, EveryGablePartHasItsTypeAndGroup) {
    struct Part {
        const char* frameType;
        std::vector<tableType> tables;
        const char* type;
        const char* group;
        const char* materialRow;
    };
    const Part parts[] = {{"Type 3", {tableElemsClOutFr, tableElemsCl1OutFr}, "EC3_ColumnF", "ColumnF", "OFColumn"},
                          {"Type 1", {tableElemsClOutFr}, "EC3_ColumnF", "ColumnF", "OFColumn"},
                          {"Type 1", {tableElemsBmOutFr}, "EC3_BeamF", "BeamF", "OFBeam"},
                          {"Type 2", {tableElemsOutFr}, "EC3_Strut", "BracingsF", "OFBracing"}};
    for (const bool overAllBays : {false, true}) {
        for (const Part& part : parts) {
            SCOPED_TRACE(std::string(part.frameType) + " " + part.group + (overAllBays ? " over all bays" : " per bay"));
            GableBuilding(part.frameType);
            SetBool("OtherGroups", overAllBays, false);
            SetBool(std::string("Group") + part.materialRow + "IsMat", true, false);
            SetText(std::string("Group") + part.materialRow + "Mat", "S355", false);
            Generate(str3D);
            std::set<int32_t> bars;
            for (tableType table : part.tables) {
                for (int32_t bar : GableBars(table)) bars.insert(bar);
            }
            ASSERT_GE(bars.size(), 2u);
            for (int32_t bar : bars) EXPECT_EQ(BarType(bar), part.type) << "bar " << bar;
            const std::string group = std::string(part.group) + (overAllBays ? "" : "1");
            EXPECT_EQ(GroupListing(group), bars);
            EXPECT_EQ(GroupMaterial(group), "S355");
        }
    }
    EXPECT_EQ(MemberType("EC3_ColumnF").Limit(3).value, 1000);
    EXPECT_EQ(MemberType("EC3_ColumnF").Limit(4).value, 1000);
    EXPECT_EQ(MemberType("EC3_BeamF").Limit(4).value, 400);
    EXPECT_TRUE(MemberType("EC3_BeamF").Limit(3).on);
}

// A gable post designed under a uniform wind of w = 2 kN/m square to the gable (along y), which
// its strong axis carries. The post at x = 2.5 of the type 3 gable stands on a pinned foot and is
// hinged at its head: a simple span of L = 6 + 2.5 tan(0.1) = 6.25084 m. IPE 240: Iy = 3892 cm4,
// Wel,y = 324.3 cm3; E = 210 000 MPa.
//   deflection: 5 w L^4 / (384 E Iy) = 5 x 2000 x 6.25084^4 / (384 x 2.1e11 x 3.892e-5)
//               = 4.8648 mm; the post limit L/1000 = 6.2508 mm: ratio 0.7783
//   (the columns' limit L/150 would give 0.1167);
//   bending:    M = w L^2 / 8 = 9.768 kNm, sigma = M / Wel,y = 30.1 MPa, far below fy: the
//               deflection governs.
TEST_F(GableFramesDesignTest, AGablePostIsDesignedWithItsOwnDeflectionLimit) {
    app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "EC3 - French NAD");
    GableBuilding("Type 3");
    SetText("OFSupport", "Pinned");
    Generate(str3D);
    const int32_t post = Bay().getElem(tableElemsCl1OutFr, 0, 0);
    ASSERT_GT(post, 0);
    const host::Bar bar = Model().Bars().Get(post);
    const double length = bar.EndNode().Z() - bar.StartNode().Z();
    ASSERT_NEAR(bar.StartNode().X(), 2.5, 1e-9);
    ASSERT_NEAR(length, 6 + 2.5 * std::tan(0.1), 1e-6);

    const host::CaseServer cases = Model().Cases();
    const int32_t wind = cases.NextFreeNumber();
    // A simple case of its own, the one the design reads: strength and deflection alike.
    host::LoadCase loadCase = cases.CreateSimpleCase(wind, "gable wind", host::CaseNature::Dead, 1);
    const host::LoadRecord record = loadCase.Record(loadCase.AddRecord(host::RecordKind::Uniform));
    record.SetValue(1, 2000);
    record.Objects().ReadText(std::to_string(post));

    ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
    host::DesignSelection groups;
    groups.SetText("all");
    host::DesignSelection onlyWind;
    onlyWind.SetText(std::to_string(wind));
    host::DesignParameters parameters = Server().Engine().Parameters();
    parameters.SetDesignType(host::DesignType::Verification, groups);
    parameters.SetCaseList(onlyWind);
    parameters.SetOption(host::DesignParameters::kServiceability, 1);
    parameters.SetOption(host::DesignParameters::kStability, 1);
    Server().Engine().SetParameters(parameters);
    Server().Engine().Run();

    const double E = 2.1e11;
    const double Iy = 3892e-8;
    const double deflection = 5 * 2000 * std::pow(length, 4) / (384 * E * Iy);
    const double expected = deflection / (length / 1000);
    ASSERT_NEAR(expected, 0.7783, 1e-3);
    int32_t found = 0;
    for (const host::GroupResult& group : Server().Engine().Results().Groups()) {
        for (const host::MemberResult& member : group.members) {
            if (std::ranges::find(member.bars, post) == member.bars.end()) continue;
            ++found;
            EXPECT_EQ(group.name, "ColumnF1");
            EXPECT_TRUE(member.designed) << member.reason;
            EXPECT_EQ(member.memberType, "EC3_ColumnF");
            EXPECT_NEAR(member.ratio, expected, 0.005 * expected) << member.clause;
        }
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
