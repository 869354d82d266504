#include "app/strategy.hpp"

#include <charconv>
#include <vector>

#include "app/scene_tree.hpp"
#include "engine/object_path.hpp"
#include "engine/platform/random.hpp"

namespace app {

namespace {

class Idle final : public Strategy {
public:
    std::string Next(const engine::World&) override { return ""; }
};

class RandomTaps final : public Strategy {
public:
    // Its own numbers, apart from the game's: a replayed script draws none.
    explicit RandomTaps(std::uint64_t seed) : random_(seed ^ 0x6d6f6e6b6579ULL) {}

    std::string Next(const engine::World& world) override {
        std::string lines;
        if (started_) {
            std::vector<std::string> tappable;
            engine::ForEachObjectPath(world, [&tappable](const engine::GameObject& o, const std::string& path) {
                if (TapStateOf(o) == TapState::Tappable) tappable.push_back(path);
            });
            if (!tappable.empty()) lines += "tap " + tappable[random_.NextBelow(tappable.size())] + "\n";
        }
        started_ = true;
        // Tenths of a second, written exactly, so the replay waits as long.
        const auto tenths = static_cast<int>(10 + random_.NextBelow(51));
        lines += "wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\n";
        return lines;
    }

private:
    engine::SeededRandom random_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::uint64_t seed) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "random") return std::make_unique<RandomTaps>(seed);
    return nullptr;
}

}  // namespace app
