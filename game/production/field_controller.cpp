/*
 * Runs one field of a unit: its lock, level, feed, animals, earning rate and saved record.
 * UnlockField opens it, reads the record and hands the field's waypoints to the feeders and the
 * truck; until then SaveDataParams writes nothing. Feed comes in through AddFeed, and Update deals
 * it out to one growing animal per frame. The two animal lists hold references that can die, so
 * counts pass over dead entries. Buttons take the price first and only then unlock or raise the
 * level, which also updates plates, price text and the manager.
 */
#include "game/production/field_controller.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/delivery_manager.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/field_expander.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

constexpr double kInitialFillWait = 0.25;  // seconds of game time after an unlock
constexpr float kEarningFactor = 13.332F;

std::string LevelLabel(int level) { return "Lvl " + std::to_string(level); }

// Clamped before narrowing, so a value past the int range becomes its limit: 2 x 1500000000 gives
// 2147483647 and not a negative number.
int SaturatedInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The ration of the unit's animal, as its template sets it. The template is built once under a
// hidden holder, so none of its components wakes; the holder goes at the end of the frame.
std::optional<int> RationOf(engine::World& world, const engine::Template& animal) {
    // Nothing is returned for a template that cannot be built or has no AnimalHandler; Awake then
    // keeps the RequiredFeedToAnimal it had.
    if (!animal.build) return std::nullopt;
    engine::GameObject& holder = world.CreateObject("animal template probe");
    holder.SetActive(false);
    std::optional<int> ration;
    if (const engine::GameObject* probe = world.Instantiate(animal, &holder)) {
        if (const auto* handler = probe->GetComponent<AnimalHandler>()) ration = handler->FeedConsumingTime;
    }
    world.Destroy(&holder);
    return ration;
}

// A reference turns false once its object is gone. The survivors keep their order, which
// RemoveGrownAnimal needs to take the oldest first.
template <class List>
void DropDead(List& list) {
    std::erase_if(list, [](const auto& ref) { return !ref; });
}

// Counts without removing, so the const getters can use it on lists that still hold dead entries.
template <class List>
int CountAlive(const List& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& ref) { return static_cast<bool>(ref); }));
}

}  // namespace

// --- wiring ---------------------------------------------------------------------------------

UnitController* FieldController::Unit() const { return UnitController::instance.get(); }

// Null without a unit or a machine, so callers test it and do without.
FoodManager* FieldController::Food() const {
    const UnitController* unit = Unit();
    return unit ? unit->foodManager.get() : nullptr;
}

DeliveryManager* FieldController::Delivery() const {
    const UnitController* unit = Unit();
    return unit ? unit->deliveryManager.get() : nullptr;
}

// Field numbers start at 1, so field 3 reads entry 2. The result points into the unit's own list
// and must not be kept across changes to it. A missing entry gives null and is logged once per
// field, whichever list it was missed in.
template <class T>
const T* FieldController::PerField(const std::vector<T>& list) const {
    const int index = fieldNo - 1;
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
    if (!loggedMissingEntry_) {
        loggedMissingEntry_ = true;
        engine::log().Warning("Field " + std::to_string(fieldNo) + " (" + id + ") has no entry in the unit's per-field lists");
    }
    return nullptr;
}

// The unit's entry for this field wins; the warehouse time noted in Awake stands in when there is
// none.
float FieldController::BaseGrowTime() const {
    const UnitController* unit = Unit();
    const float* base = unit ? PerField(unit->FeildInitGrowTime) : nullptr;
    return base ? *base : warehouseGrowTime_;
}

// Changes indicatorShown_ although it is const: while the machine and its icon exist the light is
// read afresh, afterwards the last reading is returned.
bool FieldController::IndicatorShown() const {
    // A room goes as a whole: once its machine is gone, the light as it last stood is written.
    const FoodManager* food = Food();
    if (food && food->indicationIcon) indicatorShown_ = food->indicationIcon->activeInHierarchy();
    return indicatorShown_;
}

// Counts the plates needed beyond the first. With 5 animals per plate, levels 1 to 5 need none,
// level 6 gives (6 - 1) / 5 = 1 and level 11 gives 2. A plate size of 0 or less gives 0 instead of
// a division by zero.
int FieldController::ExtraPlatesFor(int level) const {
    return maxAnimalsInPlate > 0 ? std::max(0, level - 1) / maxAnimalsInPlate : 0;
}

