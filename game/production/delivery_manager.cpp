/*
 * Runs a unit's delivery truck and the pickers who fill it. LoadTruck adds and pays for animals
 * until the truck is full and Depart sends it off; Countdown then takes one step a second until
 * Arrive opens it for loading again. InitializingUpgradesData derives capacity, picker count and
 * labels from the level, so it has to run after each change of level. Only deliveryModel is saved:
 * the load is not, and CurrentReturnTime is worked out from the saved remaining time in Start.
 */
#include "game/production/delivery_manager.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/animator.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/boosts/btn_disabler.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/food_manager.hpp"
#include "game/production/manager_controller.hpp"
#include "game/production/picker_girl_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"

namespace brindlewick {
namespace {

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The hour field is always "00".
std::string ReturnTimeText(int remaining) {
    // 125 gives "00:02:05", and so does 3725, because whole hours are cut off by the remainder.
    return "00:" + TwoDigits((remaining / 60) % 60) + ":" + TwoDigits(remaining % 60);
}

bool MainTutorialShowing() {
    const MainTutorialManager* tutorial = MainTutorialManager::Instance.get();
    return tutorial && tutorial->showingTutorial;
}

void Play(void (SoundManager::*effect)()) {
    if (SoundManager* sound = SoundManager::Instance.get()) (sound->*effect)();
}

void Log(AnalyticsEvents e) {
    LogEvent(e);
}

}  // namespace

void DeliveryManager::Awake() {
    // Fetched in Awake because InitializingUpgradesData, called from Start, passes it on to set
    // the upgrade button's state.
    if (upgradeBtn) btnDisabler = upgradeBtn->GetComponent<BtnDisabler>();
}

// Takes the saved model, or the unit's initial one, which is then written at once, and brings the
// scene in line with it. The return count is rebuilt from the model: a wait of 60 with 20
// remaining gives 40. A truck at home was saved with its full wait remaining, which gives 0.
void DeliveryManager::Start() {
    const UnitController* unit = UnitController::instance.get();
    if (std::optional<DeliveryModel> loaded = LoadDataParams()) {
        deliveryModel = *loaded;
        Show(indicationIcon, deliveryModel.indicationEnabled);
    } else {
        if (unit) deliveryModel = unit->InitialDeliveryModel;
        SaveDataParams();
    }
    if (unit) currentCapacity = unit->DeliveryInitialCapacity;
    // While the main tutorial shows, no pickers are made here and the capacity stays at the unit's
    // initial value; UnlockDeliveryBtn makes this call later.
    if (!MainTutorialShowing()) InitializingUpgradesData();
    if (isStarted) {
        if (deliveryModel.isArrived) {
            Show(ReturnTimeGo, false);
            Show(truckFillGo, true);
            SetText(CapacityFilled, LoadText());
        } else {
            if (truckAnim) truckAnim->Play("IdleGone");
            Show(ReturnTimeGo, true);
            Show(truckFillGo, false);
        }
    }
    // Both labels are set here as well because the call above may have been skipped.
    SetText(UpGradeAmount, "x" + GetUpgradeAmount().ToDisplayString());
    SetText(currLevelText, "Lvl " + std::to_string(deliveryModel.currentLevel));
    // Before the routine, whose first step runs at once: a truck that was away counts on from
    // where it was saved instead of starting its whole wait again.
    CurrentReturnTime = deliveryModel.TruckReturnTime - deliveryModel.ReturnRemainingTime;
    if (isStarted) countdown_ = StartCoroutine(Countdown());
}

engine::Routine DeliveryManager::Countdown() {
    // One step a second of game time for as long as the truck runs.
    while (isStarted) {
        CountdownStep();
        co_await engine::WaitForSeconds(1.0);
    }
}

// One second of the truck's life. At home it only keeps the video button off; away it counts
// towards the return, and the step after the count is full brings the truck in.
void DeliveryManager::CountdownStep() {
    if (deliveryModel.isArrived) {
        Show(WatchVideoButton, false);
        isRewardAdButton = false;
    } else {
        AdsShower* ads = AdsShower::Instance.get();
        // isRewardAdButton lets one delayed button start per trip; the first step with the truck
        // home clears it for the next trip.
        if (ads && !isRewardAdButton && ads->isRewardedVideoAvailable()) {
            isRewardAdButton = true;
            StartCoroutine(ShowVideoButtonLater());
        }
        // With a wait of 60 and a count of 40, twenty steps bring the remaining time to 0 and the
        // twenty-first calls Arrive.
        if (CurrentReturnTime < deliveryModel.TruckReturnTime) {
            ++CurrentReturnTime;
            deliveryModel.ReturnRemainingTime = deliveryModel.TruckReturnTime - CurrentReturnTime;
            SetText(ReturnTime, ReturnTimeText(deliveryModel.ReturnRemainingTime));
            // Depart leaves the load at full capacity, so GetSpaceLeft is 0 until this step
            // empties it.
            CurrentTruckfilled = 0;
            SetText(CapacityFilled, LoadText());
        } else {
            Arrive();
        }
    }
    // Checked whether the truck is home or away. This is where a timed upgrade is noticed as
    // finished, so it depends on the countdown running.
    if (deliveryModel.isUpgrading) CheckIsUpgraded();
}

engine::Routine DeliveryManager::ShowVideoButtonLater() {
    co_await engine::WaitForSeconds(4.0);
    // A truck back in the meantime has nothing to hurry.
    if (AdsManager::showad && !deliveryModel.isArrived) Show(WatchVideoButton, true);
}

// Readies the next trip as well as ending this one: the remaining time goes back to the full wait,
// so a game saved with the truck at home loads with a count of 0.
void DeliveryManager::Arrive() {
    CurrentTruckfilled = 0;
    SetText(CapacityFilled, LoadText());
    CurrentReturnTime = 0;
    deliveryModel.ReturnRemainingTime = deliveryModel.TruckReturnTime;
    deliveryModel.isArrived = true;
    SaveChange();
    Show(ReturnTimeGo, false);
    Show(truckFillGo, true);
    if (truckAnim) truckAnim->SetTrigger("Return");
    Play(&SoundManager::PlayTruckMovingSound);
    Show(WatchVideoButton, false);
}

void DeliveryManager::Depart() {
    deliveryModel.isArrived = false;
    if (truckAnim) truckAnim->SetTrigger("Move");
    Play(&SoundManager::PlayTruckMovingSound);
    CurrentReturnTime = 0;
    // Drops anything over the top: 8 loaded plus 5 with a capacity of 10 makes 13, which becomes
    // 10 here. LoadTruck has already paid for all 5.
    CurrentTruckfilled = currentCapacity;
    Show(ReturnTimeGo, true);
    Show(truckFillGo, false);
    SaveChange();
    // Asked for at every departure; the controller drops the request once the hint is done.
    if (TutorialController* tutorial = TutorialController::Instance.get()) tutorial->StartTutorial(2);
}

std::string DeliveryManager::LoadText() const {
    return std::to_string(CurrentTruckfilled) + "/" + std::to_string(currentCapacity);
}

// A level as a part of its maximum: 5 of 20 gives 0.25. A maximum of zero or less gives 0 instead
// of a division by zero. The warning comes once per truck, whichever of the three roles causes it
// first.
float DeliveryManager::LevelShare(int level, int levels, const char* role) {
    if (levels > 0) return static_cast<float>(level) / static_cast<float>(levels);
    if (!shareLogged_) {
        shareLogged_ = true;
        engine::log().Warning(std::string("Truck sale: the ") + role + "'s maxLevels is " + std::to_string(levels) +
                              "; its level adds nothing to the price");
    }
    return 0.0F;
}

// Pays base + base * r * 13.332, where base is the unit's sell amount times value and r is the sum
// of the level shares. Selling 2 at 10 each with shares of 0.25, 0.25 and 0.5 gives a base of 20,
// r = 1, a bonus of about 266.6 and a payment of about 286.6. Without a manager only the truck's
// share counts, since the food machine is reached through the manager. If a currency step fails
// nothing is paid, yet the animals are still loaded and counted for the achievement.
void DeliveryManager::LoadTruck(int value) {
    if (value <= 0) return;
    CurrentTruckfilled += value;
    SetText(CapacityFilled, LoadText());
    if (const UnitController* unit = UnitController::instance.get()) {
        CurrencyUnit base(unit->AnimalSellAmount);
        if (base.MultiplyCurrency(static_cast<float>(value)) == CurrencyStatus::Ok) {
            float r = LevelShare(deliveryModel.currentLevel, maxLevels, "truck");
            if (const ManagerController* m = manager.get()) {
                r += LevelShare(m->currentLevel, m->maxLevels, "manager");
                if (const FoodManager* food = m->foodManager.get()) {
                    r += LevelShare(food->foodModel.currentLevel, food->maxLevels, "food machine");
                }
            }
            // Two copies, because the currency calls change the object they are made on: one
            // becomes the bonus, the other keeps the base to add it to.
            CurrencyUnit bonus(base);
            CurrencyUnit paid(base);
            if (bonus.MultiplyCurrency(r * 13.332F) == CurrencyStatus::Ok &&
                paid.AddCurrency(CurrencyUnit(bonus)) == CurrencyStatus::Ok) {
                if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCurrency(paid);
            }
        }
    }
    if (CurrentTruckfilled >= currentCapacity) Depart();
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        achievements->UpdateAchievementsProgress("Seller", value);
    }
}

