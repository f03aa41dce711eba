/*
 * Serves one process-wide time in milliseconds, read either from the steady clock or from a
 * counter that moves on only through AdvanceVirtualClock.
 */
#include "platform/virtual_clock.h"

#include <atomic>
#include <chrono>

#include "platform/console.h"

namespace platform {
namespace {

std::atomic<bool> virtualOn{false};
std::atomic<int64_t> virtualMs{0};
const auto processStart = std::chrono::steady_clock::now();

}  // namespace

namespace detail {

void UseVirtualClock(int64_t startMs) {
    // The start time is stored before the flag, so a reader that sees virtual mode on also sees
    // its start.
    virtualMs = startMs;
    virtualOn = true;
}

bool VirtualClockOn() { return virtualOn; }

void AdvanceVirtualClock(int64_t ms) {
    if (ms > 0) virtualMs += ms;
}

int64_t RealElapsedMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 processStart)
        .count();
}

}  // namespace detail

int64_t ElapsedMs() { return virtualOn ? virtualMs.load() : detail::RealElapsedMs(); }

}  // namespace platform
