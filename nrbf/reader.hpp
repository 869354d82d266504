#pragma once
// The reader: bytes to the object model, bound to a schema. Every class, library and member
// type is checked against the schema; nothing is instantiated by name. Everything a
// conforming writer may vary is accepted (record order, ids, inline or deferred objects, full
// or reused metadata, untyped records, null encodings, other library versions). Anything
// else fails with a message: the reader never throws and never trusts a length it has not
// checked against the remaining input and the limits below.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/result.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace nrbf {

struct Limits {
    std::size_t maxInput = 4u << 20;       // bytes in the whole stream
    std::size_t maxString = 1u << 20;      // bytes in one string
    std::size_t maxArray = 1u << 16;       // slots in one array
    std::size_t maxSlots = 1u << 18;       // slots in all arrays together
    std::size_t maxObjects = 1u << 17;     // records with an id
    std::size_t maxMembers = 256;          // members of one class record
    std::size_t maxDepth = 64;             // nesting of objects, inline or referenced
};

// Reads a stream whose root must be a class object named `rootClass` (any allowed class
// when empty). Members the stream lacks are absent from the objects; extra members are
// dropped; members come in the schema's order.
engine::Result<ObjectRef> Read(std::span<const std::uint8_t> bytes, const Schema& schema,
                               std::string_view rootClass, const Limits& limits = {});

}  // namespace nrbf
