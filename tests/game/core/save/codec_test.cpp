// The save records through the codec: round trips keep values, identity and history; a few
// streams checked byte for byte against the reference serializer's layout; hostile input and
// records no reader could take back are refused with a message.
#include "game/core/save/codec.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "game/core/save/schema.hpp"
#include "nrbf/collections.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/writer.hpp"
#include "tests/interop/record_dump.hpp"
#include "tests/interop/sample_records.hpp"

namespace brindlewick {
namespace {

using testing::DumpRecord;
using testing::RecordVariants;
using testing::Unit;

// Bytes from space-separated tokens: "quoted" text is its ASCII bytes, anything else hex.
std::string Hex(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
        } else if (text[i] == '"') {
            // Quoted text must have its closing quote. Spaces inside it are kept, which the
            // library name needs.
            std::size_t end = text.find('"', i + 1);
            out.append(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // Hex digits are taken in pairs up to the next space or the end of the text, so
            // "01000000" gives four bytes. A token needs an even number of digits, since a single
            // last digit adds no byte.
            std::size_t stop = std::min(text.find(' ', i), text.size());
            for (std::size_t k = i; k + 1 < stop; k += 2)
                out.push_back(static_cast<char>(std::stoi(std::string(text.substr(k, 2)), nullptr, 16)));
            i = stop;
        }
    }
    return out;
}

template <class T>
T MustDecode(const std::string& bytes) {
    engine::Result<T> d = DecodeSave<T>(bytes);
    // EXPECT rather than ASSERT, because an ASSERT can't return from a function with a result. On
    // failure the caller gets a default record and carries on, so callers assert pointers before
    // following them.
    EXPECT_TRUE(d) << d.error();
    return d ? std::move(*d) : T{};
}

// Unpacks the record list into the type list gtest wants, so a record added to SaveRecords runs
// through the typed tests below without being named here.
template <class List>
struct GTestTypes;
template <class... T>
struct GTestTypes<SaveRecordList<T...>> {
    using type = ::testing::Types<T...>;
};
using AllRecords = GTestTypes<SaveRecords>::type;

template <class T>
class SaveRoundTrip : public ::testing::Test {};
TYPED_TEST_SUITE(SaveRoundTrip, AllRecords);

// Values, float and date bits, identity, list capacity and counters, dictionary slot order:
// the dump shows all of them, and writing the decoded record again gives the same bytes.
TYPED_TEST(SaveRoundTrip, KeepsValuesIdentityAndHistory) {
    for (const auto& [name, record] : RecordVariants<TypeParam>()) {
        SCOPED_TRACE(name);
        std::string bytes = EncodeSave(record).value();
        engine::Result<TypeParam> decoded = DecodeSave<TypeParam>(bytes);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_TRUE(decoded.error().empty());
        EXPECT_EQ(DumpRecord(*decoded), DumpRecord(record));
        // Comparing bytes catches whatever the dump would not print: the decoded record must hold
        // enough to rebuild the same stream.
        EXPECT_EQ(EncodeSave(*decoded).value(), bytes);
    }
}

// Any other record's bytes are refused: the root must be the requested type.
TYPED_TEST(SaveRoundTrip, RefusesEveryOtherRoot) {
    std::string mine = EncodeSave(testing::ReferenceRecord<TypeParam>()).value();
    auto refuse = [&](const std::string& bytes, std::string_view other) {
        // A type among the five below would meet its own stream, which is rightly accepted, so
        // identical bytes are passed over.
        if (bytes == mine) return;
        engine::Result<TypeParam> d = DecodeSave<TypeParam>(bytes);
        EXPECT_FALSE(d) << other;
        EXPECT_NE(d.error().find("expected"), std::string::npos) << other << ": " << d.error();
    };
    refuse(EncodeSave(testing::ReferenceRecord<CurrencyModel>()).value(), "CurrencyModel");
    refuse(EncodeSave(testing::ReferenceRecord<OfflineEarningModel>()).value(), "OfflineEarning");
    refuse(EncodeSave(testing::ReferenceRecord<AchievementSaveList>()).value(), "AchievementList");
    refuse(EncodeSave(testing::ReferenceRecord<BellModel>()).value(), "BellModel");
    refuse(EncodeSave(testing::ReferenceRecord<StoreModel>()).value(), "StoreModel");
}

// The schema built from the records: every member kind becomes the type the stream declares
// for it, in stored order, and each class a member names is there too.
TEST(SaveSchema, MembersBecomeTheStreamsTypes) {
    using nrbf::MemberType;
    // Collection type names are built from the schema rather than spelled out, because they carry
    // the full name and version of the library.
    const std::string roomList = nrbf::ListTypeName(SaveSchema(), "Brindlewick.RoomState");
    struct Case {
        std::string_view cls;
        std::vector<std::pair<std::string, MemberType>> members;
    };
    const Case cases[] = {
        {"Brindlewick.CurrencyUnit", {{"Value", MemberType::Single()}, {"Notation", MemberType::Class("Brindlewick.Notations")}}},
        {"Brindlewick.GameStateModel",
         {{"currentRoomNo", MemberType::Int32()},
          {"UnlockedRooms", MemberType::Int32()},
          {"isTutorialCompleted", MemberType::Boolean()},
          {"TutorialsDone", MemberType::PrimitiveArrayOf(nrbf::PrimitiveType::Boolean)},
          {"CloseDateTime", MemberType::DateTime()},
          {"RoomStates", MemberType::SystemClass(roomList)}}},
        {"Brindlewick.RoomState", {{"isRoomUnlocked", MemberType::Boolean()}, {"RoomPrice", MemberType::Class("Brindlewick.CurrencyUnit")}}},
        {"Brindlewick.WarehouseAnimalsModel",
         {{"animalName", MemberType::String()},
          {"initCapacity", MemberType::Int32()},
          {"count", MemberType::Int32()},
          {"isLocked", MemberType::Boolean()},
          {"category", MemberType::Class("Brindlewick.WarehouseManager+AnimalCategory")}}},
        {"StoreModel",
         {{"freeCoinsTime", MemberType::DateTime()},
          {"freeChestTime", MemberType::DateTime()},
          {"closeTime", MemberType::DateTime()},
          {"isCoinAvailable", MemberType::Boolean()},
          {"isChestAvailable", MemberType::Boolean()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls));
        const nrbf::ClassSchema* found = SaveSchema().Find(c.cls);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->system);
        EXPECT_FALSE(found->valueType);
        // The sizes must match before the loop indexes both lists together. Comparing by position
        // also pins the stored order, not just the set of members.
        ASSERT_EQ(found->members.size(), c.members.size());
        for (std::size_t i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(found->members[i].name, c.members[i].first);
            EXPECT_EQ(found->members[i].type, c.members[i].second) << c.members[i].first;
        }
    }
    // Enums are declared as classes in the stream, but marked as value types, unlike the records
    // above.
    for (std::string_view e : {kNotationsClass, kAnimalCategoryClass}) {
        const nrbf::ClassSchema* found = SaveSchema().Find(e);
        ASSERT_NE(found, nullptr) << e;
        EXPECT_TRUE(found->valueType);
    }
    // The lists and the dictionary are system types, although their names contain a game class.
    for (const std::string& collection :
         {roomList, nrbf::ListTypeName(SaveSchema(), "Brindlewick.WarehouseAnimalsModel"),
          nrbf::ListTypeName(SaveSchema(), "Brindlewick.AchievementSaveModel"),
          nrbf::StringDictionaryTypeName(SaveSchema(), "Brindlewick.CurrencyUnit")}) {
        const nrbf::ClassSchema* found = SaveSchema().Find(collection);
        ASSERT_NE(found, nullptr) << collection;
        EXPECT_TRUE(found->system);
    }
    EXPECT_EQ(SaveSchema().Find("Brindlewick.RewardModel"), nullptr) << "a class no record names";
}

// Names and root classes go both ways for every record; the names are the save tool's, so the
// ones that are not simply the class name are pinned here.
TEST(SaveSchema, RecordTypeNamesAndRootClassesGoBothWays) {
    for (SaveRecordType t : SaveRecordType::All()) {
        SCOPED_TRACE(std::string(RecordTypeName(t)));
        EXPECT_FALSE(RecordTypeName(t).empty());
        // Both lookups return an optional, so an unknown name or root would compare unequal to t
        // here rather than fail in some other way.
        EXPECT_EQ(RecordTypeFromName(RecordTypeName(t)), t);
        EXPECT_EQ(RecordTypeOfRootClass(RootClassName(t)), t);
    }
    const std::string list = nrbf::ListTypeName(SaveSchema(), "Brindlewick.AchievementSaveModel");
    const std::string dict = nrbf::StringDictionaryTypeName(SaveSchema(), "Brindlewick.CurrencyUnit");
    struct Case {
        SaveRecordType type;
        std::string_view name;
        std::string_view root;
    };
    // Two stream roots are bare collections, the dictionary and the achievements list, so the
    // record type must be found from the element type in the collection's name. StoreModel is the
    // one root class here without a namespace.
    const Case cases[] = {
        {SaveRecordType::Of<CurrencyModel>(), "CurrencyModel", "Brindlewick.CurrencyModel"},
        {SaveRecordType::Of<GameStateModel>(), "GameStateModel", "Brindlewick.GameStateModel"},
        {SaveRecordType::Of<OfflineEarningModel>(), "OfflineEarning", dict},
        {SaveRecordType::Of<StoreModel>(), "StoreModel", "StoreModel"},
        {SaveRecordType::Of<AchievementSaveList>(), "AchievementList", list},
        {SaveRecordType::Of<RewardSaveModel>(), "RewardSaveModel", "Brindlewick.RewardSaveModel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(RecordTypeName(c.type), c.name);
        EXPECT_EQ(RootClassName(c.type), c.root);
    }
    // A root list naming another version of our library is still the achievements list.
    std::string other = list;
    other.replace(other.find("Version=0.0.0.0"), 15, "Version=1.2.3.4");
    EXPECT_EQ(RecordTypeOfRootClass(other), SaveRecordType::Of<AchievementSaveList>());
    // Near misses: classes the schema knows but which are no record's root, such as RoomState, and
    // StoreModel with a namespace it does not have. Both lookups must answer nullopt, also for
    // empty text.
    for (std::string_view bad : {"", "RoomState", "Brindlewick.RoomState", "Brindlewick.StoreModel", "System.String",
                                 "Brindlewick.CurrencyUnit"}) {
        EXPECT_EQ(RecordTypeOfRootClass(bad), std::nullopt) << bad;
        EXPECT_EQ(RecordTypeFromName(bad), std::nullopt) << bad;
    }
}

const std::string kHeader = Hex("00 01000000 ffffffff 01000000 00000000");
// The length byte 46 is hexadecimal for 70, the number of characters in the library name. Editing
// the name means changing this byte and the 335 expected below.
const std::string kLibrary =
    Hex("0c 02000000 46 \"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\"");

// The 335-byte wallet of 12.5 K and cash 7, as the reference serializer lays it out.
TEST(SaveBytes, WalletIsTheReferenceLayout) {
    std::string want = kHeader + kLibrary +
                       Hex("05 01000000 19 \"Brindlewick.CurrencyModel\" 02000000 0d \"CurrentAmount\" 0b \"CurrentCash\""
                           " 04 00 18 \"Brindlewick.CurrencyUnit\" 02000000 08 02000000"
                           " 09 03000000 07000000"
                           " 05 03000000 18 \"Brindlewick.CurrencyUnit\" 02000000 05 \"Value\" 08 \"Notation\""
                           " 00 04 0b 15 \"Brindlewick.Notations\" 02000000 02000000 00004841"
                           " 05 fcffffff 15 \"Brindlewick.Notations\" 01000000 07 \"value__\" 00 08 02000000 01000000"
                           " 0b");
    // Checked first, so a slip in the hex text shows up as a wrong length and not as a fault of
    // the encoder. The sum is 17 bytes of header, 76 of library record and 242 of objects.
    ASSERT_EQ(want.size(), 335u);
    // The float 12.5 has the bits 41480000 in hexadecimal and is stored low byte first, which is
    // the 00004841 in the expected text. Notation 1 is K.
    EXPECT_EQ(EncodeSave(CurrencyModel{Unit(12.5f, 1), 7}).value(), want);

    engine::Result<CurrencyModel> d = DecodeSave<CurrencyModel>(want);
    ASSERT_TRUE(d) << d.error();
    ASSERT_TRUE(d->CurrentAmount);
    EXPECT_EQ(d->CurrentAmount->Value, 12.5f);
    EXPECT_EQ(d->CurrentAmount->Notation, Notations::K);
    EXPECT_EQ(d->CurrentCash, 7);
}

std::string I32(std::int32_t v) {
    // Copies the bytes as they lie in memory, so the result matches the stream on a little-endian
    // machine: -4 becomes fc ff ff ff.
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
std::size_t Find(const std::string& hay, const std::string& needle, std::size_t from = 0) {
    return hay.find(needle, from);
}

// Object ids with n rooms: bool[] 3, list 4, _items 5, rooms 6.., prices 6+n.., Notations
// -(6+2n)..; without the bool[] every id moves down by one.
TEST(SaveBytes, GameStateIdsFollowTheSharedCounter) {
    // Four rooms is the limit here because the search below expects an _items array of length 4,
    // the capacity a .NET list gets with its first item. A fifth room would grow the array and
    // change that length.
    for (int n = 1; n <= 4; ++n) {
        for (bool tutorials : {true, false}) {
            SCOPED_TRACE("rooms " + std::to_string(n) + (tutorials ? ", with" : ", without") + " tutorials");
            std::vector<Obj<RoomState>> rooms;
            // Each room gets its own price object. A shared one would be written once, and the ids
            // after it would no longer follow the formula.
            for (int i = 0; i < n; ++i) rooms.push_back(testing::Room(i % 2 == 0, Unit(static_cast<float>(i), i)));
            GameStateModel m = testing::GameState(testing::Grown(rooms));
            if (!tutorials) m.TutorialsDone = nullptr;
            std::string bytes = EncodeSave(m).value();
            // With two rooms and the bool[], rooms are 6 and 7, prices 8 and 9, notations -10 and
            // -11. Without it, rooms are 5 and 6, prices 7 and 8, notations -9 and -10.
            const std::int32_t shift = tutorials ? 0 : -1;
            if (tutorials) {
                EXPECT_NE(Find(bytes, Hex("0f") + I32(3) + I32(7) + Hex("01")), std::string::npos);
            }
            std::size_t at = Find(bytes, Hex("07") + I32(5 + shift) + Hex("00") + I32(1) + I32(4));
            ASSERT_NE(at, std::string::npos) << "the _items array";
            for (int i = 0; i < n; ++i) {
                // Each search starts where the last one matched, so the room references must also
                // stand in list order.
                at = Find(bytes, Hex("09") + I32(6 + shift + i), at);
                EXPECT_NE(at, std::string::npos) << "room " << i;
            }
            for (int i = 0; i < n; ++i) {
                std::string price = Hex("09") + I32(6 + shift + n + i);
                EXPECT_NE(Find(bytes, price), std::string::npos) << "price " << i;
                std::string notation = I32(-(6 + shift + 2 * n + i));
                // The first notation carries the class description and starts with 05. Later ones
                // start with 01 and refer back to it.
                EXPECT_NE(Find(bytes, (i == 0 ? Hex("05") : Hex("01")) + notation), std::string::npos) << "notation " << i;
            }
        }
    }
}

// After a removal the next key takes the freed slot: stored (and read back) in slot order.
TEST(SaveBytes, DictionaryKeepsSlotOrderAfterRemovals) {
    OfflineEarningModel d;
    for (const char* k : {"Cat", "Dog", "Rabbit", "Kiwi"}) d.Set(k, Unit(1, 0));
    // Dog was the second key, so its removal frees the second slot and Hen lands between Cat and
    // Rabbit instead of at the end.
    ASSERT_TRUE(d.Remove("Dog"));
    d.Set("Hen", Unit(2, 0));
    std::string bytes = EncodeSave(d).value();
    std::size_t cat = Find(bytes, Hex("03 \"Cat\"")), hen = Find(bytes, Hex("03 \"Hen\"")),
                rabbit = Find(bytes, Hex("06 \"Rabbit\"")), kiwi = Find(bytes, Hex("04 \"Kiwi\""));
    // Asserting Kiwi alone is enough. A missing key gives npos, the largest value, so one of the
    // comparisons below would fail for any of the other three.
    ASSERT_NE(kiwi, std::string::npos);
    EXPECT_LT(cat, hen);
    EXPECT_LT(hen, rabbit);
    EXPECT_LT(rabbit, kiwi);
    EXPECT_EQ(Find(bytes, Hex("\"Dog\"")), std::string::npos);
    // Version counts 4 adds, the removal and the re-add, then the comparer reference; the 4th
    // slot grew the table from 3 to 7.
    EXPECT_NE(Find(bytes, I32(6) + Hex("09") + I32(2) + I32(7)), std::string::npos);

    OfflineEarningModel back = MustDecode<OfflineEarningModel>(bytes);
    std::vector<std::string> keys;
    for (const auto* e : back.Entries()) keys.push_back(e->key.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"Cat", "Hen", "Rabbit", "Kiwi"}));
    // Four plain adds would leave the version at 4, so 6 shows that the counter comes from the
    // stream and not from filling the dictionary again.
    EXPECT_EQ(back.version(), 6);
    EXPECT_EQ(back.hashSize(), 7);
}

TEST(SaveIdentity, SharedInstancesStaySharedAndDistinctOnesDistinct) {
    // Rooms 0 and 2 share this price, while room 1 gets an equal one of its own. SameAs compares
    // instances and == compares values, so the checks below tell sharing from equality in both
    // directions.
    auto price = Unit(3, 6);
    GameStateModel m = testing::GameState(testing::Grown<RoomState>(
        {testing::Room(true, price), testing::Room(true, Unit(3, 6)), testing::Room(false, price)}));
    GameStateModel back = MustDecode<GameStateModel>(EncodeSave(m).value());
    ASSERT_TRUE(back.RoomStates);
    ASSERT_EQ(back.RoomStates->size(), 3u);
    const auto& rooms = *back.RoomStates;
    EXPECT_TRUE(rooms[0]->RoomPrice.SameAs(rooms[2]->RoomPrice));
    EXPECT_FALSE(rooms[0]->RoomPrice.SameAs(rooms[1]->RoomPrice));
    EXPECT_EQ(*rooms[0]->RoomPrice, *rooms[1]->RoomPrice);

    NetString cat("Cat");
    // The first two animals hold the same NetString. The third is built from a literal, so it has
    // equal text but is another instance.
    WarehouseModel w{testing::Grown<WarehouseAnimalsModel>(
        {testing::Animal(cat, 1, 1, false, 1), testing::Animal(cat, 2, 2, false, 1), testing::Animal("Cat", 3, 3, false, 1)})};
    std::string bytes = EncodeSave(w).value();
    // One string record for the shared instance, another for the equal one.
    std::size_t first = Find(bytes, Hex("03 \"Cat\""));
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(Find(bytes, Hex("03 \"Cat\""), first + 1), std::string::npos);
    WarehouseModel wb = MustDecode<WarehouseModel>(bytes);
    ASSERT_TRUE(wb.animalStock);
    const auto& s = *wb.animalStock;
    EXPECT_TRUE(s[0]->animalName.SameAs(s[1]->animalName));
    EXPECT_FALSE(s[0]->animalName.SameAs(s[2]->animalName));
    EXPECT_EQ(s[0]->animalName, s[2]->animalName);
}

// A stream written with a later or earlier shape of a record: a member the file lacks keeps the
// record's default, a member the game does not know is skipped.
TEST(SaveDecode, MissingMembersKeepDefaultsAndExtraMembersAreIgnored) {
    // The schema bears the same library name but describes the class with just two members, one of
    // them unknown to the game, so a single stream covers both missing and extra members.
    nrbf::Schema other{std::string(SaveSchema().library())};
    other.AddClass("Brindlewick.GameStateModel",
                   {{"currentRoomNo", nrbf::MemberType::Int32()}, {"futureField", nrbf::MemberType::Int32()}});
    auto root = nrbf::MakeObject("Brindlewick.GameStateModel", other.library(),
                                 {{"currentRoomNo", nrbf::Value::Int32(4)}, {"futureField", nrbf::Value::Int32(9)}});
    auto bytes = nrbf::Write(root, other);
    ASSERT_TRUE(bytes) << bytes.error();
    GameStateModel m = MustDecode<GameStateModel>(std::string(bytes->begin(), bytes->end()));
    GameStateModel defaults;
    EXPECT_EQ(m.currentRoomNo, 4);
    // Compared with a default-constructed record rather than a fixed number, so a changed default
    // does not break the test.
    EXPECT_EQ(m.UnlockedRooms, defaults.UnlockedRooms);
    EXPECT_FALSE(m.TutorialsDone);
    EXPECT_FALSE(m.RoomStates);
    EXPECT_TRUE(m.CloseDateTime.IsZero());
}

// Patches the 4 or 8 bytes after the first occurrence of `marker`.
std::string Patched(std::string bytes, const std::string& marker, const std::string& with) {
    std::size_t at = bytes.find(marker);
    EXPECT_NE(at, std::string::npos);
    // Replaces as many bytes as `with` holds, so the stream keeps its length and the other fields
    // stay in place. Without a match the test fails and the bytes come back unchanged.
    if (at != std::string::npos) bytes.replace(at + marker.size(), with.size(), with);
    return bytes;
}

TEST(SaveDecode, RefusesStreamsTheGameCannotTake) {
    const std::string game = EncodeSave(testing::ReferenceRecord<GameStateModel>()).value();
    // The list's member values follow its record: _items ref, then _size.
    const std::string listItems = Hex("09") + I32(5);
    std::string date(8, '\0');
    // The ticks are one past the largest allowed, which makes this the nearest value that must be
    // refused. The top bit lies outside the tick count.
    std::uint64_t beyond = 0x8000000000000000ull | (static_cast<std::uint64_t>(DateTime::kMaxTicks) + 1);
    std::memcpy(date.data(), &beyond, 8);
    // These eight bytes must occur in the encoded reference record. The case below passes the
    // result of find straight to replace, which throws out_of_range when nothing was found.
    const std::string closeDate = Hex("07 00 aa 9d 1f 45 dc 88");
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"empty", "", "truncated"},
        {"header only", kHeader, "truncated"},
        {"cut in the middle", game.substr(0, game.size() / 2), "truncated"},
        {"list size past its items", Patched(game, listItems, I32(5)), "_size 5"},
        {"negative list size", Patched(game, listItems, I32(-1)), "_size -1"},
        {"date beyond the last tick", std::string(game).replace(game.find(closeDate), 8, date), "invalid date-time"},
        {"wallet read as a game state", EncodeSave(testing::ReferenceRecord<CurrencyModel>()).value(), "expected Brindlewick.GameStateModel"},
        {"trailing bytes", game + "x", "trailing"},
    };
    for (const Case& c : cases) {
        engine::Result<GameStateModel> d = DecodeSave<GameStateModel>(c.bytes);
        EXPECT_FALSE(d) << c.name;
        // Each case must fail for its own reason. Checking part of the message keeps one that
        // fails early for another cause from passing unnoticed.
        EXPECT_NE(d.error().find(c.error), std::string::npos) << c.name << ": " << d.error();
    }
}

