#pragma once
// Achievements: repeatable goals that pay cash. The whole game reports progress to one sink,
// UpdateAchievementsProgress(key, count), naming an achievement by its fixed key (letter case
// ignored). Reaching a target completes one round: its cash goes to the achievement's unclaimed
// amount and the target moves on (beyond the list, in steps of the list's last step). The
// achievements screen collects the cash; two badges (achievements, settings) show while any is
// waiting. The newest instance wins.
//
// The progress list is one file under `id`, loaded when the component is created (so no report
// of the scene's first frame is lost) and rebuilt in definition order: each definition takes the
// stored record of its name, or a fresh one; records without a definition are dropped; values no
// play can produce are mended, with one log line. A report under an unknown key is ignored with
// one warning per key. Counts, rounds and cash saturate at the int range.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/shared_instance.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/core/id_holder.hpp"
#include "game/core/paced_save.hpp"
#include "game/core/save/records.hpp"

namespace brindlewick {

struct AchievementModel {
    std::string icon;
    std::string name;  // the key reports use, and the row's title
    std::string descriptionPrefix;
    std::string descriptionPostfix;
    std::int32_t totalRecursions = 0;  // rounds after which the row looks finished; 0: never
    std::int32_t initRewardAmount = 0;
    bool useValueInDescription = true;
    std::vector<std::int32_t> countsToDo;  // the targets of the first rounds
};

class AchievementsManager;

// One row of the achievements screen.
class Achievement : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> totalRewardAmountText;
    Obj<AchievementSaveModel> data1Saved;
    const AchievementModel* data2Saved = nullptr;  // the manager's definition, which outlives the row

    void FillValues(const Obj<AchievementSaveModel>& data1, const AchievementModel* data2);
    void UpdateClaimBtn(bool active);
    // The claim button: the waiting cash into the wallet.
    void RewardClaimedBtn();

    // The cash the next round pays.
    int NextReward() const;
};

class AchievementsManager : public IdHolder, public ISave {
public:
    static inline engine::SharedInstance<AchievementsManager> Instance;

    std::vector<AchievementModel> achievements;
    std::vector<engine::Ref<Achievement>> achievementsList;
    engine::Template achievementTemplate;
    engine::Ref<engine::GameObject> achievementParent;
    engine::Ref<engine::GameObject> cashIndicatorSettings;
    engine::Ref<engine::GameObject> cashIndicatorAchievements;
    AchievementSaveList achievementsSaved;
    bool resetData = false;
    bool resetCountsOnCompletion = false;
    // Progress comes at every sale and every feed: its writes are paced to one per this many
    // real seconds (PacedSave); 0 writes every change at once.
    double saveInterval = 0.0;

    // Adds `count` to the achievement named `key`; at most one round completes per report.
    virtual void UpdateAchievementsProgress(const std::string& key, int count);

    // The first definition named `name` ignoring case; the number of definitions when none.
    int GetAchievementIndex(const std::string& name) const;
    // The first definition named exactly `name`, or nullptr.
    const AchievementModel* GetAchievement(const std::string& name) const;
    // The pay of the round just completed (its count already raised): init × rounds, at most 5.
    int GetRewardAmount(int index) const;
    // The record of definition i, or nullptr.
    AchievementSaveModel* Record(int index) const;

    void UpdateRewardClaimed(const std::string& name);
    void CheckRewardAvailable();
    bool IsRewardWaiting() const;
    void CreateAchievementsScreen();
    void UpdateAchievementsScreen();
    void RefreshAchievementsBtn();
    void GetDataParams() override;
    void SaveDataParams() override;  // now, with any change held

    // The target after `rounds` completed rounds of `definition`.
    static std::int32_t TargetAfter(const AchievementModel& definition, std::int32_t rounds);
    // A fresh record of `definition`.
    static Obj<AchievementSaveModel> FreshRecord(const AchievementModel& definition);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void MendLoaded(AchievementSaveList& stored);
    void SaveChange();
    PacedSave pace_;
    bool loaded_ = false;
    std::set<std::string> unknownKeys_;
};

}  // namespace brindlewick
