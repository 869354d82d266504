/*
 * Keeps the player's coins and cash in one record and passes each change through the same steps:
 * check, change the record, refresh the top bar, float a label, play the sound, request a save.
 * Coins() is the way to the coin amount, creating it if absent. Start replaces the scene's wallet
 * with the stored one, or stores the scene's if none loads. Saves go through pace_, which may hold
 * a change until Update finds it due; pausing, quitting and destruction write what is still held.
 */
#include "game/core/currency_manager.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/services.hpp"
#include "game/boosts/doubler.hpp"
#include "game/core/notations.hpp"
#include "game/core/persisted.hpp"
#include "game/shell/direction_anim.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/ui_handler.hpp"
#include "game/state/unit_controller.hpp"

namespace brindlewick {
namespace {

bool DoublerRunning() {
    const UnitController* unit = UnitController::instance.get();
    if (!unit) return false;
    const Doubler* doubler = unit->doubler.get();
    return doubler && doubler->isEnabled;
}

engine::Text* TextOfChild(engine::GameObject& o, std::size_t index) {
    engine::GameObject* child = o.GetChild(index);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void Animate(engine::GameObject& label, bool up) {
    if (auto* anim = label.GetComponent<DirectionAnim>()) anim->PlayAnimation(up);
}

void PlayEarnings() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayEarningsSound();
}

}  // namespace

// Returns the live amount, not a copy: writing through the reference changes the wallet.
CurrencyUnit& CurrencyManager::Coins() {
    // A record without an amount (a scene that set none) holds zero coins.
    if (!currencyModel.CurrentAmount) currencyModel.CurrentAmount = Obj<CurrencyUnit>::Make();
    return *currencyModel.CurrentAmount;
}

void CurrencyManager::Awake() {
    if (!Instance.Register(*this, engine::SharedPolicy::FirstWins)) return;
    Coins();
}

void CurrencyManager::Start() {
    // An instance that lost the registration in Awake must not load or save, or it could write its
    // own starting wallet to storage.
    if (Instance.get() != this) return;
    if (std::optional<CurrencyModel> loaded = LoadDataParams()) {
        currencyModel = std::move(*loaded);
    } else {
        SaveDataParams();
    }
    // The top bar may have asked for the amounts before they were loaded.
    UpdateCurrencyCash();
}

// Returns the record without installing it; the caller decides whether to replace currencyModel.
// Empty means nothing was loaded and the wallet in hand stands.
std::optional<CurrencyModel> CurrencyManager::LoadDataParams() {
    std::optional<CurrencyModel> loaded = LoadRecord<CurrencyModel>(id, IsLoadSkipped(ResetData));
    // The scene's starting coins (on resume, the coins in hand) stand in for an unusable amount;
    // the cash is kept either way.
    if (loaded) MendLoadedAmount(loaded->CurrentAmount, Coins(), id, "CurrentAmount");
    return loaded;
}

void CurrencyManager::SaveDataParams() {
    // Tells the pacing that a write is happening, so a held change is not written a second time
    // later.
    pace_.Wrote();
    Coins();
    SaveRecord(currencyModel, id);
}

void CurrencyManager::SaveChange() {
    // When the pacing says no, the change is held in memory until Update or OnDestroy writes it.
    if (pace_.Changed(saveInterval)) SaveDataParams();
}

void CurrencyManager::OnDestroy() {
    // Writes only if a change is still held; otherwise the stored record is already current.
    if (pace_.TakeHeld()) SaveDataParams();
}

void CurrencyManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Written without regard to the pacing, since the game may not come back from a pause.
        SaveDataParams();
    } else if (std::optional<CurrencyModel> loaded = LoadDataParams()) {
        currencyModel = std::move(*loaded);
    }
}

void CurrencyManager::OnApplicationQuit() { SaveDataParams(); }

void CurrencyManager::ShowCoinsOnUI() {
    if (UIHandler* ui = UIHandler::Instance.get()) ui->UpdateCurrencyOnUI(Coins().ToDisplayString());
}

void CurrencyManager::UpdateCurrencyCash() {
    if (UIHandler* ui = UIHandler::Instance.get()) {
        ui->UpdateCurrencyOnUI(Coins().ToDisplayString());
        ui->UpdateCashOnUI(currencyModel.CurrentCash);
    }
}

engine::GameObject* CurrencyManager::FloatingLabel(const engine::Template& t,
                                                   const engine::Ref<engine::GameObject>& parent,
                                                   float x) {
    // A missing template or parent costs only the label: callers skip it, and the change to the
    // wallet stands.
    if (!t.build || !parent) return nullptr;
    engine::GameObject* label = Instantiate(t, parent.get());
    if (!label) return nullptr;
    engine::Vector3 p = label->localPosition();
    // Only x is replaced; y and z stay as the template placed them.
    p.x = x;
    label->SetLocalPosition(p);
    return label;
}

