#include "CForwardedSwitches.h"

#include "CRunningCopy.h"
#include "CommandLine.h"
#include "MainWindowMessages.h"
#include "SettingsValues.h"

namespace {
// What the action waits to be up: the click or Enter that started the other process
// may still be down.
const int kReleaseKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_RETURN};
constexpr int kReleaseKeyCount = sizeof kReleaseKeys / sizeof kReleaseKeys[0];
static_assert(CommandLine::kNoMinutes == IActionOwner::kInForce, "no minutes given: the settings'");
}  // namespace

BEGIN_MEMBER_MESSAGE_MAP(CForwardedSwitches)
    ON_MESSAGE(WM_COPYDATA, OnCopyData)
    ON_MESSAGE(WM_SWITCHES, OnSwitches)
END_MEMBER_MESSAGE_MAP()

void CForwardedSwitches::Listen(HWND hWnd, CRunningCopy* pCopy, BOOL bForwardable)
{
    m_hWnd = hWnd;
    if (pCopy) pCopy->Publish(bForwardable ? hWnd : nullptr);
}

LRESULT CForwardedSwitches::OnCopyData(WPARAM wParam, LPARAM lParam)
{
    CRunningCopy::Switches switches;
    return CRunningCopy::ReadForwarded(wParam, lParam, switches) &&
           ::PostMessageW(m_hWnd, WM_SWITCHES, switches.nFlags, static_cast<LPARAM>(switches.nMinutes));
}

LRESULT CForwardedSwitches::OnSwitches(WPARAM wParam, LPARAM lParam)
{
    const unsigned nFlags = static_cast<unsigned>(wParam);
    const LockMode mode = CommandLine::ModeOf(nFlags);
    // Any program can post this message: minutes out of range are the settings'.
    const int nGiven = static_cast<int>(lParam);
    const int nMinutes = nGiven >= 0 && nGiven <= SettingsValues::kLockMinutesMax ? nGiven : CommandLine::kNoMinutes;
    if (nFlags & CommandLine::kExit) {
        ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (mode == LockMode::kNone) {
        // A plain second start: this copy's window instead of a second icon.
        m_owner.ShowMainWindow();
        ::SetForegroundWindow(m_hWnd);
    } else {
        m_owner.ActOnRequest(mode, nMinutes, kReleaseKeys, kReleaseKeyCount);
    }
    return 0;
}
