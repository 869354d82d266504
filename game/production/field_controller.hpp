#pragma once
// One field of a unit: a pen whose level is the number of animals it may hold. It keeps feed
// that feeders bring, hands one ration per frame to its growing animals in turn, keeps the
// growing and grown lists (weak handles: a destroyed animal reads absent), dooms new animals at
// the vet's death rate, reports its share of the unit's earning and is upgraded at once for
// coins (fields have no timed upgrade). The manager places animals and restores the unlocked
// fields at each start; animals report grown or dead; pickers take the grown ones.
// Persisted (FieldModel, under `id`) only once unlocked; a loaded level outside 1..maxLevels is
// clamped with one log line. Feeding runs every frame; the initial fill waits 0.25 s game time.
// Unlocking an unlocked field does nothing; an upgrade at maxLevels (or of a locked field)
// charges nothing; the initial fill (twice the first feeder's basket) saturates at the int
// range. A locked field writes no record, so a level saved in an earlier run is kept.
// The unit is the one shown (UnitController::instance); the food machine and the truck are
// the unit's.
// A fieldNo without an entry in the unit's per-field lists is logged once: its prices are
// missing (nothing can be bought, the labels stay as they are) and its grow time is the
// warehouse's grow time of the unit's animal.
// The record keeps the shortage light as it stood in the last frame while the machine was there,
// so a room that goes as a whole (machine and fields at once) writes it as it was.
// A save that would write the record as this field last wrote or read it writes nothing.
// A fill that hiding the field interrupted (a new plate row hides it for a frame) runs again
// when the field is shown.
#include <optional>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/save/records.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace brindlewick {

class AnimalHandler;
class DeliveryManager;
class FoodManager;
class ManagerController;
class UnitController;

class FieldController : public IdHolder, public ISave {
public:
    int feedHave = 0;  // never persisted
    float growTime = 0.0F;  // seconds of fed growth
    bool isLocked = true;
    bool resetData = false;
    bool isDisabled = false;  // the locked field's unlock button shows a guide instead (the manager sets it)
    std::vector<engine::Ref<AnimalHandler>> growingAnimal;
    std::vector<engine::Ref<AnimalHandler>> grownAnimal;  // oldest first
    engine::Ref<engine::GameObject> lockState;
    engine::Ref<engine::GameObject> machineLocked;
    engine::Ref<engine::GameObject> machineUnlocked;
    std::vector<engine::Ref<engine::GameObject>> foods;       // two bowls per plate
    std::vector<engine::Ref<engine::GameObject>> containers;  // one per plate; children are spots
    engine::Ref<ManagerController> manager;
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::Text> currLevelText;
    engine::Ref<engine::GameObject> feederWaypoint;
    engine::Ref<engine::GameObject> pickerWaypoint;
    engine::Ref<engine::GameObject> upgradeBtn;  // carries a BtnDisabler
    engine::Ref<engine::GameObject> unlockVfx;   // optional
    float currentDeathRate = 0.0F;               // 0..1, as last computed
    int maxLevels = 20;
    int fieldNo = 1;  // 1-based within the unit
    int maxAnimalsInPlate = 5;
    int maxAnimalsAllowed = 1;  // the level
    int RequiredFeedToAnimal = 2;
    int foodSupplyIndex = 0;

    void AddFeed(int amount);
    void SubtractFeed(int amount);
    int GetFeedHave() const;
    // `amount` is not used by these three; a null animal is ignored where the list would hold it.
    // Virtual (with HasSpace, GetEarningPerSecond, EnableFoodSource) so tests can stand in.
    virtual void AddAnimal(int amount, AnimalHandler* animal);
    void RemoveAnimal(int amount, AnimalHandler* animal);
    void AddGrownAnimal(int amount, AnimalHandler* animal);
    // Virtual, with GetNoOfGrownAnimals, so the pickers' tests can stand in for a field.
    virtual void RemoveGrownAnimal(int amount);
    int GetNoOfGrowingAnimals() const;
    virtual int GetNoOfGrownAnimals() const;
    int GetNoOfAnimalsToFeed() const;
    virtual bool HasSpace() const;
    int GetAllowedAnimalsCount() const;  // 0 while locked
    // A new amount; a divisor <= 0 in the rate counts its term as 0 (logged).
    virtual CurrencyUnit GetEarningPerSecond(const CurrencyUnit& Amount) const;
    float GetGrowTime(int currLevel) const;
    virtual void EnableFoodSource(int plateIndex);
    void AddContainers(engine::GameObject& animalContainer);
    void AddPlates(int platesCount);
    void UpdateFood();
    // Virtual so tests can stand in for the field.
    virtual void UnlockField(bool callFromManager);
    bool CanFieldUnlock() const;
    void UpgradeLevel();
    void CalculateDeathRate();
    void LockMachine(bool lockk);
    void UpdateUpgradeCost();
    void GetDataParams() override;
    void SaveDataParams() override;

    // Bound to the field's controls.
    void LockedBtn();
    void UnlockFieldBtn();
    void UpgradeFieldBtn();
    void UnlockFreeField();
    void UnlockFieldBtnWithTutorial();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine FillFeed();

    UnitController* Unit() const;
    FoodManager* Food() const;
    DeliveryManager* Delivery() const;
    // The entry for this field in one of the unit's per-field lists; nullptr (logged once) when
    // there is none.
    template <class T>
    const T* PerField(const std::vector<T>& list) const;
    float BaseGrowTime() const;
    bool IndicatorShown() const;
    int ExtraPlatesFor(int level) const;
    void ShowButtonForLevel();
    // One price check and payment; false when nothing was paid.
    bool Pay(const CurrencyUnit& price, bool popupWhenShort);
    // The paid upgrade of an unlocked field below maxLevels; false when nothing happened.
    bool PayAndUpgrade();
    // a / b, or 0 (logged once) when b is not above 0.
    float Quotient(float a, float b) const;

    float warehouseGrowTime_ = 0.0F;  // the unit animal's grow time, read at creation
    bool fillPending_ = false;
    engine::RoutineHandle fillRoutine_;
    mutable bool indicatorShown_ = false;  // the unit's shortage light as last seen
    std::optional<FieldModel> written_;    // the record as this field last wrote or read it
    mutable bool loggedMissingEntry_ = false;
    mutable bool loggedBadDivisor_ = false;
};

}  // namespace brindlewick
