// The clock under frame timing and the millisecond timer: the steady system
// clock, or one a test drives (engine_testing.h).

#include <chrono>
#include <thread>

#include "engine_core.h"
#include "platform/engine_testing.h"
#include "platform/os.h"

namespace {

bool manualClock = false;
double manualNow = 0;

double realNow() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

}  // namespace

double clockNow() {
    return manualClock ? manualNow : realNow();
}

void clockWaitUntil(double milliseconds) {
    if (manualClock) {
        if (milliseconds > manualNow) manualNow = milliseconds;
        return;
    }
    // Sleep most of the way, then yield for the last stretch: sleeps overrun
    // by up to a millisecond or so.
    for (;;) {
        double left = milliseconds - realNow();
        if (left <= 0) return;
        if (left > 2.0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<long>((left - 1.5) * 1000)));
        } else {
            std::this_thread::yield();
        }
    }
}

void useManualClock(bool manual) {
    if (manual && !manualClock) manualNow = realNow();
    manualClock = manual;
}

void advanceTestClock(double milliseconds) {
    if (manualClock && milliseconds > 0) manualNow += milliseconds;
}

std::uint32_t systemMilliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(clockNow()));
}
