// `save show` / `save write`: byte-exact round trips, the JSON shape, identity, and refusals.
#include "app/save_tool.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json.hpp"
#include "engine/platform/folder_lock.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/records.hpp"
#include "game/core/save/schema.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"
#include "nrbf/writer.hpp"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using Json = engine::json::Value;

// What one run of the tool leaves behind. The tests rely on three statuses: 0 for success, 1 for a
// refused file or value, 2 for wrong usage.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process, with string streams in place of the standard ones. The
// arguments are taken by value because argv needs writable characters, and the copies live until
// the call returns.
Outcome Save(std::vector<std::string> args, const std::string& input = "") {
    std::vector<char*> argv;
    // Only the arguments go in, with no program name before them: {"show", "a"} is passed as a
    // count of 2.
    for (auto& a : args) argv.push_back(a.data());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunSaveTool(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps the bytes as stored, with no newline conversion. A file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces the whole file; the stream closes on return, so the tool can read the bytes straight
// afterwards.
void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The value at a dotted path ("root.RoomStates._items.items[1].RoomPrice"), or nullptr.
const Json* Get(const Json& v, std::string_view path) {
    const Json* at = &v;
    // Each pass takes one part off the front of the path. A missing key, a wrong type or an index
    // past the end sets the pointer to null and ends the walk.
    while (!path.empty() && at) {
        std::size_t end = path.find('.');
        std::string_view part = path.substr(0, end);
        // The last part needs its own branch: npos + 1 wraps to 0, and substr(0) would hand back
        // the same path again.
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        std::size_t bracket = part.find('[');
        // Without a bracket the count is npos, which keeps the whole part. "items[1]" gives the
        // key "items" here and the index 1 below.
        const std::string key(part.substr(0, bracket));
        at = at->is_object() && at->contains(key) ? &at->at(key) : nullptr;
        if (at && bracket != std::string_view::npos) {
            // stoul stops at the closing bracket, so "1]" reads as 1. One index per part is
            // understood.
            const std::size_t i = std::stoul(std::string(part.substr(bracket + 1)));
            at = at->is_array() && i < at->size() ? &(*at)[i] : nullptr;
        }
    }
    return at;
}

// show's output goes through the game's own strict reader, so a duplicate key would fail here.
Json ParseJson(const std::string& text) {
    auto r = engine::json::Parse(text, "show's output");
    EXPECT_TRUE(r) << r.error();
    // After a failed parse the test goes on with a null value, in which every path lookup gives
    // nullptr.
    return r ? *r : Json();
}

// Keeps the order in which the object yields its keys, because the field order is itself under
// test. Null or anything but an object gives an empty list.
std::vector<std::string> Keys(const Json* v) {
    std::vector<std::string> keys;
    if (v && v->is_object())
        for (const auto& [key, value] : v->items()) keys.push_back(key);
    return keys;
}

std::string Str(const Json* v) { return v && v->is_string() ? v->get<std::string>() : "<none>"; }
// Same idea for numbers, with a value that no test expects. Note that two absent numbers compare
// equal.
double Num(const Json* v) { return v && v->is_number() ? v->get<double>() : -12345.0; }

// Gives each test an empty folder of its own and the helpers that work in it.
class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, which would otherwise turn into
        // subfolders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("bw_save_tool_" + name);
        // Clears what an interrupted earlier run may have left; some tests count the files in this
        // folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The name may hold a subfolder, as in "saves/Currency.txt", but that folder has to exist
    // already.
    fs::path File(const std::string& name, std::string_view bytes) {
        fs::path p = dir_ / name;
        WriteBytes(p, bytes);
        return p;
    }

    // show, then write what it printed: the new file must hold the same bytes.
    void ExpectRoundTrip(const fs::path& source) {
        SCOPED_TRACE(source.filename().string());
        Outcome shown = Save({"show", source.string()});
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.err, "");
        // Every call writes to the same name, and the file stays there afterwards, so a caller can
        // decode the copy until the next round trip replaces it.
        const fs::path copy = dir_ / "copy.txt";
        Outcome written = Save({"write", copy.string()}, shown.out);
        ASSERT_EQ(written.status, 0) << written.err;
        // Compares inside EXPECT_TRUE so that a mismatch does not print two binary files into the
        // log.
        EXPECT_TRUE(ReadBytes(copy) == ReadBytes(source)) << "bytes differ after show and write";
    }

    fs::path dir_;
};

