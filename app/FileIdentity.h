#pragma once
#include <windows.h>

#include <string>

// One file, whatever path names it: through a junction (a package manager's
// "current" folder), a symbolic link (a package manager's folder of commands), a
// SUBST or mapped drive, the short 8.3 name or another case, the kernel resolves
// the same final path, where the paths as started differ. Where the system cannot
// say (XP, a file that cannot be opened) the path as given stands for the file.
// Made long and upper-cased as the file system compares names.
class FileIdentity {
public:
    explicit FileIdentity(const WCHAR* pszPath);

    bool operator==(const FileIdentity& other) const { return m_strPath == other.m_strPath; }
    // The name of a per-session object for this file: pszPrefix, then a hash of the
    // identity (object names are limited to MAX_PATH, paths are not).
    std::wstring ObjectName(const WCHAR* pszPrefix) const;

private:
    std::wstring m_strPath;
};
