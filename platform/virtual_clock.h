#pragma once
// The program's clock. A headless run keeps virtual time that only key-script waits,
// timed key waits and sleeps move on, so delays cost no real time.
#include <cstdint>

namespace platform::detail {

// Switches ElapsedMs() to virtual time starting at startMs.
void UseVirtualClock(int64_t startMs);
bool VirtualClockOn();
void AdvanceVirtualClock(int64_t ms);
// Monotonic milliseconds since the process started, whatever the mode.
int64_t RealElapsedMs();

}  // namespace platform::detail
