#pragma once
// Result of comparing two coin amounts. `greater` always means the first operand (or the amount
// the operation is called on) is the larger. Values are fixed: callers and logs use them.
#include <cstdint>

namespace brindlewick {

enum class CurrencyCompare : std::int32_t { equal = 0, greater = 1, less = 2 };

}  // namespace brindlewick