int DeliveryManager::GetSpaceLeft() const { return currentCapacity - CurrentTruckfilled; }

// Changes the icon and the model but writes nothing; the flag is stored with the next save, and
// Start shows the icon from it.
void DeliveryManager::IndicationForUpgrade(bool visible) {
    Show(indicationIcon, visible);
    deliveryModel.indicationEnabled = visible;
}

// Makes one picker and gives her a route, an identity and the unit's animal on her boxes. Without
// a usable template nothing is counted.
void DeliveryManager::AddPicker(int currentlevel) {
    if (!pickerTemplate.build) return;
    engine::GameObject* made = Instantiate(pickerTemplate, &gameObject());
    if (!made) return;
    PickerGirlController* picker = made->GetComponent<PickerGirlController>();
    if (!picker) {
        engine::log().Warning("AddPicker: the picker template has no PickerGirlController");
        Destroy(made);
        return;
    }
    pickers.emplace_back(picker);
    if (const ManagerController* m = manager.get()) {
        // During the main tutorial she gets only the first field's waypoint, locked or not, and
        // only if her template brought no route. Otherwise she gets the waypoint of each unlocked
        // field; AddWaypointToPickers can add further ones later.
        if (MainTutorialShowing()) {
            const FieldController* first = m->fields.empty() ? nullptr : m->fields.front().get();
            if (first && first->pickerWaypoint && picker->wayPoints.empty()) {
                picker->wayPoints.push_back(first->pickerWaypoint);
            }
        } else {
            for (const auto& f : m->fields) {
                if (f && !f->isLocked && f->pickerWaypoint) picker->wayPoints.push_back(f->pickerWaypoint);
            }
        }
    }
    // Not lowered when vanished pickers are dropped from the list, so a replacement does not get
    // an id already used.
    ++totalPickersCount;
    picker->id = feederIdPrefix + std::to_string(totalPickersCount);
    made->name = "Picker" + std::to_string(totalPickersCount);
    picker->truckUnitPoint = truckUnitPoint;
    picker->manager = manager;
    picker->UpgradePicker(currentlevel);
    if (truckUnitPoint) made->SetPosition(truckUnitPoint->Position());

    // The template's three box images: first child, its second child, children 0 to 2, the
    // first child of each.
    const UnitController* unit = UnitController::instance.get();
    const std::string sprite = unit ? GetAnimalSprite(unit->animalManaging) : std::string();
    // With no matching picture the template's own box images stay.
    if (sprite.empty()) return;
    // Gives null for a null parent or an index out of range, so the nested lookups below can run
    // on a template of another shape and simply find nothing to paint.
    auto child = [](const engine::GameObject* o, std::size_t i) -> engine::GameObject* {
        return o && i < o->childCount() ? o->GetChild(i) : nullptr;
    };
    const engine::GameObject* basket = child(child(made, 0), 1);
    for (std::size_t i = 0; i < 3; ++i) {
        if (engine::GameObject* image = child(child(basket, i), 0)) {
            if (auto* img = image->GetComponent<engine::Image>()) img->sprite = sprite;
        }
    }
}

