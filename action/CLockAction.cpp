#include "CLockAction.h"

#include "Afx.h"
#include "CUiText.h"
#include "CWinThread.h"
#include "CWnd.h"
#include "MonitorPower.h"
#include "Resource.h"

CLockAction* CLockAction::s_pWaiting;

void CLockAction::Act(LockMode mode, int nMinutes)
{
    Cover(mode);
    ::Sleep(kSettleMs);
    if (nMinutes < 0) nMinutes = m_nBlockMinutes;
    switch (mode) {
    case LockMode::kMonitorOffAndBlock:
        if (Block(TRUE, nMinutes)) TurnMonitorOff();
        break;
    case LockMode::kMonitorOff:
        TurnMonitorOff();
        break;
    case LockMode::kBlock:
        Block(FALSE, nMinutes);
        break;
    default:
        break;
    }
}

BOOL CLockAction::ActAfterRelease(LockMode mode, const int* pKeys, int nKeys, int nMinutes)
{
    if (s_pWaiting || nKeys < 0 || nKeys > kMaxKeys) return FALSE;
    for (int i = 0; i < nKeys; ++i) m_keys[i] = pKeys[i];
    m_nKeys = nKeys;
    m_waitMode = mode;
    m_nWaitMinutes = nMinutes;
    m_dwWaitStart = ::GetTickCount();
    // Before the wait: its end is the input that takes the right to the foreground.
    Cover(mode);
    if (!AnyHeld() || !(m_uTimer = ::SetTimer(nullptr, 0, kReleasePollMs, ReleaseTimerProc))) {
        Act(mode, nMinutes);
        return TRUE;
    }
    s_pWaiting = this;
    return TRUE;
}

void CLockAction::Cover(LockMode mode)
{
    if (mode == LockMode::kMonitorOffAndBlock || mode == LockMode::kBlock)
        m_inputBlock.Cover(mode == LockMode::kMonitorOffAndBlock);
}

BOOL CLockAction::AnyHeld() const
{
    for (int i = 0; i < m_nKeys; ++i) {
        if (::GetAsyncKeyState(m_keys[i]) & 0x8000) return TRUE;
    }
    return FALSE;
}

void CALLBACK CLockAction::ReleaseTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    CLockAction* pThis = s_pWaiting;
    if (!pThis || (pThis->AnyHeld() && ::GetTickCount() - pThis->m_dwWaitStart < kReleaseWaitMs)) return;
    pThis->EndWait();
    // Repeats the system queued before the release seen last.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
    }
    pThis->Act(pThis->m_waitMode, pThis->m_nWaitMinutes);
}

void CLockAction::EndWait()
{
    if (m_uTimer) ::KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
    if (s_pWaiting == this) s_pWaiting = nullptr;
}

void CLockAction::Lift()
{
    EndWait();
    m_wakeGuard.End();
    m_inputBlock.Lift();
}

BOOL CLockAction::Block(BOOL bNotice, int nMinutes)
{
    if (m_inputBlock.Begin(bNotice, nMinutes)) return TRUE;
    // The box's own loop runs the triggers that come meanwhile: one box is enough.
    if (m_bTelling) return FALSE;
    CUiText system, hooks, text;
    system.AppendSystemMessage(m_inputBlock.GetSystemError());
    hooks.AppendSystemMessage(m_inputBlock.GetHookError());
    text.Format(IDS_BLOCK_REFUSED, static_cast<const WCHAR*>(system), static_cast<const WCHAR*>(hooks));
    m_bTelling = TRUE;
    // In front of whatever the user works in: an idle trigger comes without the
    // right to the foreground.
    ::MessageBoxW(MainWindow(), text, CUiText(IDS_NOTICE), MB_ICONWARNING | MB_OK | MB_SETFOREGROUND | MB_TOPMOST);
    m_bTelling = FALSE;
    return FALSE;
}

HWND CLockAction::MainWindow()
{
    CWinThread* pThread = AfxGetThread();
    CWnd* pMainWnd = pThread ? pThread->GetMainWnd() : nullptr;
    return pMainWnd ? pMainWnd->m_hWnd : nullptr;
}

void CLockAction::TurnMonitorOff()
{
    // Through the thread's main window, the owner of what the action sends.
    const HWND hMain = MainWindow();
    MonitorPower::TurnOff(hMain);
    m_wakeGuard.Begin(hMain);
}
