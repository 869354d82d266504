/*
 * Runs SaveData against real files in a temporary folder, while the log and the preferences live
 * in memory. The fixture hands these services over through ScopedServices; a typical test saves,
 * loads or clears by key, then compares the return value, the log and a Snapshot of the disk. Two
 * small record types with their own encoders are used for most cases, and one test goes through
 * the real codec. The isReseting flag is static and outlives a test, so the fixture sets it back
 * before and after each one.
 */
#include "game/core/save/save_data.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/save/records.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace {

// A record with a byte format of its own, so the store is tested apart from the real codec
// and a test can make encoding or decoding fail on purpose.
struct TestRecord {
    std::string text;
    // The failure cases fill these two flags by position, as in {"r", false, true}, so the order
    // of the fields matters.
    bool throwOnEncode = false;
    bool refuseOnEncode = false;
    // Compares the text alone: the flags are not part of the encoded bytes and come back false
    // after a load.
    bool operator==(const TestRecord& o) const { return text == o.text; }
};

// Another record type: its file under a key must not load as a TestRecord.
struct OtherRecord {
    int n = 0;
};

}  // namespace

namespace brindlewick {

// The specialisations must be declared before the first Save or Load that uses them, otherwise the
// primary template would already be instantiated for these types.
template <>
engine::Result<std::string> EncodeSave<TestRecord>(const TestRecord& r) {
    if (r.throwOnEncode) throw std::bad_alloc();
    if (r.refuseOnEncode) return engine::Error{"TestRecord: refused on purpose"};
    return "TREC" + r.text;
}

template <>
engine::Result<TestRecord> DecodeSave<TestRecord>(std::string_view bytes) {
    // On input shorter than four bytes substr returns what is there, so an empty file fails this
    // comparison instead of throwing. Past this line the size is at least 4, which keeps substr(4)
    // in range.
    if (bytes.substr(0, 4) != "TREC") return engine::Error{"root object is not a TestRecord"};
    return TestRecord{std::string(bytes.substr(4))};
}

// Encoding is enough here, because the file is saved as an OtherRecord and then loaded as a
// TestRecord. OtherRecord{7} becomes OREC7, which fails the TREC prefix check.
template <>
engine::Result<std::string> EncodeSave<OtherRecord>(const OtherRecord& r) {
    return "OREC" + std::to_string(r.n);
}

namespace {

namespace fs = std::filesystem;
using engine::testing_support::ReadRaw;
using engine::testing_support::TempDir;
using engine::testing_support::WriteRaw;

// What is on disk below a folder: each entry's kind, and a regular file's bytes or a link's
// target. Links are never followed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // A sorted map makes two snapshots comparable whatever order the directory iterator returns
    // its entries in.
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        // symlink_status describes the link itself, where status would describe its target and the
        // first branch could not be reached.
        const fs::file_status st = it->symlink_status();
        if (fs::is_symlink(st)) {
            out[rel.string()] = "link -> " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(st)) {
            out[rel.string()] = "folder";
        } else {
            out[rel.string()] = "file: " + ReadRaw(it->path()).value_or("<unreadable>");
        }
    }
    return out;
}

class SaveDataTest : public ::testing::Test {
protected:
    // Set on both sides of a test, so that neither an earlier test nor one that stops halfway
    // through a reset can switch saving off for the next.
    void SetUp() override { SaveData::isReseting = false; }
    void TearDown() override { SaveData::isReseting = false; }

    fs::path File(const std::string& name) const { return saves / name; }
    bool Logged(std::string_view fragment) const { return log.Contains(fragment); }
    // Any entry whose level is not Message counts, so a quiet path must not log even a milder
    // complaint.
    bool LoggedErrors() const {
        for (const auto& e : log.Entries()) {
            if (e.level != engine::LogLevel::Message) return true;
        }
        return false;
    }

