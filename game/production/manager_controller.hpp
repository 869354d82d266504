#pragma once
// A unit's manager: keeps the unlocked fields stocked (a placement pass puts at most one animal
// from the warehouse into each unlocked field with room and a free spot, and schedules the next
// pass 0.5 s of game time later), gates field n from level 3n - 3 and the vet from level 3,
// computes, shows and reports the unit's earning per second, and levels up by the shared timed
// upgrade (wall clock, UpgradeOf::manager). Idle animations switch every 6 to 12 s game time.
// Registers unless a live one is registered. Persisted (ManagerModel, loaded at creation under
// lower-case animal name + "_manager", which the warehouse reads for capacities); a loaded
// level outside 1..maxLevels or a field count outside 0..fields is clamped with one log line.
// A pass finding no free spot in a field skips that field (nothing created, no stock drawn);
// gating is bounded by both lists; the unlocked-field count never goes below 0.
// The unlock buttons show their pictures through the Image of their objects. Without a main
// tutorial in the scene the tutorial counts as not showing (fields restored, levels raised).
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/shared_instance.hpp"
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
class DeliveryManager;
class FieldController;
class FoodManager;
class ManagerAnimController;
class UnitController;
class VetController;

class ManagerController : public IdHolder, public ISave, public UpgradeRole {
public:
    static inline engine::SharedInstance<ManagerController> instance;

    int maxAnimalsInPlate = 5;  // spots searched per plate
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::Text> currLevelText;
    engine::Ref<engine::Text> earningPerSecText;
    engine::Ref<engine::Image> UpgradeImage;
    engine::Ref<engine::GameObject> UpgradingBG;
    std::vector<engine::Ref<FieldController>> fields;  // index i is field number i + 1
    std::vector<engine::Ref<engine::GameObject>> fieldBtns;  // the fields' unlock buttons
    engine::Ref<engine::GameObject> vetBtn;
    engine::Ref<FoodManager> foodManager;
    engine::Ref<DeliveryManager> deliveryManager;
    engine::Ref<VetController> vet;
    bool isLocked = true;
    bool resetData = false;
    engine::Ref<engine::GameObject> upgradeBtn;
    engine::Ref<engine::GameObject> unlockVfx;
    engine::Ref<BtnDisabler> btnDisabler;
    engine::Ref<ManagerAnimController> anim;
    ManagerModel managerModel;  // only isUpgrading and UpgradeEndTime are used while running
    // Picture names for the unlock buttons (the pressed ones are not applied).
    std::string disableBtnImg;
    std::string disableBtnPressImg;
    std::string enableBtnImg;
    std::string enableBtnPressImg;
    int maxLevels = 12;
    int currentLevel = 1;
    int unlockedFieldsCount = 1;
    bool isVetLocked = true;
    int plateIndex = 0;  // the plate found by the last container search

    void CheckAndPutAnimals();  // one pass 0.5 s later
    void CheckAndPutAfterWait();
    void FieldUnlocked();
    CurrencyUnit CalculateEarningPerSecond() const;
    void UpdateEarningPerSecond();
    void DoubleEarning(bool _double);
    void UnlockManager();
    void VetUnlocked();
    void TutorialCompleted();
    void UnlockBtn();
    int GetManagerLevel() const;
    int GetManagerMaxLevels() const;
    int GetUnlockFieldsCount() const;
    bool CheckAnyFeildHaveAnimal() const;
    float GetAverageGrowTime() const;
    void ChangeAnim();
    void UpgradeManagerBtn();
    void UpgradeLevel();  // starts an upgrade
    void CheckIsUpgraded();
    void OnUpgradingButtonClick();
    void DetectTime() override;
    void UpgradeComplete() override;
    void UpdateUpgradeCost();
    void EnableUnlockBtns(int n);
    void DisableUnlockBtns();
    void UnlockFields();
    void PlayAnim();
    void GetDataParams() override;
    void SaveDataParams() override;

    std::optional<TimedUpgrade> GetTimedUpgrade() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The unit this manager runs: the one shown.
    UnitController* Unit() const;
    CurrencyUnit UpgradePrice() const;
    void ShowLevel();
    engine::Routine UpgradeChecks();  // once a second of game time
    engine::Routine SwitchAnimLater();

    engine::RoutineHandle animSwitch_;

    // The container of a free spot of the field's plates, setting plateIndex; nullptr when none.
    engine::GameObject* GetContainer(FieldController& field);
    // The container's first spot without a child; nullptr when every spot is taken.
    engine::GameObject* GetContainerChild(engine::GameObject& container, FieldController& field);
};

}  // namespace brindlewick
