#pragma once
// The writer: a graph rooted at a class object, to the exact bytes the reference serializer
// writes for it. Records follow a breadth-first queue; one counter numbers objects, inline
// value objects (negative) and the library, with the reference's gaps; a class described once
// is later written as ClassWithId; strings are written in place the first time and then
// referenced; null runs in arrays are collapsed.
//
// WriteOptions holds the deviations other conforming writers make (all off for the game). They
// exist so the reader's tolerance can be tested against real streams of each form.
#include <cstdint>
#include <vector>

#include "engine/result.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace nrbf {

struct WriteOptions {
    bool fullRecords = false;           // a full class record for every object, never ClassWithId
    std::int32_t idBase = 0;            // emitted id = ±(idBase + idStride * |id|)
    std::int32_t idStride = 1;
    bool positiveInlineIds = false;   // inline value objects get positive ids
    bool lifo = false;                // deferred records taken from a stack, not a queue
    bool reverseTopLevel = false;     // top-level records in reverse, root last (use with fullRecords)
    bool inlineNested = false;        // class objects written in the member or slot on first use
    bool deferStrings = false;        // strings referenced, their records at top level later
    bool deferEnums = false;          // game-library value objects referenced, written at top level
    bool reverseMembers = false;      // members listed last to first
    bool objectTypedMembers = false;  // non-primitive members typed Object
    bool singleNulls = false;         // every null slot as its own ObjectNull
    bool boolArraysAsBinaryArray = false;
    bool classArraysAsSingleObject = false;
    bool untyped = false;               // ClassWithMembers records without member types
    std::string libraryName;            // written instead of the schema's name when not empty
    std::int32_t headerId = -1;
};

// The whole stream for `root`. Fails when the graph holds a class, member or value the schema
// does not describe.
engine::Result<std::vector<std::uint8_t>> Write(const ObjectRef& root, const Schema& schema,
                                                const WriteOptions& options = {});

// Appends the 7-bit length prefix and the UTF-8 bytes of `s`.
void AppendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view s);

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view s);

}  // namespace nrbf
