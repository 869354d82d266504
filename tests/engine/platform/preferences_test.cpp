/*
 * Tests the integer preference stores, one in memory and one backed by a text file. The file store
 * loads when constructed and writes on each change, so the tests often open a second store on the
 * same path to see what really reached the disk. The format is strict: a header line, then key,
 * tab, number and newline per entry. A file that breaks it is moved to a .bad name with a single
 * warning, and the store starts empty. Warnings are captured by the fixture's MemoryLog, which
 * many checks count or search.
 */
#include "engine/platform/preferences.hpp"

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadRaw;
using testing_support::TempDir;
using testing_support::WriteRaw;

const std::string kHeader = "brindlewick-preferences 1\n";

// The order of members matters: installed points at log, and guard puts installed in force.
// Destruction runs backwards, so guard is gone before the log it leads to.
class PreferencesTest : public ::testing::Test {
protected:
    MemoryLog log;
    Services installed{&log};
    ScopedServices guard{installed};
    TempDir tmp;
    fs::path file = tmp / "preferences.txt";
};

// The behaviour every store shares, run against both.
TEST_F(PreferencesTest, BothStoresGetSetHasAndDeleteAll) {
    MemoryPreferences memory;
    FilePreferences onDisk(file);
    // The casts give both list elements one pointer type, without which the loop's initializer
    // list would not compile.
    for (Preferences* p : {static_cast<Preferences*>(&memory), static_cast<Preferences*>(&onDisk)}) {
        EXPECT_FALSE(p->HasKey("SOUND VOLUME"));
        EXPECT_EQ(p->GetInt("SOUND VOLUME", 7), 7);
        EXPECT_EQ(p->GetInt("SOUND VOLUME"), 0);
        p->SetInt("SOUND VOLUME", 1);
        p->SetInt("SOUND VOLUME", 0);  // overwrite
        p->SetInt("rateus", -3);
        EXPECT_TRUE(p->HasKey("SOUND VOLUME"));
        // A stored 0 must win over the fallback 7, so a store cannot treat zero as a missing key.
        EXPECT_EQ(p->GetInt("SOUND VOLUME", 7), 0);
        EXPECT_EQ(p->GetInt("rateus"), -3);
        EXPECT_FALSE(p->HasKey("sound volume"));  // keys are case-sensitive
        p->DeleteAll();
        EXPECT_FALSE(p->HasKey("SOUND VOLUME"));
        EXPECT_FALSE(p->HasKey("rateus"));
        EXPECT_TRUE(p->Save());
    }
}

TEST_F(PreferencesTest, RefusesKeysTheFileCouldNotHold) {
    // Tab and newline would break the line format, and 257 is one byte over the longest key. The
    // explicit length 5 keeps the NUL inside its string; otherwise it would be the harmless key
    // "nul".
    const std::string bad[] = {"", "A\tB", "line\nbreak", "cr\r", std::string("nul\0x", 5), "del\x7f",
                               std::string(257, 'k')};
    MemoryPreferences memory;
    FilePreferences onDisk(file);
    for (const std::string& key : bad) {
        log.Clear();
        for (Preferences* p : {static_cast<Preferences*>(&memory), static_cast<Preferences*>(&onDisk)}) {
            p->SetInt(key, 1);
            EXPECT_FALSE(p->HasKey(key));
            EXPECT_EQ(p->GetInt(key, 5), 5);
        }
        // Two stores with one SetInt each make two entries, which leaves no room for a warning
        // from HasKey or GetInt.
        EXPECT_EQ(log.Entries().size(), 2u) << "one warning per refused key";
        EXPECT_FALSE(IsValidPreferenceKey(key));
    }
    EXPECT_TRUE(IsValidPreferenceKey(std::string(256, 'k')));
    EXPECT_TRUE(IsValidPreferenceKey("MAIN TUTORAIL SHOWN"));
    EXPECT_TRUE(memory.Values().empty());
    EXPECT_FALSE(fs::exists(file));  // nothing was ever stored
}

