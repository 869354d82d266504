#include "app/save_json.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/json.hpp"
#include "engine/platform/clock.hpp"

namespace brindlewick::savejson {

namespace {

using nrbf::BinaryType;
using nrbf::ClassSchema;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;
namespace json = content::json;

constexpr std::string_view kEnumMember = "value__";

bool IsEnum(const ClassSchema& c) {
    return c.value_type && c.members.size() == 1 && c.members[0].name == kEnumMember &&
           c.members[0].type == MemberType::Int32();
}

std::string Hex(std::uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

std::string ShortestFloat(float f) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Whole numbers in plain digits ("100000000", not "1e+08"), others as short as they read back.
std::string ShortestDouble(double d) {
    char buf[48];
    const bool whole = std::fabs(d) < 1e17 && d == std::trunc(d);
    auto r = whole ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

const char* KindText(unsigned kind) {
    static constexpr const char* kinds[] = {"Unspecified", "Utc", "Local", "LocalRepeatedHour"};
    return kinds[kind & 3u];
}

// ---------------------------------------------------------------------------------------------
// Output: a small tree, printed on one line where that stays short.

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;  // the reader has checked the UTF-8
                }
        }
    }
    out += '"';
    return out;
}

struct Node {
    enum class K : std::uint8_t { Scalar, Object, Array } k = K::Scalar;
    std::string text;
    std::vector<std::pair<std::string, Node>> members;
    std::vector<Node> items;

    static Node Scalar(std::string t) {
        Node n;
        n.text = std::move(t);
        return n;
    }
    static Node Object() {
        Node n;
        n.k = K::Object;
        return n;
    }
    static Node Array() {
        Node n;
        n.k = K::Array;
        return n;
    }
    Node& Add(std::string key, Node v) {
        members.emplace_back(std::move(key), std::move(v));
        return *this;
    }
};

constexpr long kLineWidth = 100;

// Whether the node fits on one line in `budget` characters; stops early once it cannot.
bool FitsInline(const Node& n, long& budget) {
    switch (n.k) {
        case Node::K::Scalar: budget -= static_cast<long>(n.text.size()); return budget >= 0;
        case Node::K::Object:
            budget -= 2;
            for (const auto& [key, v] : n.members) {
                budget -= static_cast<long>(key.size()) + 6;
                if (budget < 0 || !FitsInline(v, budget)) return false;
            }
            return budget >= 0;
        case Node::K::Array:
            budget -= 2;
            for (const Node& v : n.items) {
                budget -= 2;
                if (budget < 0 || !FitsInline(v, budget)) return false;
            }
            return budget >= 0;
    }
    return false;
}

void PrintInline(const Node& n, std::string& out) {
    switch (n.k) {
        case Node::K::Scalar: out += n.text; return;
        case Node::K::Object:
            out += '{';
            for (std::size_t i = 0; i < n.members.size(); ++i) {
                if (i) out += ", ";
                out += Quote(n.members[i].first);
                out += ": ";
                PrintInline(n.members[i].second, out);
            }
            out += '}';
            return;
        case Node::K::Array:
            out += '[';
            for (std::size_t i = 0; i < n.items.size(); ++i) {
                if (i) out += ", ";
                PrintInline(n.items[i], out);
            }
            out += ']';
            return;
    }
}

void Print(const Node& n, std::size_t indent, std::size_t used, std::string& out) {
    long budget = kLineWidth - static_cast<long>(used);
    if (n.k == Node::K::Scalar || FitsInline(n, budget)) {
        PrintInline(n, out);
        return;
    }
    const std::string pad(indent + 2, ' ');
    const bool object = n.k == Node::K::Object;
    out += object ? "{\n" : "[\n";
    const std::size_t count = object ? n.members.size() : n.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        out += pad;
        if (object) {
            std::string key = Quote(n.members[i].first) + ": ";
            out += key;
            Print(n.members[i].second, indent + 2, pad.size() + key.size(), out);
        } else {
            Print(n.items[i], indent + 2, pad.size(), out);
        }
        out += i + 1 < count ? ",\n" : "\n";
    }
    out.append(indent, ' ');
    out += object ? '}' : ']';
}

class Renderer {
public:
    Renderer(const nrbf::Schema& schema, const EnumNamer& names) : schema_(schema), names_(names) {}

