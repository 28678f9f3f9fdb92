#pragma once
// Clock controls shared by the platform's own modules and the test seams.
#include <cstdint>

namespace platform::detail {

bool VirtualClockActive();
void UseVirtualClock(std::uint32_t start);
// Back to the real clock; offset shifts its readings (to test wrap-around).
void UseRealClock(std::uint32_t offset);
void AdvanceVirtualClock(std::uint32_t ms);

}  // namespace platform::detail