    // The order of these members matters. data is built from dir and saves from data, and scoped
    // holds pointers to log, data and prefs; destruction runs backwards, so scoped goes before the
    // services it points to and the folder goes last.
    TempDir dir;
    engine::DataFolder data{dir.path() / "data"};
    const fs::path saves = data.Saves();
    engine::MemoryLog log;
    engine::MemoryPreferences prefs;
    engine::ScopedServices scoped{engine::Services{.log = &log, .data = &data, .prefs = &prefs}};
};

TEST_F(SaveDataTest, SaveCreatesTheFolderAndFileAndLoadReturnsTheLastRecord) {
    ASSERT_FALSE(fs::exists(dir.path() / "data"));
    // The first text is the longer one, so an overwrite that did not shorten the file would leave
    // its tail behind the second record.
    EXPECT_TRUE(SaveData::Save(TestRecord{"first, longer than the second"}, "Wallet"));
    EXPECT_TRUE(SaveData::Save(TestRecord{"second"}, "Wallet"));

    // Comparing the whole folder also shows that a finished save leaves no temporary file next to
    // the record.
    EXPECT_EQ(Snapshot(saves), (std::map<std::string, std::string>{{"Wallet.txt", "file: TRECsecond"}}));
    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), TestRecord{"second"});
    EXPECT_EQ(SaveData::PathFor("Wallet"), saves / "Wallet.txt");
    EXPECT_FALSE(LoggedErrors());
}

// A reader may keep what it read while the stamp of its key stays the same: every write, set
// aside and clear changes it, a read or another key's write does not.
TEST_F(SaveDataTest, ChangeStampsMoveWithEveryChangeOfTheirKeyOnly) {
    const std::uint64_t start = SaveData::ChangeStamp("Wallet");
    // A stamp can be asked for a key that has no file. The values are compared for equality only,
    // so nothing here depends on how far a change moves them.
    const std::uint64_t other = SaveData::ChangeStamp("cow_manager");
    ASSERT_TRUE(SaveData::Save(TestRecord{"one"}, "Wallet"));
    const std::uint64_t written = SaveData::ChangeStamp("Wallet");
    EXPECT_NE(written, start);
    EXPECT_EQ(SaveData::ChangeStamp("cow_manager"), other) << "another key";
    ASSERT_TRUE(SaveData::Load<TestRecord>("Wallet"));
    EXPECT_EQ(SaveData::ChangeStamp("Wallet"), written) << "a read";
    ASSERT_TRUE(SaveData::Save(TestRecord{"two"}, "Wallet"));
    const std::uint64_t rewritten = SaveData::ChangeStamp("Wallet");
    EXPECT_NE(rewritten, written);
    SaveData::KeepAside("Wallet");
    const std::uint64_t setAside = SaveData::ChangeStamp("Wallet");
    EXPECT_NE(setAside, rewritten);
    SaveData::ClearAllData();
    EXPECT_NE(SaveData::ChangeStamp("Wallet"), setAside);
    // This key was never written, yet its stamp moves: a reader that remembered "no file" must
    // look again after a clear too.
    EXPECT_NE(SaveData::ChangeStamp("cow_manager"), other) << "a clear changes every key";
}

TEST_F(SaveDataTest, LoadOfAMissingKeyReturnsNothingAndCreatesNothing) {
    // Checked twice, first without the folder and then with an empty one, since a missing folder
    // and a missing file can fail in different ways.
    EXPECT_EQ(SaveData::Load<TestRecord>("OfflineEarning"), std::nullopt);
    EXPECT_FALSE(fs::exists(dir.path() / "data"));

    fs::create_directories(saves);
    EXPECT_EQ(SaveData::Load<TestRecord>("OfflineEarning"), std::nullopt);
    EXPECT_TRUE(fs::is_empty(saves));
    EXPECT_FALSE(LoggedErrors());
}