void DeliveryManager::AddWaypointToPickers(engine::GameObject& point) {
    // Removes references to destroyed pickers, as the loop below uses each one unchecked.
    std::erase_if(pickers, [](const engine::Ref<PickerGirlController>& p) { return !p; });
    for (const auto& p : pickers) {
        // A point she already walks to (a field unlocked twice) is not added again.
        const auto& route = p->wayPoints;
        if (std::any_of(route.begin(), route.end(), [&point](const auto& w) { return w.get() == &point; })) continue;
        p->wayPoints.emplace_back(point);
        p->pointToMove += 1;
    }
}

// Makes no picker itself; it sets the truck going. The check keeps a single countdown, since two
// would use up the wait at twice the speed.
void DeliveryManager::HirePicker() {
    isStarted = true;
    if (!countdown_.IsRunning()) countdown_ = StartCoroutine(Countdown());
}

// Can be called again at any time: capacity is calculated from the unit's initial value and not
// from the current one, and only missing pickers are added.
void DeliveryManager::InitializingUpgradesData() {
    const UnitController* unit = UnitController::instance.get();
    const int level = deliveryModel.currentLevel;
    if (unit) currentCapacity = FormulaeManager::CalculateTruckCapacity(level, unit->DeliveryInitialCapacity);

    // Dropped before counting, or a destroyed picker would still fill a place and not be replaced.
    std::erase_if(pickers, [](const engine::Ref<PickerGirlController>& p) { return !p; });
    // One picker plus one more for every five levels: levels 1 to 4 want 1, level 5 wants 2, level
    // 12 wants 3.
    const int wanted = level / 5 + 1;
    const int have = static_cast<int>(pickers.size());
    if (wanted > have) {
        const int adding = std::min(wanted - have, maxPicker);
        for (int i = 0; i < adding; ++i) AddPicker(level);
    }
    for (const auto& p : pickers) {
        if (p) p->UpgradePicker(level);
    }

    SetText(UpGradeAmount, "x" + GetUpgradeAmount().ToDisplayString());
    SetText(CapacityFilled, LoadText());
    SetText(currLevelText, "Lvl " + std::to_string(level));
    ShowUpgradeButtonForLevel(btnDisabler.get(), level, maxLevels, currLevelText.get());
}

