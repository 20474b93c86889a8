#pragma once
#include "AfxWin.h"
#include "CActionHotKey.h"
#include "CAnimatedPicture.h"
#include "CForwardedSwitches.h"
#include "CIdleTrigger.h"
#include "CLockAction.h"
#include "CRunOnceWatch.h"
#include "CRunningCopy.h"
#include "CSettingsStore.h"
#include "CTrayIcon.h"
#include "CommandLine.h"
#include "IActionOwner.h"
#include "Resource.h"
#include "SettingsValues.h"

// The hidden main window: its buttons and the logo's place. The settings in force
// live here; each event goes to what owns it: the tray icon, the hot key and
// switches from later starts through their own maps, chained into this one, the idle
// trigger, and the lock action that all of them pull.
class CMonitorToolDlg : public CDialog, public IActionOwner {
public:
    explicit CMonitorToolDlg(CWnd* pParent = nullptr);

    void DoAction();
    void LoadSettings(const CString& strDirectory, const CString& strFileName);
    // Registers the hot key (unless in run-once mode) and puts its name in the tray tip.
    void BuildTrayTip();
    // The settings in force (the shortcut wishes, which only the file keeps, as the
    // last confirmed settings dialog left them, else at their defaults) and the
    // settings file they came from.
    const SettingsValues& GetSettings() const { return m_settings; }
    const CString& GetIniPath() const { return m_strIniPath; }

    // Set before DoModal. A lock mode from the command line with no copy running:
    // acts with it as run-once mode does.
    LockMode m_nSwitchLock = LockMode::kNone;
    // The block's minutes from the command line, which override the settings file's
    // (CommandLine::kNoMinutes: none).
    int m_nSwitchMinutes = CommandLine::kNoMinutes;
    // The object that lets later starts find this copy, when this process made it.
    CRunningCopy* m_pRunningCopy = nullptr;

    // The logo, looked for beside the executable.
    static constexpr const wchar_t* kLogoFileName = L"Logo.gif";

protected:
    void ActAfterRelease(const int* pKeys, int nKeys) override;
    void ActOnRequest(LockMode mode, int nMinutes, const int* pKeys, int nKeys) override;
    // The tray's "show" command and a plain second start.
    void ShowMainWindow() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTurnOff();
    void OnAbout();
    void OnSettings();
    void OnDestroy();
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    // Timer 1, once a second.
    void OnTick();
    // A resume from sleep starts a new idle period.
    UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CAnimatedPicture m_picture;
    HICON m_hIcon;
    HICON m_hSmallIcon;
    SettingsValues m_settings;
    CString m_strIniPath;
    // Where the settings are read from and written to.
    CSettingsStore m_store;
    int m_nHideGuard;
    CTrayIcon m_tray;
    CActionHotKey m_hotKey;
    CForwardedSwitches m_switches;
    CIdleTrigger m_idle;
    CRunOnceWatch m_runOnce;
    CLockAction m_action;
};
