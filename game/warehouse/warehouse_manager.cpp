/*
 * Owns the stock of every animal kind: loads and mends it, sells into it, draws from it and shows
 * it on the stock screen. Awake loads the record, Start schedules the rows and a one-second tick,
 * and later changes go through an entry of the stock, a paced save and a refresh of the rows.
 * Kinds are found by lower-case substring, and a kind's position in the stock also selects its
 * grow time and price, so these lists must keep the same order. Capacity depends on the level of
 * the kind's manager, read from the live unit or from its save record.
 */
#include "game/warehouse/warehouse_manager.hpp"

#include <algorithm>
#include <optional>

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/boosts/dialog_panel_handler.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/tutorial_controller.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/animal_names.hpp"
#include "game/warehouse/stock_item.hpp"

namespace brindlewick {
namespace {

using StockList = NetList<Obj<WarehouseAnimalsModel>>;

// The position of the first entry whose name contains `animalName`; past the end when none.
template <class List, class NameOf>
std::size_t FindKind(const List& list, const std::string& animalName, NameOf nameOf) {
    const std::string part = LowerName(animalName);
    // The first match wins, so order matters when one name contains another: a search for "cat"
    // stops at "Wildcat" if that stands earlier in the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (NameContains(nameOf(list[i]), part)) return i;
    }
    return list.size();
}

ManagerController* CurrentManager() {
    UnitController* unit = UnitController::instance.get();
    return unit ? unit->managerController.get() : nullptr;
}

}  // namespace

// ---- life ------------------------------------------------------------------------------------

void WarehouseManager::Awake() {
    Instance.Register(*this, engine::SharedPolicy::NewestWins);
    // Cleared before the load, because GetDataParams may return without setting a stock, as it
    // does for an empty id.
    stock = WarehouseModel{};
    stockList.clear();
    separateStockList.clear();
    GetDataParams();
}

void WarehouseManager::Start() {
    timePassed = 0;
    animalsRemoved.clear();
    // Keys are lower-case here because SubtractAnimals looks its counters up by the lower-case
    // name.
    for (const auto& kind : animalsInGame) animalsRemoved[LowerName(kind.animalName.str())] = 0;
    Invoke("CreateStockScreen", 0.5, [this] { CreateStockScreen(); });
    InvokeRepeating("SubtractAnimals", 1.0, 1.0, [this] { SubtractAnimals(); });
}

// ---- persistence -----------------------------------------------------------------------------

WarehouseModel WarehouseManager::EditorStock() const {
    std::vector<Obj<WarehouseAnimalsModel>> kinds;
    kinds.reserve(animalsInGame.size());
    // The order of animalsInGame is kept, as prices and grow times are picked by position in the
    // stock.
    for (const auto& kind : animalsInGame) kinds.push_back(Obj<WarehouseAnimalsModel>::Make(kind));
    WarehouseModel model;
    model.animalStock = Obj<StockList>::Make(StockList::FromCollection(std::move(kinds)));
    return model;
}

void WarehouseManager::GetDataParams() {
    if (id.empty()) return;
    std::optional<WarehouseModel> loaded = LoadRecord<WarehouseModel>(id, false);
    // Only the list is replaced. When the game has kinds, the new list passes through the mending
    // below and reaches the record at the next save, not here.
    if (loaded && (resetData || UIHandler::DeveloperOverride)) loaded->animalStock = EditorStock().animalStock;
    if (!loaded || !loaded->animalStock || loaded->animalStock->empty()) {
        // A new game: the editor's counts and locks are the stock.
        stock = EditorStock();
        SaveDataParams();
        return;
    }
    // Mended before it becomes the stock, so the lookups do not meet negative counts or gaps.
    MendLoadedStock(*loaded);
    stock = std::move(*loaded);
}

void WarehouseManager::MendLoadedStock(WarehouseModel& model) const {
    StockList& list = *model.animalStock;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            if (i < animalsInGame.size()) {
                // Put in at the same position, so the entries after it keep matching their prices
                // and grow times.
                list.Set(i, Obj<WarehouseAnimalsModel>::Make(animalsInGame[i]));
                LogMendedValue(id, "animalStock[" + std::to_string(i) + "] is missing; the game's entry is used");
            }
            continue;
        }
        if (list[i]->count < 0) {
            LogMendedValue(id, "animalStock[" + std::to_string(i) + "].count " + std::to_string(list[i]->count) +
                                   " is negative; 0 is used");
            list[i]->count = 0;
        }
    }
    // Missing entries are dropped only past the game's list, where nothing can replace them.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i]) list.RemoveAt(i);
    }
    if (list.size() < animalsInGame.size()) {
        LogMendedValue(id, "animalStock holds " + std::to_string(list.size()) + " of " +
                               std::to_string(animalsInGame.size()) + " kinds; the game's entries are added");
        // Starts at the first position the record lacks: a record of 3 kinds in a game of 5 gains
        // entries 3 and 4, and the saved counts stay untouched.
        for (std::size_t i = list.size(); i < animalsInGame.size(); ++i) {
            list.Add(Obj<WarehouseAnimalsModel>::Make(animalsInGame[i]));
        }
    }
}

