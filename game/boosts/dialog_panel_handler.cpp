#include "game/boosts/dialog_panel_handler.hpp"

#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_shower.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/show.hpp"
#include "game/shell/sound_manager.hpp"

namespace brindlewick {
namespace {

constexpr int kMaxCashPrice = 5;

void PlayButtonSound() {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayBtnPressSound();
}

// The role shown in the popup, only while it is alive and its upgrade still runs.
UpgradeRole* RunningRole(UpgradeOf role) {
    UpgradeRole* r = CurrentUnitRole(role);
    if (!r) return nullptr;
    const std::optional<TimedUpgrade> t = r->GetTimedUpgrade();
    return t && t->isUpgrading ? r : nullptr;
}

// The price text as the game wrote it: digits only, within the int range, at least 1.
std::optional<int> ReadCashPrice(std::string_view s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || s.front() == '-' || value < 1) {
        return std::nullopt;
    }
    return value;
}

struct ShortcutEvents {
    AnalyticsEvents cash, ad;
};
// By UpgradeOf: delivery, food, manager, vet.
constexpr ShortcutEvents kShortcutEvents[] = {
    {AnalyticsEvents::DeliveryUpgradeCash, AnalyticsEvents::DeliveryUpgradeAd},
    {AnalyticsEvents::FoodUpgradeCash, AnalyticsEvents::FoodUpgradeAd},
    {AnalyticsEvents::ManagerUpgradeCash, AnalyticsEvents::ManagerUpgradeAd},
    {AnalyticsEvents::VetUpgradeCash, AnalyticsEvents::VetUpgradeAd},
};

void LogShortcut(UpgradeOf role, AnalyticsEvents ShortcutEvents::*which) {
    const auto i = static_cast<std::size_t>(role);
    if (i < std::size(kShortcutEvents)) LogEvent(kShortcutEvents[i].*which);
}

}  // namespace

std::string RemainingTimeText(engine::TimeSpan remaining) {
    return "Remaining Time: " + std::to_string(remaining.Hours()) + ":" + std::to_string(remaining.Minutes()) + ":" +
           std::to_string(remaining.Seconds());
}

void DialogPanelHandler::ShowUpgradingPopup(engine::Ref<engine::Image> FillImage, int currentLevel,
                                            UpgradeOf upgradeOf) {
    PlayButtonSound();
    if (UpgradingSlider && FillImage) UpgradingSlider->SetFillAmount(FillImage->fillAmount());
    TempFillImage = FillImage;
    TempupgradeOf = upgradeOf;
    if (UpgradingCash) {
        UpgradingCash->text = currentLevel > kMaxCashPrice ? std::to_string(kMaxCashPrice) : std::to_string(currentLevel);
    }
    isUpgradingPopupEnabled = true;
    Show(UpgradingPopup, true);
    // Right away, so the popup never shows the previous role's time for a frame.
    RefreshUpgradingPopup();
}

void DialogPanelHandler::HideUpgradingPopup() {
    TempFillImage.reset();
    isUpgradingPopupEnabled = false;
    Show(UpgradingPopup, false);
}

void DialogPanelHandler::OnUpgradingCashClick() {
    // An upgrade that finished meanwhile is not completed again (that would be a free level).
    UpgradeRole* role = RunningRole(TempupgradeOf);
    if (!role) {
        HideUpgradingPopup();
        return;
    }
    const std::optional<int> cost = UpgradingCash ? ReadCashPrice(UpgradingCash->text) : std::nullopt;
    if (!cost) {
        engine::log().Warning("Upgrading popup: the cash price does not read as a whole number; nothing paid");
        return;
    }
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    if (!wallet) return;
    if (wallet->GetCash() < *cost) {
        Show(BuyMoreCashPopup, true);
        return;
    }
    wallet->AddCash(-*cost);
    const UpgradeOf shown = TempupgradeOf;
    HideUpgradingPopup();
    role->UpgradeComplete();
    LogShortcut(shown, &ShortcutEvents::cash);
}

void DialogPanelHandler::OnUpgradingAdClick() {
    if (!AdsManager::instance) return;
    if (!RunningRole(TempupgradeOf)) {
        HideUpgradingPopup();
        return;
    }
    RequestVideo(RewardedAdsCall::upgrades);
}

void DialogPanelHandler::OnUpgradingAdCompleted() {
    const UpgradeOf shown = TempupgradeOf;
    CloseVideoConfirmation();
    HideUpgradingPopup();
    // The upgrade may have finished while the video played: then the video moves nothing.
    UpgradeRole* role = RunningRole(shown);
    if (!role) return;
    role->DetectTime();
    LogShortcut(shown, &ShortcutEvents::ad);
}

void DialogPanelHandler::Awake() {
    instance.Register(*this, engine::SharedPolicy::OnlyIfNone);
    CollectObjectsToDisable();
}

void DialogPanelHandler::Update() {
    if (isUpgradingPopupEnabled) RefreshUpgradingPopup();
    if (isPowerupPopupEnabled) RefreshPowerupPopup();
}

void DialogPanelHandler::RefreshUpgradingPopup() {
    if (UpgradingSlider && TempFillImage) UpgradingSlider->SetFillAmount(TempFillImage->fillAmount());
    UpgradeRole* role = CurrentUnitRole(TempupgradeOf);
    const std::optional<TimedUpgrade> upgrade = role ? role->GetTimedUpgrade() : std::nullopt;
    // Once the upgrade is over its end time reads as the zero date-time, which is no time left.
    time = upgrade && upgrade->isUpgrading ? upgrade->UpgradeEndTime - TimedUpgrade::Now() : engine::TimeSpan();
    if (RemainingTime) RemainingTime->text = RemainingTimeText(time);
}

}  // namespace brindlewick