float FieldController::Quotient(float a, float b) const {
    // Written as a test for "above 0" so that a NaN divisor is turned away too.
    if (b > 0.0F) return a / b;
    if (!loggedBadDivisor_) {
        loggedBadDivisor_ = true;
        engine::log().Warning("Field " + std::to_string(fieldNo) + " (" + id +
                              "): a divisor of its earning rate is not above 0; that term counts as 0");
    }
    return 0.0F;
}

// --- lifecycle ------------------------------------------------------------------------------

void FieldController::Awake() {
    const UnitController* unit = Unit();
    if (!unit) return;
    // Stands until the record is read at unlock; an unlock that came first keeps its own.
    if (const WarehouseManager* warehouse = WarehouseManager::Instance.get()) {
        // Stored even for a field that is already open, because BaseGrowTime may need it later;
        // only growTime depends on the lock.
        warehouseGrowTime_ = static_cast<float>(warehouse->GetAnimalGrowTime(unit->animalManaging));
        if (isLocked) growTime = warehouseGrowTime_;
    }
    if (std::optional<int> ration = RationOf(world(), unit->animalTemplate)) RequiredFeedToAnimal = *ration;
}

void FieldController::OnEnable() {
    // Starts the first fill again when its routine ended before the wait was over. FillFeed clears
    // fillPending_ after the wait, so a finished fill is not repeated.
    if (fillPending_ && !fillRoutine_.IsRunning()) fillRoutine_ = StartCoroutine(FillFeed());
}

void FieldController::Start() {
    if (!manager) engine::log().Message("manager not given");
    UpdateUpgradeCost();
    // Taken from isLocked and not simply set to locked, so an unlock made before Start keeps its
    // look.
    if (lockState) lockState->SetActive(isLocked);
    LockMachine(isLocked);
}

void FieldController::Update() {
    (void)IndicatorShown();  // seen each frame, for the save made as the room goes
    // One animal is visited per frame, in turn: with three animals, each is looked at every third
    // frame. A ration goes only to an animal that is growing and has used up its last one.
    if (feedHave <= 0 || growingAnimal.empty()) return;
    DropDead(growingAnimal);
    const int count = static_cast<int>(growingAnimal.size());
    if (count == 0) return;
    // Animals may have left the list since the last frame, so the index is checked before it is
    // used.
    if (foodSupplyIndex >= count || foodSupplyIndex < 0) foodSupplyIndex = 0;
    AnimalHandler& animal = *growingAnimal[static_cast<std::size_t>(foodSupplyIndex)];
    if (animal.CurrentFeed == 0 && animal.isGrowing) {
        animal.CurrentFeed = RequiredFeedToAnimal;
        // The animal gets a whole ration even when less is left: with 3 in store and a ration of 5
        // it receives 5 and the store goes to 0.
        SubtractFeed(RequiredFeedToAnimal);
    }
    if (++foodSupplyIndex >= count) foodSupplyIndex = 0;
}

void FieldController::OnApplicationQuit() { SaveDataParams(); }

// When quitting has already saved, this second save finds the record unchanged and writes nothing.
void FieldController::OnDestroy() { SaveDataParams(); }

// --- feed -----------------------------------------------------------------------------------

void FieldController::AddFeed(int amount) {
    // The limit is the food machine's storage, and without a machine it is 0, so nothing is added.
    // With a limit of 100, 90 in store and 25 offered, 10 are taken. A field above the limit, as
    // FillFeed can leave it, keeps what it has.
    const FoodManager* food = Food();
    const int cap = food ? food->currentStorage : 0;
    if (amount > 0 && feedHave < cap) {
        feedHave += static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(cap) - feedHave, amount));
    }
    UpdateFood();
}

// Reaching exactly 0 counts as running out: with 5 in store and 5 taken, the hint is lit. Update
// stops feeding at 0, so it does not ask again until new feed has come and gone.
void FieldController::SubtractFeed(int amount) {
    if (static_cast<std::int64_t>(feedHave) - amount <= 0) {
        feedHave = 0;
        // A field at its highest level never asks for food.
        if (maxAnimalsAllowed < maxLevels) {
            if (FoodManager* food = Food()) food->EnableIndication(true);
            if (TutorialController* popups = TutorialController::Instance.get()) popups->StartTutorial(0);
        }
    } else {
        feedHave -= amount;
    }
    UpdateFood();
}

int FieldController::GetFeedHave() const { return feedHave; }

