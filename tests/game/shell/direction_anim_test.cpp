/*
 * Runs the slide component on a real frame loop, stepping frames and reading the object's position
 * between them. Slide builds one object whose delay and duration come to whole numbers of frames,
 * so the tests can stop exactly at the delay, inside the movement and past its end. The second
 * test uses the same slide to see what becomes of the object afterwards.
 */
#include "game/shell/direction_anim.hpp"

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"

namespace brindlewick {
namespace {

struct Slide {
    engine::FrameLoop runner;
    engine::Ref<engine::GameObject> label;
    DirectionAnim* anim = nullptr;

    Slide() {
        engine::GameObject& o = runner.world().CreateObject("label");
        // The height 999 is neither end of the slide, so a matching position right after
        // PlayAnimation shows that the call sets y itself. The unusual x and z reveal whether they
        // are kept.
        o.SetLocalPosition({200.0F, 999.0F, 4.0F});
        anim = &o.AddComponent<DirectionAnim>();
        anim->time = 0.5F;
        anim->delay = 0.25F;
        anim->yOffset = 60.0F;
        anim->startYPos = 10.0F;
        anim->animName = "coins";
        label = o;
    }
};

TEST(DirectionAnim, SlidesUpOrDownByItsOffsetAfterItsDelay) {
    struct Case {
        bool add;
        float from, to;
    } cases[] = {{true, 10.0F, 70.0F}, {false, 70.0F, 10.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add ? "up" : "down");
        Slide s;
        s.anim->PlayAnimation(c.add);
        EXPECT_EQ(s.label->localPosition(), (engine::Vector3{200.0F, c.from, 4.0F}));
        EXPECT_TRUE(s.runner.world().tweens().IsRunning("direction_anim_coins"));
        s.runner.RunFrames(15);  // the delay
        EXPECT_EQ(s.label->localPosition().y, c.from);
        s.runner.RunFrames(15);
        const float mid = s.label->localPosition().y;
        EXPECT_GT(std::abs(mid - c.from), 1.0F);
        EXPECT_GT(std::abs(mid - c.to), 1.0F);
        // The delay of 0.25 s and the slide of 0.5 s make 0.75 s, which is 45 frames at 60 a
        // second.
        s.runner.RunFrames(15);
        EXPECT_EQ(s.label->localPosition(), (engine::Vector3{200.0F, c.to, 4.0F}));
    }
}

TEST(DirectionAnim, TheEndHidesDestroysOrLeavesTheObject) {
    struct Case {
        bool disable, destroy;
        bool alive, shown;
    } cases[] = {{false, false, true, true}, {true, false, true, false}, {false, true, false, false},
                 {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "disable " << c.disable << " destroy " << c.destroy);
        Slide s;
        s.anim->disableOnComplete = c.disable;
        s.anim->destroyOnComplete = c.destroy;
        s.anim->PlayAnimation(true);
        // One frame more than the 45 of delay and slide, so the completion step has run.
        s.runner.RunFrames(46);
        EXPECT_EQ(static_cast<bool>(s.label), c.alive);
        if (c.alive) {
            // With both flags set the object is still alive but hidden: hiding wins over
            // destroying.
            EXPECT_EQ(s.label->activeSelf(), c.shown);
        }
    }
}

}  // namespace
}  // namespace brindlewick
