/*
 * Checks that the loader accepts the shipped data with its rules across files intact, and that it
 * refuses broken data with one exact message naming the file and the node. The broken cases leave
 * the shipped folder alone: DataDir copies it to a temp folder, Edit() changes one node there or
 * WriteText() replaces a whole file, and LoadGameContent() then runs on the copy. Other tests load
 * the shipped folder itself and compare it with fixed expectations. Since expected messages quote
 * indexes and neighbouring values, new shipped data or new loader wording can call for changes
 * here.
 */
#include "content/game_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/store_offers.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kRealData = fs::path(BW_SOURCE_DIR) / "data";
// The files a DataDir copies besides the remote folder. A file the loader starts to need must be
// added here, or loading from a copy fails where the shipped folder loads.
const char* const kFiles[] = {"animals.json", "rooms.json", "wallet.json", "map.json", "remote.json", "daily.json",
                              "achievements.json", "store.json"};

// Notation counts powers of 1000, so 2.5 with notation 2 is 2,500,000. Amounts must go through
// this before they are compared: a value of 2 at notation 1 is more than 900 at notation 0.
double Coins(const content::Amount& a) { return a.value * std::pow(1000.0, a.notation); }

// Reads the bytes as they are, with no newline translation. A file that can't be opened gives an
// empty string and no error here; the JSON parser or std::stoi called on the result then throws.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode keeps the bytes as given, which the line and column numbers expected below depend
// on. The stream is closed on return, so a load right after sees the whole text.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A temp copy of the real data folder, one per test.
class DataDir {
public:
    // The name is part of the folder's path, so it must be unique among tests that may run at
    // once, or they would delete each other's copy. A folder left by an aborted run is removed
    // first, since copy_file fails on a target that exists.
    explicit DataDir(const std::string& name) : dir_(fs::path(::testing::TempDir()) / ("bw_content_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* f : kFiles) fs::copy_file(kRealData / f, dir_ / f);
        fs::copy(kRealData / "remote", dir_ / "remote", fs::copy_options::recursive);
    }
    // Uses the overload that reports through ec because a destructor must not throw. A folder that
    // can't be removed stays for the next run's constructor to clear.
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }
    std::string Prefix(const char* file) const { return (dir_ / file).generic_string() + ": "; }

    // Applies one change to one file: path is slash-separated ("rooms/3/FeildInitGrowTime/2");
    // replacementJson replaces the node, or adds it as a new key or one past the last element;
    // empty removes it.
    void Edit(const char* file, const std::string& path, const std::string& replacementJson) {
        Json doc = Json::parse(ReadText(dir_ / file));
        const Json::json_pointer at("/" + path);
        // Indexing with a JSON pointer creates missing nodes, so a mistyped path would quietly
        // build a new branch instead of changing the data. A failed ASSERT leaves Edit() only; the
        // calling test goes on with the unedited copy.
        ASSERT_TRUE(doc.contains(at.parent_pointer())) << "fixture path not in " << file << ": " << path;
        Json& parent = doc[at.parent_pointer()];
        if (replacementJson.empty()) {
            ASSERT_TRUE(doc.contains(at)) << "fixture path not in " << file << ": " << path;
            if (parent.is_array()) {
                // Arrays erase by number and objects by key. Later elements of an array move down
                // by one, so after such an edit the indexes behind it no longer match the shipped
                // file.
                parent.erase(std::stoul(at.back()));
            } else {
                parent.erase(at.back());
            }
        } else {
            // An index equal to the size appends: "rooms/25" on 25 rooms makes the 26th. With a
            // larger one the JSON library would fill the gap with nulls, and the loader would meet
            // those as well as the intended change.
            ASSERT_TRUE(parent.is_object() || std::stoul(at.back()) <= parent.size()) << "fixture index past the end: " << path;
            // The replacement is parsed as JSON, so a string has to bring its own quotes: a row
            // with "\"k\"" sets a string, one with "0" a number.
            doc[at] = Json::parse(replacementJson);
        }
        WriteText(dir_ / file, doc.dump(2));
    }

private:
    fs::path dir_;
};

