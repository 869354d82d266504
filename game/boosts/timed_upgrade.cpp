// SCAFFOLD: replaced by the implementation
#include "game/boosts/timed_upgrade.hpp"

namespace brindlewick {

UpgradeStart TimedUpgrade::Begin(const CurrencyUnit& /*price*/) const { return UpgradeStart::AtMaxLevel; }
bool TimedUpgrade::Check() const { return false; }
bool TimedUpgrade::Shorten() const { return false; }
bool TimedUpgrade::Finish() const { return false; }
float TimedUpgrade::Progress(DateTime /*now*/) const { return 0.0F; }
DateTime TimedUpgrade::Now() { return DateTime(); }

UpgradeRole* CurrentUnitRole(UpgradeOf /*role*/) { return nullptr; }

}  // namespace brindlewick
