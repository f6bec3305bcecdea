#include "HostLinkFixture.h"
#include "RecordingDialog.h"
#include "StandInEngines.h"

#include "framework/hostlink/clRLabel.h"
#include "framework/hostlink/clRLayout.h"
#include "framework/hostlink/clRViewVisScope.h"

#include "platform/host/model/SectionCatalog.h"

using HostListsTest = HostLinkTest;

class RecordingList : public ListControl {
public:
    void Clear() override { items = {"<cleared>"}; }
    void AddItem(const std::string& item) override { items.push_back(item); }
    std::vector<std::string> items{"old"};
};

TEST_F(HostListsTest, SectionNamesComeSorted) {
    // Only the model's own labels: no section database.
    app->SetSections(std::make_shared<host::EmptySectionCatalog>());
    for (const char* name : {"IPE 200", "HEA 100", "IPE 100", "hea 50"}) {
        Model().Labels().Store(host::Label(host::LabelKind::Section, name, host::SectionData{}));
    }
    std::vector<std::string> names{"old"};
    EXPECT_TRUE(clRLabel().fillSectNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"HEA 100", "IPE 100", "IPE 200", "hea 50"}));

    RecordingList list;
    EXPECT_TRUE(clRLabel().fillSectList(&list));
    EXPECT_EQ(list.items, (std::vector<std::string>{"<cleared>", "HEA 100", "IPE 100", "IPE 200", "hea 50"}));
    EXPECT_FALSE(clRLabel().fillSectList(nullptr));
}

TEST_F(HostListsTest, SupportNamesEvenWhenThereAreNone) {
    std::vector<std::string> names;
    EXPECT_TRUE(clRLabel().fillSupportNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"Fixed", "Movable", "Pinned"}));
    Model().Labels().Delete(host::LabelKind::Support, "Fixed");
    Model().Labels().Delete(host::LabelKind::Support, "Movable");
    Model().Labels().Delete(host::LabelKind::Support, "Pinned");
    names = {"old"};
    EXPECT_TRUE(clRLabel().fillSupportNames(names));
    EXPECT_TRUE(names.empty());
    RecordingList list;
    EXPECT_TRUE(clRLabel().fillSupportList(&list));
    EXPECT_EQ(list.items, std::vector<std::string>{"<cleared>"});
}

TEST_F(HostListsTest, AViewScopeRestoresTheDisplaySettings) {
    using namespace host::DisplayAttribute;
    const std::shared_ptr<hostlink::HostView> view = gKalvo().GetKalvoView();
    ASSERT_TRUE(view);
    for (int32_t attribute : {Offsets, NodeNumbers, Loads, BarNumbers}) view->SetDisplayParam(attribute, attribute == Offsets);
    for (int32_t attribute : {SectionNames, Releases, Supports}) view->SetDisplayParam(attribute, attribute != SectionNames);
    {
        clRViewVisScope scope;
        scope.Start(view);
        for (int32_t attribute : {Offsets, NodeNumbers, Loads, BarNumbers}) {
            EXPECT_FALSE(view->DisplayParam(attribute)) << attribute;
        }
        for (int32_t attribute : {SectionNames, Releases, Supports}) EXPECT_TRUE(view->DisplayParam(attribute)) << attribute;
    }
    EXPECT_TRUE(view->DisplayParam(Offsets));
    EXPECT_FALSE(view->DisplayParam(SectionNames));
    EXPECT_TRUE(view->DisplayParam(Releases));
    EXPECT_FALSE(view->DisplayParam(NodeNumbers));
}

// The host has one view per project; a second live view is a stand-in.
TEST_F(HostListsTest, AViewScopeRestoresOnlyTheLastViewAndSurvivesAClosedOne) {
    auto first = std::make_shared<StandInView>();
    const std::shared_ptr<hostlink::HostView> second = gKalvo().GetKalvoView();
    ASSERT_TRUE(second);
    const int32_t offsets = host::DisplayAttribute::Offsets;
    first->SetDisplayParam(offsets, true);
    second->SetDisplayParam(offsets, true);
    {
        clRViewVisScope scope;
        scope.Start(first);
        scope.Start(second);
    }
    EXPECT_FALSE(first->DisplayParam(offsets));
    EXPECT_TRUE(second->DisplayParam(offsets));
    {
        clRViewVisScope scope;
        scope.Start(second);
        app->Project().Views().Close(1);
    }
    clRViewVisScope none;
    none.Start(nullptr);
}

TEST_F(HostListsTest, DialogsDockAtTheTopRightOfTheHostWindowsRealClientArea) {
    struct Case {
        int clientWidth, dialogWidth, left;
    };
    const Case cases[] = {{1600, 400, 1200}, {1024, 300, 724}, {300, 400, -100}};
    for (const Case& c : cases) {
        app->MainWindow().SetHandle(77);
        app->MainWindow().SetMinimised(true);
        RecordingDialog dialog({c.clientWidth, 700});
        dialog.desktop.windows.windows[dialog.form.hWnd()].size.width = c.dialogWidth;
        int32_t left = 0, top = -1, windowLeft = 0, windowTop = 0;

        clRLayout().AlignDialogWithViewerEx(dialog.form, left, top, windowLeft, windowTop);

        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(dialog.Parent(), 77u);
        EXPECT_EQ(windowLeft, 100 + c.left);
        EXPECT_EQ(windowTop, 50);
        EXPECT_TRUE(app->MainWindow().IsMaximised());
        EXPECT_EQ(hostlink::HostClientRect(app->MainWindow()), (hostlink::WindowRect{0, 0, c.clientWidth, 700}));
    }
    EXPECT_EQ(app->MainWindow().ActivationCount(), 3);

    // A minimised host has no client area; a host without a real window none either.
    RecordingDialog dialog({800, 600});
    app->MainWindow().SetMinimised(true);
    EXPECT_EQ(hostlink::HostClientRect(app->MainWindow()), hostlink::WindowRect{});
    app->MainWindow().SetMinimised(false);
    app->MainWindow().SetHandle(0);
    EXPECT_EQ(hostlink::HostClientRect(app->MainWindow()), hostlink::WindowRect{});
}
