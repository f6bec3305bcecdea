#include "StoreFixture.h"

#include "framework/params/clRParamDBUtl.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ParamStoreTest = StoreTest;

// One parameter of every unit code, named U followed by the code; with values, each holds a value
// that a 15-digit text would not give back exactly where it is a plain number.
void AddUnitParams(ParametersCollection& params, bool withValues) {
    std::vector<int16_t> codes{UnitCode::None};
    for (int16_t code = 1; code <= 22; ++code) codes.push_back(code);
    for (const int16_t code : codes) {
        clRParameter& par = params.Add("U" + std::to_string(code));
        par.SetUnit(code);
        if (!withValues) continue;
        if (code == UnitCode::None) {
            par.SetStringValue(" a text, with blanks ", false);
        } else if (code == UnitCode::Ratio) {
            par.SetStringValue("L/250", false);
        } else if (code == UnitCode::Point) {
            par.SetStringValue("1.5 -2.25 3.125", false);
        } else if (code == UnitCode::LengthsList) {
            // Longer than 50 characters: kept whole.
            par.SetStringValue("0.1 0.2 0.30000000000000004 6.5 7.25 8.125 9.0625 10.03125 11.015625", false);
        } else {
            par.SetValue3(code / 3.0 + 0.1);
        }
        par.SetTextValue("typed " + std::to_string(code));
    }
}

clRParamDB OpenStore() {
    clRParamDB store;
    store.SetDbName("Zorvan");
    store.InitDB();
    return store;
}

}  // namespace

// Values in base units, per-bay copies, empty values and long texts come back as they were written,
// whatever the decimal separator, and the file holds "." numbers.
TEST_F(ParamStoreTest, ATemplateReadsBackAsWrittenInAnyLocale) {
    core::DecimalSeparatorScope comma(",");
    WriteStore(ShippedStore(), {}, "25.0");
    clRParamDB store;
    store.SetDbName("Zorvan");
    store.InitDB();

    ParametersCollection written;
    BuildParams(written, FrameControls());
    AddUnitParams(written, true);
    written.Add("Note");  // never given a value
    written.Add("Closed").SetValue1(true);
    store.ReadTemplate("__none", written);  // the definitions: Height, BayName, BayDescription per bay
    for (int bay = 1; bay <= 3; ++bay) {
        written.Item(std::to_string(bay) + "Height")->SetValue3(bay * 1.1);
        written.Item(std::to_string(bay) + "BayName")->SetStringValue("Hall " + std::to_string(bay));
    }
    written.Item("BayCount")->SetValue2(3);
    clRParameter& width = *written.Item("Width");
    width.SetValue3(24.6);
    width.SetCalculatedValue(true);
    width.SetTextValue(std::string(200, 'w'));
    store.WriteTemplate("Hall", written);

    EXPECT_EQ(StoredValue(UserStore(), "Hall", "U1"), core::FormatInvariant(1 / 3.0 + 0.1));
    EXPECT_EQ(StoredValue(UserStore(), "Hall", "Note"), " ");
    EXPECT_EQ(written.Item("Note")->TextValue(), " ");
    EXPECT_EQ(StoredValue(UserStore(), "Hall", "Height"), "");  // the base of a per-bay parameter
    EXPECT_EQ(StoredValue(UserStore(), "Hall", "2Height"), "2.2");

    ParametersCollection read;
    BuildParams(read, FrameControls());
    AddUnitParams(read, false);
    read.Add("Note");
    read.Add("Closed");
    store.CloseDB();
    store.InitDB();
    store.ReadTemplate("Hall", read);

    EXPECT_EQ(read.Item("BayCount")->AsInteger(), 3);
    for (clRParameter& par : written) {
        if (modBays::IsBayBaseParam(written, par)) continue;
        SCOPED_TRACE(par.ParName());
        clRParameter* back = read.Item(par.ParName());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->AsString(), par.AsString());
        EXPECT_EQ(back->TextValue(), par.TextValue());
        EXPECT_EQ(back->CalculatedValue(), par.CalculatedValue());
        if (par.Unit() != UnitCode::None) {
            EXPECT_EQ(back->Value(), par.Value());
        }
    }
    EXPECT_EQ(read.Item("3Height")->AsDouble(), 3 * 1.1);
    EXPECT_EQ(read.Item("Width")->TextValue().size(), 200u);
}

