#pragma once
#include <windows.h>

#include "CIdleWarning.h"
#include "SettingsValues.h"

// The idle trigger: acts once the user has not touched keyboard or mouse for the
// set minutes, once per idle period, and not while full-screen work is in front;
// counts the last seconds down in a warning that any input ends.
class CIdleTrigger {
public:
    // Asked once a second: TRUE when the action is due now.
    BOOL IsDue(const SettingsValues& settings);
    // The system resumed from sleep: GetTickCount counted the sleep, the last input is
    // from before it. Counts as input.
    void Resumed();

private:
    // A wake (a resume, or a gap in the ticks) since the last input, which starts the
    // idle period afresh.
    BOOL m_bWoken = FALSE;
    DWORD m_dwWake = 0;
    BOOL m_bTicked = FALSE;
    DWORD m_dwPreviousTick = 0;
    // The last input before the idle action, which acts again only after newer input.
    BOOL m_bIdleActed = FALSE;
    DWORD m_dwIdleActedInput = 0;
    BOOL m_bKnown = FALSE;
    DWORD m_dwLastInput = 0;
    CIdleWarning m_warning;
};
