// The warehouse decor's truck and pulley box on the engine's tweens, frame by frame at 60 Hz:
// the two legs of the drive with their delays and the jump to the restart position between
// them, the tyres turning until told to stop, the box's run from its recorded height, and what
// showing, hiding and playing again do.
#include "game/warehouse/warehouse_truck.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/warehouse/pully_box.hpp"

namespace brindlewick {
namespace {

// A world with one truck and one box, wired with short round times so that the places at half way
// can be worked out by hand. Tests change the public fields after construction and before showing
// the object, since showing it is what starts the animation.
struct Yard {
    engine::FrameLoop runner;
    engine::Ref<engine::GameObject> truck;
    engine::Ref<engine::GameObject> front;
    engine::Ref<engine::GameObject> rear;
    engine::Ref<engine::GameObject> box;
    WarehouseTruckAnim* drive = nullptr;
    WarehouseTruck* wheels = nullptr;
    PullyBox* lift = nullptr;
    int arrivals = 0;
    int departures = 0;

    // Both hidden until Show(): the scene builds the yard under a hidden screen.
    Yard() {
        engine::World& w = runner.world();
        engine::GameObject& t = w.CreateObject("Truck");
        // Hidden before the components are added, so they can be given all their values before
        // anything plays.
        t.SetActive(false);
        t.SetLocalPosition({0.0F, 20.0F, 3.0F});
        front = &w.CreateObject("Front", &t);
        rear = &w.CreateObject("Rear", &t);
        wheels = &t.AddComponent<WarehouseTruck>();
        wheels->frontTyre = front;
        wheels->rearTyre = rear;
        // Degrees per second of game time: 60 frames make a quarter turn.
        wheels->speed = 90.0F;
        drive = &t.AddComponent<WarehouseTruckAnim>();
        drive->xStartPos = -100.0F;
        drive->xStartOffset = 30.0F;  // from the height 20: the first leg ends at x 50
        drive->delay1 = 0.5F;
        drive->time1 = 1.0F;
        drive->xRestartPos = 60.0F;
        // Counted from the restart place: 60 + 40 puts the end of the second leg at x 100.
        drive->xOffset2 = 40.0F;
        drive->delay2 = 0.25F;
        drive->time2 = 0.5F;
        drive->animateOnStart = true;
        // The listeners hold this pointer, so a Yard has to stay where it was built; a copy's
        // counters would not be the ones that go up.
        drive->arrived.AddListener([this] { ++arrivals; });
        drive->left.AddListener([this] { ++departures; });
        truck = t;

        engine::GameObject& b = w.CreateObject("Box");
        b.SetActive(false);
        b.SetLocalPosition({7.0F, 10.0F, 0.0F});
        lift = &b.AddComponent<PullyBox>();
        lift->time = 0.5F;
        lift->yOffset = -30.0F;
        // Two loops of a ping-pong are one run down and one back up. At 0.5 s each they end after
        // 60 frames, at the height where they began.
        lift->loopType = engine::LoopType::PingPong;
        lift->loops = 2;
        lift->animateOnStart = true;
        box = b;
    }
    void Show(bool shown) {
        truck->SetActive(shown);
        box->SetActive(shown);
    }
    float X() const { return truck->localPosition().x; }
    float Y() const { return box->localPosition().y; }
    std::size_t Tweens() { return runner.world().tweens().Count(); }
};

TEST(WarehouseTruckAnim, ShownItDrivesBothLegsOnTheirTimes) {
    Yard yard;
    yard.Show(true);
    // The truck is at its start place as soon as it is shown, before any frame has run.
    EXPECT_EQ(yard.X(), -100.0F);
    // At 60 frames a second the first delay ends at frame 30. The leg from -100 to 50 takes 60
    // frames, so frame 60 is at -25, and frame 90 ends it with the jump to 60. The second delay
    // lasts until frame 105, the second leg until 135, with 80 half way at frame 120.
    const struct Step {
        const char* name;
        int frame;  // since the show
        float x;
        int arrivals, departures;
        bool firstLeg, secondLeg;
    } steps[] = {
        {"waiting out the first delay", 30, -100.0F, 0, 0, true, false},
        {"half way in", 60, -25.0F, 0, 0, true, false},
        {"in: put at the restart place", 90, 60.0F, 1, 0, false, true},
        {"waiting out the second delay", 105, 60.0F, 1, 0, false, true},
        {"half way out", 120, 80.0F, 1, 0, false, true},
        {"out", 135, 100.0F, 1, 1, false, false},
        {"and stays there", 200, 100.0F, 1, 1, false, false},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The table counts frames from the show, so only the difference to the previous step is
        // run.
        yard.runner.RunFrames(static_cast<std::uint64_t>(s.frame - frame));
        frame = s.frame;
        EXPECT_NEAR(yard.X(), s.x, 1e-3F);
        // The height goes into working out where the first leg ends, but the drive itself must
        // move x only.
        EXPECT_EQ(yard.truck->localPosition().y, 20.0F);
        EXPECT_EQ(yard.truck->localPosition().z, 3.0F);
        EXPECT_EQ(yard.arrivals, s.arrivals);
        EXPECT_EQ(yard.departures, s.departures);
        EXPECT_EQ(yard.runner.world().tweens().IsRunning(WarehouseTruckAnim::kFirstLeg), s.firstLeg);
        EXPECT_EQ(yard.runner.world().tweens().IsRunning(WarehouseTruckAnim::kSecondLeg), s.secondLeg);
        EXPECT_EQ(yard.drive->IsPlaying(), s.firstLeg || s.secondLeg);
    }
}

TEST(WarehouseTruckAnim, TheLegsRunOnGameTime) {
    Yard yard;
    yard.runner.world().SetTimeScale(2.0);
    yard.Show(true);
    yard.runner.RunFrames(45);  // 1.5 s of game time: the first leg's end
    EXPECT_EQ(yard.arrivals, 1);
    EXPECT_NEAR(yard.X(), 60.0F, 1e-3F);
    // The second leg needs 0.25 + 0.5 s of game time. At double speed that is 22.5 frames, hence
    // 23.
    yard.runner.RunFrames(23);
    EXPECT_EQ(yard.departures, 1);
    EXPECT_NEAR(yard.X(), 100.0F, 1e-3F);
}

TEST(WarehouseTruckAnim, PlayingAgainStartsOverFromTheStartWithOneRunOnly) {
    const struct Case {
        const char* name;
        int frames;  // into the first run
    } cases[] = {{"during the first leg", 70}, {"during the second leg", 110}, {"after the run", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard yard;
        yard.Show(true);
        yard.runner.RunFrames(static_cast<std::uint64_t>(c.frames));
        // Already 1 when the first leg has ended, so the later check asks for one more and not for
        // a fixed number.
        const int arrivals = yard.arrivals;
        yard.drive->PlayAnimation();
        EXPECT_EQ(yard.X(), -100.0F);
        EXPECT_TRUE(yard.runner.world().tweens().IsRunning(WarehouseTruckAnim::kFirstLeg));
        EXPECT_FALSE(yard.runner.world().tweens().IsRunning(WarehouseTruckAnim::kSecondLeg));
        // One full first leg with its delay. A first run still alive would make a second arrival
        // or pull the truck away from 60.
        yard.runner.RunFrames(90);
        EXPECT_NEAR(yard.X(), 60.0F, 1e-3F);
        EXPECT_EQ(yard.arrivals, arrivals + 1);
        yard.runner.RunFrames(45);
        EXPECT_NEAR(yard.X(), 100.0F, 1e-3F);
    }
}

TEST(WarehouseTruckAnim, WithoutAnimateOnStartShowingLeavesTheTruckWhereItIs) {
    Yard yard;
    yard.drive->animateOnStart = false;
    yard.truck->SetActive(true);
    yard.runner.RunFrames(120);
    // The truck keeps the x of 0 it was built with; being put at -100 belongs to playing, not to
    // being shown.
    EXPECT_EQ(yard.X(), 0.0F);
    EXPECT_FALSE(yard.drive->IsPlaying());
    EXPECT_EQ(yard.arrivals, 0);
}

TEST(WarehouseTruck, TheTyresTurnWithGameTimeUntilStopped) {
    Yard yard;
    yard.drive->animateOnStart = false;
    yard.truck->SetActive(true);
    yard.runner.RunFrames(60);
    EXPECT_NEAR(yard.front->localEulerZ(), 90.0F, 1e-2F);
    EXPECT_NEAR(yard.rear->localEulerZ(), 90.0F, 1e-2F);
    EXPECT_TRUE(yard.wheels->moving);
    yard.wheels->StopMoving();
    yard.runner.RunFrames(60);
    EXPECT_NEAR(yard.front->localEulerZ(), 90.0F, 1e-2F);
    // Shown again, they turn again.
    yard.truck->SetActive(false);
    // Hiding and showing is enough to undo StopMoving().
    yard.truck->SetActive(true);
    yard.runner.world().SetTimeScale(2.0);
    yard.runner.RunFrames(30);
    // Thirty frames at double speed are 1 s of game time, which adds 90 degrees to the 90 kept
    // from before.
    EXPECT_NEAR(yard.front->localEulerZ(), 180.0F, 1e-2F);
}

TEST(WarehouseTruck, AMissingTyreIsSkipped) {
    Yard yard;
    // The component still refers to the destroyed tyre, so it has to check each reference before
    // turning it, and the front one has to go on.
    yard.runner.world().Destroy(yard.rear.get());
    yard.truck->SetActive(true);
    yard.runner.RunFrames(60);
    EXPECT_NEAR(yard.front->localEulerZ(), 90.0F, 1e-2F);
}

TEST(PullyBox, ShownItGoesDownAndBackUpFromTheHeightItWasBuiltAt) {
    Yard yard;
    yard.box->SetActive(true);
    // The height is recorded by the time SetActive() returns, and later runs start from it.
    EXPECT_EQ(yard.lift->startPos, 10.0F);
    EXPECT_EQ(yard.Y(), 10.0F);
    // The offset of -30 takes the box from 10 to -20 in 30 frames, so it passes -5 at frame 15 and
    // again at frame 45 on the way up.
    const struct Step {
        const char* name;
        int frame;
        float y;
        bool running;
    } steps[] = {{"half way down", 15, -5.0F, true},
                 {"down", 30, -20.0F, true},
                 {"half way up", 45, -5.0F, true},
                 {"up and done", 60, 10.0F, false},
                 {"stays", 120, 10.0F, false}};
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        yard.runner.RunFrames(static_cast<std::uint64_t>(s.frame - frame));
        frame = s.frame;
        EXPECT_NEAR(yard.Y(), s.y, 1e-3F);
        EXPECT_EQ(yard.box->localPosition().x, 7.0F);
        EXPECT_EQ(yard.runner.world().tweens().IsRunning(PullyBox::kTweenName), s.running);
    }
}

TEST(PullyBox, HiddenItStopsShownAgainItStartsOverFromItsHeight) {
    Yard yard;
    yard.box->SetActive(true);
    yard.runner.RunFrames(20);
    // Twenty frames in, the box is two thirds of the way down, at about -10, so going on and
    // starting over would give different heights later.
    const float stopped = yard.Y();
    yard.box->SetActive(false);
    // Only the box was shown, so the world has no other tween and zero means that its run was
    // cancelled, not just halted.
    EXPECT_EQ(yard.Tweens(), 0u);
    yard.runner.RunFrames(30);
    EXPECT_EQ(yard.Y(), stopped);
    yard.box->SetActive(true);
    // Back at the recorded height at once. Starting from where it stopped would carry the offset
    // further down each time the box was shown.
    EXPECT_EQ(yard.Y(), 10.0F);
    EXPECT_EQ(yard.Tweens(), 1u);  // one run, not one per show
    yard.runner.RunFrames(30);
    EXPECT_NEAR(yard.Y(), -20.0F, 1e-3F);
}

TEST(PullyBox, WithoutAnimateOnStartShowingLeavesItAndPlayingMovesByTheOffsetFromWhereItIs) {
    Yard yard;
    yard.lift->animateOnStart = false;
    // Without a loop type there is a single run, even though loops is still 2.
    yard.lift->loopType = engine::LoopType::None;
    yard.lift->delay = 0.25F;
    yard.box->SetLocalPosition({7.0F, 40.0F, 0.0F});
    yard.box->SetActive(true);
    yard.runner.RunFrames(60);
    EXPECT_EQ(yard.Y(), 40.0F);
    yard.lift->PlayAnimation();
    // The delay of 0.25 s is 15 frames, in which the box must not move. The next 30 frames take it
    // from 40 to 40 - 30 = 10.
    yard.runner.RunFrames(15);
    EXPECT_EQ(yard.Y(), 40.0F);
    yard.runner.RunFrames(30);
    EXPECT_NEAR(yard.Y(), 10.0F, 1e-3F);
    EXPECT_EQ(yard.Tweens(), 0u);
}

}  // namespace
}  // namespace brindlewick
