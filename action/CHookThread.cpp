#include "CHookThread.h"

#include "Afx.h"

#include <process.h>

namespace {
// Ends the thread's loop, posted to the thread itself. WM_QUIT would not do: any
// program may post that to the thread.
constexpr UINT kStopMessage = WM_APP;
constexpr UINT kPostMessage = WM_APP + 1;

thread_local CHookThread::Owner* t_pRunning = nullptr;
}  // namespace

BOOL CHookThread::Start()
{
    Stop();
    m_bStarted = FALSE;
    m_dwStartError = 0;
    m_hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    unsigned id = 0;
    if (m_hReady) m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadMain, this, 0, &id));
    if (!m_hThread) {
        m_dwStartError = ::GetLastError();
    } else {
        m_dwThreadId = id;
        // Unbounded: the thread signals or ends within its first calls.
        HANDLE waits[2] = {m_hReady, m_hThread};
        AfxWaitSending(2, waits);
    }
    if (m_hReady) ::CloseHandle(m_hReady);
    m_hReady = nullptr;
    // A start its owner refused ends the thread by itself.
    if (!m_bStarted) Stop();
    return m_bStarted;
}

BOOL CHookThread::IsRunning() const
{
    return m_hThread && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

void CHookThread::AskStop()
{
    // Only to a thread still running: one that ended by itself (a desktop switch, the
    // user back) reads no queue any more.
    if (IsRunning()) ::PostThreadMessageW(m_dwThreadId, kStopMessage, 0, 0);
}

void CHookThread::Stop()
{
    if (!m_hThread) return;
    if (IsRunning()) {
        ::PostThreadMessageW(m_dwThreadId, kStopMessage, 0, 0);
        // However long it takes: a thread left running would keep hooks and windows
        // no later Stop knows of, and would touch its owner after it is gone. On its
        // way out it may hand the foreground back to a window of this thread, and the
        // system's handling of a power-off may send to this thread's windows.
        AfxWaitSending(1, &m_hThread);
    }
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
}

void CHookThread::Post(WPARAM wParam, LPARAM lParam)
{
    if (IsRunning()) ::PostThreadMessageW(m_dwThreadId, kPostMessage, wParam, lParam);
}

void CHookThread::EndLoop()
{
    ::PostThreadMessageW(::GetCurrentThreadId(), kStopMessage, 0, 0);
}

CHookThread::Owner* CHookThread::Running()
{
    return t_pRunning;
}

unsigned __stdcall CHookThread::ThreadMain(void* pParam)
{
    // The object lives until Stop has seen this thread end.
    CHookThread* pThis = static_cast<CHookThread*>(pParam);
    Owner& owner = pThis->m_owner;
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    MSG msg;
    // The queue must exist before the owner can post the stop message.
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    t_pRunning = &owner;
    const BOOL bStarted = owner.OnThreadStart();
    pThis->m_bStarted = bStarted;
    ::SetEvent(pThis->m_hReady);
    const UINT_PTR uTick = bStarted ? ::SetTimer(nullptr, 0, kTickMs, nullptr) : 0;
    while (bStarted) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot < 0 || (!msg.hwnd && msg.message == kStopMessage)) break;
        if (!bGot) continue;  // WM_QUIT, from anyone
        if (!msg.hwnd && msg.message == kPostMessage) owner.OnPosted(msg.wParam, msg.lParam);
        else if (!msg.hwnd && msg.message == WM_TIMER && msg.wParam == uTick) owner.OnTick();
        else ::DispatchMessageW(&msg);
    }
    if (uTick) ::KillTimer(nullptr, uTick);
    owner.OnThreadEnd();
    t_pRunning = nullptr;
    return 0;
}
