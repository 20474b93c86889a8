/*
 * Loads settings through a CSettingsStore built from an executable path in a temporary folder and
 * checks the values and the ini path it reports. ExpectValues compares the values key by key
 * through the Get accessors in SettingsKeys::kAll, so every listed key is checked. The cases cover
 * no file, each key at and beyond its bounds, letter case, text that is no plain number, an empty
 * path next to a win.ini section, binary junk, a file larger than a megabyte, and a folder in
 * place of the file. Two direct GetPrivateProfileIntW calls show where plain profile reading would
 * give a different answer.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "CSettingsStore.h"
#include "SettingsValues.h"
#include "TempDir.h"

namespace {

const wchar_t kExe[] = L"Probe.exe";
// The ini path the store is expected to derive from kExe.
const wchar_t kIni[] = L"Probe.ini";

// The values Load returned and the ini path the store resolved.
struct Loaded {
    SettingsValues values;
    std::wstring iniPath;
};

// What the store of an executable there reads, and from where.
Loaded LoadFrom(const std::wstring& directory, const std::wstring& fileName)
{
    const CSettingsStore store(CString(directory + fileName));
    return Loaded{store.Load(), store.GetPath().Str()};
}

// The key's name is printed on a mismatch, so a failure points to the member that differs.
void ExpectValues(const SettingsValues& expected, const SettingsValues& actual)
{
    for (const SettingsKeys::Key& key : SettingsKeys::kAll)
        EXPECT_EQ(key.Get(expected), key.Get(actual)) << std::wstring(key.pszName);
}

TEST(LoadSettings, NoFileGivesTheDefaultsAndCreatesNothing)
{
    TempDir dir;
    Loaded loaded = LoadFrom(dir.Path(), kExe);
    EXPECT_EQ(dir.File(kIni), loaded.iniPath);
    // hotKeyCtrl, hotKeyIndex, lockMode, runOnce, idleOn, idleMinutes.
    ExpectValues(SettingsValues{0, 0, LockMode::kMonitorOffAndBlock, 0, 0, 10}, loaded.values);
    // Loading with no file must not create one.
    EXPECT_FALSE(TempDir::Exists(loaded.iniPath));
}

TEST(LoadSettings, AFileWithOnlyTheLockKeyChangesOnlyTheLockMode)
{
    TempDir dir;
    TempDir::Write(dir.File(kIni), "[Velodusk]\r\nLock=2\r\n");
    SettingsValues expected;
    // Only lockMode differs from the defaults.
    expected.lockMode = LockMode::kBlock;
    ExpectValues(expected, LoadFrom(dir.Path(), kExe).values);
}

// Each key alone in a file, at each end of its bounds, one past them and spelled
// as no number; each in a file of its own, as the profile functions keep a file
// they have read.
TEST(LoadSettings, EachKeyLandsInItsOwnMemberWithinItsBounds)
{
    TempDir dir;
    const SettingsValues defaults;
    int nFile = 0;
    for (const SettingsKeys::Key& key : SettingsKeys::kAll) {
        const int nDefault = key.Get(defaults);
        // Narrows each wide character to a char so the name can go into the narrow file text.
        const std::string name(key.pszName, key.pszName + std::wstring(key.pszName).size());
        const struct {
            std::string text;
            int expected;
        } rows[] = {
            {std::to_string(key.nMin), key.nMin},           {std::to_string(key.nMax), key.nMax},
            {std::to_string(key.nMin - 1LL), nDefault},     {std::to_string(key.nMax + 1LL), nDefault},
            {std::to_string(key.nMax) + "abc", nDefault},   {"yes", nDefault},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(name + "=" + row.text);
            // The counter makes Probe1, Probe2 and so on, so each row gets an unread file.
            const std::wstring exe = L"Probe" + std::to_wstring(++nFile);
            TempDir::Write(dir.File(exe + L".ini"), "[Velodusk]\r\n" + name + "=" + row.text + "\r\n");
            SettingsValues expected;
            key.Set(expected, row.expected);
            ExpectValues(expected, LoadFrom(dir.Path(), exe + L".exe").values);
        }
    }
}

TEST(LoadSettings, SectionAndKeysInOtherLetterCaseAreFound)
{
    TempDir dir;
    // The section and key names here differ from the stored ones only in letter case.
    TempDir::Write(dir.File(kIni), "[VELODUSK]\r\nlock=2\r\nACCKEY=5\r\ntimeskmvalue=30\r\nAcCcTrL=1\r\n");
    SettingsValues expected;
    expected.lockMode = LockMode::kBlock;
    expected.hotKeyIndex = 5;
    expected.idleMinutes = 30;
    expected.hotKeyCtrl = 1;
    ExpectValues(expected, LoadFrom(dir.Path(), kExe).values);
}

TEST(LoadSettings, ValuesOutOfRangeGiveTheDefaults)
{
    TempDir dir;
    // 9 would register F15, -1 no lock mode at all.
    TempDir::Write(dir.File(kIni), "[Velodusk]\r\nAccKey=9\r\nTimeSKMValue=0\r\nLock=-1\r\nRunRun=-7\r\n");
    ExpectValues(SettingsValues(), LoadFrom(dir.Path(), kExe).values);
}

TEST(LoadSettings, TextThatIsNoPlainNumberGivesTheDefault)
{
    TempDir dir;
    std::wstring ini = dir.File(kIni);
    TempDir::Write(ini,
                   "[Velodusk]\r\nAccCtrl=yes\r\nAccKey=99999999999\r\nLock=12abc\r\nRunRun= 1\r\n"
                   "TimeSKM=\r\nTimeSKMValue=-2147483649\r\nDesktop=4294967297\r\n");
    // Of all these keys, only RunRun's " 1" counts as a number, so it is the only member that is
    // not at its default.
    SettingsValues expected;
    // The profile functions drop the blanks around a value.
    expected.runOnce = 1;
    ExpectValues(expected, LoadFrom(dir.Path(), kExe).values);
    // Where the profile function's own reading would have taken a number.
    EXPECT_EQ(12, static_cast<int>(::GetPrivateProfileIntW(SettingsKeys::kSection, SettingsKeys::kLockMode, 0, ini.c_str())));
    EXPECT_EQ(0, static_cast<int>(::GetPrivateProfileIntW(SettingsKeys::kSection, SettingsKeys::kHotKeyCtrl, 7, ini.c_str())));
}

TEST(LoadSettings, NoFileNameReadsNothingEvenWhenWinIniHasTheSection)
{
    // Puts Lock=2 into win.ini's section first, so an empty path that fell back to win.ini would
    // load the block mode.
    ASSERT_TRUE(::WriteProfileStringW(SettingsKeys::kSection, SettingsKeys::kLockMode, L"2"));
    ASSERT_EQ(2, static_cast<int>(::GetProfileIntW(SettingsKeys::kSection, SettingsKeys::kLockMode, 0)));
    Loaded loaded = LoadFrom(L"", L"");
    ::WriteProfileStringW(SettingsKeys::kSection, nullptr, nullptr);
    EXPECT_EQ(L"", loaded.iniPath);
    ExpectValues(SettingsValues(), loaded.values);
}

TEST(LoadSettings, BinaryJunkLoadsWithoutHarmAndIsLeftAsItWas)
{
    TempDir dir;
    std::wstring ini = dir.File(kIni);
    std::string junk;
    // A fixed seed makes the xorshift steps give the same 8192 bytes on every run. Every 700th
    // step, starting at 0, adds a section whose Lock value is a single non-ASCII byte.
    std::uint32_t x = 0x2545F491u;
    for (int i = 0; i < 8192; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        junk += static_cast<char>(x & 0xFF);
        if (i % 700 == 0) junk += "\r\n[Velodusk]\r\nLock=\x81";
    }
    TempDir::Write(ini, junk);
    Loaded loaded = LoadFrom(dir.Path(), kExe);
    ExpectValues(SettingsValues(), loaded.values);
    // The file's bytes are unchanged, so loading wrote nothing back.
    EXPECT_EQ(junk, TempDir::Read(ini));
}

TEST(LoadSettings, AOneMegabyteFileIsReadToItsEnd)
{
    TempDir dir;
    std::wstring ini = dir.File(kIni);
    std::string text = "[Filler]\r\n";
    // Filler lines are added until the text reaches 1 MiB, so the section comes only after the
    // first megabyte.
    for (int i = 0; text.size() < (1u << 20); ++i) text += "Key" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    text += "[Velodusk]\r\nLock=2\r\nTimeSKMValue=25\r\n";
    TempDir::Write(ini, text);
    SettingsValues expected;
    expected.lockMode = LockMode::kBlock;
    expected.idleMinutes = 25;
    ExpectValues(expected, LoadFrom(dir.Path(), kExe).values);
}

TEST(LoadSettings, ADirectoryInPlaceOfTheFileGivesTheDefaults)
{
    TempDir dir;
    // A folder takes the ini file's name, so there is nothing to read as a file.
    ASSERT_TRUE(::CreateDirectoryW(dir.File(kIni).c_str(), nullptr));
    ExpectValues(SettingsValues(), LoadFrom(dir.Path(), kExe).values);
}

}  // namespace
