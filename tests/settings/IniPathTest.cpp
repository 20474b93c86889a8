/*
 * Checks three pieces of the settings code: how an ini path is derived from a module path, which
 * of two candidate files CSettingsPlace reads and writes, and how SettingsKeys::ValueOf turns a
 * key's text into a bounded number. The place tests run on FakeFiles, which records every write
 * and folder request. A write there creates its path unless a refusal is mapped to it. Because a
 * created path then exists, a second CSettingsPlace on the same FakeFiles can stand in for the
 * next program start. Each place test calls Find before Path or Save.
 */
#include "CSettingsPlace.h"
#include "IniPath.h"
#include "SettingsValues.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Splits the module path into folder and file name and passes both to IniPathFor, so each
// expectation can be written as one whole path.
std::wstring IniFor(const std::wstring& modulePath)
{
    std::wstring dir, name;
    SplitModulePath(modulePath, dir, name);
    return IniPathFor(dir, name);
}

TEST(IniPath, ReplacesTheExtensionOfTheFileNameOnly)
{
    EXPECT_EQ(IniFor(L"C:\\Apps\\Tool.exe"), L"C:\\Apps\\Tool.ini");
    EXPECT_EQ(IniFor(L"C:\\Apps\\My.Tool.EXE"), L"C:\\Apps\\My.Tool.ini");
    EXPECT_EQ(IniFor(L"C:\\My.Apps\\Tool.exe"), L"C:\\My.Apps\\Tool.ini");
    EXPECT_EQ(IniFor(L"C:\\My.Apps\\Tool"), L"C:\\My.Apps\\Tool.ini");
    // Characters of any code page, the folder's and the file's.
    EXPECT_EQ(IniFor(L"C:\\\uD55C\uAD6D\\\u5DE5\u5177.exe"), L"C:\\\uD55C\uAD6D\\\u5DE5\u5177.ini");
}

TEST(IniPath, NamesWithoutOrWithShortExtensions)
{
    EXPECT_EQ(IniFor(L"C:\\Apps\\Tool"), L"C:\\Apps\\Tool.ini");
    EXPECT_EQ(IniFor(L"C:\\Apps\\Tool.ex"), L"C:\\Apps\\Tool.ini");
    EXPECT_EQ(IniFor(L"C:\\Apps\\Tool."), L"C:\\Apps\\Tool.ini");
    // Four characters go from the last dot, whatever follows them.
    EXPECT_EQ(IniFor(L"C:\\Apps\\Tool.exe2"), L"C:\\Apps\\Tool2.ini");
    EXPECT_EQ(IniFor(L"C:\\Apps\\.exe"), L"C:\\Apps\\.ini");
    // A path that ends in a separator has an empty file name, and it gives an empty result, as the
    // empty path does, rather than a bare ".ini".
    EXPECT_EQ(IniFor(L"C:\\Apps\\"), L"");
    EXPECT_EQ(IniFor(L""), L"");
}

TEST(IniPath, LongPathsAreKeptWhole)
{
    // The folder grows in 18-character steps until it passes 600 characters, well beyond the
    // classic 260-character MAX_PATH, so any truncation would show up in the result.
    std::wstring dir = L"C:\\";
    while (dir.size() < 600) dir += L"LongDirectoryName\\";
    EXPECT_EQ(IniFor(dir + L"Velodusk.exe"), dir + L"Velodusk.ini");
    // A path with no separator at all is a bare file name.
    EXPECT_EQ(IniFor(L"Velodusk.exe"), L"Velodusk.ini");
}

const std::wstring kBeside = L"C:\\Program Files\\Velodusk\\Velodusk.ini";
const std::wstring kPerUser = L"C:\\Users\\\uD55C\\AppData\\Roaming\\Velodusk\\Velodusk.ini";
// Neither of these errors is access-denied or write-protect, and the table expects Save to report
// them without trying the per-user file.
constexpr unsigned long kSharingViolation = 32;
constexpr unsigned long kDiskFull = 112;

// A file system of files that exist and of answers a write gets at each path.
class FakeFiles : public CSettingsPlace::Files {
public:
    // Paths that Exists reports as present; Write adds each path it accepts.
    std::set<std::wstring> existing;
    // The error code that Write returns for a path; any path not listed here succeeds.
    std::map<std::wstring, unsigned long> refusals;
    std::vector<std::wstring> writes;
    std::vector<std::wstring> folders;

    bool Exists(const std::wstring& path) override { return existing.count(path) != 0; }
    void MakeFolderFor(const std::wstring& path) override { folders.push_back(path); }
    unsigned long Write(const std::wstring& path) override
    {
        writes.push_back(path);
        const auto refusal = refusals.find(path);
        if (refusal != refusals.end()) return refusal->second;
        // Creating the file here is what lets the next Find see a moved file, which the after
        // column depends on.
        existing.insert(path);
        return 0;
    }
};

// One row: the files present, the refused writes, and the expected read path, Save's writes,
// Save's error, and the path a fresh start finds.
struct PlaceCase {
    const char* name;
    std::set<std::wstring> existing;
    std::map<std::wstring, unsigned long> refusals;
    std::wstring read;                 // the file read at start
    std::vector<std::wstring> writes;  // OK's writes, in order
    unsigned long error;               // what OK reports
    std::wstring after;                // the file the next start reads
};

