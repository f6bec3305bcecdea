#pragma once

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/EngineMethods.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/SectionCatalog.h"
#include "platform/host/model/Structure.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host::detail {
class StructureModel;
}

namespace host {

// The application as the object model and the engines read it: its preferences and language and
// its databases. The host application (host::Application) is the one that runs.
class ApplicationContext {
public:
    virtual const ApplicationPreferences& Preferences() const = 0;
    // The language of the host's own texts and of the supports of a new structure.
    virtual int32_t InterfaceLanguage() const = 0;
    // The active section databases.
    virtual const SectionCatalog& Sections() const = 0;
    // The material database; the project preferences list its names.
    virtual const MaterialCatalog& Materials() const = 0;

protected:
    ApplicationContext() = default;
    ~ApplicationContext() = default;
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;
};

// The project as the object model and the engines read it: its type, preferences and file, its
// current structure and the application it belongs to. host::Project adds what the host
// application composes into it: the engines, the views, the model file.
class ProjectContext {
public:
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // 1 plane frame, 4 3D frame.
    int32_t Type() const { return type_; }

    ProjectPreferences& Preferences() { return preferences_; }
    const ProjectPreferences& Preferences() const { return preferences_; }

    const ApplicationContext& Owner() const { return owner_; }

    // The project's file: its full path and its name; "" before a save or an open, and after a new
    // project.
    const std::string& FilePath() const { return filePath_; }
    std::string FileName() const;

    host::Structure Structure() const;

    // The engines' work that the object model's handles and the other engines ask for.
    const detail::EngineMethods& Engines() const { return engines_; }

protected:
    ProjectContext(const ApplicationContext& owner, int32_t type, detail::EngineMethods engines);
    ~ProjectContext();

    const ApplicationContext& owner_;
    const detail::EngineMethods engines_;
    int32_t type_;
    ProjectPreferences preferences_;
    std::shared_ptr<detail::StructureModel> model_;
    std::string filePath_;
};

}  // namespace host