TEST_F(ParamStoreTest, NullCellsReadAsEmptyAndBlankNamesAreSkipped) {
    WriteFile(UserStore(), R"(<?xml version="1.0" encoding="UTF-8"?>
<database format="1">
  <table name="Nulls">
    <field name="ParamName" type="6"/>
    <field name="ParamValue" type="6"/>
    <field name="CalculatedValue" type="1"/>
    <field name="TextValue" type="6"/>
    <row><c v="Width"/><c/><c/><c/></row>
    <row><c/><c v="12"/></row>
    <row><c v=" "/><c v="12"/></row>
    <row><c v="Steel"/><c v="S235"/></row>
    <row><c v="steel"/><c v="S355"/></row>
  </table>
</database>
)");
    clRParamDB store = OpenStore();
    ParametersCollection params;
    store.ReadPlainTemplateParameters("nulls", params);
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params.Item("Width")->AsString(), "");
    EXPECT_EQ(params.Item("Width")->TextValue(), "");
    EXPECT_FALSE(params.Item("Width")->CalculatedValue());
    EXPECT_EQ(params.Item("Steel")->AsString(), "S235");  // the first of two rows of one name
}

TEST_F(ParamStoreTest, ReadingGivesTheDefinitionsToTheControlsParameters) {
    WriteStore(UserStore(), {});
    clRParamDB store = OpenStore();
    ParametersCollection params;
    BuildParams(params, FrameControls());
    clRParameter& kept = params.Add("Spare");  // no control: no definitions row
    kept.SetUnit(UnitCode::Force);
    kept.SetIsReadOnly(true);
    store.ReadTemplate("Hall", params);

    struct Expected {
        const char* name;
        bool forEachBay;
        int16_t unit;
        bool limited;
        double rangeMin;
        double rangeMax;
        bool optional;
        bool readOnly;
    };
    const Expected cases[] = {
        {"Height", true, UnitCode::Length, true, 0.5, 40, false, false},
        {"BayName", true, UnitCode::None, false, 0, 0, true, false},
        {"Width", false, UnitCode::Length, false, 0, 100, false, true},
        {"Steel", false, UnitCode::None, false, 0, 0, false, false},
        {"Spare", false, UnitCode::Force, false, 0, 0, false, true},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.name);
        const clRParameter& par = *params.BaseItem(expected.name);
        EXPECT_EQ(par.IsForEachBay(), expected.forEachBay);
        EXPECT_EQ(par.Unit(), expected.unit);
        EXPECT_EQ(par.RangeLimited(), expected.limited);
        EXPECT_EQ(par.RangeMin(), expected.rangeMin);
        EXPECT_EQ(par.RangeMax(), expected.rangeMax);
        EXPECT_EQ(par.IsOptional(), expected.optional);
        EXPECT_EQ(par.IsReadOnly(), expected.readOnly);
    }
    // A missing template gives one bay made from the base parameters, and adds no table.
    EXPECT_NE(params.BaseItem("1Height"), nullptr);
    EXPECT_EQ(params.BaseItem("2Height"), nullptr);
    EXPECT_FALSE(store.RecordSetExists("Hall"));
}

// The bay count decides what a template gives; rows of parameters the set does not hold are left.
TEST_F(ParamStoreTest, TheBayCountRowDecidesWhatIsTaken) {
    struct Case {
        const char* count;  // nullptr: no count row
        int16_t bays;
        const char* width;
    };
    const Case cases[] = {{" 2", 2, "7.5"}, {nullptr, 1, "7.5"}, {" 0", 1, ""}, {"-1", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count ? c.count : "none");
        Rows rows{{"Width", "7.5"}, {"1Height", "3"}, {"2Height", "4"}, {"Gone", "1"}};
        if (c.count) rows.emplace_back("BayCount", c.count);
        WriteStore(UserStore(), {{"Hall", rows}});
        clRParamDB store = OpenStore();
        ParametersCollection params;
        BuildParams(params, FrameControls());
        store.ReadTemplate("Hall", params);
        EXPECT_EQ(params.Item("BayCount")->AsInteger(), c.bays);
        EXPECT_EQ(params.Item("Width")->AsString(), c.width);
        EXPECT_EQ(params.BaseItem("Gone"), nullptr);
        EXPECT_EQ(params.BaseItem("2Height") != nullptr, c.bays == 2);
    }
}

