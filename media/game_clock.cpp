/*
 * Derives elapsed time and countdown from stored marks of one clock instead of counting.
 * StartGClock sets the marks and clears the countdown, so SetGCountdown has to come after it.
 * UpdateGClock must run at least once a second, or ordinary time is cut out as a stall.
 */
#include "media/game_clock.h"

#include "platform/clock.h"

GClockStateRecord GClockState = {0, 0, 0, 0, 0};

namespace {

constexpr std::uint32_t kStallMs = 1000;

}  // namespace

void StartGClock() {
  const std::uint32_t now = platform::NowMs();
  GClockState.base = now;
  GClockState.lastTick = now;
  GClockState.stopMark = kGClockNone;
  GClockState.countdownDeadline = kGClockNone;
  GClockState.startedFlag = -1;
}

void UpdateGClock() {
  const std::uint32_t now = platform::NowMs();
  const std::uint32_t gap = now - GClockState.lastTick;
  // Before the first start lastTick is 0, and the flag keeps that gap from counting as a stall. A
  // jump from 5000 to 8000 moves base by 3000.
  if (GClockState.startedFlag == -1 && gap > kStallMs) {
    // The whole stall is cut out of game time and the countdown.
    if (GClockState.stopMark == kGClockNone) GClockState.base += gap;
    if (GClockState.countdownDeadline != kGClockNone) GClockState.countdownDeadline += gap;
  }
  GClockState.lastTick = now;
}

void StopGClock() { GClockState.stopMark = platform::NowMs(); }

int GetGClock() {
  const std::uint32_t end = GClockState.stopMark != kGClockNone ? GClockState.stopMark : platform::NowMs();
  return static_cast<int>(end - GClockState.base);
}

void SetGCountdown(int seconds) {
  GClockState.countdownDeadline = platform::NowMs() + static_cast<std::uint32_t>(seconds) * 1000u;
}

// Goes negative once the deadline has passed.
int GetGCountdown() { return static_cast<int>(GClockState.countdownDeadline - platform::NowMs()); }
