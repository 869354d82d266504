// The chest display's time line: the panel after the opening, one line every 0.7 s with its
// picture and quantity, the claim button last; claiming switches the backdrop off and removes
// the display. And the store chest's opening: the shake, the effect, the "Open" trigger.
#include "game/rewards/chest_reward_shower.hpp"

#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"
#include "game/rewards/chest_anim.hpp"
#include "tests/game/rewards/store_rig.hpp"

namespace brindlewick::store_test {
namespace {

// Builds a small chest display by hand and steps it through its time line: a container with the
// backdrop holds the display, which holds the items, the panel and the claim button. The reward
// routine is started on a separate host object, so it belongs to something that outlives the
// display. At moves the time on, and LineText and LinePicture read the lines back. The store chest
// test shares the rig but builds its own chest and animator.
class ChestDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Launch();
        engine::World& w = rig.runner->world();
        container = &w.CreateObject("container");
        backdrop = &container->AddComponent<engine::Image>();
        engine::GameObject& display = container->AddChild("display");
        shower = &display.AddComponent<ChestRewardShower>();
        // The order of the children matters: LinePicture reads child 0 and LineText child 1.
        shower->itemTemplate = {"line", [](engine::GameObject& root) {
                                    root.AddChild("picture").AddComponent<engine::Image>();
                                    root.AddChild("amount").AddComponent<engine::Text>();
                                }};
        items = &display.AddChild("items");
        list = &display.AddChild("list");
        // The panel and the claim button start switched off, so finding them on later shows that
        // the routine did it.
        list->SetActive(false);
        claim = &display.AddChild("claim");
        claim->SetActive(false);
        shower->itemParent = items;
        shower->rewardsList = list;
        shower->claimBtn = claim;
        shower->animalImgs = {"coins_heap", "icon_cash", "animal:Cat", "animal:Dog"};
        host = &w.CreateObject("host").AddComponent<stand_in::RecordingAchievements>();
    }
    // Runs until `seconds` after the display started.
    void At(double seconds) {
        // Times count from the start, so only the frames not yet run are added: 3.95 then 4.05 is
        // 237 then 243 - 237 = 6. Times must not go back, as the unsigned difference would wrap to
        // a huge count. Rounding keeps a product just under a whole number from losing a frame.
        const auto frames = static_cast<std::uint64_t>(std::llround(seconds * 60.0)) - ran;
        rig.runner->RunFrames(frames);
        ran += frames;
    }
    std::string LineText(std::size_t i) const {
        return items->GetChild(i)->GetChild(1)->GetComponent<engine::Text>()->text;
    }
    std::string LinePicture(std::size_t i) const {
        return items->GetChild(i)->GetChild(0)->GetComponent<engine::Image>()->sprite;
    }

    StoreRig rig;
    engine::Ref<engine::GameObject> container, items, list, claim;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<ChestRewardShower> shower;
    engine::Ref<AchievementsManager> host;
    std::uint64_t ran = 0;
};

TEST_F(ChestDisplayTest, ThreeRewardsShowTheirClaimButtonAfterSevenPointOneSeconds) {
    host->StartCoroutine(shower->ShowRewards({{ChestRewards::Coins, 25.0F}, {ChestRewards::Cat, 7.0F}, {ChestRewards::Fox, 12.0F}}));
    struct Step {
        double at;
        bool panel;
        std::size_t lines;
        bool claim;
    };
    // The checks sit 0.05 s, or three frames, on either side of a change: the panel at 4.0, the
    // first line at 4.5, the claim button at 7.1. In between, the second and third lines are
    // checked 0.05 s after 5.2 and 5.9.
    const Step steps[] = {{3.95, false, 0, false}, {4.05, true, 0, false}, {4.45, true, 0, false}, {4.55, true, 1, false},
                          {5.25, true, 2, false},  {5.95, true, 3, false}, {7.05, true, 3, false}, {7.15, true, 3, true}};
    for (const Step& s : steps) {
        At(s.at);
        EXPECT_EQ(list->activeSelf(), s.panel) << s.at;
        EXPECT_EQ(items->childCount(), s.lines) << s.at;
        EXPECT_EQ(claim->activeSelf(), s.claim) << s.at;
    }
    // Coins are shown as the quantity times the rig's earning, unlike the other kinds, whose line
    // shows the plain quantity.
    CurrencyUnit coins = rig.earning;
    (void)coins.MultiplyCurrency(25.0F);
    EXPECT_EQ(LineText(0), "x" + coins.ToDisplayString());
    EXPECT_EQ(LinePicture(0), "coins_heap");
    EXPECT_EQ(LineText(1), "x7");
    EXPECT_EQ(LinePicture(1), "animal:Cat");
    // No picture for the fox: the line still says how many.
    EXPECT_EQ(LineText(2), "x12");
    EXPECT_FALSE(items->GetChild(2)->GetChild(0)->activeSelf());

    shower->ClaimBtn();
    // The removal is looked for after one more frame, not straight after the call.
    rig.runner->RunFrames(1);
    EXPECT_FALSE(backdrop->enabled());
    EXPECT_EQ(container->childCount(), 0u);
}