void FieldController::UpdateFood() {
    // All bowls show the same state: the bowl's own image while there is feed, its first child
    // while there is none.
    const bool fed = feedHave > 0;
    for (const auto& bowl : foods) {
        if (!bowl) continue;
        if (auto* image = bowl->GetComponent<engine::Image>()) image->SetEnabled(fed);
        if (bowl->childCount() > 0) bowl->GetChild(0)->SetActive(!fed);
    }
}

// Each plate has two entries in foods and this turns on the second: plate 0 gives index 1, plate 2
// gives index 5. A plate beyond the list is ignored.
void FieldController::EnableFoodSource(int plateIndex) {
    if (plateIndex < 0) return;
    const std::size_t i = 2 * static_cast<std::size_t>(plateIndex) + 1;
    if (i < foods.size() && foods[i]) foods[i]->SetActive(true);
}

engine::Routine FieldController::FillFeed() {
    co_await engine::WaitForSeconds(kInitialFillWait);
    // Cleared only after the wait, so that OnEnable can restart a fill cut short during it. From
    // here on the fill counts as done, even if no feeder is found.
    fillPending_ = false;
    const FoodManager* food = Food();
    if (!food || food->feeders.empty()) co_return;
    // The first feeder still alive sets the amount, whatever the others carry: a basket of 40
    // gives the field 80.
    const auto first = std::find_if(food->feeders.begin(), food->feeders.end(), [](const auto& f) { return static_cast<bool>(f); });
    if (first == food->feeders.end()) co_return;
    // Not limited by the storage cap: a field starts every run with two baskets.
    feedHave = SaturatedInt(2 * static_cast<std::int64_t>((*first)->basketSize));
    UpdateFood();
}

// --- animals --------------------------------------------------------------------------------

void FieldController::AddAnimal(int /*amount*/, AnimalHandler* animal) {
    if (animal) {
        // Dead entries go first, so that the size tested below counts living animals only.
        DropDead(growingAnimal);
        growingAnimal.emplace_back(animal);
        // The new animal is already in the list, so dooming starts with the fourth. At a deathRate
        // of 25 the fourth is doomed (0 < 0.25) and the share becomes 1/4; the fifth lives and it
        // falls to 1/5; the sixth is doomed again, making 2/6.
        if (manager && manager->currentLevel >= 2 && growingAnimal.size() >= 4) {
            // Against the rate of the previous qualifying add: dooming is deterministic.
            const VetController* vet = manager->vet.get();
            const float rate = vet ? vet->deathRate / 100.0F : 0.0F;
            if (currentDeathRate < rate) animal->isGoingToLive = false;
            CalculateDeathRate();
        }
    }
    SaveDataParams();
}

void FieldController::RemoveAnimal(int /*amount*/, AnimalHandler* animal) {
    if (animal) {
        std::erase_if(growingAnimal, [animal](const auto& ref) { return !ref || ref.get() == animal; });
    }
    // Told after the removal, so the manager finds the place already free.
    if (manager) manager->CheckAndPutAnimals();
    SaveDataParams();
}

void FieldController::AddGrownAnimal(int /*amount*/, AnimalHandler* animal) {
    // An animal reported twice is listed once, since each entry takes up a place and can be
    // collected. It is not taken out of growingAnimal here; that is left to RemoveAnimal.
    if (animal && std::find(grownAnimal.begin(), grownAnimal.end(), animal) == grownAnimal.end()) {
        grownAnimal.emplace_back(animal);
    }
    SaveDataParams();
}

void FieldController::RemoveGrownAnimal(int amount) {
    // A destroyed animal is dropped first, so a picker is never paid for one that is gone.
    DropDead(grownAnimal);
    // All or nothing: asked for 3 with 2 grown, it removes none.
    if (amount > 0 && static_cast<int>(grownAnimal.size()) >= amount) {
        for (int i = 0; i < amount; ++i) {
            // Copied before the erase, which would leave a reference to the front entry dangling.
            engine::Ref<AnimalHandler> taken = grownAnimal.front();
            grownAnimal.erase(grownAnimal.begin());
            if (AnimalHandler* a = taken.get()) {
                engine::GameObject& o = a->gameObject();
                // Hidden at once, as the object itself need not be gone until later in the frame.
                o.SetActive(false);
                Destroy(&o);
            }
        }
    }
    SaveDataParams();
    if (manager) manager->CheckAndPutAnimals();
}

int FieldController::GetNoOfGrowingAnimals() const { return CountAlive(growingAnimal); }

int FieldController::GetNoOfGrownAnimals() const { return CountAlive(grownAnimal); }