TEST(GameData, RealDataLoadsAndHoldsTogether) {
    const auto r = content::LoadGameContent(kRealData);
    ASSERT_TRUE(r) << r.error();
    const content::GameContent& c = *r;

    // The sizes are fatal checks because the loop below uses one index for both lists: room i
    // keeps the kind at animals[i].
    ASSERT_EQ(c.animals.size(), 25u);
    ASSERT_EQ(c.rooms.size(), 25u);
    for (std::size_t i = 0; i < c.rooms.size(); ++i) {
        EXPECT_EQ(c.animals[i].animalName, content::kKindNames[i]);
        EXPECT_EQ(c.rooms[i].animalManaging, c.animals[i].animalName);
        // A kind bought at a tenth of its base price must sell for more than it costs.
        EXPECT_LT(Coins(c.animals[i].initPrice) / 10.0, Coins(c.rooms[i].AnimalSellAmount)) << "room " << i;
    }
    EXPECT_TRUE(c.tutorialRoom.isTutorialUnit);
    EXPECT_EQ(c.tutorialRoom.animalManaging, "Cat");
    EXPECT_TRUE(c.rooms[0].isRoomUnlocked);
    EXPECT_EQ(Coins(c.rooms[0].RoomPrice), 0.0);

    // Each next room costs more and sells for more, and late prices reach the far suffixes.
    for (std::size_t i = 1; i < c.rooms.size(); ++i) {
        // Room 0 is free, so at i = 1 the right side is 10 * 0 and any price above zero passes.
        // From room 2 on, a price must be more than ten times the one before: after 500, 5000
        // fails and 5001 passes.
        EXPECT_GT(Coins(c.rooms[i].RoomPrice), 10.0 * Coins(c.rooms[i - 1].RoomPrice)) << "room " << i;
        EXPECT_GT(Coins(c.rooms[i].AnimalSellAmount), Coins(c.rooms[i - 1].AnimalSellAmount)) << "room " << i;
    }
    EXPECT_GE(c.rooms.back().RoomPrice.notation, content::NotationIndex("c"));

    ASSERT_EQ(c.mapAreas.size(), 5u);
    EXPECT_EQ(c.AreaOfRoom(7)->name, "water");
    EXPECT_EQ(c.AreaOfRoom(12)->name, "farm");
    EXPECT_EQ(c.AreaOfRoom(24)->category, content::AnimalCategory::Wild);
    // Rooms run from 0 to 24. One past the end and one before the start both give null, not the
    // nearest area, so a caller with an unchecked index has to test the result.
    EXPECT_EQ(c.AreaOfRoom(25), nullptr);
    EXPECT_EQ(c.AreaOfRoom(-1), nullptr);
    EXPECT_FALSE(c.loadingImages.empty());
}

TEST(GameData, NotationNamesRoundTrip) {
    // Going from index to name and back also shows that the names differ from one another: with a
    // name used twice, the lookup would give the same index for both and one of them would fail.
    for (int i = 0; i < content::kNotationCount; ++i) {
        EXPECT_EQ(content::NotationIndex(content::kNotationNames[static_cast<std::size_t>(i)]), i);
    }
    EXPECT_EQ(content::NotationIndex("k"), -1);  // case matters: "K" is thousands
    EXPECT_EQ(content::NotationIndex("gK"), -1);
    EXPECT_EQ(content::NotationIndex(""), -1);
}

// One edit and the message it must cause. The name serves as the temp folder's suffix and as the
// test's name, so it must be unique and use just letters, digits and underscores, as GoogleTest
// requires of parameter names.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* path;         // slash-separated path of the node to change
    const char* replacement;  // JSON text; empty removes the node
    const char* error;        // expected message after "<dir>/<file>: "
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BrokenCase.
// Without it a failure would print the struct as raw bytes instead of the case name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenData, OneChangeGivesOneClearError) {
    const BrokenCase& c = GetParam();
    DataDir dir(c.name);
    dir.Edit(c.file, c.path, c.replacement);
    const auto r = content::LoadGameContent(dir.path());
    EXPECT_FALSE(r.ok());  // nothing half-loaded
    // Compares the whole text, so a second error joined to the first, or a wrong index, fails too.
    // For field_grow_zero it is the path of the copy's rooms.json, then ": ", then
    // "rooms[3].FeildInitGrowTime[2]: must be > 0, got 0".
    EXPECT_EQ(r.error(), dir.Prefix(c.file) + c.error);
}