// Both wizards read "__last": reading the other wizard's state leaves the set this wizard's, and the
// note-template lists come back with every entry.
TEST_F(ParamStoreTest, ReadingKeepsTheRunningProgramAndTheWholeNoteLists) {
    WriteStore(UserStore(), {{"__last",
                              {{"PrgName", "Kivra"},
                               {"HiddenTemplateCount", " 2"},
                               {"HiddenTemplate1", "Loads"},
                               {"HiddenTemplate2", "Design"},
                               {"SelectedTemplateCount", " 1"},
                               {"SelectedTemplate1", "Cover"}}}});
    clRParamDB store = OpenStore();
    ParametersCollection params;
    BuildParams(params, FrameControls());
    store.ReadTemplate("__last", params);
    EXPECT_EQ(params.Item("PrgName")->AsString(), "Zorvan");
    EXPECT_EQ(params.Item("HiddenTemplateCount")->AsInteger(), 2);
    EXPECT_TRUE(params.IsTemplateHidden("Loads"));
    EXPECT_TRUE(params.IsTemplateHidden("Design"));
    EXPECT_TRUE(params.IsTemplateSelected("Cover"));
    EXPECT_FALSE(params.IsTemplateSelected("Loads"));

    // Written again, the lists and the owner are this program's.
    store.WriteTemplate("__last", params);
    EXPECT_EQ(StoredValue(UserStore(), "__last", "PrgName"), "Zorvan");
    EXPECT_EQ(StoredValue(UserStore(), "__last", "HiddenTemplate2"), "Design");
}

