#pragma once
// The settings as the file holds them, with the defaults a missing key gives, and
// the one table of their keys and bounds.
#include <type_traits>

#include "LockMode.h"

struct SettingsValues {
    int hotKeyCtrl = 0;
    int hotKeyIndex = 0;
    LockMode lockMode = LockMode::kMonitorOffAndBlock;
    int runOnce = 0;
    int idleOn = 0;
    int idleMinutes = 10;
    int desktopShortcut = 0;
    int startupShortcut = 0;
    // Only the file sets these; the settings dialog never writes them.
    int idleWarnSeconds = 10;
    // Minutes after which an input block ends by itself; 0: until Ctrl+Alt+Del.
    int lockMinutes = 0;
    // Pixels at 96 DPI the pointer may drift while the monitor is off; 0: no dead zone.
    int wakeDeadZone = 12;

    // The idle minutes the settings dialog accepts: 0 would act on every tick and
    // lock the user out again after each Ctrl+Alt+Del, and from 71583 on the
    // threshold wraps.
    static constexpr int kMinutesMin = 1;
    static constexpr int kMinutesMax = 10000;
    // The longest block that ends by itself: a day. The command line's /lock:N takes
    // the same range.
    static constexpr int kLockMinutesMax = 1440;
    // F6 to F12, the keys the settings dialog lists: 7 would register F13 and -1 a
    // global F5.
    static constexpr int kHotKeyCount = 7;
};

namespace SettingsKeys {
// The file's own spellings, which earlier versions wrote and later ones must read.
constexpr wchar_t kSection[] = L"Velodusk";
constexpr wchar_t kHotKeyCtrl[] = L"AccCtrl";
constexpr wchar_t kHotKeyIndex[] = L"AccKey";
constexpr wchar_t kLockMode[] = L"Lock";
constexpr wchar_t kRunOnce[] = L"RunRun";
constexpr wchar_t kIdleOn[] = L"TimeSKM";
constexpr wchar_t kIdleMinutes[] = L"TimeSKMValue";
constexpr wchar_t kDesktopShortcut[] = L"Desktop";
constexpr wchar_t kStartupShortcut[] = L"AutoRun";
constexpr wchar_t kIdleWarnSeconds[] = L"IdleWarnSeconds";
constexpr wchar_t kLockMinutes[] = L"LockMinutes";
constexpr wchar_t kWakeDeadZone[] = L"WakeDeadZone";

// A key, its field (as the number the file holds) and the values it may take
// (both ends included). The field is reached through two functions, as a member
// pointer of one type cannot name the lock mode's enum and the ints alike.
struct Key {
    const wchar_t* pszName;
    int (*pfnGet)(const SettingsValues& values);
    void (*pfnSet)(SettingsValues& values, int nValue);
    int nMin;
    int nMax;

    int Get(const SettingsValues& values) const { return pfnGet(values); }
    void Set(SettingsValues& values, int nValue) const { pfnSet(values, nValue); }
};

template <auto pField>
int GetField(const SettingsValues& values)
{
    return static_cast<int>(values.*pField);
}
template <auto pField>
void SetField(SettingsValues& values, int nValue)
{
    values.*pField = static_cast<std::remove_reference_t<decltype(values.*pField)>>(nValue);
}
template <auto pField>
constexpr Key KeyOf(const wchar_t* pszName, int nMin, int nMax)
{
    return Key{pszName, &GetField<pField>, &SetField<pField>, nMin, nMax};
}
// Every key: first the ones the settings dialog writes, in the order a first-time
// file lists them, then the ones only an edit of the file sets. Flags are 0 or 1,
// as the dialog's check boxes write them.
constexpr Key kAll[] = {
    KeyOf<&SettingsValues::hotKeyCtrl>(kHotKeyCtrl, 0, 1),
    KeyOf<&SettingsValues::hotKeyIndex>(kHotKeyIndex, 0, SettingsValues::kHotKeyCount - 1),
    KeyOf<&SettingsValues::lockMode>(kLockMode, 0, kLockModeCount - 1),
    KeyOf<&SettingsValues::runOnce>(kRunOnce, 0, 1),
    KeyOf<&SettingsValues::idleOn>(kIdleOn, 0, 1),
    KeyOf<&SettingsValues::idleMinutes>(kIdleMinutes, SettingsValues::kMinutesMin, SettingsValues::kMinutesMax),
    KeyOf<&SettingsValues::desktopShortcut>(kDesktopShortcut, 0, 1),
    KeyOf<&SettingsValues::startupShortcut>(kStartupShortcut, 0, 1),
    // The warning never outlasts the shortest idle period.
    KeyOf<&SettingsValues::idleWarnSeconds>(kIdleWarnSeconds, 0, 60),
    KeyOf<&SettingsValues::lockMinutes>(kLockMinutes, 0, SettingsValues::kLockMinutesMax),
    // A dead zone wider than a hand's deliberate push would keep the screen dark.
    KeyOf<&SettingsValues::wakeDeadZone>(kWakeDeadZone, 0, 100),
};
constexpr int kCount = sizeof kAll / sizeof kAll[0];
// The keys the settings dialog writes: kAll[0] up to before kAll[kDialogCount].
constexpr int kDialogCount = 8;

// nValue if it lies within the key's bounds, else the key's default.
int Bounded(const Key& key, long long nValue);
// What the file's text for the key gives: the decimal integer it spells (a sign
// allowed), bounded; the key's default for a missing key (null), an empty value or
// anything that is no such number.
int ValueOf(const Key& key, const wchar_t* pszText);
}  // namespace SettingsKeys
