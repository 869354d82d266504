#pragma once
// The test stand-ins every game and content rig shares: recording versions of the shared
// services a scene calls by their shared instances (achievements, popups, sound, analytics,
// tutorials, the remote switch, the video facade, the bell and the doubler), a component whose
// engine hooks are all silenced, the manager and a field as plain data, and a random source
// that hands out given numbers first.
#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/random.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/boosts/bell.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"

namespace brindlewick::stand_in {

struct RecordingAchievements final : AchievementsManager {
    std::vector<std::pair<std::string, int>> reports;
    void UpdateAchievementsProgress(const std::string& key, int count) override { reports.emplace_back(key, count); }
};

struct RecordingDialogs final : DialogPanelHandler {
    int noCoinsShown = 0;
    void ShowNoCoinsPopup() override { ++noCoinsShown; }
};

struct RecordingSound final : SoundManager {
    int earnings = 0;
    int unlocks = 0;
    std::vector<std::string> effects;  // every other effect, by name, in order
    void PlayEarningsSound() override { ++earnings; }
    void PlayUnlockSound() override { ++unlocks; }
    void PlayBtnPressSound() override { effects.emplace_back("BtnPress"); }
    void PlayUpgradeCompleteSound() override { effects.emplace_back("UpgradeComplete"); }
    void PlayFoodMachineSound() override { effects.emplace_back("FoodMachine"); }
    void PlayTruckMovingSound() override { effects.emplace_back("TruckMoving"); }
    void PlayLifterHornSound() override { effects.emplace_back("LifterHorn"); }
    void PlayChestOpeningSound() override { effects.emplace_back("ChestOpening"); }
    void PlayPopupSound() override { effects.emplace_back("Popup"); }
    void PlayPowerupStartSound() override { effects.emplace_back("PowerupStart"); }
    void PlayPowerupStopSound() override { effects.emplace_back("PowerupStop"); }
    void PlayRewardClaimSound() override { effects.emplace_back("RewardClaim"); }

protected:
    void Start() override {}  // no switches: the preferences stay as the test left them
};

// How often the effect `name` ("BtnPress", "Popup", ...) was played.
inline int Played(const RecordingSound& sound, std::string_view name) {
    return static_cast<int>(std::count(sound.effects.begin(), sound.effects.end(), name));
}

// The gateway's shared instance and its event names only: no networks, no remote switch, and
// its object is not kept across scene loads.
struct RecordingAds final : AdsManager {
    std::vector<AnalyticsEvents> events;
    void AddEvent(AnalyticsEvents e) override { events.push_back(e); }

protected:
    void Awake() override { instance.Register(*this, engine::SharedPolicy::FirstWins); }
    void Start() override {}
    void Update() override {}
};

struct TestAdsShower final : AdsShower {
    bool available = true;
    int shown = 0;  // videos asked for
    bool isRewardedVideoAvailable() override { return available; }
    void ShowRewardedvideo() override { ++shown; }
};

// A doubler that stays as the test sets it: no record, no counting.
struct TestDoubler final : Doubler {
    void SaveDataParams() override {}
    void GetDataParams() override {}

protected:
    void Start() override {}
};

// The same for the bell; running, it still sets the game's speed.
struct TestBell final : Bell {
    void SaveDataParams() override {}
    void GetDataParams() override {}

protected:
    void Start() override {}
};

struct TestMainTutorial final : MainTutorialManager {
    std::vector<std::string> told;  // what the chain reported, by hook name, in order
    void FieldUnlocked() override { told.emplace_back("FieldUnlocked"); }
    void FoodUnlocked() override { told.emplace_back("FoodUnlocked"); }
    void DeliveryUnlocked() override { told.emplace_back("DeliveryUnlocked"); }
    void ManagerUnlocked() override { told.emplace_back("ManagerUnlocked"); }
    void WarehouseCountSelected() override { told.emplace_back("WarehouseCountSelected"); }
    void StockAdded() override { told.emplace_back("StockAdded"); }
    int Told(std::string_view hook) const { return static_cast<int>(std::count(told.begin(), told.end(), hook)); }

protected:
    // Shared, and showing exactly as the test sets it: the stored key and the switch are not
    // read, and the scene's own start-up is not under test here.
    void Awake() override { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
    void Start() override {}
};

struct TestTutorialController final : TutorialController {
    std::vector<int> requested;
    void StartTutorial(int index) override { requested.push_back(index); }
};

struct TestDeepLink final : DeepLinkManager {};

// A component of another part's class with every engine hook silenced, so only what the test
// sets and calls on it happens, whatever the real component does.
template <class Base>
struct Silenced : Base {
protected:
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
    void Update() override {}
    void OnTriggerEnter2D(engine::GameObject& /*other*/) override {}
    void OnDisable() override {}
    void OnApplicationPause(bool /*paused*/) override {}
    void OnApplicationQuit() override {}
    void OnDestroy() override {}
};

// The manager as plain data: its level, fields and links as the test sets them, and how often
// it was saved.
struct StandInManager final : Silenced<ManagerController> {
    int saves = 0;
    void SaveDataParams() override { ++saves; }
    void GetDataParams() override {}
};

// A field as plain data: it neither loads, saves nor feeds its animals; its grown animals are a
// plain count, and what pickers took away is recorded.
struct StandInField final : Silenced<FieldController> {
    int grown = 0;
    std::vector<int> removed;
    int GetNoOfGrownAnimals() const override { return grown; }
    void RemoveGrownAnimal(int amount) override {
        removed.push_back(amount);
        grown -= std::min(grown, amount);
    }
    void SaveDataParams() override {}
    void GetDataParams() override {}
};

// Hands out the queued numbers first, then seeded ones; counts the real-number draws.
class ScriptedRandom final : public engine::Random {
public:
    explicit ScriptedRandom(std::uint64_t seed = 11) : seeded_(seed) {}
    std::deque<float> reals;
    std::deque<int> wholes;
    int realDraws = 0;

    float Range(float a, float b) override {
        ++realDraws;
        if (reals.empty()) return seeded_.Range(a, b);
        const float v = reals.front();
        reals.pop_front();
        return v;
    }
    int Range(int a, int b) override {
        if (wholes.empty()) return seeded_.Range(a, b);
        const int v = wholes.front();
        wholes.pop_front();
        return v;
    }

private:
    engine::SeededRandom seeded_;
};

}  // namespace brindlewick::stand_in