// A folder given at compile time wins; otherwise the one under the build directory is used.
fs::path GoldenDir() {
#if defined(BW_INTEROP_GOLDEN)
    return fs::path(BW_INTEROP_GOLDEN);
#else
    return fs::path(BW_BINARY_DIR) / "interop" / "golden";
#endif
}

TEST_F(SaveToolTest, EveryGoldenFileOfTheReferenceComesBackByteForByte) {
    const fs::path golden = GoldenDir();
    // Without the golden files there is nothing to compare, so the test is skipped and does not
    // fail.
    if (golden.empty() || !fs::is_directory(golden)) GTEST_SKIP() << "reference peer not built (needs mono)";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(golden))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the runs and their failures come in a steady
    // order.
    std::sort(files.begin(), files.end());
    // A lower bound, so added files do no harm while a half-filled folder is noticed.
    ASSERT_GE(files.size(), 40u) << "the golden folder looks incomplete";
    for (const fs::path& f : files) {
        ExpectRoundTrip(f);
        // The record type comes from the root class: the file name says which one it is.
        std::string stem = f.stem().string();
        // Takes the text before the first underscore, or the whole stem when it has none.
        std::string expected = stem.substr(0, stem.find('_'));
        // The one record whose files are named after something other than the record: the tool
        // reports the list as AchievementList.
        if (expected == "AchievementSaveModel") expected = "AchievementList";
        Json doc = ParseJson(Save({"show", f.string()}).out);
        EXPECT_EQ(Str(Get(doc, "record")), expected) << stem;
    }
}

// Records with history (spare capacity, change counters, freed dictionary slots, shared
// instances) made by the game's own encoder, so the round trip is covered without the peer.
TEST_F(SaveToolTest, RecordsWithHistoryComeBackByteForByte) {
    GameStateModel state;
    state.TutorialsDone = Obj<std::vector<bool>>::Make(std::vector<bool>{true, false});
    // A local time in the hour that the clock change repeats, 2023-10-29 02:30; the kind bits must
    // survive as well as the ticks.
    state.CloseDateTime = DateTime::FromBinary(0xC8DBD826F2FBC400ull);
    state.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
    // All rooms hold this one price instance, so the file defines it once and refers back to it.
    auto price = Obj<CurrencyUnit>::Make(3.0f, Notations::aK);
    for (int i = 0; i < 5; ++i) state.RoomStates->Add(Obj<RoomState>::Make(RoomState{i < 2, price}));
    // Six adds and this removal leave five entries, the last of them null, in a list whose history
    // is longer than its contents.
    state.RoomStates->RemoveAt(1);
    state.RoomStates->Add(nullptr);

    OfflineEarningModel earnings;
    for (const char* animal : {"Cat", "Dog", "Rabbit", "Hen", "Cow"})
        earnings.Set(NetString(animal), Obj<CurrencyUnit>::Make(1.5f, Notations::M));
    // Removing a key and then adding "Goat" gives a dictionary whose inner layout differs from one
    // filled straight with the same entries.
    earnings.Remove("Dog");
    earnings.Set(NetString("Goat"), Obj<CurrencyUnit>::Make(2.0f, Notations::s));
    // "Cat" is already there, so this replaces its value with null: a key that is present but
    // holds nothing.
    earnings.Set(NetString("Cat"), nullptr);
    // Never added to, which covers the dictionary in its initial state.
    OfflineEarningModel never;

    WarehouseModel stock;
    stock.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make();
    NetString cat("Cat");
    stock.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(WarehouseAnimalsModel{cat, 10, 3, false, AnimalCategory::Pet}));
    // The category is a bare number given without a named constant, and shares its name instance
    // with the entry before.
    stock.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(WarehouseAnimalsModel{cat, 5, 0, true, AnimalCategory{42}}));
    // Quote, backslash, newline, tab, a control character and a non-ASCII letter all have to pass
    // through JSON escaping and back.
    stock.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(WarehouseAnimalsModel{NetString("Hühner \"\\\n\t\x01"), 1, 1, false, AnimalCategory::Farm}));

    // One entry in a list made with room for 300, so the length of the array must travel
    // separately from the items.
    AchievementSaveList achievements = AchievementSaveList::WithCapacity(300);
    achievements.Add(Obj<AchievementSaveModel>::Make(AchievementSaveModel{"Seller", 1, 10, 4, false, 5}));

    // Three different kinds of date: a local time, the greatest possible value, and UTC at tick
    // zero.
    StoreModel store{DateTime::FromBinary(0x88DC451F9DAA0007ull), DateTime::MaxValue(),
                     DateTime::FromBinary(0x4000000000000000ull), true, false};

    const std::vector<std::pair<std::string, std::string>> files = {
        {"state", EncodeSave(state).value()},   {"earnings", EncodeSave(earnings).value()},
        {"never", EncodeSave(never).value()},   {"stock", EncodeSave(stock).value()},
        {"achievements", EncodeSave(achievements).value()}, {"store", EncodeSave(store).value()},
        {"currency", EncodeSave(CurrencyModel{nullptr, -5}).value()},
    };
    // The name serves as the file name, which the round trip also uses as its trace on failure.
    for (const auto& [name, bytes] : files) ExpectRoundTrip(File(name + ".txt", bytes));
}