int FieldController::GetNoOfAnimalsToFeed() const { return GetNoOfGrowingAnimals() - GetNoOfGrownAnimals(); }

// Growing and grown animals share the places, so a grown animal that is not collected keeps a new
// one out.
bool FieldController::HasSpace() const {
    return GetNoOfGrowingAnimals() + GetNoOfGrownAnimals() < GetAllowedAnimalsCount();
}

// The level is also the number of places: a field at level 7 holds 7 animals. A locked field
// allows 0, which makes HasSpace false for it.
int FieldController::GetAllowedAnimalsCount() const { return isLocked ? 0 : maxAnimalsAllowed; }

// The share of doomed animals among the growing ones, from 0 to 1, while the vet's deathRate is in
// percent. An empty field gives 0.
void FieldController::CalculateDeathRate() {
    const int growing = GetNoOfGrowingAnimals();
    const auto doomed = std::count_if(growingAnimal.begin(), growingAnimal.end(),
                                      [](const auto& a) { return a && !a->isGoingToLive; });
    currentDeathRate = growing > 0 ? static_cast<float>(doomed) / static_cast<float>(growing) : 0.0F;
}

// --- earnings and levels --------------------------------------------------------------------

CurrencyUnit FieldController::GetEarningPerSecond(const CurrencyUnit& Amount) const {
    // The plain rate is Amount x animals / grow time: 100 with 10 animals and a grow time of 20
    // gives 50 per second. The level shares of manager, machine and truck are added up and
    // multiplied by 13.332; shares of 0.5, 0.2 and 0.3 make 1, so 666.6 is added and the result is
    // 716.6.
    CurrencyUnit base(Amount);
    base.MultiplyCurrency(static_cast<float>(maxAnimalsAllowed));
    base.MultiplyCurrency(Quotient(1.0F, growTime));
    // Keeps the plain rate before base is multiplied in place by the factor; the two are added at
    // the end.
    CurrencyUnit result(base.Value, base.Notation);
    float factor = 0.0F;
    if (const ManagerController* m = manager.get()) {
        factor += Quotient(static_cast<float>(m->currentLevel), static_cast<float>(m->maxLevels));
    }
    if (const FoodManager* f = Food()) {
        factor += Quotient(static_cast<float>(f->foodModel.currentLevel), static_cast<float>(f->maxLevels));
    }
    if (const DeliveryManager* d = Delivery()) {
        factor += Quotient(static_cast<float>(d->deliveryModel.currentLevel), static_cast<float>(d->maxLevels));
    }
    factor *= kEarningFactor;
    base.MultiplyCurrency(factor);
    result.AddCurrency(base);
    return result;
}

float FieldController::GetGrowTime(int currLevel) const {
    return FormulaeManager::CalculateAnimalGrowTime(currLevel, BaseGrowTime());
}

// Field 1 needs manager level 0, field 2 level 3 and field 5 level 12.
bool FieldController::CanFieldUnlock() const {
    return manager && manager->currentLevel >= 3 * fieldNo - 3;
}

void FieldController::UpgradeLevel() {
    // Raises the level without charging; PayAndUpgrade takes the price beforehand. At the highest
    // level nothing happens.
    if (isLocked || maxAnimalsAllowed >= maxLevels) return;
    ++maxAnimalsAllowed;
    growTime = GetGrowTime(maxAnimalsAllowed);
    if (currLevelText) currLevelText->text = LevelLabel(maxAnimalsAllowed);
    SaveDataParams();
    UpdateUpgradeCost();
    // fieldsCount counts the first plate too: a plate is added exactly when the level needs one.
    if (auto* expander = GetComponent<FieldExpander>()) {
        // With 5 animals per plate and one plate, level 6 gives 1 - 1 + 1 = 1 and a plate is
        // added; at level 7 it is 1 - 2 + 1 = 0 and none is.
        if (ExtraPlatesFor(maxAnimalsAllowed) - expander->fieldsCount + 1 > 0) expander->ExpandField();
    }
    ShowButtonForLevel();
    // Comes after the level and growTime are set, because the field's earning rate and free places
    // are worked out from them.
    if (manager) {
        manager->UpdateEarningPerSecond();
        manager->CheckAndPutAnimals();
    }
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        achievements->UpdateAchievementsProgress("Cattleman", 1);
    }
}

