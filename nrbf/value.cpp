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

const StringRef& Value::as_string() const {
    static const StringRef none;
    return kind() == Kind::String ? std::get<5>(v_) : none;
}
const ObjectRef& Value::as_object() const {
    static const ObjectRef none;
    return kind() == Kind::Object ? std::get<6>(v_) : none;
}
const PrimitiveArrayRef& Value::as_primitive_array() const {
    static const PrimitiveArrayRef none;
    return kind() == Kind::PrimitiveArray ? std::get<7>(v_) : none;
}
const ObjectArrayRef& Value::as_object_array() const {
    static const ObjectArrayRef none;
    return kind() == Kind::ObjectArray ? std::get<8>(v_) : none;
}

const void* Value::identity() const {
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

engine::Result<const Value*> ClassObject::Typed(std::string_view name, Value::Kind want) const {
    const Value* v = Find(name);
    if (!v || v->is_null() || v->kind() == want) return v;
    return engine::Error{"member '" + std::string(name) + "' of " + class_name + " is " +
                         KindName(v->kind()) + ", expected " + KindName(want)};
}

#define NRBF_GETTER(Fn, T, K, Expr)                                   \
    engine::Result<T> ClassObject::Fn(std::string_view name) const {  \
        auto r = Typed(name, Value::Kind::K);                         \
        if (!r) return engine::Error{r.error()};                      \
        const Value* v = *r;                                          \
        if (!v) return T{};                                           \
        return Expr;                                                  \
    }

NRBF_GETTER(GetBoolean, bool, Boolean, v->as_bool())
NRBF_GETTER(GetInt32, std::int32_t, Int32, v->as_int32())
NRBF_GETTER(GetSingle, SingleBits, Single, v->as_single())
NRBF_GETTER(GetDateTime, DateTimeBits, DateTime, v->as_datetime())
NRBF_GETTER(GetString, StringRef, String, v->as_string())
NRBF_GETTER(GetObject, ObjectRef, Object, v->as_object())
NRBF_GETTER(GetPrimitiveArray, PrimitiveArrayRef, PrimitiveArray, v->as_primitive_array())
NRBF_GETTER(GetObjectArray, ObjectArrayRef, ObjectArray, v->as_object_array())

#undef NRBF_GETTER

}  // namespace nrbf
