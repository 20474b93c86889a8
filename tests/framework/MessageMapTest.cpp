/*
 * Tests the framework's message maps and its dialog glue. Covered are chained member maps,
 * registered messages, command routing, the order of WindowProc and map handlers, dialog procedure
 * results, focus after OnInitDialog, and data-exchange subclassing. MapWindow is a plain CWnd made
 * in code whose map chains to an AskedMember first, then matches a registered message, then its
 * own kAsk. ProbeDialog tests run script steps inside DoModal and inspect its m_log afterwards
 * through IndexOf and CountOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProbeDialog.h"

namespace {

// A private message that both the member's map and the window's map list, to show which map wins.
constexpr UINT kAsk = WM_APP + 11;

// Takes kAsk, and counts the creation it saw, before its window's own entries.
class AskedMember {
public:
    int m_nCreates = 0;
    DECLARE_MEMBER_MESSAGE_MAP()

private:
    LRESULT OnCreate(WPARAM, LPARAM)
    {
        ++m_nCreates;
        return 0;
    }
    // Answering wParam + 1 (41 gives 42) marks the reply as the member's; the window's own handler
    // would log and return 0.
    LRESULT OnAsk(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
};

BEGIN_MEMBER_MESSAGE_MAP(AskedMember)
    ON_MESSAGE(WM_CREATE, OnCreate)
    ON_MESSAGE(kAsk, OnAsk)
END_MEMBER_MESSAGE_MAP()

// A window made in code, with a registered message of its own and a chained member.
class MapWindow : public CWnd {
public:
    static constexpr LRESULT kRegisteredAnswer = 0x5151;
    // While this is 0, the ON_REGISTERED_MESSAGE entry must match nothing, including WM_NULL,
    // whose value is also 0.
    UINT m_uRegistered = 0;
    AskedMember m_member;
    // Names of the window's own handlers, in the order they ran.
    std::vector<std::string> m_log;

    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(L"VeloduskMessageMapTest"), L"", WS_POPUP, 0, 0, 10, 10, nullptr);
    }

protected:
    LRESULT OnRegistered(WPARAM, LPARAM)
    {
        m_log.push_back("registered");
        return kRegisteredAnswer;
    }
    LRESULT OnAsk(WPARAM, LPARAM)
    {
        m_log.push_back("own kAsk");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The chain comes first, so the member sees every message, WM_CREATE included, before the window's
// own entries.
BEGIN_MESSAGE_MAP(MapWindow, CWnd)
    CHAIN_MSG_MAP_MEMBER(m_member)
    ON_REGISTERED_MESSAGE(m_uRegistered, OnRegistered)
    ON_MESSAGE(kAsk, OnAsk)
END_MESSAGE_MAP()

TEST(MessageMap, RegisteredMessageReachesItsHandlerAndAFailedRegistrationTakesNothing)
{
    MapWindow wnd;
    ASSERT_TRUE(wnd.Create());
    wnd.m_uRegistered = ::RegisterWindowMessageW(L"VeloduskMessageMapTest");
    ASSERT_NE(0u, wnd.m_uRegistered);
    EXPECT_EQ(MapWindow::kRegisteredAnswer, wnd.SendMessage(wnd.m_uRegistered));
    // Clearing the id and sending WM_NULL checks that an unset registration does not catch message
    // 0.
    wnd.m_uRegistered = 0;
    EXPECT_EQ(0, wnd.SendMessage(WM_NULL));
    // One entry only: the handler ran for the registered message and not for WM_NULL.
    EXPECT_EQ(std::vector<std::string>{"registered"}, wnd.m_log);
    wnd.DestroyWindow();
}

TEST(MessageMap, ChainedMemberSeesEveryMessageFirstFromTheWindowsCreationOn)
{
    MapWindow wnd;
    ASSERT_TRUE(wnd.Create());
    // The handle maps to the object while the window lives.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    // WM_CREATE comes before CreateWindowEx returns.
    EXPECT_EQ(1, wnd.m_member.m_nCreates);
    // The member's answer is the window's; the window's own entry behind it never runs.
    EXPECT_EQ(42, wnd.SendMessage(kAsk, 41));
    // The empty log shows that the window's own kAsk entry did not run after the member handled
    // the message.
    EXPECT_TRUE(wnd.m_log.empty());
    // What the member leaves goes on through the window's map.
    wnd.m_uRegistered = ::RegisterWindowMessageW(L"VeloduskMessageMapTest");
    EXPECT_EQ(MapWindow::kRegisteredAnswer, wnd.SendMessage(wnd.m_uRegistered));
    const HWND hWnd = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    // Destroying the window clears both m_hWnd and the handle's entry in the permanent map.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

// The log text expected for a message that is in m_traced and passed through WindowProc.
std::string Traced(UINT message) { return "WindowProc " + std::to_string(message); }

// The first position of entry in the log, or -1 if it is absent.
std::ptrdiff_t IndexOf(const ProbeDialog& dlg, const std::string& entry)
{
    auto it = std::find(dlg.m_log.begin(), dlg.m_log.end(), entry);
    return it == dlg.m_log.end() ? -1 : it - dlg.m_log.begin();
}

std::ptrdiff_t CountOf(const ProbeDialog& dlg, const std::string& entry)
{
    return std::count(dlg.m_log.begin(), dlg.m_log.end(), entry);
}

TEST(MessageMap, ButtonClicksReachTheirHandlerOnlyForTheirIdAndNotification)
{
    ProbeDialog dlg(2);
    dlg.m_script.Add([&] {
        HWND hButton = dlg.GetDlgItem(ProbeDialog::kButtonId);
        LPARAM l = reinterpret_cast<LPARAM>(hButton);
        // Sent directly, so the count can be checked as soon as the call returns.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ProbeDialog::kButtonId, BN_CLICKED), l);
        EXPECT_EQ(1, CountOf(dlg, "OnButton"));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ProbeDialog::kButtonId, BN_DOUBLECLICKED), l);
        // A double click from the same button and a click from another id must both miss the
        // handler.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ProbeDialog::kButtonId + 2, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(ProbeDialog::kButtonId + 2)));
        EXPECT_EQ(1, CountOf(dlg, "OnButton"));
        // The button itself notifies its parent, as a user's click would.
        ::SendMessageA(hButton, BM_CLICK, 0, 0);
        EXPECT_EQ(2, CountOf(dlg, "OnButton"));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST(MessageMap, WindowProcSeesTimerAndSystemCommandBeforeTheirHandlers)
{
    ProbeDialog dlg;
    dlg.m_traced = {WM_TIMER, WM_SYSCOMMAND};
    const UINT_PTR kTimer = 7;
    const UINT kCommand = 0x0010;
    dlg.m_script.Add([&] {
        // A 10 ms timer; the next step kills it, so at least one tick must fall in the 300 ms
        // between the two steps.
        dlg.SetTimer(kTimer, 10, nullptr);
        dlg.SendMessage(WM_SYSCOMMAND, kCommand, 0);
        dlg.m_script.ContinueAfter(300);
    });
    dlg.m_script.Add([&] {
        dlg.KillTimer(kTimer);
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());

    std::ptrdiff_t procTimer = IndexOf(dlg, Traced(WM_TIMER));
    std::ptrdiff_t mapTimer = IndexOf(dlg, "OnTimer " + std::to_string(kTimer));
    // The map handler's entry must exist before its position means anything.
    ASSERT_NE(-1, mapTimer);
    EXPECT_NE(-1, procTimer);
    // WindowProc logs the message before the map dispatches it, so its entry comes first.
    EXPECT_LT(procTimer, mapTimer);
    std::ptrdiff_t procCommand = IndexOf(dlg, Traced(WM_SYSCOMMAND));
    std::ptrdiff_t mapCommand = IndexOf(dlg, "OnSysCommand " + std::to_string(kCommand));
    ASSERT_NE(-1, mapCommand);
    EXPECT_LT(procCommand, mapCommand);
}

TEST(MessageMap, DefaultFromASystemCommandHandlerReachesTheDialogManager)
{
    // The dialog manager turns SC_CLOSE into WM_CLOSE and that into IDCANCEL.
    ProbeDialog dlg;
    // Sent synchronously; the dialog must end through the handler's Default() call.
    dlg.m_script.Add([&] { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    // Reached only if SC_CLOSE did not end the loop.
    dlg.m_script.Add([] { ADD_FAILURE() << "SC_CLOSE passed on by Default() did not end the dialog"; });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_NE(-1, IndexOf(dlg, "OnSysCommand " + std::to_string(SC_CLOSE)));
}

TEST(MessageMap, ResultsFollowTheDialogProcedureReturnRules)
{
    ProbeDialog dlg;
    dlg.m_hDragIcon = ::LoadIconW(nullptr, IDI_QUESTION);
    ASSERT_NE(nullptr, dlg.m_hDragIcon);
    dlg.m_script.Add([&] {
        // Returned by the dialog procedure itself.
        EXPECT_EQ(reinterpret_cast<LRESULT>(dlg.m_hDragIcon), dlg.SendMessage(WM_QUERYDRAGICON));
        // Returned through DWLP_MSGRESULT.
        EXPECT_EQ(ProbeDialog::kAnswer, dlg.SendMessage(ProbeDialog::kAnswerMessage));
        // Unhandled: the dialog manager keeps and answers the default id.
        LRESULT defId = dlg.SendMessage(DM_GETDEFID);
        dlg.SendMessage(DM_SETDEFID, ProbeDialog::kButtonId + 3);
        // The reply packs the id in the low word and DC_HASDEFID in the high word.
        EXPECT_EQ(MAKELRESULT(ProbeDialog::kButtonId + 3, DC_HASDEFID), dlg.SendMessage(DM_GETDEFID));
        // The new answer differs from the one before DM_SETDEFID, so the dialog manager is really
        // keeping the id.
        EXPECT_NE(defId, dlg.SendMessage(DM_GETDEFID));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST(MessageMap, InitDialogResultDecidesWhoPlacesTheFocus)
{
    const int kLastButton = ProbeDialog::kButtonId + 3;
    for (BOOL initResult : {TRUE, FALSE}) {
        ProbeDialog dlg(2);
        dlg.m_bInitResult = initResult;
        // OnInitDialog moves the focus to the last button itself; its return value decides whether
        // that choice stands.
        dlg.m_nInitFocusId = kLastButton;
        int focusId = 0;
        dlg.m_script.Add([&] {
            focusId = ::GetDlgCtrlID(::GetFocus());
            dlg.EndDialog(IDOK);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // TRUE lets the dialog manager give the focus to the first tab stop.
        EXPECT_EQ(initResult ? ProbeDialog::kButtonId : kLastButton, focusId) << "OnInitDialog returned " << initResult;
    }
}

TEST(MessageMap, DataExchangeSubclassesTheControlOnceAndItsObjectSeesItsMessages)
{
    const UINT kPing = WM_APP + 7;
    ProbeDialog dlg;
    dlg.m_logo.m_watched = {kPing};
    dlg.m_script.Add([&] {
        HWND hLogo = dlg.GetDlgItem(ProbeDialog::kLogoId);
        // Data exchange has attached m_logo to the template's logo control.
        ASSERT_EQ(hLogo, dlg.m_logo.m_hWnd);
        EXPECT_EQ(&dlg.m_logo, CWnd::FromHandlePermanent(hLogo));
        // The window procedure in use after the first exchange; later exchanges must not subclass
        // the control again.
        LONG_PTR proc = ::GetWindowLongPtrA(hLogo, GWLP_WNDPROC);
        dlg.UpdateData(FALSE);
        dlg.UpdateData(TRUE);
        // Three exchanges: the one during initialisation plus the two made here.
        EXPECT_EQ(3, dlg.m_nDataExchanges);
        EXPECT_EQ(proc, ::GetWindowLongPtrA(hLogo, GWLP_WNDPROC));
        EXPECT_EQ(&dlg.m_logo, CWnd::FromHandlePermanent(hLogo));

        ::SendMessageA(hLogo, kPing, 0, 0);
        // Only the watched message is recorded, and it reached the object.
        EXPECT_EQ(std::vector<UINT>{kPing}, dlg.m_logo.m_seen);
        // The static's own procedure still answers behind the object.
        EXPECT_EQ(DLGC_STATIC, ::SendMessageA(hLogo, WM_GETDLGCODE, 0, 0));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

}  // namespace
