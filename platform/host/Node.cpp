#include "platform/host/Node.h"

#include "platform/host/StructureModel.h"

namespace host {

Node::Node(std::weak_ptr<detail::NodeData> data) : data_(std::move(data)) {}

std::shared_ptr<detail::NodeData> Node::Data() const { return detail::LockElement(data_, "node"); }

int32_t Node::Number() const { return Data()->number; }
double Node::X() const { return Data()->position.x; }
double Node::Y() const { return Data()->position.y; }
double Node::Z() const { return Data()->position.z; }
std::string Node::SupportName() const { return Data()->support; }

}  // namespace host
