/*
 * Drives the tutorial as a chain of delayed calls and player reports. Start queues StartTutorial,
 * and ShowNext then advances tutorialIndex one text at a time, called by the next button or by a
 * finished step. Text 2 leads to StartUnlocking, after which ManagerUnlocked, FoodUnlocked,
 * DeliveryUnlocked and FieldUnlocked must arrive in that order, because PlaceArrow takes the arrow
 * placements in sequence. WarehouseCountSelected and StockAdded follow, and the press after the
 * last text ends in Complete, which stores the result and reloads the scene. Once leaving_ is set,
 * ShowNext and the steps guarded by Running() do nothing.
 */
#include "game/onboarding/main_tutorial_manager.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "engine/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/deep_link_manager.hpp"
#include "game/core/constants_god.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/text_animation.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/rewards/achievements_manager.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {

namespace {

void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}

// Sets interactable only, so a locked button stays on screen; ShowButton switches the whole object
// instead.
void Usable(const engine::Ref<engine::Button>& b, bool usable) {
    if (b) b->interactable = usable;
}

// Without a DeepLinkManager the switch counts as off, which sends Start down the path without a
// tutorial.
bool SwitchOn() {
    const DeepLinkManager* remote = DeepLinkManager::Instance.get();
    return remote && remote->show;
}

// A missing preference store reads like a key never written: 0, so not shown and not funded.
int StoredInt(std::string_view key) {
    const engine::Preferences* prefs = engine::services().prefs;
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void StoreInt(std::string_view key, int value) {
    if (engine::Preferences* prefs = engine::services().prefs) prefs->SetInt(key, value);
}

constexpr const char* kCats = "cat";
constexpr int kStartingCats = 10;

}  // namespace

void MainTutorialManager::Awake() {
    Instance.Register(*this, engine::SharedPolicy::NewestWins);
    // Decided once per scene load. Complete stores 1 before it reloads, so the next instance stays
    // out of the tutorial.
    showingTutorial = StoredInt(ConstantsGod::MAIN_TUTORAIL_SHOWN) == 0 && SwitchOn();
}

void MainTutorialManager::Start() {
    if (!showingTutorial) {
        if (!SwitchOn()) {
            // AddFunds stores FUNDS_ADDED, so the gift is not repeated at the next scene start,
            // nor given to a player the tutorial has already funded.
            if (StoredInt(ConstantsGod::FUNDS_ADDED) != 1) Invoke("AddAnimals", kAnimalsDelay, [this] { AddAnimals(); });
            if (UnitController* unit = UnitController::instance.get()) {
                unit->UnlockBell();
                unit->UnlockDoubler();
            }
        }
        if (tutorialController) tutorialController->SkipTutorial = false;
        return;
    }
    if (tutorialController) tutorialController->SkipTutorial = true;
    if (UnitController* unit = UnitController::instance.get()) unit->ShowingTutorial();
    Show(arrow, true);
    Show(bottomBarBlocker, true);
    Show(storyPopup, true);
    // The arrow waits out of sight until its first placement.
    if (arrow) arrow->SetLocalPosition(arrowDefaultPos);
    Show(arrow, false);
    ShowButton(nextBtn, false);
    Invoke("StartTutorial", startDelay, [this] { StartTutorial(); });
}

// Asked again at each step, so a switch turned off midway stops the hooks. ShowNext does not ask
// it: after Start the texts themselves no longer depend on the switch.
bool MainTutorialManager::Running() const { return showingTutorial && !leaving_ && SwitchOn(); }

// With the default delays of 0.5 s each, the first text begins one second after Start.
void MainTutorialManager::StartTutorial() {
    Invoke("ShowNext", textShowingDelay, [this] { ShowNext(); });
}

// With seven texts, 0 and 1 are each followed by the next button. Text 2 waits for the unlocks,
// and FieldUnlocked calls back here for text 3. The button leads on to text 4, which waits for the
// purchase, and DisableWarehouse calls for text 5. The button then brings text 6, and the press
// after it finds index 7 and completes.
void MainTutorialManager::ShowNext() {
    if (!showingTutorial || leaving_) return;
    if (tutorialIndex >= static_cast<int>(tutorialTexts.size())) {
        Complete(false);
        return;
    }
    switch (tutorialIndex) {
        case 1:
            AddFunds();
            break;
        case 2:
            Invoke("StartUnlocking", kUnlockingDelay, [this] { StartUnlocking(); });
            break;
        case 4:
            Invoke("ShowWarehouse", kShowWarehouseDelay, [this] { ShowWarehouse(); });
            break;
        default:
            break;
    }
    // For a text that waits on the player's action the button stays hidden, as ShowTutorial then
    // passes no object to reveal.
    ShowButton(nextBtn, false);
    const std::string text = tutorialTexts[static_cast<std::size_t>(tutorialIndex)];
    ++tutorialIndex;
    ShowTutorial(text);
}