// Gives both the price on the label and the one UpgradeClicked charges, so the two agree; without
// a unit the initial amount is zero.
CurrencyUnit DeliveryManager::GetUpgradeAmount() const {
    const UnitController* unit = UnitController::instance.get();
    return FormulaeManager::CalculateDeliveryLevelUpgradeAmount(
        deliveryModel.currentLevel, unit ? unit->DeliveryInitLevelUpgradeAmount : CurrencyUnit::Zero());
}

// Built anew for each use from the current level, limits and widgets, so none of its callers works
// with an outdated one. Without a unit the initial unlock time is 15.
std::optional<TimedUpgrade> DeliveryManager::GetTimedUpgrade() {
    const UnitController* unit = UnitController::instance.get();
    return TimedUpgrade{deliveryModel.isUpgrading,
                        deliveryModel.UpgradeEndTime,
                        deliveryModel.currentLevel,
                        maxLevels,
                        unit ? unit->DeliveryInitialUnlockTime : 15,
                        UpgradeImage.get(),
                        UpgradingBG.get(),
                        btnDisabler.get()};
}

void DeliveryManager::UpgradeClicked() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    if (!upgrade || upgrade->Begin(GetUpgradeAmount()) != UpgradeStart::Started) return;
    // Written at once instead of through SaveChange, so a restart finds the upgrade and its end
    // time.
    SaveDataParams();
    Play(&SoundManager::PlayBtnPressSound);
}

