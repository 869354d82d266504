/*
 * Turns progress reports into completed rounds and cash to collect, and shows both on screen rows
 * and badges. Awake loads and mends the records, and Start builds the rows from them, so loading
 * has to come first. A report finds its definition by key, changes the record at the same index,
 * then saves and refills the rows. A claim runs the other way: the row pays the wallet, then has
 * the manager clear the record by name. Definitions, records and rows are matched by index, which
 * is why loading rebuilds the records in definition order.
 */
#include "game/rewards/achievements_manager.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/persisted.hpp"
#include "game/core/show.hpp"
#include "game/shell/sound_manager.hpp"

namespace brindlewick {

namespace {

// Upper limit of what one round pays once its reward is scaled by the round number.
constexpr std::int32_t kMaxReward = 5;

// Callers widen to 64 bits before they add, so the sum itself cannot overflow and is only cut to
// the int range here.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The size check comes first because this form of std::equal reads as many characters of b as a
// has. The casts are needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The pay grows with the round number up to the cap: with an initial reward of 2, round 2 pays 4
// and round 3 pays 5 instead of 6. Below round 1 the initial reward is returned as it stands.
int RewardOfRound(const AchievementModel& d, std::int32_t rounds) {
    if (rounds < 1) return d.initRewardAmount;
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{d.initRewardAmount} * rounds, kMaxReward));
}

}  // namespace

// ---- the row ---------------------------------------------------------------------------------

int Achievement::NextReward() const {
    // A row that has not been filled has no record or definition to work from and shows 0.
    if (!data1Saved || !data2Saved) return 0;
    return RewardOfRound(*data2Saved, data1Saved->recursionsDone <= 0 ? 0 : Saturate(std::int64_t{data1Saved->recursionsDone} + 1));
}

// Also keeps both arguments for the claim button and NextReward, even when one is null; in that
// case the widgets stay as they were. Each widget is optional. It is run again after every
// accepted report, so whatever it sets must be right for a row that is already on screen.
void Achievement::FillValues(const Obj<AchievementSaveModel>& data1, const AchievementModel* data2) {
    data1Saved = data1;
    data2Saved = data2;
    if (!data1 || !data2) return;
    const AchievementSaveModel& r = *data1;
    const AchievementModel& d = *data2;
    // A target of 0 or less cannot be stored by play; it reads as 1 rather than dividing by it.
    const float target = static_cast<float>(std::max(r.countsTodo, 1));
    if (progressBar) progressBar->SetFillAmount(static_cast<float>(r.countsDone) / target);
    if (progressText) {
        // The definition is looked up by the record's exact name, and the row's own definition
        // serves only when there is no manager. A goal without listed targets gets an empty text
        // instead of a count.
        const AchievementsManager* manager = AchievementsManager::Instance.get();
        const AchievementModel* named = manager ? manager->GetAchievement(r.name.str()) : &d;
        progressText->text = !named || named->countsToDo.empty()
                                 ? std::string()
                                 : std::to_string(r.countsDone) + " / " + std::to_string(r.countsTodo);
        progressText->gameObject().SetActive(true);
    }
    if (nameText) nameText->text = r.name.str();
    if (descriptionText) {
        descriptionText->text = d.useValueInDescription
                                    ? d.descriptionPrefix + " " + std::to_string(r.countsTodo) + " " + d.descriptionPostfix
                                    : d.descriptionPrefix + d.descriptionPostfix;
    }
    if (icon) icon->sprite = d.icon;
    if (rewardAmountText) rewardAmountText->text = std::to_string(NextReward());
    if (claimButton) {
        claimButton->interactable = !r.rewardClaimed;
        // Written only while cash waits; once claimed, the label keeps the preview that
        // UpdateClaimBtn put there.
        if (!r.rewardClaimed && totalRewardAmountText) totalRewardAmountText->text = "x" + std::to_string(r.claimAmount);
    }
    // The finished look comes last because it overrides the bar and text set above. It has no way
    // back: a later fill does not show the hidden reward block again or return the button to its
    // old height.
    if (d.totalRecursions > 0 && r.recursionsDone >= d.totalRecursions) {
        if (progressBar) progressBar->SetFillAmount(1.0F);
        if (progressText) progressText->gameObject().SetActive(false);
        if (rewardAmountText) {
            // The reward amount sits two levels inside the block to hide, so both ancestors are
            // checked before the outer one is switched off.
            engine::GameObject* up = rewardAmountText->gameObject().parent();
            if (up && up->parent()) up->parent()->SetActive(false);
        }
        if (claimButton) {
            engine::GameObject& b = claimButton->gameObject();
            b.SetAnchoredPosition({b.anchoredPosition().x, 0.0F});
            if (r.rewardClaimed) claimButton->interactable = false;
        }
    }
}

