/*
 * Numbers, creates and looks up planar objects in the structure model. Each call locks the weak
 * model reference anew, so a server does not keep the model alive. The handles it returns refer to
 * the data shared with the model's map, not to copies. NextFreeNumber reserves nothing: a number
 * is taken only once CreateContour has stored an object under it.
 */
#include "platform/host/model/ObjectServer.h"

#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <limits>

namespace host {

ObjectServer::ObjectServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

int32_t ObjectServer::NextFreeNumber() const {
    const auto model = detail::Lock(model_);
    int32_t highest = model->bars.Highest();
    // The last key is the highest because the map runs in ascending order. With bars up to 7 and
    // objects up to 12 the answer is 13, and gaps below are not filled.
    if (!model->objects.empty()) highest = std::max(highest, model->objects.rbegin()->first);
    // Tested before the addition, since adding 1 to the largest int32_t is undefined behaviour.
    if (highest == std::numeric_limits<int32_t>::max()) throw core::HostError("The structure has no object number left");
    return highest + 1;
}

PlanarObject ObjectServer::CreateContour(int32_t number, const std::vector<Point>& contour) const {
    const auto model = detail::Lock(model_);
    if (number < 1) throw core::HostError("Object numbers start at 1, not " + std::to_string(number));
    if (model->BarOrObjectNumberTaken(number)) {
        throw core::HostError("Number " + std::to_string(number) + " is already taken by a bar or an object");
    }
    if (contour.size() < 3) throw core::HostError("A planar object needs a contour of at least three points");
    // The last of the checks, all of which come before the insertion, so a rejected contour leaves
    // the model as it was.
    for (const Point& p : contour) detail::CheckFinite(p);
    auto data = std::make_shared<detail::ObjectData>();
    data->number = number;
    data->contour = contour;
    model->objects.emplace(number, data);
    model->Changed();
    return PlanarObject(model_, data);
}

bool ObjectServer::Exists(int32_t number) const { return detail::Lock(model_)->objects.contains(number); }

PlanarObject ObjectServer::Get(int32_t number) const {
    const auto model = detail::Lock(model_);
    const auto found = model->objects.find(number);
    if (found == model->objects.end()) throw core::HostError("There is no planar object " + std::to_string(number));
    return PlanarObject(model_, found->second);
}

int32_t ObjectServer::Count() const { return static_cast<int32_t>(detail::Lock(model_)->objects.size()); }

}  // namespace host
