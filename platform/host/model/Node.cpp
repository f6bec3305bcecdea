/*
 * Reads a node's number, position and support name through a handle, looking the node up again on
 * each call.
 */
#include "platform/host/model/Node.h"

#include "platform/host/model/StructureModel.h"

namespace host {

Node::Node(std::weak_ptr<detail::StructureModel> model, int32_t number, uint64_t stamp)
    : model_(std::move(model)), number_(number), stamp_(stamp) {}

// The stamp is passed with the number so that a later node reusing the number is not taken for
// this one.
const detail::NodeData& Node::Data() const {
    return detail::LockItem(model_, &detail::StructureModel::nodes, number_, stamp_, "node");
}

int32_t Node::Number() const { return Data().number; }
double Node::X() const { return Data().position.x; }
double Node::Y() const { return Data().position.y; }
double Node::Z() const { return Data().position.z; }
std::string Node::SupportName() const { return detail::Lock(model_)->names.Text(Data().support); }

}  // namespace host