// Switching the button off also changes the total from the cash just collected to what the next
// round will pay.
void Achievement::UpdateClaimBtn(bool active) {
    if (!claimButton) return;
    claimButton->interactable = active;
    if (!active && totalRewardAmountText) totalRewardAmountText->text = "x" + std::to_string(NextReward());
}

void Achievement::RewardClaimedBtn() {
    // The flag stops a second press from paying the same cash again.
    if (!data1Saved || data1Saved->rewardClaimed) return;
    // The wallet is paid before the manager is told, because UpdateRewardClaimed sets the record's
    // claimAmount to 0.
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->AddCash(data1Saved->claimAmount);
    if (AchievementsManager* manager = AchievementsManager::Instance.get()) {
        manager->UpdateRewardClaimed(nameText ? nameText->text : data1Saved->name.str());
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayRewardClaimSound();
    LogEvent(AnalyticsEvents::AchievementCollect);
}

// ---- the manager -----------------------------------------------------------------------------

void AchievementsManager::Awake() {
    // An instance that is not registered loads nothing, so loaded_ stays false and it accepts no
    // reports.
    if (!Instance.Register(*this, engine::SharedPolicy::NewestWins)) return;
    GetDataParams();
}

void AchievementsManager::Start() {
    // Without an id GetDataParams has loaded nothing, so there are no records to build rows or
    // badges from.
    if (id.empty()) return;
    CreateAchievementsScreen();
    CheckRewardAvailable();
}

// Listed targets are used first, then the last step repeats. With {10, 25, 50}, rounds 0 to 2 give
// 10, 25 and 50; round 3 gives 50 + 1 * 25 = 75 and round 4 gives 100. A negative round counts as
// 0, and an empty list gives 1.
std::int32_t AchievementsManager::TargetAfter(const AchievementModel& d, std::int32_t rounds) {
    const auto n = static_cast<std::int64_t>(d.countsToDo.size());
    if (n == 0) return 1;
    const std::int64_t k = std::max(rounds, 0);
    if (k < n) return d.countsToDo[static_cast<std::size_t>(k)];
    // A single target has no earlier one to take a step from, so it repeats for every round.
    if (n == 1) return d.countsToDo[0];
    const std::int64_t last = d.countsToDo[static_cast<std::size_t>(n - 1)];
    const std::int64_t step = last - d.countsToDo[static_cast<std::size_t>(n - 2)];
    return Saturate(last + std::max<std::int64_t>(k - n + 1, 1) * step);
}

Obj<AchievementSaveModel> AchievementsManager::FreshRecord(const AchievementModel& d) {
    auto r = Obj<AchievementSaveModel>::Make();
    r->name = d.name;
    r->countsTodo = TargetAfter(d, 0);
    // True stands for "nothing to collect", so a new record does not light the badges.
    r->rewardClaimed = true;
    return r;
}

// The result for an unknown name is one past the last definition, so callers must check it before
// indexing; Record and the size checks beside it do so.
int AchievementsManager::GetAchievementIndex(const std::string& name) const {
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (SameIgnoringCase(achievements[i].name, name)) return static_cast<int>(i);
    }
    return static_cast<int>(achievements.size());
}

// Unlike GetAchievementIndex this compares letter case too, so record names have to be spelled as
// in the definition. The pointer leads into the vector and is good only while that is not changed.
const AchievementModel* AchievementsManager::GetAchievement(const std::string& name) const {
    for (const AchievementModel& d : achievements) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

AchievementSaveModel* AchievementsManager::Record(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= achievementsSaved.size()) return nullptr;
    return achievementsSaved[static_cast<std::size_t>(index)].get();
}

int AchievementsManager::GetRewardAmount(int index) const {
    const AchievementSaveModel* r = Record(index);
    if (!r || static_cast<std::size_t>(index) >= achievements.size()) return 0;
    // Uses the record's current round count, so a caller that completes a round must raise the
    // count first.
    return RewardOfRound(achievements[static_cast<std::size_t>(index)], r->recursionsDone);
}