TEST_F(SaveDataTest, KeyRules) {
    // Exactly at the limit, so this key passes, and the same key with one more k is refused below.
    const std::string longest(SaveData::kMaxKeyLength, 'k');
    for (const std::string& key : {std::string("Wallet"), std::string("cow_manager"), std::string("Room 2-B"),
                                   std::string("7"), std::string(" "), longest}) {
        EXPECT_TRUE(SaveData::IsValidKey(key)) << key;
        EXPECT_EQ(SaveData::PathFor(key), saves / (key + ".txt")) << key;
    }
    // The explicit length of 3 keeps the embedded null byte; without it the string would end at x
    // and be a valid key. A dot is refused anywhere in a key, which rules out parent folders,
    // hidden names and a doubled extension alike.
    for (const std::string& key :
         {std::string(), std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(".."),
          std::string(".hidden"), std::string("key.txt"), std::string("x\0y", 3), std::string("a\tb"),
          std::string("a\nb"), std::string("k\xc3\xa9y"), longest + "k", std::string("/etc/passwd")}) {
        EXPECT_FALSE(SaveData::IsValidKey(key)) << key;
        EXPECT_TRUE(SaveData::PathFor(key).empty()) << key;
    }
}

// A bad key reads nothing, writes nothing and touches nothing, even where a careless join of
// folder and key would find a readable record. Keys reach the log only as printable text.
TEST_F(SaveDataTest, BadKeysAreRefusedWithoutTouchingAnyFile) {
    struct Case {
        std::string key;
        // Each planted file holds a decodable TestRecord, so a load that got as far as reading it
        // would return a value and fail the test. For the key with a null byte the path is just x,
        // where a C string would end.
        fs::path planted;  // relative to the saves folder: where a naive join would read
    };
    // The key of 65 letters relies on kMaxKeyLength being smaller than 65.
    const std::vector<Case> cases = {
        {"../x", "../x.txt"},
        {"a/b", "a/b.txt"},
        {"..", "...txt"},
        {"", ".txt"},
        {std::string(65, 'k'), std::string(65, 'k') + ".txt"},
        {std::string("x\0y", 3), "x"},
        {"key.txt", "key.txt.txt"},
        {"a\tb", "a\tb.txt"},
    };
    fs::create_directories(saves / "a");
    for (const Case& c : cases) {
        WriteRaw(saves / c.planted, "TRECplanted");
    }
    // Catches a join that forgets the extension: the key "key.txt" would then find this file
    // rather than key.txt.txt.
    WriteRaw(saves / "key.txt", "TRECsimilar name");
    // Taken from the temporary root and not from the saves folder, because "../x" points one level
    // above it.
    const auto before = Snapshot(dir.path());

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        // Without this, a line logged for an earlier key would satisfy the check for this one.
        log.Clear();
        EXPECT_EQ(SaveData::Load<TestRecord>(c.key), std::nullopt);
        EXPECT_FALSE(SaveData::Save(TestRecord{"overwrite"}, c.key));
        EXPECT_EQ(Snapshot(dir.path()), before);
        // An empty key is the "no id" case and stays quiet; anything else is worth a line.
        EXPECT_EQ(Logged("Save failed. Error: invalid save key"), !c.key.empty());
        for (const auto& e : log.Entries()) {
            // The length of 3 puts the null byte into the set of characters searched for; as a
            // plain literal the set would end after the tab.
            EXPECT_EQ(e.line.find_first_of(std::string("\n\t\0", 3)), std::string::npos) << e.line;
        }
    }
}

TEST_F(SaveDataTest, SavesDuringAResetWriteNothingUntilTheSuppressionEnds) {
    ASSERT_TRUE(SaveData::Save(TestRecord{"progress"}, "Wallet"));
    // The flag goes up before the clear, so no save can slip in between the two and survive the
    // reset.
    SaveData::isReseting = true;
    SaveData::ClearAllData();

    EXPECT_FALSE(SaveData::Save(TestRecord{"old scene teardown"}, "Wallet"));
    // A key that had no file before the reset is refused as well, so the suppression covers new
    // files and not just overwrites.
    EXPECT_FALSE(SaveData::Save(TestRecord{"old scene teardown"}, "Field1"));
    EXPECT_TRUE(fs::is_empty(saves));
    // A load from the old scene must not switch saving back on.
    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), std::nullopt);
    EXPECT_FALSE(SaveData::Save(TestRecord{"after a load"}, "Wallet"));
    EXPECT_TRUE(fs::is_empty(saves));

    // Of the calls made here this is the one that brings saving back; the clear and the load
    // before it both left the suppression on.
    SaveData::EndResetSuppression();
    EXPECT_TRUE(SaveData::Save(TestRecord{"new game"}, "Wallet"));
    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), TestRecord{"new game"});
}

