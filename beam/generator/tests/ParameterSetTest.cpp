/*
 * Checks the shipped beam data at three stages: the definitions table, the stored default values
 * and the model generated from them. The first test counts the controls by kind and looks up
 * sample parameters by the name derived from their control. The second holds the definitions
 * against the "__default" rows, which it loads from the configuration file itself. The third
 * changes no parameter before it generates, so a changed default shows up there as a different
 * beam.
 */
#include "BeamFixture.h"

#include <set>

// The beam wizard's parameter set as shipped: its definitions table and its rows of "__default".

using ParameterSetTest = BeamTest;

TEST_F(ParameterSetTest, OneDefinitionPerControl) {
    const db::Table& defs = Definitions();
    std::map<std::string, int> byKind;
    std::set<std::string> names;
    // Names are upper-cased before they enter the set, so two rows that differ only in case count
    // as duplicates.
    for (int row = 0; row < defs.RowCount(); ++row) {
        EXPECT_TRUE(names.insert(core::UCase(ControlOfRow(row))).second) << ControlOfRow(row);
        ++byKind[clRParamUtl().GetControlTypeFromControlName(ControlOfRow(row))];
    }
    // The whole map is compared: a control added, removed or of a new kind fails here until the
    // counts, 198 rows in all, are brought into line.
    EXPECT_EQ(byKind, (std::map<std::string, int>{
                          {"TextBox", 128}, {"CheckBox", 27}, {"OptionButton", 26}, {"ComboBox", 15}, {"ListBox", 2}}));

    struct Expected {
        const char* control;
        bool perSpan;
        int16_t unit;
    };
    // Control names are written in mixed case on purpose of the lookup below, which upper-cases
    // the derived name. Lengths expect unit 1; relative positions, options, lists and the span
    // name expect -1.
    for (const Expected& e : std::vector<Expected>{{"textboxBeamLength", true, 1},
                                                   {"TextBoxForceDistanceL2", true, 1},
                                                   {"TextBoxForceValueL3", true, 7},
                                                   {"TextBoxMomentValue5", true, 11},
                                                   {"TextBoxUniformValueL2", true, 21},
                                                   {"TextBoxTrapezoidalValue4", true, 21},
                                                   {"TextBoxThermalLoad", true, 12},
                                                   {"TextBoxUniformRelLX6", true, -1},
                                                   {"textboxDeflectionBeam", true, 18},
                                                   {"ComboBoxNumberOfPointsL", true, -1},
                                                   {"OptionButtonDimRelative4", true, -1},
                                                   {"TextBoxSpanName", true, -1},
                                                   {"textboxInsertPointCoordinates", false, 19},
                                                   {"comboboxStandard", false, -1},
                                                   {"ComboBoxSpanID", false, -1},
                                                   {"checkboxOptimization", false, -1}}) {
        SCOPED_TRACE(e.control);
        clRParameter* par = Params().BaseItem(core::UCase(clRParamUtl().GetParNameFromControlName(e.control)));
        ASSERT_NE(par, nullptr);
        EXPECT_EQ(par->IsForEachBay(), e.perSpan);
        EXPECT_EQ(par->Unit(), e.unit);
    }
    // A relative distance is a fraction of the span length, so 1.0 is the far end and nothing may
    // lie beyond it.
    clRParameter* relative = Params().BaseItem("FORCEDISTANCEREL1");
    EXPECT_TRUE(relative->RangeLimited());
    EXPECT_EQ(relative->RangeMax(), 1.0);
    EXPECT_TRUE(Params().BaseItem("TEMPLATETITLE")->IsReadOnly());
    EXPECT_TRUE(Params().BaseItem("TITLE")->IsOptional());
    EXPECT_FALSE(Params().BaseItem("BEAMLENGTH")->IsOptional());
}

// "__default" holds every parameter of the beam: the global ones once, the per-span ones for each
// of its spans.
TEST_F(ParameterSetTest, TheDefaultHoldsEveryParameter) {
    db::Database store;
    store.Load(std::string(ZORVAN_SOURCE_DATA_DIR) + "/config/Zorvan.xml");
    const db::Table* table = store.FindTable("__default");
    ASSERT_NE(table, nullptr);
    std::set<std::string> rows;
    for (int row = 0; row < table->RowCount(); ++row) rows.insert(core::CStr(table->Value(row, 0)));
    for (int row = 0; row < Definitions().RowCount(); ++row) {
        const std::string name = ParamOfRow(row);
        if (PerSpanRow(row)) {
            // A per-span name is stored behind its span number, as "1BeamLength" and
            // "2BeamLength"; two prefixes are enough because the starting beam has two spans.
            EXPECT_TRUE(rows.contains("1" + name) && rows.contains("2" + name)) << name;
        } else {
            EXPECT_TRUE(rows.contains(name)) << name;
        }
    }
}

// The starting beam generates as the user would see it: two spans of 6 m on pinned, movable and
// movable supports, IPE 270, each span with its self weight and a whole-span dead and live load.
TEST_F(ParameterSetTest, TheStartingBeamGenerates) {
    Start();
    // Two spans give three nodes, not four, since the joint at x = 6 is shared; the last lies at 6
    // + 6 = 12.
    EXPECT_EQ(Nodes(), (std::vector<NodeAt>{{0, 0, 0}, {6, 0, 0}, {12, 0, 0}}));
    EXPECT_EQ((std::vector<std::string>{Support(1), Support(2), Support(3)}),
              (std::vector<std::string>{"Pinned", "Movable", "Movable"}));
    EXPECT_EQ(BarLabel(1, host::LabelKind::Section), "IPE 270");
    EXPECT_EQ(BarLabel(2, host::LabelKind::Section), "IPE 270");
    EXPECT_EQ(Cases(), (std::vector<std::string>{"Self-weight1 (0)", "Live load 1 (1)", "Dead load 1 (0)",
                                                 "Self-weight2 (0)", "Live load 2 (1)", "Dead load 2 (0)"}));
    // Positions count from the start of the span: the load on bar 2 ends at 6.0, not at 12.
    EXPECT_EQ(RecordsOf("Dead load 2"), (std::vector<RecordSeen>{{6, {{5, -5000.0}, {2, -5000.0}, {6, 6.0}}, "2"}}));
    EXPECT_EQ(RecordsOf("Live load 1"), (std::vector<RecordSeen>{{6, {{5, -5000.0}, {2, -5000.0}, {6, 6.0}}, "1"}}));
    EXPECT_EQ(BarLabel(2, host::LabelKind::MemberType), "CM66_Beam2");
    EXPECT_EQ(Get("Note") + Get("SimplifiedNote") + Get("PreviewNote"), "111");
}
