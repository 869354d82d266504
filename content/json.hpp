#pragma once
// A small strict JSON reader for the game's content files.
// Accepts exactly RFC 8259 JSON (objects, arrays, strings with escapes, numbers, true, false,
// null) in UTF-8, with an optional leading byte-order mark. Refuses trailing commas, comments,
// duplicate object keys, invalid UTF-8, lone surrogates, numbers outside double range, input
// past the size limit and nesting past the depth limit. Errors carry a 1-based line and column
// (columns count characters, not bytes). Objects keep their keys in file order.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content::json {

enum class Type { Null, Bool, Number, String, Array, Object };

const char* TypeName(Type type);

class Value {
public:
    Value() = default;
    static Value MakeBool(bool b);
    static Value MakeNumber(double n);
    static Value MakeString(std::string s);
    static Value MakeArray();
    static Value MakeObject();

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }

    // Accessors expect the matching type; callers check type() first.
    bool AsBool() const { return bool_; }
    double AsNumber() const { return number_; }
    const std::string& AsString() const { return string_; }
    const std::vector<Value>& Items() const { return items_; }  // array elements or object values
    const std::vector<std::string>& Keys() const { return keys_; }  // object keys, same order

    // The member named key of an object, or nullptr.
    const Value* Find(std::string_view key) const;

    void Append(Value v) { items_.push_back(std::move(v)); }
    // Returns false when the key is already present.
    bool AddMember(std::string key, Value v);

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<std::string> keys_;
    std::vector<Value> items_;
};

struct Limits {
    std::size_t maxBytes = 4u << 20;
    std::size_t maxDepth = 64;  // arrays and objects nested inside each other
};

struct ParseError {
    std::string message;
    int line = 0;
    int column = 0;
    // "line 3, column 7: expected ':' after an object key"
    std::string ToString() const;
};

struct ParseResult {
    std::optional<Value> value;  // set on success
    ParseError error;            // set on failure
    explicit operator bool() const { return value.has_value(); }
};

ParseResult Parse(std::string_view text, const Limits& limits = {});

}  // namespace content::json
