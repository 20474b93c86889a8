#include "ModulePath.h"

#include "Afx.h"

namespace {
// The longest path the system's extended-length form allows.
constexpr DWORD kMaxModulePath = 32768;
// What GetFinalPathNameByHandleW puts before a drive path and before a share's.
constexpr WCHAR kExtendedPrefix[] = L"\\\\?\\";
constexpr size_t kExtendedUnits = 4;
constexpr WCHAR kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr size_t kExtendedUncUnits = 8;

// The final path in the form the rest of the program takes: a drive letter or a
// share without the extended-length prefix where it fits MAX_PATH; a longer path
// keeps the prefix, which lets the W functions take it whole. Empty for any other form.
CString PlainPath(const std::wstring& strFinal)
{
    if (strFinal.compare(0, kExtendedUncUnits, kExtendedUncPrefix) == 0) {
        const std::wstring strShare = L"\\\\" + strFinal.substr(kExtendedUncUnits);
        return strShare.size() < MAX_PATH ? strShare : strFinal;
    }
    if (strFinal.compare(0, kExtendedUnits, kExtendedPrefix) != 0 || strFinal.size() < kExtendedUnits + 2 ||
        strFinal[kExtendedUnits + 1] != L':')
        return CString();
    const std::wstring strDrive = strFinal.substr(kExtendedUnits);
    return strDrive.size() < MAX_PATH ? strDrive : strFinal;
}
}  // namespace

BOOL GetModulePath(HMODULE hModule, CString& strPath)
{
    for (DWORD nSize = MAX_PATH; nSize <= kMaxModulePath; nSize *= 2) {
        DWORD n = ::GetModuleFileNameW(hModule, strPath.GetBuffer(static_cast<int>(nSize)), nSize);
        // A full buffer means truncation (XP does not even terminate it).
        if (n > 0 && n < nSize) {
            strPath.ReleaseBuffer(static_cast<int>(n));
            return TRUE;
        }
        strPath.ReleaseBuffer(0);
        if (n == 0) return FALSE;
    }
    return FALSE;
}

std::wstring GetFinalPath(const WCHAR* pszPath, DWORD dwVolumeName)
{
    typedef DWORD(WINAPI * FinalPathProc)(HANDLE, LPWSTR, DWORD, DWORD);
    FinalPathProc pfnFinalPath = AfxSystemProc<FinalPathProc>(L"kernel32.dll", "GetFinalPathNameByHandleW");
    if (!pfnFinalPath) return std::wstring();
    // Reading the attributes needs no share the running exe's image denies.
    const HANDLE hFile = ::CreateFileW(pszPath, FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring strFinal(kMaxModulePath, L'\0');
    const DWORD n = pfnFinalPath(hFile, &strFinal[0], kMaxModulePath, FILE_NAME_NORMALIZED | dwVolumeName);
    ::CloseHandle(hFile);
    strFinal.resize(n > 0 && n < kMaxModulePath ? n : 0);
    return strFinal;
}

BOOL GetFinalModulePath(HMODULE hModule, CString& strPath)
{
    if (!GetModulePath(hModule, strPath)) return FALSE;
    const CString strPlain = PlainPath(GetFinalPath(strPath, VOLUME_NAME_DOS));
    if (!strPlain.IsEmpty()) strPath = strPlain;
    return TRUE;
}
