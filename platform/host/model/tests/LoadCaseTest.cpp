/*
 * Covers load cases, their records and the objects each record applies to. Cases are found by
 * number or by position in number order, and records by their place in the case. Case, record and
 * selection handles refer to the model's own data, so a write through one shows through another,
 * and they raise HostError once what they stand for is deleted or the structure cleared.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

using LoadCaseTest = HostTest;

TEST_F(LoadCaseTest, CasesAreNumberedAndListedInNumberOrder) {
    const CaseServer cases = Model().Cases();
    EXPECT_EQ(cases.NextFreeNumber(), 1);
    cases.CreateSimpleCase(cases.NextFreeNumber(), "dead load", CaseNature::Dead, 1);
    cases.CreateSimpleCase(cases.NextFreeNumber(), "live load", CaseNature::Live, 1);
    cases.CreateCombinationCase(cases.NextFreeNumber(), "ULS", CaseType::Combination);
    cases.CreateSimpleCase(10, "thermal", CaseNature::Thermal, 1);
    // One past the highest number, not the first gap: 4 to 9 are still free here.
    EXPECT_EQ(cases.NextFreeNumber(), 11);
    cases.CreateSimpleCase(5, "crane", CaseNature::Live, 1);

    EXPECT_EQ(cases.Count(), 5);
    std::vector<int32_t> order;
    for (int32_t p = 1; p <= cases.Count(); ++p) order.push_back(cases.GetByPosition(p).Number());
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 5, 10}));
    // Position 3 is case 3, the combination; case 5 was made last and yet stands fourth.
    EXPECT_EQ(cases.GetByPosition(3).Type(), CaseType::Combination);
    const LoadCase thermal = *cases.Get(10);
    EXPECT_EQ(thermal.Name(), "thermal");
    EXPECT_EQ(thermal.Nature(), CaseNature::Thermal);
    EXPECT_EQ(thermal.AnalysisKind(), 1);
    EXPECT_EQ(thermal.Type(), CaseType::Simple);

    EXPECT_FALSE(cases.Get(4));  // no case 4: none, not an error
    EXPECT_THROW(cases.GetByPosition(6), core::HostError);
    EXPECT_THROW(cases.CreateSimpleCase(5, "again", 0, 1), core::HostError);
    EXPECT_THROW(cases.CreateSimpleCase(0, "zero", 0, 1), core::HostError);
    EXPECT_THROW(cases.CreateCombinationCase(20, "simple?", CaseType::Simple), core::HostError);
}

TEST_F(LoadCaseTest, DeletingASelectionOfCases) {
    const CaseServer cases = Model().Cases();
    for (int32_t n = 1; n <= 4; ++n) cases.CreateSimpleCase(n, "case", 0, 1);
    const LoadCase second = *cases.Get(2);
    // The extra blanks in the text do not matter: cases 2 and 4 go, 1 and 3 stay.
    cases.Delete(Select(SelectionKind::Cases, " 2  4 "));
    EXPECT_EQ(Model().Selections().All(SelectionKind::Cases).Text(), "1 3");
    EXPECT_THROW(second.Name(), core::HostError);
    EXPECT_THROW(cases.Delete(Select(SelectionKind::Bars, "1")), core::HostError);
}

TEST_F(LoadCaseTest, RecordsHoldValuesAndObjects) {
    AddBeam(4);  // bars 1..3
    const LoadCase dead = Model().Cases().CreateSimpleCase(1, "dead", CaseNature::Dead, 1);
    const int32_t uniform = dead.AddRecord(RecordKind::Uniform);
    const int32_t nodal = dead.AddRecord(RecordKind::NodalForce);
    EXPECT_EQ(uniform, 1);
    EXPECT_EQ(nodal, 2);
    EXPECT_EQ(dead.RecordCount(), 2);

    const LoadRecord u = dead.Record(uniform);
    u.SetValue(2, -1500.0);
    // Bar 9 does not exist, since AddBeam(4) made bars 1 to 3, so it drops out of the selection.
    u.Objects().ReadText("  1  3  9");
    EXPECT_EQ(dead.Record(1).Value(2), -1500.0);
    // A value that was never set reads 0.
    EXPECT_EQ(dead.Record(1).Value(11), 0.0);
    EXPECT_EQ(dead.Record(1).Objects().Text(), "1 3");

    const LoadRecord n = dead.Record(nodal);  // a nodal force applies to nodes
    n.Objects().ReadText("4");
    EXPECT_EQ(n.Objects().Kind(), SelectionKind::Nodes);
    EXPECT_EQ(n.Objects().Text(), "4");

    // Value indexes run from 0 to kValueCount - 1.
    EXPECT_THROW(u.SetValue(LoadRecord::kValueCount, 1.0), core::HostError);
    EXPECT_THROW(u.Value(-1), core::HostError);
    EXPECT_THROW(dead.AddRecord(4), core::HostError);
    EXPECT_THROW(dead.Record(3), core::HostError);

    // The nodal force moves up from place 2 to 1, while the handle u does not pass over to it but
    // raises.
    dead.DeleteRecord(1);
    EXPECT_EQ(dead.RecordCount(), 1);
    EXPECT_EQ(dead.Record(1).Kind(), RecordKind::NodalForce);
    EXPECT_THROW(u.Value(2), core::HostError);  // the deleted record
}

TEST_F(LoadCaseTest, ARecordLosesTheBarsThatAreDeleted) {
    AddBeam(4);
    const LoadCase live = Model().Cases().CreateSimpleCase(1, "live", CaseNature::Live, 1);
    const LoadRecord r = live.Record(live.AddRecord(RecordKind::PointLoadOnBar));
    r.Objects().ReadText("2 3");
    Model().Bars().Delete(Select(SelectionKind::Bars, "2 3"));
    EXPECT_EQ(r.Objects().Text(), "");
}

TEST_F(LoadCaseTest, ASelfWeightRecordForTheWholeStructureNamesEveryBar) {
    AddBeam(4);
    const LoadCase sw = Model().Cases().CreateSimpleCase(1, "Self-weight", CaseNature::Dead, 1);
    const LoadRecord r = sw.Record(sw.AddRecord(RecordKind::SelfWeight));
    EXPECT_EQ(r.Objects().Text(), "");
    r.SetValue(2, -1.0);
    r.SetValue(3, 1.0);
    // Value 15 switches the record to the whole structure: its objects then follow the model as it
    // stands, so the contour numbered 4 joins bars 1 to 3 without a new selection, and setting it
    // to 0 brings back the empty selection.
    r.SetValue(15, 1.0);
    EXPECT_EQ(r.Objects().Text(), "1 to 3");
    Model().Objects().CreateContour(4, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(r.Objects().Text(), "1 to 4");
    r.SetValue(15, 0.0);
    EXPECT_EQ(r.Objects().Text(), "");
}

TEST_F(LoadCaseTest, CasesAndRecordsOfAClearedStructureRaise) {
    const LoadCase dead = Model().Cases().CreateSimpleCase(1, "dead", 0, 1);
    const LoadRecord r = dead.Record(dead.AddRecord(RecordKind::Uniform));
    // Taken before Clear, so that the selection's own handle is checked along with the case and
    // the record.
    const Selection objects = r.Objects();
    Model().Clear();
    EXPECT_EQ(Model().Cases().Count(), 0);
    EXPECT_EQ(Model().Cases().NextFreeNumber(), 1);
    EXPECT_THROW(dead.Number(), core::HostError);
    EXPECT_THROW(r.Kind(), core::HostError);
    EXPECT_THROW(objects.Text(), core::HostError);
}
