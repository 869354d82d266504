#include "app/strategy.hpp"

#include <charconv>
#include <vector>

#include "app/scene_tree.hpp"
#include "engine/game_object.hpp"
#include "engine/object_path.hpp"
#include "engine/platform/random.hpp"
#include "engine/world.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/boosts/upgrade_of.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/formulae_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace app {

namespace {

class Idle final : public Strategy {
public:
    std::string Next(const engine::World&) override { return ""; }
};

class RandomTaps final : public Strategy {
public:
    // Its own numbers, apart from the game's: a replayed script draws none.
    explicit RandomTaps(std::uint64_t seed) : random_(seed ^ 0x6d6f6e6b6579ULL) {}

    std::string Next(const engine::World& world) override {
        std::string lines;
        if (started_) {
            std::vector<std::string> tappable;
            engine::ForEachObjectPath(world, [&tappable](const engine::GameObject& o, const std::string& path) {
                if (TapStateOf(o) == TapState::Tappable) tappable.push_back(path);
            });
            if (!tappable.empty()) lines += "tap " + tappable[random_.NextBelow(tappable.size())] + "\n";
        }
        started_ = true;
        // Tenths of a second, written exactly, so the replay waits as long.
        const auto tenths = static_cast<int>(10 + random_.NextBelow(51));
        lines += "wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\n";
        return lines;
    }

private:
    engine::SeededRandom random_;
    bool started_ = false;
};

// The first steps of the player model of data/README.md, in the room shown: the stock bought up
// again once it falls below a quarter, every timed role upgrading when it can be paid for (the
// manager first), the next field opened as soon as the manager allows, then the cheapest field
// level. It looks every two game seconds and taps only what it can pay for. Not yet: the next
// room, the vet, rewards, chests, videos, the cap of half the coins on upgrades.
class Greedy final : public Strategy {
public:
    std::string Next(const engine::World& world) override {
        using namespace brindlewick;
        const UnitController* unit = UnitController::instance.get();
        const ManagerController* manager = unit ? unit->managerController.get() : nullptr;
        if (!unit || !manager || !CurrencyManager::Instance) return kLook;
        const std::string room = "Canvas/RoomView/RoomContainer/Room_" + unit->animalManaging + "/";
        if (restocking_) return Restock(world, unit->animalManaging);

        // Stock first: a room without animals earns nothing.
        if (StockLow(unit->animalManaging) && Affordable(AnimalPrice(unit->animalManaging))) {
            restocking_ = true;
            return "tap Canvas/BottomBar/Buttons/WarehouseButton\nwait 0.5\n";
        }
        const auto tap = [&](const std::string& path, const CurrencyUnit& price) -> std::optional<std::string> {
            if (!Affordable(price) || !Tappable(world, room + path)) return std::nullopt;
            return "tap " + room + path + "\n" + std::string(kLook);
        };
        const struct {
            UpgradeOf role;
            const char* path;
            CurrencyUnit (*price)(int, const CurrencyUnit&);
            CurrencyUnit initial;
        } roles[] = {
            {UpgradeOf::manager, "Offices/Manager/Unlocked/ManagerBtn",
             FormulaeManager::CalculateManagerLevelUpgradeAmount, unit->ManagerInitLevelUpgradeAmount},
            {UpgradeOf::food, "Machines/FoodMachine/Unlocked/FoodMachineBtn",
             FormulaeManager::CalculateFeedLevelUpgradeAmount, unit->FoodInitLevelUpgradeAmount},
            {UpgradeOf::delivery, "Machines/Truck/Unlocked/TruckBtn",
             FormulaeManager::CalculateDeliveryLevelUpgradeAmount, unit->DeliveryInitLevelUpgradeAmount},
        };
        for (const auto& r : roles) {
            UpgradeRole* role = CurrentUnitRole(r.role);
            const std::optional<TimedUpgrade> upgrade = role ? role->GetTimedUpgrade() : std::nullopt;
            if (!upgrade || upgrade->isUpgrading || upgrade->level >= upgrade->maxLevels) continue;
            if (auto lines = tap(r.path, r.price(upgrade->level, r.initial))) return *lines;
        }
        // The next field, as soon as the manager allows it.
        for (const auto& field : manager->fields) {
            if (!field || !field->isLocked) continue;
            const auto n = static_cast<std::size_t>(field->fieldNo - 1);
            if (field->CanFieldUnlock() && n < unit->FeildUnlockAmount.size()) {
                const std::string path = "Fields/Field" + std::to_string(field->fieldNo) + "/Locked/UnlockBtn";
                if (auto lines = tap(path, unit->FeildUnlockAmount[n])) return *lines;
            }
            break;
        }
        if (auto lines = CheapestField(*unit, *manager, tap)) return *lines;
        return kLook;
    }

private:
    static constexpr const char* kLook = "wait 2\n";
    static constexpr const char* kRows = "Canvas/WarehouseScreen/Panel/Page_All/Rows/Row_";