// Every cut and seeded random damage of real streams either reads or fails with a message;
// nothing throws or crashes.
TEST(SaveDecode, DamagedStreamsNeverThrow) {
    // A fixed seed makes a failure repeatable. The numbers are used directly, since mt19937 yields
    // the same sequence everywhere while the standard distributions may differ between libraries.
    std::mt19937 rng(20240315);
    const std::string streams[] = {EncodeSave(testing::RecordVariants<GameStateModel>()[1].second).value(),
                                   EncodeSave(testing::RecordVariants<OfflineEarningModel>()[1].second).value(),
                                   EncodeSave(testing::RecordVariants<WarehouseModel>()[1].second).value()};
    int refused = 0;
    // Each stream is tried as all three records, so two of the three decoders also meet a root
    // that was not meant for them.
    auto check = [&](const std::string& bytes) {
        engine::Result<GameStateModel> a = DecodeSave<GameStateModel>(bytes);
        engine::Result<OfflineEarningModel> b = DecodeSave<OfflineEarningModel>(bytes);
        engine::Result<WarehouseModel> c = DecodeSave<WarehouseModel>(bytes);
        for (bool failed : {!a, !b, !c}) refused += failed ? 1 : 0;
        // A result must be either a value with no message or a failure with one. Which of the two
        // it is stays open, because damaged bytes may still form a valid stream.
        EXPECT_EQ(!a, !a.error().empty());
        EXPECT_EQ(!b, !b.error().empty());
        EXPECT_EQ(!c, !c.error().empty());
    };
    for (const std::string& s : streams) {
        // Cuts at lengths 0, 7, 14 and so on, ending before the full length, so the stream itself
        // is not among them.
        for (std::size_t n = 0; n < s.size(); n += 7) check(s.substr(0, n));
        for (int i = 0; i < 300; ++i) {
            std::string d = s;
            // The three positions are drawn independently and may coincide, and a new byte may
            // equal the old one, so up to three bytes change.
            for (int k = 0; k < 3; ++k) d[rng() % d.size()] = static_cast<char>(rng());
            check(d);
        }
    }
    // The empty cut alone is refused, so a count of zero would mean that the loops checked
    // nothing.
    EXPECT_GT(refused, 0);
}

