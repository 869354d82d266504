// SCAFFOLD: replaced by the implementation
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {

int WarehouseManager::GetAnimalIndex(const std::string& /*animalName*/) const { return 0; }
int WarehouseManager::GetAnimalCount(const std::string& /*animalName*/) const { return 0; }
bool WarehouseManager::HasAnimal(const std::string& /*animalName*/) const { return false; }
int WarehouseManager::GetAnimalGrowTime(const std::string& /*animalName*/) const { return 0; }
int WarehouseManager::GetMaxCapacity(const std::string& /*name*/, bool /*isLocked*/) const { return 0; }
CurrencyUnit WarehouseManager::GetPrice(const std::string& /*animalName*/) const { return CurrencyUnit::Zero(); }
void WarehouseManager::AddAnimal(const std::string& /*animalName*/, int /*count*/) {}
void WarehouseManager::AddFreeAnimals(const std::string& /*animalName*/, int /*count*/) {}
void WarehouseManager::GetAnimal(const std::string& /*animalName*/) {}
void WarehouseManager::RemoveAnimals(const std::string& /*animalName*/, int /*count*/) {}
void WarehouseManager::UpdateLockStatus(const std::string& /*animalName*/, bool /*isLocked*/) {}
std::vector<std::string> WarehouseManager::GetUnlockAnimals() const { return {}; }
void WarehouseManager::CheckCountIndicator(const std::string& /*animalName*/) {}
void WarehouseManager::UnlockCat() {}
void WarehouseManager::PlayHornSound() {}
void WarehouseManager::WarehouseOpen() {}
void WarehouseManager::GetDataParams() {}
void WarehouseManager::SaveDataParams() {}

void WarehouseManager::CreateStockScreen() {}
void WarehouseManager::UpdateStockScreen(const std::string& /*animalName*/, bool /*isLocked*/) {}
void WarehouseManager::UpdateBuyAmount(int /*count*/, const std::string& /*animalName*/, engine::Text& /*text*/) const {}
std::string WarehouseManager::GetAnimalImgByName(const std::string& /*name*/) const { return {}; }
int WarehouseManager::GetStockItemIndex(const std::string& /*animalName*/,
                                        const std::vector<engine::Ref<StockItem>>& list) const {
    return static_cast<int>(list.size());
}

void WarehouseManager::Awake() { Instance.Register(*this, engine::SharedPolicy::NewestWins); }
void WarehouseManager::Start() {}

void WarehouseManager::RemoveAnimal(const std::string& /*animalName*/) {}
void WarehouseManager::SubtractAnimals() {}
int WarehouseManager::GetManagerLevel(const std::string& /*animalName*/) const { return 1; }

}  // namespace brindlewick
