#pragma once
// A coin amount: a single-precision mantissa `Value` times 1000^`Notation`.
//
// Amounts have reference semantics. Every operation normalises the amount it is called on and,
// in place, its argument (one step each time, never a loop), so an lvalue argument comes back
// normalised or rescaled while the amount it stands for is unchanged. Callers that keep using an
// amount pass a copy: `wallet.AddCurrency(CurrencyUnit(price))` binds the rvalue overloads.
// All arithmetic is 32-bit float, each step rounded on its own (no fused multiply-add), because
// saved balances and shown prices depend on the exact bits.
// Add, subtract and multiply refuse non-finite inputs (and results) and leave both amounts as
// they were; subtracting an amount of higher notation fails and keeps only the normalisation.
#include <string>
#include <string_view>

#include "game/core/currency_compare.hpp"
#include "game/core/notations.hpp"

namespace brindlewick {

// Outcome of an arithmetic operation on an amount.
enum class CurrencyStatus {
    Ok,
    SubtractGreater,  // the argument has the higher notation; nothing was subtracted
    NotFinite,        // an input or the result was NaN or infinite; nothing was changed
};

// Logged when a subtraction fails; the wording is the game's own and logs are matched on it.
inline constexpr std::string_view kSubtractGreaterMessage =
    "Substracting Greater Currency is Not Possible";

class CurrencyUnit {
public:
    float Value = 0.0f;
    Notations Notation = Notations::s;

    // 0 at `s`; save files build records this way before filling the fields in.
    CurrencyUnit() = default;
    // Takes both as given, without normalising (a negative notation is mended by the first step).
    CurrencyUnit(float val, Notations Not) : Value(val), Notation(Not) {}
    CurrencyUnit(const CurrencyUnit&) = default;
    CurrencyUnit& operator=(const CurrencyUnit&) = default;

    static CurrencyUnit Zero() { return CurrencyUnit(0.0f, Notations::s); }

    // One normalisation step: above 1000 goes one notation up; below 1 goes one down while above
    // `s`; 1000 itself and fractions at `s` stay. A negative notation then becomes `s`.
    void CorrectNotation();

    // Notation-only comparison after one step on each: 5K against 999K is `equal`.
    CurrencyCompare CompareCurrencyUnit(CurrencyUnit& unit);
    CurrencyCompare CompareCurrencyUnit(CurrencyUnit&& unit) { return CompareCurrencyUnit(unit); }

    // this += unit. An addend more than three notations below the other is dropped.
    CurrencyStatus AddCurrency(CurrencyUnit& unit);
    CurrencyStatus AddCurrency(CurrencyUnit&& unit) { return AddCurrency(unit); }

    // this -= unit. At equal notation the values are not checked: the result may be negative,
    // so callers that need a non-negative balance compare first.
    [[nodiscard]] CurrencyStatus SubtractCurrency(CurrencyUnit& unit);
    [[nodiscard]] CurrencyStatus SubtractCurrency(CurrencyUnit&& unit) {
        return SubtractCurrency(unit);
    }

    // this *= factor, normalising before and after.
    CurrencyStatus MultiplyCurrency(float factor);

    // Normalises one step (in place), then the value in "0.#" form followed by the suffix, none
    // for `s`: 12.3K, 1.5aM, 1000bQ. Beyond `fQ` the suffix is "e" and the power of ten
    // (1.5 at notation 40 shows 1.5e120).
    std::string ToDisplayString();

    // Same representation (not the same amount: 1000 at `s` and 1 at `K` differ).
    bool operator==(const CurrencyUnit&) const = default;
};

// The full comparison every price check uses. When the notations differ after one step each,
// a second notation-only pass decides, which can answer `equal` (2,000,000 at `s` against
// 1.5 at `M`); at equal notations the values decide. Both operands are normalised in place.
CurrencyCompare CompareCurrency(CurrencyUnit& unit1, CurrencyUnit& unit2);
inline CurrencyCompare CompareCurrency(CurrencyUnit&& unit1, CurrencyUnit&& unit2) {
    return CompareCurrency(unit1, unit2);
}
inline CurrencyCompare CompareCurrency(CurrencyUnit& unit1, CurrencyUnit&& unit2) {
    return CompareCurrency(unit1, unit2);
}
inline CurrencyCompare CompareCurrency(CurrencyUnit&& unit1, CurrencyUnit& unit2) {
    return CompareCurrency(unit1, unit2);
}

// A float in the "0.#" form: rounded to 7 significant digits, then to at most one decimal,
// halves away from zero; no trailing zero, no thousands separator, always '.'; "-" only when
// the rounded number is not zero. NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string FormatAmountValue(float value);

}  // namespace brindlewick
