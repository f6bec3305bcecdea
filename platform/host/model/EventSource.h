#pragma once

#include <functional>
#include <map>

namespace host {

// An event of the host that clients listen to, such as a preferences dialog closed with OK.
// Handlers run in the order they subscribed. A handler may subscribe or unsubscribe handlers while
// the event is raised: one unsubscribed then is not called, one subscribed then waits for the next
// event. An error raised by a handler ends the raising and reaches the raiser.
class EventSource {
public:
    // Answers the subscription's number, for Unsubscribe.
    int Subscribe(std::function<void()> handler);
    // Nothing when the number subscribes nothing (any more).
    void Unsubscribe(int subscription);
    void Raise() const;
    // Runs a step the host takes before it tells its clients (such as saving the settings the
    // user accepted), then raises the event even when the step failed, and then raises the step's
    // error to the caller. Nothing is run for an empty step.
    void RaiseAfter(const std::function<void()>& step) const;

private:
    int nextSubscription_ = 1;
    std::map<int, std::function<void()>> handlers_;
};

}  // namespace host
