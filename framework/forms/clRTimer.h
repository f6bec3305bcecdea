#pragma once

#include <cstdint>
#include <functional>

// The application tick: every 500 ms it calls the handler given (the wizard's watch over the host),
// through the toolkit's tick service. One lives from start-up to the end of the program.
class clRTimer {
public:
    static constexpr int32_t kInterval = 500;

    explicit clRTimer(std::function<void()> onTick);
    ~clRTimer();
    clRTimer(const clRTimer&) = delete;
    clRTimer& operator=(const clRTimer&) = delete;

    // Milliseconds; a running tick goes on at the new interval.
    void SetInterval(int32_t interval);
    void SetEnabled(bool enabled);
    int32_t GetInterval() const { return interval_; }
    // One tick: calls the handler once the tick is wired.
    void OnTimer();
    // Ends the tick for good.
    void StopTimer();

private:
    void Restart();

    std::function<void()> onTick_;
    int32_t interval_ = 1000;
    bool enabled_ = true;
    bool wired_ = false;
    bool stopped_ = false;
};
