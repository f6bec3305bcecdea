#include "platform/host/Application.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/SectionDatabases.h"

#include "platform/core/Error.h"

namespace host {

Application::Application()
    : sections_(std::make_shared<EmptySectionCatalog>()),
      project_(std::make_unique<host::Project>(*this)),
      preferences_(std::make_unique<ApplicationPreferences>(project_->Preferences().Units())) {
    if (!preferences_->LoadProblem().empty()) startupProblems_.push_back(preferences_->LoadProblem());
    // The units of the project preferences are among the settings the host keeps for the next
    // session.
    project_->Preferences().SetSaveSettings([this] { preferences_->Save(); });
    // The first structure was made before the preferences were read: a new one names its supports
    // in the language they give.
    project_->NewProject(project_->Type());
    LoadDatabases();
}

int32_t Application::InterfaceLanguage() const {
    return preferences_->Language(ApplicationPreferences::kInterfaceLanguage);
}

void Application::LoadDatabases() {
    const std::string configuration = preferences_->FolderPath(ApplicationPreferences::kConfiguration);
    auto sections = std::make_shared<SectionDatabases>(configuration + "sections/");
    startupProblems_.insert(startupProblems_.end(), sections->Problems().begin(), sections->Problems().end());
    SetSections(std::move(sections));
    try {
        SetMaterials(std::make_shared<MaterialCatalog>(MaterialCatalog::Load(configuration + "materials.xml")));
    } catch (const core::Error& failure) {
        startupProblems_.push_back(failure.what());
    }
}

void Application::SetSections(std::shared_ptr<const SectionCatalog> catalog) {
    sections_ = catalog ? std::move(catalog) : std::make_shared<EmptySectionCatalog>();
}

DesignServer Application::AddIn(std::string_view name) const {
    if (name != kDesignServerName) throw core::HostError("The host has no add-in named \"" + std::string(name) + "\"");
    return DesignServer(project_->Structure());
}

void Application::SetMaterials(std::shared_ptr<const MaterialCatalog> catalog) {
    project_->Preferences().SetMaterials(std::move(catalog));
}

RichText Application::CreateObject(int32_t kind) const {
    if (kind != ObjectKind::RichText) throw core::HostError("The host's object factory makes no object of kind " + std::to_string(kind));
    return RichText();
}

}  // namespace host
