#pragma once
#include <windows.h>

// Ctrl+Alt+Del ends a block. In a Remote Desktop session those keys go to the
// client's own machine, and the session takes Ctrl+Alt+End in their place: a text
// that names the keys has a twin naming those. The text to show for nID: its twin
// in a remote session, else nID itself (so is any text without a twin).
UINT UnlockKeysText(UINT nID);
