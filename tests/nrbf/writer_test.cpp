// Byte-exact output against what the reference serializer writes for the same graphs.
#include <gtest/gtest.h>

#include <bit>

#include "nrbf/collections.hpp"
#include "nrbf/writer.hpp"
#include "tests/nrbf/samples.hpp"

namespace nrbf::testing {
namespace {

std::string ListName(const Schema& s, std::string_view elem) { return ListTypeName(s, elem); }

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
// returning void. A refused write therefore records the error and hands back an empty vector, so
// the caller carries on without reading a result that isn't there.
std::vector<std::uint8_t> MustWrite(const ObjectRef& root, const Schema& s, const WriteOptions& o = {}) {
    auto r = Write(root, s, o);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : std::vector<std::uint8_t>{};
}

// The CurrencyUnit record as the first one of its class: full records for it and its enum.
Bytes& FirstUnit(Bytes& b, std::int32_t id, float value, std::int32_t enumId, std::int32_t notation,
                 std::int32_t lib = 2) {
    // The bytes after the names give the member kinds first (00 primitive, 04 class), then the
    // extra type data in the same order: 0b for Single, then the enum's class name and library.
    // The second `lib` belongs to the unit's own record. The enum is a value type, so its record
    // sits inline after Value, under a negative id, instead of behind a reference.
    return b.U8(0x05).I32(id).Lps(kUnit).I32(2).Lps("Value").Lps("Notation").Raw({0x00, 0x04, 0x0b})
        .Lps(kNotations).I32(lib).I32(lib)
        .U32(std::bit_cast<std::uint32_t>(value))
        .U8(0x05).I32(enumId).Lps(kNotations).I32(1).Lps("value__").Raw({0x00, 0x08}).I32(lib).I32(notation);
}

TEST(NrbfWriter, CurrencyModelIsTheReferenceFile) {
    Schema s = GameSchema();
    Bytes b;
    b.Header().Library(2);
    // 17 header bytes, then 1 + 4 + 1 + 70 for the library record: 93, or 0x5D. These running
    // sizes check the hand-built bytes themselves, so a slip here shows up before the writer's
    // output is compared.
    ASSERT_EQ(b.size(), 0x5Du);
    b.U8(0x05).I32(1).Lps(kCurrencyModel).I32(2).Lps("CurrentAmount").Lps("CurrentCash").Raw({0x04, 0x00})
        .Lps(kUnit).I32(2).Raw({0x08}).I32(2);
    ASSERT_EQ(b.size(), 0xBEu);
    // The unit is a class, so the root holds only a 09 reference to id 3 and then its cash; the
    // unit's own record follows once the root is complete. Id 1 went to the root and 2 to the
    // library.
    b.U8(0x09).I32(3).I32(7);
    ASSERT_EQ(b.size(), 0xC7u);
    FirstUnit(b, 3, 12.5f, -4, 1);
    b.U8(0x0b);
    ASSERT_EQ(b.size(), 335u);
    EXPECT_EQ(MustWrite(Currency(Unit(12.5f, 1), 7), s), b.bytes());
}

TEST(NrbfWriter, NullMemberKeepsItsDeclaredTypeAndTakesNoId) {
    Schema s = GameSchema();
    Bytes b;
    b.Header().Library(2);
    b.U8(0x05).I32(1).Lps(kCurrencyModel).I32(2).Lps("CurrentAmount").Lps("CurrentCash").Raw({0x04, 0x00})
        .Lps(kUnit).I32(2).Raw({0x08}).I32(2);
    // The null marker 0a stands where the reference would, and the end marker follows the cash at
    // once because no object is left to write.
    b.U8(0x0a).I32(0).U8(0x0b);
    EXPECT_EQ(MustWrite(Currency(nullptr, 0), s), b.bytes());
}

// GameStateModel with three rooms in a list of capacity four, laid out as the reference does.
std::vector<std::uint8_t> GameStateReference(const Schema& s, bool shared) {
    Bytes b;
    b.Header().Library(2);
    b.U8(0x05).I32(1).Lps(kGameState).I32(6);
    for (auto n : {"currentRoomNo", "UnlockedRooms", "isTutorialCompleted", "TutorialsDone", "CloseDateTime", "RoomStates"})
        b.Lps(n);
    // Six member kinds come first, then extra data for each in turn: Int32, Int32, Boolean,
    // Boolean as the array's element type, DateTime, and the list's class name. The list is a
    // system class (kind 03), so no library id follows its name; the closing 2 is the library of
    // the game state itself.
    b.Raw({0x00, 0x00, 0x00, 0x07, 0x00, 0x03, 0x08, 0x08, 0x01, 0x01, 0x0d}).Lps(ListName(s, kRoom)).I32(2);
    b.I32(1).I32(2).U8(1).U8(0x09).I32(3);
    // EXPECT, since this helper returns a value and a fatal ASSERT would not compile here.
    EXPECT_EQ(b.size(), 0x179u);
    b.U64(0x88DC451F9DAA0007ull).U8(0x09).I32(4);
    EXPECT_EQ(b.size(), 0x186u);
    // A primitive array record: id 3, seven elements, element type Boolean, then one byte per
    // element with no record around each.
    b.U8(0x0f).I32(3).I32(7).U8(0x01).Raw({1, 1, 1, 0, 1, 0, 0});
    b.U8(0x04).I32(4).Lps(ListName(s, kRoom)).I32(3).Lps("_items").Lps("_size").Lps("_version").Raw({0x04, 0x00, 0x00})
        .Lps("Brindlewick.RoomState[]").I32(2).Raw({0x08, 0x08});
    // The list's own fields: a reference to the backing array as id 5, then size and version. The
    // size counts the rooms in use, three, while the capacity shows only in the array's length
    // below.
    b.U8(0x09).I32(5).I32(3).I32(3);
    EXPECT_EQ(b.size(), 0x268u);
    // The length is the capacity, not the room count. The unshared graph has four slots for three
    // rooms and so needs one trailing 0a; the shared graph has exactly three and no null.
    b.U8(0x07).I32(5).U8(0).I32(1).I32(shared ? 3 : 4).U8(0x04).Lps(kRoom).I32(2);
    b.U8(0x09).I32(6).U8(0x09).I32(7).U8(0x09).I32(8);
    if (!shared) b.U8(0x0a);
    // The first room carries the full class description. The rooms after it use the short 01
    // record, which names id 6 as the place to find that description.
    b.U8(0x05).I32(6).Lps(kRoom).I32(2).Lps("isRoomUnlocked").Lps("RoomPrice").Raw({0x00, 0x04, 0x01}).Lps(kUnit).I32(2).I32(2)
        .U8(1).U8(0x09).I32(9);
    b.U8(0x01).I32(7).I32(6).U8(0).U8(0x09).I32(10);
    // With the price of room 0 shared, room 8 refers back to 9 and the counter skips 11.
    b.U8(0x01).I32(8).I32(6).U8(0).U8(0x09).I32(shared ? 9 : 11);
    // Prices come after all the rooms: rooms took 6 to 8 and prices 9 to 11, so the first inline
    // enum gets -12. The shared graph reaches -12 as well, since its repeated request still used
    // up 11.
    FirstUnit(b, 9, shared ? 3.0f : 0.0f, -12, shared ? 2 : 0);
    // Both short records point at an earlier description: unit 10 at unit 9, and enum -13 at enum
    // -12. Metadata ids keep their sign.
    b.U8(0x01).I32(10).I32(9).U32(std::bit_cast<std::uint32_t>(shared ? 4.0f : 1.5f))
        .U8(0x01).I32(-13).I32(-12).I32(shared ? 2 : 1);
    if (!shared)
        b.U8(0x01).I32(11).I32(9).U32(std::bit_cast<std::uint32_t>(250.0f)).U8(0x01).I32(-14).I32(-12).I32(2);
    b.U8(0x0b);
    return b.bytes();
}

TEST(NrbfWriter, GameStateIsBreadthFirstWithReusedMetadata) {
    Schema s = GameSchema();
    auto g = GameState(s, {Room(true, Unit(0, 0)), Room(false, Unit(1.5f, 1)), Room(false, Unit(250, 2))}, 4,
                       {true, true, true, false, true, false, false});
    EXPECT_EQ(MustWrite(g, s), GameStateReference(s, false));
}

TEST(NrbfWriter, SharedCurrencyUnitIsWrittenOnceAndLeavesAnIdGap) {
    Schema s = GameSchema();
    auto shared = Unit(3, 2);
    // Rooms 0 and 2 hold the same pointer, with another price requested in between. That
    // separation is what makes the counter skip a number; an immediate repeat would not.
    auto g = GameState(s, {Room(true, shared), Room(false, Unit(4, 2)), Room(false, shared)}, 3,
                       {true, true, true, false, true, false, false});
    EXPECT_EQ(MustWrite(g, s), GameStateReference(s, true));
}

// The slots of a root list's _items array, straight after its BinaryArray header.
std::vector<std::uint8_t> ItemSlots(const Schema& s, const std::vector<std::uint8_t>& out, std::int32_t capacity) {
    // Id 3 holds when the list is the root: the list takes 1, the library 2 and the array 3. The
    // capacity is part of the pattern, so the caller must pass the one the list was built with.
    Bytes head;
    head.U8(0x07).I32(3).U8(0).I32(1).I32(capacity).U8(0x04).Lps(kAchievement).I32(2);
    std::size_t at = Find(out, head.bytes());
    if (at == std::string::npos) return {};
    // From here the scan moves by whole records: 5 bytes for a reference or a long null run, 2 for
    // a short run, 1 for a single null. Testing byte by byte would stop too early, as the
    // reference to the second entry has id 5 and so contains an 05 that starts no record.
    std::size_t from = at + head.size();
    // The slots end where the first element record (05) or the end marker begins.
    std::size_t to = from;
    while (to < out.size() && out[to] != 0x05 && out[to] != 0x0b) to += out[to] == 0x09 ? 5 : out[to] == 0x0d ? 2 : out[to] == 0x0e ? 5 : 1;
    (void)s;
    return {out.begin() + static_cast<std::ptrdiff_t>(from), out.begin() + static_cast<std::ptrdiff_t>(to)};
}

TEST(NrbfWriter, NullRunsInListArrays) {
    struct Case {
        std::int32_t size, capacity;
        // The bytes expected after the references to the used slots, covering the unused ones.
        std::vector<std::uint8_t> tail;
    };
    // One null is 0a, a run of 2 to 255 is 0d with a one-byte count, and a longer run is 0e with a
    // four-byte count. With 1 of 300 slots used, 299 nulls remain, 0x12b, written 2b 01 00 00. The
    // sizes 255 and 256 sit on either side of the switch.
    const Case cases[] = {
        {4, 4, {}},
        {3, 4, {0x0a}},
        {2, 4, {0x0d, 0x02}},
        {1, 300, {0x0e, 0x2b, 0x01, 0x00, 0x00}},
        {0, 255, {0x0d, 0xff}},
        {0, 256, {0x0e, 0x00, 0x01, 0x00, 0x00}},
        {0, 257, {0x0e, 0x01, 0x01, 0x00, 0x00}},
        {0, 0, {}},
    };
    Schema s = GameSchema();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " of " + std::to_string(c.capacity));
        auto out = MustWrite(Achievements(s, c.size, c.capacity), s);
        Bytes want;
        // Entries are numbered from 4, after the list, the library and the array.
        for (std::int32_t i = 0; i < c.size; ++i) want.U8(0x09).I32(4 + i);
        want.Append(c.tail);
        EXPECT_EQ(ItemSlots(s, out, c.capacity), want.bytes());
    }
}

