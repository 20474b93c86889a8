#pragma once
#include <windows.h>

#include "CUiText.h"
#include "IActionOwner.h"
#include "MessageMap.h"
#include "Resource.h"
#include "SettingsValues.h"

// The action's global hot key, one of F6 to F12 with or without Ctrl, as the
// settings choose it; registered for one window, whose WM_HOTKEY comes through its map.
class CActionHotKey {
public:
    explicit CActionHotKey(IActionOwner& owner) : m_owner(owner) {}
    CActionHotKey(const CActionHotKey&) = delete;
    CActionHotKey& operator=(const CActionHotKey&) = delete;

    // Registers the settings' key for hWnd in place of any held before; in run-once
    // mode none. A key another program holds is said once, in a box over hWnd.
    BOOL Register(HWND hWnd, const SettingsValues& settings);
    void Unregister();
    BOOL RegisterActionHotKey(UINT nModifiers, int nKeyIndex);
    BOOL IsRegistered() const { return m_bRegistered; }
    // The tray tip: the prefix, then the key's name while it is registered.
    CUiText TipText() const;

    static const int kHotKeyId = IDH_ACTION;
    static const int kMaxKeys = 2;
    // MOD_NOREPEAT, which headers for Windows before 7 lack.
    static const UINT kModNoRepeat = 0x4000;

    DECLARE_MEMBER_MESSAGE_MAP()

private:
    // Whatever the hot key's id: the window holds no other.
    void OnHotKey(WPARAM wParam, LPARAM lParam);

    IActionOwner& m_owner;
    HWND m_hWnd = nullptr;
    SettingsValues m_settings;
    BOOL m_bRegistered = FALSE;
};
