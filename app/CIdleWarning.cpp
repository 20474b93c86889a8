#include "CIdleWarning.h"

#include "CUiText.h"
#include "Resource.h"

namespace {
// In pixels at 96 DPI, scaled with the system's DPI.
constexpr int kWidth96 = 280;
constexpr int kHeight96 = 56;
constexpr int kMargin96 = 8;

// What is about to happen, by lock mode.
UINT WarningText(LockMode mode)
{
    return mode == LockMode::kMonitorOff ? IDS_IDLE_WARN_MONITOR
           : mode == LockMode::kBlock    ? IDS_IDLE_WARN_INPUT
                                         : IDS_IDLE_WARN_ALL;
}
}  // namespace

BEGIN_MESSAGE_MAP(CIdleWarning, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CIdleWarning::Show(LockMode mode, int nSeconds)
{
    if (m_hWnd && mode == m_mode && nSeconds == m_nSeconds) return;
    m_mode = mode;
    m_nSeconds = nSeconds;
    if (m_hWnd) {
        Invalidate();
        return;
    }
    const SIZE size = {AfxScaleFrom96(kWidth96), AfxScaleFrom96(kHeight96)};
    const POINT pt = Corner(size);
    // No activation, in the taskbar's way of a tooltip: showing it must not take the
    // foreground from what the user reads, nor the keys from where they go.
    if (CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                 AfxRegisterWndClass(kClassName, ::GetSysColorBrush(COLOR_INFOBK)), L"", WS_POPUP | WS_BORDER, pt.x,
                 pt.y, size.cx, size.cy, nullptr))
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CIdleWarning::Hide()
{
    if (!m_hWnd) return;
    DestroyWindow();
    m_mode = LockMode::kNone;
    m_nSeconds = -1;
}

POINT CIdleWarning::Corner(SIZE size)
{
    RECT rcWork = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int nMargin = AfxScaleFrom96(kMargin96);
    // A taskbar at the top has its notification area at the right, as at the bottom;
    // at the left edge, at its bottom.
    const BOOL bLeft = rcWork.left > 0;
    const BOOL bTop = rcWork.top > 0;
    POINT pt;
    pt.x = bLeft ? rcWork.left + nMargin : rcWork.right - nMargin - size.cx;
    pt.y = bTop ? rcWork.top + nMargin : rcWork.bottom - nMargin - size.cy;
    return pt;
}

int CIdleWarning::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click on it is input, which ends it anyway; it must not activate it first.
    return MA_NOACTIVATE;
}

void CIdleWarning::OnPaint()
{
    CPaintDC dc(this);
    CUiText text;
    text.Format(WarningText(m_mode), m_nSeconds);
    text.Append(L"\n");
    text.Append(CUiText(IDS_IDLE_WARN_CANCEL));
    RECT rc;
    GetClientRect(&rc);
    ::InflateRect(&rc, -AfxScaleFrom96(kMargin96), -AfxScaleFrom96(kMargin96) / 2);
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    CFont font;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) font.CreateFontIndirect(&ncm.lfStatusFont);
    const HGDIOBJ hOld = dc.SelectObject(font.GetSafeHandle() ? font.GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    ::DrawTextW(dc.GetSafeHdc(), text, -1, &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(hOld);
}