void DeliveryManager::OnUpgradingButtonClick() {
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) {
        dialogs->ShowUpgradingPopup(UpgradeImage, deliveryModel.currentLevel, UpgradeOf::delivery);
    }
    Play(&SoundManager::PlayBtnPressSound);
}

void DeliveryManager::CheckIsUpgraded() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    if (upgrade && upgrade->isUpgrading && upgrade->Check()) UpgradeComplete();
}

void DeliveryManager::DetectTime() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    if (upgrade && upgrade->Shorten()) SaveDataParams();
}

// Finish has to agree before anything changes. The level is raised first, since the refresh takes
// capacity, pickers and price from it, and the save and the manager's earnings come after that.
void DeliveryManager::UpgradeComplete() {
    std::optional<TimedUpgrade> upgrade = GetTimedUpgrade();
    if (!upgrade || !upgrade->Finish()) return;
    // Stays at the top level once there: 20 of 20 remains 20. A maxLevels below 1 is treated as 1.
    deliveryModel.currentLevel = std::min(deliveryModel.currentLevel + 1, std::max(1, maxLevels));
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) Show(dialogs->DeliveryUpgradedPopup, true);
    InitializingUpgradesData();
    SaveDataParams();
    if (ManagerController* m = manager.get()) m->UpdateEarningPerSecond();
    IndicationForUpgrade(false);
    Play(&SoundManager::PlayUpgradeCompleteSound);
    Log(AnalyticsEvents::DeliveryUpgradeComplete);
}

void DeliveryManager::CallAdForTruck() {
    // Marks the pending reward as the truck's before the shared dialog opens.
    if (AdsManager* ads = AdsManager::instance.get()) ads->RewardedOfCalled = RewardedAdsCall::Truck;
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) Show(dialogs->WatchAdsPopup, true);
}

void DeliveryManager::VideoForTruckCompleted() {
    // Left open, its accept button would play another video for a request already used up.
    if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->CloseVideoConfirmation();
    Show(WatchVideoButton, false);
    // Does not bring the truck in by itself: a count of 10 out of 60 jumps to 60, and the next
    // countdown step finds the wait over and calls Arrive.
    CurrentReturnTime = deliveryModel.TruckReturnTime;
    Log(AnalyticsEvents::TruckReturnAd);
}

// The unlock goes through whether or not the charge at the end can be taken. The refresh in
// between makes the first picker if Start left that out during the tutorial.
void DeliveryManager::UnlockDeliveryBtn() {
    if (const UnitController* unit = UnitController::instance.get()) {
        Show(unit->deliveryLocked, false);
        Show(unit->deliveryUnlocked, true);
        Show(unit->deliveryTruck, true);
    }
    if (unlockVfx) {
        Show(unlockVfx, true);
        Invoke("HideUnlockVfx", 1.5, [this] { Show(unlockVfx, false); });
    }
    InitializingUpgradesData();
    if (MainTutorialManager* tutorial = MainTutorialManager::Instance.get()) tutorial->DeliveryUnlocked();
    // The tutorial's fixed charge: taken only when the wallet holds it, never driving it below zero.
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
        const CurrencyUnit price(1.5F, Notations::K);
        if (wallet->CompareCurrency(CurrencyUnit(price)) != CurrencyCompare::less) {
            (void)wallet->SubtractCurrency(price);
        }
    }
    Play(&SoundManager::PlayBtnPressSound);
}

