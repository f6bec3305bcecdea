#include "platform/host/model/ProjectContext.h"

#include "platform/host/model/StructureModel.h"

#include <filesystem>

namespace host {

// The application's preferences are not read yet when it makes its project: it makes a new
// structure once they are.
ProjectContext::ProjectContext(const ApplicationContext& owner, int32_t type, detail::EngineMethods engines)
    : owner_(owner), engines_(engines), type_(type), model_(std::make_shared<detail::StructureModel>(*this, ApplicationPreferences::kEnglish)) {}

ProjectContext::~ProjectContext() = default;

std::string ProjectContext::FileName() const { return std::filesystem::path(filePath_).filename().string(); }

host::Structure ProjectContext::Structure() const { return host::Structure(model_); }

}  // namespace host
