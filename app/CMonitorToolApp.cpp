#include "CMonitorToolApp.h"

#include "Afx.h"
#include "CMonitorToolDlg.h"
#include "CRunningCopy.h"
#include "CUiText.h"
#include "CommandLine.h"
#include "IniPath.h"
#include "ModulePath.h"
#include "SettingsValues.h"
#include "UnlockKeys.h"

#include <objbase.h>
#include <shellapi.h>

CMonitorToolApp theApp;

namespace {
// Chinese holds every string; English (US) is for every user whose interface
// language is not any Chinese.
const LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Units of an argument that is no switch shown in its box; the rest of the box
// lists the switches and must stay in.
const int kShownArgumentUnits = 200;

// The exe may be unpacked anywhere, Downloads included, and run elevated: a DLL
// planted beside it must never load. Only the system folder is searched for
// libraries loaded at run time, also those the system's own DLLs load for us;
// where that cannot be had (before KB2533623 on Vista and 7, XP) the current folder
// at least leaves the search.
void RestrictLibrarySearch()
{
    typedef BOOL(WINAPI * DefaultDirectoriesProc)(DWORD);
    typedef BOOL(WINAPI * DllDirectoryProc)(LPCWSTR);
    if (DefaultDirectoriesProc pfnDefault =
            AfxSystemProc<DefaultDirectoriesProc>(L"kernel32.dll", "SetDefaultDllDirectories")) {
        if (pfnDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    }
    if (DllDirectoryProc pfnDirectory = AfxSystemProc<DllDirectoryProc>(L"kernel32.dll", "SetDllDirectoryW"))
        pfnDirectory(L"");
}

// The box for /? and for an argument that is no switch: that argument, then every
// switch with what it does, in the user's language. No window of ours exists yet.
void ShowSwitchBox(const CommandLine::Parsed& args)
{
    CUiText text;
    if (args.unknown) {
        text.Load(IDS_SWITCH_UNKNOWN);
        WCHAR szArgument[kShownArgumentUnits + 1];
        lstrcpynW(szArgument, args.unknown, kShownArgumentUnits + 1);
        text.Append(szArgument);
        text.Append(L"\n\n");
    }
    text.Append(CUiText(IDS_SWITCH_HEADING));
    for (int i = 0; i < CommandLine::kSwitchCount; ++i) {
        const CommandLine::Switch& sw = CommandLine::kSwitches[i];
        text.Append(L"\n/");
        text.Append(sw.name);
        if (sw.minutes) text.Append(L":N");
        text.Append(L"\t");
        CUiText description;
        description.Format(UnlockKeysText(sw.descriptionId), SettingsValues::kLockMinutesMax);
        text.Append(description);
    }
    text.Append(CUiText(IDS_SWITCH_FOOTER));
    CWnd().MessageBox(text, IDS_NOTICE, args.unknown ? MB_ICONERROR | MB_OK : MB_ICONINFORMATION | MB_OK);
}
}  // namespace

BOOL CMonitorToolApp::InitInstance()
{
    RestrictLibrarySearch();
    AfxSetResourceLanguages(PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE ? kChinese : kEnglish,
                            kChinese);
    // Split by the system's rules, so a quoted argument stays whole; the program's
    // own name comes first.
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const CommandLine::Parsed args = argv && argc > 1 ? CommandLine::Parse(argc - 1, argv + 1)
                                                          : CommandLine::Parsed{0, CommandLine::kNoMinutes, nullptr};
    if (args.unknown || (args.flags & CommandLine::kHelp)) {
        ShowSwitchBox(args);
        m_nExitCode = args.unknown ? CommandLine::kExitUnknownSwitch : 0;
        ::LocalFree(argv);
        return FALSE;
    }
    ::LocalFree(argv);

    // Switches go to the copy that runs in the tray; a plain start shows that copy's
    // window, or becomes that copy when there is none. A copy that cannot be reached
    // still runs: this start ends rather than become a second one.
    CRunningCopy copy;
    CString strModule;
    const BOOL bModule = GetModulePath(nullptr, strModule);
    const CRunningCopy::Found found = bModule ? copy.Open(strModule, args.flags == 0) : CRunningCopy::kNone;
    if (found == CRunningCopy::kOpened || found == CRunningCopy::kRefused) {
        HWND hRunning = nullptr;
        const BOOL bAnswered = found == CRunningCopy::kOpened && copy.WaitForWindow(hRunning);
        if (bAnswered && hRunning && CRunningCopy::Forward(hRunning, {args.flags, args.minutes})) return FALSE;
        if (!bAnswered || hRunning) {
            if (args.flags == 0) CWnd().MessageBox(IDS_ALREADY_RUNNING, IDS_NOTICE, MB_ICONWARNING | MB_OK);
            m_nExitCode = CommandLine::kExitNotHandedOver;
            return FALSE;
        }
        // A copy in run-once mode: this start acts by itself.
        copy.Release();
    }
    if (args.flags & CommandLine::kExit) return FALSE;

    AfxEnableControlContainer();
    Enable3dControls();
    // The caption of the framework's own boxes: the exe's name without its extension.
    std::wstring strDirectory, strFileName;
    if (bModule) SplitModulePath(strModule.Str(), strDirectory, strFileName);
    m_strAppName = strFileName.substr(0, strFileName.rfind(L'.'));

    // ShellExecuteW (the About box's link) and the picture loader may run COM
    // objects on this thread; OLE1 DDE is of no use to either.
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    {
        CMonitorToolDlg dlg;
        dlg.m_nSwitchLock = CommandLine::ModeOf(args.flags);
        dlg.m_nSwitchMinutes = args.minutes;
        dlg.m_pRunningCopy = copy.IsCreator() ? &copy : nullptr;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    if (SUCCEEDED(hrCom)) ::CoUninitialize();
    // The dialog was the whole program: end without entering a message loop.
    return FALSE;
}
