// The game's save codec against the reference serializer (the mono peer): every golden file
// the peer writes is read by the game to the values the peer itself reads and written back to
// the same bytes; every record the game writes is read by the peer to the game's values and
// rewritten by it to the same bytes. The peer runs once per test, over a whole folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui.hpp"
#include "game/core/currency_manager.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/schema.hpp"
#include "nrbf/reader.hpp"
#include "tests/interop/record_dump.hpp"
#include "tests/interop/sample_records.hpp"
#include "tests/support/game_session.hpp"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using testing::DumpRecord;

constexpr std::string_view kMono = BW_INTEROP_MONO;
constexpr std::string_view kPeer = BW_INTEROP_PEER;
constexpr std::string_view kGolden = BW_INTEROP_GOLDEN;

constexpr auto kAllTypes = SaveRecordType::All();

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << p;
}

std::string ShellQuote(std::string_view s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The peer's stdout; a failure to start it or a non-zero exit fails the test.
std::string RunPeer(const std::vector<std::string>& args) {
    std::string cmd = ShellQuote(kMono) + " " + ShellQuote(kPeer);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot start " << cmd;
        return {};
    }
    std::string out;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << " ended with status " << status;
    return out;
}

// "=== NAME" sections of a dumpall run, by file name.
std::map<std::string, std::string> Sections(const std::string& out) {
    std::map<std::string, std::string> s;
    std::string* current = nullptr;
    std::size_t i = 0;
    while (i < out.size()) {
        std::size_t end = out.find('\n', i);
        if (end == std::string::npos) end = out.size();
        std::string_view line(out.data() + i, end - i);
        if (line.starts_with("=== ")) current = &s[std::string(line.substr(4))];
        else if (current) current->append(line).append("\n");
        i = end + 1;
    }
    return s;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size()), i = 0;
    while (i < n && a[i] == b[i]) ++i;
    char buf[96];
    std::snprintf(buf, sizeof buf, "first difference at 0x%zX (sizes %zu and %zu)", i, a.size(), b.size());
    return buf;
}

// Files the game wrote in `dir` (name -> bytes and the game's dump of the record): the peer
// reads each to the same dump and, writing what it read into `out`, gives the same bytes.
using Written = std::map<std::string, std::pair<std::string, std::string>>;
void ExpectPeerReadsAndRewrites(const fs::path& dir, const fs::path& out, const Written& written) {
    const auto dumps = Sections(RunPeer({"dumpall", dir.string(), out.string()}));
    EXPECT_EQ(dumps.size(), written.size());
    for (const auto& [name, expected] : written) {
        SCOPED_TRACE(name);
        auto it = dumps.find(name);
        ASSERT_NE(it, dumps.end()) << "the peer printed no dump";
        EXPECT_EQ(it->second, expected.second);
        std::string rewritten = ReadFile(out / name);
        EXPECT_TRUE(rewritten == expected.first) << FirstDifference(rewritten, expected.first);
    }
}

#define SKIP_WITHOUT_PEER()                                                                \
    if (kMono.empty() || kPeer.empty() || kGolden.empty())                                 \
    GTEST_SKIP() << "the reference peer needs mono and mcs (Debian: mono-devel)"

std::vector<fs::path> GoldenFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(kGolden)))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every golden file as the record its root names: same values as the peer's reading,
// and written back byte for byte.
TEST(SaveInterop, GoldenFilesReadAsThePeerReadsThemAndWriteBackExactly) {
    SKIP_WITHOUT_PEER();
    const auto dumps = Sections(RunPeer({"dumpall", std::string(kGolden)}));
    const auto files = GoldenFiles();
    ASSERT_GE(files.size(), 44u);
    std::set<SaveRecordType> seen;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = ReadFile(file);
        auto it = dumps.find(name);
        ASSERT_NE(it, dumps.end()) << "the peer printed no dump";
        ASSERT_FALSE(it->second.starts_with("error:")) << it->second;

        auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        auto root = nrbf::Read(data, SaveSchema(), "");
        ASSERT_TRUE(root) << root.error();
        auto type = RecordTypeOfRootClass((*root)->className);
        ASSERT_TRUE(type) << (*root)->className;
        seen.insert(*type);
        VisitSaveRecord(*type, [&]<class T>(std::type_identity<T>) {
            engine::Result<T> d = DecodeSave<T>(bytes);
            ASSERT_TRUE(d) << d.error();
            EXPECT_EQ(DumpRecord(*d), it->second);
            std::string again = EncodeSave(*d).value();
            EXPECT_TRUE(again == bytes) << FirstDifference(again, bytes);
        });
    }
    EXPECT_EQ(seen.size(), std::size(kAllTypes)) << "some record type has no golden file";
}

std::string MainGoldenName(SaveRecordType type) {
    return type == SaveRecordType::Of<AchievementSaveList>() ? "AchievementSaveModel" : std::string(RecordTypeName(type));
}

