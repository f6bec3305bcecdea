#pragma once

#include "platform/host/model/Point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
struct ObjectData;
}  // namespace host::detail

namespace host {

// A planar object made from a contour, such as a cladding panel (a handle; see Node). Its number
// lies in the number space it shares with the bars.
class PlanarObject {
public:
    PlanarObject() = default;
    PlanarObject(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::ObjectData> data);

    int32_t Number() const;
    std::vector<Point> Contour() const;

    // The label of its main part: only the cladding kind (21) applies to it.
    std::string MainPartLabel() const;
    void SetMainPartLabel(int32_t kind, std::string_view name) const;
    bool MainPartFlag() const;
    void SetMainPartFlag(bool on) const;
    // Settings take effect at once; Update only confirms that the object still exists, for callers
    // that follow the host's edit-then-update order.
    void Update() const;

private:
    std::shared_ptr<detail::ObjectData> Data() const;

    std::weak_ptr<detail::StructureModel> model_;
    std::weak_ptr<detail::ObjectData> data_;
};

}  // namespace host
