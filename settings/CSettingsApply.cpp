/*
 * Wraps the modal settings dialog for its caller. Ask fills the dialog from the settings in force
 * and, on OK, hands back the edited values. Save then writes them through the caller's store,
 * shows at most one message box and applies the shortcut wishes. strIniPath is refreshed from the
 * store after every write, so it names the file the store now uses.
 */
#include "CSettingsApply.h"

#include "CSettingsDlg.h"
#include "CShellShortcuts.h"
#include "CUiText.h"
#include "Resource.h"

BOOL CSettingsApply::Ask(const SettingsValues& settings, const CSettingsStore& store, SettingsValues& chosen)
{
    CSettingsDlg dlg;
    dlg.m_values = settings;
    // The shortcut wishes come from the file alone; without one they start unticked.
    const SettingsValues inFile = store.Load();
    dlg.m_values.desktopShortcut = inFile.desktopShortcut;
    dlg.m_values.startupShortcut = inFile.startupShortcut;
    // On Cancel, chosen is left as the caller passed it.
    if (dlg.DoModal() != IDOK) return FALSE;
    chosen = dlg.m_values;
    return TRUE;
}

BOOL CSettingsApply::Save(CWnd* pOwner, const SettingsValues& settings, CSettingsStore& store, CString& strIniPath)
{
    const DWORD dwError = store.Save(settings);
    strIniPath = store.GetPath();
    if (dwError) ReportSaveFailure(pOwner, store.GetFailedPath(), dwError);
    else if (settings.runOnce) pOwner->MessageBox(IDS_RUN_ONCE_NOTICE, IDS_NOTICE, MB_ICONINFORMATION | MB_OK);

    // The shortcuts follow the wishes even when the file was not written.
    CShellShortcuts::Apply(pOwner->m_hWnd, settings.desktopShortcut != 0, settings.startupShortcut != 0);
    return !dwError;
}

void CSettingsApply::ReportSaveFailure(CWnd* pOwner, const wchar_t* pszPath, DWORD dwError)
{
    CUiText text(IDS_SAVE_FAILED);
    text.Append(pszPath);
    text.Append(L"\n");
    text.AppendSystemMessage(dwError);
    pOwner->MessageBox(text, IDS_NOTICE, MB_ICONERROR | MB_OK);
}