    // Marks every instance reached more than once, so its first place can carry an id.
    void Count(const Value& v) {
        if (const void* id = Identity(v)) {
            if (uses_[id]++ > 0) return;
        }
        switch (v.kind()) {
            case Value::Kind::Object:
                for (const auto& m : v.as_object()->members) Count(m.value);
                break;
            case Value::Kind::ObjectArray:
                for (const auto& e : v.as_object_array()->elements) Count(e);
                break;
            default: break;
        }
    }

    Node Render(const Value& v) {
        int id = 0;
        if (const void* key = Identity(v); key && uses_[key] > 1) {
            if (auto it = ids_.find(key); it != ids_.end())
                return Node::Object().Add("$ref", Node::Scalar(std::to_string(it->second)));
            id = next_id_++;
            ids_.emplace(key, id);
        }
        switch (v.kind()) {
            case Value::Kind::Null: return Node::Scalar("null");
            case Value::Kind::Boolean: return Node::Scalar(v.as_bool() ? "true" : "false");
            case Value::Kind::Int32: return Node::Scalar(std::to_string(v.as_int32()));
            case Value::Kind::Single: return Single(v.as_single().bits);
            case Value::Kind::DateTime: return Time(v.as_datetime().raw);
            case Value::Kind::String: {
                Node s = Node::Scalar(Quote(*v.as_string()));
                if (!id) return s;
                return WithId(Node::Object(), id).Add("string", std::move(s));
            }
            case Value::Kind::PrimitiveArray: {
                Node items = Node::Array();
                for (const Value& e : v.as_primitive_array()->values) items.items.push_back(Render(e));
                if (!id) return items;
                return WithId(Node::Object(), id).Add("items", std::move(items));
            }
            case Value::Kind::ObjectArray: {
                const auto& slots = v.as_object_array()->elements;
                std::size_t listed = slots.size();
                while (listed > 0 && slots[listed - 1].is_null()) --listed;
                Node items = Node::Array();
                for (std::size_t i = 0; i < listed; ++i) items.items.push_back(Render(slots[i]));
                return WithId(Node::Object(), id)
                    .Add("length", Node::Scalar(std::to_string(slots.size())))
                    .Add("items", std::move(items));
            }
            case Value::Kind::Object: return Object(*v.as_object(), id);
        }
        return Node::Scalar("null");
    }

    std::string error;

private:
    const void* Identity(const Value& v) const {
        if (v.kind() == Value::Kind::Object) {
            const ClassSchema* c = schema_.Find(v.as_object()->class_name);
            if (c && c->value_type) return nullptr;
        }
        return v.identity();
    }

    static Node WithId(Node n, int id) {
        if (id) n.Add("$id", Node::Scalar(std::to_string(id)));
        return n;
    }

    static Node Single(std::uint32_t bits) {
        const float f = std::bit_cast<float>(bits);
        std::string text;
        if (std::isnan(f)) {
            text = "NaN";
        } else if (std::isinf(f)) {
            text = f > 0 ? "Infinity" : "-Infinity";
        } else if (f == 0 && std::signbit(f)) {
            text = "-0";
        } else {
            text = ShortestFloat(f);
            // The number must come back through the JSON reader (a double) to the same bits.
            double d = 0;
            std::from_chars(text.data(), text.data() + text.size(), d);
            if (std::bit_cast<std::uint32_t>(static_cast<float>(d)) == bits) return Node::Scalar(text);
        }
        return Node::Object().Add("bits", Node::Scalar(Quote(Hex(bits, 8)))).Add("text", Node::Scalar(Quote(text)));
    }

    static Node Time(std::uint64_t raw) {
        Node time = Node::Scalar("null");
        if (engine::DateTime::IsValidBinary(raw)) {
            const engine::CalendarFields f = engine::DateTime::FromBinary(raw).Fields();
            char buf[40];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", f.year, f.month, f.day, f.hour,
                          f.minute, f.second, f.subsecondTicks);
            time = Node::Scalar(Quote(buf));
        }
        return Node::Object()
            .Add("time", std::move(time))
            .Add("kind", Node::Scalar(Quote(KindText(static_cast<unsigned>(raw >> 62)))))
            .Add("raw", Node::Scalar(Quote(Hex(raw, 16))));
    }

    Node Object(const nrbf::ClassObject& o, int id) {
        const ClassSchema* c = schema_.Find(o.class_name);
        if (!c) {
            if (error.empty()) error = "class " + o.class_name + " is not in the schema";
            return Node::Scalar("null");
        }
        if (IsEnum(*c)) {
            Node n = Node::Object();
            if (const Value* v = o.Find(kEnumMember); v && v->kind() == Value::Kind::Int32) {
                n.Add("value", Node::Scalar(std::to_string(v->as_int32())));
                std::string_view name = names_ ? names_(o.class_name, v->as_int32()) : std::string_view();
                if (!name.empty()) n.Add("name", Node::Scalar(Quote(name)));
            }
            return n;
        }
        Node n = WithId(Node::Object(), id);
        for (const auto& m : o.members) n.Add(m.name, Render(m.value));
        return n;
    }

    const nrbf::Schema& schema_;
    const EnumNamer& names_;
    std::unordered_map<const void*, int> uses_;
    std::unordered_map<const void*, int> ids_;
    int next_id_ = 1;
};

