/*
 * Puts the settings on disk. The constructor derives the file beside the executable and its
 * per-user twin under %APPDATA%, then lets CSettingsPlace choose between them by looking only.
 * DiskFiles answers the place's questions from the file system, and when given values its Write
 * stores them. Save therefore hands the place a writing DiskFiles and returns the system error it
 * reports. Load reads every key from whichever path the place holds.
 */
#include "CSettingsStore.h"

#include <windows.h>
#include <shlobj.h>

#include "CSettingsFile.h"
#include "IniPath.h"

namespace {
// The per-user folder under %APPDATA%.
constexpr wchar_t kUserFolder[] = L"\\Velodusk\\";

// CSettingsPlace's constants stand for these system codes; the build fails if they ever differ.
static_assert(CSettingsPlace::kErrorAccessDenied == ERROR_ACCESS_DENIED, "the system's code");
static_assert(CSettingsPlace::kErrorWriteProtect == ERROR_WRITE_PROTECT, "the system's code");

// The place's questions answered by the file system; its writes put values there.
class DiskFiles : public CSettingsPlace::Files {
public:
    explicit DiskFiles(const SettingsValues* pValues) : m_pValues(pValues) {}

    bool Exists(const std::wstring& path) override
    {
        const DWORD dwAttributes = ::GetFileAttributesW(path.c_str());
        // A directory carrying the file's name does not count as the file.
        return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    void MakeFolderFor(const std::wstring& path) override
    {
        std::wstring strFolder, strName;
        SplitModulePath(path, strFolder, strName);
        // Creates one folder level only and ignores the result; a missing folder then shows up as
        // the write's error.
        if (!strFolder.empty()) ::CreateDirectoryW(strFolder.c_str(), nullptr);
    }
    unsigned long Write(const std::wstring& path) override
    {
        if (m_pValues && CSettingsFile(CString(path)).Write(*m_pValues)) return 0;
        const DWORD dwError = ::GetLastError();
        // A failure with no code set, or a DiskFiles holding no values, still returns nonzero,
        // since 0 means success.
        return dwError ? dwError : ERROR_GEN_FAILURE;
    }

private:
    // Null while only looking.
    const SettingsValues* m_pValues;
};

// The file beside the executable, strBeside, under the user's %APPDATA%\Velodusk;
// empty when that folder is unknown.
std::wstring PerUserPath(const std::wstring& strBeside)
{
    std::wstring strDirectory, strName;
    SplitModulePath(strBeside, strDirectory, strName);
    WCHAR szFolder[MAX_PATH] = L"";
    // The result is the APPDATA folder, then \Velodusk\, then the beside file's own name; an empty
    // name or a failed lookup gives an empty path.
    if (strName.empty() || FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder)))
        return std::wstring();
    return std::wstring(szFolder) + kUserFolder + strName;
}
}  // namespace

CSettingsStore::CSettingsStore(const CString& strModule)
{
    std::wstring strDirectory, strFileName;
    SplitModulePath(strModule.Str(), strDirectory, strFileName);
    const std::wstring strBeside = IniPathFor(strDirectory, strFileName);
    m_place = CSettingsPlace(strBeside, strBeside.empty() ? std::wstring() : PerUserPath(strBeside));
    // Null values, so the search only looks and creates nothing.
    DiskFiles files(nullptr);
    m_place.Find(files);
}

SettingsValues CSettingsStore::Load() const
{
    const CSettingsFile file(GetPath());
    SettingsValues values;
    // Covers the file-only keys too, each read within its bounds.
    for (const SettingsKeys::Key& key : SettingsKeys::kAll) key.Set(values, file.Get(key));
    return values;
}

unsigned long CSettingsStore::Save(const SettingsValues& values)
{
    DiskFiles files(&values);
    return m_place.Save(files);
}