bool CurrencyManager::AddCurrency(CurrencyUnit& amount) {
    // Tested first because a NaN gives no meaningful order, so the comparison below could not be
    // relied on to reject it.
    if (!std::isfinite(amount.Value)) {
        engine::log().Warning("AddCurrency refused an amount that is not finite");
        return false;
    }
    // The qualifier is needed: inside the class the plain name finds the member overloads, which
    // hide the free function.
    if (brindlewick::CompareCurrency(amount, CurrencyUnit::Zero()) != CurrencyCompare::greater) return false;
    // Read once, so the amount credited and the look of the label agree.
    const bool doubled = DoublerRunning();
    // The doubling is done on the caller's amount: 5 becomes 10, and 10 is what is added, shown
    // and left with the caller.
    if (doubled && amount.MultiplyCurrency(2.0f) != CurrencyStatus::Ok) {
        engine::log().Warning("AddCurrency refused an amount too large to double");
        return false;
    }
    // Given a copy, so the sum cannot alter the amount that the label and the caller read
    // afterwards.
    if (Coins().AddCurrency(CurrencyUnit(amount)) != CurrencyStatus::Ok) {
        engine::log().Warning("AddCurrency refused an amount whose sum is not finite");
        return false;
    }
    ShowCoinsOnUI();

    if (engine::GameObject* label = FloatingLabel(coinsTemplate, coinsParent, 200.0f)) {
        // One of the two looks is switched on and the other off; the text is the third child.
        if (engine::GameObject* normal = label->GetChild(0)) normal->SetActive(!doubled);
        if (engine::GameObject* twice = label->GetChild(1)) twice->SetActive(doubled);
        if (engine::Text* text = TextOfChild(*label, 2)) text->text = "+" + CurrencyUnit(amount).ToDisplayString();
        Animate(*label, true);
    }
    PlayEarnings();
    SaveChange();
    return true;
}

bool CurrencyManager::SubtractCurrency(const CurrencyUnit& amount) {
    if (!std::isfinite(amount.Value)) {
        engine::log().Warning("SubtractCurrency refused an amount that is not finite");
        return false;
    }
    // Worked on a copy so that a refused subtraction leaves the wallet exactly as it was.
    CurrencyUnit result(Coins());
    const CurrencyStatus status = result.SubtractCurrency(CurrencyUnit(amount));
    // This refusal is kept apart from the non-finite one so that the log tells which happened.
    if (status == CurrencyStatus::SubtractGreater) {
        engine::log().Warning(kSubtractGreaterMessage);
        return false;
    }
    if (status != CurrencyStatus::Ok) {
        engine::log().Warning("SubtractCurrency refused an amount that is not finite");
        return false;
    }
    // A shortfall that the subtraction accepts is not refused: the coins go to zero, and the call
    // still returns true.
    if (result.Value < 0.0f) {
        engine::log().Warning("SubtractCurrency: the price was above the coins held; coins set to 0");
    }
    // Nothing left is zero at `s`, whatever notation the subtraction ended at.
    if (result.Value <= 0.0f) result = CurrencyUnit::Zero();
    // The first write to the wallet in this method; each refusal above has already returned.
    Coins() = result;
    ShowCoinsOnUI();

    if (engine::GameObject* label = FloatingLabel(coinsTemplate, coinsParent, 200.0f)) {
        if (engine::Text* text = TextOfChild(*label, 2)) text->text = "-" + CurrencyUnit(amount).ToDisplayString();
        Animate(*label, false);
    }
    PlayEarnings();
    SaveChange();
    return true;
}

void CurrencyManager::AddCash(int amount) {
    // A zero change shows no label, plays no sound and saves nothing.
    if (amount == 0) return;
    // Added in the wider type, because int overflow is undefined. At 2147483647, adding 5 gives
    // 2147483652, which is cut back to 2147483647.
    const long long sum = static_cast<long long>(currencyModel.CurrentCash) + amount;
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    currencyModel.CurrentCash = static_cast<int>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
    if (UIHandler* ui = UIHandler::Instance.get()) ui->UpdateCashOnUI(currencyModel.CurrentCash);

    if (engine::GameObject* label = FloatingLabel(cashTemplate, cashParent, -110.0f)) {
        if (engine::Text* text = TextOfChild(*label, 1)) {
            // A negative number brings its own sign, so 2 reads "+2" and -2 reads "-2". The label
            // shows the amount asked for, even where the total was cut at a limit.
            text->text = amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
        }
        Animate(*label, amount > 0);
    }
    PlayEarnings();
    SaveChange();
}

CurrencyCompare CurrencyManager::CompareCurrency(CurrencyUnit& unit) {
    // The wallet is the first operand: 3 coins held against a price of 5 gives less.
    return brindlewick::CompareCurrency(Coins(), unit);
}

CurrencyCompare CurrencyManager::CompareCurrency(CurrencyUnit& unit1, CurrencyUnit& unit2) {
    // Without the qualifier this call would pick this same function and recurse without end.
    return brindlewick::CompareCurrency(unit1, unit2);
}

void CurrencyManager::Update() {
    // Polled each frame so that a held change is written even if no further change comes to
    // trigger it.
    if (pace_.Due(saveInterval)) SaveDataParams();
    DeveloperKeys();
}

}  // namespace brindlewick
