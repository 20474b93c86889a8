#include "CMonitorToolDlg.h"

#include "CAboutDlg.h"
#include "CSettingsApply.h"
#include "CommandLine.h"
#include "IniPath.h"
#include "MainWindowMessages.h"
#include "ModulePath.h"

CMonitorToolDlg::CMonitorToolDlg(CWnd* pParent)
    : CDialog(IDD_MONITORTOOL_DIALOG, pParent),
      m_hIcon(AfxLoadIcon(IDR_MAINFRAME, FALSE)), m_hSmallIcon(AfxLoadIcon(IDR_MAINFRAME, TRUE)),
      m_nHideGuard(1), m_tray(*this), m_hotKey(*this), m_switches(*this)
{
}

void CMonitorToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGO, m_picture);
}

BEGIN_MESSAGE_MAP(CMonitorToolDlg, CDialog)
    CHAIN_MSG_MAP_MEMBER(m_tray)
    CHAIN_MSG_MAP_MEMBER(m_hotKey)
    CHAIN_MSG_MAP_MEMBER(m_switches)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_TURN_OFF, OnTurnOff)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGING()
    ON_TIMER_ID(MainWindowTimers::kOnceASecond, OnTick)
    ON_WM_POWERBROADCAST()
END_MESSAGE_MAP()

BOOL CMonitorToolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hSmallIcon, FALSE);

    CString strModule;
    std::wstring strDirectory, strFileName;
    if (GetFinalModulePath(nullptr, strModule)) SplitModulePath(strModule.Str(), strDirectory, strFileName);
    LoadSettings(strDirectory, strFileName);
    if (m_nSwitchLock != LockMode::kNone) {
        // The settings file's lock mode and idle trigger do not apply; nothing is written.
        m_settings.runOnce = 1;
        m_settings.lockMode = m_nSwitchLock;
        m_settings.idleOn = 0;
        if (m_nSwitchMinutes >= 0) m_settings.lockMinutes = m_nSwitchMinutes;
    }
    m_action.SetBlockMinutes(m_settings.lockMinutes);
    m_switches.Listen(m_hWnd, m_pRunningCopy, !m_settings.runOnce);

    // A missing or unreadable logo is not reported; the control then paints nothing.
    m_picture.LoadInPlace((strDirectory + kLogoFileName).c_str());
    BuildTrayTip();
    if (m_settings.runOnce) DoAction();
    else m_tray.Add(m_hWnd, m_hSmallIcon);

    SetTimer(MainWindowTimers::kOnceASecond, MainWindowTimers::kOnceASecondMs, nullptr);
    // No focus for the dialog manager to give: focusing a control activates the
    // invisible window, which then holds the foreground and every key typed after the
    // start (and an input block hands the foreground back to it). Button 1000, the
    // first tab stop, gets the focus when the window is first shown.
    return FALSE;
}

void CMonitorToolDlg::LoadSettings(const CString& strDirectory, const CString& strFileName)
{
    m_store = CSettingsStore(strDirectory.Str() + strFileName.Str());
    m_strIniPath = m_store.GetPath();
    m_settings = m_store.Load();
    m_action.SetWakeDeadZone(m_settings.wakeDeadZone);
}

void CMonitorToolDlg::ShowMainWindow()
{
    ++m_nHideGuard;
    ShowWindow(SW_SHOW);
}

void CMonitorToolDlg::DoAction()
{
    m_action.Act(m_settings.lockMode);
    m_runOnce.Mark();
}

void CMonitorToolDlg::ActAfterRelease(const int* pKeys, int nKeys)
{
    m_action.ActAfterRelease(m_settings.lockMode, pKeys, nKeys);
}

void CMonitorToolDlg::ActOnRequest(LockMode mode, int nMinutes, const int* pKeys, int nKeys)
{
    if (m_action.ActAfterRelease(mode == LockMode::kNone ? m_settings.lockMode : mode, pKeys, nKeys, nMinutes))
        m_runOnce.Mark();
}

void CMonitorToolDlg::BuildTrayTip()
{
    m_hotKey.Register(m_hWnd, m_settings);
    m_tray.SetTip(m_hotKey.TipText());
}

void CMonitorToolDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else if (nID == SC_CLOSE) {
        ShowWindow(SW_HIDE);
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CMonitorToolDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT rect;
    GetClientRect(&rect);
    int x = (rect.right - rect.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rect.bottom - rect.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMonitorToolDlg::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(m_hIcon);
}

void CMonitorToolDlg::OnTurnOff()
{
    // A button acts on Enter's or Space's down stroke, or on the click's release; the
    // key's own release would wake the screen again.
    const int keys[] = {VK_RETURN, VK_SPACE, VK_LBUTTON};
    ActOnRequest(LockMode::kNone, kInForce, keys, 3);
}

void CMonitorToolDlg::OnAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CMonitorToolDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_action.Lift();
    m_hotKey.Unregister();
    m_tray.Delete();
}

void CMonitorToolDlg::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // A window kept hidden is not activated either.
    if (m_nHideGuard == 1) lpwndpos->flags = (lpwndpos->flags & ~SWP_SHOWWINDOW) | SWP_NOACTIVATE;
    CDialog::OnWindowPosChanging(lpwndpos);
}

void CMonitorToolDlg::OnTick()
{
    if (m_idle.IsDue(m_settings)) DoAction();
    if (m_settings.runOnce && m_runOnce.PointerMoved()) ::PostQuitMessage(0);
    Default();
}

UINT CMonitorToolDlg::OnPowerBroadcast(UINT nPowerEvent, LPARAM)
{
    if (nPowerEvent == PBT_APMRESUMEAUTOMATIC || nPowerEvent == PBT_APMRESUMESUSPEND) m_idle.Resumed();
    return TRUE;
}

void CMonitorToolDlg::OnSettings()
{
    SettingsValues chosen;
    if (!CSettingsApply::Ask(m_settings, m_store, chosen)) return;
    // The members follow at once; nothing reads them while a box is up but the hot
    // key's action, which reads the lock mode written before it.
    m_settings = chosen;
    // Timer 1 would end a run-once program at the first pointer move while a box is open.
    if (m_settings.runOnce) KillTimer(MainWindowTimers::kOnceASecond);
    CSettingsApply::Save(this, m_settings, m_store, m_strIniPath);
    if (m_settings.runOnce) SetTimer(MainWindowTimers::kOnceASecond, MainWindowTimers::kOnceASecondMs, nullptr);
    BuildTrayTip();
}
