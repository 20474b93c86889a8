/*
 * Drives the tool's main dialog through its modal loop. Steps queued on the probe's script before
 * DoModal run inside that loop. The tests check that the dialog stays hidden until
 * PassGuardAndShow runs, and that closing hides it or ends it depending on how it is asked. They
 * also check F6 registration and release, the icon answers, and the layout of template 102. Each
 * fixture test starts with F6 free and no INI beside the executable, and TearDown fails the test
 * if one appeared. A step that posts a message checks its effect only in a later step. The last
 * test, outside the fixture, gives CTrayIcon a notify function that refuses its first two adds,
 * then pumps messages until the icon is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainDialogProbe.h"

namespace {

// Taken from CActionHotKey, so SetUp and the hot key test try the same id the dialog uses.
constexpr int kHotKeyId = CActionHotKey::kHotKeyId;
// Only these bits are compared at the style check, so any extra bits the dialog manager adds do
// not fail it.
constexpr UINT kTemplateStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Replaces everything from the last dot of the executable's path with ".ini". For example,
// C:\t\Tests.exe gives C:\t\Tests.ini. A path with no dot gets ".ini" appended whole, because
// rfind returns npos.
std::string ModuleIniPath()
{
    char path[MAX_PATH];
    // n is the count of characters written, so the string ends at the path rather than at the end
    // of the buffer.
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.rfind('.')) + ".ini";
}

// Any attributes at all count as existing, so a directory of that name would count too.
bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the tray's show command does.
void PassGuardAndShow(MainDialogProbe& dlg)
{
    // The tests show the dialog only through this call, because the first test proves that
    // ShowWindow and SetWindowPos alone leave it hidden.
    dlg.ShowMainWindow();
}

// Posted rather than sent, so the key pair goes through the dialog's modal loop after the current
// step returns, as a real key press would.
void PostKey(HWND hWnd, UINT vk)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::PostMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

// At most 63 characters are read, so any text compared through this helper must be shorter than
// that.
std::wstring WideText(HWND hWnd)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(hWnd, text, 64);
    return text;
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = {};
    ::GetClassNameA(hWnd, name, 64);
    return name;
}

// Every test here builds its own MainDialogProbe, so SetUp's checks hold before each dialog
// starts.
class MainDialog : public ::testing::Test {
protected:
    // Registering F6 on no window and releasing it at once proves the key is free before the
    // dialog asks for it.
    void SetUp() override
    {
        // The dialog reads the INI file beside the test executable: there must be none,
        // and it must not write one.
        m_strIni = ModuleIniPath();
        ::DeleteFileA(m_strIni.c_str());
        // A taken hot key would stop initialisation in a message box.
        ASSERT_TRUE(::RegisterHotKey(nullptr, kHotKeyId, 0, VK_F6)) << "F6 is taken by another program";
        ::UnregisterHotKey(nullptr, kHotKeyId);
    }
    // Runs after each test, so a test whose dialog saved settings fails here even if its own
    // checks passed.
    void TearDown() override { EXPECT_FALSE(FileExists(m_strIni)) << m_strIni << " was written"; }

    std::string m_strIni;
};

TEST_F(MainDialog, StaysHiddenUntilTheGuardIsPassedAndTheCloseBoxOnlyHides)
{
    MainDialogProbe dlg;
    // The first step tries both ways of showing a window directly; the dialog must stay hidden
    // until PassGuardAndShow has run.
    dlg.m_script.Add([&] {
        EXPECT_FALSE(dlg.IsWindowVisible());
        dlg.ShowWindow(SW_SHOW);
        dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
        EXPECT_FALSE(dlg.IsWindowVisible());
        PassGuardAndShow(dlg);
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
    // Two rounds show that the close box hides the window without destroying it, and that it can
    // be shown and closed again.
    for (int round = 0; round < 2; ++round) {
        // Posted so that the next step sees the state after the dialog has handled SC_CLOSE.
        dlg.m_script.Add([&] { dlg.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
        dlg.m_script.Add([&] {
            EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
            EXPECT_FALSE(dlg.IsWindowVisible());
            dlg.ShowWindow(SW_SHOW);
            EXPECT_TRUE(dlg.IsWindowVisible());
        });
    }
    // Ending with IDOK proves that the modal loop survived both close commands.
    dlg.m_script.Add([&] { dlg.EndDialog(IDOK); });
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Equal counts mean the loop did not end before any step ran.
    EXPECT_EQ(dlg.m_script.StepCount(), dlg.m_script.StepsRun());
}

TEST_F(MainDialog, EscapeWhileVisibleEndsTheModalLoopWithCancel)
{
    MainDialogProbe dlg;
    dlg.m_script.Add([&] { PassGuardAndShow(dlg); });
    dlg.m_script.Add([&] {
        ASSERT_TRUE(dlg.IsWindowVisible());
        // The key goes to whichever control holds the focus in the visible dialog, where the
        // dialog manager turns Esc into IDCANCEL.
        PostKey(::GetFocus(), VK_ESCAPE);
    });
    // This step is reached only if the loop did not end; reaching it is the failure.
    dlg.m_script.Add([] { ADD_FAILURE() << "the loop went on after Esc"; });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(MainDialog, CloseMessageEndsItWhileHiddenAndDestroyReleasesTheHotKey)
{
    MainDialogProbe dlg;
    dlg.m_script.Add([&] {
        // While the dialog lives, the test's own registration of F6 must fail with
        // ERROR_HOTKEY_ALREADY_REGISTERED.
        EXPECT_FALSE(::RegisterHotKey(nullptr, kHotKeyId, 0, VK_F6));
        EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), ::GetLastError());
        dlg.PostMessage(WM_CLOSE);
        // The pause lets the posted WM_CLOSE, handled while the dialog is hidden, end the loop
        // before the failing step could run.
        dlg.m_script.ContinueAfter(300);
    });
    dlg.m_script.Add([] { ADD_FAILURE() << "the loop went on after WM_CLOSE"; });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // DoModal has returned and the window is gone; this registration succeeds only if destroying
    // the dialog released F6.
    EXPECT_TRUE(::RegisterHotKey(nullptr, kHotKeyId, 0, VK_F6));
    ::UnregisterHotKey(nullptr, kHotKeyId);
}

TEST_F(MainDialog, QueryDragIconAnswersTheApplicationIcon)
{
    MainDialogProbe dlg;
    // Loading the same icon resource from the executable yields the same shared handle, so the
    // dialog's answers can be compared by handle.
    HICON hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(127));
    ASSERT_NE(nullptr, hIcon);
    dlg.m_script.Add([&] {
        EXPECT_EQ(reinterpret_cast<LRESULT>(hIcon), dlg.SendMessage(WM_QUERYDRAGICON));
        EXPECT_EQ(reinterpret_cast<LRESULT>(hIcon), dlg.SendMessage(WM_GETICON, ICON_BIG));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

// One expected child of the template. kind is compared only within kindMask, and dialogUnits holds
// origin and size, not corners.
struct TemplateControl {
    int id;
    const char* className;
    DWORD kindMask;
    DWORD kind;
    bool tabStop;
    const wchar_t* wideText;
    RECT dialogUnits;  // x, y, width, height
};

// Template 102 in tab order.
const TemplateControl kControls[] = {
    {1000, "Button", BS_TYPEMASK, BS_PUSHBUTTON, true, L"关闭显示器", {73, 65, 51, 15}},
    {1001, "Static", SS_TYPEMASK, SS_BLACKFRAME, false, L"", {0, 0, 209, 47}},
    {-1, "Button", BS_TYPEMASK, BS_GROUPBOX, false, L"操作", {5, 47, 200, 47}},
    {1002, "Button", BS_TYPEMASK, BS_PUSHBUTTON, true, L"关于", {13, 98, 43, 15}},
    {1003, "Button", BS_TYPEMASK, BS_PUSHBUTTON, true, L"设置", {151, 97, 47, 15}},
};

// Compares the live dialog with template 102: caption, style, client size, font, each child in
// order, and the absence of a template control as default. The check is run both hidden and shown,
// so the layout must not change on showing.
void ExpectTemplateLayout(CMonitorToolDlg& dlg)
{
    HWND hDlg = dlg.m_hWnd;
    EXPECT_EQ(L"Velodusk", WideText(hDlg));
    DWORD style = static_cast<DWORD>(::GetWindowLongA(hDlg, GWL_STYLE));
    EXPECT_EQ(kTemplateStyle, style & kTemplateStyle);
    // No sizing frame: the template's size is fixed.
    EXPECT_FALSE(style & WS_THICKFRAME);
    // The extended style gives the window a taskbar button even though it is a popup.
    EXPECT_TRUE(::GetWindowLongA(hDlg, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    RECT client;
    ::GetClientRect(hDlg, &client);
    // MapDialogRect scales by the dialog's own font, so the expected pixel size follows whatever
    // font the system actually chose.
    RECT size = {0, 0, 209, 118};
    ::MapDialogRect(hDlg, &size);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height.
    EXPECT_EQ(size.right, client.right);
    EXPECT_EQ(size.bottom, client.bottom);

    LOGFONTA font = {};
    HFONT hFont = reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT));
    ASSERT_NE(nullptr, hFont);
    // GetObjectA fills the face name in the ANSI code page, so it is converted with CP_ACP before
    // it is compared with the wide literal.
    ASSERT_NE(0, ::GetObjectA(hFont, sizeof font, &font));
    wchar_t face[LF_FACESIZE] = {};
    ::MultiByteToWideChar(CP_ACP, 0, font.lfFaceName, -1, face, LF_FACESIZE);
    EXPECT_EQ(std::wstring(L"宋体"), face);

    // Children of a dialog made from a template come in template order, which is the order of
    // kControls.
    HWND hChild = ::GetWindow(hDlg, GW_CHILD);
    for (const TemplateControl& c : kControls) {
        SCOPED_TRACE("control " + std::to_string(c.id));
        // Fewer children than entries stops the loop here, before any null window is read.
        ASSERT_NE(nullptr, hChild);
        EXPECT_EQ(c.id, ::GetDlgCtrlID(hChild));
        EXPECT_EQ(c.className, ClassOf(hChild));
        DWORD childStyle = static_cast<DWORD>(::GetWindowLongA(hChild, GWL_STYLE));
        EXPECT_EQ(c.kind, childStyle & c.kindMask);
        EXPECT_EQ(c.tabStop, (childStyle & WS_TABSTOP) != 0);
        EXPECT_EQ(c.wideText, WideText(hChild));

        // The dialog manager converts origin and size separately.
        RECT units = c.dialogUnits;
        ::MapDialogRect(hDlg, &units);
        // The window rectangle is in screen coordinates; mapping both corners into the dialog
        // gives the position the template's x and y should produce.
        RECT actual;
        ::GetWindowRect(hChild, &actual);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(units.left, actual.left);
        EXPECT_EQ(units.top, actual.top);
        // The size is compared with the separately mapped width. For example, x=73 and width=51
        // are each rounded on their own, so the mapped right edge can differ by a pixel from the
        // rounded x plus the rounded width.
        EXPECT_EQ(units.right, actual.right - actual.left);
        EXPECT_EQ(units.bottom, actual.bottom - actual.top);
        hChild = ::GetWindow(hChild, GW_HWNDNEXT);
    }
    // A remaining sibling means the dialog has more controls than the template.
    EXPECT_EQ(nullptr, hChild) << "more controls than the template has";

    LRESULT defId = dlg.SendMessage(DM_GETDEFID);
    // The high word is DC_HASDEFID only when some default id exists; that id may be any id except
    // those of the template's controls.
    if (HIWORD(defId) == DC_HASDEFID) {
        for (const TemplateControl& c : kControls) EXPECT_NE(c.id, LOWORD(defId));
    }
}

TEST_F(MainDialog, RendersTemplate102WithoutADefaultButtonAndFocusOnTheAction)
{
    MainDialogProbe dlg;
    dlg.m_script.Add([&] {
        SCOPED_TRACE("hidden");
        ExpectTemplateLayout(dlg);
        // Hidden, it holds neither the activation nor the focus, which would keep
        // every key from the window the user sees.
        EXPECT_NE(dlg.m_hWnd, ::GetForegroundWindow());
        // GetActiveWindow looks only at the calling thread, where the dialog's loop also runs.
        EXPECT_NE(dlg.m_hWnd, ::GetActiveWindow());
        const HWND hFocus = ::GetFocus();
        // No focus at all is allowed; only focus on the dialog or one of its children fails.
        EXPECT_FALSE(hFocus && (hFocus == dlg.m_hWnd || ::IsChild(dlg.m_hWnd, hFocus))) << hFocus;
        PassGuardAndShow(dlg);
    });
    dlg.m_script.Add([&] {
        SCOPED_TRACE("shown");
        EXPECT_TRUE(dlg.IsWindowVisible());
        ExpectTemplateLayout(dlg);
        // Once shown, the focus must be on control 1000.
        EXPECT_EQ(dlg.GetDlgItem(1000), ::GetFocus());
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dlg.m_script.StepCount(), dlg.m_script.StepsRun());
}

}  // namespace

namespace {

// At logon the shell may refuse or time out the first adds; the icon must still come
// without any announcement from the shell. The stand-in refuses what the shell
// refuses before it is ready: every add and change until its third add.
int g_nAddsRefused = 0;
// Tracing the counter: add 1 is refused (count 1), a change is refused, add 2 is refused (count
// 2), and from then on every call, adds and changes alike, goes to Shell_NotifyIconW. The counter
// is a global that is never reset, so the test relies on it starting at zero.
BOOL WINAPI NotifyRefusingFirstAdds(DWORD dwMessage, PNOTIFYICONDATAW pData)
{
    if (dwMessage == NIM_ADD && g_nAddsRefused < 2) {
        ++g_nAddsRefused;
        return FALSE;
    }
    if (dwMessage == NIM_MODIFY && g_nAddsRefused < 2) return FALSE;
    return ::Shell_NotifyIconW(dwMessage, pData);
}

// The icon's own messages alone are looked at here.
struct NoActions : IActionOwner {
    void ActAfterRelease(const int*, int) override {}
    void ActOnRequest(LockMode, int, const int*, int) override {}
    void ShowMainWindow() override {}
};

TEST(TrayIcon, RefusedAddsAreTriedAgainUntilTheIconIsThere)
{
    // A hidden 1x1 popup owns the icon and receives its messages.
    HWND hWnd = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hWnd);
    {
        NoActions owner;
        CTrayIcon tray(owner, NotifyRefusingFirstAdds);
        tray.Add(hWnd, ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
        tray.SetTip(L"tip");
        // The first add was refused, so the icon is not shown straight after Add.
        EXPECT_FALSE(tray.IsShown());
        const DWORD dwStart = ::GetTickCount();
        MSG msg;
        // The loop stops once the icon is shown, or after six retry periods, or on WM_QUIT. The
        // unsigned tick difference stays right across a wrap of GetTickCount.
        while (!tray.IsShown() && ::GetTickCount() - dwStart < 6 * CTrayIcon::kRetryMs &&
               ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            LRESULT lResult = 0;
            // Messages addressed to the owner window go to the tray first and are dispatched only
            // if it did not handle them.
            if (!(msg.hwnd == hWnd && tray.ProcessWindowMessage(hWnd, msg.message, msg.wParam, msg.lParam, lResult)))
                ::DispatchMessageW(&msg);
        }
        // Exactly two refusals: the third add went through.
        EXPECT_EQ(2, g_nAddsRefused);
        ASSERT_TRUE(tray.IsShown());
        // The shell has it: a change of the real icon succeeds, with the tip set while it was away.
        EXPECT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &tray.m_trayData));
        EXPECT_STREQ(L"tip", tray.m_trayData.szTip);
        tray.Delete();
        // After Delete, the shell no longer has the icon, so a change of it fails.
        EXPECT_FALSE(::Shell_NotifyIconW(NIM_MODIFY, &tray.m_trayData));
    }
    ::DestroyWindow(hWnd);
}

}  // namespace
