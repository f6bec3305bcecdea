/*
 * Grows a frame model by appending, so a returned index is the item's position in its vector, and
 * derives the sorted node pairs its elements join.
 */
#include "platform/analysis/FrameModel.h"

#include <algorithm>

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
    // Nodes added since the last call get free supports here; at() throws for a node not yet
    // added.
    if (supports.size() < nodes.size()) supports.resize(nodes.size());
    supports.at(static_cast<size_t>(node)) = support;
}

std::vector<std::array<int32_t, 2>> NodeGraph(const FrameModel& model) {
    std::vector<std::array<int32_t, 2>> edges;
    edges.reserve(model.elements.size());
    // Elements 5-2 and 2-5 both give {2, 5}, which sorting makes adjacent for unique.
    for (const Element& e : model.elements) edges.push_back({std::min(e.nodeI, e.nodeJ), std::max(e.nodeI, e.nodeJ)});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

}  // namespace analysis
