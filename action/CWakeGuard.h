#pragma once
#include <windows.h>

#include "CHookThread.h"
#include "CWnd.h"
#include "DeadZone.h"

// Keeps the monitor off through what is not the user coming back. A mouse that is
// touched or vibrates, or an optical sensor's jitter, moves the pointer by a pixel or
// two, and the system wakes the screen for it; some screens come back by themselves
// a second or two after going off. From the off until the user means it, moves that
// stay within the dead zone around where the pointer was never reach a window, and
// when the system reports the display on again without real input, the monitor goes
// straight back off. A key, a button, the wheel or a move past the zone ends the
// guard and goes through as before; so does input the hooks never see. All of it runs on a thread of the guard's own at
// high priority: the system drops a low-level hook whose callback answers late, and
// the GUI thread sleeps inside every action.
class CWakeGuard : private CHookThread::Owner {
public:
    CWakeGuard() = default;
    ~CWakeGuard() { End(); }
    CWakeGuard(const CWakeGuard&) = delete;
    CWakeGuard& operator=(const CWakeGuard&) = delete;

    // The zone's radius in pixels at 96 DPI, scaled with the primary monitor's DPI;
    // 0 keeps no guard.
    void SetDeadZone(int nPixels) { m_nDeadZone = nPixels; }
    // Starts guarding from the pointer's place now, once the monitor has been told to
    // go off through hOffWindow; a guard still running is ended first. Its own offs
    // are posted to that window, whose thread sends them: the guard's thread has hooks
    // to answer, and the system drops a hook that answers late.
    void Begin(HWND hOffWindow);
    // Ends the guard, if one runs, and waits for its thread.
    void End() { m_thread.Stop(); }

    // A report of the display on that no input explains turns it off again only this
    // long after the off, and at most so often per off.
    static const DWORD kQuietWakeMs = 5000;
    static const int kMaxQuietOffs = 3;
    // One that moves held back explain turns it off again only this long after the
    // last of them, and at most so often per off: drift long before is not what woke
    // the screen, and a screen that keeps waking is left on.
    static const DWORD kDriftWakeMs = 2000;
    static const int kMaxDriftOffs = 10;
    // The last input is the hooks' when it is at most this much later than the last
    // event they saw: their time stamps and the last-input time come from clocks of
    // different granularity.
    static const DWORD kSeenSlackMs = 100;
    // The report is judged this long after it came, once the hooks have been called
    // for the input that woke the display, if any did.
    static const UINT kJudgeDelayMs = 200;

private:
    // Top-level, never shown: the display's power reports go to top-level windows.
    class CReportWindow : public CWnd {
    public:
        explicit CReportWindow(CWakeGuard& guard) : m_guard(guard) {}

    protected:
        LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
        void OnJudgeTimer();
        DECLARE_MESSAGE_MAP()

    private:
        CWakeGuard& m_guard;
    };

    // On the guard thread: the window for the power reports, and the hooks.
    BOOL OnThreadStart() override;
    // Hooks the system dropped are set again.
    void OnTick() override;
    void OnThreadEnd() override;
    // On the guard thread: (re)sets both hooks.
    void Hook();
    // On the guard thread: the hooks saw an event of this time stamp.
    void Saw(DWORD dwTime);
    // The guard whose thread calls.
    static CWakeGuard* Running() { return static_cast<CWakeGuard*>(CHookThread::Running()); }
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    // On the guard thread: the user is back; the thread's loop ends.
    void Stop();
    // On the guard thread: whether a move to pt, in the hook's coordinates, keeps the
    // travel since the off in the zone.
    bool InZone(POINT pt);
    // On the guard thread: what a report of the display on means, once it has settled.
    void JudgeWake();
    void TurnOffAgain();

    int m_nDeadZone = 0;
    // Where the offs go; set before the thread starts.
    HWND m_hOffWindow = nullptr;
    CHookThread m_thread{*this};

    // Touched by the guard thread alone once it runs.
    CReportWindow m_window{*this};
    HHOOK m_hKeyboard = nullptr;
    HHOOK m_hMouse = nullptr;
    HANDLE m_hPower = nullptr;
    BOOL(WINAPI* m_pfnUnregisterPower)(HANDLE) = nullptr;
    // In the hook's coordinates.
    POINT m_ptAnchor = {};
    // The zone's radius in pixels at the primary monitor's DPI.
    LONG m_nRadius = 0;
    DeadZone::Travel m_travel;
    // Moves kept back since the monitor last went off, and when the last of them came.
    int m_nKeptMoves = 0;
    DWORD m_dwKeptTick = 0;
    DWORD m_dwOffTick = 0;
    // The last input's time at the off; 0 when the system did not say.
    DWORD m_dwInputAtOff = 0;
    // The time stamp of the last event the hooks saw since the off.
    DWORD m_dwSeenTime = 0;
    bool m_bSeen = false;
    int m_nQuietOffs = 0;
    int m_nDriftOffs = 0;
    // How often the hooks have been called, for the check of their being dropped.
    DWORD m_nHookCalls = 0;
    CHookThread::DropWatch m_dropWatch;
    // The display has been reported off since the last off we sent: a report of it on
    // before that is the state it had when the guard began.
    bool m_bReportedOff = false;
    bool m_bStopping = false;
};
