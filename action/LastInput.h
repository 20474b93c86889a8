#pragma once
#include <windows.h>

namespace LastInput {

// The tick count of the session's last keyboard or mouse input, into rdwTick; FALSE,
// and rdwTick as it was, when the system does not say.
BOOL Tick(DWORD& rdwTick);

}  // namespace LastInput
