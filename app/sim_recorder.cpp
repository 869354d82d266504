/*
 * Turns polled game state into a run's record by comparing each look with the one before and
 * noting the differences. Frame adds up the wallet's rises and samples once a minute, while Second
 * compares rooms, the shown room's roles and fields, and stock, and hands what it finds to Buy,
 * which measures the wait. The last look is kept in members, so Launched has to follow a restart
 * to stop comparisons across it. Away comes before that Launched, because it prices the absence
 * from the play history that Launched clears. Finish closes open upgrade spans and adds a last
 * sample if one is due.
 */
#include "app/sim_recorder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/boosts/timed_upgrade.hpp"
#include "game/boosts/upgrade_of.hpp"
#include "game/core/currency_manager.hpp"
#include "game/production/field_controller.hpp"
#include "game/production/manager_controller.hpp"
#include "game/state/game_state_controller.hpp"
#include "game/state/unit_controller.hpp"
#include "game/warehouse/warehouse_manager.hpp"

namespace app {

namespace {

constexpr double kSampleSeconds = 60.0;
// Read after the game's own half second and a frame or two, once the offer is made.
constexpr double kOfferReadSeconds = 1.5;

// An empty result means there is no wallet to read, which Frame must tell apart from zero coins:
// taking it for zero would count the whole balance as income on the next reading.
std::optional<double> Coins() {
    const brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get();
    if (!wallet || !wallet->currencyModel.CurrentAmount) return std::nullopt;
    return PlainCoins(*wallet->currencyModel.CurrentAmount);
}

const brindlewick::GameStateModel* State() {
    const brindlewick::GameStateController* state = brindlewick::GameStateController::instance.get();
    return state ? &state->gameStateModel : nullptr;
}

// Falls back to a name such as "room 7" when the warehouse is absent or the index is out of its
// range, so an unlock can still be recorded.
std::string KindOf(int room) {
    const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
    if (!warehouse || room < 0 || static_cast<std::size_t>(room) >= warehouse->animalsInGame.size()) {
        return "room " + std::to_string(room);
    }
    return warehouse->animalsInGame[static_cast<std::size_t>(room)].animalName.str();
}

// The record's names for the four roles, in UpgradeOf's order.
constexpr const char* kRoleNames[] = {"truck", "food", "manager", "vet"};

}  // namespace

// Notation counts powers of 1000: a Value of 5.5 with Notation 2 gives 5.5 × 1000², or 5,500,000.
double PlainCoins(const brindlewick::CurrencyUnit& c) {
    return static_cast<double>(c.Value) * std::pow(1000.0, static_cast<double>(c.Notation));
}

// With looks from 0 to 1000 s and an absence of 600 s, the window starts at 700 s, 300 s of play
// are measured, and their coins are doubled. With looks from 0 to 100 s the window would start
// before the launch, so the count starts at 10 s and covers 90 s.
double PlayedEarning(const std::vector<std::pair<double, double>>& takenBySecond, double seconds) {
    if (takenBySecond.empty() || seconds <= 0.0) return 0.0;
    const auto& [endAt, endTaken] = takenBySecond.back();
    const double from = endAt - kRateWindowSeconds;
    const double settled = takenBySecond.front().first + kLaunchSettleSeconds;
    const auto first = std::find_if(takenBySecond.begin(), takenBySecond.end(),
                                    [&](const auto& p) { return p.first + 1e-9 >= std::max(from, settled); });
    // No look after the settling time, or just the last one, leaves no stretch to measure, and the
    // division below would be by zero.
    if (first == takenBySecond.end() || first->first >= endAt) return 0.0;
    const double played = endAt - first->first;
    return (endTaken - first->second) * (seconds / played);
}

void SimRecorder::Launched(double gameSeconds) {
    // With no earlier balance the next Frame just sets a baseline, so the balance loaded at launch
    // is not counted as coins taken.
    lastCoins_.reset();
    seen_ = false;  // upgrades running across the absence go on with their spans
    roomsSeen_ = false;
    launchedAt_ = gameSeconds;
    takenBySecond_.clear();
    stocks_.clear();
}

void SimRecorder::Frame(double gameSeconds) {
    const std::optional<double> coins = Coins();
    // A fall in the balance is spending and leaves taken_ alone, so taken_ does not go down.
    if (coins && lastCoins_ && *coins > *lastCoins_) taken_ += *coins - *lastCoins_;
    if (coins) lastCoins_ = coins;
    if (gameSeconds + 1e-9 >= nextSample_) Sample(gameSeconds);
}

void SimRecorder::Sample(double gameSeconds) {
    SimSample s;
    s.gameSeconds = gameSeconds;
    s.coins = Coins().value_or(0.0);
    if (const brindlewick::CurrencyManager* wallet = brindlewick::CurrencyManager::Instance.get()) {
        s.cash = wallet->currencyModel.CurrentCash;
    }
    if (const brindlewick::GameStateModel* state = State()) {
        s.roomsUnlocked = state->UnlockedRooms;
        s.shownRoom = state->currentRoomNo;
    }
    // The rate comes from taken_ and not from the balance, so purchases do not lower it. A first
    // sample at 0 s has no span and gets a rate of 0.
    const double span = gameSeconds - lastSampleSeconds_;
    s.coinsPerSecond = span > 0.0 ? (taken_ - takenAtLastSample_) / span : 0.0;
    record_.samples.push_back(s);
    takenAtLastSample_ = taken_;
    lastSampleSeconds_ = gameSeconds;
    // The next sample is due at the next whole minute, not a minute from now, so late frames do
    // not add up to a drift: a sample at 61.5 s sets 120 s.
    nextSample_ = std::floor(gameSeconds / kSampleSeconds + 1e-9) * kSampleSeconds + kSampleSeconds;
}

void SimRecorder::Buy(double gameSeconds, std::string what) {
    Purchase p;
    p.gameSeconds = gameSeconds;
    // The wait runs from the previous purchase of any kind. After one at 100 s, two found at 160 s
    // get waits of 60 s and 0 s, so the order of the checks in Second decides which one carries
    // the wait.
    p.waitSeconds = gameSeconds - lastPurchase_;
    p.what = std::move(what);
    p.waitedFor = waitingFor_;
    record_.purchases.push_back(std::move(p));
    lastPurchase_ = gameSeconds;
}

void SimRecorder::Second(const engine::World&, double gameSeconds, const std::string& waitingFor) {
    takenBySecond_.emplace_back(gameSeconds, taken_);
    // launchedAt_ must already belong to the new launch here. The pay is read once and unpaid_
    // then cleared, so later changes to OfflineEarning do not reach this absence.
    if (unpaid_ && gameSeconds - launchedAt_ + 1e-9 >= kOfferReadSeconds) {
        if (const brindlewick::GameStateController* state = brindlewick::GameStateController::instance.get()) {
            record_.absences[*unpaid_].paid = PlainCoins(state->OfflineEarning);
        }
        unpaid_.reset();
    }
    const brindlewick::GameStateModel* state = State();
    if (!state) return;
    // roles_ and fields_ describe one room, so comparing them with another room's would invent
    // purchases. Spans are closed first, while they still belong to the room that was left.
    if (state->currentRoomNo != shownRoom_) {
        CloseSpans(gameSeconds);
        seen_ = false;
    }
    Rooms(gameSeconds);
    ShownRoom(gameSeconds);
    Stocks(gameSeconds);
    shownRoom_ = state->currentRoomNo;
    seen_ = true;
    // Said at this look, it is why nothing was bought up to the next one.
    waitingFor_ = waitingFor;
}

void SimRecorder::Rooms(double gameSeconds) {
    const brindlewick::GameStateModel& state = *State();
    std::vector<bool> unlocked;
    if (state.RoomStates) {
        for (const auto& room : *state.RoomStates) unlocked.push_back(room && room->isRoomUnlocked);
    }
    // The first look after a launch just stores the flags. A changed number of rooms is not
    // compared either, as the indexes might not match.
    if (roomsSeen_ && unlocked.size() == unlocked_.size()) {
        for (std::size_t i = 0; i < unlocked.size(); ++i) {
            // A null room was stored as locked, so past this check the pointer at this index is
            // set.
            if (!unlocked[i] || unlocked_[i]) continue;
            RoomUnlock u;
            u.room = static_cast<int>(i);
            u.kind = KindOf(u.room);
            u.gameSeconds = gameSeconds;
            const auto& room = (*state.RoomStates)[i];
            u.price = room->RoomPrice ? PlainCoins(*room->RoomPrice) : 0.0;
            record_.unlocks.push_back(u);
            Buy(gameSeconds, u.kind + " room");
        }
    }
    unlocked_ = std::move(unlocked);
    roomsSeen_ = true;
}

void SimRecorder::ShownRoom(double gameSeconds) {
    const brindlewick::UnitController* unit = brindlewick::UnitController::instance.get();
    const brindlewick::ManagerController* manager = unit ? unit->managerController.get() : nullptr;
    if (!unit || !manager) {
        seen_ = false;
        return;
    }
    const std::string kind = unit->animalManaging;
    const int room = State()->currentRoomNo;
    for (std::size_t r = 0; r < roles_.size(); ++r) {
        brindlewick::UpgradeRole* role = brindlewick::CurrentUnitRole(static_cast<brindlewick::UpgradeOf>(r));
        const std::optional<brindlewick::TimedUpgrade> upgrade =
            role ? role->GetTimedUpgrade() : std::optional<brindlewick::TimedUpgrade>();
        Role now;
        now.present = upgrade.has_value();
        now.upgrading = upgrade && upgrade->isUpgrading;
        now.level = upgrade ? upgrade->level : 0;
        Role& was = roles_[r];
        // The span index carries over from look to look, and across a launch, so one upgrade stays
        // one record.
        now.span = was.span;
        if (seen_) {
            if (now.present && !was.present && r == static_cast<std::size_t>(brindlewick::UpgradeOf::vet)) {
                Buy(gameSeconds, kind + " vet");
            }
            // A changed level while still upgrading means one upgrade ended and another began
            // between two looks, which is a purchase too. The purchase is named after the level
            // being worked towards, one above the current.
            if (now.upgrading && (!was.upgrading || now.level != was.level)) {
                Buy(gameSeconds, kind + " " + kRoleNames[r] + " level " + std::to_string(now.level + 1));
            }
        }
        if (now.upgrading && !now.span) {
            UpgradeSpan span;
            span.room = room;
            span.role = kRoleNames[r];
            span.toLevel = now.level + 1;
            span.startSeconds = gameSeconds;
            record_.upgrades.push_back(span);
            // An index is kept because a pointer into the vector would dangle once push_back moves
            // its elements.
            now.span = record_.upgrades.size() - 1;
        } else if (!now.upgrading && now.span) {
            auto& span = record_.upgrades[*now.span];
            span.seconds = gameSeconds - span.startSeconds;
            now.span.reset();
        }
        was = now;
    }

    std::vector<Field> fields;
    for (const auto& f : manager->fields) fields.push_back(f ? Field{f->isLocked, f->maxAnimalsAllowed} : Field{});
    if (seen_ && fields.size() == fields_.size()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string name = kind + " field " + std::to_string(i + 1);
            if (!fields[i].locked && fields_[i].locked) Buy(gameSeconds, name);
            if (!fields[i].locked && !fields_[i].locked) {
                // Each level gained is its own purchase: going from level 2 to 4 between looks
                // records levels 3 and 4. A field that has just opened is recorded as opened,
                // without its levels.
                for (int level = fields_[i].level + 1; level <= fields[i].level; ++level) {
                    Buy(gameSeconds, name + " level " + std::to_string(level));
                }
            }
        }
    }
    fields_ = std::move(fields);
}

