/*
 * Runs a unit's manager: it opens fields as the level allows, places stocked animals into them,
 * totals their earnings and levels up by a timed upgrade. Awake loads the record, applies it and
 * schedules the first placement pass; Start begins the upgrade polling and the idle animations.
 * The live values are currentLevel, unlockedFieldsCount and isVetLocked, while managerModel holds
 * the upgrade's state after loading, and SaveDataParams joins the two into one record. Level or
 * field changes go through a save and then EnableUnlockBtns, which works out afresh which unlock
 * buttons are open.
 */
#include "game/production/manager_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/boosts/doubler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/production/animal_handler.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/field_expander.hpp"
#include "game/production/manager_anim_controller.hpp"
#include "game/production/vet_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

// The first pass after loading and the repeated ones are scheduled under this one name.
constexpr const char* kPlacementPass = "CheckAndPutAfterWait";
// Idle animations: redraws until the animation differs from the current one; after this many
// equal draws the next animation in order is taken, so the loop always ends.
constexpr int kMaxAnimDraws = 32;

// An absent main tutorial is not showing: the game runs as after the tutorial.
bool TutorialShowing() {
    const MainTutorialManager* tutorial = MainTutorialManager::Instance.get();
    return tutorial && tutorial->showingTutorial;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayBtnPressSound();
}

void SetPicture(const engine::Ref<engine::GameObject>& button, const std::string& sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = sprite;
}

std::string LevelText(int level) { return "Lvl " + std::to_string(level); }

}  // namespace

// ---- life ------------------------------------------------------------------------------------

void ManagerController::Awake() {
    instance.Register(*this, engine::SharedPolicy::OnlyIfNone);
    GetDataParams();
}

void ManagerController::Start() {
    anim = GetComponent<ManagerAnimController>();
    PlayAnim();
    StartCoroutine(UpgradeChecks());
}

void ManagerController::OnDestroy() { SaveDataParams(); }

// Polls a running upgrade once a second. The first check comes before the first wait, so an
// upgrade that ran out while the game was closed is noticed as soon as the routine runs.
engine::Routine ManagerController::UpgradeChecks() {
    while (true) {
        if (managerModel.isUpgrading) CheckIsUpgraded();
        co_await engine::WaitForSeconds(1.0);
    }
}

UnitController* ManagerController::Unit() const { return UnitController::instance.get(); }

// ---- persistence -----------------------------------------------------------------------------

void ManagerController::GetDataParams() {
    // Without an id nothing below happens: no level display, no field unlocking and no placement
    // pass.
    if (id.empty()) return;
    const int fieldCount = static_cast<int>(fields.size());
    // Mends a loaded record instead of rejecting it, and so always returns true. With 4 fields, a
    // saved fieldsUnlocked of 6 becomes 4 and is logged.
    const auto accept = [&](ManagerModel& m) {
        if (m.currentLevel < 1 || m.currentLevel > maxLevels) {
            // The inner max keeps the clamp's bounds in order when maxLevels is below 1.
            const int mended = std::clamp(m.currentLevel, 1, std::max(1, maxLevels));
            LogMendedValue(id, "currentLevel " + std::to_string(m.currentLevel) + " is outside 1.." +
                                   std::to_string(maxLevels) + "; " + std::to_string(mended) + " is used");
            m.currentLevel = mended;
        }
        if (m.fieldsUnlocked < 0 || m.fieldsUnlocked > fieldCount) {
            const int mended = std::clamp(m.fieldsUnlocked, 0, fieldCount);
            LogMendedValue(id, "fieldsUnlocked " + std::to_string(m.fieldsUnlocked) + " is outside 0.." +
                                   std::to_string(fieldCount) + "; " + std::to_string(mended) + " is used");
            m.fieldsUnlocked = mended;
        }
        return true;
    };
    // A fresh model takes the component's own starting values, with no upgrade running. These
    // don't pass through the mending above.
    const auto fresh = [&] { return ManagerModel{currentLevel, unlockedFieldsCount, isVetLocked, false, DateTime()}; };
    const LoadOutcome outcome = LoadOrDefaults(id, IsLoadSkipped(resetData), managerModel, accept, fresh);
    if (outcome == LoadOutcome::Loaded) {
        // From here on these three members are the ones that change; the copies in managerModel
        // aren't kept up to date, so later code should read the members.
        currentLevel = managerModel.currentLevel;
        unlockedFieldsCount = managerModel.fieldsUnlocked;
        isVetLocked = managerModel.isVetLocked;
    } else {
        UnlockManager();
    }
    ShowLevel();
    if (vet) {
        if (isVetLocked) {
            vet->LockVet();
        } else {
            vet->UnlockVet();
        }
    }
    // While the tutorial shows, neither the fields nor their buttons are opened from here.
    if (!TutorialShowing()) UnlockFields();
    Invoke(kPlacementPass, 0.1, [this] { CheckAndPutAfterWait(); });
    UpdateUpgradeCost();
    UpdateEarningPerSecond();
}