TEST(NrbfWriter, AchievementListNeedsTheLibraryBeforeTheRoot) {
    Schema s = GameSchema();
    auto out = MustWrite(Achievements(s, 2, 4), s);
    Bytes b;
    // The root list is a system class without a library of its own, but the type of its `_items`
    // member names a game class by library id, so the library record has to come first.
    b.Header().Library(2).U8(0x04).I32(1).Lps(ListName(s, kAchievement));
    ASSERT_GE(out.size(), b.size());
    EXPECT_TRUE(std::equal(b.bytes().begin(), b.bytes().end(), out.begin()));
    // Names: entries 4 and 5, their names 6 and 7.
    EXPECT_NE(Find(out, Bytes().U8(0x06).I32(6).Lps("ach0").bytes()), std::string::npos);
    EXPECT_NE(Find(out, Bytes().U8(0x06).I32(7).Lps("ach1").bytes()), std::string::npos);
}

// The part shared by the dictionary tests, up to and including the comparer's record. With no
// library written at the start, the comparer gets id 2 and the pair array, if present, id 3.
std::vector<std::uint8_t> DictionaryStart(const Schema& s, bool withPairs, std::int32_t version, std::int32_t hash) {
    Bytes b;
    b.Header().U8(0x04).I32(1).Lps(StringDictionaryTypeName(s, kUnit)).I32(withPairs ? 4 : 3)
        .Lps("Version").Lps("Comparer").Lps("HashSize");
    if (withPairs) b.Lps("KeyValuePairs");
    // Member kinds are listed together before any extra type data, which is why the `withPairs`
    // test is repeated: once for the name, once for the kind, once for the array's type name and
    // once for the reference.
    b.Raw({0x00, 0x03, 0x00});
    if (withPairs) b.U8(0x03);
    b.U8(0x08).Lps(StringComparerTypeName()).U8(0x08);
    if (withPairs) b.Lps(StringPairTypeName(s, kUnit) + "[]");
    b.I32(version).U8(0x09).I32(2).I32(hash);
    if (withPairs) b.U8(0x09).I32(3);
    // The comparer is a class with zero members, so its record ends right after the count.
    b.U8(0x04).I32(2).Lps(StringComparerTypeName()).I32(0);
    return b.bytes();
}