TEST_F(ParamStoreTest, VersionStep) {
    struct Case {
        const char* what;
        const char* user;  // nullptr: no user store; "none": no version table; "": one without rows
        const char* shipped;  // nullptr: no version table
        const char* host;
        const char* version;  // the user store's version afterwards
        bool systemTablesCopied;
    };
    const Case cases[] = {
        {"all the same", "25.0", "25.0", "25.0", "25.0", false},
        {"newer host", "25.0", "25.0", "26.0", "26.0", false},
        {"older store", "24.0", "25.0", "25.0", "25.0", true},
        {"store without version", "none", "25.0", "25.0", "25.0", true},
        {"store with an empty version", "", "25.0", "25.0", "25.0", true},
        {"shipped store without version", "24.0", nullptr, "25.0", "24.0", false},
        {"fresh copy", nullptr, "25.0", "26.0", "25.0", true},
        {"no host", "25.5", "25.0", "", "25.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(UserStore());
        hostVersion = c.host;
        WriteStore(ShippedStore(), {{"__default", {{"From", "shipped"}}}, {"__system", {{"From", "shipped"}}}},
                   c.shipped);
        if (c.user) {
            const bool versioned = std::string(c.user) != "none";
            WriteStore(UserStore(), {{"__default", {{"From", "user"}}}, {"Hall", {{"From", "user"}}}},
                       versioned ? c.user : nullptr);
        }
        clRParamDB store = OpenStore();

        db::Database file;
        file.Load(UserStore().string());
        const db::Table* version = file.FindTable("___version");
        ASSERT_NE(version, nullptr);
        ASSERT_EQ(version->RowCount(), 1);
        EXPECT_EQ(version->Value(0, 0), core::Variant(c.version));
        EXPECT_EQ(StoredValue(UserStore(), "__default", "From"), c.systemTablesCopied ? "shipped" : "user");
        EXPECT_EQ(file.FindTable("__system") != nullptr, c.systemTablesCopied);
        if (c.user) {
            EXPECT_EQ(StoredValue(UserStore(), "Hall", "From"), "user");
        }
        EXPECT_TRUE(store.RecordSetExists("__default"));  // the store holds what its file holds
    }
}

TEST_F(ParamStoreTest, AnUnchangedVersionLeavesTheFileAlone) {
    WriteStore(ShippedStore(), {{"__default", {{"From", "shipped"}}}}, "25.0");
    WriteStore(UserStore(), {{"__default", {{"From", "user"}}}}, "25.0");
    const std::string before = ReadFile(UserStore());
    OpenStore();
    EXPECT_EQ(ReadFile(UserStore()), before);
}

// A store the user picked by its path is opened as it is: an older version is neither stamped nor
// brought up to the shipped store, whatever the host's version.
TEST_F(ParamStoreTest, AStoreOpenedByPathIsLeftAsItIs) {
    hostVersion = "26.0";
    WriteStore(ShippedStore(), {{"__default", {{"From", "shipped"}}}, {"__system", {{"From", "shipped"}}}}, "25.0");
    const fs::path picked = UserStore().parent_path() / "picked.xml";
    WriteStore(picked, {{"__default", {{"From", "picked"}}}, {"Hall", {{"PrgName", "Zorvan"}}}}, "24.0");
    const std::string before = ReadFile(picked);
    for (const fs::path& path : {picked, ShippedStore()}) {
        SCOPED_TRACE(path.string());
        const std::string file = ReadFile(path);
        clRParamDB store;
        store.SetDbPath(path.string());
        store.InitDB();
        store.UserTemplateNames();
        ui::Form form("frmOpenTemplate");
        store.FillTableCombo(&form.Add<ui::ListBox>("ListBox1"));
        EXPECT_EQ(ReadFile(path), file);
    }
    EXPECT_EQ(ReadFile(picked), before);
}

TEST_F(ParamStoreTest, ACorruptStoreIsReportedAndNeverOverwritten) {
    desktop.messageBox.answers = {ui::MessageResult::OK};
    WriteStore(ShippedStore(), {{"__default", {}}}, "25.0");
    const std::string damaged = "<?xml version=\"1.0\"?>\n<database format=\"1\">\n  <table name=\"Hall\">\n";
    WriteFile(UserStore(), damaged);

    clRParamDB store = OpenStore();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_NE(desktop.messageBox.calls[0].text.find("Zorvan.xml"), std::string::npos);
    EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    // The wizard starts, and New template goes back, to the shipped defaults while the file is
    // kept for its repair: they are held in memory only.
    EXPECT_TRUE(store.RecordSetExists("__default"));
    EXPECT_TRUE(store.UserTemplateNames().empty());

    ParametersCollection params;
    BuildParams(params, FrameControls());
    EXPECT_THROW(store.WriteTemplate("Hall", params), core::DbError);
    db::Database other;
    other.CreateTable("Hall");
    EXPECT_THROW(clRDBUtl().CopyTable(store.DB(), &other, "Hall"), core::DbError);
    clRDBUtl().DeleteTable(store.DB(), "Hall");
    EXPECT_EQ(ReadFile(UserStore()), damaged);
    EXPECT_EQ(desktop.messageBox.calls.size(), 1u);  // the store stays open: no second warning
}

TEST_F(ParamStoreTest, AMissingUserStoreIsSeededFromTheShippedOne) {
    WriteStore(ShippedStore(), {{"__default", {{"Width", "12"}}}}, "25.0");
    fs::permissions(ShippedStore(), fs::perms::owner_read);
    clRParamDB store = OpenStore();
    EXPECT_EQ(store.DbPath(), UserStore().string());
    EXPECT_EQ(store.DbPathCfg(), ShippedStore().string());
    ASSERT_TRUE(fs::exists(UserStore()));
    EXPECT_NE(fs::status(UserStore()).permissions() & fs::perms::owner_write, fs::perms::none);

    ParametersCollection params;
    BuildParams(params, FrameControls());
    store.WriteTemplate("Hall", params);
    EXPECT_TRUE(store.RecordSetExists("__default"));
    EXPECT_EQ(StoredValue(ShippedStore(), "Hall", "PrgName"), "");  // the shipped store is only read
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(ParamStoreTest, WithoutAnyStoreNothingOpensAndWritingIsRefused) {
    desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::OK, ui::MessageResult::OK};
    fs::remove(config / "QV Params.xml");
    clRParamDB store = OpenStore();
    EXPECT_EQ(store.DB(), nullptr);
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "Parameter definitions table not opened");

    EXPECT_FALSE(store.RecordSetExists("__last"));  // tries to open again, warning included
    EXPECT_EQ(desktop.messageBox.calls.size(), 2u);
    EXPECT_EQ(store.GetTablePrgName("__last"), "");
    ParametersCollection params;
    BuildParams(params, FrameControls());
    EXPECT_THROW(store.WriteTemplate("Hall", params), core::DbError);
    EXPECT_FALSE(fs::exists(UserStore()));

    // Without a host the store has no folder and opens nothing.
    SetStoreHost({});
    clRParamDB hostless = OpenStore();
    EXPECT_EQ(hostless.DbPath(), "");
    EXPECT_EQ(hostless.DB(), nullptr);
}

