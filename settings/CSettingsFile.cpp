/*
 * Reads and writes integer keys of the settings section through the system's profile functions; an
 * empty path reads defaults and refuses writes. Get passes the raw text to SettingsKeys::ValueOf
 * for parsing and bounds, while GetInt returns the system's own unbounded number.
 */
#include "CSettingsFile.h"

#include <windows.h>

namespace {
// Room for any int with a few leading zeros; a value that fills it was cut short.
constexpr DWORD kTextCapacity = 32;
}  // namespace

int CSettingsFile::Get(const SettingsKeys::Key& key) const
{
    if (m_strPath.IsEmpty()) return SettingsKeys::ValueOf(key, nullptr);
    WCHAR szText[kTextCapacity] = L"";
    const DWORD nLength =
        ::GetPrivateProfileStringW(SettingsKeys::kSection, key.pszName, L"", szText, kTextCapacity, m_strPath);
    // A length of kTextCapacity - 1 means the text filled the buffer and was cut, so it is treated
    // as no value and gives the default; for example, a 40-character value comes back as 31
    // characters.
    return SettingsKeys::ValueOf(key, nLength < kTextCapacity - 1 ? szText : nullptr);
}

int CSettingsFile::GetInt(const wchar_t* pszKey, int nDefault) const
{
    if (m_strPath.IsEmpty()) return nDefault;
    return static_cast<int>(::GetPrivateProfileIntW(SettingsKeys::kSection, pszKey, nDefault, m_strPath));
}

BOOL CSettingsFile::WriteInt(const wchar_t* pszKey, int nValue) const
{
    if (m_strPath.IsEmpty()) return FALSE;
    WCHAR szText[16];  // "-2147483648" and its terminator
    ::wsprintfW(szText, L"%d", nValue);
    return ::WritePrivateProfileStringW(SettingsKeys::kSection, pszKey, szText, m_strPath);
}

BOOL CSettingsFile::Write(const SettingsValues& values) const
{
    for (int i = 0; i < SettingsKeys::kDialogCount; ++i) {
        // Keys after the first failed one are not written.
        if (!WriteInt(SettingsKeys::kAll[i].pszName, SettingsKeys::kAll[i].Get(values))) return FALSE;
    }
    return TRUE;
}