void WarehouseManager::SaveDataParams() {
    // Called at every change but writes only when the pacing allows it; a write put off is picked
    // up by Update, or by WriteHeld on pause, quit or destruction.
    if (pace_.Changed(saveInterval)) SaveRecord(stock, id);
}

void WarehouseManager::WriteHeld() {
    if (pace_.TakeHeld()) SaveRecord(stock, id);
}

void WarehouseManager::Update() {
    if (pace_.Due(saveInterval)) SaveRecord(stock, id);
}

void WarehouseManager::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without any quit call, so a held write cannot wait for
    // one.
    if (paused) WriteHeld();
}

void WarehouseManager::OnApplicationQuit() { WriteHeld(); }

void WarehouseManager::OnDestroy() { WriteHeld(); }

// ---- lookups ---------------------------------------------------------------------------------

int WarehouseManager::GetAnimalIndex(const std::string& animalName) const {
    // Not a usable position: callers must test that the list exists before they index with the
    // result.
    if (!stock.animalStock) return 1;
    const StockList& list = *stock.animalStock;
    const std::size_t i = FindKind(list, animalName, [](const Obj<WarehouseAnimalsModel>& e) {
        // A gap in the list gives an empty name, which no search matches.
        return e ? std::string_view(e->animalName.str()) : std::string_view();
    });
    // One past the end position: in a list of 6 a missing kind gives 7. Callers compare the result
    // with the size rather than look for a negative number.
    return i < list.size() ? static_cast<int>(i) : static_cast<int>(list.size()) + 1;
}

