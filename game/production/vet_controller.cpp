/*
 * Runs a unit's vet: a paid unlock, levels bought as timed upgrades, and a death rate that follows
 * from both. A tap takes the unlock or the upgrade path according to isLocked; unlocking loads the
 * stored record into vetModel and starts a once-a-second check that completes a running upgrade.
 * currentLevel is the working value, and vetModel carries it to storage with the upgrade's flag
 * and end time. Saving and upgrading do nothing until vetModel is filled, so the load has to come
 * first. A separate routine keeps switching the figure's idle animation.
 */
#include "game/production/vet_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/vet_anim_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

constexpr int kDefaultMinutesPerLevel = 15;  // the unit's default, for a vet outside any unit
// Must match the number of VetAnimStates values, which run from 0 without gaps: PlayAnim casts a
// drawn number straight to a state.
constexpr int kAnimStateCount = 3;
constexpr int kMaxAnimDraws = 32;  // then the next state in turn is taken
constexpr float kAnimMinSeconds = 7.0F;
constexpr float kAnimMaxSeconds = 12.0F;

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

SoundManager* Sound() { return SoundManager::Instance.get(); }

}  // namespace

const UnitController* VetController::Unit() const { return UnitController::instance.get(); }

// Empty without a unit, since the base amount comes from it; UpgradeLevel then starts nothing and
// the cost text keeps its old value.
std::optional<CurrencyUnit> VetController::UpgradePrice() const {
    const UnitController* unit = Unit();
    if (!unit) return std::nullopt;
    return FormulaeManager::CalculateVetLevelUpgradeAmount(currentLevel, unit->VetInitLevelUpgradeAmount);
}

// Gives a fraction despite the name: a deathRate of 25 comes back as 0.25.
float VetController::GetDeathRatePercentage() const { return deathRate / 100.0F; }

// deathRate is derived from isLocked and currentLevel, so this has to run again after either
// changes. A locked vet leaves the initial rate unreduced, whatever its level.
void VetController::UpdateDeathRate() {
    deathRate = isLocked ? initDeathRate : FormulaeManager::CalculateDeathRate(currentLevel, initDeathRate);
}

void VetController::Start() {
    UpdateUpgradeCost();
    UpdateDeathRate();
}

void VetController::LockVet() {
    isLocked = true;
    SetText(currLevelText, "Unlock");
    Show(vetLocked, true);
    Show(vetUnlocked, false);
    UpdateDeathRate();
}

// isLocked is cleared before the load because the death rate and the cost texts refreshed there
// depend on it. The check routine starts last, when vetModel is filled, so its first pass can
// already see a stored upgrade.
void VetController::UnlockVet() {
    isLocked = false;
    PlayAnim();
    Show(vetLocked, false);
    Show(vetUnlocked, true);
    GetDataParams();
    // Unlocking twice (the manager's load, then a tap) must not run two checks a second.
    if (!checkRoutine_.IsRunning()) checkRoutine_ = StartCoroutine(CheckEverySecond());
}

// Checks first and waits afterwards. The upgrade's end is a stored time, so a late pass only
// delays noticing it.
engine::Routine VetController::CheckEverySecond() {
    for (;;) {
        if (vetModel && vetModel->isUpgrading) CheckIsUpgraded();
        co_await engine::WaitForSeconds(1.0);
    }
}

void VetController::ShowUnlockGuide() const {
    if (const GameStateController* state = GameStateController::instance.get()) Show(state->vetUnlockGuidePopup, true);
}

void VetController::LockedBtn() {
    if (isDisabled) {
        ShowUnlockGuide();
        return;
    }
    UnlockVetBtn();
}

