#pragma once
// The object model: a graph of values with identity, as a save stream holds it.
//
// Strings, class objects and arrays are shared_ptr'd; two members holding the same pointer are
// the same instance and are written once. Value-type objects (enums, structs) are ClassObjects
// too, but the schema marks their class as a value type and they are always written in place.
// Single and DateTime keep their raw bits so NaN payloads, -0 and the kind bits survive.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nrbf/format.hpp"
#include "engine/result.hpp"

namespace nrbf {

class ClassObject;
class Value;

struct SingleBits {
    std::uint32_t bits = 0;
    float value() const { return std::bit_cast<float>(bits); }
    friend bool operator==(SingleBits, SingleBits) = default;
};

// 62 bits of ticks and the kind in the top two bits, exactly as stored.
struct DateTimeBits {
    std::uint64_t raw = 0;
    std::uint64_t ticks() const { return raw & 0x3FFF'FFFF'FFFF'FFFFull; }
    unsigned kind() const { return static_cast<unsigned>(raw >> 62); }
    friend bool operator==(DateTimeBits, DateTimeBits) = default;
};

using StringRef = std::shared_ptr<const std::string>;
using ObjectRef = std::shared_ptr<ClassObject>;

struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Boolean;
    std::vector<Value> values;  // each a primitive of `type`
};

// An array of class objects (or nulls). elementLibrary is empty for a system class.
struct ObjectArray {
    std::string elementClass;
    std::string elementLibrary;
    std::vector<Value> elements;
};

using PrimitiveArrayRef = std::shared_ptr<PrimitiveArray>;
using ObjectArrayRef = std::shared_ptr<ObjectArray>;

class Value {
public:
    enum class Kind : std::uint8_t {
        Null, Boolean, Int32, Single, DateTime, String, Object, PrimitiveArray, ObjectArray
    };

    Value() = default;
    static Value Boolean(bool b) { return Value(Storage(std::in_place_index<1>, b)); }
    static Value Int32(std::int32_t i) { return Value(Storage(std::in_place_index<2>, i)); }
    static Value Single(float f) { return SingleRaw(std::bit_cast<std::uint32_t>(f)); }
    static Value SingleRaw(std::uint32_t bits) { return Value(Storage(std::in_place_index<3>, SingleBits{bits})); }
    static Value DateTime(std::uint64_t raw) { return Value(Storage(std::in_place_index<4>, DateTimeBits{raw})); }
    // A null StringRef gives a null value.
    static Value String(StringRef s);
    static Value NewString(std::string_view s) { return String(std::make_shared<const std::string>(s)); }
    static Value Object(ObjectRef o);
    static Value Array(PrimitiveArrayRef a);
    static Value Array(ObjectArrayRef a);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsPrimitive() const { return kind() >= Kind::Boolean && kind() <= Kind::DateTime; }

    // Accessors; each is only meaningful when kind() says so (else the zero value or null).
    bool AsBool() const { return kind() == Kind::Boolean && std::get<1>(v_); }
    std::int32_t AsInt32() const { return kind() == Kind::Int32 ? std::get<2>(v_) : 0; }
    SingleBits AsSingle() const { return kind() == Kind::Single ? std::get<3>(v_) : SingleBits{}; }
    DateTimeBits AsDateTime() const { return kind() == Kind::DateTime ? std::get<4>(v_) : DateTimeBits{}; }
    const StringRef& AsString() const;
    const ObjectRef& AsObject() const;
    const PrimitiveArrayRef& AsPrimitiveArray() const;
    const ObjectArrayRef& AsObjectArray() const;

    // The identity of a shared value (string, object, array), or nullptr.
    const void* Identity() const;

private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, SingleBits, DateTimeBits,
                                 StringRef, ObjectRef, PrimitiveArrayRef, ObjectArrayRef>;
    explicit Value(Storage s) : v_(std::move(s)) {}
    Storage v_;
};

const char* KindName(Value::Kind k);

struct Member {
    std::string name;
    Value value;
};

class ClassObject {
public:
    ClassObject() = default;
    ClassObject(std::string name, std::string lib, std::vector<Member> values = {})
        : className(std::move(name)), library(std::move(lib)), members(std::move(values)) {}

    std::string className;
    std::string library;  // empty for a system class
    std::vector<Member> members;

    // The member's value, or nullptr when the object has no such member ("absent").
    const Value* Find(std::string_view name) const;
    // Replaces the member's value, or appends the member.
    void Set(std::string_view name, Value v);

    // Typed reads for record bindings: an absent or null member gives the default (0, false,
    // null); a member of another kind is an error naming the class and member.
    engine::Result<bool> GetBoolean(std::string_view name) const;
    engine::Result<std::int32_t> GetInt32(std::string_view name) const;
    engine::Result<SingleBits> GetSingle(std::string_view name) const;
    engine::Result<DateTimeBits> GetDateTime(std::string_view name) const;
    engine::Result<StringRef> GetString(std::string_view name) const;
    engine::Result<ObjectRef> GetObject(std::string_view name) const;
    engine::Result<PrimitiveArrayRef> GetPrimitiveArray(std::string_view name) const;
    engine::Result<ObjectArrayRef> GetObjectArray(std::string_view name) const;

private:
    engine::Result<const Value*> Typed(std::string_view name, Value::Kind want) const;
};

inline ObjectRef MakeObject(std::string className, std::string library, std::vector<Member> members = {}) {
    return std::make_shared<ClassObject>(std::move(className), std::move(library), std::move(members));
}

}  // namespace nrbf
