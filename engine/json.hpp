#pragma once
// Strict JSON reading for the game's own files (content data, save documents), on top of
// nlohmann-json. Accepts RFC 8259 JSON in UTF-8 with an optional leading byte-order mark;
// refuses trailing commas, comments, duplicate object keys, invalid UTF-8, lone surrogates,
// numbers outside double range, input past the size limit and nesting past the depth limit.
// Objects keep their keys in file order (json::Value is nlohmann::ordered_json).
//
// A failure is one line naming the source, the line and the column (columns count
// characters, not bytes): "data/rooms.json: line 3, column 7: duplicate key \"a\"".
//
// Only the forward declarations are pulled in here; a file that looks into a Value includes
// <nlohmann/json.hpp> itself, so the heavy header stays out of everything else.
#include <cstddef>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/result.hpp"

namespace engine::json {

using Value = nlohmann::ordered_json;

struct Limits {
    std::size_t maxBytes = 4u << 20;
    std::size_t maxDepth = 64;  // arrays and objects nested inside each other
};

// source names the text in the error ("data/rooms.json"); empty leaves the name out.
Result<Value> Parse(std::string_view text, std::string_view source = {}, const Limits& limits = {});

}  // namespace engine::json