    template <class Tap>
    static std::optional<std::string> CheapestField(const brindlewick::UnitController& unit,
                                                    const brindlewick::ManagerController& manager, Tap& tap) {
        const brindlewick::FieldController* cheapest = nullptr;
        brindlewick::CurrencyUnit best;
        for (const auto& field : manager.fields) {
            if (!field || field->isLocked || field->maxAnimalsAllowed >= field->maxLevels) continue;
            const auto n = static_cast<std::size_t>(field->fieldNo - 1);
            if (n >= unit.FeildInitLevelUpgradeAmount.size()) continue;
            brindlewick::CurrencyUnit price = brindlewick::FormulaeManager::CalculateFieldLevelUpgradeAmount(
                field->maxAnimalsAllowed, unit.FeildInitLevelUpgradeAmount[n]);
            using brindlewick::CurrencyCompare;
            if (!cheapest || brindlewick::CurrencyManager::CompareCurrency(price, best) == CurrencyCompare::less) {
                cheapest = field.get();
                best = price;
            }
        }
        if (!cheapest) return std::nullopt;
        return tap("Fields/Field" + std::to_string(cheapest->fieldNo) + "/Plates/Bottom/UpgradeBtn", best);
    }

    static bool StockLow(const std::string& kind) {
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        if (!warehouse || !warehouse->isStockLoaded) return false;
        return warehouse->GetAnimalCount(kind) * 4 < warehouse->GetMaxCapacity(kind, false);
    }

    static brindlewick::CurrencyUnit AnimalPrice(const std::string& kind) {
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        const auto i = static_cast<std::size_t>(warehouse->GetAnimalIndex(kind));
        brindlewick::CurrencyUnit price = i < warehouse->initPrices.size() ? warehouse->initPrices[i]
                                                                           : brindlewick::CurrencyUnit::Zero();
        price.MultiplyCurrency(0.1F);  // one animal
        return price;
    }

    // The warehouse is open: the largest step of the kind's row that can be paid, bought, and
    // the screen closed.
    std::string Restock(const engine::World& world, const std::string& kind) {
        restocking_ = false;
        const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
        const int missing = warehouse->GetMaxCapacity(kind, false) - warehouse->GetAnimalCount(kind);
        const std::string row = kRows + kind + "/";
        std::string lines;
        const std::pair<const char*, int> steps[] = {{"Max", missing}, {"X10", 10}, {"X1", 1}};
        for (const auto& [step, count] : steps) {
            if (count > missing || count < 1) continue;
            brindlewick::CurrencyUnit price = AnimalPrice(kind);
            price.MultiplyCurrency(static_cast<float>(count));
            if (!Affordable(price) || !Tappable(world, row + "Steps/" + step)) continue;
            lines += "tap " + row + "Steps/" + step + "\n";
            break;
        }
        if (!lines.empty()) lines += "tap " + row + "BuyHolder/Buy\n";
        if (Tappable(world, "Canvas/WarehouseScreen/Panel/Close")) lines += "tap Canvas/WarehouseScreen/Panel/Close\n";
        return lines + std::string(kLook);
    }

    static bool Affordable(const brindlewick::CurrencyUnit& price) {
        return brindlewick::CurrencyManager::Instance->CompareCurrency(brindlewick::CurrencyUnit(price)) !=
               brindlewick::CurrencyCompare::less;
    }
    static bool Tappable(const engine::World& world, const std::string& path) {
        engine::Result<engine::ObjectPath> parsed = engine::ParseObjectPath(path);
        if (!parsed) return false;
        engine::Result<engine::GameObject*> found = engine::FindByPath(world, *parsed);
        return found && TapStateOf(**found) == TapState::Tappable;
    }

    bool restocking_ = false;
};

}  // namespace

std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::uint64_t seed) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "random") return std::make_unique<RandomTaps>(seed);
    if (name == "greedy") return std::make_unique<Greedy>();
    return nullptr;
}

}  // namespace app
