/*
 * Keeps a unit's feed stock topped up second by second, to a capacity set by the level, and hires
 * the feeders that work from it. Start loads or creates the model, applies the level unless the
 * tutorial shows, and starts Produce, which also polls a running upgrade. foodModel is the shared
 * state: production raises currentFood, SubtractFood lowers it, and a finished upgrade raises
 * currentLevel, after which ShowLevel recomputes the storage, crew and labels. Saves happen at
 * upgrade steps and on destruction, not on each production pass.
 */
#include "game/production/food_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/production/feeder_boy_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

// The unit's food inputs; without a unit, the unit's own defaults.
const UnitController* Unit() { return UnitController::instance.get(); }
float InitialFood() { return Unit() ? Unit()->InitialFood : 1.0F; }
int FoodInitialStorage() { return Unit() ? Unit()->FoodInitialStorage : 2; }
int FoodInitialUnlockTime() { return Unit() ? Unit()->FoodInitialUnlockTime : 15; }
CurrencyUnit FoodInitLevelUpgradeAmount() {
    return Unit() ? Unit()->FoodInitLevelUpgradeAmount : CurrencyUnit::Zero();
}

bool TutorialShowing() {
    const MainTutorialManager* t = MainTutorialManager::Instance.get();
    return t && t->showingTutorial;
}

void PlayButtonSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayBtnPressSound();
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (t) t->text = std::move(value);
}

