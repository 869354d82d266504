#pragma once
// The game's scenes, built in code the way a scene editor would hold them: every shared
// component with its fields set from the content, the screens laid out on the portrait design
// canvas (1080 x 1920, centred at 0, y up), and the room templates.
#include <string_view>

#include "content/game_data.hpp"
#include "game/core/currency_unit.hpp"

namespace engine {
class World;
}  // namespace engine

namespace content {

// The scenes in the order a start goes through them; the intro only on the first start.
inline constexpr std::string_view kSplashSceneName = "Splash";
inline constexpr std::string_view kIntroSceneName = "Intro";
inline constexpr std::string_view kGameSceneName = "GameScene";
inline constexpr float kCanvasWidth = 1080.0F;
inline constexpr float kCanvasHeight = 1920.0F;
// Records that change many times a second (the stock, coins, achievements) are written at most
// this often, in real seconds: a kill loses no more than that much play.
inline constexpr double kPacedSaveSeconds = 0.25;

// Registers every scene of the game. `game` must outlive the world.
void RegisterScenes(engine::World& world, const GameContent& game);

// A content amount as the game's coin amount.
inline brindlewick::CurrencyUnit ToCoins(const Amount& a) {
    return brindlewick::CurrencyUnit(a.value, static_cast<brindlewick::Notations>(a.notation));
}

}  // namespace content
