#include "platform/analysis/FrameModel.h"

namespace analysis {

int32_t FrameModel::AddNode(const Vec3& position) {
    nodes.push_back(Node{position});
    return static_cast<int32_t>(nodes.size()) - 1;
}

int32_t FrameModel::AddElement(const Element& element) {
    elements.push_back(element);
    return static_cast<int32_t>(elements.size()) - 1;
}

void FrameModel::SetSupport(int32_t node, const Support& support) {
    if (supports.size() < nodes.size()) supports.resize(nodes.size());
    supports.at(static_cast<size_t>(node)) = support;
}

}  // namespace analysis
