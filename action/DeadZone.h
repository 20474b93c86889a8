#pragma once
#include <cstdint>

// The wake guard's measure of a pointer that drifts while the monitor is off. The
// anchor and every point are in one coordinate system, the low-level mouse hook's
// (per-monitor-aware screen coordinates: the monitor's own pixels), so a drift
// counts the same on every monitor and at every scaling.
namespace DeadZone {

// How far the moves held back since the off would have taken the pointer.
struct Travel {
    int64_t nX = 0;
    int64_t nY = 0;
};

// Adds a move to (nX, nY) to rTravel. A move held back leaves the pointer at the
// anchor, so each one is a step from it; slow moves in small steps add up to the
// user's own. True while the travel stays within nRadius, its edge included.
bool Step(Travel& rTravel, int32_t nAnchorX, int32_t nAnchorY, int32_t nX, int32_t nY, int32_t nRadius);

}  // namespace DeadZone
