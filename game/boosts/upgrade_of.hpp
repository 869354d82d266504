#pragma once
// The four roles of a unit that level up by a timed upgrade.
#include <cstdint>

namespace brindlewick {

enum class UpgradeOf : std::int32_t { delivery = 0, food = 1, manager = 2, vet = 3 };

}  // namespace brindlewick