// The entry is the stock's own object, not a copy, so the changes made through this pointer are
// what gets saved and shown.
WarehouseAnimalsModel* WarehouseManager::Entry(const std::string& animalName) const {
    if (!stock.animalStock) return nullptr;
    const int i = GetAnimalIndex(animalName);
    const StockList& list = *stock.animalStock;
    return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

int WarehouseManager::GetAnimalCount(const std::string& animalName) const {
    const WarehouseAnimalsModel* entry = Entry(animalName);
    return entry ? entry->count : 0;
}

bool WarehouseManager::HasAnimal(const std::string& animalName) const { return GetAnimalCount(animalName) > 0; }

int WarehouseManager::GetAnimalGrowTime(const std::string& animalName) const {
    // Entry rules out a missing list first, for which the index would be a misleading 1.
    if (!Entry(animalName)) return 0;
    const auto i = static_cast<std::size_t>(GetAnimalIndex(animalName));
    return i < growTime.size() ? growTime[i] : 0;
}

int WarehouseManager::InitCapacity(const std::string& animalName) const {
    const std::size_t i = FindKind(animalsInGame, animalName, [](const WarehouseAnimalsModel& k) {
        return std::string_view(k.animalName.str());
    });
    // The first capacity comes from the game's list, not from the record, so a new value there
    // also applies to existing saves.
    return i < animalsInGame.size() ? animalsInGame[i].initCapacity : 0;
}

int WarehouseManager::GetManagerLevel(const std::string& animalName) const {
    const std::string key = ManagerSaveKey(animalName);
    // The shown unit's manager writes its level at every change: its record is what it holds.
    if (const UnitController* unit = UnitController::instance.get()) {
        if (const ManagerController* live = unit->managerController.get(); live && live->id == key) {
            return std::max(1, live->currentLevel);
        }
    }
    const void* folder = engine::services().data;
    // A level read once is reused while both the key's change stamp and the data service stay the
    // same. Capacities are asked for at every row refresh and purchase, and this spares a load
    // each time; dropping either test could return the level of an older record or of another save
    // folder.
    const std::uint64_t stamp = SaveData::ChangeStamp(key);
    if (const auto known = managerLevels_.find(key);
        known != managerLevels_.end() && known->second.stamp == stamp && known->second.folder == folder) {
        return known->second.level;
    }
    // A kind without a manager record counts as level 1.
    const std::optional<ManagerModel> record = SaveData::Load<ManagerModel>(key);
    // A level below 1 counts as the first: the record's own manager mends it when it loads.
    const int level = record ? std::max(1, record->currentLevel) : 1;
    // The stamp is taken again after the load, so a load that moved it would not make this entry
    // stale at once.
    managerLevels_[key] = KnownLevel{level, SaveData::ChangeStamp(key), folder};
    return level;
}

int WarehouseManager::GetMaxCapacity(const std::string& name, bool isLocked) const {
    const int initial = InitCapacity(name);
    // A locked kind does not depend on its manager, so no level is looked up for it.
    if (isLocked) return initial;
    return FormulaeManager::CalculateMaxStockSpace(GetManagerLevel(name), initial);
}

int WarehouseManager::FreePlaces(const WarehouseAnimalsModel& entry) const {
    // By the entry's own lock: a locked kind holds its first capacity, as the rows show it.
    return std::max(0, GetMaxCapacity(entry.animalName.str(), entry.isLocked) - entry.count);
}

CurrencyUnit WarehouseManager::UnitPrice(const std::string& animalName) const {
    if (!Entry(animalName)) return CurrencyUnit::Zero();
    const auto i = static_cast<std::size_t>(GetAnimalIndex(animalName));
    if (i >= initPrices.size()) return CurrencyUnit::Zero();
    CurrencyUnit price = initPrices[i];
    // One animal costs a tenth of the listed price: a listed 150 gives 15 each, and the x10 step
    // comes to 150 again.
    price.MultiplyCurrency(0.1F);
    return price;
}

StockItem* WarehouseManager::MainRow(const std::string& animalName) const {
    // Lower-cased here because GetStockItemIndex expects it and folds only the names of the rows.
    const auto i = static_cast<std::size_t>(GetStockItemIndex(LowerName(animalName), stockList));
    return i < stockList.size() ? stockList[i].get() : nullptr;
}

CurrencyUnit WarehouseManager::GetPrice(const std::string& animalName) const {
    CurrencyUnit price = UnitPrice(animalName);
    // Stays 1 while the main screen has no row for the kind, as before the rows are built.
    int step = 1;
    if (const StockItem* row = MainRow(animalName)) {
        switch (row->buyCount) {
            case BuyCount::_1: step = 1; break;
            case BuyCount::_10: step = 10; break;
            case BuyCount::Max:
                if (const WarehouseAnimalsModel* entry = Entry(animalName)) {
                    // With capacity 20 and 12 held the step is 8; a count above the capacity gives
                    // 0 and so a price of zero.
                    step = std::max(0, GetMaxCapacity(animalName, entry->isLocked) - entry->count);
                }
                break;
        }
    }
    price.MultiplyCurrency(static_cast<float>(step));
    return price;
}

std::vector<std::string> WarehouseManager::GetUnlockAnimals() const {
    std::vector<std::string> names;
    if (!stock.animalStock) return names;
    for (const auto& entry : *stock.animalStock) {
        if (entry && !entry->isLocked) names.push_back(entry->animalName.str());
    }
    return names;
}

// ---- stock changes ---------------------------------------------------------------------------

void WarehouseManager::AddAnimal(const std::string& animalName, int count) {
    WarehouseAnimalsModel* entry = Entry(animalName);
    if (!entry) return;  // no such kind: nothing to buy, nothing charged
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    const CurrencyUnit price = GetPrice(animalName);
    // The wallet is tested before the space, so too little money brings up the popup even when the
    // stock is full.
    if (wallet->CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) {
        if (DialogPanelHandler* dialogs = DialogPanelHandler::instance.get()) dialogs->ShowNoCoinsPopup();
        return;
    }
    // A full stock takes nothing and so is charged nothing; a partly fitting step pays in full.
    const int added = std::min(count, FreePlaces(*entry));
    if (added <= 0) return;
    // Charged before anything is added, so a refused payment leaves the stock as it was.
    if (!wallet->SubtractCurrency(CurrencyUnit(price))) return;
    AddToStock(*entry, animalName, added);
    // Raised last, when the stock has been changed and the rows refreshed, so listeners see the
    // result of the purchase.
    onAnimalsBought.Invoke("animals bought", this);
}

void WarehouseManager::AddFreeAnimals(const std::string& animalName, int count) {
    WarehouseAnimalsModel* entry = Entry(animalName);
    if (!entry) return;
    // The same limit as for bought animals, but without the wallet or the onAnimalsBought event.
    const int added = std::min(count, FreePlaces(*entry));
    if (added <= 0) return;
    AddToStock(*entry, animalName, added);
}

void WarehouseManager::AddToStock(WarehouseAnimalsModel& entry, const std::string& animalName, int count) {
    entry.count += count;
    // Runs after the count has gone up, so the manager can find the new animals. The rows are
    // refreshed later and read the count afresh, so they show whatever stands after this call.
    if (ManagerController* manager = CurrentManager()) manager->CheckAndPutAnimals();
    SaveDataParams();
    UpdateStockScreen(animalName, entry.isLocked);
    Show(indicator, false);
    if (StockItem* row = MainRow(animalName)) Show(row->indicator, false);
}

void WarehouseManager::GetAnimal(const std::string& animalName) {
    RemoveAnimal(animalName);
    // Checked even when nothing could be removed, so asking an empty stock for an animal also
    // brings up the marker.
    CheckCountIndicator(animalName);
}

void WarehouseManager::RemoveAnimal(const std::string& animalName) {
    WarehouseAnimalsModel* entry = Entry(animalName);
    if (!entry || entry->count <= 0) return;
    entry->count -= 1;
    UpdateStockScreen(animalName, entry->isLocked);
    SaveDataParams();
    if (ManagerController* manager = CurrentManager()) manager->UpdateEarningPerSecond();
}

void WarehouseManager::RemoveAnimals(const std::string& animalName, int count) {
    if (WarehouseAnimalsModel* entry = Entry(animalName)) {
        // Takes no more than is held: 8 asked of 5 removes 5, and a negative request removes none.
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds are reversed.
        entry->count -= std::clamp(count, 0, std::max(0, entry->count));
        UpdateStockScreen(animalName, entry->isLocked);
    }
    SaveDataParams();
}

void WarehouseManager::UpdateLockStatus(const std::string& animalName, bool isLocked) {
    if (WarehouseAnimalsModel* entry = Entry(animalName)) {
        entry->isLocked = isLocked;
        UpdateStockScreen(animalName, isLocked);
    }
    SaveDataParams();
}

// The other unlocked rooms eat one animal per grow time while this one is shown.
void WarehouseManager::SubtractAnimals() {
    ++timePassed;
    const GameStateController* state = GameStateController::instance.get();
    // Room numbers are compared with positions in animalsInGame. Without a game state the -1
    // matches none, and no kind is skipped.
    const int shown = state ? state->gameStateModel.currentRoomNo : -1;
    for (std::size_t i = 0; i < animalsInGame.size(); ++i) {
        if (static_cast<int>(i) == shown) continue;
        const std::string name = LowerName(animalsInGame[i].animalName.str());
        // One search of the stock for the entry and its grow time, as Entry and GetAnimalGrowTime
        // would each make.
        const int at = stock.animalStock ? GetAnimalIndex(name) : -1;
        const WarehouseAnimalsModel* entry =
            at >= 0 && at < static_cast<int>(stock.animalStock->size()) ? (*stock.animalStock)[static_cast<std::size_t>(at)].get() : nullptr;
        if (!entry || entry->isLocked) continue;
        const int g = static_cast<std::size_t>(at) < growTime.size() ? growTime[static_cast<std::size_t>(at)] : 0;
        // How many animals should have gone since Start: at a grow time of 30, 95 ticks give 3. A
        // grow time of 0 makes none due.
        const int due = g > 0 ? timePassed / g : 0;
        int& removed = animalsRemoved[name];
        // At most one animal goes per tick. If 3 are due and 1 has been counted, the next two
        // ticks take one each, which is also how a kind catches up after its room was shown.
        if (due - removed > 0) {
            GetAnimal(name);
            removed += 1;  // counted even when the stock was empty
        }
    }
}

// ---- the empty-stock marker ------------------------------------------------------------------

void WarehouseManager::CheckCountIndicator(const std::string& animalName) {
    const std::string key = LowerName(animalName);
    // One check per kind at a time: a second one would only repeat the wait, and kinds are told
    // apart by lower-case name.
    if (key.empty() || countChecks_[key].IsRunning()) return;
    countChecks_[key] = StartCoroutine(CountIndicatorRoutine(key));
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// would be left pointing at the caller's finished string.
engine::Routine WarehouseManager::CountIndicatorRoutine(std::string animalName) {
    // Until the rows exist the check repeats every frame; once they do, a kind without a row
    // on the main screen ends it (it would never find one).
    while (true) {
        // Waiting first also matters during CreateStockScreen, which starts the check before it
        // has added the row to stockList.
        co_await engine::NextFrame();
        // Looked up again after every wait, since the stock may have changed in between; a kind
        // refilled or locked meanwhile ends the check.
        const WarehouseAnimalsModel* entry = Entry(animalName);
        if (!entry || entry->count > 0 || entry->isLocked) co_return;
        Show(indicator, true);
        if (TutorialController* tutorial = TutorialController::Instance.get()) tutorial->StartTutorial(4);
        if (StockItem* row = MainRow(animalName)) {
            Show(row->indicator, true);
            co_return;
        }
        if (isStockLoaded) co_return;
    }
}

// ---- bound in the scene ----------------------------------------------------------------------

void WarehouseManager::UnlockCat() {
    UnitController* unit = UnitController::instance.get();
    if (!unit || !unit->isTutorialUnit) return;
    if (FieldController* field = unit->field1.get()) field->UnlockField(false);
}

void WarehouseManager::PlayHornSound() {
    Invoke("PlayHornSound", 1.0, [] {
        if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayLifterHornSound();
    });
}

void WarehouseManager::WarehouseOpen() {
    LogEvent(AnalyticsEvents::WarehouseOpen);
}

// ---- the stock screen ------------------------------------------------------------------------

void WarehouseManager::CreateStockScreen() {
    // Builds once. Without a stock list the flag stays unset, and so do the rows.
    if (isStockLoaded || !stock.animalStock) return;
    const StockList& list = *stock.animalStock;
    for (const StockScreen& screen : stockScreens) {
        if (!screen.stockPanel) continue;
        const bool main = screen.category == AnimalCategory::All;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const WarehouseAnimalsModel* entry = list[i].get();
            // The All tab takes every entry, while the other tabs take those of their own
            // category, so a kind can have one row on each.
            if (!entry || (!main && entry->category != screen.category)) continue;
            engine::GameObject* made = Instantiate(stockItemTemplate, screen.stockPanel.get());
            StockItem* row = made ? made->GetComponentInChildren<StockItem>(true) : nullptr;
            if (!row) {
                // A template without a StockItem would leave an object in the panel that no
                // refresh reaches.
                if (made) Destroy(made);
                continue;
            }
            const std::string& name = entry->animalName.str();
            made->name += "_" + name;  // rows are told apart by their kind
            const StockModel model{name, entry->count, entry->isLocked};
            if (!entry->isLocked) CheckCountIndicator(name);
            row->SetStockValues(model);
            row->UpdateAmount(name, 1);
            // The manager's own tutorial objects are those of the first kind's main row;
            // UnitController disables this buy button when the tutorial starts.
            if (main && i == 0) {
                addStockBtn = row->addStockBtn;
                addStockParent = row->addStockParent;
                countParent = row->countParent;
                countBlocker = row->countBlocker;
            }
            (main ? stockList : separateStockList).emplace_back(row);
        }
    }
    // Set after all rows are in their lists: UpdateStockScreen ignores changes until then, and a
    // waiting marker check takes a missing row as final from here on.
    isStockLoaded = true;
}

void WarehouseManager::UpdateStockScreen(const std::string& animalName, bool isLocked) {
    if (!isStockLoaded) return;
    const std::string key = LowerName(animalName);
    // Read from the stock instead of being passed in, so callers must change the entry before they
    // call.
    const int count = GetAnimalCount(animalName);
    for (auto* rows : {&stockList, &separateStockList}) {
        // Only the first matching row of each list is refreshed, which covers the main tab and the
        // category tab.
        const auto i = static_cast<std::size_t>(GetStockItemIndex(key, *rows));
        if (i < rows->size()) {
            if (StockItem* row = (*rows)[i].get()) row->UpdateStockValues(count, isLocked);
        }
    }
}

void WarehouseManager::UpdateBuyAmount(int count, const std::string& animalName, engine::Text& text) const {
    CurrencyUnit price = UnitPrice(animalName);
    price.MultiplyCurrency(static_cast<float>(std::max(0, count)));
    text.text = "x" + price.ToDisplayString();
}

std::string WarehouseManager::GetAnimalImgByName(const std::string& name) const {
    const std::string part = LowerName(name);
    for (const std::string& picture : animalImgs) {
        // The first picture whose name contains the kind's name is used; the empty result tells
        // the row to keep the picture it has.
        if (NameContains(picture, part)) return picture;
    }
    return {};
}

int WarehouseManager::GetStockItemIndex(const std::string& animalName,
                                        const std::vector<engine::Ref<StockItem>>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const StockItem* row = list[i].get();
        // Here animalName must already be lower-case, as only the row's name is folded; a capital
        // letter in it would match nothing.
        if (row && NameContains(row->stock.animalName, animalName)) return static_cast<int>(i);
    }
    return static_cast<int>(list.size());
}

}  // namespace brindlewick