void ManagerController::SaveDataParams() {
    // The record is built from the live members plus the upgrade state in managerModel. Saving
    // managerModel itself would write back the level and field count from load time.
    const ManagerModel record{currentLevel, unlockedFieldsCount, isVetLocked, managerModel.isUpgrading,
                              managerModel.UpgradeEndTime};
    SaveRecord(record, id);
    if (currLevelText) currLevelText->text = LevelText(currentLevel);
}

// The level label, and the upgrade button enabled below the top level (disabled and the label
// centred at it).
void ManagerController::ShowLevel() {
    if (currLevelText) currLevelText->text = LevelText(currentLevel);
    ShowUpgradeButtonForLevel(btnDisabler.get(), currentLevel, maxLevels, currLevelText.get());
}

// ---- placement -------------------------------------------------------------------------------

void ManagerController::CheckAndPutAnimals() {
    Invoke(kPlacementPass, 0.5, [this] { CheckAndPutAfterWait(); });
}

// Places at most one animal in each open field per pass. Each placement schedules another pass, so
// filling goes on in steps of 0.5 s until a pass places nothing. With two roomy fields and three
// animals in stock, the first pass places two, the second one, and the third ends the chain.
void ManagerController::CheckAndPutAfterWait() {
    UnitController* unit = Unit();
    if (!unit) return;
    const std::string& animal = unit->animalManaging;
    // The count can exceed the list when it comes from the starting values, so it is bounded
    // before it is used as an index.
    const int count = std::min(unlockedFieldsCount, static_cast<int>(fields.size()));
    for (int i = 0; i < count; ++i) {
        FieldController* field = fields[static_cast<std::size_t>(i)].get();
        if (!field || !field->HasSpace()) continue;
        // Warehouse looked up per field: a placement may end the stock for the fields after it.
        WarehouseManager* warehouse = WarehouseManager::Instance.get();
        const bool stocked = warehouse && warehouse->GetAnimalCount(animal) >= 1;
        // The developer override lets placement go on with an empty or absent warehouse.
        if (!stocked && !UIHandler::DeveloperOverride) continue;
        // The spot is found before anything is made: a field without one is skipped this pass.
        engine::GameObject* container = GetContainer(*field);
        engine::GameObject* spot = container ? GetContainerChild(*container, *field) : nullptr;
        if (!spot) continue;
        engine::GameObject* made = unit->animalTemplate.build ? Instantiate(unit->animalTemplate, spot) : nullptr;
        if (!made) continue;
        made->SetLocalPosition({0.0F, 0.0F, 0.0F});
        auto* animalHandler = made->GetComponentInChildren<AnimalHandler>(true);
        if (!animalHandler) {
            engine::log().Warning("The animal template of " + animal + " has no AnimalHandler; nothing placed");
            Destroy(made);
            continue;
        }
        animalHandler->Controller = field;
        // The animal leaves the stock only now, after the object and its handler are known to
        // exist, so a failed attempt costs nothing.
        if (warehouse) warehouse->GetAnimal(animal);
        field->AddAnimal(1, animalHandler);
        CheckAndPutAnimals();
    }
}

// Picks the plate for the next animal and leaves its index in plateIndex. Plates before the last
// are searched in order for an empty spot among their first maxAnimalsInPlate children. If there
// is none, the plate at the expander's fieldsCount - 1 is returned without a check for room;
// GetContainerChild does that check.
engine::GameObject* ManagerController::GetContainer(FieldController& field) {
    const auto& containers = field.containers;
    plateIndex = 0;
    if (containers.empty()) return nullptr;
    const auto* expander = field.GetComponent<FieldExpander>();
    const int plates = expander ? expander->fieldsCount : 1;
    const int last = static_cast<int>(containers.size()) - 1;
    // With 3 plates and a fieldsCount of 3 the fallback is index 2, the last plate, which the loop
    // doesn't visit. Without an expander it is index 0, and a fieldsCount beyond the list is held
    // at the last plate.
    const int fallback = std::clamp(plates - 1, 0, last);
    for (int c = 0; c < last; ++c) {
        if (engine::GameObject* container = containers[static_cast<std::size_t>(c)].get()) {
            const int spots = std::min(maxAnimalsInPlate, static_cast<int>(container->childCount()));
            for (int j = 0; j < spots; ++j) {
                if (container->GetChild(static_cast<std::size_t>(j))->childCount() == 0) return container;
            }
        }
        // Counts absent plates too, so plateIndex always equals the position in containers.
        ++plateIndex;
    }
    plateIndex = fallback;
    return containers[static_cast<std::size_t>(fallback)].get();
}

