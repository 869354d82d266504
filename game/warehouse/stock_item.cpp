// SCAFFOLD: replaced by the implementation
#include "game/warehouse/stock_item.hpp"

namespace brindlewick {

void StockItem::SetStockValues(const StockModel& /*data*/) {}
void StockItem::UpdateStockValues(int /*count*/, bool /*isLocked*/) {}
void StockItem::UpdateAmount(const std::string& /*animalName*/, int /*count*/) {}
void StockItem::SwitchBuyCount(int /*index*/) {}
void StockItem::AddAnimal() {}
void StockItem::CheckMaxBtn() {}
void StockItem::TutorialBtn() {}
void StockItem::PlayBtnPressSound() {}
void StockItem::EnableBtn(int /*n*/) {}

}  // namespace brindlewick
