/*
 * Keeps one stock row's texts, overlays and buy button in line with its own copy of the kind's
 * data. The warehouse pushes data in through SetStockValues and UpdateStockValues, and capacities,
 * pictures and prices are asked of the shared warehouse. SwitchBuyCount sets the step that
 * AddAnimal later turns into a count. A purchase comes back to the row as a refresh from the
 * warehouse, so the row never changes its own count when buying.
 */
#include "game/warehouse/stock_item.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/show.hpp"
#include "game/onboarding/main_tutorial_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/warehouse/animal_names.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace brindlewick {
namespace {

// Gives the tutorial only while it is being shown, so callers need a single null test.
MainTutorialManager* ShowingTutorial() {
    MainTutorialManager* tutorial = MainTutorialManager::Instance.get();
    return tutorial && tutorial->showingTutorial ? tutorial : nullptr;
}

}  // namespace

int StockItem::Capacity() const {
    const WarehouseManager* warehouse = WarehouseManager::Instance.get();
    return warehouse ? warehouse->GetMaxCapacity(LowerName(stock.animalName), false) : 0;
}

int StockItem::FreePlaces() const { return std::max(0, Capacity() - stock.stockCount); }

void StockItem::SetStockValues(const StockModel& data) {
    stock = data;
    // The data is already stored by now, so a row lacking one of these parts still answers
    // searches by its kind's name.
    if (!animalImg || !countText || !locked) return;
    const WarehouseManager* warehouse = WarehouseManager::Instance.get();
    if (warehouse) {
        if (std::string picture = warehouse->GetAnimalImgByName(stock.animalName); !picture.empty()) {
            animalImg->sprite = std::move(picture);
        }
    }
    if (nameText) nameText->text = stock.animalName;
    const int capacity = warehouse ? warehouse->GetMaxCapacity(LowerName(stock.animalName), stock.isLocked) : 0;
    // Only the row shows the capped count; the stock keeps what it holds.
    stock.stockCount = std::min(stock.stockCount, capacity);
    countText->text = stock.isLocked ? "Locked" : std::to_string(stock.stockCount) + "/" + std::to_string(capacity);
    Show(locked, stock.isLocked);
    ShowBlocked(stock.isLocked);
    if (!stock.isLocked) {
        EnableBtn(1);
        SwitchBuyCount(1);
    }
}

void StockItem::UpdateStockValues(int count, bool isLocked) {
    stock.stockCount = count;
    stock.isLocked = isLocked;
    if (countText) countText->text = std::to_string(count) + "/" + std::to_string(Capacity());
    Show(locked, isLocked);
    // Max asks for just one free place, since it buys whatever fits. With capacity 20 and 12 held,
    // 8 places are free: x10 is blocked, while Max stays open.
    EnableBtn(buyCount == BuyCount::_10 ? 10 : 1);
    // The count behind Max has moved with the stock, so the step is selected again to renew its
    // price.
    if (buyCount == BuyCount::Max) SwitchBuyCount(3);
}

void StockItem::UpdateAmount(const std::string& animalName, int count) {
    const WarehouseManager* warehouse = WarehouseManager::Instance.get();
    if (warehouse && priceText) warehouse->UpdateBuyAmount(count, animalName, *priceText);
}

void StockItem::EnableBtn(int n) { ShowBlocked(stock.isLocked || FreePlaces() < n); }

void StockItem::ShowBlocked(bool blocked) {
    Show(addStockLockedBtn, blocked);
    Show(countImgLocked, blocked);
    // Greyed under its overlay, so nothing but the overlay answers a tap there.
    if (addStockBtn) addStockBtn->interactable = !blocked;
}

void StockItem::SwitchBuyCount(int index) {
    std::size_t anchor = 0;
    std::string label;
    int count = 1;
    int needed = 1;
    if (index == 2) {
        buyCount = BuyCount::_10;
        anchor = 1;
        label = "x10";
        count = needed = 10;
    } else if (index == 1) {
        buyCount = BuyCount::_1;
        label = "x1";
    } else {
        buyCount = BuyCount::Max;
        anchor = 2;
        label = "Max";
        // Only the price uses this count; needed stays 1, so a full stock blocks the button
        // instead of offering a step of zero.
        count = FreePlaces();
    }
    if (countImg && anchor < countParents.size() && countParents[anchor]) {
        countImg->SetParent(countParents[anchor].get(), false);
    }
    if (countImgText1) countImgText1->text = label;
    if (countImgText2) countImgText2->text = label;
    UpdateAmount(stock.animalName, count);
    EnableBtn(needed);
    if (countImg) countImg->SetAnchoredPosition({0.0F, 3.5F});
}

void StockItem::AddAnimal() {
    // The tutorial is told of the press before the purchase is tried, whether or not the purchase
    // then succeeds.
    if (MainTutorialManager* tutorial = ShowingTutorial()) tutorial->StockAdded();
    int count = 1;
    if (buyCount == BuyCount::_10) count = 10;
    if (buyCount == BuyCount::Max) count = FreePlaces();
    if (WarehouseManager* warehouse = WarehouseManager::Instance.get()) warehouse->AddAnimal(stock.animalName, count);
    PlayBtnPressSound();
    LogEvent(AnalyticsEvents::WarehouseAnimalBuy);
}

// Renews the price when the free places may have changed without a new count reaching the row;
// fixed steps cost the same at any stock.
void StockItem::CheckMaxBtn() {
    if (buyCount == BuyCount::Max) SwitchBuyCount(3);
}

void StockItem::TutorialBtn() {
    if (MainTutorialManager* tutorial = ShowingTutorial()) tutorial->WarehouseCountSelected();
}

void StockItem::PlayBtnPressSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayBtnPressSound();
}

}  // namespace brindlewick