engine::GameObject* ManagerController::GetContainerChild(engine::GameObject& container, FieldController& field) {
    for (std::size_t j = 0; j < container.childCount(); ++j) {
        engine::GameObject* spot = container.GetChild(j);
        // A spot is free when it has no children, as a placed animal is made as a child of its
        // spot.
        if (!spot || spot->childCount() != 0) continue;
        // A plate's third animal brings out its second bowl.
        if (j == 2) field.EnableFoodSource(plateIndex);
        return spot;
    }
    return nullptr;
}

// ---- fields and the vet ----------------------------------------------------------------------

void ManagerController::FieldUnlocked() {
    // The clamp keeps the count within the list even if unlocks are reported more often than there
    // are fields. The new count is saved and then decides how far the buttons may open.
    unlockedFieldsCount = std::clamp(unlockedFieldsCount + 1, 0, static_cast<int>(fields.size()));
    SaveDataParams();
    CheckAndPutAnimals();
    EnableUnlockBtns(unlockedFieldsCount);
}

void ManagerController::UnlockFields() {
    const int count = std::min(unlockedFieldsCount, static_cast<int>(fields.size()));
    for (int i = 0; i < count; ++i) {
        if (FieldController* field = fields[static_cast<std::size_t>(i)].get()) field->UnlockField(true);
    }
    EnableUnlockBtns(unlockedFieldsCount);
}

void ManagerController::DisableUnlockBtns() {
    // Fields and buttons are paired by index, so entries of the longer list without a partner are
    // left alone.
    const std::size_t n = std::min(fields.size(), fieldBtns.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (FieldController* field = fields[i].get()) field->isDisabled = true;
        SetPicture(fieldBtns[i], disableBtnImg);
    }
}

// Field n (index n - 1) opens from level 3n - 3 once the field before it is unlocked; the vet
// from level 3. Fields past n stay disabled.
void ManagerController::EnableUnlockBtns(int n) {
    // Everything is closed first, so the loop only has to open what qualifies and no button stays
    // open from an earlier call.
    DisableUnlockBtns();
    // Index n itself is included, as it is the next field after n unlocked ones. With n = 2 and
    // level 6, indices 0 to 2 meet their levels 0, 3 and 6; at level 5 index 2 stays closed. The
    // bounds keep the loop inside both lists, and an empty list gives -1, so nothing runs.
    const int last = std::min({n, static_cast<int>(fields.size()) - 1, static_cast<int>(fieldBtns.size()) - 1});
    for (int i = 0; i <= last; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (currentLevel < 3 * i) continue;
        if (i > 0) {
            const FieldController* previous = fields[at - 1].get();
            // Fields open strictly in order: a high level alone doesn't open a field behind a
            // locked or absent one.
            if (!previous || previous->isLocked) continue;
        }
        if (FieldController* field = fields[at].get()) field->isDisabled = false;
        SetPicture(fieldBtns[at], enableBtnImg);
    }
    const bool vetOpen = currentLevel >= 3;
    SetPicture(vetBtn, vetOpen ? enableBtnImg : disableBtnImg);
    if (vet) vet->isDisabled = !vetOpen;
}

void ManagerController::UnlockManager() {
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) {
        if (const UnitController* unit = Unit()) warehouse->UpdateLockStatus(unit->animalManaging, false);
    }
    isLocked = false;
}

void ManagerController::VetUnlocked() {
    isVetLocked = false;
    SaveDataParams();
}

void ManagerController::TutorialCompleted() {
    // The floor at 0 keeps the count in the range that loading accepts.
    unlockedFieldsCount = std::max(0, unlockedFieldsCount - 1);
    SaveDataParams();
}