// Many messages quote what stands next to the edited node: 10 as the third target of
// achievements[0] fails because the shipped second one is 15. The reported place can differ from
// the edited one: taking out rewardIcons/3 is reported at rewards[1].reward, whose icon is then
// gone. Where an edit breaks several rules, the row fixes which one is reported: the added room
// "{}" gives the count of 26, not its lack of fields. Kind names are compared without regard to
// case, so "cat" duplicates "Cat".
const BrokenCase kBroken[] = {
    {"field_grow_zero", "rooms.json", "rooms/3/FeildInitGrowTime/2", "0",
     "rooms[3].FeildInitGrowTime[2]: must be > 0, got 0"},
    {"grow_time_negative", "animals.json", "animals/4/growTime", "-5", "animals[4].growTime: must be >= 1, got -5"},
    {"grow_time_fraction", "animals.json", "animals/4/growTime", "2.5",
     "animals[4].growTime: must be a whole number, got 2.5"},
    {"kinds_24", "animals.json", "animals/24", "", "animals: must have 25 entries, got 24"},
    {"rooms_26", "rooms.json", "rooms/25", "{}", "rooms: must have 25 entries, got 26"},
    {"fields_4", "rooms.json", "rooms/0/FeildUnlockAmount/4", "",
     "rooms[0].FeildUnlockAmount: must have 5 entries, got 4"},
    {"notation_unknown", "rooms.json", "rooms/2/AnimalSellAmount/notation", "\"k\"",
     "rooms[2].AnimalSellAmount.notation: unknown notation \"k\""},
    {"kind_unknown", "animals.json", "animals/3/animalName", "\"Wolf\"", "animals[3].animalName: unknown kind \"Wolf\""},
    {"kind_order", "animals.json", "animals/1/animalName", "\"Rabbit\"",
     "animals[1].animalName: kind out of order: expected \"Dog\" here, got \"Rabbit\""},
    {"kind_duplicate", "animals.json", "animals/2/animalName", "\"cat\"",
     "animals[2].animalName: duplicate name \"cat\" (also animals[0])"},
    {"kind_contains", "animals.json", "animals/24/animalName", "\"Cattiger\"",
     "animals[24].animalName: \"Cattiger\" contains the name \"Cat\" of animals[0]"},
    {"kind_letters", "animals.json", "animals/5/animalName", "\"Fish2\"",
     "animals[5].animalName: must be plain letters, got \"Fish2\""},
    {"price_negative", "animals.json", "animals/6/initPrice/value", "-1",
     "animals[6].initPrice.value: must be >= 0, got -1"},
    {"price_unnormalised", "rooms.json", "rooms/8/VetunlockAmount/value", "1500",
     "rooms[8].VetunlockAmount.value: must be <= 1000, got 1500"},
    {"price_fraction_above_s", "rooms.json", "rooms/8/VetunlockAmount",
     "{\"value\": 0.5, \"notation\": \"M\"}",
     "rooms[8].VetunlockAmount.value: must be at least 1 above notation s (use the notation below), got 0.5 M"},
    {"count_over_capacity", "animals.json", "animals/0/count", "1000", "animals[0].count: must be <= 20, got 1000"},
    {"category_group", "animals.json", "animals/7/category", "\"Pet\"",
     "animals[7].category: must be Water like animals[5], got Pet"},
    {"category_unknown", "animals.json", "animals/7/category", "\"All\"",
     "animals[7].category: unknown category \"All\" (Pet, Water, Farm, Bird or Wild)"},
    {"speed_zero", "rooms.json", "rooms/5/picker/initMoveSpeed", "0", "rooms[5].picker.initMoveSpeed: must be > 0, got 0"},
    {"capacity_zero", "rooms.json", "rooms/7/DeliveryInitialCapacity", "0",
     "rooms[7].DeliveryInitialCapacity: must be >= 1, got 0"},
    {"basket_zero", "rooms.json", "rooms/7/FeederInitBasketSize", "0", "rooms[7].FeederInitBasketSize: must be >= 1, got 0"},
    {"food_rate_zero", "rooms.json", "rooms/11/InitialFood", "0", "rooms[11].InitialFood: must be > 0, got 0"},
    {"field_misspelt", "rooms.json", "rooms/1/FieldInitGrowTime", "[1, 2, 3, 4, 5]",
     "rooms[1].FieldInitGrowTime: unknown field"},
    {"truck_time_missing", "rooms.json", "rooms/9/InitialDeliveryModel/TruckReturnTime", "",
     "rooms[9].InitialDeliveryModel.TruckReturnTime: missing"},
    {"truck_remaining_negative", "rooms.json", "rooms/9/InitialDeliveryModel/ReturnRemainingTime", "-1",
     "rooms[9].InitialDeliveryModel.ReturnRemainingTime: must be >= 0, got -1"},
    {"unlocked_wrong_type", "rooms.json", "rooms/0/isRoomUnlocked", "1",
     "rooms[0].isRoomUnlocked: must be a boolean, got number"},
    {"room_kind_mismatch", "rooms.json", "rooms/3/animalManaging", "\"Cat\"",
     "rooms[3].animalManaging: must be Kiwi (animals[3]), got Cat"},
    {"second_room_open", "rooms.json", "rooms/1/isRoomUnlocked", "true", "rooms[1].isRoomUnlocked: must be false"},
    {"tutorial_kind", "rooms.json", "tutorialRoom/animalManaging", "\"Dog\"",
     "tutorialRoom.animalManaging: must be Cat, got Dog"},
    {"death_rate_over", "rooms.json", "rooms/4/vet/initDeathRate", "120", "rooms[4].vet.initDeathRate: must be <= 100, got 120"},
    {"max_levels_zero", "rooms.json", "unitLimits/field/maxLevels", "0", "unitLimits.field.maxLevels: must be >= 1, got 0"},
    {"plate_zero", "rooms.json", "unitLimits/field/maxAnimalsInPlate", "0",
     "unitLimits.field.maxAnimalsInPlate: must be >= 1, got 0"},
    {"cash_negative", "wallet.json", "CurrencyModel/CurrentCash", "-3", "CurrencyModel.CurrentCash: must be >= 0, got -3"},
    {"wallet_missing", "wallet.json", "CurrencyModel/CurrentAmount", "", "CurrencyModel.CurrentAmount: missing"},
    {"images_empty", "map.json", "loadingImages", "[]", "loadingImages: must name at least one image"},
    {"image_path", "map.json", "loadingImages/0", "\"../../etc/passwd\"",
     "loadingImages[0]: must be a picture name of letters, digits, '_' or '-', got \"../../etc/passwd\""},
    {"area_category", "map.json", "mapAreas/2/category", "\"Bird\"",
     "mapAreas[2].category: must be Farm (the category of animals[10]), got Bird"},
    {"area_rooms", "map.json", "mapAreas/1/firstRoom", "4", "mapAreas[1].firstRoom: must be >= 5, got 4"},
    {"area_position", "map.json", "mapAreas/0/position/1", "\"up\"", "mapAreas[0].position[1]: must be a number, got string"},
    {"remote_http_elsewhere", "remote.json", "AdsManager/AdsEnabledlink", "\"http://example.com/videos\"",
     "AdsManager.AdsEnabledlink: http:// is allowed only to this machine (localhost, 127.x.x.x or [::1]); use https:// "
     "for \"http://example.com/videos\""},
    {"remote_http_private", "remote.json", "DeepLinkManager/AdsEnabledlink", "\"http://192.168.0.2/t\"",
     "DeepLinkManager.AdsEnabledlink: http:// is allowed only to this machine (localhost, 127.x.x.x or [::1]); use "
     "https:// for \"http://192.168.0.2/t\""},
    {"remote_scheme", "remote.json", "DeepLinkManager/AdsEnabledlink", "\"ftp://example.com/t\"",
     "DeepLinkManager.AdsEnabledlink: must start with https://, http:// (to this machine only) or file: (inside the "
     "content folder), got \"ftp://example.com/t\""},
    {"remote_user_part", "remote.json", "AdsManager/AdsProritiesLink", "\"http://127.0.0.1@example.com/p\"",
     "AdsManager.AdsProritiesLink: must not carry a user name or password: \"http://127.0.0.1@example.com/p\""},
    {"remote_unit_not_an_id", "remote.json", "AdsManager/RewardedLink", "\"two words\"",
     "AdsManager.RewardedLink: must be 1 to 128 letters, digits or \"-_/:.\", got \"two words\""},
    {"remote_zone_empty", "remote.json", "AdsManager/zoneID", "\"\"",
     "AdsManager.zoneID: must be 1 to 128 letters, digits or \"-_/:.\", got \"\""},
    {"remote_priority_zero", "remote.json", "AdsManager/AdsProrities/0", "0", "AdsManager.AdsProrities[0]: must be >= 1, got 0"},
    {"remote_priority_six", "remote.json", "AdsManager/AdsProrities/4", "6", "AdsManager.AdsProrities[4]: must be <= 5, got 6"},
    {"remote_priorities_none", "remote.json", "AdsManager/AdsProrities", "[]",
     "AdsManager.AdsProrities: must list 1 to 10 networks, got 0"},
    {"remote_misspelt", "remote.json", "AdsManager/adsEnabledLink", "\"\"", "AdsManager.adsEnabledLink: unknown field"},
    {"remote_build_missing", "remote.json", "buildNo", "", "buildNo: missing"},
    {"remote_break_zero", "remote.json", "sponsorBreakSeconds", "0", "sponsorBreakSeconds: must be > 0, got 0"},
    {"daily_coins", "daily.json", "rewards/2/reward", "\"Coins2\"",
     "rewards[2].reward: \"Coins2\" grants nothing when claimed; use cash or a chest"},
    {"daily_unknown", "daily.json", "rewards/0/reward", "\"Gems\"",
     "rewards[0].reward: unknown reward \"Gems\" (Currency1-3, SilverChest, GoldChest, PlatiniumChest or DiamondChest)"},
    {"daily_amount_zero", "daily.json", "rewards/1/rewardAmount", "0", "rewards[1].rewardAmount: must be >= 1, got 0"},
    {"daily_empty", "daily.json", "rewards", "[]", "rewards: must list 1 to 60 days, got 0"},
    {"daily_no_icon", "daily.json", "rewardIcons/3", "",
     "rewards[1].reward: no entry of rewardIcons is named \"SilverChest\""},
    {"achievement_key_missing", "achievements.json", "achievements/10", "",
     "achievements: the game reports \"Learner\" but no entry defines it"},
    {"achievement_targets_falling", "achievements.json", "achievements/0/countsToDo/2", "10",
     "achievements[0].countsToDo[2]: must be above the target before it (15), got 10"},
    {"achievement_one_target", "achievements.json", "achievements/1/countsToDo", "[5]",
     "achievements[1].countsToDo: must list 2 to 50 targets, got 1"},
    {"achievement_target_zero", "achievements.json", "achievements/2/countsToDo/0", "0",
     "achievements[2].countsToDo[0]: must be >= 1, got 0"},
    {"achievement_reward_over_cap", "achievements.json", "achievements/3/initRewardAmount", "6",
     "achievements[3].initRewardAmount: must be <= 5, got 6"},
    {"achievement_duplicate", "achievements.json", "achievements/4/name", "\"seller\"",
     "achievements[4].name: duplicate name \"seller\""},
    {"achievement_icon_path", "achievements.json", "achievements/5/icon", "\"../x\"",
     "achievements[5].icon: must be a picture name of letters, digits, '_' or '-', got \"../x\""},
    {"store_offer_missing", "store.json", "coinOffers/5", "", "coinOffers: must have 6 entries, got 5"},
    {"store_offer_free", "store.json", "coinOffers/2/cash", "0", "coinOffers[2].cash: must be >= 1, got 0"},
    {"store_offer_no_coins", "store.json", "coinOffers/0/late", "0", "coinOffers[0].late: must be > 0, got 0"},
    {"store_chest_cash_fraction", "store.json", "chestCash/1", "2.5", "chestCash[1]: must be a whole number, got 2.5"},
    {"store_range_backwards", "store.json", "chests/1/cash", "[5, 3]", "chests[1].cash: must run from low to high, got 5 to 3"},
    {"store_range_short", "store.json", "chests/3/coinFactor", "[200]", "chests[3].coinFactor: must have 2 entries, got 1"},
    {"store_no_animals_per_pick", "store.json", "chests/0/animalsPerPick/0", "0",
     "chests[0].animalsPerPick[0]: must be >= 1, got 0"},
    {"store_picks_negative", "store.json", "chests/2/animalPicks", "-1", "chests[2].animalPicks: must be >= 0, got -1"},
    {"store_wait_zero", "store.json", "freeRewardHours", "0", "freeRewardHours: must be > 0, got 0"},
    {"store_misspelt", "store.json", "chests/0/tittle", "\"x\"", "chests[0].tittle: unknown field"},
};