void VetController::UnlockVetBtn() {
    if (!isLocked) {
        UpgradeLevel();
        return;
    }
    ManagerController* boss = manager.get();
    // The level gate comes before the price, so a player below it gets the guide even with enough
    // money.
    if (!boss || boss->currentLevel < vetUnlockLevel) {
        ShowUnlockGuide();
        return;
    }
    const UnitController* unit = Unit();
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!unit || !wallet) return;
    if (wallet->CompareCurrency(CurrencyUnit(unit->VetunlockAmount)) == CurrencyCompare::less) return;
    // The vet unlocks only once the payment has gone through; a refused subtraction leaves
    // everything as it was.
    if (!wallet->SubtractCurrency(CurrencyUnit(unit->VetunlockAmount))) return;
    UnlockVet();
    // The lock state is kept in the manager's record rather than the vet's, so the manager has to
    // be saved too or the paid unlock would not be stored.
    boss->isVetLocked = false;
    boss->SaveDataParams();
    if (SoundManager* s = Sound()) s->PlayUnlockSound();
}

void VetController::UpgradeLevel() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    const std::optional<CurrencyUnit> price = UpgradePrice();
    if (!upgrade || !price) return;
    // Any result other than Started ends here, so nothing is saved and the achievement counts
    // upgrades begun, not taps.
    if (upgrade->Begin(*price) != UpgradeStart::Started) return;
    SaveDataParams();
    if (auto* achievements = AchievementsManager::Instance.get()) {
        achievements->UpdateAchievementsProgress("Vet Upgrader", 1);
    }
    if (SoundManager* s = Sound()) s->PlayBtnPressSound();
}

void VetController::CheckIsUpgraded() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    if (upgrade && upgrade->Check()) UpgradeComplete();
}

void VetController::DetectTime() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    // Saved at once: a watched video is not lost if the game is killed before the next save.
    if (upgrade && upgrade->Shorten()) SaveDataParams();
}

void VetController::UpgradeComplete() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    // Finish must succeed before the level rises; otherwise a call with no upgrade to finish would
    // hand out a free level.
    if (!upgrade || !upgrade->Finish()) return;
    if (const DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) Show(dialogs->VetUpgradedPopup, true);
    // Raised before the save, which writes currentLevel and refreshes the death rate and price
    // from it. The cap holds the top: with maxLevels 10, level 9 becomes 10 and 10 stays 10.
    currentLevel = std::min(currentLevel + 1, maxLevels);
    SaveDataParams();
    ShowUpgradeButtonForLevel(btnDisabler.get(), currentLevel, maxLevels, currLevelText.get());
    if (SoundManager* s = Sound()) s->PlayUpgradeCompleteSound();
    LogEvent(AnalyticsEvents::VetUpgradeComplete);
}

void VetController::OnUpgradingButtonClick() {
    if (auto* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->ShowUpgradingPopup(UpgradeImage, currentLevel, UpgradeOf::vet);
    }
    if (SoundManager* s = Sound()) s->PlayBtnPressSound();
}

void VetController::UpdateUpgradeCost() {
    const UnitController* unit = Unit();
    if (unit) SetText(unlockCostText, "x" + CurrencyUnit(unit->VetunlockAmount).ToDisplayString());
    // While locked, both cost labels show the unlock price and the level label reads "Unlock"; the
    // level price is not worked out.
    if (isLocked) {
        SetText(currLevelText, "Unlock");
        if (unit) SetText(upgradeCostText, "x" + CurrencyUnit(unit->VetunlockAmount).ToDisplayString());
        return;
    }
    SetText(currLevelText, "Lvl " + std::to_string(currentLevel));
    if (currentLevel >= maxLevels) {
        if (btnDisabler) btnDisabler->DisableBtn();
        if (currLevelText) currLevelText->alignment = engine::TextAlignment::MiddleCenter;
    }
    if (std::optional<CurrencyUnit> price = UpgradePrice()) SetText(upgradeCostText, "x" + price->ToDisplayString());
}