TEST_F(SaveDataTest, ClearAllDataRemovesEverySaveFileAndEveryPreference) {
    for (const char* key : {"OfflineEarning", "Wallet", "cow_manager"}) {
        ASSERT_TRUE(SaveData::Save(TestRecord{key}, key));
    }
    // Leftovers of an interrupted save and of a failed load must go as well, although their names
    // do not end in .txt.
    WriteRaw(File("Wallet.txt.tmp"), "half a rec");
    WriteRaw(File("Field.txt.bad"), "garbage");
    prefs.SetInt(brindlewick::ConstantsGod::INTRO_SHOWN, 1);
    prefs.SetInt("SOUND VOLUME", 0);

    SaveData::ClearAllData();

    // The clear empties the folder but keeps the folder itself.
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_TRUE(fs::is_empty(saves));
    EXPECT_TRUE(prefs.Values().empty());
    EXPECT_EQ(SaveData::Load<TestRecord>("OfflineEarning"), std::nullopt);
    EXPECT_FALSE(LoggedErrors());
}

// Clearing the preferences must not depend on finding the folder, and the clear must not create it
// or log its absence as an error.
TEST_F(SaveDataTest, ClearAllDataWithoutASavesFolderStillClearsPreferences) {
    prefs.SetInt("rateus", 1);
    SaveData::ClearAllData();
    EXPECT_TRUE(prefs.Values().empty());
    EXPECT_FALSE(fs::exists(saves));
    EXPECT_FALSE(LoggedErrors());
}

TEST_F(SaveDataTest, ClearAllDataLeavesSubfoldersAndLinkTargetsAlone) {
    TempDir outside;
    WriteRaw(outside / "precious.txt", "not a save");
    fs::create_directories(saves / "sub");
    WriteRaw(saves / "sub" / "Inner.txt", "TRECinner");
    // One link leads to a file and one to a folder. Following either of them would destroy data
    // outside the saves folder.
    fs::create_symlink(outside / "precious.txt", saves / "Link.txt");
    fs::create_symlink(outside.path(), saves / "LinkedFolder");
    ASSERT_TRUE(SaveData::Save(TestRecord{"w"}, "Wallet"));

    SaveData::ClearAllData();

    EXPECT_EQ(ReadRaw(outside / "precious.txt"), "not a save");
    // The clear stays on the top level: a subfolder keeps its contents, even a file named like a
    // save.
    EXPECT_EQ(ReadRaw(saves / "sub" / "Inner.txt"), "TRECinner");
    EXPECT_FALSE(fs::exists(File("Wallet.txt")));
    EXPECT_EQ(Snapshot(outside.path()), (std::map<std::string, std::string>{{"precious.txt", "file: not a save"}}));
}