// ---------------------------------------------------------------------------------------------
// Input: the JSON tree back to a graph, typed by the schema.

class Builder {
public:
    Builder(const nrbf::Schema& schema, const ParseLimits& limits) : schema_(schema), lim_(limits) {}

    bool Root(const json::Value& j, const ClassSchema& c, nrbf::ObjectRef& out) {
        if (j.type() != json::Type::Object) return Fail("root", "expected an object, found " + Found(j));
        Value v;
        if (!ClassValue(j, c, "root", v)) return false;
        out = v.as_object();
        return true;
    }

    static std::string Found(const json::Value& j) {
        switch (j.type()) {
            case json::Type::Number: return "the number " + ShortestDouble(j.AsNumber());
            case json::Type::String: return "a string";
            case json::Type::Bool: return j.AsBool() ? "true" : "false";
            case json::Type::Null: return "null";
            case json::Type::Array: return "an array";
            case json::Type::Object: return "an object";
        }
        return "a value";
    }

    bool Fail(const std::string& path, std::string msg) {
        if (error.empty()) error = path + ": " + std::move(msg);
        return false;
    }

    std::string error;

private:
    // Checks the keys of a JSON object against the allowed ones.
    bool Keys(const json::Value& j, std::initializer_list<std::string_view> allowed, const std::string& path) {
        for (const std::string& k : j.Keys()) {
            bool ok = false;
            for (std::string_view a : allowed) ok = ok || k == a;
            if (!ok) return Fail(path, "unexpected key \"" + k + "\"");
        }
        return true;
    }

    bool Whole(const json::Value& j, double lo, double hi, const std::string& path, std::int64_t& out) {
        if (j.type() != json::Type::Number) return Fail(path, "expected a whole number, found " + Found(j));
        const double d = j.AsNumber();
        if (d != std::trunc(d)) return Fail(path, "expected a whole number, found " + ShortestDouble(d));
        if (d < lo || d > hi)
            return Fail(path, ShortestDouble(d) + " is out of range " + ShortestDouble(lo) + ".." + ShortestDouble(hi));
        out = static_cast<std::int64_t>(d);
        return true;
    }