// Names each test after its row instead of a number, so a single case can be picked by filter, for
// example Fixtures/BrokenData.OneChangeGivesOneClearError/speed_zero, and keeps its name when rows
// are added above it.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenData, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

TEST(GameData, TheShippedSwitchesGiveTheTutorialsFromAFileAndVideosWithoutAWebCall) {
    const auto r = content::LoadGameContent(kRealData);
    ASSERT_TRUE(r) << r.error();
    const content::RemoteSettings& remote = r->remote;
    EXPECT_TRUE(remote.ads.AdsEnabledlink.empty());
    EXPECT_EQ(remote.sponsorBreakSeconds, 15.0);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // link begins with "file:". The next line cuts off those 5 characters and takes the rest as a
    // path inside the data folder.
    ASSERT_EQ(remote.tutorialsLink.rfind("file:", 0), 0u);
    const std::string answer = ReadText(kRealData / remote.tutorialsLink.substr(5));
    // Raising buildNo past the number in the answer file fails here, so the two have to move
    // together. std::stoi stops at the first character after the digits, so a newline at the end
    // of the file does no harm.
    EXPECT_GE(std::stoi(answer), remote.buildNo);
    EXPECT_EQ(remote.ads.AdsProrities, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(GameData, TheShippedStoreSellsTheStandardOffers) {
    const auto r = content::LoadGameContent(kRealData);
    ASSERT_TRUE(r) << r.error();
    const brindlewick::StoreOffers& s = r->store;
    // The expected offers come from the test support code, not from store.json, so a price changed
    // in one place and not in the other shows up here.
    const brindlewick::StoreOffers want = bwtest::StandardStoreOffers();
    EXPECT_EQ(s.lateGameRooms, want.lateGameRooms);
    EXPECT_EQ(s.freeRewardHours, want.freeRewardHours);
    EXPECT_EQ(s.freeCoinsFactor, want.freeCoinsFactor);
    for (std::size_t i = 0; i < s.coinOffers.size(); ++i) {
        EXPECT_EQ(s.coinOffers[i].cash, want.coinOffers[i].cash) << i;
        EXPECT_EQ(s.coinOffers[i].coins.early, want.coinOffers[i].coins.early) << i;
        EXPECT_EQ(s.coinOffers[i].coins.late, want.coinOffers[i].coins.late) << i;
    }
    EXPECT_EQ(s.silverChestCoins.early, want.silverChestCoins.early);
    EXPECT_EQ(s.silverChestCoins.late, want.silverChestCoins.late);
    EXPECT_EQ(s.chestCash, want.chestCash);
    for (std::size_t i = 0; i < s.chests.size(); ++i) {
        const brindlewick::ChestTier& got = s.chests[i];
        const brindlewick::ChestTier& tier = want.chests[i];
        EXPECT_EQ(got.title, tier.title);
        EXPECT_EQ(std::pair(got.cash.min, got.cash.max), std::pair(tier.cash.min, tier.cash.max)) << got.title;
        EXPECT_EQ(std::pair(got.coinFactor.min, got.coinFactor.max), std::pair(tier.coinFactor.min, tier.coinFactor.max))
            << got.title;
        EXPECT_EQ(got.animalPicks, tier.animalPicks) << got.title;
        EXPECT_EQ(std::pair(got.animalsPerPick.min, got.animalsPerPick.max),
                  std::pair(tier.animalsPerPick.min, tier.animalsPerPick.max))
            << got.title;
    }
}

TEST(GameData, FileSwitchesMustStayInsideTheContentFolder) {
    DataDir dir("remote_file_outside");
    // Three ways out of the folder: climbing at once, an absolute path, and a path that starts
    // inside. In the last one, "remote/.." is back at the content folder and the second ".."
    // leaves it, so looking at the first part of the path is not enough.
    for (const char* address : {"file:../secret.txt", "file:/etc/hostname", "file:remote/../../x"}) {
        dir.Edit("remote.json", "DeepLinkManager/AdsEnabledlink", std::string("\"") + address + "\"");
        const auto r = content::LoadGameContent(dir.path());
        ASSERT_FALSE(r.ok()) << address;
        // Just the start of the message is compared, up to "the content folder "; what follows it
        // is not fixed by this test.
        EXPECT_EQ(r.error().rfind(dir.Prefix("remote.json") + "DeepLinkManager.AdsEnabledlink: file: is allowed only inside "
                                                              "the content folder ", 0),
                  0u)
            << r.error();
    }
}

TEST(GameData, WithAVideoSwitchToFetchTheAdUnitIsAnAddressToo) {
    DataDir dir("remote_unit_address");
    dir.Edit("remote.json", "AdsManager/AdsEnabledlink", "\"https://example.com/videos\"");
    ASSERT_FALSE(content::LoadGameContent(dir.path()).ok());  // the shipped unit is no address
    dir.Edit("remote.json", "AdsManager/RewardedLink", "\"https://example.com/unit\"");
    const auto r = content::LoadGameContent(dir.path());
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->remote.ads.RewardedLink, "https://example.com/unit");
    dir.Edit("remote.json", "AdsManager/RewardedLink", "\"http://example.com/unit\"");
    EXPECT_NE(content::LoadGameContent(dir.path()).error().find("AdsManager.RewardedLink: http:// is allowed only"),
              std::string::npos);
}

TEST(GameDataFiles, MissingOrMalformedFileIsNamed) {
    struct Case {
        const char* name;
        const char* file;
        // No value and an empty string are different cases: missing_map has no file to open, while
        // empty_rooms has a file of zero bytes that opens and then fails to parse.
        std::optional<std::string> text;  // empty: the file is removed
        const char* error;
    };
    const Case cases[] = {
        {"missing_map", "map.json", std::nullopt, "cannot open the file"},
        {"truncated_wallet", "wallet.json", std::string("{\"CurrencyModel\": {"),
         "line 1, column 20: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {"huge_number", "animals.json", std::string("{\n  \"animals\": [1e999]\n}"), "line 2, column 15: number out of range"},
        {"empty_rooms", "rooms.json", std::string(""),
         "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"duplicate_key", "map.json", std::string("{\"mapAreas\": [],\n \"mapAreas\": []}"), "line 2, column 2: duplicate key \"mapAreas\""},
        {"bad_utf8", "animals.json", std::string("{\"animals\": [\"\xC3\x28\"]}"),
         "line 1, column 16: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"array_root", "wallet.json", std::string("[]"), "must be an object, got array"},
    };
    for (const Case& c : cases) {
        DataDir dir(c.name);
        if (c.text) {
            WriteText(dir.path() / c.file, *c.text);
        } else {
            fs::remove(dir.path() / c.file);
        }
        const auto r = content::LoadGameContent(dir.path());
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error(), dir.Prefix(c.file) + c.error) << c.name;
    }
}

}  // namespace