// Whatever makes a file unreadable, the load logs it, keeps the bytes aside as .bad and
// reports nothing, so the component's defaults can be saved without destroying the evidence.
TEST_F(SaveDataTest, UnreadableFileIsLoggedAndKeptAside) {
    struct Case {
        const char* name;
        // Returns void because ASSERT_TRUE, used in one of the cases, leaves its function with a
        // plain return.
        std::function<void(const fs::path&)> write;
        const char* reason;  // a fragment of the logged error
    };
    // The oversized file starts with TREC and is four bytes over kMaxFileBytes, so its contents
    // would decode and the size limit alone can refuse it. The garbage case passes its length of
    // 11 because the bytes begin with a null.
    const std::vector<Case> cases = {
        {"garbage", [](const fs::path& p) { WriteRaw(p, std::string("\x00\x01\xff garbage", 11)); },
         "not a TestRecord"},
        {"empty", [](const fs::path& p) { WriteRaw(p, ""); }, "not a TestRecord"},
        {"another record type", [](const fs::path&) { ASSERT_TRUE(SaveData::Save(OtherRecord{7}, "Wallet")); },
         "not a TestRecord"},
        {"too large",
         [](const fs::path& p) { WriteRaw(p, "TREC" + std::string(SaveData::kMaxFileBytes, 'x')); },
         "too large"},
    };
    const fs::path file = File("Wallet.txt");
    const fs::path bad = File("Wallet.txt.bad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        fs::create_directories(saves);
        // An older .bad file is already there, so setting the new one aside has to replace it
        // instead of failing on the taken name.
        WriteRaw(bad, "an older unreadable file");
        c.write(file);
        // Read before the load, which moves the file away.
        const std::optional<std::string> bytes = ReadRaw(file);

        EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), std::nullopt);
        EXPECT_TRUE(Logged("Load failed. Error: ")) << c.name;
        EXPECT_TRUE(Logged(c.reason));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadRaw(bad), bytes);

        ASSERT_TRUE(SaveData::Save(TestRecord{"defaults"}, "Wallet"));
        EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), TestRecord{"defaults"});
        // The save of the defaults must leave the set-aside bytes as they were.
        EXPECT_EQ(ReadRaw(bad), bytes);
    }
}

TEST_F(SaveDataTest, StrayTemporaryIsRemovedAndNeverTakenForTheRecord) {
    ASSERT_TRUE(SaveData::Save(TestRecord{"whole"}, "Wallet"));
    // Both temporaries carry the TREC prefix and would decode, so only the choice of file keeps
    // them out of the result.
    WriteRaw(File("Wallet.txt.tmp"), "TRECnewer but never renamed");
    WriteRaw(File("Field.txt.tmp"), "TRECorphan");

    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), TestRecord{"whole"});
    EXPECT_EQ(SaveData::Load<TestRecord>("Field"), std::nullopt);
    // Both temporaries are gone, including the one for Field, whose load found no record at all.
    EXPECT_EQ(Snapshot(saves), (std::map<std::string, std::string>{{"Wallet.txt", "file: TRECwhole"}}));
}

// A save that cannot be written says so, returns false, never throws, and leaves what was on
// disk before exactly as it was.
TEST_F(SaveDataTest, FailedSaveIsLoggedAndKeepsTheOldState) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        TestRecord record;
        const char* reason;
    };
    // The first three cases block one step of a save each: creating the folder, replacing the
    // final file, creating the temporary. The folder at the temporary name has a child, so a plain
    // remove cannot clear it out of the way. The last two fail in the encoder, once by exception
    // and once by an error result.
    const std::vector<Case> cases = {
        {"saves path is a regular file",
         [this] {
             fs::create_directories(saves.parent_path());
             WriteRaw(saves, "I am a file");
         },
         TestRecord{"r"}, "Cannot create folder"},
        {"a folder sits at the file's name", [this] { fs::create_directories(File("Wallet.txt")); },
         TestRecord{"r"}, "Cannot replace"},
        {"temporary name blocked by a folder",
         [this] {
             ASSERT_TRUE(SaveData::Save(TestRecord{"old"}, "Wallet"));
             fs::create_directories(File("Wallet.txt.tmp") / "x");
         },
         TestRecord{"r"}, "Cannot create"},
        {"encoder runs out of memory",
         [] { ASSERT_TRUE(SaveData::Save(TestRecord{"old"}, "Wallet")); },
         TestRecord{"r", true}, "bad_alloc"},
        {"encoder refuses the record",
         [] { ASSERT_TRUE(SaveData::Save(TestRecord{"old"}, "Wallet")); },
         TestRecord{"r", false, true}, "TestRecord: refused on purpose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a data folder; otherwise the regular file left at the saves
        // path by the first case would block the arrange step of the next.
        fs::remove_all(dir.path() / "data");
        c.arrange();
        // Cleared after arranging, so that only the failing save can supply the expected lines.
        log.Clear();
        const auto before = Snapshot(dir.path());

        // Starts as true, so a Save that throws before returning also fails the check for false.
        bool saved = true;
        EXPECT_NO_THROW(saved = SaveData::Save(c.record, "Wallet"));
        EXPECT_FALSE(saved);
        EXPECT_TRUE(Logged("Save failed. Error: "));
        EXPECT_TRUE(Logged(c.reason));
        // The comparison covers the whole tree, so a half-written temporary left by the failed
        // save would show up here.
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

TEST_F(SaveDataTest, LinkAtASaveNameIsNeitherReadNorWrittenThrough) {
    TempDir outside;
    // The target holds a decodable record, so a load that followed the link would return it.
    WriteRaw(outside / "victim.txt", "TRECoutside");
    fs::create_directories(saves);
    fs::create_symlink(outside / "victim.txt", File("Wallet.txt"));

    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), std::nullopt);
    EXPECT_TRUE(Logged("Load failed. Error: not a regular file"));
    ASSERT_TRUE(SaveData::Save(TestRecord{"mine"}, "Wallet"));

    // The save puts a regular file at the name; writing through the link would have changed
    // victim.txt instead.
    EXPECT_FALSE(fs::is_symlink(File("Wallet.txt")));
    EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), TestRecord{"mine"});
    EXPECT_EQ(ReadRaw(outside / "victim.txt"), "TRECoutside");
}