// Example with targets {10, 25}, initial reward 2 and a count of 8: a report of 5 makes 13, which
// completes round 1, adds 2 to the unclaimed cash and moves the target to 25. The count stays at
// 13, or returns to 0 with resetCountsOnCompletion. Passing totalRecursions changes only the look
// of the row; further rounds still complete and pay.
void AchievementsManager::UpdateAchievementsProgress(const std::string& key, int count) {
    const int i = GetAchievementIndex(key);
    AchievementSaveModel* r = Record(i);
    // Reports that arrive before loading end here too, even under a known key. The set remembers
    // keys as spelled, so two spellings of an unknown key warn once each.
    if (!loaded_ || !r || static_cast<std::size_t>(i) >= achievements.size()) {
        if (unknownKeys_.insert(key).second) {
            engine::log().Warning("Achievements: no achievement \"" + key + "\" to report progress to; ignored");
        }
        return;
    }
    const AchievementModel& d = achievements[static_cast<std::size_t>(i)];
    r->countsDone = Saturate(std::int64_t{r->countsDone} + count);
    if (r->countsDone >= r->countsTodo) {
        // The order matters: both the reward and the next target are worked out from the raised
        // round count.
        r->recursionsDone = Saturate(std::int64_t{r->recursionsDone} + 1);
        // Added to what is already waiting, so several rounds can be collected with one claim.
        r->claimAmount = Saturate(std::int64_t{r->claimAmount} + GetRewardAmount(i));
        if (resetCountsOnCompletion) r->countsDone = 0;
        r->countsTodo = TargetAfter(d, r->recursionsDone);
        if (d.totalRecursions > 0 && r->recursionsDone >= d.totalRecursions &&
            static_cast<std::size_t>(i) < achievementsList.size() && achievementsList[static_cast<std::size_t>(i)]) {
            achievementsList[static_cast<std::size_t>(i)]->FillValues(achievementsSaved[static_cast<std::size_t>(i)], &d);
        }
        // Must be set before CheckRewardAvailable, which reads this flag to decide on the badges.
        r->rewardClaimed = false;
        CheckRewardAvailable();
    }
    SaveChange();
    UpdateAchievementsScreen();
}

void AchievementsManager::UpdateRewardClaimed(const std::string& name) {
    const int i = GetAchievementIndex(name);
    AchievementSaveModel* r = Record(i);
    if (!r) return;
    r->rewardClaimed = true;
    r->claimAmount = 0;
    if (static_cast<std::size_t>(i) < achievementsList.size() && achievementsList[static_cast<std::size_t>(i)]) {
        achievementsList[static_cast<std::size_t>(i)]->UpdateClaimBtn(false);
    }
    // Written at once, not paced: if a held write were lost, cash already paid would be waiting
    // again at the next start.
    SaveDataParams();
    CheckRewardAvailable();
}

bool AchievementsManager::IsRewardWaiting() const {
    return std::any_of(achievementsSaved.begin(), achievementsSaved.end(),
                       [](const Obj<AchievementSaveModel>& r) { return r && !r->rewardClaimed; });
}

void AchievementsManager::CheckRewardAvailable() {
    const bool waiting = IsRewardWaiting();
    Show(cashIndicatorAchievements, waiting);
    Show(cashIndicatorSettings, waiting);
}

// Can be called again: the old rows are destroyed first. Without a parent nothing is touched.
void AchievementsManager::CreateAchievementsScreen() {
    if (!achievementParent) return;
    for (const auto& row : achievementsList) {
        if (row) Destroy(&row->gameObject());
    }
    achievementsList.clear();
    for (std::size_t i = 0; i < achievements.size() && i < achievementsSaved.size(); ++i) {
        engine::GameObject* o = Instantiate(achievementTemplate, achievementParent.get());
        if (!o) continue;
        o->SetLocalScale({1.11F, 1.11F, 1.11F});
        Achievement* row = o->GetComponent<Achievement>();
        if (row) row->FillValues(achievementsSaved[i], &achievements[i]);
        // A line without an Achievement component still adds an empty entry, because the other
        // methods look rows up by definition index and test for empty ones.
        achievementsList.emplace_back(row);
    }
}

void AchievementsManager::UpdateAchievementsScreen() {
    for (std::size_t i = 0; i < achievementsList.size() && i < achievementsSaved.size() && i < achievements.size(); ++i) {
        if (achievementsList[i]) achievementsList[i]->FillValues(achievementsSaved[i], &achievements[i]);
    }
}

void AchievementsManager::RefreshAchievementsBtn() { UpdateAchievementsScreen(); }

// ---- persistence -----------------------------------------------------------------------------

void AchievementsManager::GetDataParams() {
    if (id.empty()) return;
    std::optional<AchievementSaveList> stored = LoadRecord<AchievementSaveList>(id, IsLoadSkipped(resetData, {true, false}));
    if (stored) {
        MendLoaded(*stored);
        // Mended values are not written here; they reach the file with the next save.
        achievementsSaved = std::move(*stored);
    } else {
        achievementsSaved = AchievementSaveList();
        for (const AchievementModel& d : achievements) achievementsSaved.Add(FreshRecord(d));
        SaveDataParams();
    }
    // Set only now, so that no report can change records that loading is about to replace.
    loaded_ = true;
}

