/*
 * Builds and reads the values of the object graph and looks up object members by name. The
 * numbered variant slots must stay in the order of Value::Kind, because kind() is the slot index
 * cast to that enum, and the factories, accessors and Identity depend on the match. The factories
 * turn a null pointer into a Null value, so code that has checked the kind of a value they built
 * can dereference its pointer.
 */
#include "nrbf/value.hpp"

namespace nrbf {

Value Value::String(StringRef s) {
    if (!s) return Value();
    return Value(Storage(std::in_place_index<5>, std::move(s)));
}
Value Value::Object(ObjectRef o) {
    if (!o) return Value();
    return Value(Storage(std::in_place_index<6>, std::move(o)));
}
Value Value::Array(PrimitiveArrayRef a) {
    if (!a) return Value();
    return Value(Storage(std::in_place_index<7>, std::move(a)));
}
Value Value::Array(ObjectArrayRef a) {
    if (!a) return Value();
    return Value(Storage(std::in_place_index<8>, std::move(a)));
}

// The reference leads into this Value, or to a static empty pointer when the kind differs, so it
// must not outlive the Value. The three accessors below work the same way.
const StringRef& Value::AsString() const {
    static const StringRef kNone;
    return kind() == Kind::String ? std::get<5>(v_) : kNone;
}
const ObjectRef& Value::AsObject() const {
    static const ObjectRef kNone;
    return kind() == Kind::Object ? std::get<6>(v_) : kNone;
}
const PrimitiveArrayRef& Value::AsPrimitiveArray() const {
    static const PrimitiveArrayRef kNone;
    return kind() == Kind::PrimitiveArray ? std::get<7>(v_) : kNone;
}
const ObjectArrayRef& Value::AsObjectArray() const {
    static const ObjectArrayRef kNone;
    return kind() == Kind::ObjectArray ? std::get<8>(v_) : kNone;
}

// Compares instances, not contents: copies of one Value share an identity, while two NewString
// calls with equal text give two. The writer keys its id table by this address.
const void* Value::Identity() const {
    switch (kind()) {
        case Kind::String: return std::get<5>(v_).get();
        case Kind::Object: return std::get<6>(v_).get();
        case Kind::PrimitiveArray: return std::get<7>(v_).get();
        case Kind::ObjectArray: return std::get<8>(v_).get();
        default: return nullptr;
    }
}

const char* KindName(Value::Kind k) {
    switch (k) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Boolean: return "Boolean";
        case Value::Kind::Int32: return "Int32";
        case Value::Kind::Single: return "Single";
        case Value::Kind::DateTime: return "DateTime";
        case Value::Kind::String: return "String";
        case Value::Kind::Object: return "object";
        case Value::Kind::PrimitiveArray: return "primitive array";
        case Value::Kind::ObjectArray: return "object array";
    }
    return "?";
}

// The pointer leads into members, so a Set that appends can invalidate it. With duplicate names
// the first match wins, here and in Set.
const Value* ClassObject::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

void ClassObject::Set(std::string_view name, Value v) {
    for (auto& m : members) {
        if (m.name == name) {
            m.value = std::move(v);
            return;
        }
    }
    members.push_back(Member{std::string(name), std::move(v)});
}

// Success has two forms: nullptr for an absent member, or a pointer to a value that is Null or of
// the wanted kind. By the time the error is built, v is known to be non-null.
engine::Result<const Value*> ClassObject::Typed(std::string_view name, Value::Kind want) const {
    const Value* v = Find(name);
    if (!v || v->IsNull() || v->kind() == want) return v;
    return engine::Error{"member '" + std::string(name) + "' of " + className + " is " +
                         KindName(v->kind()) + ", expected " + KindName(want)};
}

// A Null value passes the !v test, and its accessor then yields the zero value because the kind
// differs. A successful result of a pointer getter can therefore still hold a null pointer, so
// callers check both.
#define NRBF_GETTER(Fn, T, K, Expr)                                   \
    engine::Result<T> ClassObject::Fn(std::string_view name) const {  \
        auto r = Typed(name, Value::Kind::K);                         \
        if (!r) return engine::Error{r.error()};                      \
        const Value* v = *r;                                          \
        if (!v) return T{};                                           \
        return Expr;                                                  \
    }

NRBF_GETTER(GetBoolean, bool, Boolean, v->AsBool())
NRBF_GETTER(GetInt32, std::int32_t, Int32, v->AsInt32())
NRBF_GETTER(GetSingle, SingleBits, Single, v->AsSingle())
NRBF_GETTER(GetDateTime, DateTimeBits, DateTime, v->AsDateTime())
NRBF_GETTER(GetString, StringRef, String, v->AsString())
NRBF_GETTER(GetObject, ObjectRef, Object, v->AsObject())
NRBF_GETTER(GetPrimitiveArray, PrimitiveArrayRef, PrimitiveArray, v->AsPrimitiveArray())
NRBF_GETTER(GetObjectArray, ObjectArrayRef, ObjectArray, v->AsObjectArray())

#undef NRBF_GETTER

}  // namespace nrbf
