/*
 * Reads and edits one planar object through weak references to its model and its data. Members
 * reach the object through Data(), which locks it anew on each call, so a handle does not keep the
 * object alive. The getters return copies, so editing a returned contour does not alter the
 * object.
 */
#include "platform/host/model/PlanarObject.h"

#include "platform/host/model/LabelKindName.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

PlanarObject::PlanarObject(std::weak_ptr<detail::StructureModel> model, std::weak_ptr<detail::ObjectData> data)
    : model_(std::move(model)), data_(std::move(data)) {}

std::shared_ptr<detail::ObjectData> PlanarObject::Data() const { return detail::LockElement(data_, "planar object"); }

int32_t PlanarObject::Number() const { return Data()->number; }

std::vector<Point> PlanarObject::Contour() const { return Data()->contour; }

std::string PlanarObject::MainPartLabel() const { return Data()->mainPartLabel; }

void PlanarObject::SetMainPartLabel(int32_t kind, std::string_view name) const {
    const auto object = Data();
    if (kind != LabelKind::Cladding) {
        throw core::HostError("A planar object cannot take a " + LabelKindName(kind));
    }
    const auto model = detail::Lock(model_);
    // The returned label is not used. The call comes before the name is stored, so the object
    // keeps its old label if it throws.
    model->StoredLabel(kind, name);
    model->Changed();
    object->mainPartLabel = std::string(name);
}

bool PlanarObject::MainPartFlag() const { return Data()->mainPartFlag; }

void PlanarObject::SetMainPartFlag(bool on) const { Data()->mainPartFlag = on; }

// The pointer is dropped; the lock taken inside Data() is the whole check.
void PlanarObject::Update() const { Data(); }

}  // namespace host