// Two wizards on one store: each write replaces only its own template in the file as it is then.
TEST_F(ParamStoreTest, TwoStoresOnOneFileKeepEachOthersTemplates) {
    WriteStore(UserStore(), {{"__default", {}}}, "25.0");
    clRParamDB frame = OpenStore();
    clRParamDB beam = OpenStore();
    ParametersCollection params;
    BuildParams(params, FrameControls());
    frame.WriteTemplate("Hall", params);
    beam.WriteTemplate("Span", params);
    frame.WriteTemplate("hall", params);  // the same template, any case

    EXPECT_EQ(frame.UserTemplateNames(), (std::vector<std::string>{"Hall", "Span"}));
    EXPECT_EQ(beam.UserTemplateNames(), (std::vector<std::string>{"Hall", "Span"}));
    EXPECT_THROW(frame.WriteTemplate("___version", params), core::DbError);  // no template
    EXPECT_TRUE(frame.RecordSetExists("___version"));
}

// Two programs saving into one store at the same moment: each save reads the file, changes its
// template and writes the file under the store's lock, so that neither loses the other's templates.
// A program killed in the middle of writing leaves its temporary file; the next save clears it.
TEST_F(ParamStoreTest, ProgramsSavingAtOnceKeepEveryTemplateAndAKilledOneLeavesNothing) {
    WriteStore(UserStore(), {{"__default", {}}}, "25.0");
    const auto saveInALoop = [&](const std::string& prefix, int count) {
        clRParamDB store = OpenStore();
        ParametersCollection params;
        BuildParams(params, FrameControls());
        for (int i = 1; i <= count; ++i) store.WriteTemplate(prefix + std::to_string(i), params);
    };
    int killedHasStarted[2];
    ASSERT_EQ(::pipe(killedHasStarted), 0);
    const pid_t killed = ::fork();
    if (killed == 0) {
        saveInALoop("Killed", 15);
        // One more save, stopped half-way through its write while it holds the store's lock.
        const core::FileChangeLock lock(UserStore());
        core::WriteFileAtomically(UserStore(), [&](std::ostream& out) {
            out << ReadFile(UserStore()).substr(0, 100) << std::flush;
            const char started = 1;
            [[maybe_unused]] const ssize_t written = ::write(killedHasStarted[1], &started, 1);
            ::pause();
        });
        ::_exit(1);
    }
    const pid_t other = ::fork();
    if (other == 0) {
        saveInALoop("Other", 30);
        ::_exit(0);
    }
    char started = 0;
    ASSERT_EQ(::read(killedHasStarted[0], &started, 1), 1);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(killedHasStarted[0]);
    ::close(killedHasStarted[1]);

    saveInALoop("Last", 1);
    clRParamDB store = OpenStore();
    const std::vector<std::string> names = store.UserTemplateNames();
    for (const char* prefix : {"Killed", "Other"}) {
        for (int i = 1; i <= (prefix == std::string("Killed") ? 15 : 30); ++i) {
            EXPECT_NE(std::find(names.begin(), names.end(), prefix + std::to_string(i)), names.end()) << prefix << i;
        }
    }
    EXPECT_EQ(names.size(), 15u + 30u + 1u);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(user)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Zorvan.xml"});
}