// One text serves two prices: the unlock price while locked, afterwards that of the next level.
// When the unit has no entry for this field the text stays as it was.
void FieldController::UpdateUpgradeCost() {
    const UnitController* unit = Unit();
    if (!unit) return;
    std::optional<CurrencyUnit> price;
    if (isLocked) {
        if (const CurrencyUnit* unlock = PerField(unit->FeildUnlockAmount)) price = *unlock;
    } else {
        if (const CurrencyUnit* init = PerField(unit->FeildInitLevelUpgradeAmount)) {
            price = maxAnimalsAllowed >= 2 ? FormulaeManager::CalculateFieldLevelUpgradeAmount(maxAnimalsAllowed, *init) : *init;
        }
        if (currLevelText) currLevelText->text = LevelLabel(maxAnimalsAllowed);
    }
    if (price && upgradeCostText) upgradeCostText->text = "x" + price->ToDisplayString();
}

void FieldController::ShowButtonForLevel() {
    BtnDisabler* look = upgradeBtn ? upgradeBtn->GetComponent<BtnDisabler>() : nullptr;
    ShowUpgradeButtonForLevel(look, maxAnimalsAllowed, maxLevels, currLevelText.get());
}

void FieldController::AddContainers(engine::GameObject& animalContainer) { containers.emplace_back(animalContainer); }

// A count of 0 or less adds nothing, so GetDataParams can pass the difference without testing it.
void FieldController::AddPlates(int platesCount) {
    auto* expander = GetComponent<FieldExpander>();
    if (!expander) return;
    for (int i = 0; i < platesCount; ++i) {
        const int before = expander->fieldsCount;
        expander->ExpandField();
        if (expander->fieldsCount == before) break;  // at its last row
    }
}

void FieldController::LockMachine(bool lockk) {
    if (machineLocked) machineLocked->SetActive(lockk);
    if (machineUnlocked) machineUnlocked->SetActive(!lockk);
}

// --- unlocking and the record ---------------------------------------------------------------

void FieldController::UnlockField(bool callFromManager) {
    // A second unlock would hand the workers the waypoints again and count a field the manager
    // turns into a free one at the next start.
    if (!isLocked) return;
    // Cleared before everything else: it turns a repeated call away, and GetDataParams below needs
    // it false to show the level price instead of the unlock price.
    isLocked = false;
    if (lockState) lockState->SetActive(false);
    LockMachine(false);
    if (unlockVfx) unlockVfx->SetActive(true);
    fillPending_ = true;
    fillRoutine_ = StartCoroutine(FillFeed());
    // The saved level is in place before the manager hears of the unlock, so it does not meet the
    // field with a level still to be replaced.
    GetDataParams();
    if (Unit()) {
        if (feederWaypoint) {
            if (FoodManager* food = Food()) food->AddWaypointToFeeders(*feederWaypoint);
        }
        if (pickerWaypoint) {
            if (DeliveryManager* truck = Delivery()) truck->AddWaypointToPickers(*pickerWaypoint);
        }
    }
    // Skipped when the manager or the tutorial asked for the unlock.
    if (!callFromManager && manager) manager->FieldUnlocked();
}

void FieldController::GetDataParams() {
    if (id.empty()) return;
    // At least 1, so the clamp below has a valid range even when maxLevels is 0 or negative. With
    // a top of 50, a stored level of 80 becomes 50.
    const int top = std::max(1, maxLevels);
    FieldModel record;
    const LoadOutcome outcome = LoadOrDefaults(
        id, IsLoadSkipped(resetData), record,
        [&](FieldModel& m) {
            if (m.currentLevel < 1 || m.currentLevel > top) {
                const int mended = std::clamp(m.currentLevel, 1, top);
                LogMendedValue(id, "currentLevel " + std::to_string(m.currentLevel) + " is outside 1.." +
                                       std::to_string(top) + "; " + std::to_string(mended) + " is used");
                m.currentLevel = mended;
            }
            return true;
        },
        [&] { return FieldModel{1, IndicatorShown()}; });
    maxAnimalsAllowed = record.currentLevel;
    // Only a record that was really loaded counts as written; after defaults, written_ stays empty
    // and the next save goes through.
    if (outcome == LoadOutcome::Loaded) written_ = record;
    if (outcome == LoadOutcome::Loaded) {
        growTime = GetGrowTime(maxAnimalsAllowed);
        indicatorShown_ = record.indicationEnabled;
        if (FoodManager* food = Food()) food->EnableIndication(record.indicationEnabled);
    } else {
        growTime = BaseGrowTime();
    }
    if (auto* expander = GetComponent<FieldExpander>()) {
        // Only the missing plates are added: level 11 at 5 per plate needs 2 extra, so a field
        // showing 1 plate gets 2 - (1 - 1) = 2.
        AddPlates(ExtraPlatesFor(maxAnimalsAllowed) - (expander->fieldsCount - 1));
    }
    if (currLevelText) currLevelText->text = LevelLabel(maxAnimalsAllowed);
    UpdateUpgradeCost();
    ShowButtonForLevel();
}

