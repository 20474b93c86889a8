#pragma once
#include <windows.h>

namespace MonitorPower {

// kSend: at once, on this thread. kPost: on hWnd's thread, when it next reads its
// queue; for a thread with hooks to answer, which the power-off would keep waiting.
enum How { kSend, kPost };

// Turns the monitors off through hWnd, a window of ours: the system's default
// handling of SC_MONITORPOWER does it, whichever window is sent it.
void TurnOff(HWND hWnd, How how = kSend);

}  // namespace MonitorPower