TEST_F(SaveToolTest, ShowsAGameStateFieldByFieldInStoredOrder) {
    GameStateModel state;
    state.currentRoomNo = 2;
    state.UnlockedRooms = 3;
    state.isTutorialCompleted = true;
    state.TutorialsDone = Obj<std::vector<bool>>::Make(std::vector<bool>{true, false, true});
    state.CloseDateTime = DateTime::FromBinary(0x88DC451F9DAA0007ull);
    state.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
    state.RoomStates->Add(Obj<RoomState>::Make(RoomState{true, Obj<CurrencyUnit>::Make(12.5f, Notations::K)}));
    state.RoomStates->Add(Obj<RoomState>::Make(RoomState{false, Obj<CurrencyUnit>::Make(0.25f, Notations{42})}));
    // Puts the item back where it was: no value changes, but the list counts it as a third change.
    state.RoomStates->Set(1, state.RoomStates->items()[1]);

    Outcome shown = Save({"show", File("GameState.txt", EncodeSave(state).value()).string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    Json doc = ParseJson(shown.out);

    // Compares whole key lists, so a missing, extra or reordered key fails.
    EXPECT_EQ(Keys(&doc), (std::vector<std::string>{"record", "class", "root"}));
    EXPECT_EQ(Str(Get(doc, "record")), "GameStateModel");
    EXPECT_EQ(Str(Get(doc, "class")), "Brindlewick.GameStateModel");
    // Get hands back a null pointer for a missing path, so this guards the uses of root that
    // follow.
    ASSERT_NE(Get(doc, "root"), nullptr);
    EXPECT_EQ(Keys(Get(doc, "root")), (std::vector<std::string>{"currentRoomNo", "UnlockedRooms", "isTutorialCompleted",
                                                                 "TutorialsDone", "CloseDateTime", "RoomStates"}));
    EXPECT_EQ(Num(Get(doc, "root.currentRoomNo")), 2);
    EXPECT_EQ(Num(Get(doc, "root.UnlockedRooms")), 3);
    ASSERT_NE(Get(doc, "root.isTutorialCompleted"), nullptr);
    EXPECT_EQ(*Get(doc, "root.isTutorialCompleted"), true);

    const Json* tutorials = Get(doc, "root.TutorialsDone");
    ASSERT_TRUE(tutorials && tutorials->is_array());
    std::vector<bool> flags;
    // An element that is not a boolean is recorded as false, which shows up where true is
    // expected.
    for (const auto& t : *tutorials) flags.push_back(t.is_boolean() && t.get<bool>());
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));

    // The time and kind are the readable form of the date; raw holds the 64 bits they were taken
    // from.
    EXPECT_EQ(Str(Get(doc, "root.CloseDateTime.time")), "2024-03-15T18:42:07.1234567");
    EXPECT_EQ(Str(Get(doc, "root.CloseDateTime.kind")), "Local");
    EXPECT_EQ(Str(Get(doc, "root.CloseDateTime.raw")), "0x88DC451F9DAA0007");

    // Two adds and a set: capacity 4, three changes; the spare slots are not listed.
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.length")), 4);
    // The list is dereferenced for its size on the next line, so its absence has to stop the test
    // here.
    ASSERT_NE(Get(doc, "root.RoomStates._items.items"), nullptr);
    EXPECT_EQ(Get(doc, "root.RoomStates._items.items")->size(), 2u);
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._size")), 2);
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._version")), 3);

    EXPECT_EQ(Keys(Get(doc, "root.RoomStates._items.items[0]")), (std::vector<std::string>{"isRoomUnlocked", "RoomPrice"}));
    // 12.5 and 0.25 are exact in binary, so plain equality is enough after the trip through text.
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.items[0].RoomPrice.Value")), 12.5);
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.items[0].RoomPrice.Notation.value")), 1);
    EXPECT_EQ(Str(Get(doc, "root.RoomStates._items.items[0].RoomPrice.Notation.name")), "K");
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.items[1].RoomPrice.Value")), 0.25);
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.items[1].RoomPrice.Notation.value")), 42);
    EXPECT_EQ(Get(doc, "root.RoomStates._items.items[1].RoomPrice.Notation.name"), nullptr) << "42 has no name";
}

