#pragma once

#include "platform/host/model/PlanarObject.h"
#include "platform/host/model/Point.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// The planar objects of a structure (a handle; see Node). Bars and planar objects share one
// number space.
class ObjectServer {
public:
    ObjectServer() = default;
    explicit ObjectServer(std::weak_ptr<detail::StructureModel> model);

    // One more than the highest number of any bar or planar object; 1 in an empty structure.
    int32_t NextFreeNumber() const;
    // A planar object bounded by a contour of at least three points; HostError when the number is
    // below 1 or taken by a bar or an object, or a point is not finite.
    PlanarObject CreateContour(int32_t number, const std::vector<Point>& contour) const;

    bool Exists(int32_t number) const;
    // HostError when there is no such object.
    PlanarObject Get(int32_t number) const;
    int32_t Count() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
