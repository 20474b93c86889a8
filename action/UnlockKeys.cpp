#include "UnlockKeys.h"

#include "Resource.h"

namespace {
const struct {
    UINT nLocal;
    UINT nRemote;
} kTwins[] = {
    {IDS_INPUT_LOCKED, IDS_INPUT_LOCKED_REMOTE},
    {IDS_INPUT_LOCKED_MINUTES, IDS_INPUT_LOCKED_MINUTES_REMOTE},
    {IDS_SWITCH_LOCK, IDS_SWITCH_LOCK_REMOTE},
    {IDS_SWITCH_LOCK_MINUTES, IDS_SWITCH_LOCK_MINUTES_REMOTE},
};
}  // namespace

UINT UnlockKeysText(UINT nID)
{
    // Asked each time: a session can be taken over from the console by a remote
    // client, and back, while the program runs.
    if (!::GetSystemMetrics(SM_REMOTESESSION)) return nID;
    for (const auto& twin : kTwins) {
        if (twin.nLocal == nID) return twin.nRemote;
    }
    return nID;
}
