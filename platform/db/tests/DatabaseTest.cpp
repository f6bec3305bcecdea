#include "platform/db/Database.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using core::Variant;
using db::Database;
using db::FieldType;
using db::Table;

namespace {

// A template-like table: the shape the parameter store writes.
Table& addTemplate(Database& database, const std::string& name, const std::vector<std::vector<std::string>>& rows) {
    Table& table = database.CreateTable(name);
    table.Definition().AddField("ParamName", FieldType::Text);
    table.Definition().AddField("ParamValue", FieldType::Text);
    table.Definition().AddField("CalculatedValue", FieldType::Boolean);
    for (const auto& cells : rows) {
        db::Row row = table.AddRow();
        row.FieldNamed("ParamName").SetValue(cells[0]);
        row.FieldNamed("ParamValue").SetValue(cells[1]);
    }
    return table;
}

TEST(Database, TablesByNameWithoutCaseAndInTheirOrder) {
    Database database;
    addTemplate(database, "__default", {});
    addTemplate(database, "Hall", {});
    addTemplate(database, "barn", {});
    ASSERT_EQ(database.TableCount(), 3);
    EXPECT_EQ(database.TableName(1), "Hall");
    EXPECT_EQ(database.FindTable("HALL"), &database.TableAt(1));
    EXPECT_EQ(database.FindDefinition("__DEFAULT"), &database.DefinitionAt(0));
    EXPECT_EQ(database.FindTable("shed"), nullptr);
    EXPECT_EQ(database.FindDefinition("shed"), nullptr);

    database.DeleteTable("HALL");
    ASSERT_EQ(database.TableCount(), 2);
    EXPECT_EQ(database.TableName(1), "barn");
    EXPECT_EQ(database.FindTable("Hall"), nullptr);
    // The name is free again, and a new table goes last.
    database.CreateTable("hall");
    EXPECT_EQ(database.TableName(2), "hall");

    EXPECT_THROW(database.CreateTable("BARN"), core::DbError);
    EXPECT_THROW(database.CreateTable(" "), core::DbError);
    EXPECT_THROW(database.DeleteTable("shed"), core::DbError);
    EXPECT_THROW(database.TableAt(3), core::DbError);
    EXPECT_THROW(database.TableAt(-1), core::DbError);
}

TEST(Database, RenameKeepsThePlaceFieldsAndRows) {
    Database database;
    addTemplate(database, "__default", {});
    addTemplate(database, "Hall", {{"Width", "12"}});
    addTemplate(database, "barn", {});

    database.RenameTable("hall", "Shed");
    EXPECT_EQ(database.TableName(1), "Shed");
    EXPECT_EQ(database.FindTable("Hall"), nullptr);
    ASSERT_EQ(database.FindTable("SHED"), &database.TableAt(1));
    EXPECT_EQ(database.TableAt(1).RowAt(0).FieldAt(1).Value(), Variant("12"));
    database.RenameTable("Shed", "SHED");  // a change of case only
    EXPECT_EQ(database.TableName(1), "SHED");

    EXPECT_THROW(database.RenameTable("SHED", "Barn"), core::DbError);
    EXPECT_THROW(database.RenameTable("SHED", " "), core::DbError);
    EXPECT_THROW(database.RenameTable("Hall", "Hut"), core::DbError);
    EXPECT_EQ(database.TableName(1), "SHED");
    EXPECT_EQ(database.TableName(2), "barn");
}

TEST(Database, FieldDefinitionsByIndexAndByNameWithoutCase) {
    Database database;
    db::TableDefinition& definition = addTemplate(database, "t", {}).Definition();
    EXPECT_EQ(definition.FieldCount(), 3);
    EXPECT_EQ(definition.FieldAt(2).Name, "CalculatedValue");
    EXPECT_EQ(definition.FieldAt(2).Type, FieldType::Boolean);
    ASSERT_NE(definition.FindField("PARAMVALUE"), nullptr);
    EXPECT_EQ(definition.FindField("PARAMVALUE")->Name, "ParamValue");
    EXPECT_EQ(definition.FindField("TextValue"), nullptr);
    EXPECT_THROW(definition.FieldAt(3), core::DbError);
    EXPECT_THROW(definition.AddField("paramname", FieldType::Text), core::DbError);
    EXPECT_THROW(definition.AddField("", FieldType::Text), core::DbError);
    EXPECT_THROW(db::FieldTypeFromCode(4), core::DbError);
    EXPECT_EQ(db::FieldTypeFromCode(6), FieldType::Text);
}

TEST(Database, RowsKeepTheirOrderAndNullIsNotTheEmptyText) {
    Database database;
    Table& table = addTemplate(database, "t", {{"A", "1"}, {"B", ""}, {"C", " "}});
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.RowAt(1).FieldAt(1).Value(), Variant(""));
    EXPECT_EQ(table.RowAt(2).FieldAt(1).Value(), Variant(" "));
    // Never written: Null, in every type.
    EXPECT_TRUE(table.RowAt(0).FieldNamed("calculatedvalue").Value().IsNull());
    table.RowAt(0).FieldAt(1).SetValue(Variant());
    EXPECT_TRUE(table.RowAt(0).FieldAt(1).Value().IsNull());