// Floats and date-times: readable where that loses nothing, exact bits always.
TEST_F(SaveToolTest, FloatsAndDateTimesKeepTheirBits) {
    // Each row tests one float and one date-time in the same file; the two have nothing to do with
    // each other.
    struct Case {
        std::uint32_t floatBits;
        // True when the float appears as a plain JSON number, false when it appears as an object
        // with its bits and a text.
        bool asNumber;
        const char* floatText;  // the tag's text when not a number
        // The top two bits hold the kind and the other 62 the ticks. In the rows below a leading
        // hex digit 8 gives Local, C LocalRepeatedHour, 4 Utc, and 0 or 2 Unspecified.
        std::uint64_t raw;
        const char* time;
        const char* kind;
    };
    // The floats shown as numbers are 12.5, the float nearest 0.1, the smallest positive one and
    // the largest finite one. The others would lose something as JSON numbers: two NaNs with
    // different bits, which share one text, the sign of zero, and infinity.
    const Case cases[] = {
        {0x41480000u, true, "", 0, "0001-01-01T00:00:00.0000000", "Unspecified"},
        {0x3DCCCCCDu, true, "", 0x88DC451F9DAA0007ull, "2024-03-15T18:42:07.1234567", "Local"},
        {0x00000001u, true, "", 0xC8DBD826F2FBC400ull, "2023-10-29T02:30:00.0000000", "LocalRepeatedHour"},
        {0x7F7FFFFFu, true, "", 0x2BCA2875F4373FFFull, "9999-12-31T23:59:59.9999999", "Unspecified"},
        {0xFFC00000u, false, "NaN", 0x4000000000000000ull, "0001-01-01T00:00:00.0000000", "Utc"},
        {0x7F800001u, false, "NaN", 0, "0001-01-01T00:00:00.0000000", "Unspecified"},
        {0x80000000u, false, "-0", 0, "0001-01-01T00:00:00.0000000", "Unspecified"},
        {0xFF800000u, false, "-Infinity", 0, "0001-01-01T00:00:00.0000000", "Unspecified"},
    };
    const nrbf::Schema& schema = SaveSchema();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floatBits);
        // Built directly from raw values and not through the game's model, so the exact bit
        // pattern reaches the file, NaN bits included.
        auto food = nrbf::MakeObject("Brindlewick.FoodModel", schema.library(),
                                     {{"currentLevel", nrbf::Value::Int32(1)},
                                      {"isUpgrading", nrbf::Value::Boolean(true)},
                                      {"UpgradeEndTime", nrbf::Value::DateTime(c.raw)},
                                      {"currentFood", nrbf::Value::SingleRaw(c.floatBits)}});
        auto bytes = nrbf::Write(food, schema);
        ASSERT_TRUE(bytes) << bytes.error();
        const fs::path file = File("food.txt", std::string(bytes->begin(), bytes->end()));
        Outcome shown = Save({"show", file.string()});
        ASSERT_EQ(shown.status, 0) << shown.err;
        Json doc = ParseJson(shown.out);

        const Json* f = Get(doc, "root.currentFood");
        ASSERT_NE(f, nullptr);
        if (c.asNumber) {
            ASSERT_TRUE(f->is_number());
            // Narrows the printed number back to a float and compares bits, so a decimal with too
            // few digits would be caught even in its last place.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(f->get<double>())), c.floatBits);
        } else {
            // The text takes 11 characters: the prefix, eight digits and the terminating zero.
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", c.floatBits);
            EXPECT_EQ(Str(Get(*f, "bits")), hex);
            EXPECT_EQ(Str(Get(*f, "text")), c.floatText);
        }
        EXPECT_EQ(Str(Get(doc, "root.UpgradeEndTime.time")), c.time);
        EXPECT_EQ(Str(Get(doc, "root.UpgradeEndTime.kind")), c.kind);
        ExpectRoundTrip(file);
    }
}

