#pragma once
#include "AfxWin.h"
#include "CSettingsStore.h"
#include "SettingsValues.h"

// What the "设置" button does around the settings dialog: shows the settings in
// force, and on OK writes them, says what run-once mode means, reports a file that
// could not be written, and makes or removes the shortcuts.
class CSettingsApply {
public:
    // The settings dialog, filled from settings (the shortcut wishes, which only
    // the file keeps, from the store). TRUE on OK, with the chosen values.
    static BOOL Ask(const SettingsValues& settings, const CSettingsStore& store, SettingsValues& chosen);
    // Writes settings through the store; strIniPath follows a move to the per-user
    // file. Then the one box the write calls for: the run-once notice once the file
    // holds run-once mode, or the reason it could not be written. Then the
    // shortcuts. FALSE when the file was not written.
    static BOOL Save(CWnd* pOwner, const SettingsValues& settings, CSettingsStore& store, CString& strIniPath);

private:
    static void ReportSaveFailure(CWnd* pOwner, const wchar_t* pszPath, DWORD dwError);
};