    table.DeleteRow(0);
    EXPECT_EQ(table.RowAt(0).FieldAt(0).Value(), Variant("B"));
    // A field added later is Null in the rows that were there.
    table.Definition().AddField("TextValue", FieldType::Text);
    EXPECT_TRUE(table.RowAt(1).FieldNamed("TextValue").Value().IsNull());
    table.RowAt(1).FieldNamed("TextValue").SetValue("note");
    EXPECT_EQ(table.Value(1, 3), Variant("note"));

    EXPECT_THROW(table.RowAt(2), core::DbError);
    EXPECT_THROW(table.DeleteRow(-1), core::DbError);
    EXPECT_THROW(table.RowAt(0).FieldAt(4), core::DbError);
    EXPECT_THROW(table.RowAt(0).FieldNamed("Missing"), core::DbError);
}

TEST(Database, ValuesTakeTheTypeOfTheirField) {
    core::DecimalSeparatorScope comma(",");
    Database database;
    Table& table = database.CreateTable("Covers");
    table.Definition().AddField("Type", FieldType::Boolean);
    table.Definition().AddField("id", FieldType::Long);
    table.Definition().AddField("pression (daN/m2)", FieldType::Double);
    table.Definition().AddField("libelle", FieldType::Text);
    db::Row row = table.AddRow();

    row.FieldAt(0).SetValue(int16_t{-1});
    EXPECT_EQ(row.FieldAt(0).Value(), Variant(true));
    row.FieldAt(0).SetValue("False");
    EXPECT_EQ(row.FieldAt(0).Value(), Variant(false));
    row.FieldAt(1).SetValue(2.5);
    EXPECT_EQ(row.FieldAt(1).Value(), Variant(int32_t{2}));  // halves to even
    row.FieldAt(2).SetValue("12,5");
    EXPECT_EQ(row.FieldAt(2).Value(), Variant(12.5));
    row.FieldAt(3).SetValue(int16_t{5});
    EXPECT_EQ(row.FieldAt(3).Value(), Variant("5"));

    // Refused values leave the field as it was.
    EXPECT_THROW(row.FieldAt(0).SetValue("maybe"), core::DbError);
    EXPECT_THROW(row.FieldAt(1).SetValue(3e10), core::DbError);
    EXPECT_THROW(row.FieldAt(2).SetValue(std::numeric_limits<double>::infinity()), core::DbError);
    EXPECT_THROW(row.FieldAt(3).SetValue(std::string("a\0b", 3)), core::DbError);
    EXPECT_EQ(row.FieldAt(0).Value(), Variant(false));
    EXPECT_EQ(row.FieldAt(3).Value(), Variant("5"));
}

