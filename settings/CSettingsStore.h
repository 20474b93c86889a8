#pragma once
#include "CSettingsPlace.h"
#include "CString.h"
#include "SettingsValues.h"

// The settings of one executable: which of its two files holds them (the rule of
// CSettingsPlace), every key read from there within its bounds, and the keys the
// settings dialog sets written back by the same rule. It shows nothing: what a
// write came to goes back to the caller, who tells the user.
class CSettingsStore {
public:
    // No executable path: reads the defaults, and every write fails.
    CSettingsStore() = default;
    // strModule: the executable's full path. Looks for the file at once, creating
    // nothing.
    explicit CSettingsStore(const CString& strModule);

    // The file read and written: the per-user one if it exists, else the one beside
    // the executable; empty without an executable path.
    CString GetPath() const { return CString(m_place.Path()); }
    // Every key; a missing, out-of-range or non-numeric value gives its default.
    SettingsValues Load() const;
    // Writes the keys the settings dialog sets: 0, with GetPath() naming the file
    // now in force, or the system's error code of the write that failed, whose file
    // GetFailedPath() names.
    unsigned long Save(const SettingsValues& values);
    CString GetFailedPath() const { return CString(m_place.FailedPath()); }

private:
    CSettingsPlace m_place;
};
