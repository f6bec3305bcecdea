#include "platform/host/model/EventSource.h"

#include <exception>
#include <vector>

namespace host {

int EventSource::Subscribe(std::function<void()> handler) {
    const int subscription = nextSubscription_++;
    handlers_.emplace(subscription, std::move(handler));
    return subscription;
}

void EventSource::Unsubscribe(int subscription) { handlers_.erase(subscription); }

void EventSource::Raise() const {
    std::vector<int> subscriptions;
    subscriptions.reserve(handlers_.size());
    for (const auto& [subscription, handler] : handlers_) subscriptions.push_back(subscription);
    for (int subscription : subscriptions) {
        const auto found = handlers_.find(subscription);
        if (found == handlers_.end()) continue;  // unsubscribed by an earlier handler
        // A copy, so that a handler unsubscribing itself does not destroy the function it runs in.
        const std::function<void()> handler = found->second;
        handler();
    }
}

}  // namespace host

namespace host {

void EventSource::RaiseAfter(const std::function<void()>& step) const {
    std::exception_ptr stepError;
    if (step) {
        try {
            step();
        } catch (...) {
            stepError = std::current_exception();
        }
    }
    Raise();
    if (stepError) std::rethrow_exception(stepError);
}

}  // namespace host