void ManagerController::UnlockBtn() {
    PlayButtonSound();
    if (UnitController* unit = Unit()) {
        if (unit->managerLocked) unit->managerLocked->SetActive(false);
        if (unit->managerUnlocked) unit->managerUnlocked->SetActive(true);
    }
    if (unlockVfx) unlockVfx->SetActive(true);
    if (MainTutorialManager* tutorial = MainTutorialManager::Instance.get()) tutorial->ManagerUnlocked();
    // The tutorial's charge: taken only when the wallet can pay it.
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
        const CurrencyUnit charge(1.5F, Notations::K);
        // Anything but less passes, so a wallet holding exactly the charge pays too. A poorer one
        // keeps its money and the unlock still stands.
        if (wallet->CompareCurrency(CurrencyUnit(charge)) != CurrencyCompare::less) {
            (void)wallet->SubtractCurrency(CurrencyUnit(charge));
        }
    }
}

// ---- getters ---------------------------------------------------------------------------------

int ManagerController::GetManagerLevel() const { return currentLevel; }
int ManagerController::GetManagerMaxLevels() const { return maxLevels; }
int ManagerController::GetUnlockFieldsCount() const { return unlockedFieldsCount; }

bool ManagerController::CheckAnyFeildHaveAnimal() const {
    return std::any_of(fields.begin(), fields.end(),
                       [](const engine::Ref<FieldController>& f) { return f && f->GetNoOfGrowingAnimals() >= 1; });
}

// Averages the run of open fields at the start of the list and stops at the first locked or absent
// one. Grow times of 10 and 20 followed by a locked field give 15; with no open field the result
// is 0, which avoids a division by zero.
float ManagerController::GetAverageGrowTime() const {
    float sum = 0.0F;
    int n = 0;
    for (const auto& f : fields) {
        if (!f || f->isLocked) break;
        sum += f->growTime;
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : 0.0F;
}

// ---- earnings --------------------------------------------------------------------------------

CurrencyUnit ManagerController::CalculateEarningPerSecond() const {
    const UnitController* unit = Unit();
    const CurrencyUnit sale = unit ? unit->AnimalSellAmount : CurrencyUnit(150.0F, Notations::s);
    CurrencyUnit sum = CurrencyUnit::Zero();
    for (const auto& f : fields) {
        if (!f || f->isLocked) continue;
        sum.AddCurrency(f->GetEarningPerSecond(sale));
    }
    const float deathRate = vet ? vet->deathRate : 0.0F;
    // The death rate is a percentage, and without a vet nothing is taken off. A field total of 100
    // with a rate of 10 becomes 90, and the factor below turns that into 5400.
    sum.MultiplyCurrency(1.0F - deathRate / 100.0F);
    sum.MultiplyCurrency(60.0F);
    return sum;
}

void ManagerController::UpdateEarningPerSecond() {
    const UnitController* unit = Unit();
    const WarehouseManager* warehouse = WarehouseManager::Instance.get();
    // With no animals in stock the label shows 0 and the method ends before the earnings are
    // computed or reported.
    if (!unit || !warehouse || warehouse->GetAnimalCount(unit->animalManaging) <= 0) {
        if (earningPerSecText) earningPerSecText->text = "0";
        return;
    }
    CurrencyUnit rate = CalculateEarningPerSecond();
    if (GameStateController* state = GameStateController::instance.get()) {
        // The rate is reported before the doubler is applied, so doubling changes only the label
        // and not the figure kept in the game state.
        state->UpdateEarningDictionary(unit->animalManaging, CurrencyUnit(rate));
    }
    if (unit->doubler && unit->doubler->isEnabled) rate.MultiplyCurrency(2.0F);
    if (earningPerSecText) earningPerSecText->text = rate.ToDisplayString();
}

// Starts from a newly computed rate, so repeated calls don't pile up and passing false brings back
// the plain figure. Only the label is written.
void ManagerController::DoubleEarning(bool _double) {
    CurrencyUnit rate = CalculateEarningPerSecond();
    if (_double) rate.MultiplyCurrency(2.0F);
    if (earningPerSecText) earningPerSecText->text = rate.ToDisplayString();
}

// ---- timed upgrade ---------------------------------------------------------------------------

std::optional<TimedUpgrade> ManagerController::GetTimedUpgrade() {
    // As in the food machine, the optional is always filled; an absent unit only means a default
    // unlock time of 15.
    const UnitController* unit = Unit();
    return TimedUpgrade{managerModel.isUpgrading,
                        managerModel.UpgradeEndTime,
                        currentLevel,
                        maxLevels,
                        unit ? unit->ManagerInitialUnlockTime : 15,
                        UpgradeImage.get(),
                        UpgradingBG.get(),
                        btnDisabler.get()};
}

// The price follows currentLevel, so the label has to be refreshed through UpdateUpgradeCost
// whenever the level changes.
CurrencyUnit ManagerController::UpgradePrice() const {
    const UnitController* unit = Unit();
    const CurrencyUnit initial = unit ? unit->ManagerInitLevelUpgradeAmount : CurrencyUnit::Zero();
    return FormulaeManager::CalculateManagerLevelUpgradeAmount(currentLevel, initial);
}

void ManagerController::UpdateUpgradeCost() {
    if (upgradeCostText) upgradeCostText->text = "x" + UpgradePrice().ToDisplayString();
}

void ManagerController::UpgradeManagerBtn() {
    PlayButtonSound();
    UpgradeLevel();
}

void ManagerController::UpgradeLevel() {
    // On anything but a start the method ends here, so neither the save nor the achievement step
    // happens.
    if (GetTimedUpgrade()->Begin(UpgradePrice()) != UpgradeStart::Started) return;
    SaveDataParams();
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        // Progress counts when an upgrade starts, not when it completes.
        achievements->UpdateAchievementsProgress("Manager Upgrader", 1);
    }
    PlayButtonSound();
}

