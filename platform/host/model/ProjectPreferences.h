#pragma once

#include "platform/host/model/EventSource.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/UnitManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The settings of a project that outlive its models: a new project keeps them. The current code
// of each code kind (0 design, 1 connection, 6 snow and wind, 7 seismic, 9 combinations), the
// materials and the default material, the display units; and the event of the host's project
// preferences dialog closed with OK.
class ProjectPreferences {
public:
    // The codes of a new session: design and combinations "CM66", snow and wind
    // "NV65 / N84 Mod. 96", connection "CM66"; no seismic code.
    ProjectPreferences();
    ProjectPreferences(const ProjectPreferences&) = delete;
    ProjectPreferences& operator=(const ProjectPreferences&) = delete;

    // Makes the code of that name current for the kind; answers True.
    bool SetCurrentCode(int32_t kind, std::string_view name);
    // "" while the kind has no current code.
    std::string CurrentCode(int32_t kind) const;
    // Every kind that has a current code, with its name.
    const std::map<int32_t, std::string>& Codes() const { return codes_; }
    // Replaces every current code (a model file opened).
    void SetCodes(std::map<int32_t, std::string> codes) { codes_ = std::move(codes); }

    // The names of the material database for a list kind (1 steel), in its order; HostError for
    // another list kind.
    std::vector<std::string> MaterialNames(int32_t listKind) const;
    // The default material of a material kind (1 steel): the one set, else the first of the
    // material database ("" when it has none); HostError for another material kind.
    std::string DefaultMaterialName(int32_t materialKind) const;
    // What the host's dialog does when the user picks the default material.
    void SetDefaultMaterialName(int32_t materialKind, std::string_view name);

    // The material database (empty until the application gives it one).
    const MaterialCatalog& Materials() const { return *materials_; }
    void SetMaterials(std::shared_ptr<const MaterialCatalog> materials);

    UnitManager& Units() { return units_; }
    const UnitManager& Units() const { return units_; }

    // The event OnDialogOK: the user closed the host's project preferences dialog with OK.
    int Subscribe(std::function<void()> handler) { return dialogOK_.Subscribe(std::move(handler)); }
    void Unsubscribe(int subscription) { dialogOK_.Unsubscribe(subscription); }
    // What the host does on that OK: it saves its settings (see SetSaveSettings), then raises the
    // event; a failed save is raised to the caller after the handlers ran.
    void RaiseDialogOK();
    // How the application saves the settings it keeps for the next session (the units).
    void SetSaveSettings(std::function<void()> save) { saveSettings_ = std::move(save); }

private:
    static void CheckMaterialKind(int32_t kind, const char* what);

    std::map<int32_t, std::string> codes_;
    std::string defaultMaterial_;
    std::shared_ptr<const MaterialCatalog> materials_;
    UnitManager units_;
    EventSource dialogOK_;
    std::function<void()> saveSettings_;
};

}  // namespace host
