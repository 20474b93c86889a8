#include "CCatchWindow.h"

#include "CPaintDC.h"
#include "CUiText.h"
#include "Resource.h"
#include "UnlockKeys.h"

BEGIN_MESSAGE_MAP(CCatchWindow, CWnd)
    ON_MESSAGE(WM_CLOSE, OnClose)
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CCatchWindow::Show(BOOL bNotice)
{
    m_hPrevious = ::GetForegroundWindow();
    m_nMinutes = 0;
    const LPCWSTR pszClass = AfxRegisterWndClass(kClassName, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (bNotice ? 0 : WS_EX_LAYERED), pszClass, L"", WS_POPUP, 0, 0, 0,
                  0, nullptr))
        return;
    if (!bNotice) ::SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
    CoverVirtualScreen();
    ShowWindow(SW_SHOWNA);
}

void CCatchWindow::SetMinutesLeft(int nMinutes)
{
    // Painted anew only when the number changes.
    if (!m_hWnd || m_nMinutes == nMinutes) return;
    m_nMinutes = nMinutes;
    Invalidate();
}

void CCatchWindow::Hide()
{
    if (!m_hWnd) return;
    const BOOL bForeground = ::GetForegroundWindow() == m_hWnd;
    DestroyWindow();
    // Only to a window the user sees: a hidden one (a tray program's main window, which
    // its menu brings to the foreground) would take every key out of sight. Else the
    // system's choice at the destroy stands, the window in front.
    if (bForeground && m_hPrevious && ::IsWindowVisible(m_hPrevious)) ::SetForegroundWindow(m_hPrevious);
    m_hPrevious = nullptr;
}

BOOL CCatchWindow::TakeForeground(HWND hWnd)
{
    // Judged by the foreground itself, which is what the block needs.
    ::SetForegroundWindow(hWnd);
    return ::GetForegroundWindow() == hWnd;
}

void CCatchWindow::CoverVirtualScreen()
{
    // Turning a monitor off can take a DisplayPort screen out of the layout, and
    // waking it brings it back: the virtual screen moves under the window.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                   ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN), SWP_NOACTIVATE);
    Invalidate();
}

LRESULT CCatchWindow::OnDisplayChange(WPARAM, LPARAM)
{
    CoverVirtualScreen();
    return Default();
}

void CCatchWindow::OnPaint()
{
    if (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) {
        Default();
        return;
    }
    CPaintDC dc(this);
    // The primary screen, in client coordinates: the virtual screen may begin left
    // of or above it.
    RECT rc = {-::GetSystemMetrics(SM_XVIRTUALSCREEN), -::GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    rc.right = rc.left + ::GetSystemMetrics(SM_CXSCREEN);
    rc.bottom = rc.top + ::GetSystemMetrics(SM_CYSCREEN);
    dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CUiText text;
    if (m_nMinutes > 0) text.Format(UnlockKeysText(IDS_INPUT_LOCKED_MINUTES), m_nMinutes);
    else text.Load(UnlockKeysText(IDS_INPUT_LOCKED));
    ::DrawTextW(dc.GetSafeHdc(), text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