void ManagerController::CheckIsUpgraded() {
    if (GetTimedUpgrade()->Check()) UpgradeComplete();
}

void ManagerController::OnUpgradingButtonClick() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->ShowUpgradingPopup(UpgradeImage, currentLevel, UpgradeOf::manager);
    }
    PlayButtonSound();
}

void ManagerController::DetectTime() {
    if (GetTimedUpgrade()->Shorten()) SaveDataParams();
}

void ManagerController::UpgradeComplete() {
    // Finish must agree before anything changes, so a call without a finished upgrade can't raise
    // the level.
    if (!GetTimedUpgrade()->Finish()) return;
    if (const DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        if (dialogs->ManagerUpgradedPopup) dialogs->ManagerUpgradedPopup->SetActive(true);
    }
    // The tutorial's own upgrade shows the popup without raising the level.
    if (!TutorialShowing() && currentLevel < maxLevels) ++currentLevel;
    // From here on each step depends on the level just settled: the record, the price, the label
    // and the buttons.
    SaveDataParams();
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) {
        if (const UnitController* unit = Unit()) warehouse->UpdateStockScreen(unit->animalManaging, false);
    }
    UpdateUpgradeCost();
    ShowLevel();
    // The level serves as the limit n here. It never cuts off a field that qualifies, because
    // index i needs level 3 * i anyway; at level 4 only indices 0 and 1 can open, and index 1
    // still needs the first field unlocked.
    EnableUnlockBtns(currentLevel);
    // Comes last among the level-dependent updates and refreshes the reported rate as well as the
    // label.
    UpdateEarningPerSecond();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayUpgradeCompleteSound();
}

// ---- idle animations -------------------------------------------------------------------------

void ManagerController::PlayAnim() {
    // The numbers are those of ManagerAnimStates, which the switch below relies on: 0 orders, 1
    // talks, 2 works.
    const int current = anim ? static_cast<int>(anim->GetCurrAnimState()) : 0;
    engine::Random* random = engine::services().random;
    int next = current;
    // Without a random source next keeps its value through all the draws, and the line below then
    // picks the following animation: after 2 comes 0.
    for (int draw = 0; draw < kMaxAnimDraws && next == current; ++draw) next = random ? random->Range(0, 3) : next;
    if (next == current) next = (current + 1) % 3;
    if (anim) {
        switch (next) {
            case 1: anim->PlayTalkingAnim(); break;
            case 2: anim->PlayWorkingAnim(); break;
            default: anim->PlayOrderingAnim(); break;
        }
    }
    // The pending switch is stopped before a new one starts. Otherwise a call through ChangeAnim
    // during the wait would leave two timers, each starting its own successor.
    animSwitch_.Stop();
    animSwitch_ = StartCoroutine(SwitchAnimLater());
}

void ManagerController::ChangeAnim() { PlayAnim(); }

// Waits once and hands over to PlayAnim, which starts the next wait, so the switching is a chain
// of single routines rather than a loop. Without a random source each wait is 9 s.
engine::Routine ManagerController::SwitchAnimLater() {
    engine::Random* random = engine::services().random;
    co_await engine::WaitForSeconds(random ? random->Range(6.0F, 12.0F) : 9.0F);
    PlayAnim();
}

}  // namespace brindlewick
