#pragma once
// The shared popups. This part: the upgrading popup over one role of the unit shown
// (progress, remaining time, the cash and video shortcuts) and the four finished-upgrade
// popups the roles' completions show. The shortage popups' offers come later; ShowNoCoinsPopup
// is what every coin purchase calls when the wallet is short. Registers only if none is
// registered. The remaining time is measured on the local wall clock, every frame while open.
//
// The shortcuts act on UnitController::instance's role of TempupgradeOf, and only while that
// role is alive and upgrading; otherwise they close the popup, charge nothing and do nothing.
// While the popup shows a role whose upgrade is over, the remaining time reads 0:0:0.
// Until the coin offer exists, ShowNoCoinsPopup shows BuyMoreCoinPopup as a plain message.
#include <string>

#include "engine/component.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "game/boosts/upgrade_of.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brindlewick {

class DialogPanelHandler : public engine::Component {
public:
    static inline engine::SharedInstance<DialogPanelHandler> instance;

    engine::Ref<engine::GameObject> BuyMoreCoinPopup;
    engine::Ref<engine::GameObject> BuyMoreCashPopup;
    engine::Ref<engine::GameObject> AdsNotAvailablePopup;  // opened by the ad gateway for a priority naming no network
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

    // Virtual so tests can stand in for the popup.
    virtual void ShowNoCoinsPopup();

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
    // The accept button of WatchAdsPopup: the ad gateway's walk for the pending purpose.
    void YesForVideoAds();

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshUpgradingPopup();
};

// "Remaining Time: h:m:s": whole days are not shown, no leading zeros, negative once past.
std::string RemainingTimeText(engine::TimeSpan remaining);

}  // namespace brindlewick
