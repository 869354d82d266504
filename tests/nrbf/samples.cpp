/*
 * Builds the object graphs, schemas and raw byte streams that the nrbf tests feed to the writer
 * and reader. GameSchema declares the classes, and the builder functions create objects whose
 * member names and types have to agree with it. AllSamples combines these builders into named
 * graphs that cover nulls, sharing, empty containers and spare capacity. Bytes assembles streams
 * by hand, Find and ReplaceOnce patch written ones, and SaveToCorpus keeps copies on disk when a
 * build directory is defined. Object identity matters throughout: passing the same reference twice
 * makes a shared object, while calling a builder twice makes two equal ones.
 */
#include "tests/nrbf/samples.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "nrbf/collections.hpp"

namespace nrbf::testing {

// The library name goes into the schema and from there into the generic type names of the list
// members. A member added here must also be set in the matching builder, with the same type.
Schema GameSchema(std::string_view library) {
    Schema s{std::string(library)};
    s.AddEnum(std::string(kNotations));
    s.AddEnum(std::string(kCategory));
    s.AddClass(std::string(kUnit), {{"Value", MemberType::Single()}, {"Notation", MemberType::Class(std::string(kNotations))}});
    s.AddClass(std::string(kCurrencyModel),
               {{"CurrentAmount", MemberType::Class(std::string(kUnit))}, {"CurrentCash", MemberType::Int32()}});
    s.AddClass(std::string(kRoom), {{"isRoomUnlocked", MemberType::Boolean()}, {"RoomPrice", MemberType::Class(std::string(kUnit))}});
    s.AddClass(std::string(kGameState),
               {{"currentRoomNo", MemberType::Int32()},
                {"UnlockedRooms", MemberType::Int32()},
                {"isTutorialCompleted", MemberType::Boolean()},
                {"TutorialsDone", MemberType::PrimitiveArrayOf(PrimitiveType::Boolean)},
                {"CloseDateTime", MemberType::DateTime()},
                {"RoomStates", MemberType::SystemClass(ListTypeName(s, kRoom))}});
    s.AddClass(std::string(kAnimal), {{"animalName", MemberType::String()},
                                      {"initCapacity", MemberType::Int32()},
                                      {"count", MemberType::Int32()},
                                      {"isLocked", MemberType::Boolean()},
                                      {"category", MemberType::Class(std::string(kCategory))}});
    s.AddClass(std::string(kWarehouse), {{"animalStock", MemberType::SystemClass(ListTypeName(s, kAnimal))}});
    s.AddClass(std::string(kAchievement), {{"name", MemberType::String()},
                                           {"recursionsDone", MemberType::Int32()},
                                           {"countsTodo", MemberType::Int32()},
                                           {"countsDone", MemberType::Int32()},
                                           {"rewardClaimed", MemberType::Boolean()},
                                           {"claimAmount", MemberType::Int32()}});
    s.AddClass(std::string(kStore), {{"freeCoinsTime", MemberType::DateTime()},
                                     {"freeChestTime", MemberType::DateTime()},
                                     {"closeTime", MemberType::DateTime()},
                                     {"isCoinAvailable", MemberType::Boolean()},
                                     {"isChestAvailable", MemberType::Boolean()}});
    // A class that refers to itself, so tests can make chains of a chosen depth and cycles.
    s.AddClass(std::string(kNode), {{"id", MemberType::Int32()}, {"next", MemberType::Class(std::string(kNode))}});
    // The members above refer to their list types by name alone; these calls add the types
    // themselves. The achievement list and the dictionary are not members of a class here but
    // serve as roots of samples.
    AddList(s, kRoom);
    AddList(s, kAnimal);
    AddList(s, kAchievement);
    AddStringDictionary(s, kUnit);
    return s;
}

// An enum value is an object with the single member value__. Like the other builders, this one
// stamps the object with kGameLibrary, even when the graph is later written with a schema for
// another library version.
static ObjectRef Enum(std::string_view name, std::int32_t v) {
    return MakeObject(std::string(name), std::string(kGameLibrary), {{"value__", Value::Int32(v)}});
}

// Creates a new enum object on each call, so two Units with equal numbers share nothing. To test
// sharing, reuse the returned reference.
ObjectRef Unit(float value, std::int32_t notation) {
    return MakeObject(std::string(kUnit), std::string(kGameLibrary),
                      {{"Value", Value::Single(value)}, {"Notation", Value::Object(Enum(kNotations, notation))}});
}

// A null unit is allowed and gives a null CurrentAmount, as in the currency_null sample.
ObjectRef Currency(ObjectRef unit, std::int32_t cash) {
    return MakeObject(std::string(kCurrencyModel), std::string(kGameLibrary),
                      {{"CurrentAmount", Value::Object(std::move(unit))}, {"CurrentCash", Value::Int32(cash)}});
}

ObjectRef Room(bool unlocked, ObjectRef price) {
    return MakeObject(std::string(kRoom), std::string(kGameLibrary),
                      {{"isRoomUnlocked", Value::Boolean(unlocked)}, {"RoomPrice", Value::Object(std::move(price))}});
}

// Capacity is the number of slots in the room list and should be no smaller than the number of
// rooms, since ReadList refuses a size past the capacity. The list version is set to the number of
// rooms, so three rooms give version 3.
ObjectRef GameState(const Schema& s, std::vector<ObjectRef> rooms, std::int32_t capacity, std::vector<bool> tutorials) {
    // With no tutorials this stays a null value, so TutorialsDone is written as null and not as an
    // empty array.
    Value done;
    if (!tutorials.empty()) {
        auto a = std::make_shared<PrimitiveArray>();
        for (bool b : tutorials) a->values.push_back(Value::Boolean(b));
        done = Value::Array(std::move(a));
    }
    std::vector<Value> items;
    // Copies the reference and not the room, so rooms or prices that the caller shares stay shared
    // in the graph.
    for (auto& r : rooms) items.push_back(Value::Object(r));
    auto version = static_cast<std::int32_t>(rooms.size());
    return MakeObject(std::string(kGameState), std::string(kGameLibrary),
                      {{"currentRoomNo", Value::Int32(1)},
                       {"UnlockedRooms", Value::Int32(2)},
                       {"isTutorialCompleted", Value::Boolean(true)},
                       {"TutorialsDone", done},
                       {"CloseDateTime", Value::DateTime(0x88DC451F9DAA0007ull)},
                       {"RoomStates", Value::Object(MakeList(s, kRoom, std::move(items), capacity, version))}});
}

// isLocked follows from the count: 0 gives true and other counts give false. The name may be null,
// and a string object passed to two animals is shared between them.
ObjectRef Animal(StringRef name, std::int32_t count, std::int32_t category) {
    return MakeObject(std::string(kAnimal), std::string(kGameLibrary),
                      {{"animalName", Value::String(std::move(name))},
                       {"initCapacity", Value::Int32(10)},
                       {"count", Value::Int32(count)},
                       {"isLocked", Value::Boolean(count == 0)},
                       {"category", Value::Object(Enum(kCategory, category))}});
}

// The version is fixed at 7 whatever the number of animals, so a reader that derived it from the
// list size would be caught.
ObjectRef Warehouse(const Schema& s, std::vector<ObjectRef> animals, std::int32_t capacity) {
    std::vector<Value> items;
    for (auto& a : animals) items.push_back(Value::Object(a));
    return MakeObject(std::string(kWarehouse), std::string(kGameLibrary),
                      {{"animalStock", Value::Object(MakeList(s, kAnimal, std::move(items), capacity, 7))}});
}

// The progress fields follow from done: 7 gives recursionsDone 2 and an unclaimed reward, 10 gives
// 3 and a claimed one. The claim amount is negative so that the sign is tested too.
ObjectRef Achievement(std::string_view name, std::int32_t done) {
    return MakeObject(std::string(kAchievement), std::string(kGameLibrary),
                      {{"name", Value::NewString(name)},
                       {"recursionsDone", Value::Int32(done / 3)},
                       {"countsTodo", Value::Int32(10)},
                       {"countsDone", Value::Int32(done)},
                       {"rewardClaimed", Value::Boolean(done >= 10)},
                       {"claimAmount", Value::Int32(-5)}});
}

ObjectRef Achievements(const Schema& s, std::int32_t count, std::int32_t capacity) {
    std::vector<Value> items;
    // The index is both the name suffix and the progress, so a count of 2 gives ach0 with 0 done
    // and ach1 with 1. A swapped order would therefore show.
    for (std::int32_t i = 0; i < count; ++i) items.push_back(Value::Object(Achievement("ach" + std::to_string(i), i)));
    return MakeList(s, kAchievement, std::move(items), capacity, count);
}

// The top two bits of the three times are 00, 01 and 11. Together with 10 in GameState's
// CloseDateTime, the samples cover all four combinations, so a reader that masks those bits is
// noticed.
ObjectRef Store() {
    return MakeObject(std::string(kStore), std::string(kGameLibrary),
                      {{"freeCoinsTime", Value::DateTime(0)},
                       {"freeChestTime", Value::DateTime(0x48DC454C05636980ull)},
                       {"closeTime", Value::DateTime(0xC8DBD826F2FBC400ull)},
                       {"isCoinAvailable", Value::Boolean(true)},
                       {"isChestAvailable", Value::Boolean(false)}});
}

// Links nodes with ids from 0 to depth - 1 through next. A depth below 1 still gives one node.
// With cycle set, the last node points back to the first: a depth of 4 gives 0, 1, 2, 3 and 0
// again. Such a ring should be passed to BreakChain after use.
ObjectRef NodeChain(int depth, bool cycle) {
    auto first = MakeObject(std::string(kNode), std::string(kGameLibrary), {{"id", Value::Int32(0)}, {"next", Value()}});
    auto last = first;
    for (int i = 1; i < depth; ++i) {
        auto n = MakeObject(std::string(kNode), std::string(kGameLibrary), {{"id", Value::Int32(i)}, {"next", Value()}});
        last->Set("next", Value::Object(n));
        last = n;
    }
    if (cycle) last->Set("next", Value::Object(first));
    return first;
}

void BreakChain(const ObjectRef& first) {
    ObjectRef n = first;
    while (n) {
        // The next node is fetched before the link is cut, or the rest of the chain would be lost.
        // In a ring the walk returns to the first node, finds its link already cleared and stops
        // there.
        ObjectRef next = n->Find("next") ? n->Find("next")->AsObject() : nullptr;
        n->Set("next", Value());
        n = next;
    }
}

// Sample names are also lookup keys in the reader tests and file names in the corpus, so they have
// to stay unique and a rename must be carried over to those tests.
std::vector<Sample> AllSamples(const Schema& s) {
    std::vector<Sample> out;
    // The dict flag marks samples with a dictionary, which lets a test skip them for a variant
    // that dictionaries do not support.
    auto add = [&](std::string name, std::string_view root, ObjectRef o, bool dict = false) {
        out.push_back(Sample{std::move(name), std::string(root), std::move(o), dict});
    };
    add("currency", kCurrencyModel, Currency(Unit(12.5f, 1), 7));
    add("currency_null", kCurrencyModel, Currency(nullptr, 0));
    add("gamestate", kGameState,
        GameState(s, {Room(true, Unit(0, 0)), Room(false, Unit(1.5f, 1)), Room(false, Unit(250, 2))}, 4,
                  {true, true, true, false, true, false, false}));
    // The first and third rooms get this same Unit while the second has its own, so the shared
    // object is referred to from slots that are not adjacent.
    auto shared = Unit(3, 2);
    add("gamestate_shared", kGameState,
        GameState(s, {Room(true, shared), Room(false, Unit(4, 2)), Room(false, shared)}, 3, {false}));
    // One room in 300 slots leaves 299 nulls at the end. That is more than a one-byte count can
    // hold, so the run needs the 32-bit form.
    add("gamestate_nulls", kGameState, GameState(s, {Room(true, nullptr)}, 300, {}));
    // Two animals share this string object and a third has a separate string with the same text,
    // so the writer and reader must tell a shared string from an equal one.
    auto cat = std::make_shared<const std::string>("Cat");
    add("warehouse_strings", kWarehouse,
        Warehouse(s, {Animal(cat, 3, 1), Animal(cat, 0, 2), Animal(std::make_shared<const std::string>("Cat"), 5, 42),
                      Animal(std::make_shared<const std::string>("Hühner-Ü é€🐔"), 1, 0), Animal(nullptr, 2, 3)},
                  8));
    add("achievements", ListTypeName(s, kAchievement), Achievements(s, 2, 4));
    add("achievements_empty", ListTypeName(s, kAchievement), Achievements(s, 0, 0));
    add("store", kStore, Store());
    std::string dict = StringDictionaryTypeName(s, kUnit);
    // A new dictionary has no hash table, so its hash size is 0. The emptied one below has no
    // pairs either but keeps hash size 3 and version 2, and that difference must survive.
    add("dictionary_new", dict, MakeStringDictionary(s, kUnit, {}, 0, 0), true);
    add("dictionary_emptied", dict, MakeStringDictionary(s, kUnit, {}, 2, 3), true);
    // The last value is negative zero, which compares equal to 0 as a float; the bitwise
    // comparison in Difference is what notices a lost sign.
    add("dictionary", dict,
        MakeStringDictionary(s, kUnit,
                             {{std::make_shared<const std::string>("Cat"), Value::Object(Unit(1, 0))},
                              {std::make_shared<const std::string>("Dog"), Value::Object(Unit(2.5f, 3))},
                              {std::make_shared<const std::string>("Hen"), Value::Object(Unit(-0.0f, 34))}},
                             11, 7),
        true);
    // Both entries hold this one Unit, which tests sharing between the values of a dictionary.
    auto same = Unit(9, 1);
    add("dictionary_sharedvalue", dict,
        MakeStringDictionary(s, kUnit,
                             {{std::make_shared<const std::string>("Cat"), Value::Object(same)},
                              {std::make_shared<const std::string>("Dog"), Value::Object(same)}},
                             2, 3),
        true);
    add("nodes", kNode, NodeChain(5, false));
    return out;
}

// Does nothing unless BW_BINARY_DIR is defined. Errors in creating or writing the file are not
// reported, so the corpus is a by-product and cannot fail a test. Saving under a name already used
// replaces the earlier file.
void SaveToCorpus(const std::string& name, const std::vector<std::uint8_t>& bytes) {
#ifdef BW_BINARY_DIR
    std::filesystem::path dir = std::filesystem::path(BW_BINARY_DIR) / "nrbf-corpus";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream f(dir / (name + ".nrbf"), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
#else
    (void)name;
    (void)bytes;
#endif
}

Bytes& Bytes::I32(std::int32_t v) {
    // The cast to unsigned gives negative ids their two's complement bytes, lowest first: -10
    // becomes F6 FF FF FF.
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
}
Bytes& Bytes::U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}
// Writes the byte length in groups of 7 bits, lowest first, with the high bit set while more
// groups follow. A length of 300 becomes AC 02: 300 & 0x7f is 44, marked with 0x80, and 300 >> 7
// is 2. The loop runs at least once, so an empty string still gets its single zero byte.
Bytes& Bytes::Lps(std::string_view s) {
    std::size_t n = s.size();
    do {
        auto b = static_cast<std::uint8_t>(n & 0x7f);
        n >>= 7;
        b_.push_back(n ? static_cast<std::uint8_t>(b | 0x80) : b);
    } while (n);
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
}
// The root id and header id can be chosen, but the version is fixed at 1 and 0. A test for another
// version has to write the fields itself.
Bytes& Bytes::Header(std::int32_t root, std::int32_t headerId) { return U8(0).I32(root).I32(headerId).I32(1).I32(0); }
Bytes& Bytes::Library(std::int32_t id, std::string_view name) { return U8(0x0c).I32(id).Lps(name); }

// Returns the offset of the first match, or npos if there is none. An empty needle matches at
// offset 0.
std::size_t Find(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
    return it == hay.end() ? std::string::npos : static_cast<std::size_t>(it - hay.begin());
}

// Replaces the first match alone, so a pattern must be long enough to hit the intended place. The
// two lengths may differ, which moves the bytes behind the match, and an empty replacement deletes
// it. Without a match, the bytes are left as they were and the result is false, which callers
// should check.
bool ReplaceOnce(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to) {
    std::size_t at = Find(bytes, from);
    if (at == std::string::npos) return false;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + from.size()));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), to.begin(), to.end());
    return true;
}

}  // namespace nrbf::testing
