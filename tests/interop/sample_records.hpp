/*
 * Builds records by running real container operations, so capacity, change counters, reused slots
 * and shared instances arise from the calls and are not set by hand. Small factories make the
 * parts, one `ReferenceRecord` specialization per type assembles a fixed record, and
 * `RecordVariants` returns that record followed by the cases its compile-time branch adds. The
 * order of the Add, Set and Remove calls is therefore part of the data: reordering them can change
 * the dump and the encoded bytes even where the final values agree.
 */
#pragma once
// Save records for the codec tests and benchmarks.
//
// ReferenceRecord<T>() is the record the reference peer writes as T's main golden file (same
// values and same history, see Golden.All in peer/Peer.cs), so our bytes for it must equal
// that file. RecordVariants<T>() adds records with awkward content and history: lists grown by
// Add with spare capacity, dictionaries after removals, shared and distinct strings, every
// date-time kind, null and empty members, special floats.
#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/save/records.hpp"

namespace brindlewick::testing {

// The top two bits of these raw values hold the kind and the other 62 count ticks of 100 ns.
// 0x88... starts with bits 10, local.
inline constexpr std::uint64_t kCloseLocal = 0x88DC451F9DAA0007ull;  // 2024-03-15 18:42:07.1234567
// The same second as `kCloseLocal` without its fraction: the low parts differ by 0x12D687, which
// is 1234567 ticks. Kind bits 00.
inline constexpr std::uint64_t kStoreUnspecified = 0x08DC451F9D972980ull;
// Kind bits 01, UTC.
inline constexpr std::uint64_t kStoreUtc = 0x48DC454C05636980ull;
inline constexpr std::uint64_t kAmbiguousLocal = 0xC8DBD826F2FBC400ull;  // kind bits 11
// 36'000'000'000 ticks are one hour, so this is 21:42:07.1234567 on the same day; the sum stays
// far below the kind bits, which remain local.
inline constexpr std::uint64_t kLaterLocal = kCloseLocal + 3 * 36'000'000'000ull;

inline DateTime Date(std::uint64_t raw) { return DateTime::FromBinary(raw); }
// Takes the bit pattern, so a test can ask for an exact NaN payload, an infinity or a subnormal.
inline float Bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// The notation comes in as a plain number so that callers can also pass values outside the named
// ones, such as 42.
inline Obj<CurrencyUnit> Unit(float v, std::int32_t notation) {
    return Obj<CurrencyUnit>::Make(v, static_cast<Notations>(notation));
}
// `price` is a handle: passing one handle to two rooms makes them share the unit, while a fresh
// `Unit` gives each its own. Null is accepted.
inline Obj<RoomState> Room(bool unlocked, Obj<CurrencyUnit> price) {
    auto r = Obj<RoomState>::Make();
    r->isRoomUnlocked = unlocked;
    r->RoomPrice = std::move(price);
    return r;
}
// Adds the items one at a time to an empty list, so capacity and change counter are those of a
// grown list. Building it with `WithCapacity` or `FromCollection` would give a different history.
template <class T>
Obj<NetList<Obj<T>>> Grown(std::vector<Obj<T>> items) {
    auto l = Obj<NetList<Obj<T>>>::Make();
    for (auto& i : items) l->Add(std::move(i));
    return l;
}
// `rooms` may be null or a list the caller still holds; the model then refers to that same list.
// The variants start from this state and override single members.
inline GameStateModel GameState(Obj<NetList<Obj<RoomState>>> rooms) {
    GameStateModel m;
    m.currentRoomNo = 2;
    m.UnlockedRooms = 3;
    m.isTutorialCompleted = true;
    m.TutorialsDone = Obj<std::vector<bool>>::Make(std::vector<bool>{true, true, true, false, true, false, false});
    m.CloseDateTime = Date(kCloseLocal);
    m.RoomStates = std::move(rooms);
    return m;
}
// Passing one `NetString` to several calls keeps its identity, whereas a literal makes a new
// string per call. The category is cast unchecked, so undefined numbers get through.
inline Obj<WarehouseAnimalsModel> Animal(NetString name, std::int32_t cap, std::int32_t count, bool locked,
                                         std::int32_t category) {
    auto a = Obj<WarehouseAnimalsModel>::Make();
    a->animalName = std::move(name);
    a->initCapacity = cap;
    a->count = count;
    a->isLocked = locked;
    a->category = static_cast<AnimalCategory>(category);
    return a;
}
inline Obj<AchievementSaveModel> Achievement(NetString name, std::int32_t rec, std::int32_t todo, std::int32_t done,
                                             bool claimed, std::int32_t amount) {
    auto a = Obj<AchievementSaveModel>::Make();
    a->name = std::move(name);
    a->recursionsDone = rec;
    a->countsTodo = todo;
    a->countsDone = done;
    a->rewardClaimed = claimed;
    a->claimAmount = amount;
    return a;
}
// The two powerup records share these member names but are separate types, hence the template.
// Assigning by name keeps it independent of their declaration order.
template <class P>
P Powerup(float max, float total, float elapsed, bool enabled, std::uint64_t time) {
    P p;
    p.MaxTime = max;
    p.totalTime = total;
    p.timeElapsed = elapsed;
    p.isEnabled = enabled;
    p.time = Date(time);
    return p;
}

// The peer's 25 test kinds with their categories.
inline const std::vector<std::pair<const char*, std::int32_t>>& Kinds() {
    // Built once, on the first call. The order is significant, because the warehouse record
    // derives its numbers from the index.
    static const std::vector<std::pair<const char*, std::int32_t>> kKinds = {
        {"Cat", 1},     {"Dog", 1},     {"Rabbit", 1},    {"Kiwi", 4},    {"Tortoise", 1},
        {"Fish", 5},    {"Lobster", 5}, {"Crab", 5},      {"Octopus", 5}, {"Dolphin", 5},
        {"Hen", 3},     {"Sheep", 3},   {"Cow", 3},       {"Deer", 2},    {"Kangaroo", 2},
        {"Parrot", 4},  {"Pigeon", 4},  {"Toucan", 4},    {"Cockatiel", 4}, {"Ostrich", 4},
        {"Giraffe", 2}, {"Zebra", 2},   {"Snake", 2},     {"Fox", 2},     {"Tiger", 2}};
    return kKinds;
}

// Declared without a body, so a record type that lacks a specialization fails the build instead of
// getting a default record.
template <class T>
T ReferenceRecord();

template <>
inline CurrencyModel ReferenceRecord<CurrencyModel>() {
    return CurrencyModel{Unit(12.5f, 1), 7};
}
template <>
inline GameStateModel ReferenceRecord<GameStateModel>() {
    return GameState(Grown<RoomState>({Room(true, Unit(100, 0)), Room(true, Unit(2.5f, 1)), Room(false, Unit(7.25f, 2))}));
}
template <>
inline OfflineEarningModel ReferenceRecord<OfflineEarningModel>() {
    OfflineEarningModel d;
    // Three inserts of new keys with no removal, so the entries stand in insertion order.
    d.Set("Cat", Unit(1.5f, 0));
    d.Set("Dog", Unit(12, 1));
    d.Set("Rabbit", Unit(250.25f, 2));
    return d;
}
template <>
inline DeliveryModel ReferenceRecord<DeliveryModel>() {
    return DeliveryModel{4, 30, false, true, true, Date(kLaterLocal), 17};
}
template <>
inline FoodModel ReferenceRecord<FoodModel>() {
    return FoodModel{6, true, Date(kLaterLocal), 37.75f};
}
template <>
inline ManagerModel ReferenceRecord<ManagerModel>() {
    return ManagerModel{9, 5, false, true, Date(kLaterLocal)};
}
template <>
inline VetModel ReferenceRecord<VetModel>() {
    // The result is dereferenced unchecked, so the arguments must remain a valid calendar date.
    return VetModel{3, true, *DateTime::FromCalendar(2024, 3, 16, 1, 2, 3, engine::DateTimeKind::Utc)};
}
template <>
inline FieldModel ReferenceRecord<FieldModel>() {
    return FieldModel{11, true};
}
template <>
inline FeederModel ReferenceRecord<FeederModel>() {
    return FeederModel{2};
}
template <>
inline PickerModel ReferenceRecord<PickerModel>() {
    return PickerModel{5};
}
template <>
inline BellModel ReferenceRecord<BellModel>() {
    return Powerup<BellModel>(28800, 600, 123.5f, true, kCloseLocal);
}
template <>
inline DoublerModel ReferenceRecord<DoublerModel>() {
    // 0.1f has no exact binary form, so the comparison covers a rounded float (0x3DCCCCCD).
    return Powerup<DoublerModel>(28800, 1200, 0.1f, true, kLaterLocal);
}
template <>
inline WarehouseModel ReferenceRecord<WarehouseModel>() {
    std::vector<Obj<WarehouseAnimalsModel>> animals;
    // The index makes the rows differ: Cat at 0 gets capacity 20 and count 0, Tortoise at 4 gets
    // capacity 40, count 28 % 23 = 5 and is locked. The first three stay unlocked.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Kinds().size()); ++i)
        animals.push_back(Animal(Kinds()[static_cast<std::size_t>(i)].first, 20 + 5 * i, (7 * i) % 23, i >= 3,
                                 Kinds()[static_cast<std::size_t>(i)].second));
    return WarehouseModel{Grown(std::move(animals))};
}
template <>
inline StoreModel ReferenceRecord<StoreModel>() {
    // One date of each kind in a single record: local, UTC, unspecified.
    return StoreModel{Date(kLaterLocal), Date(kStoreUtc), Date(kStoreUnspecified), true, false};
}
template <>
inline AchievementSaveList ReferenceRecord<AchievementSaveList>() {
    AchievementSaveList l;
    l.Add(Achievement("Seller", 2, 500, 137, false, 5));
    l.Add(Achievement("Feeder", 0, 50, 50, true, 3));
    return l;
}
template <>
inline RewardSaveModel ReferenceRecord<RewardSaveModel>() {
    return RewardSaveModel{12, Date(kCloseLocal)};
}

// Named records, the reference record first.
template <class T>
using Variants = std::vector<std::pair<std::string, T>>;

// The interop test uses the variant name in a file name and as part of a map key, so names must be
// unique within a type and valid in a path.
template <class T>
Variants<T> RecordVariants() {
    Variants<T> v{{"reference", ReferenceRecord<T>()}};
    if constexpr (std::is_same_v<T, CurrencyModel>) {
        // A null unit reference, as opposed to a unit holding zero.
        v.push_back({"null", CurrencyModel{nullptr, -1}});
        v.push_back({"undefined", CurrencyModel{Unit(Bits(0x7FC00001u), 42), INT_MIN}});  // a NaN with a payload
    } else if constexpr (std::is_same_v<T, GameStateModel>) {
        // Five rooms by Add (capacity 8), one replaced and one removed; rooms 0 and 3 share a price.
        auto price = Unit(3, 6);
        // 0x80000000 is -0.0 and bit pattern 1 the smallest positive subnormal.
        auto rooms = Grown<RoomState>({Room(true, price), Room(true, Unit(Bits(0x80000000u), 1)), Room(false, Unit(Bits(1), 2)),
                                       Room(false, price), Room(false, Unit(1e38f, 3))});
        // Index 2 now holds positive infinity, so the subnormal is gone; removing index 4 then
        // drops the 1e38 room. Four rooms remain, and the shared price is still at 0 and 3.
        rooms->Set(2, Room(true, Unit(Bits(0x7F800000u), 4)));
        rooms->RemoveAt(4);
        GameStateModel shared = GameState(rooms);
        // An empty array here, a null one in the next variant: the two must stay distinguishable
        // in the file.
        shared.TutorialsDone = Obj<std::vector<bool>>::Make();
        shared.CloseDateTime = Date(kAmbiguousLocal);
        v.push_back({"shared", shared});

        GameStateModel nulls = GameState(nullptr);
        nulls.TutorialsDone = nullptr;
        nulls.currentRoomNo = -3;
        v.push_back({"nulls", nulls});

        // Three elements in 300 slots leave 297 empty ones, more than the one-byte null run of the
        // NRBF format can count, so the longer form is needed.
        auto sparse = Obj<NetList<Obj<RoomState>>>::Make(NetList<Obj<RoomState>>::WithCapacity(300));
        sparse->Add(Room(true, Unit(5, 0)));
        // A null element, followed by a room that exists but has a null price.
        sparse->Add(nullptr);
        sparse->Add(Room(false, nullptr));
        v.push_back({"sparse", GameState(sparse)});

        auto fromCollection = Obj<NetList<Obj<RoomState>>>::Make(
            NetList<Obj<RoomState>>::FromCollection({Room(true, Unit(1, 0)), Room(false, Unit(2, 0))}));
        GameStateModel collected = GameState(fromCollection);
        // Raw zero is the earliest date, with kind unspecified.
        collected.CloseDateTime = Date(0);
        v.push_back({"collection", collected});
    } else if constexpr (std::is_same_v<T, OfflineEarningModel>) {
        OfflineEarningModel many;
        const char* names[] = {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab"};
        // Gives Cat 0.5 with notation 0 up to Crab 7.5 with notation 7. Removing Rabbit leaves
        // seven entries, Hen fills the freed slot, setting Cat again overwrites its value in
        // place, and Zebra brings the count to nine.
        for (std::int32_t i = 0; i < 8; ++i) many.Set(names[i], Unit(static_cast<float>(i) + 0.5f, i));
        many.Remove("Rabbit");
        many.Remove("Cow");  // missing: no change
        many.Set("Hen", Unit(9, 7));
        many.Set("Cat", Unit(77, 14));
        many.Set("Zebra", Unit(1, 0));  // a new slot after the reused one
        v.push_back({"many", many});

        OfflineEarningModel shared;
        auto u = Unit(6.5f, 3);
        shared.Set("Cat", u);
        shared.Set("H\xc3\xbchner \xf0\x9f\x90\x94", u);
        v.push_back({"sharedvalue", shared});

        // Has no entries and no history; "emptied" below also has no entries, but got there by an
        // insert and a removal.
        v.push_back({"new", OfflineEarningModel{}});

        OfflineEarningModel emptied;
        emptied.Set("Cat", Unit(1, 0));
        emptied.Remove("Cat");
        v.push_back({"emptied", emptied});

        OfflineEarningModel cleared;
        cleared.Set("Cat", Unit(1, 0));
        cleared.Set("Dog", nullptr);
        // Clearing after two inserts and then adding Fox leaves a single entry, with a null value,
        // in a dictionary that has been used before.
        cleared.Clear();
        cleared.Set("Fox", nullptr);
        v.push_back({"cleared", cleared});
    } else if constexpr (std::is_same_v<T, DeliveryModel>) {
        v.push_back({"negative", DeliveryModel{INT_MIN, INT_MAX, true, false, true, Date(kAmbiguousLocal), -5}});
    } else if constexpr (std::is_same_v<T, FoodModel>) {
        // 0xFF800000 is negative infinity.
        v.push_back({"floats", FoodModel{-1, false, Date(kStoreUtc), Bits(0xFF800000u)}});
    } else if constexpr (std::is_same_v<T, ManagerModel>) {
        v.push_back({"unspecified", ManagerModel{0, -2, true, false, Date(kStoreUnspecified)}});
    } else if constexpr (std::is_same_v<T, VetModel>) {
        v.push_back({"max", VetModel{1, false, DateTime::MaxValue()}});
    } else if constexpr (std::is_same_v<T, FieldModel>) {
        v.push_back({"zero", FieldModel{0, false}});
    } else if constexpr (std::is_same_v<T, FeederModel>) {
        v.push_back({"negative", FeederModel{-7}});
    } else if constexpr (std::is_same_v<T, PickerModel>) {
        v.push_back({"max", PickerModel{INT_MAX}});
    } else if constexpr (std::is_same_v<T, BellModel> || std::is_same_v<T, DoublerModel>) {
        // A NaN with the sign bit set, -0.0 and the smallest subnormal: values that a decimal or
        // `==` comparison would blur.
        v.push_back({"floats", Powerup<T>(Bits(0xFFC00000u), Bits(0x80000000u), Bits(1), false, kAmbiguousLocal)});
    } else if constexpr (std::is_same_v<T, WarehouseModel>) {
        NetString cat("Cat");
        // The rows also set an empty name against a null one, cover UTF-8 sequences of two, three
        // and four bytes, and include characters that need escaping in the dump. The 300-character
        // name needs a two-byte length prefix in NRBF, since seven bits per byte reach just 127.
        v.push_back({"strings", WarehouseModel{Grown<WarehouseAnimalsModel>({
                                    Animal(cat, 20, 1, false, 1),
                                    Animal(cat, 21, 2, false, 1),             // the same instance
                                    Animal(NetString("Cat"), 22, 3, false, 1),  // equal, distinct
                                    Animal("", 0, 0, true, 0),
                                    Animal(NetString(), 0, 0, true, 2),
                                    Animal("H\xc3\xbchner-\xc3\x9c \xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x94", 23, 4, false, 42),
                                    Animal("x\"\\\n\t\x01", 24, 5, true, 5),
                                    Animal(std::string(300, 'y'), 1, 1, false, 3)})}});
        v.push_back({"empty", WarehouseModel{Obj<NetList<Obj<WarehouseAnimalsModel>>>::Make()}});
        v.push_back({"null", WarehouseModel{nullptr}});
    } else if constexpr (std::is_same_v<T, StoreModel>) {
        // Clearing bit 62 turns kind bits 11 into 10, so the second date is a plain local time
        // with the same ticks as the first.
        v.push_back({"kinds", StoreModel{Date(kAmbiguousLocal), Date(kAmbiguousLocal & ~(1ull << 62)), Date(kStoreUtc), true, true}});
        // `1ull << 62` is tick zero with the UTC kind, next to tick zero unspecified.
        v.push_back({"extremes", StoreModel{DateTime::MaxValue(), Date(0), Date(1ull << 62), false, false}});
    } else if constexpr (std::is_same_v<T, AchievementSaveList>) {
        AchievementSaveList grown;
        NetString seller("Seller");
        // Odd rows share `seller`, even rows get fresh names A0, A2 and A4.
        for (std::int32_t i = 0; i < 6; ++i) grown.Add(Achievement(i % 2 ? seller : NetString("A" + std::to_string(i)), i, 10, i, i > 2, -i));
        // Drops the first user of `seller`, so the shared string first appears at index 2 (i = 3)
        // and again at index 4 (i = 5). With the two additions below, the list ends at seven
        // elements, the last one null.
        grown.RemoveAt(1);
        grown.Add(Achievement(NetString(), 0, 0, 0, false, 0));
        grown.Add(nullptr);
        v.push_back({"grown", grown});
        v.push_back({"empty", AchievementSaveList{}});
    } else if constexpr (std::is_same_v<T, RewardSaveModel>) {
        v.push_back({"zero", RewardSaveModel{0, DateTime()}});
    }
    return v;
}

}  // namespace brindlewick::testing