void MainTutorialManager::ShowTutorial(const std::string& text) {
    if (!storyText) return;
    // ShowNext has already incremented the index, so k is one more than the text's own: 3 and 5,
    // absent here, are texts 2 and 4, which the player leaves by acting and not by the button.
    const int k = tutorialIndex;
    const bool next = k == 1 || k == 2 || k == 4 || k == 6 || k == 7;
    storyText->ShowTextAnimation(text, next && nextBtn ? &nextBtn->gameObject() : nullptr);
}

// Placements 0 to 5 serve the manager, food, delivery, field, count and add-stock anchors. A
// missing arrow or anchor uses up no placement; an index beyond either list is logged and the
// arrow stays where it was.
void MainTutorialManager::PlaceArrow(engine::GameObject* anchor) {
    const auto i = static_cast<std::size_t>(arrowIndex);
    if (!arrow || !anchor) return;
    if (i >= arrowPositions.size() || i >= arrowRotations.size()) {
        engine::log().Error("MainTutorialManager: no arrow placement " + std::to_string(arrowIndex));
        return;
    }
    arrow->SetParent(anchor, false);
    arrow->SetLocalPosition(arrowPositions[i]);
    arrow->SetLocalEulerZ(arrowRotations[i].z);
    ++arrowIndex;
}

void MainTutorialManager::ArrowToNormalParent(bool keepPlace) {
    if (!arrow || !arrowNormalParent) return;
    // A row of the scrolled stock list has no world place the arrow could keep (the scroll is
    // applied where the list is drawn): there it stays under the row's anchor, drawn over the
    // row, which nothing covers.
    if (keepPlace) return;
    arrow->SetParent(arrowNormalParent.get(), false);
    arrow->SetLocalPosition(arrowDefaultPos);
    arrow->SetLocalEulerZ(0.0F);
}

void MainTutorialManager::HoldScroll(const engine::Ref<engine::ScrollRect>& view, float position) {
    if (!view) return;
    view->SetEnabled(true);
    view->SetVerticalNormalizedPosition(position);
    view->SetEnabled(false);  // the player cannot scroll away from the step
}

// Member pointers let the four unlock steps share this code. `done` is null for the first step,
// which has no earlier button to lock. When the tutorial is not running or there is no unit,
// nothing changes, arrowIndex included.
void MainTutorialManager::NextUnlock(bool holdScroll, float scroll, engine::Ref<engine::GameObject> UnitController::*anchor,
                                     engine::Ref<engine::Button> UnitController::*done,
                                     engine::Ref<engine::Button> UnitController::*next) {
    UnitController* unit = UnitController::instance.get();
    if (!Running() || !unit) return;
    if (holdScroll) HoldScroll(unitScrollRect, scroll);
    PlaceArrow((unit->*anchor).get());
    if (done) Usable(unit->*done, false);
    Usable(unit->*next, true);
}

void MainTutorialManager::StartUnlocking() {
    NextUnlock(true, managerScroll, &UnitController::managerParent, nullptr, &UnitController::managerBtn);
    // The arrow has been hidden since Start and appears only now that it has its place at the
    // manager.
    if (Running()) Show(arrow, true);
}

void MainTutorialManager::ManagerUnlocked() {
    NextUnlock(true, machinesScroll, &UnitController::foodParent, &UnitController::managerUnlockedBtn,
               &UnitController::foodBtn);
}

// The view stays where ManagerUnlocked held it, at machinesScroll; the 0.0F is not applied.
void MainTutorialManager::FoodUnlocked() {
    NextUnlock(false, 0.0F, &UnitController::deliveryParent, &UnitController::foodUnlockedBtn,
               &UnitController::deliveryBtn);
}

void MainTutorialManager::DeliveryUnlocked() {
    NextUnlock(true, fieldScroll, &UnitController::fieldParent, &UnitController::deliveryUnlockedBtn,
               &UnitController::field1UnlockBtn);
}

// Ends the unlocks and prepares the warehouse. The arrow already moves to the count anchor but
// stays hidden, and the blocker stays over the counts, until ShowWarehouse releases both after
// text 4 has begun.
void MainTutorialManager::FieldUnlocked() {
    UnitController* unit = UnitController::instance.get();
    if (!Running() || !unit) return;
    Usable(unit->field1Btn, false);
    ArrowToNormalParent(false);
    WarehouseManager* warehouse = WarehouseManager::Instance.get();
    if (warehouse) Show(warehouse->countBlocker, true);
    Invoke("ShowNext", kFieldToWarehouseDelay, [this] { ShowNext(); });
    Invoke("EnableWarehouse", kFieldToWarehouseDelay, [this] { EnableWarehouse(); });
    if (warehouse) PlaceArrow(warehouse->countParent.get());
    Show(arrow, false);
}

