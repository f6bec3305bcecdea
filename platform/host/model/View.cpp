/*
 * Keeps a view's settings in a shared ViewData that the manager holds and the View handles only
 * watch through a weak pointer. The handle's members reach the data through Data(), so once the
 * manager drops it in Close they raise HostError. A change is written to the data first and then
 * announced through the owner's Notify, which calls the subscribed listeners with the view's
 * number.
 */
#include "platform/host/model/View.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/ProjectContext.h"

#include "platform/core/Error.h"

#include <vector>

namespace host::detail {

struct ViewData {
    ViewManager* owner = nullptr;
    int32_t number = 1;
    int32_t projection = ViewProjection::Axonometric;
    // An attribute with no entry is off, just like one stored as false.
    std::map<int32_t, bool> attributes;
    int32_t redraws = 0;
};

}  // namespace host::detail

namespace host {

View::View(std::weak_ptr<detail::ViewData> data) : data_(std::move(data)) {}

// Hands out a shared pointer, so the data stays alive to the end of the calling member even when a
// listener closes the view during Notify.
std::shared_ptr<detail::ViewData> View::Data() const {
    if (std::shared_ptr<detail::ViewData> data = data_.lock()) return data;
    throw core::HostError("The view was closed, or a new project replaced it");
}

int32_t View::Number() const { return Data()->number; }

int32_t View::Projection() const { return Data()->projection; }

void View::SetProjection(int32_t projection) const {
    const auto data = Data();
    if (projection != ViewProjection::Plane && projection != ViewProjection::Axonometric) {
        throw core::HostError("The view has no projection " + std::to_string(projection));
    }
    if (data->projection == projection) return;
    data->projection = projection;
    data->owner->Notify(data->number);
}

PrintableItem View::Item() const {
    const auto data = Data();
    NoteItem item;
    item.kind = NoteItemKind::ViewPicture;
    item.projection = data->projection;
    item.display = data->attributes;
    return PrintableItem(item);
}

bool View::ParamsDisplay(int32_t attribute) const {
    const auto data = Data();
    const auto found = data->attributes.find(attribute);
    return found != data->attributes.end() && found->second;
}

void View::SetParamsDisplay(int32_t attribute, bool on) const {
    const auto data = Data();
    // Makes an off entry for an attribute not set before, so switching such an attribute off ends
    // at the next line without a notification.
    bool& value = data->attributes[attribute];
    if (value == on) return;
    value = on;
    data->owner->Notify(data->number);
}

ViewSettings View::Settings() const {
    const auto data = Data();
    ViewSettings settings{data->projection, {}};
    // The map runs in ascending key order, which gives attributesOn its order: 3 on, 5 off and 7
    // on yield 3, 7.
    for (const auto& [attribute, on] : data->attributes) {
        if (on) settings.attributesOn.push_back(attribute);
    }
    return settings;
}

void View::Restore(const ViewSettings& settings) const {
    const auto data = Data();
    // Checked before the first write, so refused settings leave the view as it was.
    if (settings.projection != ViewProjection::Plane && settings.projection != ViewProjection::Axonometric) {
        throw core::HostError("The view has no projection " + std::to_string(settings.projection));
    }
    data->projection = settings.projection;
    data->attributes.clear();
    for (int32_t attribute : settings.attributesOn) data->attributes[attribute] = true;
    data->owner->Notify(data->number);
}

void View::Redraw(int32_t) const {
    const auto data = Data();
    ++data->redraws;
    data->owner->Notify(data->number);
}

int32_t View::RedrawCount() const { return Data()->redraws; }

ViewManager::ViewManager(const ProjectContext& project) : project_(project) {}

ViewManager::~ViewManager() = default;

View ViewManager::Get(int32_t number) {
    if (number != 1) throw core::HostError("The project has no view " + std::to_string(number));
    if (!first_) {
        first_ = std::make_shared<detail::ViewData>();
        first_->owner = this;
        // A new view shows the structure the way its project is drawn best.
        first_->projection =
            project_.Type() == ProjectType::PlaneFrame ? ViewProjection::Plane : ViewProjection::Axonometric;
    }
    return View(first_);
}

void ViewManager::Close(int32_t number) {
    if (number != 1 || !first_) return;
    // Dropped before the notification, so a listener that tries an old handle gets HostError, and
    // one that calls Get receives a new view.
    first_.reset();
    Notify(number);
}

void ViewManager::Reset() { Close(1); }

int32_t ViewManager::Subscribe(Listener listener) {
    const int32_t id = nextSubscription_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void ViewManager::Unsubscribe(int32_t subscription) { listeners_.erase(subscription); }

void ViewManager::Notify(int32_t viewNumber) const {
    // A copy: a listener may subscribe or unsubscribe while it is called.
    std::vector<Listener> listeners;
    // Listeners run in order of subscription; one that is removed during the round is still called
    // in it, and one added waits for the next.
    for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
    for (const Listener& listener : listeners) {
        if (listener) listener(viewNumber);
    }
}

}  // namespace host