TEST(NrbfWriter, DictionaryNeverAddedToHasThreeMembersAndNoLibrary) {
    Schema s = GameSchema();
    Bytes b;
    b.Append(DictionaryStart(s, false, 0, 0)).U8(0x0b);
    // The pair list is empty here and in the next test too; the zeros for version and hash size go
    // with the three-member form, while 2 and 3 there go with an empty array.
    EXPECT_EQ(MustWrite(MakeStringDictionary(s, kUnit, {}, 0, 0), s), b.bytes());
    // 0x92 is 146, above 127, so the prefix takes two bytes: the low seven bits with the
    // continuation bit give 92, and the rest gives 01.
    EXPECT_EQ(StringComparerTypeName().size(), 0x92u);  // the observed 92 01 prefix
    EXPECT_EQ(StringDictionaryTypeName(s, kUnit).size(), 232u);
}

TEST(NrbfWriter, EmptiedDictionaryHasAnEmptyPairArrayAndNoLibrary) {
    Schema s = GameSchema();
    Bytes b;
    b.Append(DictionaryStart(s, true, 2, 3));
    // An array of length 0 still names its element type. That type is a system class identified by
    // name alone, and with no unit in the graph nothing calls for the library.
    b.U8(0x07).I32(3).U8(0).I32(1).I32(0).U8(0x03).Lps(StringPairTypeName(s, kUnit)).U8(0x0b);
    EXPECT_EQ(MustWrite(MakeStringDictionary(s, kUnit, {}, 2, 3), s), b.bytes());
}

