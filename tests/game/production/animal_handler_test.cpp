/*
 * Drives one animal through growth ticks in a simulated field and checks when it grows, turns
 * grown, dies or is drawn larger. The Pen helper builds the field, stocks it with feed and starts
 * the animal; its Tick() pushes the animal's timer to a full second, so a test can step growth
 * without running sixty frames. Results are read from the animal, its animator and the field's
 * counts, and the last two follow the tick with a delay, so tests run more frames before looking
 * there. The looks test at the end takes an animal straight from the template instead.
 */
#include "game/production/animal_handler.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/production/animal_anim_controller.hpp"
#include "tests/game/production/field_rig.hpp"

namespace brindlewick::field_test {
namespace {

// A field of one animal with feed always at hand; the field feeds before the animal updates.
struct Pen {
    FieldRig rig;
    FieldController* field = nullptr;
    AnimalHandler* animal = nullptr;

    // The grow time goes into the unit before the field is unlocked, and the doomed flag onto the
    // animal before the frame that runs its start, so both are in place when that start runs.
    explicit Pen(float growTime = 10.0F, bool doomed = false) {
        rig.unit->FeildInitGrowTime[0] = growTime;
        rig.food->currentStorage = 100000;
        field = &rig.UnlockedField(1);
        rig.Seconds(0.5);
        field->feedHave = 100000;
        animal = &rig.PlaceAnimal(*field);
        animal->isGoingToLive = !doomed;
        rig.Frames(1);  // its start
    }
    // One tick: the next frame comes a full second after the last tick.
    void Tick() {
        animal->timer = 1.0F;
        rig.Frames(1);
    }
    engine::Animator& Look() const { return *animal->GetComponent<engine::Animator>(); }
};

TEST(AnimalGrowth, AWellFedAnimalTurnsGrownOnItsFourteenthTick) {
    Pen pen;
    // A Ref turns false once its object is destroyed, so it can still be asked later whether the
    // animal exists.
    engine::Ref<AnimalHandler> animal = pen.animal;
    // Two of every three ticks add growth: after n ticks it is n - n / 3 in whole numbers. Tick 3
    // gives 3 - 1 = 2, the same as tick 2, and tick 14 gives 14 - 4 = 10, which reaches the
    // default grow time.
    const std::vector<int> growth = {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10};
    for (std::size_t t = 0; t < growth.size(); ++t) {
        SCOPED_TRACE(t + 1);
        EXPECT_TRUE(animal->isGrowing);
        pen.Tick();
        EXPECT_EQ(animal->CurrentGrowthTime, growth[t]);
    }
    EXPECT_FALSE(animal->isGrowing);
    pen.rig.Frames(1);
    EXPECT_EQ(pen.Look().CurrentState(), "Grown");
    EXPECT_EQ(animal->GetComponent<AnimalAnimController>()->GetCurrAnimState(), AnimalAnimStates::Grown);
    pen.rig.Seconds(1.0);
    EXPECT_EQ(pen.field->GetNoOfGrownAnimals(), 0) << "the grown look plays 1.1 s first";
    pen.rig.Seconds(0.2);
    EXPECT_EQ(pen.field->GetNoOfGrownAnimals(), 1);
    EXPECT_EQ(pen.field->GetNoOfGrowingAnimals(), 0);
    ASSERT_TRUE(animal) << "it waits in its spot for a picker";
    EXPECT_EQ(pen.field->grownAnimal.front(), animal);
}

TEST(AnimalGrowth, TicksComeAtTheFirstFrameAtOrAfterEachSecond) {
    Pen pen;
    // 60 Hz frames: a tick every 60 or 61 frames (the rest of a frame past the second is dropped).
    std::vector<int> tickFrames;
    float before = pen.animal->timer;
    for (int frame = 1; frame <= 600; ++frame) {
        pen.rig.Frames(1);
        // The timer climbs from frame to frame and falls back at a tick, so a drop marks one.
        if (pen.animal->timer < before) tickFrames.push_back(frame);
        before = pen.animal->timer;
    }
    ASSERT_GE(tickFrames.size(), 9u);
    ASSERT_LE(tickFrames.size(), 10u);
    for (std::size_t i = 1; i < tickFrames.size(); ++i) {
        const int gap = tickFrames[i] - tickFrames[i - 1];
        EXPECT_TRUE(gap == 60 || gap == 61) << gap;
    }
    const int ticks = static_cast<int>(tickFrames.size());
    EXPECT_EQ(pen.animal->CurrentGrowthTime, ticks - ticks / 3) << "two growth seconds per three ticks";
}

TEST(AnimalGrowth, AFrameOfSixtySecondsOrMoreMayFallShortOfATick) {
    // Whole minutes of waiting time do not count towards a tick: 60.5 s leaves 0.5 and gives none,
    // while 61.25 s leaves 1.25 and gives one.
    const struct {
        double frame;
        bool ticks;
    } cases[] = {{60.5, false}, {59.5, true}, {120.2, false}, {61.25, true}, {1.5, true}, {0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Pen pen;
        pen.animal->timer = 0.0F;
        // At a scale of 1 a frame lasts 1/60 s, so a scale of seconds times 60 makes a single
        // frame that many seconds long.
        pen.rig.world().SetTimeScale(c.frame * engine::FrameLoop::kFramesPerSecond);
        pen.rig.Frames(1);
        EXPECT_EQ(pen.animal->CurrentGrowthTime, c.ticks ? 1 : 0);
        if (!c.ticks) {
            // The waiting time is kept: a short frame later makes up the tick.
            pen.rig.world().SetTimeScale(0.75 * engine::FrameLoop::kFramesPerSecond);
            pen.rig.Frames(1);
            // 60.5 + 0.75 leaves 1.25 and ticks; 120.2 + 0.75 leaves 0.95 and still does not.
            EXPECT_EQ(pen.animal->CurrentGrowthTime, std::fmod(c.frame + 0.75, 60.0) >= 1.0 ? 1 : 0);
        }
    }
}

TEST(AnimalGrowth, AnAnimalNeverFedNeitherGrowsNorDies) {
    // Doomed on purpose: the moment of death is measured in growth time, so an animal stuck at 0
    // never reaches its draw between 5 and 8.
    Pen pen(10.0F, true);
    pen.field->feedHave = 0;
    pen.animal->CurrentFeed = 0;
    for (int t = 0; t < 40; ++t) pen.Tick();
    pen.rig.Seconds(2.0);
    ASSERT_TRUE(engine::Ref<AnimalHandler>(pen.animal));
    EXPECT_EQ(pen.animal->CurrentGrowthTime, 0);
    EXPECT_TRUE(pen.animal->isGrowing);
    EXPECT_EQ(pen.field->GetNoOfGrowingAnimals(), 1);
    EXPECT_GE(pen.animal->DyingAfter, 5.0F);
    EXPECT_LE(pen.animal->DyingAfter, 8.0F);
}

TEST(AnimalGrowth, ADoomedAnimalDiesOnTheTickAfterPassingItsMoment) {
    for (const bool fed : {true, false}) {
        SCOPED_TRACE(fed ? "holding a ration" : "hungry");
        Pen pen(10.0F, true);
        engine::Ref<AnimalHandler> animal = pen.animal;
        animal->DyingAfter = 6.3F;
        // Ten ticks bring the growth to 10 - 3 = 7, the first value above 6.3, as nine give 6. The
        // tenth tick made its death check while the growth was still 6, so death waits for the
        // eleventh.
        for (int t = 0; t < 10; ++t) pen.Tick();
        ASSERT_EQ(animal->CurrentGrowthTime, 7);
        EXPECT_TRUE(animal->isGrowing) << "the death check comes before the growth step";
        if (!fed) {
            pen.field->feedHave = 0;
            animal->CurrentFeed = 0;
        }
        pen.Tick();
        EXPECT_FALSE(animal->isGrowing);
        EXPECT_EQ(animal->CurrentGrowthTime, 7);
        pen.rig.Frames(1);
        EXPECT_EQ(pen.Look().CurrentState(), "Dead");
        pen.rig.Seconds(1.2);
        EXPECT_FALSE(animal) << "gone once the death look has played";
        EXPECT_EQ(pen.field->GetNoOfGrowingAnimals(), 0);
        EXPECT_EQ(pen.field->GetNoOfGrownAnimals(), 0);
    }
}

TEST(AnimalGrowth, AnAnimalThatStartsDyingAsItWouldGrowNeverReachesTheGrownList) {
    Pen pen(2.0F, true);
    engine::Ref<AnimalHandler> animal = pen.animal;
    // A growth of 1 against a moment of 1.0 is enough: reaching the moment counts, not just
    // passing it.
    animal->DyingAfter = 1.0F;
    pen.Tick();
    ASSERT_EQ(animal->CurrentGrowthTime, 1);
    pen.Tick();  // death is due, and this tick's growth would reach the grow time of 2
    EXPECT_FALSE(animal->isGrowing);
    EXPECT_EQ(animal->CurrentGrowthTime, 1);
    EXPECT_EQ(animal->GetComponent<AnimalAnimController>()->GetCurrAnimState(), AnimalAnimStates::Dead);
    EXPECT_FALSE(pen.Look().IsTriggerSet("Grown")) << "the grown routine never started";
    pen.rig.Seconds(1.5);
    EXPECT_FALSE(animal);
    EXPECT_TRUE(pen.field->grownAnimal.empty());
    EXPECT_EQ(pen.field->GetNoOfGrowingAnimals(), 0);
}

TEST(AnimalGrowth, TheDrawnScaleFollowsTheGrowth) {
    Pen pen;
    AnimalHandler& a = *pen.animal;
    EXPECT_EQ(a.gameObject().localScale(), (engine::Vector3{0.6F, 0.6F, 0.6F}));
    for (int t = 0; t < 7; ++t) pen.Tick();
    ASSERT_EQ(a.CurrentGrowthTime, 5);
    // Growth 5 of 10 gives half of the full 0.7. Added to the starting scale of 0.6, that makes
    // the target of 0.95 used below.
    EXPECT_FLOAT_EQ(a.currentAgeSize, 0.35F);
    const float before = a.gameObject().localScale().x;
    pen.rig.Frames(1);
    EXPECT_FLOAT_EQ(a.gameObject().localScale().x, before + (0.95F - before) * 0.01F) << "1 % of the way to 0.95";
    a.gameObject().SetLocalScale({1.0F, 1.0F, 1.0F});
    pen.rig.Frames(5);
    EXPECT_EQ(a.gameObject().localScale().x, 1.0F) << "no longer followed once it is full size";
}

TEST(AnimalGrowth, AGrowTimeOfZeroGrowsAtTheFirstFedTick) {
    // The first growth step already meets a grow time of 0, and the size lands on its full 0.7
    // although there is no grow time to divide by.
    Pen pen(0.0F);
    pen.Tick();
    EXPECT_FALSE(pen.animal->isGrowing);
    EXPECT_FLOAT_EQ(pen.animal->currentAgeSize, 0.7F);
}

TEST(AnimalGrowth, AnAnimalOutsideAnyFieldDoesNotGrow) {
    Pen pen;
    pen.animal->Controller.reset();
    // With feed in hand hunger is ruled out, so the missing field is what holds the growth back.
    pen.animal->CurrentFeed = 2;
    for (int t = 0; t < 5; ++t) pen.Tick();
    EXPECT_EQ(pen.animal->CurrentGrowthTime, 0);
    EXPECT_TRUE(pen.animal->isGrowing);
}

// A field gaining a plate row is hidden for a frame; an animal's wait goes on after it.
TEST(AnimalGrowth, AGrownAnimalHiddenDuringItsWaitStillReachesTheGrownList) {
    Pen pen(2.0F);
    pen.Tick();
    pen.Tick();
    ASSERT_FALSE(pen.animal->isGrowing);
    // The grown look takes 1.1 s. The 0.5 s here, three hidden frames and 0.5 s after them stay
    // just short of it, and the last 0.2 s completes it.
    pen.rig.Seconds(0.5);
    pen.field->gameObject().SetActive(false);
    pen.rig.Frames(3);
    pen.field->gameObject().SetActive(true);
    pen.rig.Seconds(0.5);
    EXPECT_EQ(pen.field->GetNoOfGrownAnimals(), 0);
    pen.rig.Seconds(0.2);
    EXPECT_EQ(pen.field->GetNoOfGrownAnimals(), 1);
}

TEST(AnimalLooks, EachEndPlaysItsLook) {
    const struct {
        bool grown;
        AnimalAnimStates state;
        const char* look;
    } cases[] = {{true, AnimalAnimStates::Grown, "Grown"}, {false, AnimalAnimStates::Dead, "Dead"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        FieldRig rig;
        engine::GameObject* o = rig.world().Instantiate(rig.unit->animalTemplate, nullptr);
        auto* anim = o->GetComponent<AnimalAnimController>();
        EXPECT_EQ(anim->GetCurrAnimState(), AnimalAnimStates::Eat);
        EXPECT_EQ(anim->anim->CurrentState(), "Eat");
        // The state changes with the call itself, while the animator needs a frame to enter the
        // look.
        c.grown ? anim->PlayGrownAnim() : anim->PlayDeathAnim();
        EXPECT_EQ(anim->GetCurrAnimState(), c.state);
        rig.Frames(1);
        EXPECT_EQ(anim->anim->CurrentState(), c.look);
    }
}

}  // namespace
}  // namespace brindlewick::field_test
