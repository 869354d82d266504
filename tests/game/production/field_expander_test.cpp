/*
 * Drives FieldExpander on a real field and checks what ExpandField leaves behind: at once the row
 * count, the container and bowl lists and the lane offset, a frame or two later the heights and
 * the stacking, and half a second later the look of the new bowls. The fixture keeps two fields in
 * one column, so growth of the lower one can be seen to push its neighbour. The last two tests
 * build their own rig and reach the expansion through UpgradeLevel and UnlockField, because the
 * one-frame hiding must not cut short routines already under way.
 */
#include "game/production/field_expander.hpp"

#include <gtest/gtest.h>

#include "tests/game/production/field_rig.hpp"

namespace brindlewick::field_test {
namespace {

// Takes the position as the rectangle's centre, so a field 520 high at y 0 has its top at 260 and
// its bottom at -260.
float Top(const engine::GameObject& o) { return o.Position().y + o.sizeDelta().y / 2; }
float Bottom(const engine::GameObject& o) { return o.Position().y - o.sizeDelta().y / 2; }

struct Heights {
    float container, room, column, field, plates;
};

// Copies the heights by value, so a snapshot taken before a call can be compared with one taken
// after it. The field must have a FieldExpander.
Heights Measure(const FieldRig& rig, const FieldController& f) {
    return {rig.roomContainer->sizeDelta().y, rig.room->sizeDelta().y, rig.column->sizeDelta().y,
            f.gameObject().sizeDelta().y, f.GetComponent<FieldExpander>()->fieldsParent->sizeDelta().y};
}

class FieldExpanderTest : public ::testing::Test {
protected:
    void SetUp() override {
        field1 = &rig.AddField({.fieldNo = 1});
        field2 = &rig.AddField({.fieldNo = 2});
        rig.Frames(2);  // the column has stacked them
        expander = field1->GetComponent<FieldExpander>();
    }