// Works in two parts: it finds a record for each definition, then corrects its values in an order
// where each check relies on the one before. Every correction adds to a single log line.
void AchievementsManager::MendLoaded(AchievementSaveList& stored) {
    std::vector<std::string> mended;
    if (stored.size() != achievements.size()) {
        mended.push_back("the stored list holds " + std::to_string(stored.size()) + " achievements of " +
                         std::to_string(achievements.size()));
    }
    // Marks records already taken, so a stored record serves one definition at most, even when
    // names repeat.
    std::vector<bool> used(stored.size(), false);
    AchievementSaveList rebuilt;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const AchievementModel& d = achievements[i];
        Obj<AchievementSaveModel> record;
        for (std::size_t j = 0; j < stored.size(); ++j) {
            if (!used[j] && stored[j] && SameIgnoringCase(stored[j]->name.str(), d.name)) {
                used[j] = true;
                record = stored[j];
                break;
            }
        }
        if (!record) {
            // When the sizes differ, the message above already covers missing records, so they are
            // not named one by one.
            if (stored.size() == achievements.size()) mended.push_back(d.name + " had no record");
            rebuilt.Add(FreshRecord(d));
            continue;
        }
        AchievementSaveModel& r = *record;
        const std::string at = d.name + ": ";
        // The match ignored case, but GetAchievement does not, so the record takes the
        // definition's spelling.
        if (r.name.str() != d.name) r.name = d.name;
        if (r.recursionsDone < 0) {
            mended.push_back(at + "rounds " + std::to_string(r.recursionsDone) + " -> 0");
            r.recursionsDone = 0;
        }
        // Needs the corrected round count. With targets {10, 25}, a record at round 1 with a
        // stored target of 10 gets 25.
        const std::int32_t target = TargetAfter(d, r.recursionsDone);
        if (r.countsTodo != target) {
            mended.push_back(at + "target " + std::to_string(r.countsTodo) + " -> " + std::to_string(target));
            r.countsTodo = target;
        }
        // Checked against the corrected target: a count of 40 with a target of 25 becomes 25. A
        // count equal to the target is kept.
        if (r.countsDone < 0 || r.countsDone > r.countsTodo) {
            const std::int32_t to = std::clamp(r.countsDone, 0, r.countsTodo);
            mended.push_back(at + "count " + std::to_string(r.countsDone) + " -> " + std::to_string(to));
            r.countsDone = to;
        }
        if (r.claimAmount < 0) {
            mended.push_back(at + "unclaimed cash " + std::to_string(r.claimAmount) + " -> 0");
            r.claimAmount = 0;
        }
        // Nothing waits exactly when no cash does.
        if (r.rewardClaimed != (r.claimAmount == 0)) {
            mended.push_back(at + (r.claimAmount == 0 ? "nothing to collect" : "cash waiting"));
            r.rewardClaimed = r.claimAmount == 0;
        }
        rebuilt.Add(record);
    }
    // A list already in definition order keeps its stored history.
    bool inPlace = stored.size() == rebuilt.size();
    // Compares the records themselves, not their values, so an added, dropped or moved record
    // counts as a difference.
    for (std::size_t i = 0; inPlace && i < rebuilt.size(); ++i) inPlace = rebuilt[i].SameAs(stored[i]);
    if (!mended.empty()) {
        std::string line;
        for (const std::string& m : mended) line += (line.empty() ? "" : "; ") + m;
        LogMendedValue(id, line);
    }
    if (!inPlace) stored = std::move(rebuilt);
}

void AchievementsManager::SaveDataParams() {
    // Tells the pacing that everything is being written, so a change held until now does not cause
    // another write.
    pace_.Wrote();
    SaveRecord(achievementsSaved, id);
}

// Writes now if the interval allows it; otherwise the change is held until Update finds it due or
// the game pauses, quits or destroys the component.
void AchievementsManager::SaveChange() {
    if (pace_.Changed(saveInterval)) SaveDataParams();
}

void AchievementsManager::Update() {
    if (pace_.Due(saveInterval)) SaveDataParams();
}

void AchievementsManager::OnApplicationPause(bool paused) {
    // A paused game may be ended without another frame, so a held change cannot wait for Update.
    if (paused && pace_.TakeHeld()) SaveDataParams();
}

void AchievementsManager::OnApplicationQuit() {
    if (pace_.TakeHeld()) SaveDataParams();
}

void AchievementsManager::OnDestroy() {
    if (pace_.TakeHeld()) SaveDataParams();
}

}  // namespace brindlewick