// A pair struct, its key and its value reference.
Bytes& Pair(Bytes& b, const Schema& s, bool first, std::int32_t id, std::int32_t meta, std::int32_t keyId,
            std::string_view key, std::int32_t valueId) {
    // The library id in the value's type is fixed at 5, so this helper only fits graphs where the
    // library is numbered right after a first pair of -4.
    if (first)
        b.U8(0x04).I32(id).Lps(StringPairTypeName(s, kUnit)).I32(2).Lps("key").Lps("value").Raw({0x01, 0x04}).Lps(kUnit).I32(5);
    else
        b.U8(0x01).I32(id).I32(meta);
    if (keyId) b.U8(0x06).I32(keyId).Lps(key);
    // The key's string record sits inside the pair, but the value is only referenced; its unit
    // record comes after the whole array.
    return b.U8(0x09).I32(valueId);
}

TEST(NrbfWriter, DictionaryPairsCarryTheLibraryInsideTheArray) {
    Schema s = GameSchema();
    auto dict = MakeStringDictionary(s, kUnit,
                                     {{std::make_shared<const std::string>("Cat"), Value::Object(Unit(1, 0))},
                                      {std::make_shared<const std::string>("Dog"), Value::Object(Unit(2.5f, 3))}},
                                     2, 3);
    // Pair 0 takes -4 before the library takes 5, so the library sits between header and pair.
    Bytes want;
    want.Append(DictionaryStart(s, true, 2, 3));
    want.U8(0x07).I32(3).U8(0).I32(1).I32(2).U8(0x03).Lps(StringPairTypeName(s, kUnit)).Library(5);
    Pair(want, s, true, -4, 0, 6, "Cat", 7);
    Pair(want, s, false, -8, -4, 9, "Dog", 10);
    // The pairs used every number up to 10, so the two enums inside the units get -11 and -12.
    FirstUnit(want, 7, 1, -11, 0, 5);
    want.U8(0x01).I32(10).I32(7).U32(std::bit_cast<std::uint32_t>(2.5f)).U8(0x01).I32(-12).I32(-11).I32(3);
    want.U8(0x0b);
    EXPECT_EQ(MustWrite(dict, s), want.bytes());
}

