/*
 * Builds and reads the object graphs of a generic list and a string-keyed dictionary. The Add
 * functions register the class layouts in a schema, the Make functions create objects under the
 * same type names, and the Read functions turn such objects back into plain contents or an error.
 * The type name helpers are shared by the first two, so a registered layout and a built object
 * cannot drift apart in name. Member names are repeated as literals in all three groups and have
 * to be changed together.
 */
#include "nrbf/collections.hpp"

#include <algorithm>
#include <unordered_set>

namespace nrbf {

namespace {
constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";

// The string type argument names the system library, whereas game classes take theirs from the
// schema.
std::pair<std::string, std::string> StringArg() { return {std::string(kSystemString), std::string(kSystemLibrary)}; }
}  // namespace

std::string ListTypeName(const Schema& schema, std::string_view elementClass) {
    return GenericTypeName(kList, {{std::string(elementClass), schema.library()}});
}
std::string StringDictionaryTypeName(const Schema& schema, std::string_view valueClass) {
    return GenericTypeName(kDictionary, {StringArg(), {std::string(valueClass), schema.library()}});
}
std::string StringComparerTypeName() { return GenericTypeName(kComparer, {StringArg()}); }
std::string StringPairTypeName(const Schema& schema, std::string_view valueClass) {
    return GenericTypeName(kPair, {StringArg(), {std::string(valueClass), schema.library()}});
}

// The items member is typed as an array of the element class, written as the class name with "[]"
// appended.
void AddList(Schema& schema, std::string_view elementClass) {
    schema.Add(ClassSchema{ListTypeName(schema, elementClass), true, false,
                           {{"_items", MemberType::Class(std::string(elementClass) + "[]"), false},
                            {"_size", MemberType::Int32(), false},
                            {"_version", MemberType::Int32(), false}}});
}

void AddStringDictionary(Schema& schema, std::string_view valueClass) {
    std::string pair = StringPairTypeName(schema, valueClass);
    schema.Add(ClassSchema{StringComparerTypeName(), true, false, {}});
    // The only one of these layouts with its second flag set: the pair is a struct, the others are
    // classes.
    schema.Add(ClassSchema{pair, true, true,
                           {{"key", MemberType::String(), false},
                            {"value", MemberType::Class(std::string(valueClass)), false}}});
    // KeyValuePairs is the one member flagged true, and the one MakeStringDictionary may leave
    // out.
    schema.Add(ClassSchema{StringDictionaryTypeName(schema, valueClass), true, false,
                           {{"Version", MemberType::Int32(), false},
                            {"Comparer", MemberType::SystemClass(StringComparerTypeName()), false},
                            {"HashSize", MemberType::Int32(), false},
                            {"KeyValuePairs", MemberType::SystemClass(pair + "[]"), true}}});
}

ObjectRef MakeList(const Schema& schema, std::string_view elementClass, std::vector<Value> items,
                   std::int32_t capacity, std::int32_t version) {
    // Taken before the items are moved into the array, since the count can't be relied on
    // afterwards.
    auto size = static_cast<std::int32_t>(items.size());
    auto array = std::make_shared<ObjectArray>();
    array->elementClass = elementClass;
    array->elementLibrary = schema.library();
    array->elements = std::move(items);
    // Pads with default Values up to the capacity and never cuts items off: 3 items with capacity
    // 4 give 4 slots and _size 3, while capacity 2 still gives 3 slots.
    array->elements.resize(static_cast<std::size_t>(std::max(capacity, size)));
    return MakeObject(ListTypeName(schema, elementClass), "",
                      {{"_items", Value::Array(std::move(array))},
                       {"_size", Value::Int32(size)},
                       {"_version", Value::Int32(version)}});
}

engine::Result<ListContents> ReadList(const ClassObject& list) {
    auto items = list.GetObjectArray("_items");
    auto size = list.GetInt32("_size");
    auto version = list.GetInt32("_version");
    if (!items) return engine::Error{items.error()};
    if (!size) return engine::Error{size.error()};
    if (!version) return engine::Error{version.error()};
    // A successful read can still hold a null array, so this second test has to come before the
    // dereference below.
    if (!*items) return engine::Error{"the list has no _items array"};
    const auto& slots = (*items)->elements;
    // _size may equal the slot count but not exceed it: with 4 slots, 4 passes and 5 fails. This
    // keeps the iterator range below within the array.
    if (*size < 0 || static_cast<std::size_t>(*size) > slots.size())
        return engine::Error{"the list's _size " + std::to_string(*size) + " does not fit its " +
                             std::to_string(slots.size()) + " slots"};
    ListContents c;
    // Slots past _size are dropped whatever they hold; only their number survives, in capacity, so
    // that MakeList can pad the list to the same length again.
    c.items.assign(slots.begin(), slots.begin() + *size);
    c.capacity = static_cast<std::int32_t>(slots.size());
    c.version = *version;
    return c;
}

ObjectRef MakeStringDictionary(const Schema& schema, std::string_view valueClass,
                               std::vector<DictionaryEntry> entries, std::int32_t version,
                               std::int32_t hashSize) {
    auto dict = MakeObject(StringDictionaryTypeName(schema, valueClass), "",
                           {{"Version", Value::Int32(version)},
                            {"Comparer", Value::Object(MakeObject(StringComparerTypeName(), ""))},
                            {"HashSize", Value::Int32(hashSize)}});
    // Both conditions are needed: a dictionary with hash size 3 and no entries still gets a
    // KeyValuePairs array, an empty one.
    if (hashSize == 0 && entries.empty()) return dict;
    auto pairs = std::make_shared<ObjectArray>();
    pairs->elementClass = StringPairTypeName(schema, valueClass);
    // The entries were taken by value, so each key and value can be moved into its pair. Stored
    // order is the order of the vector.
    for (auto& e : entries)
        pairs->elements.push_back(Value::Object(MakeObject(
            pairs->elementClass, "", {{"key", Value::String(std::move(e.key))}, {"value", std::move(e.value)}})));
    dict->Set("KeyValuePairs", Value::Array(std::move(pairs)));
    return dict;
}

engine::Result<DictionaryContents> ReadStringDictionary(const ClassObject& dictionary) {
    auto version = dictionary.GetInt32("Version");
    auto hashSize = dictionary.GetInt32("HashSize");
    auto pairs = dictionary.GetObjectArray("KeyValuePairs");
    if (!version) return engine::Error{version.error()};
    if (!hashSize) return engine::Error{hashSize.error()};
    if (!pairs) return engine::Error{pairs.error()};
    DictionaryContents c;
    c.version = *version;
    c.hashSize = *hashSize;
    // Without pairs any hash size is accepted, and the result has no entries.
    if (!*pairs) return c;
    // An empty pair array passes even with hash size 0; one pair with hash size 0 fails.
    if (!(*pairs)->elements.empty() && *hashSize <= 0)
        return engine::Error{"the dictionary holds pairs but has no hash table"};
    // Holds copies of the key texts and compares them exactly, so "Cat" and "cat" count as two
    // keys.
    std::unordered_set<std::string> seen;
    for (const Value& p : (*pairs)->elements) {
        if (!p.AsObject()) return engine::Error{"a dictionary pair is missing"};
        auto key = p.AsObject()->GetString("key");
        if (!key) return engine::Error{key.error()};
        // The key has two levels: the read itself may fail, or it may succeed with a null string.
        // Both are ruled out before the text is used.
        if (!*key) return engine::Error{"a dictionary key is null"};
        if (!seen.insert(**key).second) return engine::Error{"the dictionary key '" + **key + "' appears twice"};
        // A pair without a value member is not an error: its entry gets a default Value.
        const Value* v = p.AsObject()->Find("value");
        c.entries.push_back(DictionaryEntry{*key, v ? *v : Value()});
    }
    return c;
}

}  // namespace nrbf
