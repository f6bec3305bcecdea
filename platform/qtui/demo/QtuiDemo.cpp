// A manual look at the Qt view: the host's window with a small 3D frame and a dialog design docked
// into it. Usage: qtui_demo <design.xml> [picture.png to write a screenshot and end].
#include <QApplication>
#include <QTimer>

#include <iostream>

#include "platform/host/Application.h"
#include "platform/host/model/Codes.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/QtServices.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/WindowDocking.h"

namespace {

void buildFrame(host::Project& project) {
    project.NewProject(host::ProjectType::Frame3D);
    const host::Structure model = project.Structure();
    host::StructureCache cache = model.CreateCache();
    int32_t bar = 1;
    for (double y = 0; y <= 24; y += 6) {
        const int32_t feet[] = {cache.AddNode(0, y, 0), cache.AddNode(12, y, 0)};
        const int32_t eaves[] = {cache.AddNode(0, y, 5), cache.AddNode(12, y, 5)};
        const int32_t ridge = cache.AddNode(6, y, 7);
        cache.AddBar(bar++, feet[0], eaves[0], "", "", 0);
        cache.AddBar(bar++, feet[1], eaves[1], "", "", 0);
        cache.AddBar(bar++, eaves[0], ridge, "", "", 0);
        cache.AddBar(bar++, ridge, eaves[1], "", "", 0);
    }
    model.Apply(cache);
    host::Selection feet = model.Selections().All(host::SelectionKind::Nodes);
    feet.ReadText("1 2 6 7 11 12 16 17 21 22");
    model.Nodes().SetLabel(feet, host::LabelKind::Support, "Fixed");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: qtui_demo <design.xml> [screenshot.png]\n";
        return 2;
    }
    qtui::QtServices services;
    auto host = std::make_shared<host::Application>();
    buildFrame(host->Project());
    qtui::HostWindow window(host);
    window.resize(1200, 700);
    window.show();
    const std::unique_ptr<ui::Form> form = ui::LoadDesign(argv[1]);
    qtui::FormView view(*form);
    form->Show();
    ui::DockTopRight(form->hWnd(), static_cast<uintptr_t>(host->MainWindow().Handle()));
    if (argc > 2) {
        QTimer::singleShot(100, [&] {
            window.grab().save(argv[2]);
            application.quit();
        });
    }
    return application.exec();
}
