#pragma once
#include <windows.h>

#include "CWnd.h"

// While input is blocked, a window of ours covers the whole virtual screen and holds
// the foreground: keyboard input then goes to our process, so the hooks see it (a
// low-level hook is not called for input aimed at a window of higher integrity, an
// elevated console for one), every click lands on it, and the user sees that the
// block holds. It lives on the block's thread, which pumps its messages; nothing but
// that thread's Hide removes it.
class CCatchWindow : public CWnd {
public:
    CCatchWindow() = default;
    ~CCatchWindow() override { Hide(); }

    // bNotice: black, with the way out in the middle of the primary screen, for when
    // the monitor comes back on; otherwise all but invisible, the screen stays usable
    // to the eye. Shown without taking the activation: the foreground is taken by the
    // thread that received the trigger, which holds the right to give it.
    void Show(BOOL bNotice);
    // The whole minutes until the block ends by itself, which the notice says; 0: it
    // does not.
    void SetMinutesLeft(int nMinutes);
    // Goes, and gives the foreground back to the window that had it, if that one is
    // still to be seen.
    void Hide();

    // Brings hWnd to the foreground; TRUE when the system says it is there.
    static BOOL TakeForeground(HWND hWnd);

    // The least alpha that still takes clicks: a layered window of alpha 0 lets
    // them through to the windows below.
    static const BYTE kAlpha = 1;
    static constexpr const WCHAR* kClassName = L"VeloduskCatch";

protected:
    // From anyone: the default would destroy the window under hooks that stay in.
    LRESULT OnClose(WPARAM, LPARAM) { return 0; }
    // A cover has no use for closing, minimising, moving or sizing; none comes from
    // the user, whose input is blocked.
    void OnSysCommand(UINT, LPARAM) {}
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void CoverVirtualScreen();

    HWND m_hPrevious = nullptr;
    int m_nMinutes = 0;
};
