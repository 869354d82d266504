/*
 * Reveals a chest's contents line by line and then offers the claim button. ShowRewards hands the
 * work to a coroutine that opens the panel, adds one line per reward with its picture and amount,
 * and waits between the steps. The name functions convert between reward kinds and text, and the
 * same names are used to find the pictures. ClaimBtn closes the display and pays nothing itself.
 */
#include "game/rewards/chest_reward_shower.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/core/currency_unit.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/state/game_state_controller.hpp"

namespace brindlewick {
namespace {

// Indexed by the value of ChestRewards, so the order must match the enum exactly. A new kind needs
// its name at the same position here.
constexpr std::array<const char*, 27> kKindNames = {
    "Coins",  "Cash",    "Cat",      "Dog",       "Rabbit",  "Kiwi",    "Tortoise", "Fish",  "Lobster",
    "Crab",   "Octopus", "Dolphin",  "Hen",       "Sheep",   "Cow",     "Deer",     "Kangaroo", "Parrot",
    "Pigeon", "Toucan",  "Cockatiel", "Ostrich",  "Giraffe", "Zebra",   "Snake",    "Fox",   "Tiger"};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The routine holds the display weakly: a display destroyed while it waits ends it.
engine::Routine Display(engine::Ref<ChestRewardShower> self, std::vector<ChestReward> r) {
    if (!self) co_return;
    self->rewards = r;
    co_await engine::WaitForSeconds(ChestRewardShower::kOpeningSeconds);
    if (!self) co_return;
    if (self->rewardsList) self->rewardsList->SetActive(true);
    co_await engine::WaitForSeconds(ChestRewardShower::kPanelSeconds);
    for (const ChestReward& reward : r) {
        // Checked again after every wait, since the display can be destroyed during any of them.
        // The rewards are read from the coroutine's own copy.
        if (!self) co_return;
        // Without a parent or a template no line is made, but the waits still run and the claim
        // button still appears.
        if (self->itemParent && self->itemTemplate.build) {
            engine::GameObject* line = self->Instantiate(self->itemTemplate, self->itemParent.get());
            // The template's children are found by position: the picture must be first and the
            // label second.
            engine::GameObject* picture = line ? line->GetChild(0) : nullptr;
            engine::GameObject* label = line ? line->GetChild(1) : nullptr;
            if (engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr) {
                image->sprite = self->GetAnimalSprite(ChestRewardsName(reward.reward));
                // A reward with no matching picture hides the image instead of showing an empty
                // one.
                picture->SetActive(!image->sprite.empty());
            }
            if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) {
                if (reward.reward == ChestRewards::Coins) {
                    // The coins at the rate of the moment the line is made.
                    CurrencyUnit coins = CurrencyUnit::Zero();
                    // Without a game state the earning stays zero, and the line shows that.
                    if (const GameStateController* state = GameStateController::instance.get()) {
                        coins = state->GetEarningPerSecond();
                    }
                    (void)coins.MultiplyCurrency(reward.quantity);
                    text->text = "x" + coins.ToDisplayString();
                } else {
                    text->text = QuantityText(reward.quantity);
                }
            }
        }
        co_await engine::WaitForSeconds(ChestRewardShower::kLineSeconds);
    }
    co_await engine::WaitForSeconds(ChestRewardShower::kClaimSeconds);
    if (self && self->claimBtn) self->claimBtn->SetActive(true);
}

}  // namespace

const char* ChestRewardsName(ChestRewards kind) {
    const auto i = static_cast<std::size_t>(kind);
    // The cast turns a negative value into a huge index, so one check covers both ends of the
    // range.
    return i < kKindNames.size() ? kKindNames[i] : "?";
}

// Letter case is ignored. When no name matches, `kind` keeps the value it had.
bool ChestRewardsOfName(std::string_view name, ChestRewards& kind) {
    const std::string wanted = Lower(name);
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (Lower(kKindNames[i]) == wanted) {
            kind = static_cast<ChestRewards>(i);
            return true;
        }
    }
    return false;
}

std::string QuantityText(float quantity) {
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::fabs(quantity) < 1e9F) {
        return "x" + std::to_string(static_cast<long long>(quantity));
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, quantity);
    return "x" + std::string(buf, res.ptr);
}

engine::Routine ChestRewardShower::ShowRewards(std::vector<ChestReward> r) {
    return Display(engine::Ref<ChestRewardShower>(this), std::move(r));
}

// The first picture whose name contains the wanted one wins, so the order of animalImgs matters
// when several fit: "Cat" finds "icon_cat" but also "cattle".
std::string ChestRewardShower::GetAnimalSprite(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const std::string& picture : animalImgs) {
        if (Lower(picture).find(wanted) != std::string::npos) return picture;
    }
    return {};
}

void ChestRewardShower::ClaimBtn() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayBtnPressSound();
    // The search starts at this object and goes up through its parents. Only the nearest image is
    // disabled, because a backdrop on a parent is not destroyed along with the display.
    for (engine::GameObject* o = &gameObject(); o; o = o->parent()) {
        if (engine::Image* backdrop = o->GetComponent<engine::Image>()) {
            backdrop->SetEnabled(false);
            break;
        }
    }
    Destroy(&gameObject());
}

}  // namespace brindlewick
