/*
 * Adds, subtracts, scales, compares and prints coin amounts held as a float and a power of 1000.
 * Addition and subtraction first normalise both operands, then bring the lower notation to the
 * higher one with a power of 0.001 before touching the values. The three arithmetic operations
 * check for finite input, keep copies, and put them back if a step overflows. Printing normalises
 * once and leaves the rounding to FormatAmountValue, which works on decimal digits held in an
 * integer.
 */
#include "game/core/currency_unit.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/platform/services.hpp"

namespace brindlewick {

namespace {

std::int32_t N(Notations n) { return static_cast<std::int32_t>(n); }

// 0.001^d as a single-precision power, for the only gaps that are ever rescaled (0 to 3).
// Taken once: a power call per addition costs more than the rest of the addition.
const float kThousandths[4] = {std::pow(0.001f, 0.0f), std::pow(0.001f, 1.0f),
                               std::pow(0.001f, 2.0f), std::pow(0.001f, 3.0f)};

float Thousandths(std::int32_t d) {
    return d >= 0 && d <= 3 ? kThousandths[d] : std::pow(0.001f, static_cast<float>(d));
}

bool Finite(float v) { return std::isfinite(v); }

CurrencyStatus RefuseNotFinite(std::string_view operation) {
    std::string line = "Refused a non-finite coin amount in ";
    line += operation;
    engine::log().Error(line);
    return CurrencyStatus::NotFinite;
}

}  // namespace

void CurrencyUnit::CorrectNotation() {
    std::int32_t n = N(Notation);
    if (Value > 1000.0f) {
        // The notation has no upper clamp, but it must not wrap around.
        if (n < std::numeric_limits<std::int32_t>::max()) {
            // 1500 at `s` becomes 1.5 at `K`; 2,000,000 at `s` becomes 2000 at `K` and needs
            // another call to reach `M`.
            Value = Value / 1000.0f;
            ++n;
        }
    } else if (Value < 1.0f && n > 0) {
        // Zero and negative values also come here, since the test has no lower limit: -5 at `K`
        // becomes -5000 at `s`.
        Value = Value * 1000.0f;
        --n;
    }
    if (n < 0) n = 0;
    Notation = static_cast<Notations>(n);
}

CurrencyCompare CurrencyUnit::CompareCurrencyUnit(CurrencyUnit& unit) {
    CorrectNotation();
    unit.CorrectNotation();
    if (N(Notation) > N(unit.Notation)) return CurrencyCompare::greater;
    if (N(Notation) < N(unit.Notation)) return CurrencyCompare::less;
    return CurrencyCompare::equal;
}

CurrencyStatus CurrencyUnit::AddCurrency(CurrencyUnit& unit) {
    if (!Finite(Value) || !Finite(unit.Value)) return RefuseNotFinite("AddCurrency");
    // Copied before any normalisation, so a rollback restores the exact value and notation the
    // caller passed in.
    const CurrencyUnit savedThis = *this;
    const CurrencyUnit savedUnit = unit;

    CorrectNotation();
    unit.CorrectNotation();
    // The comparison normalises both operands again, so each has had up to two steps by now. The
    // gap d must therefore be taken from the notations after this call.
    const CurrencyCompare c = CompareCurrencyUnit(unit);
    if (c == CurrencyCompare::greater) {
        const std::int32_t d = N(Notation) - N(unit.Notation);
        if (d <= 3) {
            // 5 at `M` plus 200 at `K` has d = 1, so 200 becomes 0.2 and the sum is 5.2 at `M`.
            // The scaled value is written into the argument while its notation stays.
            unit.Value = unit.Value * Thousandths(d);
            Value = Value + unit.Value;
        }
    } else if (c == CurrencyCompare::less) {
        const std::int32_t d = N(unit.Notation) - N(Notation);
        if (d <= 3) {
            const float scaled = Value * Thousandths(d);
            // The mirrored case: 200 at `K` plus 5 at `M` gives 0.2 + 5 = 5.2.
            Value = scaled + unit.Value;
            unit.Value = Value;
        } else {
            Value = unit.Value;
        }
        // Needed by both branches above, because Value is now expressed in the argument's
        // notation.
        Notation = unit.Notation;
    } else {
        Value = Value + unit.Value;
    }
    CorrectNotation();

    // Finite inputs can still overflow: -1e37 at `K` is multiplied by 1000 on its way down and
    // becomes infinite.
    if (!Finite(Value) || !Finite(unit.Value)) {
        *this = savedThis;
        unit = savedUnit;
        return RefuseNotFinite("AddCurrency");
    }
    return CurrencyStatus::Ok;
}

CurrencyStatus CurrencyUnit::SubtractCurrency(CurrencyUnit& unit) {
    if (!Finite(Value) || !Finite(unit.Value)) return RefuseNotFinite("SubtractCurrency");
    const CurrencyUnit savedThis = *this;
    const CurrencyUnit savedUnit = unit;

    CorrectNotation();
    unit.CorrectNotation();
    const CurrencyCompare c = CompareCurrencyUnit(unit);
    if (c == CurrencyCompare::greater) {
        const std::int32_t d = N(Notation) - N(unit.Notation);
        // With a gap above three, nothing is subtracted and the status is still Ok.
        if (d <= 3) {
            unit.Value = unit.Value * Thousandths(d);
            Value = Value - unit.Value;
        }
    } else if (c == CurrencyCompare::less) {
        // Both operands keep the normalisation applied so far; the amounts are unchanged.
        engine::log().Error(kSubtractGreaterMessage);
        // Only notations decide this: 1000 at `s` minus 1 at `K` is refused, since exactly 1000
        // does not step up.
        return CurrencyStatus::SubtractGreater;
    } else {
        // 2 at `K` minus 5 at `K` gives -3, which the normalisation below turns into -3000 at `s`.
        Value = Value - unit.Value;
    }
    CorrectNotation();

    if (!Finite(Value) || !Finite(unit.Value)) {
        *this = savedThis;
        unit = savedUnit;
        return RefuseNotFinite("SubtractCurrency");
    }
    return CurrencyStatus::Ok;
}

CurrencyStatus CurrencyUnit::MultiplyCurrency(float factor) {
    if (!Finite(Value) || !Finite(factor)) return RefuseNotFinite("MultiplyCurrency");
    const CurrencyUnit saved = *this;
    CorrectNotation();
    // The product gets a single step afterwards: 500 at `s` times 10,000 is 5,000,000, which ends
    // as 5000 at `K`.
    Value = Value * factor;
    CorrectNotation();
    if (!Finite(Value)) {
        *this = saved;
        return RefuseNotFinite("MultiplyCurrency");
    }
    return CurrencyStatus::Ok;
}

std::string CurrencyUnit::ToDisplayString() {
    CorrectNotation();
    std::string out = FormatAmountValue(Value);
    if (Notation == Notations::s) return out;
    if (IsNamedNotation(Notation)) {
        out += NotationName(Notation);
    } else {
        // Play never gets here; the power of ten keeps the amount readable and unambiguous.
        out += 'e';
        // Multiplied in 64 bits, because three times a large notation would not fit in 32.
        out += std::to_string(3LL * N(Notation));
    }
    return out;
}

CurrencyCompare CompareCurrency(CurrencyUnit& unit1, CurrencyUnit& unit2) {
    const CurrencyCompare r = unit1.CompareCurrencyUnit(unit2);
    if (r != CurrencyCompare::equal) return unit1.CompareCurrencyUnit(unit2);
    // The values can be compared directly only here, where both notations match.
    if (unit1.Value > unit2.Value) return CurrencyCompare::greater;
    if (unit1.Value < unit2.Value) return CurrencyCompare::less;
    return CurrencyCompare::equal;
}

std::string FormatAmountValue(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // First the float's exact value to 7 significant digits: m in [10^6, 10^7), value =
    // m * 10^(exp - 6). The decimal point is fixed ('.') whatever the locale.
    char buf[32];
    // Six decimals in scientific form give seven digits: 12345.678 is written as 1.234568e+04, so
    // m becomes 1234568 and exp 4.
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                                   std::chars_format::scientific, 6);
    std::uint64_t m = 0;
    for (const char* p = buf; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    int exp = 0;
    const char* e = buf;
    while (e < res.ptr && *e != 'e') ++e;
    // from_chars accepts a minus sign but not a plus, so a plus is skipped first.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exp);

    // Then to tenths, halves away from zero: value * 10 = m * 10^shift.
    const int shift = exp - 5;
    std::string digits;
    if (shift >= 1) {
        digits = std::to_string(m);
        // From a million up there are no tenths left to show: 123456789 has shift 3, so 1234568
        // gets two zeros and reads 123456800.
        digits.append(static_cast<std::size_t>(shift - 1), '0');
    } else {
        std::uint64_t tenths = m;
        if (shift < 0) {
            // Below 0.01 the result always rounds to zero, and stopping here also keeps p small
            // enough for 64 bits.
            if (shift < -7) {
                tenths = 0;
            } else {
                std::uint64_t p = 1;
                for (int i = 0; i < -shift; ++i) p *= 10;
                // For 12345.678, shift is -1 and p is 10: 123456 with remainder 8 rounds up to
                // 123457, shown as 12345.7.
                tenths = m / p + ((m % p) * 2 >= p ? 1 : 0);
            }
        }
        // Returns before the sign is added, so -0.04 reads "0".
        if (tenths == 0) return "0";
        digits = std::to_string(tenths / 10);
        if (tenths % 10 != 0) {
            digits += '.';
            digits += static_cast<char>('0' + tenths % 10);
        }
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace brindlewick
