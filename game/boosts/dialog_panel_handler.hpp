#pragma once
// The shared popups. Registers only if none is registered; every direct child of its object is
// a popup that DisableOnTutorial closes.
//
// The upgrading popup over one role of the unit shown (progress, remaining time, the cash and
// video shortcuts) and the four finished-upgrade popups the roles' completions show. The
// remaining time is measured on the local wall clock, every frame while open. The shortcuts act
// on UnitController::instance's role of TempupgradeOf, and only while that role is alive and
// upgrading; otherwise they close the popup, charge nothing and do nothing. While the popup
// shows a role whose upgrade is over, the remaining time reads 0:0:0.
//
// The shortage popups (game/boosts/currency_popups.cpp): every coin purchase that finds the
// wallet short calls ShowNoCoinsPopup, which offers by video a stretch of the player's earning
// per second (30 s with up to 2 rooms, 300 s with 3 or 4, 3000 s from 5), paid at the rate of
// the moment 1 s of game time after the video; every cash purchase opens BuyMoreCashPopup,
// whose video pays 2 cash 1 s later. An offer of nothing hides the coins popup's offer.
// WatchAdsPopup is the confirmation every video request opens; its watch button asks the ad
// gateway for the video, and a completion closes it with the popup that asked.
//
// The powerup popup (game/boosts/powerup_popup.cpp) over the shown unit's bell or doubler:
// 2 cash buy 1800 s, a video 900 s; a powerup at its cap, or one the unit does not have, takes
// no payment (its buttons are greyed while it is at the cap). Every frame while open the bar's
// fill is the powerup's counted seconds held within 0..1, and the remaining time is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "game/boosts/upgrade_of.hpp"
#include "game/core/currency_unit.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

enum class RewardedAdsCall : std::int32_t;

class DialogPanelHandler : public engine::Component {
public:
    static inline engine::SharedInstance<DialogPanelHandler> instance;

    engine::Ref<engine::GameObject> BuyMoreCoinPopup;
    engine::Ref<engine::GameObject> BuyMoreCashPopup;
    engine::Ref<engine::GameObject> WatchAdsPopup;  // the rewarded-video confirmation
    engine::Ref<engine::GameObject> UpgradingPopup;
    engine::Ref<engine::Image> UpgradingSlider;
    engine::Ref<engine::Text> UpgradingCash;  // the cash price shown; read back when the player pays
    engine::Ref<engine::Text> RemainingTime;
    engine::Ref<engine::GameObject> foodUpgradedPopup;
    engine::Ref<engine::GameObject> DeliveryUpgradedPopup;
    engine::Ref<engine::GameObject> ManagerUpgradedPopup;
    engine::Ref<engine::GameObject> VetUpgradedPopup;
    bool isUpgradingPopupEnabled = false;
    engine::Ref<engine::Image> TempFillImage;
    UpgradeOf TempupgradeOf = UpgradeOf::delivery;
    engine::TimeSpan time;  // the remaining time of the last frame

    // Shortage popups and the video confirmation; the gateway opens AdsNotAvailablePopup for a
    // priority naming no network.
    engine::Ref<engine::GameObject> AdsNotAvailablePopup;
    engine::Ref<engine::Text> BuyMoreCoinsText;  // "x" + the coins the video would give
    engine::Ref<engine::GameObject> BuyMoreCoinsOffer;  // the offer's amount and video button
    engine::Ref<engine::Button> coinsTabBtn;  // the store's coins tab
    engine::Ref<engine::GameObject> PurchasePopup;
    engine::Ref<engine::Text> PurchaseText;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::GameObject> warehouse;

    // The powerup popup; isBell: it shows the bell, else the doubler.
    engine::Ref<engine::GameObject> PowerupPopup;
    engine::Ref<engine::Image> PowerupSlider;
    bool isPowerupPopupEnabled = false;
    bool isBell = false;
    // Its look for the powerup shown: title, picture, what it does, the time left; the buttons.
    struct PowerupLook {
        std::string title;
        std::string sprite;
        std::string info;
    };
    PowerupLook bellLook;
    PowerupLook doublerLook;
    engine::Ref<engine::Text> PowerupTitle;
    engine::Ref<engine::Image> PowerupIcon;
    engine::Ref<engine::Text> PowerupInfo;
    engine::Ref<engine::Text> PowerupTimer;
    engine::Ref<engine::Button> PowerupCashBtn;
    engine::Ref<engine::Button> PowerupAdBtn;

    // Virtual so tests can stand in for the popup.
    virtual void ShowNoCoinsPopup();
    // What the coins popup's video pays now.
    static CurrencyUnit CoinsReward();
    void WatchVideoForCoins();
    void VideoForCoinsCompleted();
    void WatchVideoForCash();
    void VideoForCashCompleted();
    // The accept button of WatchAdsPopup: the ad gateway's walk for the pending purpose.
    void YesForVideoAds();
    void EnablePurchasePopup(const std::string& Text);
    void OpenCoins();
    // Closes every popup of the panel, and the map and the warehouse screen when asked.
    void DisableOnTutorial(bool hideMap, bool hideWarehouse);

    void ShowPowerupsPopup(bool isbell);
    void HidePowerupsPopup();
    void OnPowerupCashClick();
    void OnPowerupAdClick();
    // Called by the ad gateway once the powerup's video was watched.
    void OnPowerupAdCompleted();

    // The request every video offer makes: the purpose recorded with the ad gateway, then the
    // confirmation opened. False, and nothing opened, without a gateway.
    bool RequestVideo(RewardedAdsCall purpose);
    // A completion closes the confirmation it came through.
    void CloseVideoConfirmation();

    // Opens the popup for one role; finishing now costs min(currentLevel, 5) cash.
    void ShowUpgradingPopup(engine::Ref<engine::Image> FillImage, int currentLevel, UpgradeOf upgradeOf);
    void HideUpgradingPopup();
    // Too little cash opens BuyMoreCashPopup over the upgrading popup; a price that does not
    // read as a whole number of at least 1 changes nothing.
    void OnUpgradingCashClick();
    // Requests a video for `upgrades` through the ad gateway and opens WatchAdsPopup; without
    // a gateway nothing happens.
    void OnUpgradingAdClick();
    // Called by the ad gateway once the video was watched.
    void OnUpgradingAdCompleted();

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshUpgradingPopup();
    void RefreshPowerupPopup();
    void CollectObjectsToDisable();
};

// "Remaining Time: h:m:s": whole days are not shown, no leading zeros, negative once past.
std::string RemainingTimeText(engine::TimeSpan remaining);

}  // namespace brindlewick
