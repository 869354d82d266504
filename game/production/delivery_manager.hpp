#pragma once
// A unit's truck: sells every unload at once (AnimalSellAmount x count, raised by the manager,
// food-machine and truck levels; the wallet doubles it while the doubler runs), drives away
// when full and comes back after TruckReturnTime once-a-second steps of game time (or at the
// next step after a rewarded video). It creates the unit's pickers (level / 5 + 1, at most
// maxPicker added by one set-up) and hands them the fields' pick-up points, and levels up by
// the shared timed upgrade (wall clock, UpgradeOf::delivery). Time closed does not count.
// Persisted (DeliveryModel, under `id`; reloaded on resume): a loaded level outside
// 1..maxLevels or a remaining time outside 0..TruckReturnTime is clamped with one log line.
// At start the countdown is restored from ReturnRemainingTime before the routine's first step.
// The level set-up runs at start unless the main tutorial is showing (none in the scene counts
// as not showing). A load of 0 or fewer animals sells nothing. The video button, shown 4 s
// after a video became available, appears only while the truck is still away. The tutorial
// unlock's effect shows for 1.5 s of game time.
// The "AnimalSprites" picture names are the content's list (animalImgs), kept as it gives them.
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
#include "game/core/paced_save.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

class BtnDisabler;
class ManagerController;
class PickerGirlController;

class DeliveryManager : public IdHolder, public UpgradeRole {
public:
    DeliveryModel deliveryModel;
    std::string feederIdPrefix;  // prefix of the pickers' save keys
    int maxLevels = 50;
    int totalPickersCount = 0;
    engine::Template pickerTemplate;
    engine::Ref<engine::GameObject> truckUnitPoint;  // the unloading point; pickers start there
    engine::Ref<ManagerController> manager;
    std::vector<engine::Ref<PickerGirlController>> pickers;  // in creation order
    int CurrentReturnTime = 0;   // seconds since the truck left
    int CurrentTruckfilled = 0;  // loaded since it arrived; not saved
    bool isStarted = true;
    // Every trip's departure and return change the record: their writes are paced to one per
    // this many real seconds (PacedSave); 0 writes every change at once.
    double saveInterval = 0.0;
    engine::Ref<engine::GameObject> ReturnTimeGo;  // shown while away
    engine::Ref<engine::GameObject> truckFillGo;   // shown at the dock
    engine::Ref<engine::Text> CapacityFilled;
    engine::Ref<engine::Text> ReturnTime;
    engine::Ref<engine::Text> UpGradeAmount;
    engine::Ref<engine::Text> currLevelText;
    engine::Ref<engine::Image> UpgradeImage;
    engine::Ref<engine::GameObject> UpgradingBG;
    engine::Ref<engine::GameObject> upgradeBtn;
    engine::Ref<engine::GameObject> WatchVideoButton;
    engine::Ref<BtnDisabler> btnDisabler;  // taken from upgradeBtn at creation
    engine::Ref<engine::Animator> truckAnim;
    std::vector<engine::Vector3> positions;  // picker start positions handed out
    bool ResetData = false;
    int currentCapacity = 0;  // animals per trip
    int maxPicker = 5;
    bool isRewardAdButton = false;
    engine::Ref<engine::GameObject> indicationIcon;  // the upgrade hint
    engine::Ref<engine::GameObject> unlockVfx;
    std::vector<std::string> animalImgs;  // picture names of "AnimalSprites"

    void LoadTruck(int value);
    int GetSpaceLeft() const;
    void IndicationForUpgrade(bool visible);
    // Virtual so tests can stand in for the truck.
    virtual void AddPicker(int currentlevel);
    void AddWaypointToPickers(engine::GameObject& point);
    void HirePicker();
    void InitializingUpgradesData();
    CurrencyUnit GetUpgradeAmount() const;
    void UpgradeClicked();
    void OnUpgradingButtonClick();
    void CheckIsUpgraded();
    void DetectTime() override;
    void UpgradeComplete() override;
    // The return-by-video button; the ad gateway calls VideoForTruckCompleted once watched,
    // which closes the video confirmation as every completion does.
    void CallAdForTruck();
    void VideoForTruckCompleted();
    void UnlockDeliveryBtn();
    std::optional<DeliveryModel> LoadDataParams();
    void SaveDataParams();  // now, with any change held
    // The first picture name containing name (case-insensitive); empty when none.
    std::string GetAnimalSprite(const std::string& name) const;

    std::optional<TimedUpgrade> GetTimedUpgrade() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SaveChange();
    engine::Routine Countdown();
    engine::Routine ShowVideoButtonLater();
    void CountdownStep();
    void Depart();
    void Arrive();
    std::string LoadText() const;
    // level / maxLevels of one role; a divisor <= 0 counts as 0 (logged once).
    float LevelShare(int level, int levels, const char* role);
    void MendLoaded(DeliveryModel& m) const;

    engine::RoutineHandle countdown_;
    bool shareLogged_ = false;
    PacedSave pace_;
};

}  // namespace brindlewick