TEST(Database, FindRowByCriteria) {
    Database database;
    Table& table = database.CreateTable("ControlsData");
    table.Definition().AddField("FormName", FieldType::Text);
    table.Definition().AddField("CtrlName", FieldType::Text);
    table.Definition().AddField("modified", FieldType::Boolean);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"frmMain", "Label1"}, {"frmMainTIP", "Label1"}, {"frmMain", "MultiPage2#3"},
        {"frmPref", "Label1"}, {"frmMain", "O'Brien"},   {"frmMain", "Label1"}};
    for (const auto& [form, control] : rows) {
        db::Row row = table.AddRow();
        row.FieldAt(0).SetValue(form);
        row.FieldAt(1).SetValue(control);
    }
    table.AddRow();  // all Null: never meets a criterion

    struct Case {
        int start;
        const char* criteria;
        int expected;
    };
    const Case cases[] = {
        {0, "FormName = 'frmMain' AND CtrlName = 'Label1'", 0},
        {0, "FormName = 'frmPref' AND CtrlName = 'Label1'", 3},
        {0, "formname='FRMMAINtip' and ctrlname='label1'", 1},  // no regard to case
        {0, "FormName = 'frmMain' AND CtrlName = 'MultiPage2#3'", 2},
        {0, "CtrlName = 'O''Brien'", 4},
        {1, "FormName = 'frmMain' AND CtrlName = 'Label1'", 5},
        {6, "FormName = 'frmMain'", -1},
        {0, "FormName = 'frmMain' AND CtrlName = 'Label2'", -1},
        {0, "FormName = ''", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(database.FindRow(c.start, "controlsdata", c.criteria), c.expected) << c.criteria << " from " << c.start;
    }

    for (const char* bad : {"", "FormName", "FormName = frmMain", "FormName = 'frmMain", "= 'x'",
                            "FormName = 'a' OR CtrlName = 'b'", "FormName = 'a' AND", "Missing = 'a'",
                            "modified = '1'"}) {
        EXPECT_THROW(database.FindRow(0, "ControlsData", bad), core::DbError) << bad;
    }
    EXPECT_THROW(database.FindRow(0, "Nowhere", "FormName = 'a'"), core::DbError);
    EXPECT_THROW(database.FindRow(-1, "ControlsData", "FormName = 'a'"), core::DbError);
}

// Searches after changes must see the changes (searches use an index kept beside the rows).
TEST(Database, FindRowFollowsChanges) {
    Database database;
    Table& table = addTemplate(database, "t", {{"BayCount", " 1"}, {"PrgName", "Zorvan"}, {"Width", "12"}});
    const char* prgName = "ParamName = 'PrgName'";
    EXPECT_EQ(table.FindRow(0, prgName), 1);

    table.DeleteRow(0);
    EXPECT_EQ(table.FindRow(0, prgName), 0);
    table.RowAt(0).FieldAt(0).SetValue("Other");
    EXPECT_EQ(table.FindRow(0, prgName), -1);
    table.RowAt(1).FieldAt(0).SetValue("PRGNAME");
    EXPECT_EQ(table.FindRow(0, prgName), 1);
    db::Row added = table.AddRow();
    EXPECT_EQ(table.FindRow(2, prgName), -1);
    added.FieldAt(0).SetValue("PrgName");
    EXPECT_EQ(table.FindRow(2, prgName), 2);
    table.RowAt(1).FieldAt(0).SetValue(Variant::Null());
    EXPECT_EQ(table.FindRow(0, prgName), 2);
}

TEST(Database, ExecuteAnswersTheTableOfASelectAll) {
    Database database;
    database.CreateTable("Departments");
    database.CreateTable("Snow Zones");
    EXPECT_EQ(database.Execute("SELECT * FROM Departments; "), "Departments");
    EXPECT_EQ(database.Execute("select * from departments"), "Departments");
    EXPECT_EQ(database.Execute("SELECT * FROM Snow Zones;"), "Snow Zones");
    for (const char* bad : {"SELECT * FROM Cantons;", "SELECT name FROM Departments;", "DELETE FROM Departments;",
                            "SELECT * FROM ;", "SELECT * FROM Departments; DROP", ""}) {
        EXPECT_THROW(database.Execute(bad), core::DbError) << bad;
    }
}

}  // namespace
