#include "FileIdentity.h"

#include "ModulePath.h"

namespace {
// FNV-1a, 32 bits.
constexpr DWORD kFnvBasis = 2166136261u;
constexpr DWORD kFnvPrime = 16777619u;
constexpr int kHashUnits = 8;

// One file has several spellings: the short 8.3 form and any case. Made long and
// upper-cased as the file system compares names. The long path may exceed
// MAX_PATH: the size asked for first, then the path.
std::wstring NormalPath(const WCHAR* pszPath)
{
    std::wstring strLong(MAX_PATH, L'\0');
    DWORD n = ::GetLongPathNameW(pszPath, &strLong[0], MAX_PATH);
    if (n >= MAX_PATH) {
        strLong.assign(n, L'\0');
        n = ::GetLongPathNameW(pszPath, &strLong[0], n);
    }
    strLong.resize(n > 0 && n < strLong.size() ? n : 0);
    if (strLong.empty()) strLong = pszPath;
    ::CharUpperBuffW(&strLong[0], static_cast<DWORD>(strLong.size()));
    return strLong;
}
}  // namespace

FileIdentity::FileIdentity(const WCHAR* pszPath) : m_strPath(GetFinalPath(pszPath, VOLUME_NAME_NT))
{
    // The volume by its device: one name whichever drive letter, share or mount
    // point leads to it. (Not by its serial number and the file index: under Wine
    // the serial asks another process, which may not answer while our hooks are set.)
    if (m_strPath.empty()) m_strPath = NormalPath(pszPath);
    else ::CharUpperBuffW(&m_strPath[0], static_cast<DWORD>(m_strPath.size()));
}

std::wstring FileIdentity::ObjectName(const WCHAR* pszPrefix) const
{
    // Each UTF-16 unit hashed whole.
    DWORD dwHash = kFnvBasis;
    for (const WCHAR ch : m_strPath) {
        dwHash = (dwHash ^ (ch & 0xFF)) * kFnvPrime;
        dwHash = (dwHash ^ (ch >> 8)) * kFnvPrime;
    }
    WCHAR szHash[kHashUnits + 1];
    ::wsprintfW(szHash, L"%08lX", dwHash);
    return pszPrefix + std::wstring(szHash);
}
