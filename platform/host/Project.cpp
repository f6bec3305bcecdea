#include "platform/host/Project.h"

#include "platform/host/Codes.h"
#include "platform/host/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

Project::Project(const Application& owner)
    : owner_(owner), type_(ProjectType::PlaneFrame), model_(std::make_shared<detail::StructureModel>(*this)),
      views_(std::make_unique<ViewManager>(*this)) {}

Project::~Project() = default;

void Project::NewProject(int32_t type) {
    if (type != ProjectType::PlaneFrame && type != ProjectType::Frame3D) {
        throw core::HostError("The host has no project type " + std::to_string(type));
    }
    type_ = type;
    model_ = std::make_shared<detail::StructureModel>(*this);
    views_->Reset();
}

host::Structure Project::Structure() const { return host::Structure(model_); }

}  // namespace host
