#pragma once
// What the action does. The settings file's Lock key holds the number, the
// settings dialog's radio buttons stand in this order, and the command line's
// switches ask for one.
enum class LockMode : int {
    // No mode asked for (a command line without /off or /lock); acting on it does nothing.
    kNone = -1,
    kMonitorOffAndBlock = 0,
    kMonitorOff = 1,
    kBlock = 2,
};
// The modes a setting may hold: 0 up to before this.
constexpr int kLockModeCount = 3;
