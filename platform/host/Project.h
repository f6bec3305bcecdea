#pragma once

#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/model/NoteItem.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/View.h"
#include "platform/host/notes/PrintEngine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host::detail {
class StructureModel;
}

namespace host {

class Application;

// The host's one project. It stays the same object across new projects: a new project replaces
// its structure (whose old handles then raise HostError) and keeps its preferences. It composes
// the engines: it owns the calculation and print engines and the views, and gives the object model
// each engine's methods (ProjectContext::Engines).
class Project : public ProjectContext {
public:
    explicit Project(const Application& owner);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Starts a new, empty project of a type (1 or 4; HostError otherwise).
    void NewProject(int32_t type);
    bool IsActive() const { return true; }

    // Saves the project to a model file (".ktd") in one step (temporary file, then rename), and
    // from then on names it the project's file. HostError when it cannot be written; the file that
    // was there stays as it was.
    void SaveAs(const std::string& path);
    // Opens a model file: its structure replaces the current one (whose handles then raise
    // HostError) and its codes and default material become the preferences'; the display units
    // stay. A file that cannot be read or breaks the layout raises HostError and changes nothing.
    void Open(const std::string& path);

    // Told after each change of the project's file (a new project, a model file opened or saved,
    // whoever made it), so that the window's title names the file the project now has.
    void SetFileHandler(std::function<void()> handler) { fileHandler_ = std::move(handler); }

    // The calculation engine of the current structure (docs/analysis.md).
    CalculationEngine& CalcEngine() { return *calcEngine_; }

    // The views of the structure; a new project closes them.
    ViewManager& Views() { return *views_; }

    // The print engine: the same object for the application's whole life; a new project empties
    // its note, an opened model file brings its own.
    std::shared_ptr<host::PrintEngine> PrintEngine() { return printEngine_; }
    const host::PrintEngine& PrintEngine() const { return *printEngine_; }
    // The table factory: a results table of a kind (11) in a form (2).
    ResultTable CreateTable(int32_t kind, int32_t form) const { return ResultTable(kind, form); }

private:
    void FileChanged() const {
        if (fileHandler_) fileHandler_();
    }

    std::function<void()> fileHandler_;
    std::unique_ptr<ViewManager> views_;
    std::unique_ptr<CalculationEngine> calcEngine_;
    std::shared_ptr<host::PrintEngine> printEngine_;
};

}  // namespace host
