#pragma once
#include "AfxWin.h"

#include "LockMode.h"

// The countdown before the idle trigger acts: a small topmost window at the corner
// of the work area next to the notification area, which names what is about to
// happen and says that any input stops it. It never takes the focus or the
// foreground: the user reads it, nothing else.
class CIdleWarning : public CWnd {
public:
    CIdleWarning() = default;
    ~CIdleWarning() override { Hide(); }

    // Shows, or updates, the countdown for the lock mode at nSeconds.
    void Show(LockMode mode, int nSeconds);
    void Hide();
    BOOL IsShown() const { return m_hWnd != nullptr; }

    static constexpr const WCHAR* kClassName = L"VeloduskIdleWarning";

protected:
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // The window's place: the work area's corner at the notification area's end of
    // the taskbar, which may stand at any edge of the primary monitor.
    static POINT Corner(SIZE size);

    LockMode m_mode = LockMode::kNone;
    int m_nSeconds = -1;
};
