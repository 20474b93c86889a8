#include "CWakeGuard.h"

#include "Afx.h"
#include "LastInput.h"
#include "MonitorPower.h"

namespace {
constexpr UINT_PTR kJudgeTimer = 1;
constexpr const WCHAR* kClassName = L"VeloduskWakeGuard";

// Declared by the headers only for newer targets than ours (Vista; the display
// state from Windows 8).
constexpr WPARAM kPowerSettingChange = 0x8013;  // PBT_POWERSETTINGCHANGE
constexpr DWORD kNotifyWindowHandle = 0;        // DEVICE_NOTIFY_WINDOW_HANDLE
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr DWORD kDisplayOff = 0;
constexpr DWORD kDisplayOn = 1;
struct PowerSetting {
    GUID guid;
    DWORD cbData;
    UCHAR data[1];
};
typedef HANDLE(WINAPI* RegisterPowerProc)(HANDLE, const GUID*, DWORD);
typedef BOOL(WINAPI* UnregisterPowerProc)(HANDLE);
}  // namespace

void CWakeGuard::Begin()
{
    End();
    if (m_nDeadZone > 0) m_thread.Start();
}

void CWakeGuard::Stop()
{
    m_bStopping = true;
    CHookThread::EndLoop();
}

bool CWakeGuard::InZone(POINT pt)
{
    // A move kept from the windows leaves the pointer where it was, so each one is a
    // step from the anchor; their sum is where the pointer would be, and slow moves
    // in small steps add up to the user's own.
    m_nTravelX += pt.x - m_ptAnchor.x;
    m_nTravelY += pt.y - m_ptAnchor.y;
    const LONGLONG nX = m_nTravelX, nY = m_nTravelY, nR = m_nRadius;
    return nX * nX + nY * nY <= nR * nR;
}

LRESULT CALLBACK CWakeGuard::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWakeGuard* pThis = Running();
    if (nCode == HC_ACTION && !pThis->m_bStopping) pThis->Stop();
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK CWakeGuard::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWakeGuard* pThis = Running();
    if (nCode != HC_ACTION || pThis->m_bStopping) return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    if (wParam != WM_MOUSEMOVE || !pThis->InZone(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt)) {
        pThis->Stop();
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    // The hooks after ours see the move too: an input block counts what its own
    // hooks are called for.
    ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    ++pThis->m_nKeptMoves;
    return 1;
}

BEGIN_MESSAGE_MAP(CWakeGuard::CReportWindow, CWnd)
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcast)
    ON_TIMER_ID(kJudgeTimer, OnJudgeTimer)
END_MESSAGE_MAP()

LRESULT CWakeGuard::CReportWindow::OnPowerBroadcast(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kPowerSettingChange) return Default();
    const PowerSetting* pSetting = reinterpret_cast<const PowerSetting*>(lParam);
    if (pSetting && ::IsEqualGUID(pSetting->guid, kConsoleDisplayState) && pSetting->cbData >= sizeof(DWORD)) {
        DWORD dwState;
        ::CopyMemory(&dwState, pSetting->data, sizeof dwState);
        // The first report is the state at registration, which may still be on.
        if (dwState == kDisplayOff) m_guard.m_bReportedOff = true;
        if (dwState == kDisplayOn && m_guard.m_bReportedOff) SetTimer(kJudgeTimer, kJudgeDelayMs, nullptr);
    }
    return TRUE;
}

void CWakeGuard::CReportWindow::OnJudgeTimer()
{
    KillTimer(kJudgeTimer);
    m_guard.JudgeWake();
}

void CWakeGuard::JudgeWake()
{
    if (m_bStopping) return;
    DWORD dwInput = 0;
    LastInput::Tick(dwInput);
    if (m_nKeptMoves > 0) {
        // Where the system wakes the screen for input that no window gets.
        TurnOffAgain();
    } else if (dwInput != m_dwInputAtOff) {
        // Input the hooks never saw: Ctrl+Alt+Del, another desktop.
        Stop();
    } else if (::GetTickCount() - m_dwOffTick < kQuietWakeMs && m_nQuietOffs < kMaxQuietOffs) {
        ++m_nQuietOffs;
        TurnOffAgain();
    }
}

void CWakeGuard::TurnOffAgain()
{
    m_bReportedOff = false;
    m_nKeptMoves = 0;
    m_dwInputAtOff = 0;
    LastInput::Tick(m_dwInputAtOff);
    // Our own window: the main window belongs to a thread that may be asleep.
    MonitorPower::TurnOff(m_window.m_hWnd);
}

BOOL CWakeGuard::OnThreadStart()
{
    m_nRadius = AfxScaleFrom96(m_nDeadZone);
    if (!::GetCursorPos(&m_ptAnchor)) m_ptAnchor = POINT{};
    m_nTravelX = m_nTravelY = 0;
    m_nKeptMoves = 0;
    m_dwOffTick = ::GetTickCount();
    m_dwInputAtOff = 0;
    LastInput::Tick(m_dwInputAtOff);
    m_nQuietOffs = 0;
    m_bReportedOff = false;
    m_bStopping = false;

    if (!m_window.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(kClassName), L"", WS_POPUP, 0, 0, 0, 0, nullptr))
        return FALSE;
    const RegisterPowerProc pfnRegister =
        AfxSystemProc<RegisterPowerProc>("user32.dll", "RegisterPowerSettingNotification");
    m_pfnUnregisterPower = AfxSystemProc<UnregisterPowerProc>("user32.dll", "UnregisterPowerSettingNotification");
    if (pfnRegister && m_pfnUnregisterPower)
        m_hPower = pfnRegister(m_window.m_hWnd, &kConsoleDisplayState, kNotifyWindowHandle);
    const HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    m_hKeyboard = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, hInstance, 0);
    m_hMouse = ::SetWindowsHookExW(WH_MOUSE_LL, MouseProc, hInstance, 0);
    return TRUE;
}

void CWakeGuard::OnThreadEnd()
{
    if (m_hPower) m_pfnUnregisterPower(m_hPower);
    m_hPower = nullptr;
    if (m_hMouse) ::UnhookWindowsHookEx(m_hMouse);
    if (m_hKeyboard) ::UnhookWindowsHookEx(m_hKeyboard);
    m_hMouse = m_hKeyboard = nullptr;
    m_window.DestroyWindow();
}
