/*
 * Tests CSettingsFile against real INI files in a temporary directory by writing SettingsValues,
 * then checking the raw lines or reading single ints back. The cases cover the first-time layout
 * and key order, in-place rewrites with extreme ints, and that other sections and keys survive
 * with case-insensitive matching. They also check that an empty path leaves win.ini alone, that
 * unwritable targets fail quietly, and that a one-megabyte file keeps its content. The helpers
 * match lines by case-insensitive prefix or exact text, and probe win.ini through
 * GetProfileStringW.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "CSettingsFile.h"
#include "SettingsValues.h"
#include "TempDir.h"

namespace {

using Lines = std::vector<std::string>;

// In the order the file lists them: hotKeyCtrl, hotKeyIndex, lockMode, runOnce,
// idleOn, idleMinutes, desktopShortcut, startupShortcut.
SettingsValues Sample() { return SettingsValues{1, 6, LockMode::kMonitorOffAndBlock, 0, 1, 10, 1, 0}; }

std::string Lower(std::string s)
{
    // Each char goes through unsigned char because std::tolower on a negative char value is
    // undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

long CountWithPrefix(const Lines& lines, const std::string& prefix)
{
    // Both sides are lowered, so "[velodusk]" and "[Velodusk]" match. A line shorter than the
    // prefix compares unequal, so it is not counted.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return Lower(l).compare(0, prefix.size(), Lower(prefix)) == 0; });
}

bool Contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool WinIniHasTheSection()
{
    wchar_t names[256] = {};
    // With a null key name, GetProfileStringW copies every key name in the section, so any nonzero
    // return means win.ini holds at least one key there.
    return ::GetProfileStringW(SettingsKeys::kSection, nullptr, L"", names, 256) > 0;
}

TEST(SettingsFile, AFirstTimeFileHoldsTheSectionAndTheEightKeysInOrder)
{
    TempDir dir;
    std::wstring ini = dir.File(L"Velodusk.ini");
    CSettingsFile(ini).Write(Sample());
    EXPECT_EQ((Lines{"[Velodusk]", "AccCtrl=1", "AccKey=6", "Lock=0", "RunRun=0", "TimeSKM=1", "TimeSKMValue=10",
                     "Desktop=1", "AutoRun=0"}),
              TempDir::ReadLines(ini));
}

TEST(SettingsFile, RewritingReplacesEachValueInPlace)
{
    TempDir dir;
    std::wstring ini = dir.File(L"Velodusk.ini");
    CSettingsFile file(ini);
    file.Write(Sample());
    // -2147483647 - 1 spells INT_MIN while keeping the literal an int. It checks that the minimum
    // survives formatting and that kNone is stored as -1.
    file.Write(SettingsValues{0, -1, LockMode::kNone, 1, 0, 10000, 0, -2147483647 - 1});
    EXPECT_EQ((Lines{"[Velodusk]", "AccCtrl=0", "AccKey=-1", "Lock=-1", "RunRun=1", "TimeSKM=0", "TimeSKMValue=10000",
                     "Desktop=0", "AutoRun=-2147483648"}),
              TempDir::ReadLines(ini));
    EXPECT_EQ(-1, file.GetInt(SettingsKeys::kLockMode, 0));
    EXPECT_EQ(10000, file.GetInt(SettingsKeys::kIdleMinutes, 10));
}

TEST(SettingsFile, OtherKeysAndSectionsSurviveAWrite)
{
    TempDir dir;
    std::wstring ini = dir.File(L"Velodusk.ini");
    // The lowercase "[velodusk]" and "lock=2" check that Write matches section and key
    // case-insensitively instead of adding duplicates.
    TempDir::Write(ini, "[Before]\r\nName=kept\r\n[velodusk]\r\nlock=2\r\nExtra=yes\r\n[After]\r\nOther=1\r\n");
    CSettingsFile(ini).Write(Sample());

    Lines lines = TempDir::ReadLines(ini);
    for (const char* kept : {"[Before]", "Name=kept", "Extra=yes", "[After]", "Other=1"})
        EXPECT_TRUE(Contains(lines, kept)) << kept;
    EXPECT_EQ(1, CountWithPrefix(lines, "[Velodusk]"));
    // "TimeSKM=" does not prefix "TimeSKMValue=", because 'V' differs from '='. Each key therefore
    // counts once.
    for (const char* key : {"AccCtrl=", "AccKey=", "Lock=", "RunRun=", "TimeSKM=", "TimeSKMValue=", "Desktop=",
                            "AutoRun="})
        EXPECT_EQ(1, CountWithPrefix(lines, key)) << key;
    // The default 7 would come back if Lock had been lost. 0 shows the old 2 was overwritten.
    EXPECT_EQ(0, CSettingsFile(ini).GetInt(SettingsKeys::kLockMode, 7));
    wchar_t text[32];
    ::GetPrivateProfileStringW(L"Before", L"Name", L"", text, 32, ini.c_str());
    EXPECT_STREQ(L"kept", text);
    ::GetPrivateProfileStringW(L"After", L"Other", L"", text, 32, ini.c_str());
    EXPECT_STREQ(L"1", text);
}

TEST(SettingsFile, AnEmptyPathNeitherReadsNorWritesWinIni)
{
    ::WriteProfileStringW(SettingsKeys::kSection, nullptr, nullptr);
    ASSERT_FALSE(WinIniHasTheSection());
    CSettingsFile none{CString()};
    none.Write(Sample());
    none.WriteInt(SettingsKeys::kLockMode, 2);
    EXPECT_FALSE(WinIniHasTheSection());

    // The section now exists in win.ini with Lock=2. GetInt still returns its default 5, so an
    // empty path does not read from win.ini either.
    ASSERT_TRUE(::WriteProfileStringW(SettingsKeys::kSection, SettingsKeys::kLockMode, L"2"));
    EXPECT_EQ(5, none.GetInt(SettingsKeys::kLockMode, 5));
    ::WriteProfileStringW(SettingsKeys::kSection, nullptr, nullptr);
}

TEST(SettingsFile, WritingIntoADirectoryOrAMissingOneFailsSilently)
{
    TempDir dir;
    std::wstring asDirectory = dir.File(L"Velodusk.ini");
    // A directory sits where the INI file should be, so the write cannot create a file there.
    ASSERT_TRUE(::CreateDirectoryW(asDirectory.c_str(), nullptr));
    CSettingsFile(asDirectory).Write(Sample());
    EXPECT_TRUE(::GetFileAttributesW(asDirectory.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(10, CSettingsFile(asDirectory).GetInt(SettingsKeys::kIdleMinutes, 10));

    std::wstring inMissing = dir.File(L"missing\\Velodusk.ini");
    CSettingsFile(inMissing).Write(Sample());
    // Write does not create missing parent directories.
    EXPECT_FALSE(TempDir::Exists(dir.File(L"missing")));
}

TEST(SettingsFile, WritingIntoAReadOnlyDirectoryFailsSilently)
{
    TempDir dir;
    std::wstring sub = dir.File(L"ro");
    ASSERT_TRUE(::CreateDirectoryW(sub.c_str(), nullptr));
    ASSERT_TRUE(::SetFileAttributesW(sub.c_str(), FILE_ATTRIBUTE_READONLY));
    std::wstring probe = sub + L"\\probe";
    // Probes whether the read-only attribute actually blocks creating files in this environment.
    // The expectations below follow the result.
    HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    const bool bBlocked = h == INVALID_HANDLE_VALUE;
    if (!bBlocked) {
        ::CloseHandle(h);
        ::DeleteFileW(probe.c_str());
    }
    std::wstring ini = sub + L"\\Velodusk.ini";
    CSettingsFile(ini).Write(Sample());
    // Where the attribute binds (not for root under Wine) nothing is written;
    // elsewhere the write goes through whole.
    EXPECT_EQ(!bBlocked, TempDir::Exists(ini));
    // When blocked, only the default 3 can come back. Otherwise Lock holds Sample's lockMode.
    EXPECT_EQ(bBlocked ? 3 : static_cast<int>(Sample().lockMode), CSettingsFile(ini).GetInt(SettingsKeys::kLockMode, 3));
}

TEST(SettingsFile, AReadOnlyFileIsLeftAsItWas)
{
    TempDir dir;
    std::wstring ini = dir.File(L"Velodusk.ini");
    const std::string original = "[Velodusk]\r\nLock=2\r\n";
    TempDir::Write(ini, original);
    ASSERT_TRUE(::SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    // Opening the file for write shows whether the read-only attribute is enforced here.
    HANDLE h = ::CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool bBlocked = h == INVALID_HANDLE_VALUE;
    if (!bBlocked) ::CloseHandle(h);
    CSettingsFile(ini).Write(Sample());
    if (bBlocked) EXPECT_EQ(original, TempDir::Read(ini));
    else EXPECT_EQ(Sample().hotKeyIndex, CSettingsFile(ini).GetInt(SettingsKeys::kHotKeyIndex, -5));
}

TEST(SettingsFile, AOneMegabyteFileKeepsItsContentAcrossAWrite)
{
    TempDir dir;
    std::wstring ini = dir.File(L"Velodusk.ini");
    std::string text = "[Filler]\r\n";
    int nKeys = 0;
    // The loop stops once the text reaches 1 << 20 = 1048576 bytes. Each line is "KeyN=" plus 40
    // x's and CRLF, about fifty bytes, so there are roughly twenty thousand keys. nKeys counts
    // them.
    for (; text.size() < (1u << 20); ++nKeys) text += "Key" + std::to_string(nKeys) + "=" + std::string(40, 'x') + "\r\n";
    TempDir::Write(ini, text);
    CSettingsFile file(ini);
    file.Write(Sample());
    EXPECT_EQ(6, file.GetInt(SettingsKeys::kHotKeyIndex, 0));
    Lines lines = TempDir::ReadLines(ini);
    // One "[Filler]" line, nKeys filler lines, then the section header and eight keys.
    EXPECT_EQ(1 + nKeys + 9, static_cast<int>(lines.size()));
    // Index 0 is "[Filler]", so lines[nKeys] is the last filler key. Its intact value shows the
    // tail was not truncated.
    EXPECT_EQ("Key" + std::to_string(nKeys - 1) + "=" + std::string(40, 'x'), lines[nKeys]);
}

}  // namespace
