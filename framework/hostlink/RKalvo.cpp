#include "framework/hostlink/RKalvo.h"

#include "framework/hostlink/ListText.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/Project.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/View.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

#include <utility>

namespace RKalvo {

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void BeginStructureCache() {
    State& s = state();
    s.gStructureCache.reset();
    if (const auto structure = gKalvo().GetKalvoStructure()) s.gStructureCache.emplace(structure->CreateCache());
}

void ApplyStructureCache() {
    std::optional<host::StructureCache> cache = std::exchange(state().gStructureCache, std::nullopt);
    if (!cache) return;
    if (const auto structure = gKalvo().GetKalvoStructure()) structure->Apply(*cache);
}

void SetInteractive(bool interactive) {
    if (const auto& app = gKalvo().kalapp) app->SetInteractive(interactive);
}

core::Variant DefaultEps() { return core::Variant(1e-6); }

bool NewModelProject(bool is3D) {
    ECKalvo& link = gKalvo();
    const bool open = link.IsKalvoOpen();
    if (open) {
        host::Project& project = *link.GetKalvoProject();
        // The display switches are the user's choice, not the old model's.
        const host::ViewSettings display = project.Views().Get(1).Settings();
        project.NewProject(is3D ? host::ProjectType::Frame3D : host::ProjectType::PlaneFrame);
        project.Views().Get(1).Restore(display);
    }
    state().gNextBarNumber = 1;
    // The new project has a new structure, new servers and a new view.
    link.clearKalvoServers();
    link.ActivateKalvoApp();
    return open;
}

bool PrepareModelProject(bool is3D) {
    ECKalvo& link = gKalvo();
    const int32_t wanted = is3D ? host::ProjectType::Frame3D : host::ProjectType::PlaneFrame;
    if (link.IsKalvoOpen() && link.GetKalvoProject()->Type() != wanted) return NewModelProject(is3D);
    const bool open = link.IsKalvoOpen();
    state().gNextBarNumber = 1;
    if (open) link.GetKalvoStructure()->Clear();
    link.ActivateKalvoApp();
    return open;
}

int32_t AddNode(const std::vector<double>& point) {
    State& s = state();
    if (!s.gStructureCache) return 0;
    if (point.size() < 3) throw core::IndexError("A node needs three coordinates");
    const host::Point& offset = s.gInsertionPoint;
    return s.gStructureCache->AddNode(point[0] + offset.x, point[1] + offset.y, point[2] + offset.z);
}

int32_t AddBar(int32_t node1, int32_t node2, double gamma) {
    State& s = state();
    if (node1 <= 0 || node2 <= 0 || !s.gStructureCache) return 0;
    const int32_t number = s.gNextBarNumber;
    s.gStructureCache->AddBar(number, node1, node2, "", "", gamma);
    ++s.gNextBarNumber;
    return number;
}

bool AppendTableColumnToList(std::string& list, const BayTable& table, int16_t pos, int16_t n) {
    for (int32_t frame = 0; frame < n; ++frame) {
        if (const int32_t entry = table(pos, frame); entry > 0) hostlink::AppendToList(list, entry);
    }
    return false;
}

bool SetupModelView(bool is3D) {
    const auto view = gKalvo().GetKalvoView();
    if (!view) return false;
    view->SetProjection(is3D ? host::ViewProjection::Axonometric : host::ViewProjection::Plane);
    if (!std::exchange(state().gViewSetUp, true)) {
        using namespace host::DisplayAttribute;
        for (int32_t attribute : {Releases, SectionNames, Supports, MemberTypes}) view->SetDisplayParam(attribute, true);
    }
    view->Redraw(1);
    return true;
}

int32_t CreateContourObject(double x1, double z1, double x2, double z2, double y1, double y2) {
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    if (!objects) return 0;
    const host::Point& o = state().gInsertionPoint;
    const int32_t number = objects->NextFreeNumber();
    objects->CreateContour(number, {{x1 + o.x, y1 + o.y, z1 + o.z},
                                    {x1 + o.x, y2 + o.y, z1 + o.z},
                                    {x2 + o.x, y2 + o.y, z2 + o.z},
                                    {x2 + o.x, y1 + o.y, z2 + o.z}});
    return number;
}

std::string GetBarSectionName(int32_t bar) {
    const auto bars = gKalvo().GetKalvoBarServer();
    if (!bars || !bars->Exists(bar)) return "";
    return bars->Get(bar).LabelName(host::LabelKind::Section);
}

namespace {

// The objects of a selection kind that a list text names; none without a structure.
std::optional<host::Selection> Listed(int32_t kind, const std::string& list) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return std::nullopt;
    host::Selection listed = structure->Selections().Create(kind);
    listed.ReadText(list);
    return listed;
}

}  // namespace

// A sub-model cut keeps a few bars of many: the host deletes the rest in one pass, without a list
// of every other number.
bool DeleteBars(const std::string& list) {
    const auto kept = Listed(host::SelectionKind::Bars, list);
    if (!kept) return false;
    gKalvo().GetKalvoBarServer()->DeleteAllBut(*kept);
    return true;
}

bool DeleteNodes(const std::string& list) {
    const auto kept = Listed(host::SelectionKind::Nodes, list);
    if (!kept) return false;
    gKalvo().GetKalvoNodeServer()->DeleteAllBut(*kept);
    return true;
}

void ParentToHostWindow(ui::Form& window, bool keepFree) {
    if (keepFree) return;
    if (const auto app = gKalvo().GetKalvoApplication()) {
        ui::Services::Windows().SetParent(window.hWnd(), static_cast<uintptr_t>(app->MainWindow().Handle()));
    }
}

void OwnByHostWindow(ui::Form& dialog) {
    if (const auto app = gKalvo().GetKalvoApplication()) {
        ui::Services::Windows().SetOwner(dialog.hWnd(), static_cast<uintptr_t>(app->MainWindow().Handle()));
    }
}

}  // namespace RKalvo