    bool HexBits(const json::Value* j, int maxDigits, const std::string& path, std::uint64_t& out) {
        if (!j) return Fail(path, "missing");
        if (j->type() != json::Type::String) return Fail(path, "expected a hex string, found " + Found(*j));
        std::string_view s = j->AsString();
        const bool prefixed = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
        if (!prefixed || s.size() - 2 > static_cast<std::size_t>(maxDigits))
            return Fail(path, "expected \"0x\" and 1 to " + std::to_string(maxDigits) + " hex digits");
        auto [ptr, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), out, 16);
        if (ec != std::errc() || ptr != s.data() + s.size()) return Fail(path, "\"" + std::string(s) + "\" is not hex");
        return true;
    }

    bool Primitive(const json::Value& j, PrimitiveType p, const std::string& path, Value& out) {
        switch (p) {
            case PrimitiveType::Boolean:
                if (j.type() != json::Type::Bool) return Fail(path, "expected true or false, found " + Found(j));
                out = Value::Boolean(j.AsBool());
                return true;
            case PrimitiveType::Int32: {
                std::int64_t i = 0;
                if (!Whole(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), path, i))
                    return false;
                out = Value::Int32(static_cast<std::int32_t>(i));
                return true;
            }
            case PrimitiveType::Single: {
                if (j.type() == json::Type::Number) {
                    const double d = j.AsNumber();
                    // Past the largest float by less than half a step still rounds to it (the
                    // shortest text of the largest float reads as such a double).
                    constexpr float kMax = std::numeric_limits<float>::max();
                    constexpr double kRoundsToMax = 0x1p128 - 0x1p103;
                    if (std::fabs(d) >= kRoundsToMax) return Fail(path, ShortestDouble(d) + " is beyond the float range");
                    const float f = std::fabs(d) <= kMax ? static_cast<float>(d) : std::signbit(d) ? -kMax : kMax;
                    out = Value::Single(f);
                    return true;
                }
                if (j.type() != json::Type::Object) return Fail(path, "expected a number or {\"bits\": ...}, found " + Found(j));
                if (!Keys(j, {"bits", "text"}, path)) return false;
                std::uint64_t bits = 0;
                if (!HexBits(j.Find("bits"), 8, path + ".bits", bits)) return false;
                out = Value::SingleRaw(static_cast<std::uint32_t>(bits));
                return true;
            }
            case PrimitiveType::DateTime: {
                if (j.type() != json::Type::Object) return Fail(path, "expected {\"raw\": ...}, found " + Found(j));
                if (!Keys(j, {"time", "kind", "raw"}, path)) return false;
                std::uint64_t raw = 0;
                if (!HexBits(j.Find("raw"), 16, path + ".raw", raw)) return false;
                if (!engine::DateTime::IsValidBinary(raw))
                    return Fail(path + ".raw", Hex(raw, 16) + " holds ticks past 9999-12-31");
                out = Value::DateTime(raw);
                return true;
            }
            default: return Fail(path, "unsupported primitive type");
        }
    }

    // {"$ref": n}: the instance defined earlier under id n.
    bool Reference(const json::Value& j, const std::string& path, Value& out) {
        if (j.Keys().size() != 1) return Fail(path, "a {\"$ref\": n} takes no other key");
        std::int64_t id = 0;
        if (!Whole(*j.Find("$ref"), 1, std::numeric_limits<std::int32_t>::max(), path + ".$ref", id)) return false;
        auto it = ids_.find(id);
        if (it == ids_.end()) return Fail(path, "id " + std::to_string(id) + " is not defined before this place");
        if (building_.count(id)) return Fail(path, "id " + std::to_string(id) + " refers to an object that contains it");
        out = it->second;
        return true;
    }

    // The "$id" key of a definition, or 0 when there is none.
    bool Define(const json::Value& j, const std::string& path, std::int64_t& id) {
        id = 0;
        const json::Value* v = j.Find("$id");
        if (!v) return true;
        if (!Whole(*v, 1, std::numeric_limits<std::int32_t>::max(), path + ".$id", id)) return false;
        if (ids_.count(id)) return Fail(path, "id " + std::to_string(id) + " is defined twice");
        return true;
    }

    bool Slots(std::size_t n, const std::string& path) {
        if (n > lim_.maxArray) return Fail(path, std::to_string(n) + " slots are more than the " + std::to_string(lim_.maxArray) + " allowed");
        slots_ += n;
        if (slots_ > lim_.maxArray * 4) return Fail(path, "too many array slots in all");
        return true;
    }

    bool Member(const json::Value& j, const MemberType& t, const std::string& path, Value& out) {
        switch (t.kind) {
            case BinaryType::Primitive: return Primitive(j, t.primitive, path, out);
            case BinaryType::String: return String(j, path, out);
            case BinaryType::PrimitiveArray: return PrimitiveArray(j, t.primitive, path, out);
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                if (std::string_view elem = t.ArrayElement(); !elem.empty()) return ObjectArray(j, elem, path, out);
                const ClassSchema* c = schema_.Find(t.class_name);
                if (!c) return Fail(path, "class " + t.class_name + " is not in the schema");
                return ClassValue(j, *c, path, out);
            }
            default: return Fail(path, "unsupported member type");
        }
    }

    bool String(const json::Value& j, const std::string& path, Value& out) {
        switch (j.type()) {
            case json::Type::Null: out = Value(); return true;
            case json::Type::String: out = Value::NewString(j.AsString()); return true;
            case json::Type::Object: break;
            default: return Fail(path, "expected a string or null, found " + Found(j));
        }
        if (j.Find("$ref")) {
            if (!Reference(j, path, out)) return false;
            return out.kind() == Value::Kind::String ? true : Fail(path, "the id does not name a string");
        }
        if (!Keys(j, {"$id", "string"}, path)) return false;
        std::int64_t id = 0;
        if (!Define(j, path, id)) return false;
        const json::Value* s = j.Find("string");
        if (!s || s->type() != json::Type::String) return Fail(path, "expected {\"$id\": n, \"string\": \"...\"}");
        out = Value::NewString(s->AsString());
        if (id) ids_.emplace(id, out);
        return true;
    }

    bool PrimitiveArray(const json::Value& j, PrimitiveType p, const std::string& path, Value& out) {
        if (j.type() == json::Type::Null) {
            out = Value();
            return true;
        }
        const json::Value* items = &j;
        std::int64_t id = 0;
        if (j.type() == json::Type::Object) {
            if (j.Find("$ref")) {
                if (!Reference(j, path, out)) return false;
                return out.kind() == Value::Kind::PrimitiveArray && out.as_primitive_array()->type == p
                           ? true : Fail(path, "the id does not name an array of this type");
            }
            if (!Keys(j, {"$id", "items"}, path) || !Define(j, path, id)) return false;
            items = j.Find("items");
            if (!items) return Fail(path, "missing \"items\"");
        }
        if (items->type() != json::Type::Array) return Fail(path, "expected an array or null, found " + Found(*items));
        if (!Slots(items->Items().size(), path)) return false;
        auto a = std::make_shared<nrbf::PrimitiveArray>();
        a->type = p;
        a->values.resize(items->Items().size());
        for (std::size_t i = 0; i < a->values.size(); ++i)
            if (!Primitive(items->Items()[i], p, path + "[" + std::to_string(i) + "]", a->values[i])) return false;
        out = Value::Array(std::move(a));
        if (id) ids_.emplace(id, out);
        return true;
    }

    bool ObjectArray(const json::Value& j, std::string_view elementClass, const std::string& path, Value& out) {
        if (j.type() == json::Type::Null) {
            out = Value();
            return true;
        }
        if (j.type() != json::Type::Object) return Fail(path, "expected {\"length\": n, \"items\": [...]} or null, found " + Found(j));
        const ClassSchema* elem = schema_.Find(elementClass);
        if (!elem) return Fail(path, "class " + std::string(elementClass) + " is not in the schema");
        if (j.Find("$ref")) {
            if (!Reference(j, path, out)) return false;
            return out.kind() == Value::Kind::ObjectArray && out.as_object_array()->element_class == elem->name
                       ? true : Fail(path, "the id does not name an array of " + elem->name);
        }
        if (!Keys(j, {"$id", "length", "items"}, path)) return false;
        std::int64_t id = 0;
        if (!Define(j, path, id)) return false;
        const json::Value* length = j.Find("length");
        const json::Value* items = j.Find("items");
        if (!length) return Fail(path, "missing \"length\"");
        if (!items) return Fail(path, "missing \"items\"");
        std::int64_t n = 0;
        if (!Whole(*length, 0, static_cast<double>(lim_.maxArray), path + ".length", n)) return false;
        if (items->type() != json::Type::Array) return Fail(path + ".items", "expected an array, found " + Found(*items));
        if (items->Items().size() > static_cast<std::size_t>(n))
            return Fail(path, std::to_string(items->Items().size()) + " items do not fit a length of " + std::to_string(n));
        if (!Slots(static_cast<std::size_t>(n), path)) return false;
        auto a = std::make_shared<nrbf::ObjectArray>();
        a->element_class = elem->name;
        a->element_library = elem->system ? std::string() : schema_.library();
        a->elements.resize(static_cast<std::size_t>(n));
        const Value self = Value::Array(a);
        if (id) {
            ids_.emplace(id, self);
            building_.insert(id);
        }
        for (std::size_t i = 0; i < items->Items().size(); ++i)
            if (!ClassValue(items->Items()[i], *elem, path + ".items[" + std::to_string(i) + "]", a->elements[i]))
                return false;
        building_.erase(id);
        out = self;
        return true;
    }

    bool ClassValue(const json::Value& j, const ClassSchema& c, const std::string& path, Value& out) {
        if (j.type() == json::Type::Null) {
            if (c.value_type) return Fail(path, c.name + " is a value and cannot be null");
            out = Value();
            return true;
        }
        if (j.type() != json::Type::Object) return Fail(path, "expected an object or null, found " + Found(j));
        if (IsEnum(c)) return Enum(j, c, path, out);
        std::int64_t id = 0;
        if (!c.value_type) {
            if (j.Find("$ref")) {
                if (!Reference(j, path, out)) return false;
                return out.kind() == Value::Kind::Object && out.as_object()->class_name == c.name
                           ? true : Fail(path, "the id does not name a " + c.name);
            }
            if (!Define(j, path, id)) return false;
        }
        auto o = std::make_shared<nrbf::ClassObject>(c.name, c.system ? std::string() : schema_.library());
        const Value self = Value::Object(o);
        if (id) {
            ids_.emplace(id, self);
            building_.insert(id);
        }
        // Fields are read in document order, so an id is defined before any later reference.
        std::vector<std::optional<Value>> fields(c.members.size());
        const auto& keys = j.Keys();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == "$id" && !c.value_type) continue;
            std::size_t m = 0;
            while (m < c.members.size() && c.members[m].name != keys[k]) ++m;
            if (m == c.members.size()) return Fail(path, "unexpected key \"" + keys[k] + "\": " + c.name + " has no such field");
            Value v;
            if (!Member(j.Items()[k], c.members[m].type, path + "." + keys[k], v)) return false;
            fields[m] = std::move(v);
        }
        for (std::size_t m = 0; m < c.members.size(); ++m) {
            if (fields[m]) {
                o->members.push_back(nrbf::Member{c.members[m].name, std::move(*fields[m])});
            } else if (!c.members[m].optional) {
                return Fail(path, "missing field \"" + c.members[m].name + "\"");
            }
        }
        building_.erase(id);
        out = self;
        return true;
    }

    bool Enum(const json::Value& j, const ClassSchema& c, const std::string& path, Value& out) {
        if (!Keys(j, {"value", "name"}, path)) return false;
        const json::Value* v = j.Find("value");
        if (!v) return Fail(path, "missing \"value\"");
        if (const json::Value* n = j.Find("name"); n && n->type() != json::Type::String)
            return Fail(path + ".name", "expected a string, found " + Found(*n));
        Value i;
        if (!Primitive(*v, PrimitiveType::Int32, path + ".value", i)) return false;
        out = Value::Object(nrbf::MakeObject(c.name, c.system ? std::string() : schema_.library(),
                                             {nrbf::Member{std::string(kEnumMember), i}}));
        return true;
    }

    const nrbf::Schema& schema_;
    const ParseLimits& lim_;
    std::unordered_map<std::int64_t, Value> ids_;
    std::unordered_set<std::int64_t> building_;
    std::size_t slots_ = 0;
};

}  // namespace

