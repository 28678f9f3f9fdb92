#pragma once
// The game clock: elapsed battle time and the turn countdown, both blind to
// stalls of more than a second. Times are milliseconds of the platform
// clock, differences taken with 32-bit wrap-around.
#include <cstdint>

struct GClockStateRecord {
  std::uint32_t base;
  std::uint32_t lastTick;
  std::uint32_t stopMark;            // kGClockNone while the clock runs
  std::uint32_t countdownDeadline;   // kGClockNone while no countdown runs
  int startedFlag;                   // 0 until the first StartGClock, then -1
};

constexpr std::uint32_t kGClockNone = 0xFFFFFFFFu;

extern GClockStateRecord GClockState;

void StartGClock();
void UpdateGClock();
void StopGClock();
int GetGClock();
void SetGCountdown(int seconds);
int GetGCountdown();
