#include "framework/forms/clRTimer.h"

#include "platform/ui/Services.h"

#include <chrono>
#include <utility>

clRTimer::clRTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {
    Restart();
    SetInterval(kInterval);
    wired_ = true;
}

clRTimer::~clRTimer() { StopTimer(); }

void clRTimer::Restart() {
    ui::TickTimer& timer = ui::Services::Timer();
    timer.Stop();
    if (enabled_ && !stopped_) timer.Start(std::chrono::milliseconds(interval_), [this] { OnTimer(); });
}

void clRTimer::SetInterval(int32_t interval) {
    interval_ = interval;
    Restart();
}

void clRTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void clRTimer::OnTimer() {
    if (wired_ && !stopped_ && onTick_) onTick_();
}

void clRTimer::StopTimer() {
    if (stopped_) return;
    stopped_ = true;
    wired_ = false;
    ui::Services::Timer().Stop();
}
