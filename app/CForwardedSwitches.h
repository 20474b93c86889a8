#pragma once
#include <windows.h>

#include "IActionOwner.h"
#include "MessageMap.h"

class CRunningCopy;

// Switches a later start of this exe hands to the copy in the tray: what its
// WM_COPYDATA carries, posted on to the window as WM_SWITCHES, then done.
class CForwardedSwitches {
public:
    explicit CForwardedSwitches(IActionOwner& owner) : m_owner(owner) {}
    CForwardedSwitches(const CForwardedSwitches&) = delete;
    CForwardedSwitches& operator=(const CForwardedSwitches&) = delete;

    // Takes the switches handed to hWnd. pCopy, the running copy's object when this
    // process made it: hWnd is named there for later starts to find, unless
    // !bForwardable (run-once mode), in which they act by themselves.
    void Listen(HWND hWnd, CRunningCopy* pCopy, BOOL bForwardable);

    DECLARE_MEMBER_MESSAGE_MAP()

private:
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSwitches(WPARAM wParam, LPARAM lParam);

    IActionOwner& m_owner;
    HWND m_hWnd = nullptr;
};
