/*
 * Loads the game's data folder into one GameContent and refuses it at the first mistake.
 * LoadGameContent runs eight readers in turn, one JSON file for each; a reader gets a parsed tree
 * from ReadFile, wraps the file name in a Doc, and copies typed, range-checked fields into the
 * shared GameContent. The order matters, because rooms and map areas are checked against the
 * animals read before them. A failed check throws Invalid with the file and usually the field's
 * path, and LoadGameContent turns that into an engine::Error, so callers get either complete
 * content or a message.
 */
#include "content/game_data.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/json.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/web_loader.hpp"
#include "game/ads/remote_answers.hpp"

namespace content {

// The position is part of the contract: ReadAnimals demands that entry i of animals.json be spelt
// exactly like name i here, and rooms follow the same index. Adding or moving a kind therefore
// means changing animals.json and rooms.json in step, and keeping the groups that share a category
// together.
const std::array<std::string_view, kKindCount> kKindNames = {
    "Cat",  "Dog",   "Rabbit",   "Kiwi",   "Tortoise", "Fish",   "Lobster", "Crab",    "Octopus",
    "Dolphin", "Hen", "Sheep",  "Cow",    "Deer",     "Kangaroo", "Parrot", "Pigeon", "Toucan",
    "Cockatiel", "Ostrich", "Giraffe", "Zebra", "Snake", "Fox", "Tiger"};

// A notation is stored as its index in this table, so the order is the scale: "s" is 0, "K" is 1,
// "a" is 5 and "fQ" is 34. Inserting a name in the middle would shift the number of those after
// it.
const std::array<std::string_view, kNotationCount> kNotationNames = {
    "s",  "K",  "M",  "T",  "Q",  "a",  "aK", "aM", "aT", "aQ", "b",  "bK",
    "bM", "bT", "bQ", "c",  "cK", "cM", "cT", "cQ", "d",  "dK", "dM", "dT",
    "dQ", "e",  "eK", "eM", "eT", "eQ", "f",  "fK", "fM", "fT", "fQ"};

// ReadAchievements refuses a file that lacks an entry for one of these names. The comparison
// ignores case, and entries beyond these are accepted.
const std::array<std::string_view, 11> kAchievementKeys = {
    "Cattleman", "Farmer", "Vet Upgrader", "Manager Upgrader", "Seller", "Partnerman",
    "Doubleman", "Builder", "Tycoon", "Learner", "Treasurer"};

// Exact, case-sensitive search: "aK" gives 6, while "k" or an unknown name gives -1, which
// AmountValue turns into an error.
int NotationIndex(std::string_view name) {
    for (int i = 0; i < kNotationCount; ++i) {
        if (kNotationNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// The range is half open: an area with firstRoom 5 and roomCount 5 holds rooms 5 to 9, and room 10
// belongs to the next. A room outside the areas, negative ones included, gives null. The pointer
// leads into mapAreas, so it lasts no longer than this content and breaks if that vector is
// changed.
const MapArea* GameContent::AreaOfRoom(int room) const {
    for (const MapArea& area : mapAreas) {
        if (room >= area.firstRoom && room < area.firstRoom + area.roomCount) return &area;
    }
    return nullptr;
}

namespace {

using engine::json::Value;

// 1,048,576 bytes; ReadFile stops as soon as the text it has gathered passes this.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// What a failed check throws. It does not derive from std::exception, so LoadGameContent catches
// it by its own clause and passes the message on unchanged.
struct Invalid {
    std::string message;
};

// to_chars writes the shortest text that reads back as the same double, so 0.5 prints as 0.5 and
// 1000.0 as 1000. It adds no terminator, which is why the string is cut at res.ptr.
std::string FormatNumber(double d) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, and a plain char above 127 may be negative, hence
    // the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Builds the dotted path shown in messages: "rooms[3]" and "vet" give "rooms[3].vet". An empty
// path stands for the root of the file and adds no leading dot.
std::string Key(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Serves both ways: messages print these words, and CategoryValue finds a category by comparing
// the file's text with them, so changing a word here changes what the data files must say.
const char* CategoryName(AnimalCategory c) {
    switch (c) {
        case AnimalCategory::All: return "All";
        case AnimalCategory::Pet: return "Pet";
        case AnimalCategory::Wild: return "Wild";
        case AnimalCategory::Farm: return "Farm";
        case AnimalCategory::Bird: return "Bird";
        case AnimalCategory::Water: return "Water";
    }
    return "?";
}

enum class Type { Bool, Number, String, Array, Object };

bool Is(const Value& v, Type t) {
    switch (t) {
        case Type::Bool: return v.is_boolean();
        case Type::Number: return v.is_number();
        case Type::String: return v.is_string();
        case Type::Array: return v.is_array();
        case Type::Object: return v.is_object();
    }
    return false;
}

const char* TypeName(Type t) {
    switch (t) {
        case Type::Bool: return "boolean";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Object: return "object";
    }
    return "?";
}

// Reads typed fields out of one parsed file; the first problem ends the load with a message
// that names the file and the field.
class Doc {
public:
    explicit Doc(std::string file) : file_(std::move(file)) {}

    // Always throws, so callers need no return after it and may use what they checked. A message
    // reads like "data/rooms.json: rooms[3].vet: missing"; with an empty path the middle part is
    // dropped.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw Invalid{file_ + ": " + (path.empty() ? "" : path + ": ") + message};
    }

    void ExpectType(const Value& v, const std::string& path, Type t) const {
        if (!Is(v, t)) {
            Fail(path, std::string("must be ") + (t == Type::Array || t == Type::Object ? "an " : "a ") +
                           TypeName(t) + ", got " + v.type_name());
        }
    }

    // Checks that obj is an object with no keys outside allowed.
    void Object(const Value& obj, const std::string& path,
                std::initializer_list<std::string_view> allowed) const {
        // Refusing unknown keys catches a misspelt field even where the right one is also present.
        // A key that is absent is not noticed here; Member reports that when the field is read. A
        // new field has to be added to the caller's allowed list as well as read.
        ExpectType(obj, path, Type::Object);
        for (const auto& [k, value] : obj.items()) {
            bool known = false;
            for (std::string_view a : allowed) known = known || a == k;
            if (!known) Fail(Key(path, k), "unknown field");
        }
    }

    // Returns a reference into the parsed tree, so the root Value held by the reader must outlive
    // it. Callers check obj with Object first.
    const Value& Member(const Value& obj, const std::string& path, std::string_view key) const {
        const auto it = obj.find(key);
        if (it == obj.end()) Fail(Key(path, key), "missing");
        return *it;
    }

    double Number(const Value& v, const std::string& path) const {
        ExpectType(v, path, Type::Number);
        return v.get<double>();
    }

    int Int(const Value& obj, const std::string& path, std::string_view key, int min, int max) const {
        const std::string p = Key(path, key);
        return IntValue(Member(obj, path, key), p, min, max);
    }

    int IntValue(const Value& v, const std::string& p, int min, int max) const {
        // The number is read as a double so that 5.0 counts as 5 while 5.5 is refused. The range
        // test comes before the cast, since converting a double that does not fit in an int is
        // undefined.
        const double d = Number(v, p);
        if (d != std::floor(d)) Fail(p, "must be a whole number, got " + FormatNumber(d));
        CheckRange(p, d, min, false, max);
        return static_cast<int>(d);
    }

    // min is exclusive when above is set ("> 0"), inclusive otherwise.
    float Float(const Value& obj, const std::string& path, std::string_view key, double min, bool above,
                double max) const {
        const std::string p = Key(path, key);
        return FloatValue(Member(obj, path, key), p, min, above, max);
    }

    float FloatValue(const Value& v, const std::string& p, double min, bool above, double max) const {
        // The limits are tested on the double from the file, before it is narrowed to float, so
        // the message shows the number nearly as it was typed and not its float rounding.
        const double d = Number(v, p);
        CheckRange(p, d, min, above, max);
        return static_cast<float>(d);
    }

    void CheckRange(const std::string& p, double d, double min, bool above, double max) const {
        // Written as a negated comparison so that a NaN, which compares false with everything,
        // would be refused too. With min 0, a value of 0 fails when above is set and passes when
        // it is not.
        if (above ? !(d > min) : !(d >= min)) {
            Fail(p, std::string("must be ") + (above ? "> " : ">= ") + FormatNumber(min) + ", got " +
                        FormatNumber(d));
        }
        if (d > max) Fail(p, "must be <= " + FormatNumber(max) + ", got " + FormatNumber(d));
    }

    bool Bool(const Value& obj, const std::string& path, std::string_view key) const {
        const Value& v = Member(obj, path, key);
        ExpectType(v, Key(path, key), Type::Bool);
        return v.get<bool>();
    }

    // The reference points at the text inside the parsed tree, so callers that keep it past the
    // reader's end have to copy it, as the assignments in the readers do.
    const std::string& String(const Value& obj, const std::string& path, std::string_view key) const {
        const Value& v = Member(obj, path, key);
        ExpectType(v, Key(path, key), Type::String);
        return v.get_ref<const std::string&>();
    }

    const Value& Array(const Value& obj, const std::string& path, std::string_view key, std::size_t count) const {
        const Value& v = Member(obj, path, key);
        return ArrayValue(v, Key(path, key), count);
    }

    const Value& ArrayValue(const Value& v, const std::string& p, std::size_t count) const {
        ExpectType(v, p, Type::Array);
        // The count is exact, not an upper limit. Callers rely on it to index the array, and
        // arrays read beside it, without further checks.
        if (v.size() != count) Fail(p, "must have " + std::to_string(count) + " entries, got " + std::to_string(v.size()));
        return v;
    }

    // {"value": 1.5, "notation": "K"}; kept normalised (1 to 1000, or below 1 only at "s") so
    // that the game's one-step comparisons read it right.
    Amount AmountValue(const Value& v, const std::string& p) const {
        Object(v, p, {"value", "notation"});
        const Value& nv = Member(v, p, "notation");
        ExpectType(nv, Key(p, "notation"), Type::String);
        const std::string& name = nv.get_ref<const std::string&>();
        const int notation = NotationIndex(name);
        if (notation < 0) Fail(Key(p, "notation"), "unknown notation \"" + name + "\"");
        const std::string vp = Key(p, "value");
        const double d = Number(Member(v, p, "value"), vp);
        CheckRange(vp, d, 0.0, false, 1000.0);
        // Below 1 an amount has a smaller notation to go to, except at "s": 0.5 K is refused and
        // has to be written as 500 s, while 0.5 s and 0 s stand. The upper end is inclusive, so
        // 1000 is accepted.
        if (notation > 0 && d < 1.0) {
            Fail(vp, "must be at least 1 above notation s (use the notation below), got " + FormatNumber(d) +
                         " " + name);
        }
        return Amount{static_cast<float>(d), notation};
    }

    Amount AmountOf(const Value& obj, const std::string& path, std::string_view key) const {
        return AmountValue(Member(obj, path, key), Key(path, key));
    }

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// display is filled before the file is opened, so the error for a file that cannot be opened names
// it too, and the caller builds its Doc from the same text. Failures are thrown as Invalid,
// including those engine::json::Parse hands back as a result.
Value ReadFile(const std::filesystem::path& dataDir, const char* name, std::string& display) {
    const std::filesystem::path path = dataDir / name;
    display = path.generic_string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Invalid{display + ": cannot open the file"};
    std::string text;
    char buf[8192];
    // The last read usually comes up short and sets the fail state while still delivering bytes,
    // so gcount is tested as well; without that the tail of the file would be lost. A 10,000-byte
    // file arrives as 8192 and then 1808 bytes, and the next read gets none and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Tested after every block, so an oversized file is given up at most one buffer past the
        // limit instead of being read whole.
        if (text.size() > kMaxFileBytes) {
            throw Invalid{display + ": file is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
        }
    }
    // The loop ends on a plain end of file as well as on a device error; bad() singles out the
    // error, so a partly read file is not parsed as if it were complete.
    if (in.bad()) throw Invalid{display + ": cannot read the file"};
    engine::Result<Value> parsed = engine::json::Parse(text, display);
    if (!parsed) throw Invalid{parsed.error()};
    return std::move(*parsed);
}

// AnimalCategory::All is left out of the list tried here, so a file that says "All" is refused
// like an unknown word. The match is case-sensitive.
AnimalCategory CategoryValue(const Doc& doc, const Value& obj, const std::string& path) {
    const std::string& name = doc.String(obj, path, "category");
    for (AnimalCategory c : {AnimalCategory::Pet, AnimalCategory::Wild, AnimalCategory::Farm,
                             AnimalCategory::Bird, AnimalCategory::Water}) {
        if (name == CategoryName(c)) return c;
    }
    doc.Fail(Key(path, "category"), "unknown category \"" + name + "\" (Pet, Water, Farm, Bird or Wild)");
}

bool PlainLetters(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Has to run before ReadRooms and ReadMap, which look up out.animals by index. The entries are all
// copied first and the rules between them checked afterwards, because the name test compares each
// kind with those after it too.
void ReadAnimals(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "animals.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"animals"});
    const auto& list = doc.Array(root, "", "animals", kKindCount);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("animals", i);
        const Value& a = list[i];
        doc.Object(a, p, {"animalName", "category", "initCapacity", "count", "isLocked", "initPrice", "growTime"});
        AnimalKind k;
        k.animalName = doc.String(a, p, "animalName");
        k.category = CategoryValue(doc, a, p);
        k.initCapacity = doc.Int(a, p, "initCapacity", 1, 1'000'000);
        // The capacity just read is the upper limit of count, so these two lines cannot change
        // places. With a capacity of 50, a count of 50 passes and 51 is refused.
        k.count = doc.Int(a, p, "count", 0, k.initCapacity);
        k.isLocked = doc.Bool(a, p, "isLocked");
        k.initPrice = doc.AmountOf(a, p, "initPrice");
        k.growTime = doc.Int(a, p, "growTime", 1, 86'400);
        out.animals.push_back(std::move(k));
    }

    // The warehouse finds a kind by substring of its lower-case name, so names must be plain
    // letters and none may sit inside another; the game code also fixes their order.
    for (std::size_t i = 0; i < out.animals.size(); ++i) {
        const std::string p = Index("animals", i) + ".animalName";
        const std::string& name = out.animals[i].animalName;
        if (!PlainLetters(name)) doc.Fail(p, "must be plain letters, got \"" + name + "\"");
        const std::string lower = Lower(name);
        // Compares with the earlier entries alone, so of two equal names the later one is reported
        // and the message points back to the first.
        for (std::size_t j = 0; j < i; ++j) {
            const std::string other = Lower(out.animals[j].animalName);
            if (other == lower) doc.Fail(p, "duplicate name \"" + name + "\" (also " + Index("animals", j) + ")");
        }
        // Runs over the whole list, before and after i, so a name inside another is found
        // whichever comes first. If "Cat" and "Catfish" were both listed, "catfish" would be
        // reported for containing "cat". Equal names are skipped, as the loop above deals with
        // them.
        for (std::size_t j = 0; j < out.animals.size(); ++j) {
            const std::string other = Lower(out.animals[j].animalName);
            if (j == i || other == lower) continue;
            if (lower.find(other) != std::string::npos) {
                doc.Fail(p, "\"" + name + "\" contains the name \"" + out.animals[j].animalName + "\" of " +
                                Index("animals", j));
            }
        }
        bool known = false;
        // This test ignores case and the one below does not. A word that is no kind gets "unknown
        // kind", while a real kind in the wrong place, or spelt with other capitals, gets the
        // message that names what belongs at this position.
        for (std::string_view n : kKindNames) known = known || Lower(n) == lower;
        if (!known) doc.Fail(p, "unknown kind \"" + name + "\"");
        if (name != kKindNames[i]) {
            doc.Fail(p, "kind out of order: expected \"" + std::string(kKindNames[i]) + "\" here, got \"" + name + "\"");
        }
    }

    // Five kinds per map area and warehouse tab, each group its own category.
    for (std::size_t i = 0; i < out.animals.size(); ++i) {
        // Index of the first kind in the same group: with five to a group, i = 7 gives 7 - 2 = 5,
        // and i = 5 gives 5 itself.
        const std::size_t first = i - i % kRoomsPerArea;
        const std::string p = Index("animals", i) + ".category";
        const AnimalCategory c = out.animals[i].category;
        if (i != first && c != out.animals[first].category) {
            doc.Fail(p, std::string("must be ") + CategoryName(out.animals[first].category) + " like " +
                            Index("animals", first) + ", got " + CategoryName(c));
        }
        if (i == first) {
            // Comparing with the first kind of each earlier group is enough, since the pass over
            // those groups has already shown that their members share its category.
            for (std::size_t j = 0; j < first; j += kRoomsPerArea) {
                if (out.animals[j].category == c) {
                    doc.Fail(p, std::string(CategoryName(c)) + " is already the category of " + Index("animals", j));
                }
            }
        }
    }
}

// Read before the rooms, because ReadRoom uses the food and delivery level limits as upper bounds
// for a room's starting levels.
UnitLimits ReadLimits(const Doc& doc, const Value& v, const std::string& p) {
    doc.Object(v, p, {"field", "food", "delivery", "manager", "vet"});
    UnitLimits l;
    const std::string fp = Key(p, "field");
    const Value& field = doc.Member(v, p, "field");
    doc.Object(field, fp, {"maxLevels", "maxAnimalsInPlate"});
    l.fieldMaxLevels = doc.Int(field, fp, "maxLevels", 1, 1000);
    l.maxAnimalsInPlate = doc.Int(field, fp, "maxAnimalsInPlate", 1, 1000);
    const std::string op = Key(p, "food");
    const Value& food = doc.Member(v, p, "food");
    doc.Object(food, op, {"maxLevels", "MaxFeeders"});
    l.foodMaxLevels = doc.Int(food, op, "maxLevels", 1, 1000);
    l.MaxFeeders = doc.Int(food, op, "MaxFeeders", 1, 1000);
    const std::string dp = Key(p, "delivery");
    const Value& delivery = doc.Member(v, p, "delivery");
    doc.Object(delivery, dp, {"maxLevels", "maxPicker"});
    l.deliveryMaxLevels = doc.Int(delivery, dp, "maxLevels", 1, 1000);
    l.maxPicker = doc.Int(delivery, dp, "maxPicker", 1, 1000);
    const std::string mp = Key(p, "manager");
    const Value& manager = doc.Member(v, p, "manager");
    doc.Object(manager, mp, {"maxLevels"});
    l.managerMaxLevels = doc.Int(manager, mp, "maxLevels", 1, 1000);
    const std::string vp = Key(p, "vet");
    const Value& vet = doc.Member(v, p, "vet");
    doc.Object(vet, vp, {"maxLevels", "vetUnlockLevel"});
    l.vetMaxLevels = doc.Int(vet, vp, "maxLevels", 1, 1000);
    // The upper bound is the manager's limit read above, so the manager block has to come before
    // the vet. With 20 manager levels, a vetUnlockLevel of 21 is refused.
    l.vetUnlockLevel = doc.Int(vet, vp, "vetUnlockLevel", 1, l.managerMaxLevels);
    return l;
}

// Feeder and picker share this shape, an object with a single speed. Zero is refused, so a
// worker's starting speed is above 0.
float WorkerSpeed(const Doc& doc, const Value& room, const std::string& path, std::string_view key) {
    const std::string p = Key(path, key);
    const Value& w = doc.Member(room, path, key);
    doc.Object(w, p, {"initMoveSpeed"});
    return doc.Float(w, p, "initMoveSpeed", 0.0, true, 1000.0);
}

// Reads one room, the tutorial's or a normal one, by the same rules. What differs between them
// (the kind, the tutorial flag, whether it starts unlocked) is left to ReadRooms, which knows the
// position. A new room field needs its key in this list, a read below and a value in every room of
// rooms.json.
RoomParams ReadRoom(const Doc& doc, const Value& v, const std::string& p, const UnitLimits& limits) {
    doc.Object(v, p,
               {"animalManaging", "isTutorialUnit", "isRoomUnlocked", "RoomPrice", "AnimalSellAmount",
                "ManagerInitLevelUpgradeAmount", "ManagerInitialUnlockTime", "VetunlockAmount",
                "VetInitLevelUpgradeAmount", "VetInitialUnlockTime", "vet", "InitialDeliveryModel",
                "DeliveryInitLevelUpgradeAmount", "DeliveryInitialUnlockTime", "DeliveryInitialCapacity",
                "InitialFoodModel", "InitialFood", "FoodInitLevelUpgradeAmount", "FoodInitialUnlockTime",
                "FoodInitialStorage", "FeildUnlockAmount", "FeildInitLevelUpgradeAmount", "FeildInitGrowTime",
                "PickerInitBasketSize", "FeederInitBasketSize", "feeder", "picker"});
    constexpr int kMaxMinutes = 100'000;
    constexpr int kMaxCapacity = 1'000'000;
    RoomParams r;
    r.animalManaging = doc.String(v, p, "animalManaging");
    r.isTutorialUnit = doc.Bool(v, p, "isTutorialUnit");
    r.isRoomUnlocked = doc.Bool(v, p, "isRoomUnlocked");
    r.RoomPrice = doc.AmountOf(v, p, "RoomPrice");
    r.AnimalSellAmount = doc.AmountOf(v, p, "AnimalSellAmount");
    r.ManagerInitLevelUpgradeAmount = doc.AmountOf(v, p, "ManagerInitLevelUpgradeAmount");
    r.ManagerInitialUnlockTime = doc.Int(v, p, "ManagerInitialUnlockTime", 1, kMaxMinutes);
    r.VetunlockAmount = doc.AmountOf(v, p, "VetunlockAmount");
    r.VetInitLevelUpgradeAmount = doc.AmountOf(v, p, "VetInitLevelUpgradeAmount");
    r.VetInitialUnlockTime = doc.Int(v, p, "VetInitialUnlockTime", 1, kMaxMinutes);
    {
        const std::string vp = Key(p, "vet");
        const Value& vet = doc.Member(v, p, "vet");
        doc.Object(vet, vp, {"initDeathRate"});
        // Both ends are accepted here: 0 and 100 pass.
        r.vetInitDeathRate = doc.Float(vet, vp, "initDeathRate", 0.0, false, 100.0);
    }
    {
        const std::string dp = Key(p, "InitialDeliveryModel");
        const Value& d = doc.Member(v, p, "InitialDeliveryModel");
        doc.Object(d, dp, {"currentLevel", "TruckReturnTime", "isArrived", "ReturnRemainingTime"});
        // Levels start at 1, and the upper end comes from unitLimits, so lowering maxLevels there
        // can make a room's starting level fail here.
        r.InitialDeliveryModel.currentLevel = doc.Int(d, dp, "currentLevel", 1, limits.deliveryMaxLevels);
        r.InitialDeliveryModel.TruckReturnTime = doc.Int(d, dp, "TruckReturnTime", 1, 86'400);
        r.InitialDeliveryModel.isArrived = doc.Bool(d, dp, "isArrived");
        // The truck counts its way back as TruckReturnTime - ReturnRemainingTime.
        r.InitialDeliveryModel.ReturnRemainingTime =
            doc.Int(d, dp, "ReturnRemainingTime", 0, r.InitialDeliveryModel.TruckReturnTime);
    }
    r.DeliveryInitLevelUpgradeAmount = doc.AmountOf(v, p, "DeliveryInitLevelUpgradeAmount");
    r.DeliveryInitialUnlockTime = doc.Int(v, p, "DeliveryInitialUnlockTime", 1, kMaxMinutes);
    r.DeliveryInitialCapacity = doc.Int(v, p, "DeliveryInitialCapacity", 1, kMaxCapacity);
    {
        const std::string fp = Key(p, "InitialFoodModel");
        const Value& f = doc.Member(v, p, "InitialFoodModel");
        doc.Object(f, fp, {"currentLevel", "currentFood"});
        r.InitialFoodModel.currentLevel = doc.Int(f, fp, "currentLevel", 1, limits.foodMaxLevels);
        // An empty store is allowed at the start, so 0 passes here, whereas InitialFood below has
        // to be above 0.
        r.InitialFoodModel.currentFood = doc.Float(f, fp, "currentFood", 0.0, false, 1e9);
    }
    r.InitialFood = doc.Float(v, p, "InitialFood", 0.0, true, 1e6);
    r.FoodInitLevelUpgradeAmount = doc.AmountOf(v, p, "FoodInitLevelUpgradeAmount");
    r.FoodInitialUnlockTime = doc.Int(v, p, "FoodInitialUnlockTime", 1, kMaxMinutes);
    r.FoodInitialStorage = doc.Int(v, p, "FoodInitialStorage", 1, kMaxCapacity);
    {
        const std::string up = Key(p, "FeildUnlockAmount");
        // The three lists run in parallel, one entry per field of the room. Their lengths are
        // checked before the loop, so index f is valid in each. A bad third grow time is reported
        // as "rooms[0].FeildInitGrowTime[2]", with the key spelt as it is in the file.
        const auto& unlock = doc.Array(v, p, "FeildUnlockAmount", kFieldsPerRoom);
        const std::string lp = Key(p, "FeildInitLevelUpgradeAmount");
        const auto& upgrade = doc.Array(v, p, "FeildInitLevelUpgradeAmount", kFieldsPerRoom);
        const std::string gp = Key(p, "FeildInitGrowTime");
        const auto& grow = doc.Array(v, p, "FeildInitGrowTime", kFieldsPerRoom);
        for (std::size_t f = 0; f < static_cast<std::size_t>(kFieldsPerRoom); ++f) {
            r.FeildUnlockAmount[f] = doc.AmountValue(unlock[f], Index(up, f));
            r.FeildInitLevelUpgradeAmount[f] = doc.AmountValue(upgrade[f], Index(lp, f));
            r.FeildInitGrowTime[f] = doc.FloatValue(grow[f], Index(gp, f), 0.0, true, 86'400.0);
        }
    }
    r.PickerInitBasketSize = doc.Int(v, p, "PickerInitBasketSize", 1, kMaxCapacity);
    r.FeederInitBasketSize = doc.Int(v, p, "FeederInitBasketSize", 1, kMaxCapacity);
    r.feederInitMoveSpeed = WorkerSpeed(doc, v, p, "feeder");
    r.pickerInitMoveSpeed = WorkerSpeed(doc, v, p, "picker");
    return r;
}

// Needs ReadAnimals to have run. The limits are read first, then the tutorial room and the list,
// since ReadRoom takes the limits as an argument.
void ReadRooms(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "rooms.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"unitLimits", "tutorialRoom", "rooms"});
    out.limits = ReadLimits(doc, doc.Member(root, "", "unitLimits"), "unitLimits");

    out.tutorialRoom = ReadRoom(doc, doc.Member(root, "", "tutorialRoom"), "tutorialRoom", out.limits);
    // front() is valid because ReadAnimals has insisted on kKindCount entries. The tutorial room
    // must keep the first kind, the same one as room 0.
    const AnimalKind& cat = out.animals.front();
    if (out.tutorialRoom.animalManaging != cat.animalName) {
        doc.Fail("tutorialRoom.animalManaging", "must be " + cat.animalName + ", got " + out.tutorialRoom.animalManaging);
    }
    if (!out.tutorialRoom.isTutorialUnit) doc.Fail("tutorialRoom.isTutorialUnit", "must be true");
    if (!out.tutorialRoom.isRoomUnlocked) doc.Fail("tutorialRoom.isRoomUnlocked", "must be true");

    const auto& list = doc.Array(root, "", "rooms", kRoomCount);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("rooms", i);
        RoomParams r = ReadRoom(doc, list[i], p, out.limits);
        // Rooms and kinds are paired by position: room i keeps animals[i]. The name written in the
        // room is a cross-check, so moving a room without its kind is reported instead of silently
        // pairing the wrong two.
        const std::string& kind = out.animals[i].animalName;
        if (r.animalManaging != kind) {
            doc.Fail(p + ".animalManaging", "must be " + kind + " (" + Index("animals", i) + "), got " + r.animalManaging);
        }
        if (r.isTutorialUnit) doc.Fail(p + ".isTutorialUnit", "must be false outside the tutorial room");
        // A new game opens room 0 only; the rest are bought in order on the map.
        if (r.isRoomUnlocked != (i == 0)) doc.Fail(p + ".isRoomUnlocked", i == 0 ? "must be true" : "must be false");
        out.rooms.push_back(std::move(r));
    }
}

void ReadWallet(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "wallet.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"CurrencyModel"});
    const Value& m = doc.Member(root, "", "CurrencyModel");
    doc.Object(m, "CurrencyModel", {"CurrentAmount", "CurrentCash"});
    out.startingWallet.CurrentAmount = doc.AmountOf(m, "CurrencyModel", "CurrentAmount");
    // Cash is a plain whole number, unlike the coins above, which carry a notation. The upper
    // limit of a billion also fits in a 32-bit int.
    out.startingWallet.CurrentCash = doc.Int(m, "CurrencyModel", "CurrentCash", 0, 1'000'000'000);
}

// Takes 1 to 64 letters, digits, '_' or '-'. With neither dot nor slash allowed, a name can carry
// no folder and no file extension.
bool SafePictureName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-') return false;
    }
    return true;
}

// Needs the animals already loaded, as each area takes its category from the kinds in its rooms.
// The areas are checked to cover consecutive blocks of rooms, which is what lets AreaOfRoom find a
// single answer.
void ReadMap(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "map.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"mapAreas", "loadingImages"});
    const auto& areas = doc.Array(root, "", "mapAreas", kAreaCount);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const std::string p = Index("mapAreas", i);
        const Value& a = areas[i];
        doc.Object(a, p, {"name", "category", "firstRoom", "roomCount", "position"});
        MapArea area;
        area.name = doc.String(a, p, "name");
        if (!PlainLetters(area.name)) doc.Fail(p + ".name", "must be plain letters, got \"" + area.name + "\"");
        for (const MapArea& prev : out.mapAreas) {
            // Names that differ only in capitals count as the same area.
            if (Lower(prev.name) == Lower(area.name)) doc.Fail(p + ".name", "duplicate name \"" + area.name + "\"");
        }
        area.category = CategoryValue(doc, a, p);
        const int first = static_cast<int>(i) * kRoomsPerArea;
        // The same number is passed as both limits, so the file has to state exactly the expected
        // room. For the third area first is 2 × 5 = 10, and a firstRoom of 9 gives "must be >= 10,
        // got 9".
        area.firstRoom = doc.Int(a, p, "firstRoom", first, first);
        area.roomCount = doc.Int(a, p, "roomCount", kRoomsPerArea, kRoomsPerArea);
        // One kind can stand for the block, since ReadAnimals has made sure that the kinds of a
        // group share a category.
        const AnimalCategory kinds = out.animals[static_cast<std::size_t>(first)].category;
        if (area.category != kinds) {
            doc.Fail(p + ".category", std::string("must be ") + CategoryName(kinds) + " (the category of " +
                                          Index("animals", static_cast<std::size_t>(first)) + "), got " +
                                          CategoryName(area.category));
        }
        const std::string pp = p + ".position";
        const auto& pos = doc.Array(a, p, "position", 3);
        for (std::size_t c = 0; c < 3; ++c) {
            area.position[c] = doc.FloatValue(pos[c], Index(pp, c), -1e7, false, 1e7);
        }
        out.mapAreas.push_back(std::move(area));
    }

    const Value& imgs = doc.Member(root, "", "loadingImages");
    doc.ExpectType(imgs, "loadingImages", Type::Array);
    // The loading screen draws one at random, so an empty list is refused here.
    if (imgs.empty()) doc.Fail("loadingImages", "must name at least one image");
    // This list has no fixed length, so its type and size are checked by hand instead of through
    // Array, which demands an exact count.
    if (imgs.size() > 64) doc.Fail("loadingImages", "must have at most 64 entries");
    for (std::size_t i = 0; i < imgs.size(); ++i) {
        const std::string p = Index("loadingImages", i);
        const Value& v = imgs[i];
        doc.ExpectType(v, p, Type::String);
        const std::string& name = v.get_ref<const std::string&>();
        if (!SafePictureName(name)) {
            doc.Fail(p, "must be a picture name of letters, digits, '_' or '-', got \"" + name + "\"");
        }
        for (const std::string& prev : out.loadingImages) {
            // Compared as written, so two names that differ in capitals are both kept here, unlike
            // area names.
            if (prev == name) doc.Fail(p, "duplicate name \"" + prev + "\"");
        }
        out.loadingImages.push_back(name);
    }
}

// An address the remote switches may fetch, or empty.
std::string AddressOf(const Doc& doc, const Value& obj, const std::string& path, std::string_view key,
                      const std::filesystem::path& dir) {
    const std::string& address = doc.String(obj, path, key);
    // Empty is let through before the check, as it means there is nothing to fetch. Otherwise
    // CheckRemoteAddress decides, given the data folder, and its own error text is reported. The
    // text is returned as the file has it; the checked form is dropped.
    if (address.empty()) return address;
    engine::Result<engine::RemoteAddress> checked = engine::CheckRemoteAddress(address, dir);
    if (!checked) doc.Fail(Key(path, key), checked.error());
    return address;
}

std::string IdentifierOf(const Doc& doc, const Value& obj, const std::string& path, std::string_view key,
                         bool mayBeEmpty) {
    const std::string& id = doc.String(obj, path, key);
    if (id.empty() && mayBeEmpty) return id;
    // The parsed form must equal the input, so an identifier that ParseIdentifier would accept in
    // altered form is refused and the file holds the exact text in use. Empty passes only where
    // the caller says it may.
    const std::optional<std::string> parsed = brindlewick::ParseIdentifier(id);
    if (!parsed || *parsed != id) {
        doc.Fail(Key(path, key), "must be 1 to 128 letters, digits or \"-_/:.\", got \"" + id + "\"");
    }
    return id;
}

void ReadRemote(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "remote.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"buildNo", "sponsorBreakSeconds", "AdsManager", "DeepLinkManager", "UIHandler"});
    RemoteSettings& r = out.remote;
    r.buildNo = doc.Int(root, "", "buildNo", 0, 1'000'000'000);
    r.sponsorBreakSeconds = doc.Float(root, "", "sponsorBreakSeconds", 0.0, true, 600.0);

    const std::string ap = "AdsManager";
    const Value& ads = doc.Member(root, "", ap);
    doc.Object(ads, ap,
               {"AdsEnabledlink", "RewardedLink", "AdsProritiesLink", "AdsProrities", "androidRewarded", "androidAppID",
                "iosAppID", "placementID", "placementGameID", "zoneAppID", "zoneID", "testDeviceID"});
    AdsSettings& a = r.ads;
    a.AdsEnabledlink = AddressOf(doc, ads, ap, "AdsEnabledlink", dir);
    // Without a video switch to fetch, the ad unit is written here itself.
    a.RewardedLink = a.AdsEnabledlink.empty() ? IdentifierOf(doc, ads, ap, "RewardedLink", false)
                                              : AddressOf(doc, ads, ap, "RewardedLink", dir);
    a.AdsProritiesLink = AddressOf(doc, ads, ap, "AdsProritiesLink", dir);
    const std::string pp = Key(ap, "AdsProrities");
    const Value& order = doc.Member(ads, ap, "AdsProrities");
    doc.ExpectType(order, pp, Type::Array);
    if (order.empty() || order.size() > 10) doc.Fail(pp, "must list 1 to 10 networks, got " + std::to_string(order.size()));
    // The list's order is kept. Its length is 1 to 10 and the numbers run from 1 to 5, so an entry
    // of 6 is refused by its index.
    for (std::size_t i = 0; i < order.size(); ++i) a.AdsProrities.push_back(doc.IntValue(order[i], Index(pp, i), 1, 5));
    a.androidRewarded = IdentifierOf(doc, ads, ap, "androidRewarded", false);
    a.androidAppID = IdentifierOf(doc, ads, ap, "androidAppID", false);
    a.iosAppID = IdentifierOf(doc, ads, ap, "iosAppID", false);
    a.placementID = IdentifierOf(doc, ads, ap, "placementID", false);
    a.placementGameID = IdentifierOf(doc, ads, ap, "placementGameID", false);
    a.zoneAppID = IdentifierOf(doc, ads, ap, "zoneAppID", false);
    a.zoneID = IdentifierOf(doc, ads, ap, "zoneID", false);
    // The one identifier here that may be left empty.
    a.testDeviceID = IdentifierOf(doc, ads, ap, "testDeviceID", true);

    const std::string dp = "DeepLinkManager";
    const Value& tutorials = doc.Member(root, "", dp);
    // The key has the same name as the one in AdsManager but is a separate setting, stored as
    // tutorialsLink.
    doc.Object(tutorials, dp, {"AdsEnabledlink"});
    r.tutorialsLink = AddressOf(doc, tutorials, dp, "AdsEnabledlink", dir);

    const std::string up = "UIHandler";
    const Value& shell = doc.Member(root, "", up);
    doc.Object(shell, up, {"RateUsURL"});
    r.rateUsURL = doc.String(shell, up, "RateUsURL");
    // An empty address skips the check and is stored as it is; otherwise IsOpenableUrl has the
    // say.
    if (!r.rateUsURL.empty() && !engine::IsOpenableUrl(r.rateUsURL)) {
        doc.Fail(Key(up, "RateUsURL"), "must be empty or an https:// address, got \"" + r.rateUsURL + "\"");
    }
}

// Achievement names and texts are shown as they are: printable, short.
std::string TextOf(const Doc& doc, const Value& obj, const std::string& path, std::string_view key, bool mayBeEmpty) {
    const std::string& text = doc.String(obj, path, key);
    if (text.empty() && !mayBeEmpty) doc.Fail(Key(path, key), "must not be empty");
    if (text.size() > 80) doc.Fail(Key(path, key), "must be at most 80 characters, got " + std::to_string(text.size()));
    for (char c : text) {
        // The cast matters for text beyond ASCII: the bytes of a UTF-8 letter are 0x80 or higher
        // and would be negative where char is signed, so they would be mistaken for control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20) doc.Fail(Key(path, key), "must hold no control characters");
    }
    return text;
}

// Accepts two forms: a plain picture name, or "animal:" followed by a kind. The prefix is seven
// characters long, hence substr(7), and the kind must match kKindNames in capitals too.
// "animal:Cat" passes, while "animal:cat" falls through to SafePictureName, which refuses the
// colon.
std::string PictureOf(const Doc& doc, const Value& v, const std::string& p) {
    doc.ExpectType(v, p, Type::String);
    const std::string& name = v.get_ref<const std::string&>();
    // An animal's own picture is named for its kind.
    if (name.starts_with("animal:") &&
        std::find(kKindNames.begin(), kKindNames.end(), std::string_view(name).substr(7)) != kKindNames.end()) {
        return name;
    }
    if (!SafePictureName(name)) doc.Fail(p, "must be a picture name of letters, digits, '_' or '-', got \"" + name + "\"");
    return name;
}

// Reads the days and the icons as two separate lists and matches them at the end, when both are
// complete. The lists need not be the same length, since several days may share one icon.
void ReadDaily(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "daily.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"loopRewards", "rewards", "rewardIcons"});
    DailyRewards& d = out.daily;
    d.loopRewards = doc.Bool(root, "", "loopRewards");
    const Value& list = doc.Member(root, "", "rewards");
    doc.ExpectType(list, "rewards", Type::Array);
    if (list.empty() || list.size() > 60) doc.Fail("rewards", "must list 1 to 60 days, got " + std::to_string(list.size()));
    static constexpr std::string_view kGranting[] = {"Currency1",   "Currency2", "Currency3",     "SilverChest",
                                                     "GoldChest",   "PlatiniumChest", "DiamondChest"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("rewards", i);
        doc.Object(list[i], p, {"reward", "rewardAmount"});
        DailyReward r;
        r.reward = doc.String(list[i], p, "reward");
        // Tested before the general list, so a coin reward gets the message that explains the
        // refusal instead of "unknown reward".
        if (r.reward.starts_with("Coins")) {
            doc.Fail(Key(p, "reward"), "\"" + r.reward + "\" grants nothing when claimed; use cash or a chest");
        }
        if (std::find(std::begin(kGranting), std::end(kGranting), r.reward) == std::end(kGranting)) {
            doc.Fail(Key(p, "reward"), "unknown reward \"" + r.reward +
                                           "\" (Currency1-3, SilverChest, GoldChest, PlatiniumChest or DiamondChest)");
        }
        r.rewardAmount = doc.Int(list[i], p, "rewardAmount", 1, 1000);
        d.rewards.push_back(std::move(r));
    }
    const Value& icons = doc.Member(root, "", "rewardIcons");
    doc.ExpectType(icons, "rewardIcons", Type::Array);
    for (std::size_t i = 0; i < icons.size(); ++i) d.rewardIcons.push_back(PictureOf(doc, icons[i], Index("rewardIcons", i)));
    for (std::size_t i = 0; i < d.rewards.size(); ++i) {
        const std::string kind = Lower(d.rewards[i].reward);
        // The icon is matched by name and not by position, ignoring case: a "GoldChest" day is
        // content with an icon called "goldchest" anywhere in the list.
        const bool drawn = std::any_of(d.rewardIcons.begin(), d.rewardIcons.end(),
                                       [&](const std::string& icon) { return Lower(icon) == kind; });
        if (!drawn) doc.Fail(Index("rewards", i) + ".reward", "no entry of rewardIcons is named \"" + d.rewards[i].reward + "\"");
    }
}

// Entries may come in any order and may exceed the required names; the check that none of
// kAchievementKeys is missing waits until the whole list is read.
void ReadAchievements(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "achievements.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"resetCountsOnCompletion", "achievements"});
    Achievements& a = out.achievements;
    a.resetCountsOnCompletion = doc.Bool(root, "", "resetCountsOnCompletion");
    const Value& list = doc.Member(root, "", "achievements");
    doc.ExpectType(list, "achievements", Type::Array);
    if (list.size() > 100) doc.Fail("achievements", "must have at most 100 entries");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("achievements", i);
        const Value& v = list[i];
        doc.Object(v, p, {"name", "icon", "descriptionPrefix", "descriptionPostfix", "totalRecursions",
                          "initRewardAmount", "useValueInDescription", "countsToDo"});
        AchievementDef def;
        def.name = TextOf(doc, v, p, "name", false);
        for (const AchievementDef& prev : a.achievements) {
            // Ignores case like the lookup of required names below, so a required name cannot be
            // met by two entries at once.
            if (Lower(prev.name) == Lower(def.name)) doc.Fail(Key(p, "name"), "duplicate name \"" + def.name + "\"");
        }
        def.icon = PictureOf(doc, doc.Member(v, p, "icon"), Key(p, "icon"));
        def.descriptionPrefix = TextOf(doc, v, p, "descriptionPrefix", false);
        def.descriptionPostfix = TextOf(doc, v, p, "descriptionPostfix", true);
        // Zero is allowed here, unlike the reward and the targets, which start at 1.
        def.totalRecursions = doc.Int(v, p, "totalRecursions", 0, 1000);
        // Rounds pay initRewardAmount × k, capped at 5: a base above 5 would pay more only once.
        def.initRewardAmount = doc.Int(v, p, "initRewardAmount", 1, 5);
        def.useValueInDescription = doc.Bool(v, p, "useValueInDescription");
        const std::string cp = Key(p, "countsToDo");
        const Value& counts = doc.Member(v, p, "countsToDo");
        doc.ExpectType(counts, cp, Type::Array);
        if (counts.size() < 2 || counts.size() > 50) doc.Fail(cp, "must list 2 to 50 targets, got " + std::to_string(counts.size()));
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const int target = doc.IntValue(counts[k], Index(cp, k), 1, 100'000'000);
            // Targets must rise strictly: 10, 50, 100 is accepted, while 10, 50, 50 fails at index
            // 2. The first has nothing before it, and the empty test keeps back() from being
            // called on an empty vector.
            if (!def.countsToDo.empty() && target <= def.countsToDo.back()) {
                doc.Fail(Index(cp, k), "must be above the target before it (" + std::to_string(def.countsToDo.back()) +
                                           "), got " + std::to_string(target));
            }
            def.countsToDo.push_back(target);
        }
        a.achievements.push_back(std::move(def));
    }
    for (std::string_view key : kAchievementKeys) {
        const bool defined = std::any_of(a.achievements.begin(), a.achievements.end(),
                                         [&](const AchievementDef& d) { return Lower(d.name) == Lower(key); });
        if (!defined) doc.Fail("achievements", "the game reports \"" + std::string(key) + "\" but no entry defines it");
    }
}

// The store's offers: every price, factor and count a positive amount, ranges written low to high.
void ReadStore(const std::filesystem::path& dir, GameContent& out) {
    std::string file;
    const Value root = ReadFile(dir, "store.json", file);
    const Doc doc(file);
    doc.Object(root, "", {"lateGameRooms", "freeRewardHours", "freeCoinsFactor", "coinOffers", "silverChestCoins",
                          "chestCash", "chests"});
    // The offers, chest cash and chests are arrays sized by StoreOffers, and those sizes are what
    // the file must match. Changing a size there therefore makes store.json fail until it has the
    // same number of entries.
    brindlewick::StoreOffers& s = out.store;
    s.lateGameRooms = doc.Int(root, "", "lateGameRooms", 1, kRoomCount);
    s.freeRewardHours = doc.Float(root, "", "freeRewardHours", 0.0, true, 24.0 * 30);
    s.freeCoinsFactor = doc.Float(root, "", "freeCoinsFactor", 0.0, true, 1e9);
    // Checks the two factors but not the object's other keys, because a coin offer also carries
    // "cash". Callers run doc.Object with their own list of keys first.
    const auto earlyLate = [&doc](const Value& v, const std::string& p) {
        return brindlewick::EarlyLate{doc.Float(v, p, "early", 0.0, true, 1e9), doc.Float(v, p, "late", 0.0, true, 1e9)};
    };
    // Reads a two-number list as low and high, both within min and max. Equal ends are a valid
    // range, so [3, 3] passes and [5, 3] is refused. With whole set, fractions are refused as
    // well. The pair is always of doubles; whole numbers of this size are held exactly, so the
    // callers' casts back to int lose nothing.
    const auto range = [&doc](const Value& obj, const std::string& path, std::string_view key, double min, double max,
                              bool whole) {
        const std::string p = Key(path, key);
        const Value& v = doc.Array(obj, path, key, 2);
        const double lo = whole ? static_cast<double>(doc.IntValue(v[0], Index(p, 0), static_cast<int>(min), static_cast<int>(max)))
                                : static_cast<double>(doc.FloatValue(v[0], Index(p, 0), min, false, max));
        const double hi = whole ? static_cast<double>(doc.IntValue(v[1], Index(p, 1), static_cast<int>(min), static_cast<int>(max)))
                                : static_cast<double>(doc.FloatValue(v[1], Index(p, 1), min, false, max));
        if (hi < lo) doc.Fail(p, "must run from low to high, got " + FormatNumber(lo) + " to " + FormatNumber(hi));
        return std::pair{lo, hi};
    };
    const std::string op = "coinOffers";
    const Value& offers = doc.Array(root, "", op, s.coinOffers.size());
    for (std::size_t i = 0; i < s.coinOffers.size(); ++i) {
        const std::string p = Index(op, i);
        doc.Object(offers[i], p, {"cash", "early", "late"});
        s.coinOffers[i].cash = doc.Int(offers[i], p, "cash", 1, 1'000'000);
        s.coinOffers[i].coins = earlyLate(offers[i], p);
    }
    const Value& silver = doc.Member(root, "", "silverChestCoins");
    doc.Object(silver, "silverChestCoins", {"early", "late"});
    s.silverChestCoins = earlyLate(silver, "silverChestCoins");
    const Value& cash = doc.Array(root, "", "chestCash", s.chestCash.size());
    for (std::size_t i = 0; i < s.chestCash.size(); ++i) {
        s.chestCash[i] = doc.IntValue(cash[i], Index("chestCash", i), 1, 1'000'000);
    }
    const Value& chests = doc.Array(root, "", "chests", s.chests.size());
    for (std::size_t i = 0; i < s.chests.size(); ++i) {
        const std::string p = Index("chests", i);
        const Value& c = chests[i];
        doc.Object(c, p, {"title", "cash", "coinFactor", "animalPicks", "animalsPerPick"});
        brindlewick::ChestTier& t = s.chests[i];
        t.title = doc.String(c, p, "title");
        if (t.title.empty() || t.title.size() > 40) doc.Fail(Key(p, "title"), "must be 1 to 40 characters");
        // A chest may give no cash at the low end, or none at all with [0, 0], since the range
        // starts at 0. The same holds for coinFactor below, which also takes fractions.
        const auto [cashLo, cashHi] = range(c, p, "cash", 0, 1'000'000, true);
        t.cash = {static_cast<int>(cashLo), static_cast<int>(cashHi)};
        const auto [coinLo, coinHi] = range(c, p, "coinFactor", 0, 1e9, false);
        t.coinFactor = {static_cast<float>(coinLo), static_cast<float>(coinHi)};
        // At most as many picks as there are kinds, and 0 for a chest without animals.
        // animalsPerPick is still required then, with both ends at least 1.
        t.animalPicks = doc.Int(c, p, "animalPicks", 0, kKindCount);
        const auto [animalLo, animalHi] = range(c, p, "animalsPerPick", 1, 1'000'000, true);
        t.animalsPerPick = {static_cast<int>(animalLo), static_cast<int>(animalHi)};
    }
}

}  // namespace

// Exceptions stay inside this function; callers test the result instead. The content is built in a
// local object, so a failure part of the way drops what was read and no half-filled GameContent
// gets out.
engine::Result<GameContent> LoadGameContent(const std::filesystem::path& dataDir) {
    try {
        GameContent c;
        // ReadAnimals comes first because ReadRooms and ReadMap index the animals it fills; moved
        // ahead of it, they would reach into an empty vector. The readers append to lists, so they
        // expect the fresh GameContent made above.
        ReadAnimals(dataDir, c);
        ReadRooms(dataDir, c);
        ReadWallet(dataDir, c);
        ReadMap(dataDir, c);
        ReadRemote(dataDir, c);
        ReadDaily(dataDir, c);
        ReadAchievements(dataDir, c);
        ReadStore(dataDir, c);
        return c;
    } catch (const Invalid& e) {
        return engine::Error{e.message};
    } catch (const std::exception& e) {
        // Catches what the checks did not foresee, such as an exception from the JSON library or
        // the standard library. No field is known at this point, so the message names the folder.
        return engine::Error{dataDir.generic_string() + ": cannot load the game data: " + e.what()};
    }
}

}  // namespace content