// A float truncated towards zero, saturating at the int range (NaN reads as 0).
int TruncateToInt(float v) {
    // Only NaN differs from itself. It has to be caught first, because converting NaN or an
    // out-of-range float to int is undefined behaviour.
    if (!(v == v)) return 0;
    // The int maximum has no exact float and rounds up to 2147483648, the first value that no
    // longer fits. The next float below it, 2147483520, still converts, so >= cuts at the right
    // place.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The shortest text that reads back as the same float: 6.7 shows "6.7", 40 shows "40".
std::string ShortestFloat(float v) {
    // The shortest form of a float, sign and exponent included, stays well under 32 characters, so
    // the error code needs no check. to_chars writes no terminating zero; the string is built from
    // the pointer range instead.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

// Fractions are dropped, not rounded: a stock of 6.7 reads as 6.
int FoodManager::GetCurrentFood() const { return TruncateToInt(foodModel.currentFood); }

void FoodManager::SubtractFood(float amount) {
    // NaN would spoil the stock for good, and a negative amount would add feed, so both are
    // ignored along with zero and infinity.
    if (!std::isfinite(amount) || amount <= 0.0F) return;
    // At most the whole stock is taken: with 3 in stock, a request for 5 leaves 0 rather than -2.
    // The caller isn't told how much was really removed.
    foodModel.currentFood -= std::min(foodModel.currentFood, amount);
}

void FoodManager::EnableIndication(bool visible) {
    if (indicationIcon) indicationIcon->SetActive(visible);
}

void FoodManager::AddFeeder(int currenlevel) {
    if (!feederTemplate.build) return;
    engine::GameObject* o = Instantiate(feederTemplate, &gameObject());
    if (!o) return;
    auto* feeder = o->GetComponent<FeederBoyController>();
    // The new object is destroyed again before anything is counted, so a template without the
    // component leaves feeders and totalFeedersCount as they were.
    if (!feeder) {
        engine::log().Warning("FoodManager: the feeder template has no FeederBoyController");
        Destroy(o);
        return;
    }
    feeders.emplace_back(feeder);
    AddWaypoints(*feeder);
    totalFeedersCount += 1;
    // The number comes from the running total, raised just before, so the first feeder of a fresh
    // count ends in 1. Nothing here lowers the total when a feeder goes, which keeps a later hire
    // from reusing a number.
    feeder->id = feederIdPrefix + std::to_string(totalFeedersCount);
    feeder->feedUnitPoint = feedUnitPoint;
    feeder->manager = manager;
    feeder->UpgradeFeeder(currenlevel);
    if (feedUnitPoint) o->SetPosition(feedUnitPoint->Position());
}

// Builds the route of a newly hired feeder by appending, so a second call for the same feeder
// would double its fields. Locked fields are left out; AddWaypointToFeeders extends the routes of
// feeders already hired.
void FoodManager::AddWaypoints(FeederBoyController& feeder) {
    if (!manager) return;
    const std::vector<engine::Ref<FieldController>>& fields = manager->fields;
    // While the tutorial shows and no field is open yet, the first field is the whole route.
    const bool noneOpen = std::none_of(fields.begin(), fields.end(), [](const engine::Ref<FieldController>& f) {
        return f && !f->isLocked;
    });
    if (TutorialShowing() && noneOpen) {
        if (feeder.wayPoints.empty() && !fields.empty() && fields.front() && fields.front()->feederWaypoint) {
            feeder.wayPoints.push_back(fields.front()->feederWaypoint);
        }
        return;
    }
    for (const engine::Ref<FieldController>& f : fields) {
        if (f && !f->isLocked && f->feederWaypoint) feeder.wayPoints.push_back(f->feederWaypoint);
    }
}

void FoodManager::AddWaypointToFeeders(engine::GameObject& point) {
    // References to feeders that are gone are dropped first, since the loop below uses each one
    // without a check.
    std::erase_if(feeders, [](const engine::Ref<FeederBoyController>& f) { return !f; });
    for (const engine::Ref<FeederBoyController>& f : feeders) {
        f->wayPoints.emplace_back(&point);
        f->pointToMove += 1;  // a feeder bound for the machine stays bound for it
    }
}

// Applies the current level: storage, crew size, feeder levels and labels. It can be called
// repeatedly, because feeders are hired only for the gap between the crew and level / 5 + 1.
void FoodManager::ShowLevel() {
    const int level = foodModel.currentLevel;
    currentStorage = FormulaeManager::CalculateFoodCapacity(level, FoodInitialStorage());
    // The dead references have to go before the count, or they would pass for crew members and
    // hold back new hires.
    std::erase_if(feeders, [](const engine::Ref<FeederBoyController>& f) { return !f; });
    const int n = level / 5;
    const int have = static_cast<int>(feeders.size());
    if (n >= have) {
        // At level 12 n is 2, so an empty crew gets 3 feeders and a crew of 3 gets none.
        // MaxFeeders limits a single recount, not the crew: at level 30 with the default of 5, an
        // empty crew gets 5 now and the remaining 2 at the next recount.
        const int hires = std::min(n + 1 - have, MaxFeeders);
        for (int i = 0; i < hires; ++i) AddFeeder(level);
    }
    for (const engine::Ref<FeederBoyController>& f : feeders) {
        if (f) f->UpgradeFeeder(level);
    }
    SetText(FoodInStock, ShortestFloat(foodModel.currentFood) + "/" + std::to_string(currentStorage));
    SetText(UpgradeAmount, "x" + GetUpgradeAmount().ToDisplayString());
    SetText(currLevelText, "Lvl " + std::to_string(level));
}

void FoodManager::InitializeUpgradesData() {
    ShowLevel();
    ShowUpgradeButtonForLevel(btnDisabler.get(), foodModel.currentLevel, maxLevels, currLevelText.get());
}

CurrencyUnit FoodManager::GetUpgradeAmount() const {
    return FormulaeManager::CalculateFeedLevelUpgradeAmount(foodModel.currentLevel, FoodInitLevelUpgradeAmount());
}

std::optional<TimedUpgrade> FoodManager::GetTimedUpgrade() {
    // The optional is always filled here, which is why the callers below use -> on it without a
    // check.
    return TimedUpgrade{foodModel.isUpgrading, foodModel.UpgradeEndTime, foodModel.currentLevel,
                        maxLevels,           FoodInitialUnlockTime(),   UpgradeImage.get(),
                        UpgradingBG.get(),   btnDisabler.get()};
}

void FoodManager::UpgradeClicked() {
    if (GetTimedUpgrade()->Begin(GetUpgradeAmount()) != UpgradeStart::Started) return;
    // Saved as soon as the upgrade has started, so the record doesn't wait for the next save to
    // reflect it.
    SaveDataParams();
    PlayButtonSound();
}

void FoodManager::CheckIsUpgraded() {
    if (GetTimedUpgrade()->Check()) UpgradeComplete();
}

void FoodManager::DetectTime() {
    if (GetTimedUpgrade()->Shorten()) SaveDataParams();
}

void FoodManager::UpgradeComplete() {
    // Finish decides whether the completion goes ahead; on a refusal the level, the popup and the
    // record stay untouched.
    if (!GetTimedUpgrade()->Finish()) return;
    // The level stops at the top one, with a floor of 1 should maxLevels be set below that. It is
    // raised before ShowLevel and the save, as both work from the new level.
    foodModel.currentLevel = std::min(foodModel.currentLevel + 1, std::max(1, maxLevels));
    if (const DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        if (dialogs->foodUpgradedPopup) dialogs->foodUpgradedPopup->SetActive(true);
    }
    ShowLevel();
    SaveDataParams();
    if (manager) manager->UpdateEarningPerSecond();
    ShowUpgradeButtonForLevel(btnDisabler.get(), foodModel.currentLevel, maxLevels, currLevelText.get());
    EnableIndication(false);
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayUpgradeCompleteSound();
}

void FoodManager::OnUpgradingButtonClick() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->ShowUpgradingPopup(UpgradeImage, foodModel.currentLevel, UpgradeOf::food);
    }
    PlayButtonSound();
}

