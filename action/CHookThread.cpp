#include "CHookThread.h"

#include "Afx.h"
#include "CThreadSlot.h"
#include "LastInput.h"

#include <process.h>

namespace {
// Ends the thread's loop, posted to the thread itself. WM_QUIT would not do: any
// program may post that to the thread.
constexpr UINT kStopMessage = WM_APP;
constexpr UINT kPostMessage = WM_APP + 1;
constexpr UINT kCallMessage = WM_APP + 2;

CThreadSlot<CHookThread::Owner*> t_pRunning;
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

CHookThread::~CHookThread()
{
    Stop();
    if (m_hCalled) ::CloseHandle(m_hCalled);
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

void CHookThread::Call(WPARAM wParam, LPARAM lParam)
{
    if (!m_hCalled) m_hCalled = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_hCalled || !IsRunning() || !::PostThreadMessageW(m_dwThreadId, kCallMessage, wParam, lParam)) return;
    // What runs there may send to this thread's windows.
    HANDLE waits[2] = {m_hCalled, m_hThread};
    AfxWaitSending(2, waits);
}

void CHookThread::EndLoop()
{
    ::PostThreadMessageW(::GetCurrentThreadId(), kStopMessage, 0, 0);
}

CHookThread::Owner* CHookThread::Running()
{
    return t_pRunning.Get();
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
    t_pRunning.Set(&owner);
    const BOOL bStarted = owner.OnThreadStart();
    pThis->m_bStarted = bStarted;
    ::SetEvent(pThis->m_hReady);
    const UINT_PTR uTick = bStarted ? ::SetTimer(nullptr, 0, kTickMs, nullptr) : 0;
    while (bStarted) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot < 0 || (!msg.hwnd && msg.message == kStopMessage)) break;
        if (!bGot) continue;  // WM_QUIT, from anyone
        if (!msg.hwnd && (msg.message == kPostMessage || msg.message == kCallMessage)) {
            owner.OnPosted(msg.wParam, msg.lParam);
            if (msg.message == kCallMessage) ::SetEvent(pThis->m_hCalled);
        }
        else if (!msg.hwnd && msg.message == WM_TIMER && msg.wParam == uTick) owner.OnTick();
        else ::DispatchMessageW(&msg);
    }
    if (uTick) ::KillTimer(nullptr, uTick);
    owner.OnThreadEnd();
    t_pRunning.Set(nullptr);
    return 0;
}

void CHookThread::DropWatch::Reset(DWORD nCalls)
{
    m_nCallsSeen = nCalls;
    if (!LastInput::Tick(m_dwInputSeen)) m_dwInputSeen = 0;
}

bool CHookThread::DropWatch::Dropped(DWORD nCalls)
{
    DWORD dwInput = 0;
    if (!LastInput::Tick(dwInput)) return false;
    const bool bDropped = dwInput != m_dwInputSeen && nCalls == m_nCallsSeen;
    m_dwInputSeen = dwInput;
    m_nCallsSeen = nCalls;
    return bDropped;
}