void VetController::PlayAnim() {
    if (VetAnimController* figure = anim.get()) {
        const int current = static_cast<int>(figure->GetCurrAnimState());
        int next = current;
        engine::Random* random = engine::services().random;
        // Redraws until the state differs from the current one, so each switch is visible. Without
        // a random source the loop is skipped and the next state in turn is used: Working (2)
        // gives (2 + 1) % 3 = 0, Thinking.
        for (int draw = 0; random && draw < kMaxAnimDraws && next == current; ++draw) {
            next = random->Range(0, kAnimStateCount);
        }
        if (next == current) next = (current + 1) % kAnimStateCount;
        switch (static_cast<VetAnimStates>(next)) {
            case VetAnimStates::Talking:
                figure->PlayTalkingAnim();
                break;
            case VetAnimStates::Working:
                figure->PlayWorkingAnim();
                break;
            case VetAnimStates::Thinking:
                figure->PlayThinkingAnim();
                break;
        }
    }
    // IdleAnimations calls back into this method, so the running test keeps each switch from
    // starting another loop.
    if (!animRoutine_.IsRunning()) animRoutine_ = StartCoroutine(IdleAnimations());
}

engine::Routine VetController::IdleAnimations() {
    for (;;) {
        engine::Random* random = engine::services().random;
        const float wait = random ? random->Range(kAnimMinSeconds, kAnimMaxSeconds) : kAnimMinSeconds;
        co_await engine::WaitForSeconds(wait);
        PlayAnim();
    }
}

void VetController::GetDataParams() {
    VetModel record;
    // The inner max keeps the upper bound at 1 or more, because std::clamp requires its low bound
    // not to exceed its high one.
    const int initialLevel = std::clamp(currentLevel, 1, std::max(1, maxLevels));
    // The developer override does not skip the vet's record; only its reset flag does.
    const LoadOutcome outcome = LoadOrDefaults(
        id, IsLoadSkipped(resetData, {.byResetFlag = true, .byDeveloperOverride = false}), record,
        [this](VetModel& m) {
            // An out-of-range level is mended and the record still accepted, so its upgrade state
            // survives. With maxLevels 10, a stored 14 becomes 10 and a stored 0 becomes 1.
            const int mended = std::clamp(m.currentLevel, 1, std::max(1, maxLevels));
            if (mended != m.currentLevel) {
                LogMendedValue(id, "currentLevel " + std::to_string(m.currentLevel) + " is taken as " +
                                       std::to_string(mended));
                m.currentLevel = mended;
            }
            return true;
        },
        [initialLevel] { return VetModel{initialLevel, false, DateTime()}; });
    // Only a loaded record replaces the working level; with defaults currentLevel stays as it was.
    // vetModel is filled in both cases, which is what lets later saves and upgrades work.
    if (outcome == LoadOutcome::Loaded) currentLevel = record.currentLevel;
    vetModel = record;
    UpdateDeathRate();
    UpdateUpgradeCost();
    SetText(currLevelText, "Lvl " + std::to_string(currentLevel));
    // A running upgrade gets its look from the first check, which follows at once.
    if (!vetModel->isUpgrading) {
        Show(UpgradingBG, false);
        ShowUpgradeButtonForLevel(btnDisabler.get(), currentLevel, maxLevels, currLevelText.get());
    }
}

void VetController::SaveDataParams() {
    // Before the load there is nothing to write, so quitting with a vet that was never unlocked
    // cannot replace a stored record with starting values.
    if (!vetModel) return;
    vetModel->currentLevel = currentLevel;
    SaveRecord(*vetModel, id);
    UpdateDeathRate();
    UpdateUpgradeCost();
    SetText(currLevelText, "Lvl " + std::to_string(currentLevel));
}

// Built afresh for each call from the current level and model, so callers should fetch a new one
// rather than keep it. Empty until the record is loaded, which each caller tests for.
std::optional<TimedUpgrade> VetController::GetTimedUpgrade() {
    if (!vetModel) return std::nullopt;
    const UnitController* unit = Unit();
    return TimedUpgrade{vetModel->isUpgrading,
                        vetModel->UpgradeEndTime,
                        currentLevel,
                        maxLevels,
                        unit ? unit->VetInitialUnlockTime : kDefaultMinutesPerLevel,
                        UpgradeImage.get(),
                        UpgradingBG.get(),
                        btnDisabler.get()};
}

void VetController::OnApplicationQuit() { SaveDataParams(); }
// Saving here as well covers a vet that goes away while the application keeps running.
void VetController::OnDestroy() { SaveDataParams(); }

}  // namespace brindlewick