// Refused with a message naming the record and the fault, not thrown.
TEST(SaveEncode, RefusesRecordsNoReaderCouldTakeBack) {
    OfflineEarningModel nullKey;
    nullKey.Set(NetString("Cat"), Unit(2, 0));
    // A default NetString is null, which differs from empty text. The valid Cat entry before it
    // shows that one bad key refuses the whole record.
    nullKey.Set(NetString(), Unit(1, 0));
    const WarehouseModel badText{
        testing::Grown<WarehouseAnimalsModel>({testing::Animal(std::string("\xff\xfe"), 1, 1, false, 1)})};
    struct Case {
        const char* name;
        engine::Result<std::string> bytes;
        const char* record;
        const char* fault;
    };
    // The records are encoded while this table is built, so an exception would end the test here,
    // before any row is checked.
    const Case cases[] = {
        {"a null dictionary key", EncodeSave(nullKey), "OfflineEarning: ", "key is null"},
        {"a name that is not UTF-8", EncodeSave(badText), "WarehouseModel: ", "UTF-8"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.bytes) << c.name;
        // The message starts with the record type's name, which for the dictionary is
        // OfflineEarning and not the name of its C++ type.
        EXPECT_TRUE(c.bytes.error().starts_with(c.record)) << c.name << ": " << c.bytes.error();
        EXPECT_NE(c.bytes.error().find(c.fault), std::string::npos) << c.name << ": " << c.bytes.error();
    }
}

}  // namespace
}  // namespace brindlewick