// Which file is read, which written, and what a refusal does.
TEST(SettingsPlace, ReadAndWriteTable)
{
    // For example, in "beside denied" kBeside exists and is read. Its write is refused as access
    // denied, so Save makes the per-user folder, writes kPerUser, returns 0, and the next start
    // reads kPerUser. In "both denied" nothing gets created, so the next start reads kBeside
    // again.
    const PlaceCase cases[] = {
        {"no file", {}, {}, kBeside, {kBeside}, 0, kBeside},
        {"beside only", {kBeside}, {}, kBeside, {kBeside}, 0, kBeside},
        {"per-user only", {kPerUser}, {}, kPerUser, {kPerUser}, 0, kPerUser},
        {"both", {kBeside, kPerUser}, {}, kPerUser, {kPerUser}, 0, kPerUser},
        {"beside denied", {kBeside}, {{kBeside, CSettingsPlace::kErrorAccessDenied}}, kBeside, {kBeside, kPerUser}, 0,
         kPerUser},
        {"no file, folder write-protected", {}, {{kBeside, CSettingsPlace::kErrorWriteProtect}}, kBeside,
         {kBeside, kPerUser}, 0, kPerUser},
        {"beside shared", {kBeside}, {{kBeside, kSharingViolation}}, kBeside, {kBeside}, kSharingViolation, kBeside},
        {"disk full", {}, {{kBeside, kDiskFull}}, kBeside, {kBeside}, kDiskFull, kBeside},
        {"per-user denied stays", {kPerUser}, {{kPerUser, CSettingsPlace::kErrorAccessDenied}}, kPerUser, {kPerUser},
         CSettingsPlace::kErrorAccessDenied, kPerUser},
        {"both denied", {}, {{kBeside, CSettingsPlace::kErrorAccessDenied}, {kPerUser, CSettingsPlace::kErrorAccessDenied}},
         kBeside, {kBeside, kPerUser}, CSettingsPlace::kErrorAccessDenied, kBeside},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files;
        files.existing = c.existing;
        files.refusals = c.refusals;
        CSettingsPlace place(kBeside, kPerUser);
        place.Find(files);
        EXPECT_EQ(place.Path(), c.read);
        EXPECT_TRUE(files.writes.empty()) << "finding the place wrote";
        EXPECT_EQ(place.Save(files), c.error);
        EXPECT_EQ(files.writes, c.writes);
        // The per-user folder is made only for a write there after a refusal.
        const bool bMoved = c.writes.size() == 2;
        EXPECT_EQ(files.folders, bMoved ? std::vector<std::wstring>{kPerUser} : std::vector<std::wstring>{});
        // On failure FailedPath names the last write tried, and Path keeps the file that was read.
        if (c.error) {
            EXPECT_EQ(place.FailedPath(), c.writes.back());
        }
        EXPECT_EQ(place.Path(), c.error ? c.read : c.after);

        // A new place on the same fake files plays the next start.
        CSettingsPlace next(kBeside, kPerUser);
        next.Find(files);
        EXPECT_EQ(next.Path(), c.after);
    }
}

TEST(SettingsPlace, WithoutAPerUserFolderARefusalIsReported)
{
    FakeFiles files;
    files.refusals[kBeside] = CSettingsPlace::kErrorAccessDenied;
    // An empty per-user path leaves an access-denied refusal nowhere to go, so there is a single
    // write and the error is returned.
    CSettingsPlace place(kBeside, L"");
    place.Find(files);
    EXPECT_EQ(place.Path(), kBeside);
    EXPECT_EQ(place.Save(files), CSettingsPlace::kErrorAccessDenied);
    EXPECT_EQ(files.writes, std::vector<std::wstring>{kBeside});
    EXPECT_EQ(place.FailedPath(), kBeside);
}

// What a key's text gives, by the table row of WakeDeadZone (0 to 100, default 12).
TEST(SettingsKeys, OnlyADecimalNumberWithinTheBoundsIsTaken)
{
    // Looks up the row by name in kAll, and the ASSERT stops the test if that key is missing.
    const SettingsKeys::Key* pKey = nullptr;
    for (const SettingsKeys::Key& key : SettingsKeys::kAll)
        if (std::wstring(key.pszName) == SettingsKeys::kWakeDeadZone) pKey = &key;
    ASSERT_NE(pKey, nullptr);
    const struct {
        const wchar_t* text;
        int expected;
    } rows[] = {
        {L"0", 0}, {L"100", 100}, {L"+5", 5}, {L"-0", 0}, {L"007", 7},
        // No number: the default.
        {nullptr, 12}, {L"", 12}, {L"-", 12}, {L"+", 12}, {L"--1", 12}, {L" 5", 12}, {L"5 ", 12}, {L"0x5", 12},
        {L"5x", 12}, {L"\u0665", 12},
        // Out of bounds, however far: the profile function's reading wraps 4294967301 to 5.
        {L"-1", 12}, {L"101", 12}, {L"4294967301", 12}, {L"-4294967296", 12},
        {L"99999999999999999999999999999999999999", 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : L"(missing)");
        // A null text stands for a key that is absent from the file.
        EXPECT_EQ(SettingsKeys::ValueOf(*pKey, row.text), row.expected);
    }
}

}  // namespace