TEST_F(SaveToolTest, SharedInstancesStaySharedAndDistinctOnesStayDistinct) {
    GameStateModel state;
    state.RoomStates = Obj<NetList<Obj<RoomState>>>::Make();
    // Used by the first and third room, while the second gets an equal price of its own. Only
    // identity tells them apart, so a tool that merged equal values would fail here.
    auto shared = Obj<CurrencyUnit>::Make(3.0f, Notations::M);
    state.RoomStates->Add(Obj<RoomState>::Make(RoomState{true, shared}));
    state.RoomStates->Add(Obj<RoomState>::Make(RoomState{true, Obj<CurrencyUnit>::Make(3.0f, Notations::M)}));
    state.RoomStates->Add(Obj<RoomState>::Make(RoomState{false, shared}));

    WarehouseModel stock;
    stock.animalStock = Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make();
    NetString cat("Cat");
    // Copying a NetString keeps its instance, so the first two names are one string; the third has
    // the same text in a new one.
    for (NetString name : {cat, cat, NetString("Cat")})
        stock.animalStock->Add(Obj<WarehouseAnimalsModel>::Make(WarehouseAnimalsModel{name, 1, 0, false, AnimalCategory::Pet}));

    // Rooms: the first place of the shared price defines it, the third refers to it.
    const fs::path stateFile = File("state.txt", EncodeSave(state).value());
    Json doc = ParseJson(Save({"show", stateFile.string()}).out);
    const Json* id = Get(doc, "root.RoomStates._items.items[0].RoomPrice.$id");
    ASSERT_NE(id, nullptr);
    // An instance that is used only once carries no $id.
    EXPECT_EQ(Get(doc, "root.RoomStates._items.items[1].RoomPrice.$id"), nullptr);
    EXPECT_EQ(Num(Get(doc, "root.RoomStates._items.items[2].RoomPrice.$ref")), Num(id));
    ExpectRoundTrip(stateFile);
    // Reads the copy the round trip has just left. This must come before the round trip of the
    // stock, which overwrites the same file.
    auto rooms = DecodeSave<GameStateModel>(ReadBytes(dir_ / "copy.txt"));
    ASSERT_TRUE(rooms) << rooms.error();
    const auto& r = rooms->RoomStates->items();
    EXPECT_TRUE(r[0]->RoomPrice.SameAs(r[2]->RoomPrice));
    EXPECT_FALSE(r[0]->RoomPrice.SameAs(r[1]->RoomPrice));

    // Names: one instance twice, then an equal but distinct one.
    const fs::path stockFile = File("stock.txt", EncodeSave(stock).value());
    doc = ParseJson(Save({"show", stockFile.string()}).out);
    // A string used twice is shown as an object, so that its $id has somewhere to go.
    EXPECT_EQ(Str(Get(doc, "root.animalStock._items.items[0].animalName.string")), "Cat");
    EXPECT_EQ(Num(Get(doc, "root.animalStock._items.items[1].animalName.$ref")),
              Num(Get(doc, "root.animalStock._items.items[0].animalName.$id")));
    // A string used once is shown as plain text, although it equals the shared one.
    EXPECT_EQ(Str(Get(doc, "root.animalStock._items.items[2].animalName")), "Cat");
    ExpectRoundTrip(stockFile);
    auto animals = DecodeSave<WarehouseModel>(ReadBytes(dir_ / "copy.txt"));
    ASSERT_TRUE(animals) << animals.error();
    const auto& a = animals->animalStock->items();
    // Checks the decoded game objects too, not only the JSON, so sharing is proved to reach the
    // game.
    EXPECT_TRUE(a[0]->animalName.SameAs(a[1]->animalName));
    EXPECT_FALSE(a[0]->animalName.SameAs(a[2]->animalName));
}

// JSON written by hand (not by show) gives the bytes the game writes for the same record.
TEST_F(SaveToolTest, HandWrittenJsonGivesTheGamesBytes) {
    struct Case {
        const char* value;  // the text of "Value"
        float expected;
    };
    // "-0" must keep its sign although the JSON library reads it as an integer.
    const Case cases[] = {{"12.5", 12.5f}, {"-0", -0.0f}, {"3", 3.0f}};
    // All cases write to this one file, so from the second on an existing file is replaced.
    const fs::path target = dir_ / "wallet.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // CurrentCash comes before CurrentAmount and Notation before Value, the reverse of the
        // initialiser below. The name does not fit the value 1 on purpose: only the number counts.
        const std::string doc = R"({"record": "CurrencyModel", "class": "Brindlewick.CurrencyModel",
            "root": {"CurrentCash": 7, "CurrentAmount": {"Notation": {"value": 1, "name": "ignored"}, "Value": )" +
                                std::string(c.value) + "}}}";
        Outcome r = Save({"write", target.string()}, doc);
        ASSERT_EQ(r.status, 0) << r.err;
        // Compares bytes because -0 and 0 are equal as floats and a lost sign would go unnoticed.
        EXPECT_EQ(ReadBytes(target), EncodeSave(CurrencyModel{Obj<CurrencyUnit>::Make(c.expected, Notations::K), 7}).value());
    }
}

