#pragma once

#include "platform/host/ProjectPreferences.h"
#include "platform/host/Structure.h"
#include "platform/host/View.h"

#include <cstdint>
#include <memory>

namespace host::detail {
class StructureModel;
}

namespace host {

class Application;

// The host's one project. It stays the same object across new projects: a new project replaces
// its structure (whose old handles then raise HostError) and keeps its preferences. Model files,
// the print engine, the calculation engine and the table factory will attach
// here.
class Project {
public:
    explicit Project(const Application& owner);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // 1 plane frame, 4 3D frame.
    int32_t Type() const { return type_; }
    // Starts a new, empty project of a type (1 or 4; HostError otherwise).
    void NewProject(int32_t type);
    bool IsActive() const { return true; }

    host::Structure Structure() const;
    ProjectPreferences& Preferences() { return preferences_; }
    const ProjectPreferences& Preferences() const { return preferences_; }

    const Application& Owner() const { return owner_; }

    // The views of the structure; a new project closes them.
    ViewManager& Views() { return *views_; }

private:
    const Application& owner_;
    int32_t type_;
    ProjectPreferences preferences_;
    std::shared_ptr<detail::StructureModel> model_;
    std::unique_ptr<ViewManager> views_;
};

}  // namespace host