TEST_F(PreferencesTest, EveryChangeReachesTheFileAtOnce) {
    {
        FilePreferences prefs(file);
        prefs.SetInt("MAIN TUTORAIL SHOWN", 1);
        prefs.SetInt("INTRO SHOWN", 1);
        prefs.SetInt("Override", INT_MIN);
        prefs.SetInt("SFX VOLUME", INT_MAX);
        // No Save(): a killed game keeps what it set.
        FilePreferences reader(file);
        // The first store is still open here, so these values can only have come from the disk.
        EXPECT_EQ(reader.GetInt("MAIN TUTORAIL SHOWN"), 1);
        EXPECT_EQ(reader.GetInt("Override"), INT_MIN);
        EXPECT_EQ(reader.GetInt("SFX VOLUME"), INT_MAX);
    }
    // Entries are written in byte order of their keys, not in the order they were set: INTRO SHOWN
    // comes first although it was set second.
    EXPECT_EQ(ReadRaw(file), kHeader + "INTRO SHOWN\t1\nMAIN TUTORAIL SHOWN\t1\nOverride\t-2147483648\n"
                                       "SFX VOLUME\t2147483647\n");
    EXPECT_FALSE(fs::exists(tmp / "preferences.txt.tmp"));
    {
        FilePreferences prefs(file);
        // Clearing also reaches the file without a call to Save().
        prefs.DeleteAll();
    }
    FilePreferences after(file);
    EXPECT_FALSE(after.HasKey("INTRO SHOWN"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    FilePreferences prefs(tmp / "sub" / "preferences.txt");
    EXPECT_FALSE(prefs.HasKey("INTRO SHOWN"));
    EXPECT_TRUE(log.Entries().empty());
    prefs.SetInt("INTRO SHOWN", 0);  // creates the missing folder on the way
    EXPECT_TRUE(fs::exists(tmp / "sub" / "preferences.txt"));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    // Numbers must have one exact spelling, so +1, 01 and -0 are refused although a lenient parser
    // would read them. 2147483648 and -2147483649 lie just outside the range of a 32-bit int. One
    // bad line condemns the whole file, even when the lines before it are fine.
    const std::string cases[] = {
        "",
        "garbage",
        "INTRO SHOWN\t1\n",                           // no header
        kHeader.substr(0, kHeader.size() - 1),        // header cut short
        kHeader + "INTRO SHOWN\t1",                   // last line cut short
        kHeader + "INTRO SHOWN 1\n",                  // no tab
        kHeader + "INTRO SHOWN\t1x\n",
        kHeader + "INTRO SHOWN\t+1\n",
        kHeader + "INTRO SHOWN\t 1\n",
        kHeader + "INTRO SHOWN\t\n",
        kHeader + "INTRO SHOWN\t01\n",
        kHeader + "INTRO SHOWN\t-0\n",
        kHeader + "INTRO SHOWN\t2147483648\n",
        kHeader + "INTRO SHOWN\t-2147483649\n",
        kHeader + "INTRO SHOWN\t99999999999999999999\n",
        kHeader + "INTRO SHOWN\t1\t2\n",
        kHeader + "\t5\n",
        kHeader + "INTRO SHOWN\t1\r\n",
        kHeader + "INTRO SHOWN\t1\nINTRO SHOWN\t2\n",  // repeated key
        kHeader + "\n",
        "brindlewick-preferences 2\nINTRO SHOWN\t1\n",
        "brindlewick-preferences 1\r\nINTRO SHOWN\t1\r\n",
        std::string("\0\xff\xfe\x01", 4),
    };
    for (const std::string& content : cases) {
        log.Clear();
        WriteRaw(file, content);
        // Removes the previous round's copy, so the one checked below must come from this round.
        fs::remove(tmp / "preferences.txt.bad");
        FilePreferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("INTRO SHOWN")) << testing::PrintToString(content);
        ASSERT_EQ(log.Entries().size(), 1u) << testing::PrintToString(content);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("preferences.txt.bad")) << log.Entries()[0].line;
        // The bytes are kept unchanged under the new name and the original path is freed, so the
        // next write cannot destroy what a user might want to recover.
        EXPECT_EQ(ReadRaw(tmp / "preferences.txt.bad"), content);
        EXPECT_FALSE(fs::exists(file));
        // The store works normally afterwards.
        prefs.SetInt("INTRO SHOWN", 1);
        EXPECT_EQ(FilePreferences(file).GetInt("INTRO SHOWN"), 1);
    }
}