// The form every refusal shares: status 1, nothing on the output stream, and one line of error
// text. The checks are not fatal, so all departures are reported together.
void ExpectOneLineError(const Outcome& r) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(SaveToolTest, ShowRefusesWhatIsNoSaveFile) {
    const std::string good = EncodeSave(GameStateModel{}).value();
    const nrbf::Schema& schema = SaveSchema();
    // A well-formed stream whose root is a class that otherwise sits inside other records. It can
    // be read, so the refusal has to come from the choice of root.
    auto unit = nrbf::Write(nrbf::MakeObject("Brindlewick.CurrencyUnit", schema.library(),
                                             {{"Value", nrbf::Value::Single(1)},
                                              {"Notation", nrbf::Value::Object(nrbf::MakeObject(
                                                  "Brindlewick.Notations", schema.library(),
                                                  {{"value__", nrbf::Value::Int32(0)}}))}}),
                            schema);
    ASSERT_TRUE(unit) << unit.error();
    struct Case {
        const char* name;
        std::string bytes;
        const char* fragment;
    };
    // Two of the cases cut a good file, one in half and one by its last byte, so an incomplete
    // stream is refused even when only its end is missing.
    const Case cases[] = {
        {"text", "hello, world\n", "not a readable save file"},
        {"empty", "", "not a readable save file"},
        {"truncated", good.substr(0, good.size() / 2), "not a readable save file"},
        {"no end", good.substr(0, good.size() - 1), "not a readable save file"},
        {"unknown root", std::string(unit->begin(), unit->end()), "Brindlewick.CurrencyUnit is no save record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = Save({"show", File("bad.txt", c.bytes).string()});
        ExpectOneLineError(r);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    }
    // A missing file and a folder must be reported in the same one-line form; their wording is
    // left open.
    ExpectOneLineError(Save({"show", (dir_ / "missing.txt").string()}));
    ExpectOneLineError(Save({"show", dir_.string()}));
}

TEST_F(SaveToolTest, WriteRefusesBadJsonAndValuesTheRecordsCannotHold) {
    // Asks the schema for the dictionary's class name, which the repeated-key case has to give
    // exactly to get as far as its items.
    const std::string dict = std::string(RootClassName(SaveRecordType::Of<OfflineEarningModel>()));
    // Wraps a root in a correct record and class, so a case fails only for what is wrong inside
    // the root.
    auto wallet = [](const std::string& root) {
        return R"({"record": "CurrencyModel", "class": "Brindlewick.CurrencyModel", "root": )" + root + "}";
    };
    const std::string unit = R"({"Value": 1, "Notation": {"value": 0}})";
    struct Case {
        const char* name;
        std::string json;
        // Looked for anywhere in the message. Where it holds a path such as root.CurrentCash, the
        // message must also say which value was at fault.
        const char* fragment;
    };
    const Case cases[] = {
        {"malformed", "{\"record\": \"CurrencyModel\",\n  \"class\" \"x\"}", "bad JSON: line 2, column 11"},
        {"trailing garbage", wallet(R"({"CurrentAmount": null, "CurrentCash": 1})") + " x", "bad JSON: line 1"},
        {"empty input", "", "bad JSON"},
        {"not an object", "[1, 2]", "expected an object"},
        {"unknown top key", R"({"record": "CurrencyModel", "class": "Brindlewick.CurrencyModel", "root": {}, "x": 1})", "\"x\""},
        {"unknown record", R"({"record": "Wallet", "class": "Brindlewick.CurrencyModel", "root": {}})", "\"Wallet\" is no save record"},
        {"record and class disagree", R"({"record": "FoodModel", "class": "Brindlewick.CurrencyModel",
            "root": {"CurrentAmount": null, "CurrentCash": 1}})", "stored as Brindlewick.FoodModel"},
        {"unknown class", R"({"record": "CurrencyModel", "class": "Brindlewick.Nope", "root": {}})", "Brindlewick.Nope"},
        {"int as string", wallet(R"({"CurrentAmount": null, "CurrentCash": "7"})"), "root.CurrentCash: expected a whole number"},
        {"fraction", wallet(R"({"CurrentAmount": null, "CurrentCash": 7.5})"), "expected a whole number, found 7.5"},
        {"int overflow", wallet(R"({"CurrentAmount": null, "CurrentCash": 2147483648})"), "2147483648 is out of range"},
        {"int underflow", wallet(R"({"CurrentAmount": null, "CurrentCash": -2147483649})"), "-2147483649 is out of range"},
        {"float too large", wallet(R"({"CurrentAmount": {"Value": 1e39, "Notation": {"value": 0}}, "CurrentCash": 0})"),
         "root.CurrentAmount.Value: 1e+39 is beyond the float range"},
        {"float as bool", wallet(R"({"CurrentAmount": {"Value": true, "Notation": {"value": 0}}, "CurrentCash": 0})"),
         "root.CurrentAmount.Value: expected a number"},
        {"float bits not hex", wallet(R"({"CurrentAmount": {"Value": {"bits": "0xZZ"}, "Notation": {"value": 0}}, "CurrentCash": 0})"),
         "root.CurrentAmount.Value.bits"},
        {"enum overflow", wallet(R"({"CurrentAmount": {"Value": 1, "Notation": {"value": 4294967296}}, "CurrentCash": 0})"),
         "root.CurrentAmount.Notation.value"},
        {"enum null", wallet(R"({"CurrentAmount": {"Value": 1, "Notation": null}, "CurrentCash": 0})"), "cannot be null"},
        {"missing field", wallet(R"({"CurrentAmount": null})"), "missing field \"CurrentCash\""},
        {"unknown field", wallet(R"({"CurrentAmount": null, "CurrentCash": 1, "Bonus": 2})"), "\"Bonus\""},
        {"undefined ref", wallet(R"({"CurrentAmount": {"$ref": 5}, "CurrentCash": 1})"), "id 5 is not defined"},
        {"id twice", wallet(R"({"$id": 1, "CurrentAmount": {"$id": 1, "Value": 1, "Notation": {"value": 0}}, "CurrentCash": 1})"),
         "id 1 is defined twice"},
        {"ref to its container", wallet(R"({"$id": 1, "CurrentAmount": {"$ref": 1}, "CurrentCash": 1})"), "contains it"},
        {"ref to a string", R"({"record": "WarehouseModel", "class": "Brindlewick.WarehouseModel", "root": {"animalStock":
            {"_items": {"length": 2, "items": [{"animalName": {"$id": 1, "string": "Cat"}, "initCapacity": 0, "count": 0,
             "isLocked": false, "category": {"value": 1}}, {"$ref": 1}]}, "_size": 2, "_version": 2}}})",
         "does not name a Brindlewick.WarehouseAnimalsModel"},
        {"date as text", R"({"record": "RewardSaveModel", "class": "Brindlewick.RewardSaveModel",
            "root": {"claimedRewardsCount": 1, "lastClaimed": "2024-03-15"}})", "root.lastClaimed: expected {\"raw\""},
        {"date ticks past the end", R"({"record": "RewardSaveModel", "class": "Brindlewick.RewardSaveModel",
            "root": {"claimedRewardsCount": 1, "lastClaimed": {"raw": "0x2BCA2875F4374000"}}})", "ticks past 9999-12-31"},
        {"list size past its slots", R"({"record": "GameStateModel", "class": "Brindlewick.GameStateModel", "root": {
            "currentRoomNo": 0, "UnlockedRooms": 1, "isTutorialCompleted": false, "TutorialsDone": null,
            "CloseDateTime": {"raw": "0x0"}, "RoomStates": {"_items": {"length": 1, "items": []}, "_size": 2, "_version": 0}}})",
         "_size 2 does not fit its 1 slots"},
        {"more items than slots", R"({"record": "GameStateModel", "class": "Brindlewick.GameStateModel", "root": {
            "currentRoomNo": 0, "UnlockedRooms": 1, "isTutorialCompleted": false, "TutorialsDone": null,
            "CloseDateTime": {"raw": "0x0"}, "RoomStates": {"_items": {"length": 1, "items": [null, null]}, "_size": 0, "_version": 0}}})",
         "2 items do not fit a length of 1"},
        {"array too long", R"({"record": "GameStateModel", "class": "Brindlewick.GameStateModel", "root": {
            "currentRoomNo": 0, "UnlockedRooms": 1, "isTutorialCompleted": false, "TutorialsDone": null,
            "CloseDateTime": {"raw": "0x0"}, "RoomStates": {"_items": {"length": 100000000, "items": []}, "_size": 0, "_version": 0}}})",
         "length: 100000000 is out of range"},
        {"repeated key", R"({"record": "OfflineEarning", "class": ")" + dict + R"(", "root": {"Version": 2, "Comparer": {},
            "HashSize": 3, "KeyValuePairs": {"length": 2, "items": [{"key": "Cat", "value": )" + unit + R"(},
            {"key": "Cat", "value": null}]}}})", "'Cat' appears twice"},
    };
    const fs::path target = dir_ / "target.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back before each case, so one case cannot hide or cause a change seen in the next.
        WriteBytes(target, "previous content");
        Outcome r = Save({"write", target.string()}, c.json);
        ExpectOneLineError(r);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
        // A refused write must leave the old file whole, not emptied or half written.
        EXPECT_EQ(ReadBytes(target), "previous content");
        // The target is the only entry allowed in the folder, so a temporary file left behind
        // would make the count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "a stray file was left";
    }
    // Nothing is created when the target did not exist.
    fs::remove(target);
    // An empty root lacks its required fields, so this is refused like the cases above, now with
    // no earlier file in place.
    ExpectOneLineError(Save({"write", target.string()}, wallet("{}")));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SaveToolTest, UsageErrorsExitTwoAndHelpExplainsTheShape) {
    // Covers no command, a missing file name, one name too many, an unknown command, an unknown
    // option and an empty name.
    const std::vector<std::vector<std::string>> bad = {
        {}, {"show"}, {"write"}, {"show", "a", "b"}, {"load", "a"}, {"show", "--force"}, {"show", ""},
    };
    for (const auto& args : bad) {
        // The label is the command and the number of arguments, such as "show 3"; the empty list
        // is handled apart because it has no first element.
        SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " " + std::to_string(args.size()));
        Outcome r = Save(args);
        // Status 2 keeps wrong usage apart from a refused file, which gives 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("usage: brindlewick save show FILE", 0), 0u) << r.err;
    }
    // Help works alone and after a command, where it takes precedence over the missing file name.
    // It goes to the output stream with status 0.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"write", "--help"}}) {
        Outcome r = Save(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("\"$ref\""), std::string::npos);
        EXPECT_NE(r.out.find("\"raw\""), std::string::npos);
    }
}

