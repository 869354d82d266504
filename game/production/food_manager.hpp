#pragma once
// A unit's food machine: produces feed once a second of game time (InitialFood x level, up to
// the storage capacity), employs the unit's feeders (level / 5 + 1, at most MaxFeeders hired
// by one recount) and hands them the fields' waypoints, owns the food-shortage indicator the
// fields light, and levels up by the shared timed upgrade (wall clock, UpgradeOf::food).
// Persisted (FoodModel, under `id`): a loaded level outside 1..maxLevels or a stock that is not
// a finite number >= 0 is clamped with one log line. "Farmer" is reported every 10 s game time.
// The stock label after a level change shows the stock in its shortest exact form ("6.7",
// "40"); the once-a-second label rounds it to tenths. The level's storage is in place before
// the first production step, so a saved stock survives a start. The start applies the level
// (storage, feeders) unless the main tutorial is showing (no tutorial component counts as not
// showing); while it shows and no field is open yet, a new feeder's route is the first field
// alone. The unlock effect hides itself again 1.5 s (game time) after the tutorial's unlock
// shows it.
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/world.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

class BtnDisabler;
class FeederBoyController;
class ManagerController;

class FoodManager : public IdHolder, public UpgradeRole {
public:
    FoodModel foodModel;
    std::string feederIdPrefix;
    int maxLevels = 50;
    int totalFeedersCount = 0;
    engine::Template feederTemplate;
    engine::Ref<engine::GameObject> feedUnitPoint;  // where feeders load and appear
    engine::Ref<engine::GameObject> unlockVfx;
    engine::Ref<ManagerController> manager;
    std::vector<engine::Ref<FeederBoyController>> feeders;  // in order of hiring
    bool isStarted = true;
    engine::Ref<engine::Text> FoodPerSec;
    engine::Ref<engine::Text> FoodInStock;
    engine::Ref<engine::Text> UpgradeAmount;
    engine::Ref<engine::Text> currLevelText;
    engine::Ref<engine::Image> UpgradeImage;
    engine::Ref<engine::GameObject> UpgradingBG;
    engine::Ref<engine::GameObject> upgradeBtn;
    engine::Ref<BtnDisabler> btnDisabler;  // taken from upgradeBtn at creation
    bool ResetData = false;
    int MaxFeeders = 5;
    int currentStorage = 0;  // feed units
    std::vector<engine::Vector3> positions;  // start positions given to feeders
    engine::Ref<engine::GameObject> indicationIcon;  // the food-shortage indicator

    int GetCurrentFood() const;
    void SubtractFood(float amount);
    void EnableIndication(bool visible);
    // Virtual so tests can stand in for the machine.
    virtual void AddFeeder(int currenlevel);
    void AddWaypoints(FeederBoyController& feeder);
    void AddWaypointToFeeders(engine::GameObject& point);
    void InitializeUpgradesData();
    CurrencyUnit GetUpgradeAmount() const;
    void UpgradeClicked();
    void CheckIsUpgraded();
    void DetectTime() override;
    void UpgradeComplete() override;
    void OnUpgradingButtonClick();
    void UnlockFoodBtn();
    void HireOneCareTaker();
    void UpdateAchievement();
    std::optional<FoodModel> LoadDataParams();
    void SaveDataParams();

    std::optional<TimedUpgrade> GetTimedUpgrade() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Produce();  // the every-second routine
    void ShowLevel();           // storage, feeder recount, baskets and labels for the level
};

}  // namespace brindlewick
