#pragma once
// The two system collections the save records hold, in the form the reference serializer
// gives them: List<T> of a game class (members _items, _size, _version; _items is as long
// as the capacity) and Dictionary<string, V> of a game class (Version, Comparer, HashSize and,
// once anything was added, KeyValuePairs). Schema entries, builders and checked readers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace nrbf {

// Type names, with the element or value class taken from the schema's library.
std::string ListTypeName(const Schema& schema, std::string_view elementClass);
std::string StringDictionaryTypeName(const Schema& schema, std::string_view valueClass);
std::string StringComparerTypeName();
std::string StringPairTypeName(const Schema& schema, std::string_view valueClass);

// Adds the list class of a game class already in (or later added to) the schema.
void AddList(Schema& schema, std::string_view elementClass);
// Adds the dictionary, its comparer and its pair struct.
void AddStringDictionary(Schema& schema, std::string_view valueClass);

// A list holding `items` (objects or nulls) in an _items array of `capacity` slots (at least
// the item count).
ObjectRef MakeList(const Schema& schema, std::string_view elementClass, std::vector<Value> items,
                   std::int32_t capacity, std::int32_t version);

struct ListContents {
    std::vector<Value> items;  // the first _size slots
    std::int32_t capacity = 0;
    std::int32_t version = 0;
};
// Fails for a list without _items or with a _size outside 0.._items length.
engine::Result<ListContents> ReadList(const ClassObject& list);

struct DictionaryEntry {
    StringRef key;
    Value value;
};
// The dictionary as the reference writes it: no KeyValuePairs member while hashSize is 0
// and nothing is stored.
ObjectRef MakeStringDictionary(const Schema& schema, std::string_view valueClass,
                               std::vector<DictionaryEntry> entries, std::int32_t version,
                               std::int32_t hashSize);

struct DictionaryContents {
    std::vector<DictionaryEntry> entries;  // in stored order
    std::int32_t version = 0;
    std::int32_t hashSize = 0;
};
// Fails for a null or duplicate key, a missing pair, or pairs stored with a hash size of 0
// (the reference reader would drop them without a word).
engine::Result<DictionaryContents> ReadStringDictionary(const ClassObject& dictionary);

}  // namespace nrbf
