#pragma once

#include "platform/host/MainWindow.h"
#include "platform/host/Project.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/NoteItem.h"
#include "platform/host/model/SectionCatalog.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

// The host application: its state flags, its one project, its main window, its preferences and
// folders, its section and material databases, its add-ins (the design server) and its object
// factory. The object model and the engines read it as an ApplicationContext.
class Application : public ApplicationContext {
public:
    // Starts the host: reads its preferences file and loads the section databases and the material
    // database of its configuration folder. What cannot be read is left out and reported by
    // StartupProblems(); the host starts all the same.
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // A client attaches only to a visible host.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // False while a client writes a model: the host then takes no input from its user.
    bool Interactive() const { return interactive_; }
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    // Four dot-separated parts, "25.0.0.1"; its first two parts are the version the shipped
    // parameter store carries.
    const std::string& VersionText() const { return versionText_; }
    void SetVersionText(std::string text) { versionText_ = std::move(text); }

    // True hands the host back to its user: it stays open when its client ends.
    bool UserControl() const { return userControl_; }
    void SetUserControl(bool userControl) { userControl_ = userControl; }

    // The same object for the application's whole life.
    host::Project& Project() { return *project_; }
    const host::Project& Project() const { return *project_; }

    host::MainWindow& MainWindow() { return mainWindow_; }
    const host::MainWindow& MainWindow() const { return mainWindow_; }

    ApplicationPreferences& Preferences() { return *preferences_; }
    const ApplicationPreferences& Preferences() const override { return *preferences_; }
    int32_t InterfaceLanguage() const override;

    // The active section databases: those of the configuration folder at the start.
    const SectionCatalog& Sections() const override { return *sections_; }
    void SetSections(std::shared_ptr<const SectionCatalog> catalog);

    // The material database: that of the configuration folder at the start. The project
    // preferences list its names.
    const MaterialCatalog& Materials() const override { return project_->Preferences().Materials(); }
    void SetMaterials(std::shared_ptr<const MaterialCatalog> catalog);

    // The add-in of a name: the design server "KDimServer" of the project's current structure.
    // HostError for a name the host does not know.
    DesignServer AddIn(std::string_view name) const;

    // The object factory: a rich-text object (kind 40); HostError for another kind.
    RichText CreateObject(int32_t kind) const;

    // What the host could not read when it started (its preferences file, a section or material
    // database), one message each; the host's main window shows them to its user.
    const std::vector<std::string>& StartupProblems() const { return startupProblems_; }

private:
    void LoadDatabases();

    bool visible_ = true;
    bool interactive_ = true;
    bool userControl_ = false;
    std::string versionText_ = "25.0.0.1";
    host::MainWindow mainWindow_;
    std::shared_ptr<const SectionCatalog> sections_;
    std::unique_ptr<host::Project> project_;
    std::unique_ptr<ApplicationPreferences> preferences_;
    std::vector<std::string> startupProblems_;
};

}  // namespace host
