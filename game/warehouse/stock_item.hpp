#pragma once
// One row of the stock screen: the kind's picture, its stock as count/capacity (or "Locked"),
// the x1 / x10 / Max step with its price, and the buy button, disabled when the step does not
// fit. The warehouse builds the rows and refreshes them on every change; the row buys through
// the warehouse. No timers. The Max step is never negative (a count above the capacity gives 0).
// A row with no picture for its kind keeps the picture it was built with. While the row is
// locked its buy button stays covered, whatever the space.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/warehouse/stock_model.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

class StockItem : public engine::Component {
public:
    engine::Ref<engine::Image> animalImg;
    engine::Ref<engine::Text> nameText;  // optional: the kind's name
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> countImgText1;  // both show the current step
    engine::Ref<engine::Text> countImgText2;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> addStockLockedBtn;  // covers the buy button when it cannot be used
    engine::Ref<engine::GameObject> countImg;           // the step marker
    engine::Ref<engine::GameObject> countImgLocked;
    engine::Ref<engine::GameObject> indicator;  // empty-stock marker
    std::vector<engine::Ref<engine::GameObject>> countParents;  // anchors: x1, x10, Max
    BuyCount buyCount = BuyCount::_1;
    StockModel stock;
    // For the main tutorial.
    engine::Ref<engine::Button> addStockBtn;
    engine::Ref<engine::GameObject> countParent;
    engine::Ref<engine::GameObject> addStockParent;
    engine::Ref<engine::GameObject> countBlocker;

    void SetStockValues(const StockModel& data);
    void UpdateStockValues(int count, bool isLocked);
    void UpdateAmount(const std::string& animalName, int count);
    // 1: x1, 2: x10, anything else: Max.
    void SwitchBuyCount(int index);
    void AddAnimal();
    void CheckMaxBtn();
    void TutorialBtn();
    void PlayBtnPressSound();

private:
    void EnableBtn(int n);
    // The disabled-buy overlay and the step marker's disabled look shown, the buy button greyed.
    void ShowBlocked(bool blocked);
    int Capacity() const;  // the kind's capacity as an unlocked kind
    int FreePlaces() const;
};

}  // namespace brindlewick