TEST_F(ChestDisplayTest, ADisplayClosedEarlyEndsItsRoutine) {
    host->StartCoroutine(shower->ShowRewards({{ChestRewards::Cash, 3.0F}}));
    At(4.6);
    ASSERT_EQ(items->childCount(), 1u);
    EXPECT_EQ(LineText(0), "x3");
    EXPECT_EQ(LinePicture(0), "icon_cash");
    // Closes the display 0.1 s after its first line. With one reward the claim button would be due
    // at about 5.7 s, so the run to 10 s passes the point where the routine would have used it.
    shower->ClaimBtn();
    At(10.0);  // nothing of the display is touched once it is gone
    EXPECT_FALSE(container->GetChild(0));
}

TEST(ChestRewardNames, KindsAreFoundByNameIgnoringCase) {
    // Starts as a kind that is not looked up, so the checks show that the call wrote its result.
    ChestRewards kind = ChestRewards::Coins;
    ASSERT_TRUE(ChestRewardsOfName("cockatiel", kind));
    EXPECT_EQ(kind, ChestRewards::Cockatiel);
    ASSERT_TRUE(ChestRewardsOfName("TIGER", kind));
    EXPECT_EQ(kind, ChestRewards::Tiger);
    EXPECT_FALSE(ChestRewardsOfName("Wolf", kind));
    EXPECT_STREQ(ChestRewardsName(ChestRewards::Cash), "Cash");
    EXPECT_STREQ(ChestRewardsName(static_cast<ChestRewards>(99)), "?");
    EXPECT_EQ(QuantityText(3.0F), "x3");
    EXPECT_EQ(QuantityText(2.5F), "x2.5");
}

TEST_F(ChestDisplayTest, AStoreChestShakesShowsItsEffectAndOpens) {
    engine::GameObject& chest = rig.runner->world().CreateObject("chest");
    chest.SetActive(false);
    auto& animator = chest.AddComponent<engine::Animator>();
    animator.AddState("Shake");
    // The state takes 0.35 s, calls SwitchToOpen on the chest and leads on to Opened.
    animator.AddState("Opening", 0.35, "SwitchToOpen", "Opened");
    animator.AddState("Opened");
    animator.AddTransition("Shake", "Open", "Opening");
    auto& opening = chest.AddComponent<StoreChestAnim>();
    engine::GameObject& closed = chest.AddChild("closed");
    engine::GameObject& open = chest.AddChild("open");
    engine::GameObject& vfx = chest.AddChild("vfx");
    open.SetActive(false);
    vfx.SetActive(false);
    opening.open = &open;
    opening.close = &closed;
    opening.vfx = &vfx;
    // The chest is switched on only after its parts are set, so its start finds them.
    chest.SetActive(true);
    rig.runner->RunSeconds(1.0);
    EXPECT_NE(closed.localPosition().x, 0.0F) << "it sways while it shakes";
    // At 2.05 s the effect is out but the shaking state still runs; by 2.25 s the trigger has
    // fired. Opening therefore ends between 2.40 and 2.60 s, before the look at 2.65 s.
    rig.runner->RunSeconds(1.05);
    EXPECT_TRUE(vfx.activeSelf());
    EXPECT_EQ(animator.CurrentState(), "Shake");
    rig.runner->RunSeconds(0.2);
    EXPECT_EQ(animator.CurrentState(), "Opening");
    EXPECT_FALSE(open.activeSelf());
    rig.runner->RunSeconds(0.4);
    EXPECT_TRUE(open.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
    EXPECT_NEAR(closed.localPosition().x, 0.0F, 0.01F) << "back where it stood";
    // Called directly, as no animator state here leads back to closed.
    opening.SwitchToClose();
    EXPECT_TRUE(closed.activeSelf());
    EXPECT_FALSE(vfx.activeSelf());
}

}  // namespace
}  // namespace brindlewick::store_test
