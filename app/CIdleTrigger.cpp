#include "CIdleTrigger.h"

#include "FullScreenCheck.h"
#include "IdleCheck.h"
#include "LastInput.h"

void CIdleTrigger::Resumed()
{
    m_bWoken = TRUE;
    m_dwWake = ::GetTickCount();
}

BOOL CIdleTrigger::IsDue(const SettingsValues& settings)
{
    // Modern Standby freezes a desktop program without a power message: only the
    // ticks' gap tells.
    const DWORD dwNow = ::GetTickCount();
    if (m_bTicked && IdleCheck::IsTickGap(m_dwPreviousTick, dwNow)) Resumed();
    m_bTicked = TRUE;
    m_dwPreviousTick = dwNow;
    // A failed query is no input: the last known input time stands, so a period
    // already acted on is not taken for a new one.
    if (LastInput::Tick(m_dwLastInput)) m_bKnown = TRUE;
    if (!settings.idleOn || !m_bKnown) {
        m_warning.Hide();
        return FALSE;
    }
    const DWORD dwStart = IdleCheck::PeriodStart(m_dwLastInput, m_bWoken ? m_dwWake : m_dwLastInput, dwNow);
    // Input since the wake starts the period from then on; the wake's tick, kept,
    // would read as recent again once the counter wraps.
    if (dwStart != m_dwWake) m_bWoken = FALSE;
    // Once per idle period: a block lifted without keyboard or mouse input (from the
    // Ctrl+Alt+Del screen) must not come back at the next tick. Full-screen work in
    // front (a film, a presentation) holds the action, and its warning, off until it goes.
    const BOOL bActed = m_bIdleActed && dwStart == m_dwIdleActedInput;
    const UINT nLeft =
        bActed ? 0 : IdleCheck::WarnSecondsLeft(dwStart, dwNow, settings.idleMinutes, settings.idleWarnSeconds);
    const BOOL bDue = !bActed && IdleCheck::ShouldAct(dwStart, dwNow, settings.idleMinutes);
    if ((!nLeft && !bDue) || IsFullScreenInFront()) {
        m_warning.Hide();
        return FALSE;
    }
    if (!bDue) {
        m_warning.Show(settings.lockMode, static_cast<int>(nLeft));
        return FALSE;
    }
    m_warning.Hide();
    m_bIdleActed = TRUE;
    m_dwIdleActedInput = dwStart;
    return TRUE;
}
