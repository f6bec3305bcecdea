#include "platform/host/Application.h"

namespace host {

Application::Application()
    : sections_(std::make_shared<EmptySectionCatalog>()), project_(std::make_unique<host::Project>(*this)) {}

void Application::SetSections(std::shared_ptr<const SectionCatalog> catalog) {
    sections_ = catalog ? std::move(catalog) : std::make_shared<EmptySectionCatalog>();
}

}  // namespace host
