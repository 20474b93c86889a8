#pragma once
#include "CString.h"

#include <windows.h>

#include <string>

// The full path of a module. A path that does not fit MAX_PATH is read again into
// larger buffers rather than used truncated; FALSE when no complete path is had.
BOOL GetModulePath(HMODULE hModule, CString& strPath);

// The module's path with every junction, symbolic link and SUBST drive on the way
// resolved: GetModulePath gives the path as started, and the files that come with
// the exe (the settings file, the logo) lie beside the file itself, not beside a
// link to it. The path as started where the system cannot say (XP, a volume
// without a drive letter).
BOOL GetFinalModulePath(HMODULE hModule, CString& strPath);

// The path of the file at pszPath as the kernel resolves it, in the extended-length
// form, its volume named as dwVolumeName says (VOLUME_NAME_DOS, VOLUME_NAME_NT);
// empty when the file cannot be opened or the system cannot say (XP).
std::wstring GetFinalPath(const WCHAR* pszPath, DWORD dwVolumeName);
