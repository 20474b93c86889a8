#include "MonitorPower.h"

namespace {
// SC_MONITORPOWER's lParam: 1 is low power, -1 on.
constexpr LPARAM kPowerOff = 2;
}

void MonitorPower::TurnOff(HWND hWnd, How how)
{
    if (how == kPost) ::PostMessageW(hWnd, WM_SYSCOMMAND, SC_MONITORPOWER, kPowerOff);
    else ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_MONITORPOWER, kPowerOff);
}
