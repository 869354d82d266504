#pragma once
// A unit's vet: owns the death rate (percent; initDeathRate less 2.5 per level above 1, no
// lower bound) that fields doom animals by and the manager lowers the earning by. Bought once
// the manager is at vetUnlockLevel, then levelled by the shared timed upgrade (wall clock,
// UpgradeOf::vet). The manager locks or unlocks it when it loads. Once unlocked, a once-a-second
// check and an idle animation switch every 7 to 12 s run in game time.
// Persisted (VetModel, under `id`) only once unlocked in this run: without a record in use it
// neither saves nor upgrades. A loaded level outside 1..maxLevels is clamped with one log line.
// The room gives each vet the key lower-case animal name + "_vet" ("cat_vet"); with an empty key
// the vet runs on an in-memory record it never writes.
// UnlockVetBtn on a locked vet while the manager is below vetUnlockLevel shows the vet's guide
// popup (what the manager level must be) and charges nothing.
// The unit's prices and minutes come from the unit shown (UnitController::instance); without a
// unit nothing is bought and the labels keep their text.
#include <optional>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

class BtnDisabler;
class CurrencyUnit;
class ManagerController;
class UnitController;
class VetAnimController;

class VetController : public IdHolder, public ISave, public UpgradeRole {
public:
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::Text> unlockCostText;  // the locked look's price; may be absent
    engine::Ref<engine::Text> currLevelText;  // "Unlock" while locked
    engine::Ref<engine::Image> UpgradeImage;
    engine::Ref<engine::GameObject> UpgradingBG;
    engine::Ref<ManagerController> manager;
    bool isLocked = true;
    bool resetData = false;
    bool isDisabled = true;  // cleared by the manager from its level 3
    engine::Ref<engine::GameObject> upgradeBtn;
    engine::Ref<BtnDisabler> btnDisabler;
    engine::Ref<engine::GameObject> vetLocked;
    engine::Ref<engine::GameObject> vetUnlocked;
    engine::Ref<VetAnimController> anim;
    std::optional<VetModel> vetModel;  // only after the first unlock in a run
    float initDeathRate = 0.0F;  // percent
    float deathRate = 0.0F;      // percent
    int maxLevels = 10;
    int currentLevel = 1;
    int vetUnlockLevel = 3;

    float GetDeathRatePercentage() const;  // deathRate / 100
    void UpdateDeathRate();
    void LockVet();
    void UnlockVet();
    void LockedBtn();
    void UnlockVetBtn();
    void UpgradeLevel();  // starts an upgrade
    void CheckIsUpgraded();
    void DetectTime() override;
    void UpgradeComplete() override;
    void OnUpgradingButtonClick();
    void UpdateUpgradeCost();
    void PlayAnim();
    void GetDataParams() override;
    void SaveDataParams() override;

    std::optional<TimedUpgrade> GetTimedUpgrade() override;

protected:
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The unit the vet belongs to: the one shown.
    const UnitController* Unit() const;
    // The price the label shows and UpgradeLevel charges; nullopt without a unit.
    std::optional<CurrencyUnit> UpgradePrice() const;
    void ShowUnlockGuide() const;
    engine::Routine CheckEverySecond();
    engine::Routine IdleAnimations();

    engine::RoutineHandle checkRoutine_;
    engine::RoutineHandle animRoutine_;
};

}  // namespace brindlewick
