#pragma once
// The shared animal stock of every room: one entry per kind, bought with coins within a
// capacity that grows with that kind's manager level (read from its saved manager record, and
// read again once the record changes; the shown unit's manager holds what its record says), drawn by the managers' placements, and, for the other unlocked rooms, drawn once
// per grow time in the background (every second of game time). It builds the stock screen's
// rows 0.5 s after it starts and refreshes them on every change. The newest instance wins.
// Persisted (WarehouseModel, loaded at creation); a loaded list shorter than the game's is
// completed from animalsInGame, and a negative count is raised to 0 with one log line.
// Kinds are found by case-insensitive substring; an unknown kind has grow time 0 and is never
// charged for. A purchase that cannot fit charges nothing; the Max step never goes negative.
// A locked kind is filled (bought or given) only up to its first capacity.
// At most one empty-stock check per kind is pending, and it stops once the rows exist.
// A category screen lists only the kinds of its own category; a kind of no tab's category has a
// row on the main screen only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/shared_instance.hpp"
#include "engine/signal.hpp"
#include "engine/world.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/paced_save.hpp"
#include "game/core/save/records.hpp"
#include "game/warehouse/stock_model.hpp"
#include "game/warehouse/stock_screen.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brindlewick {

class StockItem;

class WarehouseManager : public IdHolder, public ISave {
public:
    using AnimalCategory = brindlewick::AnimalCategory;
    using BuyCount = brindlewick::BuyCount;

    static inline engine::SharedInstance<WarehouseManager> Instance;

    // One entry per kind, in room order: entry i is the animal of room i.
    std::vector<WarehouseAnimalsModel> animalsInGame;
    std::vector<CurrencyUnit> initPrices;  // base price by kind; one animal costs a tenth
    std::vector<int> growTime;             // seconds, by kind
    WarehouseModel stock;
    std::vector<std::string> animalImgs;  // picture names
    std::vector<StockScreen> stockScreens;
    std::vector<engine::Ref<StockItem>> stockList;          // main screen rows, in stock order
    std::vector<engine::Ref<StockItem>> separateStockList;  // category screen rows
    engine::Template stockItemTemplate;  // one row
    engine::Ref<engine::GameObject> indicator;  // the warehouse button's empty-stock marker
    // The first main-screen row's, for the main tutorial (it locks the buy button).
    engine::Ref<engine::Button> addStockBtn;
    engine::Ref<engine::GameObject> addStockParent;
    engine::Ref<engine::GameObject> countParent;
    engine::Ref<engine::GameObject> countBlocker;
    int timePassed = 0;  // seconds since the warehouse started
    std::map<std::string, int> animalsRemoved;  // background draws by lower-case name
    bool resetData = false;
    bool isStockLoaded = false;  // the rows exist
    // Every draw changes the stock: its writes are paced to one per this many real seconds
    // (PacedSave); 0 writes every change at once.
    double saveInterval = 0.0;
    // After every paid purchase that added animals (the screen's decor drives its truck from it).
    engine::Signal<> onAnimalsBought;

    int GetAnimalIndex(const std::string& animalName) const;  // past the end: no such animal
    int GetAnimalCount(const std::string& animalName) const;
    bool HasAnimal(const std::string& animalName) const;
    int GetAnimalGrowTime(const std::string& animalName) const;
    int GetMaxCapacity(const std::string& name, bool isLocked) const;
    CurrencyUnit GetPrice(const std::string& animalName) const;
    void AddAnimal(const std::string& animalName, int count);
    void AddFreeAnimals(const std::string& animalName, int count);
    void GetAnimal(const std::string& animalName);
    void RemoveAnimals(const std::string& animalName, int count);
    void UpdateLockStatus(const std::string& animalName, bool isLocked);
    std::vector<std::string> GetUnlockAnimals() const;
    // Virtual so tests can stand in for the check.
    virtual void CheckCountIndicator(const std::string& animalName);
    void UnlockCat();
    void PlayHornSound();
    void WarehouseOpen();
    void GetDataParams() override;
    void SaveDataParams() override;

    // The stock screen.
    void CreateStockScreen();
    void UpdateStockScreen(const std::string& animalName, bool isLocked);
    void UpdateBuyAmount(int count, const std::string& animalName, engine::Text& text) const;
    // The first picture name containing name (case-insensitive); empty when none.
    std::string GetAnimalImgByName(const std::string& name) const;
    // The list's length when no row matches.
    int GetStockItemIndex(const std::string& animalName, const std::vector<engine::Ref<StockItem>>& list) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void WriteHeld();  // a change that waits for its turn, written now
    void RemoveAnimal(const std::string& animalName);
    void SubtractAnimals();
    int GetManagerLevel(const std::string& animalName) const;

    // The stock entry of a kind, or nullptr for no such animal.
    WarehouseAnimalsModel* Entry(const std::string& animalName) const;
    // initCapacity from the game's list; 0 for a kind it does not have.
    int InitCapacity(const std::string& animalName) const;
    // One animal's price: a tenth of the kind's base price (0 for an unknown kind).
    CurrencyUnit UnitPrice(const std::string& animalName) const;
    // Places left below the kind's capacity at its manager level; 0 for a count at or above it.
    int FreePlaces(const WarehouseAnimalsModel& entry) const;
    StockItem* MainRow(const std::string& animalName) const;  // the kind's row on the main screen
    void AddToStock(WarehouseAnimalsModel& entry, const std::string& animalName, int count);
    // Mends a loaded stock list in place, one log line per mended value.
    void MendLoadedStock(WarehouseModel& model) const;
    WarehouseModel EditorStock() const;
    engine::Routine CountIndicatorRoutine(std::string animalName);

    std::map<std::string, engine::RoutineHandle> countChecks_;  // one pending check per kind
    // The other rooms' manager levels as their records held them: every draw asks for them.
    struct KnownLevel {
        int level = 1;
        std::uint64_t stamp = 0;  // the record's SaveData::ChangeStamp when read
        const void* folder = nullptr;  // the data folder it was read from
    };
    mutable std::map<std::string, KnownLevel, std::less<>> managerLevels_;
    PacedSave pace_;
};

}  // namespace brindlewick