void FieldController::SaveDataParams() {
    // A locked field has not read its record yet, so saving now would replace the stored level
    // with the starting one.
    if (isLocked) return;
    const FieldModel record{maxAnimalsAllowed, IndicatorShown()};
    // Every animal event saves; the record only changes with the level and the light.
    if (written_ && written_->currentLevel == record.currentLevel &&
        written_->indicationEnabled == record.indicationEnabled) {
        return;
    }
    // Noted only when the write succeeded, so after a failure the next call tries again.
    if (SaveRecord(record, id)) written_ = record;
}

// --- buttons --------------------------------------------------------------------------------

bool FieldController::Pay(const CurrencyUnit& price, bool popupWhenShort) {
    // True only when the wallet has taken the price, so callers change the field on true alone. No
    // wallet or too little money gives false; the popup appears only in the second case, and only
    // if asked for.
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return false;
    if (wallet->CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) {
        if (popupWhenShort) {
            if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowNoCoinsPopup();
        }
        return false;
    }
    return wallet->SubtractCurrency(CurrencyUnit(price));
}

void FieldController::LockedBtn() {
    if (!isDisabled) {
        UnlockFieldBtn();
        return;
    }
    const GameStateController* state = GameStateController::instance.get();
    if (!state) return;
    if (state->fieldUnlockGuideText) {
        // The same bound as in CanFieldUnlock: field 3 asks for manager level 6.
        state->fieldUnlockGuideText->text = "Upgrade manager to Level " + std::to_string(3 * fieldNo - 3) +
                                            " and unlock previous fields to unlock this field.";
    }
    if (state->fieldUnlockGuidePopup) state->fieldUnlockGuidePopup->SetActive(true);
}

void FieldController::UnlockFieldBtn() {
    // Once the field is open the same button raises its level, without the FieldUpgrade event that
    // UpgradeFieldBtn logs.
    if (!isLocked) {
        (void)PayAndUpgrade();
        return;
    }
    // Tested before Pay, so nothing is charged for a field that may not open yet.
    if (!CanFieldUnlock()) return;
    const UnitController* unit = Unit();
    const CurrencyUnit* price = unit ? PerField(unit->FeildUnlockAmount) : nullptr;
    if (!price || !Pay(*price, false)) return;
    UnlockField(false);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayUnlockSound();
    LogEvent(AnalyticsEvents::FieldUnlock);
}

bool FieldController::PayAndUpgrade() {
    // Nothing to raise: no price is taken for it.
    if (isLocked || maxAnimalsAllowed >= maxLevels) return false;
    const UnitController* unit = Unit();
    const CurrencyUnit* init = unit ? PerField(unit->FeildInitLevelUpgradeAmount) : nullptr;
    if (!init) return false;
    // The price belongs to the level before the raise, so it has to be taken before UpgradeLevel
    // changes maxAnimalsAllowed.
    if (!Pay(FormulaeManager::CalculateFieldLevelUpgradeAmount(maxAnimalsAllowed, *init), true)) return false;
    UpgradeLevel();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayUpgradeCompleteSound();
    return true;
}

void FieldController::UpgradeFieldBtn() {
    if (!PayAndUpgrade()) return;
    LogEvent(AnalyticsEvents::FieldUpgrade);
}

// Skips both the price and the manager level, but still reports the unlock to the manager.
void FieldController::UnlockFreeField() { UnlockField(false); }

void FieldController::UnlockFieldBtnWithTutorial() {
    if (!isLocked) return;  // the tutorial's charge is taken once
    // With true the manager is not told; the tutorial is informed on the next line instead. The
    // unlock does not wait for the payment, whose result is ignored.
    UnlockField(true);
    if (MainTutorialManager* tutorial = MainTutorialManager::Instance.get()) tutorial->FieldUnlocked();
    // The tutorial has topped the wallet up; when it is short anyway the charge is skipped.
    (void)Pay(CurrencyUnit(1.0F, Notations::K), false);
}

}  // namespace brindlewick