// A game running on a data folder would write over a save put into its saves/: write refuses
// while the folder is held and leaves the file as it was; show only reads and still works. A
// file outside any saves/ belongs to no game and takes no lock.
TEST_F(SaveToolTest, WriteIntoAFolderAGameHoldsIsRefusedAndShowStillReads) {
    fs::create_directories(dir_ / "saves");
    const std::string before = EncodeSave(CurrencyModel{Obj<CurrencyUnit>::Make(1.0f, Notations::K), 3}).value();
    const fs::path save = File("saves/Currency.txt", before);
    // Taken before the lock, to compare with what show prints while the folder is held.
    const std::string json = Save({"show", save.string()}).out;
    const std::string changed = R"({"record": "CurrencyModel", "class": "Brindlewick.CurrencyModel",
        "root": {"CurrentCash": 9, "CurrentAmount": {"Notation": {"value": 1}, "Value": 2}}})";
    {
        // Locks the data folder, the parent of saves/, as a running game would. It is held until
        // the end of this block.
        const engine::FolderLock game = engine::FolderLock::Take(dir_);
        ASSERT_TRUE(game.Taken()) << game.error();
        const Outcome refused = Save({"write", save.string()}, changed);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        // The whole message is compared, and it has no "error: " in front. The pid is our own
        // because this same process holds the lock.
        EXPECT_EQ(refused.err, "Brindlewick is already running on " + dir_.string() + " (pid " +
                                   std::to_string(::getpid()) + ")\n");
        EXPECT_EQ(ReadBytes(save), before) << "the file is untouched";
        // The refusal must come before any temporary file is started next to the save.
        EXPECT_FALSE(fs::exists(save.string() + ".tmp"));

        const Outcome shown = Save({"show", save.string()});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, json);

        // Lies directly in the locked folder but outside saves/, so the lock does not concern it.
        const fs::path loose = dir_ / "loose.txt";
        EXPECT_EQ(Save({"write", loose.string()}, changed).status, 0) << "not in a saves/ folder: no lock";
    }
    // The same command as the refused one, now that the block has ended and released the lock;
    // this shows that the lock alone stood in its way.
    const Outcome written = Save({"write", save.string()}, changed);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(ReadBytes(save), before);
}

}  // namespace
}  // namespace brindlewick