void MainTutorialManager::EnableWarehouse() {
    if (!Running()) return;
    // The player gets no way back from here: DisableWarehouse closes the screen after the
    // purchase.
    ShowButton(warehouseBackBtn, false);
    Show(warehouseScreen, true);
    if (storyPopup) storyPopup->SetLocalPosition(warehouseStoryPos);
    HoldScroll(warehouseScrollRect, warehouseScroll);
}

// The screen is already open, through EnableWarehouse. This step frees the count choice and
// reveals the waiting arrow, 1.5 s after text 4 begins.
void MainTutorialManager::ShowWarehouse() {
    if (!Running()) return;
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) Show(warehouse->countBlocker, false);
    ArrowToNormalParent(true);
    Show(arrow, true);
}

void MainTutorialManager::WarehouseCountSelected() {
    if (!Running()) return;
    Show(arrow, false);
    WarehouseManager* warehouse = WarehouseManager::Instance.get();
    if (warehouse) {
        // Blocked again so that a count is chosen once: a second report would ask for placement 6,
        // one past the six.
        Show(warehouse->countBlocker, true);
        PlaceArrow(warehouse->addStockParent.get());
    }
    if (UnitController* unit = UnitController::instance.get()) Usable(unit->field1UnlockBtn, false);
    Invoke("ShowArrow", kArrowDelay, [this] { ShowArrow(); });
}

void MainTutorialManager::ShowArrow() {
    if (!Running()) return;
    Show(arrow, true);
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) Usable(warehouse->addStockBtn, true);
    ArrowToNormalParent(true);
}

void MainTutorialManager::StockAdded() {
    if (!Running()) return;
    Show(arrow, false);
    // Locked at once, because the screen stays open for another 1.25 s and a second purchase would
    // queue DisableWarehouse, and with it ShowNext, twice.
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) Usable(warehouse->addStockBtn, false);
    Invoke("DisableWarehouse", kDisableWarehouseDelay, [this] { DisableWarehouse(); });
}

void MainTutorialManager::DisableWarehouse() {
    if (!Running()) return;
    Show(warehouseScreen, false);
    if (storyPopup) storyPopup->SetLocalPosition(storyPos);
    ShowNext();
    if (nextBtn) nextBtn->SetEnabled(true);
}

void MainTutorialManager::AddFunds() {
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (wallet) {
        const int cash = wallet->GetCash();
        // Holding 3 cash adds 7; holding 25 gives min(-15, 10), which max raises to 0.
        wallet->AddCash(std::max(0, std::min(10 - cash, 10)));
        const CurrencyUnit& coins = *wallet->currencyModel.CurrentAmount;
        // The thousands the wallet holds, read by its notation alone.
        const float thousands = coins.Notation == Notations::s ? coins.Value / 1000.0F : coins.Value;
        // 2500 in notation s is 2.5 thousand, so 3.5 K is added; 4 in notation K adds 2 K.
        const float topUp = std::clamp(6.0F - thousands, 0.0F, 6.0F);
        if (topUp > 0.0F) wallet->AddCurrency(CurrencyUnit(topUp, Notations::K));
    }
    StoreInt(ConstantsGod::FUNDS_ADDED, 1);
}

void MainTutorialManager::AddAnimals() {
    AddFunds();
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) warehouse->AddAnimal(kCats, kStartingCats);
}

void MainTutorialManager::SkipBtn() { Complete(true); }

void MainTutorialManager::Complete(bool buyCats) {
    // One reload, however many presses reach it; nothing to end when no tutorial runs.
    if (leaving_ || !showingTutorial) return;
    leaving_ = true;
    // Skip can come before text 1 has funded the wallet; after that the top-up adds only what is
    // missing.
    if (buyCats) AddFunds();
    StoreInt(ConstantsGod::MAIN_TUTORAIL_SHOWN, 1);
    if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
        achievements->UpdateAchievementsProgress("Learner", 1);
    }
    if (AdsManager* ads = AdsManager::instance.get()) ads->AddEvent(std::string_view("TutorialCompleted"));
    if (buyCats) {
        if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) warehouse->AddAnimal(kCats, kStartingCats);
    }
    // LockTimeScale may have left time at 0, so it is set running before the scene loads.
    world().SetTimeScale(1.0);
    world().LoadScene(gameSceneName);
}

// Lets time run, then has LockTimeScale stop it again after a delay of 2. Neither method asks
// Running().
void MainTutorialManager::UnlockTimeScale() {
    world().SetTimeScale(1.0);
    Invoke("LockTimeScale", 2.0, [this] { LockTimeScale(); });
}

void MainTutorialManager::LockTimeScale() { world().SetTimeScale(0.0); }

}  // namespace brindlewick