// A save that the disk cuts short leaves the store as it was.
TEST_F(ParamStoreTest, AFailedSaveLeavesTheStoreWhole) {
    WriteStore(UserStore(), {{"__default", {}}, {"Hall", {{"Width", "24"}}}}, "25.0");
    const std::string before = ReadFile(UserStore());
    clRParamDB store = OpenStore();
    ParametersCollection params;
    BuildParams(params, FrameControls());
    {
        const WritesFailBeyond full(before.size() / 2);
        EXPECT_THROW(store.WriteTemplate("Warehouse", params), core::Error);
    }
    EXPECT_EQ(ReadFile(UserStore()), before);
    EXPECT_EQ(store.UserTemplateNames(), std::vector<std::string>{"Hall"});
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1);
}

TEST_F(ParamStoreTest, ListsShowUserTemplatesInStoreOrderAndTheirOwners) {
    WriteStore(UserStore(), {{"__default", {{"PrgName", "Zorvan"}}},
                             {"Hall", {{"PrgName", "Zorvan"}}},
                             {"Beam", {{"PrgName", "kivra"}}},
                             {"Old", {{"Width", "3"}}},
                             {"_Single", {}}},
               "25.0");
    {
        db::Database file;
        file.Load(UserStore().string());
        file.CreateTable("Odd").Definition().AddField("ParamName", db::FieldType::Text);
        db::TableDefinition& late = file.CreateTable("Late").Definition();
        for (const char* field : {"TextValue", "CalculatedValue", "ParamValue", "ParamName"}) {
            late.AddField(field, db::FieldType::Text);
        }
        file.Save(UserStore().string());
    }
    clRParamDB store = OpenStore();

    EXPECT_EQ(store.UserTemplateNames(), (std::vector<std::string>{"Hall", "Beam", "Old", "_Single", "Late"}));
    EXPECT_EQ(store.UserTemplateNames(true), (std::vector<std::string>{"Hall", "Old", "_Single", "Late"}));
    EXPECT_EQ(store.GetTablePrgName("BEAM"), "kivra");
    EXPECT_EQ(store.GetTablePrgName("Old"), "Zorvan");
    EXPECT_EQ(store.GetTablePrgName("Shed"), "");

    ui::Form form("frmOpenTemplate");
    ui::ListBox& list = form.Add<ui::ListBox>("ListBox1");
    list.AddItem("stale");
    store.FillTableCombo(&list, true);
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.List(3), "Late");

    SetRunningProgram(kBeamWizard);
    store.FillTableCombo(&list, true);
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), "Beam");
    store.FillTableCombo(nullptr);
}

TEST_F(ParamStoreTest, TheBeamWizardReadsItsOwnDefinitionsAndSpans) {
    SetRunningProgram(kBeamWizard);
    modBays::InitBays("Span", nullptr, nullptr);
    WriteStore(UserStore(), {{"Beam", {{"SpanCount", " 2"}, {"2Length", "6"}}}});
    clRParamDB store = OpenStore();
    ParametersCollection params;
    BuildParams(params, {"TextBoxLength"});
    params.AddParam("SpanCount");
    store.ReadTemplate("Beam", params);
    EXPECT_TRUE(params.BaseItem("Length")->IsForEachBay());
    EXPECT_EQ(params.Item("SpanCount")->AsInteger(), 2);
    EXPECT_EQ(params.Item("2Length")->AsDouble(), 6);
    EXPECT_EQ(params.Item("PrgName")->AsString(), "Kivra");
}

