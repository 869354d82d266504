#pragma once
// A save stream's object graph as JSON a person can read and edit, and back, without losing a
// bit: `show` then `write` of any stream gives the same bytes.
//
// Document:
//   {"record": "GameStateModel", "class": "Brindlewick.GameStateModel", "root": OBJECT}
// OBJECT is a JSON object of the class's fields in stored order. Every field is there, the
// history ones too: a list is {"_items": ARRAY, "_size": n, "_version": v}, a dictionary
// {"Version": v, "Comparer": {}, "HashSize": h, "KeyValuePairs": ARRAY} (KeyValuePairs absent
// while nothing was ever added), its pairs {"key": STRING, "value": OBJECT} in stored order.
// Values by field type:
//   bool, int      true / 42 (an int must be whole and fit 32 bits)
//   float          12.5 (100.0 when whole) when the shortest decimal form reads back to the
//                  same bits; otherwise {"bits": "0xFFC00000", "text": "NaN"} (NaN, -0,
//                  infinities); "bits" decides
//   DateTime       {"time": "2024-03-15T18:42:07.1234567", "kind": "Local",
//                   "raw": "0x88DC451F9DAA0007"}; "raw" (ticks and kind bits) decides, "time" and
//                  "kind" are for reading only. Kinds: Unspecified, Utc, Local,
//                  LocalRepeatedHour (the repeated hour at the end of daylight saving).
//                  "time" is null when the ticks lie past 9999-12-31; such a value is refused
//                  on the way back.
//   enum           {"value": 1, "name": "K"}; "value" decides, "name" (absent for undefined
//                  values) is for reading only
//   string         "text", or null
//   bool[]         [true, false], or null
//   object array   {"length": 4, "items": [OBJECT, OBJECT, null]}: "length" slots, of which
//                  "items" lists the first ones; the slots after them are null
//   class object   OBJECT, or null
// Identity: a string, object or array reached more than once is written in full the first
// time with "$id": n ({"$id": 3, "string": "Cat"} for a string, {"$id": 4, "items": [...]} for
// a bool[], "$id" as an extra key of an object or object array) and as {"$ref": n} at every
// later place, in document order. Enum and pair values have no identity.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/result.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace brindlewick::savejson {

// The name of an enum's value, or "" when it has none.
using EnumNamer = std::function<std::string_view(std::string_view enumClass, std::int32_t value)>;

struct Document {
    std::string record;     // as written in "record"; the caller decides what it may be
    std::string className;  // "class", a class of the schema
    nrbf::ObjectRef root;
};

// The document for a graph the reader gave (indented by two spaces, one member or item a
// line, ends in a newline). Fails only for a graph that names a class the schema lacks.
engine::Result<std::string> ToJson(const Document& doc, const nrbf::Schema& schema,
                                 const EnumNamer& names);

struct ParseLimits {
    std::size_t maxBytes = 32u << 20;
    std::size_t maxArray = 1u << 16;  // slots in one array, as the stream reader allows
};

// Sees "record" and "class" before the root is read; a non-empty answer is the error.
using HeaderCheck = std::function<std::string(const std::string& record, const std::string& className)>;

// Rebuilds the graph, every value checked against the schema's field types. The message of a
// failure is one line: "bad JSON: line 3, column 7: ..." or the path of the offending value
// ("root.RoomStates._items.items[1].RoomPrice.Value: ...").
engine::Result<Document> FromJson(std::string_view text, const nrbf::Schema& schema,
                                const HeaderCheck& check = {}, const ParseLimits& limits = {});

}  // namespace brindlewick::savejson