    FieldRig rig;
    FieldController* field1 = nullptr;
    FieldController* field2 = nullptr;
    FieldExpander* expander = nullptr;
};

// A field starts with one row. Calls 1 to 3 bring it to 2, 3 and 4 rows; calls 4 to 6 must leave
// the lists and the heights as they are.
TEST_F(FieldExpanderTest, AFieldHasAtMostFourRows) {
    const Heights start = Measure(rig, *field1);
    for (int call = 1; call <= 6; ++call) {
        SCOPED_TRACE(call);
        expander->ExpandField();
        rig.Frames(1);
        const int rows = std::min(call + 1, 4);
        EXPECT_EQ(expander->fieldsCount, rows);
        EXPECT_EQ(field1->containers.size(), static_cast<std::size_t>(rows));
        EXPECT_EQ(field1->foods.size(), 2u * static_cast<std::size_t>(rows));
        const Heights now = Measure(rig, *field1);
        const float grown = kRowHeight * static_cast<float>(rows - 1);
        // Exact comparison works here because the heights are whole numbers that a float holds
        // exactly: after call 2, for example, 222 * 2 = 444 is added.
        EXPECT_EQ(now.container, start.container + grown);
        EXPECT_EQ(now.room, start.room + grown);
        EXPECT_EQ(now.column, start.column + grown);
        EXPECT_EQ(now.field, start.field + grown);
        EXPECT_EQ(now.plates, start.plates + grown);
    }
    EXPECT_EQ(rig.roomContainer->sizeDelta().y, 4100.0F + 666.0F) << "three rows make the room 666 taller";
}

TEST_F(FieldExpanderTest, EachRowJoinsTheFieldInItsPlace) {
    const float laneY = expander->feedMachine->localPosition().y;
    for (int row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        expander->ExpandField();
        engine::GameObject& plates = *expander->fieldsParent;
        // Child 0 is the "Top" filler, so row n is child n: the first added row, row 2, is child
        // 2.
        engine::GameObject* added = plates.GetChild(static_cast<std::size_t>(row));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->name, "PlateRow");
        EXPECT_EQ(plates.GetChild(0)->name, "Top") << "the first child keeps its place";
        EXPECT_EQ(field1->containers.back().get(), added->GetChild(1));
        EXPECT_EQ(field1->foods[field1->foods.size() - 2].get(), added->GetChild(1)->GetChild(5));
        EXPECT_EQ(field1->foods.back().get(), added->GetChild(1)->GetChild(6));
        // The lane hangs from the field's centre. A row of 222 moves the top edge 111 further from
        // that centre, so the lane rises 111 per added row to keep its distance, 333 at row 4.
        EXPECT_EQ(expander->feedMachine->localPosition().y, laneY + kRowHeight / 2 * static_cast<float>(row - 1));
        rig.Frames(1);
    }
}

TEST_F(FieldExpanderTest, TheNewBowlsShowTheFieldsFeedHalfASecondLater) {
    field1->feedHave = 6;
    expander->ExpandField();
    // Row 1 owns foods 0 and 1, so index 2 is the first bowl of the added row, and its child 0 is
    // the "Empty" look.
    engine::GameObject& emptyLook = *field1->foods[2]->GetChild(0);
    EXPECT_TRUE(emptyLook.activeSelf());
    rig.Seconds(0.4);
    EXPECT_TRUE(emptyLook.activeSelf());
    rig.Seconds(0.2);
    EXPECT_FALSE(emptyLook.activeSelf());
}

// Hiding a field stops its own routines: the wait to show it again is the unit's.
TEST_F(FieldExpanderTest, TheFieldIsHiddenForOneFrameAndShownAgain) {
    expander->ExpandField();
    EXPECT_FALSE(field1->gameObject().activeSelf());
    rig.Frames(1);
    EXPECT_TRUE(field1->gameObject().activeSelf());
    EXPECT_TRUE(field2->gameObject().activeSelf());
}

TEST_F(FieldExpanderTest, WithoutAUnitToWaitOnTheFieldStaysShown) {
    // The instance has to be gone before the call, since the field is only hidden when there is a
    // unit to run the wait that shows it again.
    rig.world().Destroy(rig.unit.get());
    rig.Frames(1);
    ASSERT_FALSE(UnitController::instance);
    expander->ExpandField();
    EXPECT_TRUE(field1->gameObject().activeSelf());
    EXPECT_EQ(expander->fieldsCount, 2);
}

TEST_F(FieldExpanderTest, TheColumnRestacksAroundTheTallerField) {
    // The first pass expands nothing and checks the same geometry for the starting field.
    for (int rows = 1; rows <= 4; ++rows) {
        SCOPED_TRACE(rows);
        if (rows > 1) {
            expander->ExpandField();
            rig.Frames(2);
        }
        engine::GameObject& f1 = field1->gameObject();
        engine::GameObject& f2 = field2->gameObject();
        EXPECT_NEAR(Bottom(f1), Bottom(*rig.column), 1e-3) << "field 1 is the lowest";
        EXPECT_NEAR(Bottom(f2), Top(f1), 1e-3);
        EXPECT_NEAR(Top(f2), Top(*rig.column), 1e-3);
        EXPECT_NEAR(Top(*rig.machines), Bottom(*rig.column), 1e-3) << "the machines move down with it";
        // The rows fill the field from its top: the last one ends at the field's bottom.
        engine::GameObject& plates = *expander->fieldsParent;
        EXPECT_NEAR(Top(*plates.GetChild(0)), Top(f1), 1e-3);
        EXPECT_NEAR(Bottom(*plates.GetChild(static_cast<std::size_t>(rows))), Bottom(f1), 1e-3);
        // The feed machine stays as far below the field's top.
        EXPECT_NEAR(Top(f1) - expander->feedMachine->Position().y, kFieldHeight / 2 - 110.0F, 1e-3);
    }
}

// A missing template must stop the call before the count, the heights or the visibility change,
// with one line in the log.
TEST_F(FieldExpanderTest, WithoutARowTemplateNothingChanges) {
    expander->rowTemplate = {};
    const Heights start = Measure(rig, *field1);
    expander->ExpandField();
    EXPECT_EQ(expander->fieldsCount, 1);
    EXPECT_EQ(Measure(rig, *field1).container, start.container);
    EXPECT_TRUE(field1->gameObject().activeSelf());
    EXPECT_EQ(rig.LogLines("has no row template"), 1u);
}

TEST(FieldExpanderRoutines, AnUpgradeThatAddsARowKeepsAGrownAnimalsWait) {
    FieldRig rig;
    rig.unit->FeildInitGrowTime[0] = 2.0F;
    FieldController& f = rig.UnlockedField(5);
    rig.Seconds(0.5);
    f.feedHave = 1000;
    AnimalHandler& a = rig.PlaceAnimal(f);
    rig.Frames(1);
    for (int t = 0; t < 2; ++t) {
        a.timer = 1.0F;
        rig.Frames(1);
    }
    ASSERT_FALSE(a.isGrowing);
    // Puts the upgrade inside the wait that follows growing, so the hidden frame falls in the
    // middle of it.
    rig.Seconds(0.3);
    f.UpgradeLevel();  // to level 6: a second plate, the field hidden for a frame
    ASSERT_EQ(f.GetComponent<FieldExpander>()->fieldsCount, 2);
    rig.Seconds(1.0);
    EXPECT_EQ(f.GetNoOfGrownAnimals(), 1);
    EXPECT_EQ(f.GetNoOfGrowingAnimals(), 0);
}

TEST(FieldExpanderRoutines, AnUnlockThatAddsRowsStillFillsTheField) {
    for (const int level : {6, 16}) {
        SCOPED_TRACE(level);
        FieldRig rig;
        FieldController& f = rig.AddField();
        // The record goes in under the field's own id before the unlock, which then starts at that
        // level and adds its rows on the way.
        ASSERT_TRUE(SaveData::Save(FieldModel{level, false}, f.id));
        f.UnlockField(true);
        rig.Seconds(0.5);
        EXPECT_TRUE(f.gameObject().activeSelf());
        EXPECT_EQ(f.GetFeedHave(), 20);
    }
}

}  // namespace
}  // namespace brindlewick::field_test