TEST(NrbfWriter, SharedDictionaryValueLeavesAnIdGap) {
    Schema s = GameSchema();
    auto unit = Unit(9, 1);
    auto dict = MakeStringDictionary(s, kUnit,
                                     {{std::make_shared<const std::string>("Cat"), Value::Object(unit)},
                                      {std::make_shared<const std::string>("Dog"), Value::Object(unit)}},
                                     2, 3);
    auto out = MustWrite(dict, s);
    Bytes second;
    // Both pairs hold one unit, so the second refers to 7, the id handed out while pair 0 was
    // written.
    Pair(second, s, false, -8, -4, 9, "Dog", 7);
    EXPECT_NE(Find(out, second.bytes()), std::string::npos);
    // 10 is never used: the enum of the one unit record gets -11.
    Bytes unitRecord;
    FirstUnit(unitRecord, 7, 9, -11, 1, 5);
    EXPECT_NE(Find(out, unitRecord.bytes()), std::string::npos);
}

TEST(NrbfWriter, StringIdentityDecidesBetweenRecordAndReference) {
    Schema s = GameSchema();
    auto cat = std::make_shared<const std::string>("Cat");
    // Entries 5, 6, 7; entry 0's name is 8 (first seen), its category -9.
    auto w = Warehouse(s, {Animal(cat, 1, 0), Animal(cat, 2, 0), Animal(std::make_shared<const std::string>("Cat"), 3, 0)}, 4);
    auto out = MustWrite(w, s);
    EXPECT_NE(Find(out, Bytes().U8(0x06).I32(8).Lps("Cat").bytes()), std::string::npos);
    // Entry 1 repeats the previous request (the enum in between does not count): same id, no gap.
    EXPECT_NE(Find(out, Bytes().U8(0x01).I32(6).I32(5).U8(0x09).I32(8).I32(10).I32(2).bytes()), std::string::npos);
    // Entry 1's enum then gets -10; entry 2's equal but distinct string is a new record 11.
    EXPECT_NE(Find(out, Bytes().U8(0x01).I32(-10).I32(-9).bytes()), std::string::npos);
    EXPECT_NE(Find(out, Bytes().U8(0x06).I32(11).Lps("Cat").bytes()), std::string::npos);
}

