/*
 * Checks how a stored record is loaded, replaced by defaults or set aside, using real files in a
 * temporary folder. The fixture gives each test its own folder and in-memory log and publishes
 * both through ScopedServices. The tests store a record, run LoadOrDefaults with an acceptance
 * check and a function that makes defaults, then compare three things: the outcome, the filled
 * record and what the folder holds now. Two static flags are shared by all tests, so the fixture
 * sets them before each one.
 */
#include "game/core/persisted.hpp"

#include <gtest/gtest.h>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "game/shell/ui_handler.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace brindlewick {
namespace {

class PersistedTest : public ::testing::Test {
protected:
    PersistedTest() : scope_(MakeServices()) {
        // Statics outlive a test, so a value left by an earlier one would carry over into this
        // one.
        UIHandler::DeveloperOverride = false;
        SaveData::isReseting = false;
    }
    ~PersistedTest() override { UIHandler::DeveloperOverride = false; }

    engine::Services MakeServices() {
        engine::Services s;
        s.log = &log;
        s.data = &data;
        return s;
    }

    // Members are built in this order. scope_ comes last because MakeServices hands it the
    // addresses of log and data, and data needs the path of dir. Destruction runs backwards, so
    // scope_ goes before the objects it points to.
    engine::testing_support::TempDir dir;
    engine::DataFolder data{dir.path()};
    engine::MemoryLog log;
    engine::ScopedServices scope_;
};

TEST_F(PersistedTest, SkipRulesFollowEachComponentsTable) {
    struct Case {
        bool resetFlag, developerOverride;
        LoadSkipRules rules;
        bool skipped;
    } cases[] = {
        {false, false, {}, false},
        {true, false, {}, true},
        {false, true, {}, true},
        {true, false, {false, true}, false},
        {false, true, {true, false}, false},
        {true, true, {false, false}, false},
    };
    // The two rules tell whether the reset flag and the developer override, in that order, may
    // cause a skip, and both default to yes. With {false, true} a set reset flag is ignored, so
    // the fourth row is not skipped.
    for (const Case& c : cases) {
        UIHandler::DeveloperOverride = c.developerOverride;
        EXPECT_EQ(IsLoadSkipped(c.resetFlag, c.rules), c.skipped)
            << "reset " << c.resetFlag << " override " << c.developerOverride;
    }
}

TEST_F(PersistedTest, EmptyKeyNeitherReadsNorWrites) {
    FieldModel out;
    const LoadOutcome outcome =
        LoadOrDefaults(std::string_view(), false, out, [](FieldModel&) { return true; }, [] { return FieldModel{3, true}; });
    EXPECT_EQ(outcome, LoadOutcome::NoKey);
    // Without a key the record is still filled from the defaults, here level 3, so the caller has
    // something to use.
    EXPECT_EQ(out.currentLevel, 3);
    EXPECT_FALSE(SaveRecord(out, ""));
    EXPECT_FALSE(std::filesystem::exists(data.Saves()) && !std::filesystem::is_empty(data.Saves()));
}

TEST_F(PersistedTest, DefaultsAreSavedWhenNothingUsableIsStored) {
    auto defaults = [] { return FieldModel{1, false}; };
    auto levelInRange = [](FieldModel& m) { return m.currentLevel >= 1 && m.currentLevel <= 20; };
    FieldModel out;
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), false, out, levelInRange, defaults), LoadOutcome::Defaults);
    ASSERT_TRUE(SaveData::Load<FieldModel>("field_a"));

    ASSERT_TRUE(SaveData::Save(FieldModel{5, true}, "field_a"));
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), false, out, levelInRange, defaults), LoadOutcome::Loaded);
    EXPECT_EQ(out.currentLevel, 5);

    // A skipped load overwrites the stored record with the defaults, as a fresh start would.
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), true, out, levelInRange, defaults), LoadOutcome::Defaults);
    EXPECT_EQ(SaveData::Load<FieldModel>("field_a")->currentLevel, 1);

    // Level 99 decodes but fails the check for 1 to 20, so the defaults replace it in memory and
    // on disk.
    ASSERT_TRUE(SaveData::Save(FieldModel{99, true}, "field_a"));
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), false, out, levelInRange, defaults), LoadOutcome::Defaults);
    EXPECT_EQ(out.currentLevel, 1);
    EXPECT_EQ(SaveData::Load<FieldModel>("field_a")->currentLevel, 1);
}

// A record the component's check refuses as a whole is kept aside as "<id>.txt.bad" before its
// defaults are written over it; a skipped load (a fresh start asked for) keeps nothing aside.
TEST_F(PersistedTest, RefusedRecordIsKeptAsideBeforeTheDefaultsReplaceIt) {
    auto defaults = [] { return FieldModel{1, false}; };
    auto refuseAll = [](FieldModel&) { return false; };
    const std::filesystem::path bad = data.Saves() / "field_a.txt.bad";
    FieldModel out;

    ASSERT_TRUE(SaveData::Save(FieldModel{99, true}, "field_a"));
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), true, out, refuseAll, defaults), LoadOutcome::Defaults);
    EXPECT_FALSE(std::filesystem::exists(bad));

    ASSERT_TRUE(SaveData::Save(FieldModel{99, true}, "field_a"));
    EXPECT_EQ(LoadOrDefaults(std::string_view("field_a"), false, out, refuseAll, defaults), LoadOutcome::Defaults);
    ASSERT_TRUE(std::filesystem::exists(bad));
    const std::optional<std::string> kept = engine::testing_support::ReadRaw(bad);
    ASSERT_TRUE(kept);
    const engine::Result<FieldModel> old = DecodeSave<FieldModel>(*kept);
    ASSERT_TRUE(old) << old.error();
    // The copy set aside holds the refused level 99, not the defaults of level 1.
    EXPECT_EQ(old->currentLevel, 99);
    EXPECT_EQ(SaveData::Load<FieldModel>("field_a")->currentLevel, 1);
    EXPECT_TRUE(log.Contains("field_a.txt.bad"));
}

}  // namespace
}  // namespace brindlewick
