#pragma once
// The wallet: coins (a CurrencyUnit) and cash (a whole number). Every purchase and income goes
// through it; each change refreshes the top bar, floats a label with the amount, plays the
// earnings sound and saves at once. The first instance wins; a later one removes its object.
//
// Price checks compare first and pay after, each with a copy of the price, because comparing
// and arithmetic normalise their arguments in place:
//     if (wallet.CompareCurrency(CurrencyUnit(price)) == CurrencyCompare::less) -> no-coins popup
//     else if (wallet.SubtractCurrency(CurrencyUnit(price))) -> go on with the purchase
// SubtractCurrency refuses (false, logged, nothing changed) an amount of higher notation or a
// non-finite one; callers go on only on true. Coins never go below zero: a subtraction that
// would leave less sets them to 0 and logs a warning. AddCash saturates at the int range.
// AddCurrency doubles its argument in place while the doubler runs, so the caller sees the
// amount actually credited.
#include <optional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/core/currency_unit.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/paced_save.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

class CurrencyManager : public IdHolder {
public:
    static inline engine::SharedInstance<CurrencyManager> Instance;

    // The wallet; the scene's value is the starting wallet of a new game.
    CurrencyModel currencyModel{Obj<CurrencyUnit>::Make(), 0};
    bool ResetData = false;
    // Coins change at every sale: their writes are paced to one per this many real seconds
    // (PacedSave); 0 writes every change at once.
    double saveInterval = 0.0;

    // Floating labels: coins (children: normal look, doubled look, text) and cash (its second
    // child is the text), each created under its parent.
    engine::Template coinsTemplate;
    engine::Ref<engine::GameObject> coinsParent;
    engine::Template cashTemplate;
    engine::Ref<engine::GameObject> cashParent;

    // Developer tools (game/shell/developer_tools.cpp, built only with BW_DEV_TOOLS): the chest
    // display shown on the U key and the developer panel's three inputs.
    engine::Template chest1;
    engine::Ref<engine::GameObject> chestParent;
    engine::Ref<engine::InputField> value;
    engine::Ref<engine::InputField> notation;
    engine::Ref<engine::InputField> cash;

    // False when nothing was added: not above zero, or not finite.
    bool AddCurrency(CurrencyUnit& amount);
    bool AddCurrency(CurrencyUnit&& amount) { return AddCurrency(amount); }
    [[nodiscard]] bool SubtractCurrency(const CurrencyUnit& amount);
    void AddCash(int amount);
    int GetCash() const { return currencyModel.CurrentCash; }

    // The wallet's coins against unit (normalising both in place); `less`: cannot afford.
    CurrencyCompare CompareCurrency(CurrencyUnit& unit);
    CurrencyCompare CompareCurrency(CurrencyUnit&& unit) { return CompareCurrency(unit); }
    static CurrencyCompare CompareCurrency(CurrencyUnit& unit1, CurrencyUnit& unit2);

    // Pushes both amounts to the top bar.
    void UpdateCurrencyCash();

    std::optional<CurrencyModel> LoadDataParams();
    void SaveDataParams();  // now, with any change held

    // Developer panel: adds the coins and cash typed into its inputs (empty reads as 0). Input
    // that does not parse, a non-finite value, a notation outside 0..34 or cash outside the
    // int range changes nothing and is logged. Defined only in developer builds.
    void AddTest();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SaveChange();
    // The U key's test chest in developer builds; nothing in a release.
    void DeveloperKeys();
    CurrencyUnit& Coins();
    engine::GameObject* FloatingLabel(const engine::Template& t, const engine::Ref<engine::GameObject>& parent, float x);
    void ShowCoinsOnUI();

    PacedSave pace_;
};

}  // namespace brindlewick