engine::Result<std::string> ToJson(const Document& doc, const nrbf::Schema& schema, const EnumNamer& names) {
    if (!doc.root) return engine::Error{"the root is null"};
    Renderer r(schema, names);
    const Value root = Value::Object(doc.root);
    r.Count(root);
    Node top = Node::Object();
    top.Add("record", Node::Scalar(Quote(doc.record)));
    top.Add("class", Node::Scalar(Quote(doc.className)));
    top.Add("root", r.Render(root));
    if (!r.error.empty()) return engine::Error{r.error};
    std::string out;
    Print(top, 0, 0, out);
    out += '\n';
    return out;
}

engine::Result<Document> FromJson(std::string_view text, const nrbf::Schema& schema, const HeaderCheck& check,
                                  const ParseLimits& limits) {
    json::Limits jl;
    jl.maxBytes = limits.maxBytes;
    jl.maxDepth = 256;
    json::ParseResult parsed = json::Parse(text, jl);
    if (!parsed) return engine::Error{"bad JSON: " + parsed.error.ToString()};
    const json::Value& top = *parsed.value;
    Builder b(schema, limits);
    if (top.type() != json::Type::Object)
        return engine::Error{"expected an object with \"record\", \"class\" and \"root\", found " + Builder::Found(top)};
    for (const std::string& k : top.Keys())
        if (k != "record" && k != "class" && k != "root") return engine::Error{"unexpected key \"" + k + "\" at the top"};
    Document doc;
    for (auto [key, dest] : {std::pair{"record", &doc.record}, std::pair{"class", &doc.className}}) {
        const json::Value* v = top.Find(key);
        if (!v) return engine::Error{std::string("missing \"") + key + "\""};
        if (v->type() != json::Type::String)
            return engine::Error{std::string(key) + ": expected a string, found " + Builder::Found(*v)};
        *dest = v->AsString();
    }
    if (check) {
        if (std::string e = check(doc.record, doc.className); !e.empty()) return engine::Error{e};
    }
    const ClassSchema* c = schema.Find(doc.className);
    if (!c || c->value_type) return engine::Error{"class: " + doc.className + " is not a record class"};
    const json::Value* root = top.Find("root");
    if (!root) return engine::Error{"missing \"root\""};
    if (!b.Root(*root, *c, doc.root)) return engine::Error{b.error};
    return doc;
}

}  // namespace brindlewick::savejson
