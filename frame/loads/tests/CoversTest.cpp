#include "frame/loads/frmCovers.h"
#include "frame/loads/tests/ClimateFixture.h"

#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/FileSystem.h"

#include "platform/core/NumberText.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/UserInput.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Rows(const ui::ListControl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The covers of the small climate file, with the host running so that its user data folder exists.
class CoversTest : public ClimateTest {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        StartHost();
        UseSmallClimateFiles();
        StartFileServices();
    }

    std::filesystem::path UserCopy() const { return home.User() / "data" / "cfr0.xml"; }
    // The "Type" column of the file, row by row.
    static std::vector<bool> Offered(const std::filesystem::path& file) {
        db::Database database;
        database.Load(file.string());
        const db::Table& table = *database.FindTable("Covers");
        std::vector<bool> offered;
        for (int i = 0; i < table.RowCount(); ++i) offered.push_back(core::CBool(table.Value(i, 2)));
        return offered;
    }
    // Shows the dialog; the user ticks exactly the rows given, then presses the button.
    void ChooseInDialog(std::vector<bool> ticks, const char* button, std::vector<bool>* shown = nullptr) {
        frmCovers dialog([this] { ++refills; });
        services.modal.Queue("frmCovers", [&](ui::Form& form) {
            ui::ListBox& list = form.Get<ui::ListBox>("ListBoxCovers");
            if (shown) {
                for (int i = 0; i < list.ListCount(); ++i) shown->push_back(list.Selected(i));
            }
            for (int i = 0; i < list.ListCount() && i < int(ticks.size()); ++i) {
                if (list.Selected(i) != ticks[size_t(i)]) ui::UserInput::ChooseRow(list, i);
            }
            ui::UserInput::Click(form.Item(button));
        });
        dialog.ShowModal();
    }

    ui::RecordingServices services;
    int refills = 0;
};

TEST_F(CoversTest, ACoverSetsItsDeadLoadAndTheBoxShowsItInThePagesUnit) {
    ui::Form dialog("frmLoads");
    dialog.Add<ui::TextBox>("textboxRoofDeadLoad");
    auto& combo = dialog.Add<ui::ComboBox>("comboboxDeadLoadRoofType");
    clRParamForm form;
    form.SetForm(&dialog);
    form.BuildParams();
    clRParameter& load = *form.Params().Item("RoofDeadLoad");
    load.SetUnit(20);  // force per area, shown in kN/m2
    const core::DecimalSeparatorScope dot(".");

    modCovers::FillCoverCombo(combo);
    EXPECT_EQ(Rows(combo), (std::vector<std::string>{"Tiles", "Slates", "Weightless"}));

    modCovers::ApplyCoverLoad(form, "Tiles", "RoofDeadLoad");  // 35 daN/m2
    EXPECT_EQ(load.AsDouble(), 350);
    EXPECT_EQ(dialog.Item("textboxRoofDeadLoad").Text(), "0.35");

    load.SetValue3(1);
    modCovers::ApplyCoverLoad(form, " Slates  ", "RoofDeadLoad");  // blanks around are ignored
    EXPECT_EQ(load.AsDouble(), 300);
    for (const char* unchanged : {"slates", "Weightless", "Unknown"}) {
        modCovers::ApplyCoverLoad(form, unchanged, "RoofDeadLoad");
        EXPECT_EQ(load.AsDouble(), 300) << unchanged;
    }
    modCovers::ApplyCoverLoad(form, "Tiles", "NoSuchParameter");
    EXPECT_EQ(modCovers::GetCoverPressure("Steel sheet"), 8.5);  // not offered, still known
}

TEST_F(CoversTest, OkWritesTheTicksIntoAWritableUserCopyAndLeavesTheInstalledFileAlone) {
    const hostlink::FileSystem files;
    files.SetAttributes(Installed("cfr0.xml").string(), hostlink::FileSystem::kReadOnly);
    const std::string installed = Bytes(Installed("cfr0.xml"));
    modCovers::LoadCovers();

    ChooseInDialog({false, true, true, false}, "CmdOK");
    ASSERT_TRUE(std::filesystem::exists(UserCopy()));
    EXPECT_EQ(files.Attributes(UserCopy().string()) & hostlink::FileSystem::kReadOnly, 0);
    EXPECT_EQ(Offered(UserCopy()), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Bytes(Installed("cfr0.xml")), installed);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(modCovers::state().gCoverVisible, (std::vector<bool>{false, true, true, false}));

    // Opened again, the dialog shows the ticks stored; Cancel stores nothing.
    std::vector<bool> shown;
    const std::string stored = Bytes(UserCopy());
    ChooseInDialog({true, true, true, true}, "CmdCancel", &shown);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Bytes(UserCopy()), stored);
    EXPECT_EQ(refills, 1);
}

// OK with a disk that cuts the write short half-way: the user's copy keeps the ticks it had.
TEST_F(CoversTest, AWriteCutShortLeavesTheUserCopyWhole) {
    modCovers::LoadCovers();
    ChooseInDialog({false, true, true, false}, "CmdOK");
    const std::string stored = Bytes(UserCopy());
    services.messageBox.answers = {ui::MessageResult::OK};  // the failure may be told
    {
        const WritesFailBeyond full(stored.size() / 2);
        ChooseInDialog({true, true, true, true}, "CmdOK");
    }
    EXPECT_EQ(Bytes(UserCopy()), stored);
    for (const auto& entry : std::filesystem::directory_iterator(UserCopy().parent_path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    // The failed save left no file open behind it: the next read reads the user's copy.
    modCovers::state().gCoverVisible.clear();
    modCovers::state().gCoverCount = 0;
    modCovers::LoadCovers();
    EXPECT_EQ(modCovers::state().gCoverVisible, (std::vector<bool>{false, true, true, false}));
}

TEST_F(CoversTest, AUserCopyWithFewerRowsTakesTheTicksOfItsOwnRows) {
    modCovers::LoadCovers();  // four covers
    std::filesystem::create_directories(UserCopy().parent_path());
    db::Database shorter;
    shorter.Load(Installed("cfr0.xml").string());
    db::Table& covers = *shorter.FindTable("Covers");
    covers.DeleteRow(3);
    covers.DeleteRow(2);
    shorter.Save(UserCopy().string());

    ChooseInDialog({false, false, true, true}, "CmdOK");
    EXPECT_EQ(Offered(UserCopy()), (std::vector<bool>{false, false}));
    EXPECT_EQ(modCovers::state().gCoverCount, 2);
}

TEST_F(CoversTest, WithoutAnyFileTheListsAreEmptyAndNothingIsWritten) {
    std::filesystem::remove(Installed("cfr0.xml"));
    ui::ComboBox combo("comboboxDeadLoadRoofType");
    combo.AddItem("old");
    modCovers::FillCoverCombo(combo);
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(modCovers::GetCoverPressure("Tiles"), 0);

    std::vector<bool> shown;
    ChooseInDialog({}, "CmdOK", &shown);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(std::filesystem::exists(UserCopy()));
}