void FoodManager::UnlockFoodBtn() {
    if (const UnitController* unit = Unit()) {
        if (unit->foodLocked) unit->foodLocked->SetActive(false);
        if (unit->foodUnlocked) unit->foodUnlocked->SetActive(true);
    }
    if (unlockVfx) {
        unlockVfx->SetActive(true);
        // The effect may be gone when the delay ends, so the reference is tested again inside the
        // callback.
        Invoke("HideUnlockVfx", 1.5, [this] {
            if (unlockVfx) unlockVfx->SetActive(false);
        });
    }
    // Start skips this step while the tutorial shows, so here the level's storage and feeders are
    // applied. It runs before FoodUnlocked, so new feeders get their route under the tutorial
    // state as it stands before that call.
    InitializeUpgradesData();
    if (MainTutorialManager* t = MainTutorialManager::Instance.get()) t->FoodUnlocked();
    // The tutorial's fixed charge, taken only when the wallet holds it.
    const CurrencyUnit charge(1.5F, Notations::K);
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
        if (wallet->CompareCurrency(CurrencyUnit(charge)) != CurrencyCompare::less) {
            (void)wallet->SubtractCurrency(CurrencyUnit(charge));
        }
    }
    PlayButtonSound();
}

void FoodManager::HireOneCareTaker() { isStarted = true; }

void FoodManager::UpdateAchievement() {
    if (AchievementsManager* a = AchievementsManager::Instance.get()) {
        a->UpdateAchievementsProgress("Farmer", TruncateToInt(InitialFood() * static_cast<float>(foodModel.currentLevel)));
    }
}

std::optional<FoodModel> FoodManager::LoadDataParams() {
    std::optional<FoodModel> loaded = LoadRecord<FoodModel>(id, IsLoadSkipped(ResetData));
    if (!loaded) return loaded;
    // std::clamp needs a lower bound no greater than the upper one; the floor of 1 ensures that
    // even for a maxLevels of 0.
    const int top = std::max(1, maxLevels);
    if (loaded->currentLevel < 1 || loaded->currentLevel > top) {
        LogMendedValue(id, "currentLevel " + std::to_string(loaded->currentLevel) + " outside 1.." +
                               std::to_string(top));
        loaded->currentLevel = std::clamp(loaded->currentLevel, 1, top);
    }
    // A plain < 0 test is false for NaN, hence the separate test for finite numbers.
    if (!std::isfinite(loaded->currentFood) || loaded->currentFood < 0.0F) {
        LogMendedValue(id, "currentFood is not a stock (set to 0)");
        loaded->currentFood = 0.0F;
    }
    return loaded;
}

void FoodManager::SaveDataParams() { SaveRecord(foodModel, id); }

engine::Routine FoodManager::Produce() {
    // Runs for as long as the machine exists; each pass waits a second.
    for (;;) {
        // Read anew on each pass, so a raised level counts from the next second. With an
        // InitialFood of 1 and level 3, a stock of 9 under a storage of 10 goes to 12 and is cut
        // back to 10.
        const float p = InitialFood() * static_cast<float>(foodModel.currentLevel);
        foodModel.currentFood += p;
        if (foodModel.currentFood >= static_cast<float>(currentStorage)) {
            foodModel.currentFood = static_cast<float>(currentStorage);
        }
        SetText(FoodPerSec, FormatAmountValue(p) + "/Sec");
        SetText(FoodInStock, FormatAmountValue(foodModel.currentFood) + "/" + std::to_string(currentStorage));
        // The upgrade is polled by the production routine, so its end is noticed about a second
        // late at most, and only while this routine runs.
        if (foodModel.isUpgrading) CheckIsUpgraded();
        co_await engine::WaitForSeconds(1.0);
    }
}

void FoodManager::Awake() {
    if (upgradeBtn) btnDisabler = upgradeBtn->GetComponent<BtnDisabler>();
}

void FoodManager::Start() {
    if (std::optional<FoodModel> loaded = LoadDataParams()) {
        foodModel = *loaded;
    } else {
        foodModel = Unit() ? Unit()->InitialFoodModel : FoodModel{};
        // The unit's starting model hasn't passed through LoadDataParams, so its level is brought
        // into range here before the first save.
        foodModel.currentLevel = std::clamp(foodModel.currentLevel, 1, std::max(1, maxLevels));
        SaveDataParams();
    }
    // The storage first: the first production step runs at once and caps the stock by it.
    currentStorage = FoodInitialStorage();
    if (!TutorialShowing()) InitializeUpgradesData();
    // Set here as well because ShowLevel, which normally writes both labels, is skipped during the
    // tutorial.
    SetText(UpgradeAmount, "x" + GetUpgradeAmount().ToDisplayString());
    SetText(currLevelText, "Lvl " + std::to_string(foodModel.currentLevel));
    if (isStarted) StartCoroutine(Produce());
    InvokeRepeating("UpdateAchievement", 10.0, 10.0, [this] { UpdateAchievement(); });
}

// Production doesn't save, so this writes the feed gained or used since the last upgrade step.
void FoodManager::OnDestroy() { SaveDataParams(); }

}  // namespace brindlewick
