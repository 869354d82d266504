#pragma once
// Fills a RunRecord (app/sim_report.hpp) from what the game shows, the way the invariants read
// it: the wallet every frame (coins taken are its rises), and once a game second the rooms, the
// shown room's roles, fields and stock. A purchase is a change the player paid for: a role's
// upgrade starting, a field opened or levelled, the vet bought, stock bought, a room unlocked.
// What the player waited for is the player's own word (Strategy::WaitingFor) at the last look
// before the purchase.
//
// Times are game seconds of play; time away does not count, and an absence is noted at the
// played second it began.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim_report.hpp"

namespace engine {
class World;
}  // namespace engine
namespace brindlewick {
class CurrencyUnit;
}  // namespace brindlewick

namespace app {

// A coin amount as a plain number (the last rooms' prices, about 1e56, fit well in a double).
double PlainCoins(const brindlewick::CurrencyUnit& amount);

class SimRecorder {
public:
    explicit SimRecorder(RunRecord& record) : record_(record) {}

    // A new launch of the game: nothing of the last one's objects is compared with this one's.
    void Launched(double gameSeconds);
    // Every frame: the coins taken.
    void Frame(double gameSeconds);
    // Once a game second, with what the player says it waits for now ("" if it does not say).
    void Second(const engine::World& world, double gameSeconds, const std::string& waitingFor);
    // The game closes for `seconds`; the next launch's offline earnings are its pay.
    void Away(double gameSeconds, double seconds);
    // The run ends: the last sample, upgrades still running end here.
    void Finish(double gameSeconds);

    // All coins that came in so far (sales, offline pay, rewards), as a plain number.
    double taken() const { return taken_; }

private:
    struct Role {
        bool present = false;
        bool upgrading = false;
        int level = 0;
        std::optional<std::size_t> span;  // index into record_.upgrades
    };
    struct Field {
        bool locked = true;
        int level = 0;
    };

    void Buy(double gameSeconds, std::string what);
    void Sample(double gameSeconds);
    void Rooms(double gameSeconds);
    void ShownRoom(double gameSeconds);
    void Stocks(double gameSeconds);
    void CloseSpans(double gameSeconds);

    RunRecord& record_;
    double taken_ = 0.0;
    std::optional<double> lastCoins_;
    double lastPurchase_ = 0.0;
    std::string waitingFor_;
    double nextSample_ = 0.0;
    double takenAtLastSample_ = 0.0;
    double lastSampleSeconds_ = 0.0;

    // What the last look saw; cleared by a launch or a change of the room shown.
    bool seen_ = false;
    int shownRoom_ = -1;
    bool roomsSeen_ = false;  // cleared by a launch only: an unlock also changes the room shown
    std::vector<bool> unlocked_;
    std::array<Role, 4> roles_{};
    std::vector<Field> fields_;
    std::vector<int> stocks_;  // by kind, as the last look saw them; cleared by a launch

    // The absence waiting for its pay, and the played seconds and coins taken since the launch
    // before it, second by second, to price the same length of play.
    std::optional<std::size_t> unpaid_;
    double launchedAt_ = 0.0;
    std::vector<std::pair<double, double>> takenBySecond_;  // (game seconds, taken) this launch
};

// What the play in `takenBySecond` (game seconds, coins taken so far) would earn in `seconds`
// at the rate it left at: its last five minutes' (or, played less, all of it). The earnings grow
// about a hundredfold a game hour, so a longer stretch's average lags far behind that rate. The
// first seconds of a launch are left out: an earlier absence's pay is credited in them.
inline constexpr double kLaunchSettleSeconds = 10.0;
inline constexpr double kRateWindowSeconds = 300.0;
double PlayedEarning(const std::vector<std::pair<double, double>>& takenBySecond, double seconds);

}  // namespace app