// The records built here with the peer's values and history give the peer's very bytes.
TEST(SaveInterop, RecordsBuiltInGameGiveThePeersMainFiles) {
    SKIP_WITHOUT_PEER();
    for (SaveRecordType type : kAllTypes) {
        SCOPED_TRACE(MainGoldenName(type));
        const std::string golden = ReadFile(fs::path(kGolden) / (MainGoldenName(type) + ".txt"));
        ASSERT_FALSE(golden.empty());
        VisitSaveRecord(type, [&]<class T>(std::type_identity<T>) {
            std::string ours = EncodeSave(testing::ReferenceRecord<T>()).value();
            EXPECT_TRUE(ours == golden) << FirstDifference(ours, golden);
        });
    }
}

// Files the game writes: the peer reads each to the game's values, and its own writing of
// what it read is byte for byte the game's file.
TEST(SaveInterop, GameFilesReadByThePeerAndRewrittenExactly) {
    SKIP_WITHOUT_PEER();
    const fs::path dir = fs::path(BW_BINARY_DIR) / "interop" / "game-written";
    const fs::path out = fs::path(BW_BINARY_DIR) / "interop" / "game-rewritten";
    fs::remove_all(dir);
    fs::remove_all(out);
    fs::create_directories(dir);
    Written written;
    for (SaveRecordType type : kAllTypes) {
        VisitSaveRecord(type, [&]<class T>(std::type_identity<T>) {
            for (const auto& [variant, record] : testing::RecordVariants<T>()) {
                std::string name = std::string(RecordTypeName(type)) + "_" + variant + ".txt";
                std::string bytes = EncodeSave(record).value();
                WriteFile(dir / name, bytes);
                written[name] = {bytes, DumpRecord(record)};
            }
        });
    }
    ExpectPeerReadsAndRewrites(dir, out, written);
}

// The save files the real game scene writes in play (a new game, a room bought on the map, a
// quit) are read by the peer to the game's values and written back by it byte for byte.
TEST(SaveInterop, SavesOfTheGameSceneReadByThePeer) {
    SKIP_WITHOUT_PEER();
    const fs::path out = fs::path(BW_BINARY_DIR) / "interop" / "scene-rewritten";
    fs::remove_all(out);
    bwtest::GameSession session;
    {
        engine::FrameLoop& runner = session.Launch();
        runner.RunFrames(2);
        const auto& price = bwtest::RealContent().rooms[1].RoomPrice;
        CurrencyManager::Instance->currencyModel.CurrentAmount =
            Obj<CurrencyUnit>::Make(price.value * 3.0F, static_cast<Notations>(price.notation));
        session.Find("Canvas/BottomBar/Buttons/MapButton")->GetComponent<engine::Button>()->Click();
        session.Find("Canvas/MapScreen/Panel/View/Map/Area_Pet Corner/Room_Dog")->GetComponent<engine::Button>()->Click();
        session.Find("Canvas/UnlockAnimalDialog/Card/Unlock")->GetComponent<engine::Button>()->Click();
        runner.RunSeconds(2.0);
        runner.Quit();
    }
    Written written;
    for (const auto& e : fs::directory_iterator(session.data().Saves())) {
        const std::string name = e.path().filename().string();
        const std::string bytes = ReadFile(e.path());
        auto root = nrbf::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                SaveSchema(), "");
        ASSERT_TRUE(root.ok()) << name;
        auto type = RecordTypeOfRootClass((*root)->className);
        ASSERT_TRUE(type) << name;
        VisitSaveRecord(*type, [&]<class T>(std::type_identity<T>) {
            engine::Result<T> d = DecodeSave<T>(bytes);
            ASSERT_TRUE(d) << name << ": " << d.error();
            written[name] = {bytes, DumpRecord(*d)};
        });
    }
    ASSERT_TRUE(written.count("GameState.txt") && written.count("Currency.txt"));
    EXPECT_TRUE(written.count("Warehouse.txt") && written.count("cat_manager.txt") && written.count("dog_manager.txt"))
        << "the stock and the two rooms' managers";
    EXPECT_TRUE(written.count("DailyRewards.txt") && written.count("Achievements.txt"))
        << "the daily position and the achievements' progress list";
    engine::Result<GameStateModel> state = DecodeSave<GameStateModel>(written["GameState.txt"].first);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->UnlockedRooms, 2) << "the room bought in play is in the file the peer reads";
    ASSERT_TRUE(written.count("Store.txt")) << "the store's free-reward timers";
    engine::Result<StoreModel> store = DecodeSave<StoreModel>(written["Store.txt"].first);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->freeCoinsTime.IsLocal());
    EXPECT_GT(store->freeCoinsTime, store->closeTime) << "a new store waits for its first free coins";
    ExpectPeerReadsAndRewrites(session.data().Saves(), out, written);
}

}  // namespace
}  // namespace brindlewick
