#pragma once
#include <windows.h>

// A thread of an action's own for its low-level hooks and windows, at high priority:
// the system drops a low-level hook whose callback answers later than
// LowLevelHooksTimeout, and the GUI thread sleeps inside every action. The thread
// only pumps messages and runs its owner's callbacks, each of them short. A hook is
// removed on the thread that set it: the owner does that in OnThreadEnd.
class CHookThread {
public:
    // What the thread runs; every callback runs on the thread.
    class Owner {
    public:
        // Sets the hooks and windows. Start waits for it, so what it leaves is there
        // for the owner once Start returns; the thread's loop runs only on TRUE.
        virtual BOOL OnThreadStart() = 0;
        // Once every kTickMs while the loop runs.
        virtual void OnTick() {}
        // What Post handed the thread.
        virtual void OnPosted(WPARAM, LPARAM) {}
        // After the loop, and after a start that answered FALSE: removes what
        // OnThreadStart set.
        virtual void OnThreadEnd() = 0;

    protected:
        ~Owner() = default;
    };

    explicit CHookThread(Owner& owner) : m_owner(owner) {}
    ~CHookThread();
    CHookThread(const CHookThread&) = delete;
    CHookThread& operator=(const CHookThread&) = delete;

    // Stops a thread still running, then starts a new one. TRUE once its
    // OnThreadStart answered TRUE; FALSE with no thread left.
    BOOL Start();
    // Why the last Start made no thread; 0 when one ran (its OnThreadStart answered).
    DWORD GetStartError() const { return m_dwStartError; }
    // Ends the thread, if it runs, and waits for it however long it takes.
    void Stop();
    // Asks the thread to end and returns at once; its handle waits for Stop or Start.
    void AskStop();
    BOOL IsRunning() const;
    // Hands wParam and lParam to OnPosted on the thread, if it runs.
    void Post(WPARAM wParam, LPARAM lParam);
    // The same, and waits until OnPosted has run or the thread has ended.
    void Call(WPARAM wParam, LPARAM lParam);

    // On the thread: its loop ends after the messages posted before.
    static void EndLoop();
    // On the thread: its owner. A hook or window procedure has no context argument
    // and runs on the thread that set it: this slot is where it finds its owner.
    static Owner* Running();

    static const UINT kTickMs = 1000;

    // The system drops a low-level hook silently, when its callback answered later
    // than LowLevelHooksTimeout. New input in a tick in which the hooks were not
    // called once went past them. Counting calls rather than comparing times keeps
    // the hooks' clock and the last-input clock apart: the two tick at different
    // granularities, and input in the tick the hooks went in would look old.
    class DropWatch {
    public:
        // The hooks have just gone in; nCalls: how often they have been called so far.
        void Reset(DWORD nCalls);
        // Once a tick: whether the hooks were dropped since the last look.
        bool Dropped(DWORD nCalls);

    private:
        DWORD m_dwInputSeen = 0;
        DWORD m_nCallsSeen = 0;
    };

private:
    static unsigned __stdcall ThreadMain(void* pParam);

    Owner& m_owner;
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadId = 0;
    HANDLE m_hReady = nullptr;
    // Signalled by the thread after each OnPosted that Call waits for.
    HANDLE m_hCalled = nullptr;
    // Set by the thread before it signals m_hReady.
    BOOL m_bStarted = FALSE;
    DWORD m_dwStartError = 0;
};
