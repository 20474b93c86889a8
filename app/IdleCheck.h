#pragma once
#include <cstdint>

#include "SettingsValues.h"

namespace IdleCheck {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kMillisecondsPerMinute = 60000;
// The settings' own bounds: outside them no idle action.
constexpr int32_t kMinutesMin = SettingsValues::kMinutesMin;
constexpr int32_t kMinutesMax = SettingsValues::kMinutesMax;

// Both the idle time and the threshold are unsigned 32-bit quantities: the tick
// counter wraps after 49.7 days and the difference stays right across the wrap; the
// threshold is minutes x 60000 modulo 2^32, as the file's value gives it.
uint32_t IdleMilliseconds(uint32_t lastInputTick, uint32_t nowTick);
uint32_t ThresholdMilliseconds(int32_t minutes);
bool InRange(int32_t minutes);
bool ShouldAct(uint32_t lastInputTick, uint32_t nowTick, int32_t minutes);
// Timer ticks further apart than this mean the program did not run in between: the
// machine slept, or Modern Standby froze the desktop programs without a word to
// them. Far above the timer's period and what may hold its thread (the half-second
// settle), short enough that a short standby cannot skip the countdown.
constexpr uint32_t kTickGapMs = 15000;
// A tick this far or further "behind" now is in truth ahead of it: GetLastInputInfo's
// tick is not guaranteed to follow GetTickCount, and one a little ahead would read
// as 49.7 days idle. Far beyond the longest threshold.
constexpr uint32_t kAheadFromMs = 0x80000000u;
static_assert(static_cast<uint32_t>(kMinutesMax) * kMillisecondsPerMinute < kAheadFromMs,
              "a real idle time never reads as ahead");

// The tick the idle time counts from: the later of the last input and the last wake
// (a resume from sleep, or a gap in the timer's ticks), which counts as input. Each
// of them ahead of now counts as now. Without a wake, pass the last input twice.
uint32_t PeriodStart(uint32_t lastInputTick, uint32_t wakeTick, uint32_t nowTick);
// Whether two consecutive timer ticks lie so far apart that the program was frozen.
bool IsTickGap(uint32_t previousTick, uint32_t nowTick);
// The whole seconds left, rounded up, while the action is at most warnSeconds away
// and not yet due; 0 otherwise (no warning then: also for minutes out of range).
uint32_t WarnSecondsLeft(uint32_t lastInputTick, uint32_t nowTick, int32_t minutes, int32_t warnSeconds);

}  // namespace IdleCheck