// Gives nothing when no record is found or loading is skipped; a record that is found is mended
// before the caller sees it.
std::optional<DeliveryModel> DeliveryManager::LoadDataParams() {
    std::optional<DeliveryModel> loaded = LoadRecord<DeliveryModel>(id, IsLoadSkipped(ResetData));
    if (loaded) MendLoaded(*loaded);
    return loaded;
}

// Brings saved numbers back into range and logs each repair. The order matters: the full wait is
// mended first because it is the upper bound for the remaining time. A wait of -5 with a fallback
// of 60 and 90 remaining ends as 60 and 60.
void DeliveryManager::MendLoaded(DeliveryModel& m) const {
    if (m.TruckReturnTime < 0) {
        const UnitController* unit = UnitController::instance.get();
        const int fallback = std::max(0, unit ? unit->InitialDeliveryModel.TruckReturnTime : 0);
        LogMendedValue(id, "TruckReturnTime " + std::to_string(m.TruckReturnTime) + " is negative; " +
                               std::to_string(fallback) + " is used");
        m.TruckReturnTime = fallback;
    }
    // At least 1, which keeps the clamp's bounds in order; with a top of 20, level 0 becomes 1 and
    // level 25 becomes 20.
    const int top = std::max(1, maxLevels);
    if (m.currentLevel < 1 || m.currentLevel > top) {
        const int level = std::clamp(m.currentLevel, 1, top);
        LogMendedValue(id, "currentLevel " + std::to_string(m.currentLevel) + " is outside 1.." + std::to_string(top) +
                               "; " + std::to_string(level) + " is used");
        m.currentLevel = level;
    }
    if (m.ReturnRemainingTime < 0 || m.ReturnRemainingTime > m.TruckReturnTime) {
        const int remaining = std::clamp(m.ReturnRemainingTime, 0, m.TruckReturnTime);
        LogMendedValue(id, "ReturnRemainingTime " + std::to_string(m.ReturnRemainingTime) + " is outside 0.." +
                               std::to_string(m.TruckReturnTime) + "; " + std::to_string(remaining) + " is used");
        m.ReturnRemainingTime = remaining;
    }
}

void DeliveryManager::SaveDataParams() {
    // Every write from this class passes here, so pace_ also learns of those made outside
    // SaveChange.
    pace_.Wrote();
    SaveRecord(deliveryModel, id);
}

// For the frequent changes, arrivals and departures: writes now if pace_ allows it, otherwise
// Update writes once the save is due.
void DeliveryManager::SaveChange() {
    if (pace_.Changed(saveInterval)) SaveDataParams();
}

void DeliveryManager::Update() {
    if (pace_.Due(saveInterval)) SaveDataParams();
}

// On return the model is read back, but CurrentReturnTime is kept, and the next step away
// recalculates the remaining time from it.
void DeliveryManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveDataParams();
    } else if (std::optional<DeliveryModel> loaded = LoadDataParams()) {
        deliveryModel = *loaded;
    }
}

void DeliveryManager::OnApplicationQuit() { SaveDataParams(); }

// Stores what SaveChange may still be holding back when the object goes.
void DeliveryManager::OnDestroy() { SaveDataParams(); }

// The first picture whose name contains the lower-cased animal name wins, so the order of
// animalImgs decides when several match: "Cow" finds "cow_box". An empty result means no match.
std::string DeliveryManager::GetAnimalSprite(const std::string& name) const {
    const std::string wanted = LowerName(name);
    for (const std::string& picture : animalImgs) {
        if (NameContains(picture, wanted)) return picture;
    }
    return {};
}

}  // namespace brindlewick
