#pragma once
// Test fixtures: a schema with the save records' shapes, sample graphs of each shape, and a
// small byte builder for streams written by hand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace nrbf::testing {

inline constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kUnit = "Brindlewick.CurrencyUnit";
inline constexpr std::string_view kNotations = "Brindlewick.Notations";
inline constexpr std::string_view kCurrencyModel = "Brindlewick.CurrencyModel";
inline constexpr std::string_view kGameState = "Brindlewick.GameStateModel";
inline constexpr std::string_view kRoom = "Brindlewick.RoomState";
inline constexpr std::string_view kWarehouse = "Brindlewick.WarehouseModel";
inline constexpr std::string_view kAnimal = "Brindlewick.WarehouseAnimalsModel";
inline constexpr std::string_view kCategory = "Brindlewick.WarehouseManager+AnimalCategory";
inline constexpr std::string_view kAchievement = "Brindlewick.AchievementSaveModel";
inline constexpr std::string_view kStore = "StoreModel";
inline constexpr std::string_view kNode = "Brindlewick.Node";  // a self-referencing test class

// The save records' schema, under `library` (the game's by default), plus kNode.
Schema GameSchema(std::string_view library = kGameLibrary);

ObjectRef Unit(float value, std::int32_t notation);
ObjectRef Currency(ObjectRef unit, std::int32_t cash);
ObjectRef Room(bool unlocked, ObjectRef price);
// A game state whose rooms sit in a list of `capacity` slots; `tutorials` empty means null.
ObjectRef GameState(const Schema& s, std::vector<ObjectRef> rooms, std::int32_t capacity,
                    std::vector<bool> tutorials);
ObjectRef Animal(StringRef name, std::int32_t count, std::int32_t category);
ObjectRef Warehouse(const Schema& s, std::vector<ObjectRef> animals, std::int32_t capacity);
ObjectRef Achievement(std::string_view name, std::int32_t done);
ObjectRef Achievements(const Schema& s, std::int32_t count, std::int32_t capacity);
ObjectRef Store();
// A chain of `depth` nodes; with `cycle` the last points back at the first.
ObjectRef NodeChain(int depth, bool cycle);
// Unlinks a chain so a cyclic one can be freed.
void BreakChain(const ObjectRef& first);

struct Sample {
    std::string name;
    std::string rootClass;
    ObjectRef root;
    bool hasDictionary = false;
};
// One graph of every shape the save records take.
std::vector<Sample> AllSamples(const Schema& s);

// Saves `bytes` as a seed for the reader's fuzz target (build tree, nrbf-corpus/).
void SaveToCorpus(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Builds a stream by hand, little-endian.
class Bytes {
public:
    Bytes& U8(std::uint8_t v) { b_.push_back(v); return *this; }
    Bytes& I32(std::int32_t v);
    Bytes& U32(std::uint32_t v) { return I32(static_cast<std::int32_t>(v)); }
    Bytes& U64(std::uint64_t v);
    Bytes& Lps(std::string_view s);
    Bytes& Raw(std::initializer_list<std::uint8_t> v) { b_.insert(b_.end(), v); return *this; }
    Bytes& Append(const std::vector<std::uint8_t>& v) { b_.insert(b_.end(), v.begin(), v.end()); return *this; }
    Bytes& Header(std::int32_t root = 1, std::int32_t headerId = -1);
    Bytes& Library(std::int32_t id, std::string_view name = kGameLibrary);
    const std::vector<std::uint8_t>& bytes() const { return b_; }
    std::size_t size() const { return b_.size(); }

private:
    std::vector<std::uint8_t> b_;
};

// Replaces the first occurrence of `from` in `bytes` (which must contain it) with `to`.
bool ReplaceOnce(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& from,
                 const std::vector<std::uint8_t>& to);
// Offset of the first occurrence of `needle`, or npos.
std::size_t Find(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle);

}  // namespace nrbf::testing