namespace {

// The shipped lists: every day grants cash or a chest, every reported key is defined, and the
// rounds pay at most the cap.
TEST(GameData, TheShippedRewardListsGrantSomethingAndDefineEveryReportedKey) {
    const auto r = content::LoadGameContent(kRealData);
    ASSERT_TRUE(r) << r.error();
    // An empty list would let the loop below pass without checking a single day.
    ASSERT_FALSE(r->daily.rewards.empty());
    for (const content::DailyReward& d : r->daily.rewards) EXPECT_FALSE(d.reward.starts_with("Coins")) << d.reward;
    // Equal sizes together with the search below make the match one to one: the loader refuses
    // duplicate names, so once every key is found there is no entry left over that the game
    // doesn't report.
    ASSERT_EQ(r->achievements.achievements.size(), content::kAchievementKeys.size());
    for (std::size_t i = 0; i < content::kAchievementKeys.size(); ++i) {
        const auto& defs = r->achievements.achievements;
        const auto it = std::find_if(defs.begin(), defs.end(), [&](const content::AchievementDef& d) {
            return d.name == content::kAchievementKeys[i];
        });
        // Fatal, because the next two lines read through the iterator, which must not be done at
        // end().
        ASSERT_NE(it, defs.end()) << content::kAchievementKeys[i];
        EXPECT_LE(it->initRewardAmount, 5);
        EXPECT_GE(it->countsToDo.size(), 2u);
    }
}

}  // namespace
