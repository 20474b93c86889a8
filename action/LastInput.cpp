/*
 * Reads the session's last-input tick, leaving the caller's value untouched on failure.
 */
#include "LastInput.h"

BOOL LastInput::Tick(DWORD& rdwTick)
{
    // cbSize must be set first, or GetLastInputInfo fails.
    LASTINPUTINFO lii = {sizeof(LASTINPUTINFO), 0};
    if (!::GetLastInputInfo(&lii)) return FALSE;
    rdwTick = lii.dwTime;
    return TRUE;
}
