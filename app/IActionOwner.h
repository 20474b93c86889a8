#pragma once
#include <windows.h>

#include "LockMode.h"

// The main window as the objects that take some of its messages (the tray icon, the
// hot key, switches from later starts) call it back: they say what was asked for,
// the window acts with the settings in force.
class IActionOwner {
public:
    // The block's minutes of the settings in force.
    static const int kInForce = -1;

    // The action of the settings in force once none of the nKeys keys (keys or mouse
    // buttons) that pulled the trigger is held.
    virtual void ActAfterRelease(const int* pKeys, int nKeys) = 0;
    // The same in lock mode mode (LockMode::kNone: the settings') with a block of
    // nMinutes (kInForce: the settings'); unless it joins a wait already running,
    // run-once mode watches the pointer from where it is now.
    virtual void ActOnRequest(LockMode mode, int nMinutes, const int* pKeys, int nKeys) = 0;
    // Passes the hide guard and shows the window.
    virtual void ShowMainWindow() = 0;

protected:
    ~IActionOwner() = default;
};