TEST(NrbfWriter, RepeatedRequestsAdvanceTheCounterUnlessImmediatelyRepeated) {
    Schema s = GameSchema();
    // Three separate objects: `a` and `c` have equal contents, yet they must get different ids.
    auto a = Room(true, nullptr), b = Room(false, nullptr), c = Room(true, nullptr);
    struct Case {
        const char* name;
        std::vector<ObjectRef> rooms;
        std::vector<std::int32_t> slotIds;
    };
    // Rooms start at 6, after the root, library, tutorials, list and array. In "a b a c" the
    // second `a` is written as 6 but uses up 8, so `c` gets 9. In "a b b c" the second `b`
    // directly follows the first and uses nothing, so `c` gets 8.
    const Case cases[] = {
        {"a a b", {a, a, b}, {6, 6, 7}},
        {"a b a c", {a, b, a, c}, {6, 7, 6, 9}},
        {"a b b c", {a, b, b, c}, {6, 7, 7, 8}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        // One tutorial flag is enough to make that array non-null. An empty vector would mean
        // null, take no id and move every room down by one.
        auto g = GameState(s, cs.rooms, static_cast<std::int32_t>(cs.rooms.size()), {true});
        auto out = MustWrite(g, s);
        Bytes slots;
        slots.U8(0x04).Lps(kRoom).I32(2);
        for (auto id : cs.slotIds) slots.U8(0x09).I32(id);
        EXPECT_NE(Find(out, slots.bytes()), std::string::npos);
    }
}

TEST(NrbfWriter, LengthPrefixesCountUtf8Bytes) {
    struct Case {
        std::string text;
        std::vector<std::uint8_t> prefix;
    };
    // The prefix holds seven bits per byte, lowest first, with the top bit set while more follow.
    // 20000 leaves 0x20 and then 156; 156 leaves 0x1c and then 1, giving a0 9c 01. The last text
    // has 12 characters but 20 bytes in UTF-8, hence 0x14.
    const Case cases[] = {
        {"", {0x00}},
        {"Cat", {0x03}},
        {std::string(127, 'x'), {0x7f}},
        {std::string(128, 'x'), {0x80, 0x01}},
        {std::string(130, 'x'), {0x82, 0x01}},
        {std::string(232, 'x'), {0xe8, 0x01}},
        {std::string(20000, 'y'), {0xa0, 0x9c, 0x01}},
        {"Hühner-Ü é€🐔", {0x14}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        AppendLengthPrefixedString(out, c.text);
        // Fatal, because the slice below would run past the end of a shorter output.
        ASSERT_EQ(out.size(), c.prefix.size() + c.text.size());
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix)
            << c.text.size();
    }
    std::vector<std::uint8_t> hen;
    AppendLengthPrefixedString(hen, "Hühner-Ü é€🐔");
    const std::vector<std::uint8_t> want = {0x14, 0x48, 0xc3, 0xbc, 0x68, 0x6e, 0x65, 0x72, 0x2d, 0xc3, 0x9c, 0x20,
                                            0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x90, 0x94};
    EXPECT_EQ(hen, want);
}

TEST(NrbfWriter, SinglesAndDateTimesKeepTheirBits) {
    // Bit patterns that a float comparison could not check: NaN never equals itself, even with the
    // same payload, and negative zero equals zero. Going through raw bits and comparing bytes
    // keeps them apart.
    const std::uint32_t singles[] = {0xffc00000u, 0x80000000u, 0x7f800000u, 0x00000001u, 0x41480000u, 0x7fc00001u};
    for (std::uint32_t bits : singles) {
        Schema s = GameSchema();
        auto u = Unit(0, 0);
        u->Set("Value", Value::SingleRaw(bits));
        auto out = MustWrite(Currency(u, 0), s);
        Bytes want;
        want.I32(2).I32(2).U32(bits);  // library ids closing the unit's record, then Value
        EXPECT_NE(Find(out, want.bytes()), std::string::npos) << std::hex << bits;
    }
    Schema s = GameSchema();
    auto out = MustWrite(Store(), s);
    Bytes want;
    // The last 27 bytes of the stream: three 64-bit date values, two booleans and the end marker.
    // Comparing from the back leaves out everything written before them.
    want.U64(0).U64(0x48DC454C05636980ull).U64(0xC8DBD826F2FBC400ull).U8(1).U8(0).U8(0x0b);
    ASSERT_GE(out.size(), want.size());
    EXPECT_TRUE(std::equal(want.bytes().begin(), want.bytes().end(), out.end() - static_cast<std::ptrdiff_t>(want.size())));
}

TEST(NrbfWriter, RefusesGraphsTheSchemaDoesNotDescribe) {
    Schema s = GameSchema();
    // c3 opens a two-byte sequence, but 28 is not a continuation byte, so the name is not valid
    // UTF-8.
    auto badUtf8 = Warehouse(s, {Animal(std::make_shared<const std::string>("\xc3\x28"), 1, 0)}, 1);
    auto noCash = Currency(Unit(1, 0), 1);
    // Takes off the last member, which is CurrentCash, as the expected message says.
    noCash->members.pop_back();
    auto extra = Currency(Unit(1, 0), 1);
    extra->Set("Bonus", Value::Int32(1));
    auto wrongPrim = Currency(Unit(1, 0), 1);
    wrongPrim->Set("CurrentCash", Value::Single(1));
    auto nullEnum = Unit(1, 0);
    // An enum is a value type, so null is refused here, although the unit holding it may itself be
    // null.
    nullEnum->Set("Notation", Value());
    auto wrongClass = Currency(Room(true, nullptr), 1);
    auto wrongElement = Achievements(s, 1, 1);
    (*wrongElement->GetObjectArray("_items"))->elements[0] = Value::Object(Room(true, nullptr));
    struct Case {
        const char* name;
        ObjectRef root;
        const char* message;
    };
    // Each message is a fragment that must occur somewhere in the error, so a graph refused for a
    // different reason than the intended one still fails its case.
    const Case cases[] = {
        {"unknown class", MakeObject("Evil.Payload", ""), "not in the schema"},
        {"missing member", noCash, "CurrentCash of Brindlewick.CurrencyModel is missing"},
        {"extra member", extra, "Bonus is not a member"},
        {"wrong primitive", wrongPrim, "CurrentCash holds Single"},
        {"null value type", Currency(nullEnum, 0), "cannot be null"},
        {"wrong class", wrongClass, "CurrentAmount holds object"},
        {"wrong element", wrongElement, "holds Brindlewick.RoomState"},
        {"invalid UTF-8", badUtf8, "UTF-8"},
        {"null root", nullptr, "root is null"},
    };
    for (const auto& c : cases) {
        auto r = Write(c.root, s);
        // Fatal, so that `error()` is read only from a result that really failed.
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.name << ": " << r.error();
    }
}

TEST(NrbfWriter, WritesCyclesOnceEach) {
    Schema s = GameSchema();
    auto chain = NodeChain(3, true);
    auto out = MustWrite(chain, s);
    // Only the written bytes are examined from here on, so the cycle can be undone before the
    // check.
    BreakChain(chain);
    // Nodes 1, 3, 4 (the library is 2); the last one points back at 1.
    EXPECT_NE(Find(out, Bytes().U8(0x01).I32(4).I32(1).I32(2).U8(0x09).I32(1).U8(0x0b).bytes()), std::string::npos);
}

}  // namespace
}  // namespace nrbf::testing
