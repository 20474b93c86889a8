#pragma once
#include <windows.h>

// The main window's own messages and timers, each object that takes some of them
// (the tray icon, switches from later starts) included: defined here together, so
// that no two of them meet.

// Messages above the dialog manager's DM_GETDEFID to DM_REPOSITION (WM_USER to
// WM_USER + 2), which the main window, a dialog, receives.
// The tray icon's notifications.
constexpr UINT WM_TRAYNOTIFY = WM_USER + 100;
// Switches a later start handed over, posted to the window itself, so that the
// sender's wait ends at once.
constexpr UINT WM_SWITCHES = WM_USER + 101;

// Timers: WM_TIMER names them in its wParam, apart from the message ids above.
namespace MainWindowTimers {
// Once a second: the idle trigger and the end of run-once mode.
constexpr UINT_PTR kOnceASecond = 1;
constexpr UINT kOnceASecondMs = 1000;
// The tray icon tried again until the shell takes it.
constexpr UINT_PTR kTrayRetry = 2;
}  // namespace MainWindowTimers