// Every kind's: the player may stock a room it does not show (before an absence).
void SimRecorder::Stocks(double gameSeconds) {
    const brindlewick::WarehouseManager* warehouse = brindlewick::WarehouseManager::Instance.get();
    if (!warehouse || !warehouse->isStockLoaded) {
        stocks_.clear();
        return;
    }
    // The fields, the rooms not shown and offline pay take animals; a rise is animals bought (or
    // a chest's).
    const auto& kinds = warehouse->animalsInGame;
    // After a launch or an unloaded stock the list is empty and the sizes differ, so this look
    // just fills it and no existing stock is taken for a purchase.
    const bool compare = stocks_.size() == kinds.size();
    stocks_.resize(kinds.size(), 0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = kinds[i].animalName.str();
        const int count = warehouse->GetAnimalCount(name);
        if (compare && count > stocks_[i]) Buy(gameSeconds, name + " stock +" + std::to_string(count - stocks_[i]));
        stocks_[i] = count;
    }
}

void SimRecorder::CloseSpans(double gameSeconds) {
    for (Role& role : roles_) {
        if (role.span) {
            auto& span = record_.upgrades[*role.span];
            span.seconds = gameSeconds - span.startSeconds;
        }
        // Wiping the role also drops its span index, so a later look cannot reopen or lengthen a
        // closed record.
        role = Role{};
    }
}

void SimRecorder::Away(double gameSeconds, double seconds) {
    Absence a;
    a.startSeconds = gameSeconds;
    a.seconds = seconds;
    a.playedSameTime = PlayedEarning(takenBySecond_, seconds);
    record_.absences.push_back(a);
    unpaid_ = record_.absences.size() - 1;
}

void SimRecorder::Finish(double gameSeconds) {
    CloseSpans(gameSeconds);
    // The small tolerance stops a second sample at the same moment when the run ends right on a
    // sampled one.
    if (record_.samples.empty() || record_.samples.back().gameSeconds + 1e-6 < gameSeconds) Sample(gameSeconds);
    record_.gameSeconds = gameSeconds;
}

}  // namespace app
