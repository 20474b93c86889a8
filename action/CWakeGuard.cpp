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

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE: the headers declare it only for newer
// targets than ours (Windows 10 1607).
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
typedef HANDLE(WINAPI* SetDpiContextProc)(HANDLE);
typedef BOOL(WINAPI* PhysicalCursorProc)(LPPOINT);

// The pointer's place in the coordinates of the low-level mouse hook: per-monitor-
// aware screen coordinates. GetCursorPos gives a DPI-aware program like ours the
// system DPI's coordinates, scaled on a monitor whose scaling differs from it, where
// a pixel of drift would measure as tens.
BOOL HookCursorPos(POINT& rpt)
{
    // Windows 10 1607 on: per-monitor aware for this one call.
    if (const SetDpiContextProc pfnSet = AfxSystemProc<SetDpiContextProc>("user32.dll", "SetThreadDpiAwarenessContext")) {
        if (const HANDLE hOld = pfnSet(kPerMonitorAware)) {
            const BOOL bGot = ::GetCursorPos(&rpt);
            pfnSet(hOld);
            return bGot;
        }
    }
    // Before: the physical place (from Vista); on systems without scaling per
    // monitor, the two coordinates are one.
    if (const PhysicalCursorProc pfnPhysical = AfxSystemProc<PhysicalCursorProc>("user32.dll", "GetPhysicalCursorPos"))
        return pfnPhysical(&rpt);
    return ::GetCursorPos(&rpt);
}
}  // namespace

void CWakeGuard::Begin(HWND hOffWindow)
{
    End();
    m_hOffWindow = hOffWindow;
    if (m_nDeadZone > 0) m_thread.Start();
}

void CWakeGuard::Stop()
{
    m_bStopping = true;
    CHookThread::EndLoop();
}

bool CWakeGuard::InZone(POINT pt)
{
    return DeadZone::Step(m_travel, m_ptAnchor.x, m_ptAnchor.y, pt.x, pt.y, m_nRadius);
}

void CWakeGuard::Saw(DWORD dwTime)
{
    ++m_nHookCalls;
    m_dwSeenTime = dwTime;
    m_bSeen = true;
}

LRESULT CALLBACK CWakeGuard::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWakeGuard* pThis = Running();
    if (nCode == HC_ACTION) {
        pThis->Saw(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->time);
        if (!pThis->m_bStopping) pThis->Stop();
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK CWakeGuard::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWakeGuard* pThis = Running();
    if (nCode != HC_ACTION) return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    const MSLLHOOKSTRUCT* pMouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    pThis->Saw(pMouse->time);
    if (pThis->m_bStopping) return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    if (wParam != WM_MOUSEMOVE || !pThis->InZone(pMouse->pt)) {
        pThis->Stop();
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    // The hooks after ours see the move too: an input block counts what its own
    // hooks are called for.
    ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    ++pThis->m_nKeptMoves;
    pThis->m_dwKeptTick = ::GetTickCount();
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
    DWORD dwInput = m_dwInputAtOff;
    LastInput::Tick(dwInput);
    const DWORD dwNow = ::GetTickCount();
    const bool bUnseen = dwInput != m_dwInputAtOff &&
                         (!m_bSeen || static_cast<LONG>(dwInput - m_dwSeenTime) > static_cast<LONG>(kSeenSlackMs));
    if (bUnseen) {
        // Input the hooks never saw, whatever drift came before: Ctrl+Alt+Del, keys on
        // the lock screen or into a window of higher integrity. The user is back.
        Stop();
    } else if (m_nKeptMoves > 0) {
        // Where the system wakes the screen for input that no window gets.
        if (dwNow - m_dwKeptTick < kDriftWakeMs && m_nDriftOffs < kMaxDriftOffs) {
            ++m_nDriftOffs;
            TurnOffAgain();
        }
    } else if (dwNow - m_dwOffTick < kQuietWakeMs && m_nQuietOffs < kMaxQuietOffs) {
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
    m_bSeen = false;
    MonitorPower::TurnOff(m_hOffWindow, MonitorPower::kPost);
}

void CWakeGuard::Hook()
{
    // The new ones first: no input passes between the two.
    const HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    const HHOOK hKeyboard = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, hInstance, 0);
    const HHOOK hMouse = ::SetWindowsHookExW(WH_MOUSE_LL, MouseProc, hInstance, 0);
    // Fails harmlessly for a hook the system has dropped.
    if (m_hMouse) ::UnhookWindowsHookEx(m_hMouse);
    if (m_hKeyboard) ::UnhookWindowsHookEx(m_hKeyboard);
    m_hKeyboard = hKeyboard;
    m_hMouse = hMouse;
    m_dropWatch.Reset(m_nHookCalls);
}

void CWakeGuard::OnTick()
{
    if (m_dropWatch.Dropped(m_nHookCalls)) Hook();
}

BOOL CWakeGuard::OnThreadStart()
{
    m_nRadius = AfxScaleFrom96(m_nDeadZone);
    if (!HookCursorPos(m_ptAnchor)) m_ptAnchor = POINT{};
    m_travel = DeadZone::Travel();
    m_nKeptMoves = 0;
    m_dwOffTick = ::GetTickCount();
    m_dwInputAtOff = 0;
    LastInput::Tick(m_dwInputAtOff);
    m_bSeen = false;
    m_nQuietOffs = 0;
    m_nDriftOffs = 0;
    m_bReportedOff = false;
    m_bStopping = false;

    if (!m_window.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(kClassName), L"", WS_POPUP, 0, 0, 0, 0, nullptr))
        return FALSE;
    const RegisterPowerProc pfnRegister =
        AfxSystemProc<RegisterPowerProc>("user32.dll", "RegisterPowerSettingNotification");
    m_pfnUnregisterPower = AfxSystemProc<UnregisterPowerProc>("user32.dll", "UnregisterPowerSettingNotification");
    if (pfnRegister && m_pfnUnregisterPower)
        m_hPower = pfnRegister(m_window.m_hWnd, &kConsoleDisplayState, kNotifyWindowHandle);
    Hook();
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