// The game's own records through the real codec: the wallet round-trips, and a file holding
// another record under the same key counts as unreadable.
TEST_F(SaveDataTest, GameRecordsRoundTripAndAWrongRecordIsSetAside) {
    CurrencyModel wallet;
    // 12.5 has an exact binary form, so the loaded value can be compared with == and no tolerance.
    wallet.CurrentAmount = Obj<CurrencyUnit>::Make(12.5f, Notations::K);
    wallet.CurrentCash = 40;
    ASSERT_TRUE(SaveData::Save(wallet, "Wallet"));
    // The file is exactly what the encoder returned, with nothing added around it by the store.
    EXPECT_EQ(ReadRaw(File("Wallet.txt")), EncodeSave(wallet).value());
    const std::optional<CurrencyModel> loaded = SaveData::Load<CurrencyModel>("Wallet");
    // Tests both the optional and the object inside it before the lines below dereference them.
    ASSERT_TRUE(loaded && loaded->CurrentAmount);
    EXPECT_EQ(loaded->CurrentCash, 40);
    EXPECT_EQ(loaded->CurrentAmount->Value, 12.5f);
    EXPECT_EQ(loaded->CurrentAmount->Notation, Notations::K);

    ASSERT_TRUE(SaveData::Save(FieldModel{3, true}, "Wallet"));
    EXPECT_EQ(SaveData::Load<CurrencyModel>("Wallet"), std::nullopt);
    EXPECT_TRUE(Logged("Load failed. Error: "));
    EXPECT_EQ(ReadRaw(File("Wallet.txt.bad")), EncodeSave(FieldModel{3, true}).value());
    EXPECT_FALSE(fs::exists(File("Wallet.txt")));
}

// Does not use the fixture, which would register a data folder and preferences for every test.
TEST(SaveDataNoServices, WithoutADataFolderNothingIsReadOrWritten) {
    TempDir cwd;
    const fs::path old = fs::current_path();
    // With an empty folder as the working directory, a fallback to a relative path would leave a
    // visible file there.
    fs::current_path(cwd.path());
    engine::MemoryLog log;
    {
        engine::ScopedServices scoped{engine::Services{.log = &log}};
        EXPECT_FALSE(SaveData::Save(TestRecord{"r"}, "Wallet"));
        EXPECT_EQ(SaveData::Load<TestRecord>("Wallet"), std::nullopt);
        EXPECT_NO_THROW(SaveData::ClearAllData());
    }
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before cwd is destroyed.
    fs::current_path(old);
    EXPECT_TRUE(fs::is_empty(cwd.path()));
    EXPECT_TRUE(log.Contains("Save failed. Error: "));
    EXPECT_TRUE(log.Contains("No data folder"));
    EXPECT_TRUE(log.Contains("No preferences store"));
}

}  // namespace
}  // namespace brindlewick