TEST_F(PreferencesTest, AcceptsEveryWellFormedFile) {
    struct Case {
        std::string text;
        std::map<std::string, int, std::less<>> values;
    } cases[] = {
        {kHeader, {}},
        {kHeader + "a\t0\n", {{"a", 0}}},
        {kHeader + "z\t-2147483648\na\t2147483647\n", {{"a", INT_MAX}, {"z", INT_MIN}}},  // any order
        {kHeader + " spaced key \t-12\n", {{" spaced key ", -12}}},
        {kHeader + "caf\xc3\xa9\t3\n", {{"caf\xc3\xa9", 3}}},
    };
    for (const Case& c : cases) {
        const auto got = FilePreferences::Parse(c.text);
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(*got, c.values);
        // And what the writer produces reads back as the same values.
        const auto again = FilePreferences::Parse(FilePreferences::Format(c.values));
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(*again, c.values);
    }
}

TEST_F(PreferencesTest, OversizedOrUnreadableFileIsKeptAside) {
    // The header's 26 bytes push the file over the limit, so it is refused for its size before its
    // content matters.
    WriteRaw(file, kHeader + std::string(FilePreferences::kMaxFileBytes, 'x'));
    FilePreferences big(file);
    EXPECT_TRUE(log.Contains("too large"));
    EXPECT_TRUE(fs::exists(tmp / "preferences.txt.bad"));

    log.Clear();
    // A folder exists at the path but cannot be read as a file, so this takes the failure path and
    // not the silent one for a missing file.
    const fs::path folderInTheWay = tmp / "folder-prefs";
    fs::create_directory(folderInTheWay);
    FilePreferences dir(folderInTheWay);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(dir.HasKey("x"));
}

TEST_F(PreferencesTest, RandomBytesNeverCrashTheReader) {
    // The fixed seed produces the same 300 inputs on each run, so a failure can be repeated.
    SeededRandom rng(2024);
    for (int i = 0; i < 300; ++i) {
        // Range excludes its upper bound, so this draws 0 or 1 and about half the texts start with
        // a valid header.
        std::string text = rng.Range(0, 2) == 0 ? kHeader : std::string();
        const int n = rng.Range(0, 64);
        for (int j = 0; j < n; ++j) {
            // Mostly printable with tabs and newlines, so some inputs get deep into the parser.
            const char pool[] = "ab 09-\t\n\r\x01\xff";
            // sizeof counts the closing NUL: 12 bytes less 1 gives the bound 11, so the index runs
            // from 0 to 10 and the NUL is not drawn.
            text += pool[rng.Range(0, static_cast<int>(sizeof pool) - 1)];
        }
        const auto parsed = FilePreferences::Parse(text);
        EXPECT_EQ(parsed.ok(), parsed.error().empty()) << testing::PrintToString(text);
        // A strict format has one spelling per content: an accepted file is exactly as long
        // as its canonical form.
        if (parsed) {
            // Only lengths are compared, since accepted entries may stand in any order while
            // Format sorts them.
            EXPECT_EQ(FilePreferences::Format(*parsed).size(), text.size());
        }
    }
}

TEST_F(PreferencesTest, FailedWriteKeepsValuesAndSaveRetries) {
    const fs::path blocker = tmp / "blocker";
    WriteRaw(blocker, "a file where the folder should be");
    // The parent of this path is a regular file, so the folder cannot be created and each write
    // fails until the blocker is removed.
    FilePreferences prefs(blocker / "preferences.txt");
    prefs.SetInt("SOUND VOLUME", 1);
    EXPECT_EQ(prefs.GetInt("SOUND VOLUME"), 1);
    EXPECT_TRUE(log.Contains("Could not save preferences"));
    EXPECT_FALSE(prefs.Save());

    fs::remove(blocker);
    // The value was kept in memory, so Save can now create the folder and write it without another
    // SetInt.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(FilePreferences(blocker / "preferences.txt").GetInt("SOUND VOLUME"), 1);
}

TEST_F(PreferencesTest, SettingTheSameValueAfterAFailedWriteStillRetries) {
    const fs::path blocker = tmp / "blocker";
    WriteRaw(blocker, "x");
    FilePreferences prefs(blocker / "preferences.txt");
    prefs.SetInt("rateus", 1);
    fs::remove(blocker);
    // A shortcut that skips writing whenever the value is unchanged would lose it here; it may
    // only apply once the last write has succeeded.
    prefs.SetInt("rateus", 1);  // same value, but the disk does not have it yet
    EXPECT_EQ(FilePreferences(blocker / "preferences.txt").GetInt("rateus"), 1);
}

}  // namespace
}  // namespace engine