// Moves, copies, deletions and renames reach the files at once.
TEST_F(ParamStoreTest, TemplatesMoveCopyDeleteAndRenameInTheFiles) {
    WriteStore(UserStore(), {{"Hall", {{"Width", "1"}}}, {"Shed", {{"Width", "2"}}}, {"Barn", {{"Width", "3"}}}},
               "25.0");
    WriteStore(config / "ZorvanTmp.xml", {});
    clRParamDB main = OpenStore();
    clRParamDB external;
    external.SetDbName("ZorvanTmp");
    external.InitDB();
    ASSERT_TRUE(fs::exists(user / "ZorvanTmp.xml"));

    clRParamDBUtl utility;
    utility.CopyOne(external, main, "hall");
    utility.MoveOne(external, main, "Shed");
    utility.CopyOne(external, main, "Nothing");
    EXPECT_EQ(external.UserTemplateNames(), (std::vector<std::string>{"Hall", "Shed"}));
    EXPECT_EQ(StoredValue(user / "ZorvanTmp.xml", "Shed", "Width"), "2");

    clRDBUtl& tables = utility.TheDBUtl();
    EXPECT_TRUE(tables.RenameTable(main.DB(), "barn", "Stable"));
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Stable", "HALL"));  // taken
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Stable", " "));
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Stable", "___Version"));
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Stable", "__x"));  // would leave every list
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Stable", " __last"));
    EXPECT_FALSE(tables.RenameTable(main.DB(), "Shed", "Hut"));  // moved away
    tables.DeleteTable(external.DB(), "Hall");
    tables.DeleteTable(external.DB(), "Hall");  // nothing left to delete

    main.CloseDB();
    main.InitDB();
    external.CloseDB();
    external.InitDB();
    EXPECT_EQ(main.UserTemplateNames(), (std::vector<std::string>{"Hall", "Stable"}));
    EXPECT_EQ(external.UserTemplateNames(), (std::vector<std::string>{"Shed"}));
    EXPECT_EQ(tables.GetTableDefIndex(main.DB(), "STABLE"), 1);

    // A move onto the file it comes from keeps the template.
    clRParamDB same;
    same.SetDbPath(UserStore().string());
    same.InitDB();
    utility.MoveOne(same, main, "Hall");
    EXPECT_EQ(same.UserTemplateNames(), (std::vector<std::string>{"Stable", "Hall"}));
}

// Several templates go over in one change of the receiving file: a name there already is replaced
// and goes last, names the source lacks are passed over, and the receiving store shows the file.
TEST_F(ParamStoreTest, SeveralTemplatesAreCopiedInOneChangeOfTheFile) {
    WriteStore(UserStore(), {{"Hall", {{"Width", "1"}}}, {"Shed", {{"Width", "2"}}}}, "25.0");
    WriteStore(user / "Other.xml", {{"shed", {{"Width", "9"}}}, {"Kept", {{"Width", "5"}}}});
    clRParamDB main = OpenStore();
    clRParamDB other;
    other.SetDbPath((user / "Other.xml").string());
    other.InitDB();

    clRParamDBUtl utility;
    EXPECT_EQ(utility.CopyMany(other, main, {"Shed", "Nothing", "hall"}), 2);
    EXPECT_EQ(other.UserTemplateNames(), (std::vector<std::string>{"Kept", "Shed", "Hall"}));
    EXPECT_EQ(StoredValue(user / "Other.xml", "Shed", "Width"), "2");
    EXPECT_EQ(StoredValue(user / "Other.xml", "Kept", "Width"), "5");

    const std::string before = ReadFile(user / "Other.xml");
    EXPECT_EQ(utility.CopyMany(other, main, {"Nothing"}), 0);
    clRParamDB closed;
    EXPECT_EQ(utility.CopyMany(closed, main, {"Hall"}), 0);
    EXPECT_EQ(ReadFile(user / "Other.xml"), before);
}

// Inserting the bays of a saved template after bay 1 of three.
TEST_F(ParamStoreTest, TemplateBaysAreInsertedWithoutItsGlobalValues) {
    WriteStore(UserStore(), {{"Pair", {{"BayCount", " 2"}, {"Width", "99"}, {"1Height", "10"}, {"2Height", "20"}}}});
    clRParamDB store = OpenStore();
    ParametersCollection params;
    BuildParams(params, FrameControls());
    store.ReadTemplate("__none", params);
    params.Item("Width")->SetValue3(12);
    for (int bay = 1; bay <= 3; ++bay) params.Item(std::to_string(bay) + "Height")->SetValue3(bay);
    params.Item("BayCount")->SetValue2(3);

    modBays::InsertTemplateBays(params, 2, store, " Pair ");
    EXPECT_EQ(params.Item("BayCount")->AsInteger(), 5);
    const double heights[] = {1, 10, 20, 2, 3};
    for (int bay = 1; bay <= 5; ++bay) EXPECT_EQ(params.Item(std::to_string(bay) + "Height")->AsDouble(), heights[bay - 1]);
    EXPECT_EQ(params.Item("Width")->AsDouble(), 12);
    EXPECT_EQ(params.mBay, 2);

    modBays::InsertTemplateBays(params, 1, store, " ");
    EXPECT_EQ(params.Item("BayCount")->AsInteger(), 5);
}
