#pragma once
#include <windows.h>

namespace MonitorPower {

// Turns the monitors off through hWnd, a window of ours: the system's default
// handling of SC_MONITORPOWER does it, whichever window is sent it.
void TurnOff(HWND hWnd);

}  // namespace MonitorPower
