/*
 * Converts a graph of nrbf values to a JSON tree and rebuilds the graph from such a tree. On the
 * way out the Renderer walks the graph twice: Count tallies how often an instance is reached, and
 * Render uses the tallies to choose between plain output, a "$id" and a "$ref". On the way in the
 * Builder descends JSON and schema side by side, so a value's type comes from the schema and not
 * from the shape of the JSON. Ids are entered in document order, and a failure stores its message
 * once while false travels back up the calls.
 */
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

#include <nlohmann/json.hpp>

#include "engine/json.hpp"
#include "engine/platform/clock.hpp"

namespace brindlewick::savejson {

namespace {

using nrbf::BinaryType;
using nrbf::ClassSchema;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;
using Json = engine::json::Value;

// The one member of an enum object. IsEnum, Renderer::Object and Builder::Enum have to agree on
// it.
constexpr std::string_view kEnumMember = "value__";

// The member named key of an object, or nullptr.
const Json* Find(const Json& j, std::string_view key) {
    // Lets callers ask any JSON value for a key: a number or an array just has none.
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    // The pointer leads into j itself, so it is good only while that tree lives unchanged.
    return it == j.end() ? nullptr : &*it;
}

// Goes by shape: a value type whose single member is an Int32 with the enum name. A value type
// with two members, such as a key and value pair, fails the size test and is handled as a plain
// object without identity.
bool IsEnum(const ClassSchema& c) {
    return c.valueType && c.members.size() == 1 && c.members[0].name == kEnumMember &&
           c.members[0].type == MemberType::Int32();
}

// digits is a minimum width filled with zeros: Hex(0x1F, 8) gives "0x0000001F". The longest result
// is 2 + 16 characters and the closing zero, which fits the buffer.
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
    // The bound limits the plain form to 17 digits and a sign, well inside the buffer. It also
    // sends NaN and the infinities to the general form, since neither is below 1e17.
    const bool whole = std::fabs(d) < 1e17 && d == std::trunc(d);
    auto r = whole ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

const char* KindText(unsigned kind) {
    static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "LocalRepeatedHour"};
    // The mask keeps the index inside the four names whatever the caller passes.
    return kKinds[kind & 3u];
}

// ---------------------------------------------------------------------------------------------
// Output: the graph as a JSON tree, printed by the library.

class Renderer {
public:
    // Both arguments are held by reference and must outlive the renderer. Count has to run on the
    // same root before Render: without the tallies no instance gets an id, shared ones are written
    // out again at each place, and a cycle would never end.
    Renderer(const nrbf::Schema& schema, const EnumNamer& names) : schema_(schema), names_(names) {}

    // Marks every instance reached more than once, so its first place can carry an id.
    void Count(const Value& v) {
        if (const void* id = Identity(v)) {
            // The old tally decides. At 0 this is the first visit and the walk goes on into the
            // children; after that only the number grows. This ends cycles, and it keeps the
            // children of a shared array from looking shared themselves.
            if (uses_[id]++ > 0) return;
        }
        switch (v.kind()) {
            case Value::Kind::Object:
                for (const auto& m : v.AsObject()->members) Count(m.value);
                break;
            case Value::Kind::ObjectArray:
                for (const auto& e : v.AsObjectArray()->elements) Count(e);
                break;
            // Strings and primitive arrays were tallied above and have no children to visit.
            default: break;
        }
    }

    Json Render(const Value& v) {
        int id = 0;
        if (const void* key = Identity(v); key && uses_[key] > 1) {
            // A later visit stops here and writes only the number, whatever the kind of the
            // instance.
            if (auto it = ids_.find(key); it != ids_.end()) return Json{{"$ref", it->second}};
            id = nextId_++;
            // Entered before the children are rendered, so a path leading back to this instance
            // finds the id and ends in a "$ref". For an instance used once, id stays 0, which
            // means "no id" in the cases below.
            ids_.emplace(key, id);
        }
        switch (v.kind()) {
            case Value::Kind::Null: return nullptr;
            case Value::Kind::Boolean: return v.AsBool();
            case Value::Kind::Int32: return v.AsInt32();
            case Value::Kind::Single: return Single(v.AsSingle().bits);
            case Value::Kind::DateTime: return Time(v.AsDateTime().raw);
            case Value::Kind::String: {
                // A bare JSON string has no room for an id, so only a shared string takes the
                // object form. Primitive arrays follow the same pattern below.
                if (!id) return *v.AsString();
                Json s = WithId(id);
                s["string"] = *v.AsString();
                return s;
            }
            case Value::Kind::PrimitiveArray: {
                Json items = Json::array();
                for (const Value& e : v.AsPrimitiveArray()->values) items.push_back(Render(e));
                if (!id) return items;
                Json a = WithId(id);
                a["items"] = std::move(items);
                return a;
            }
            case Value::Kind::ObjectArray: {
                const auto& slots = v.AsObjectArray()->elements;
                // Only nulls at the end are cut; one between objects stays, or the later items
                // would move to other slots. Slots A, null, B, null give "length" 4 and the three
                // items A, null, B.
                std::size_t listed = slots.size();
                while (listed > 0 && slots[listed - 1].IsNull()) --listed;
                Json items = Json::array();
                for (std::size_t i = 0; i < listed; ++i) items.push_back(Render(slots[i]));
                Json a = WithId(id);
                a["length"] = slots.size();
                a["items"] = std::move(items);
                return a;
            }
            case Value::Kind::Object: return Object(*v.AsObject(), id);
        }
        return nullptr;
    }

    // The first class the schema lacks. Rendering goes on with null in its place, so the tree must
    // not be used before this has been looked at.
    std::string error;

private:
    // Objects of a value type get no key and are therefore written in full at each place, even
    // when two places hold the same instance. A class the schema lacks passes through here and is
    // reported by Object.
    const void* Identity(const Value& v) const {
        if (v.kind() == Value::Kind::Object) {
            const ClassSchema* c = schema_.Find(v.AsObject()->className);
            if (c && c->valueType) return nullptr;
        }
        return v.Identity();
    }

    // An object that opens with its "$id" when it has one.
    static Json WithId(int id) {
        Json j = Json::object();
        if (id) j["$id"] = id;
        return j;
    }

    // Works from the bits because JSON numbers have no NaN or infinity. A plain number is returned
    // only when it is proven to lead back to the same bits.
    static Json Single(std::uint32_t bits) {
        const float f = std::bit_cast<float>(bits);
        std::string text;
        if (std::isnan(f)) {
            text = "NaN";
        } else if (std::isinf(f)) {
            text = f > 0 ? "Infinity" : "-Infinity";
        } else if (f == 0 && std::signbit(f)) {
            // Negative zero compares equal to 0, so the sign bit has to be asked for separately.
            text = "-0";
        } else {
            // The double nearest the float's shortest text prints as that text, and must come
            // back through the JSON reader (a double) to the same bits.
            text = ShortestFloat(f);
            // For 0.1f the text is "0.1" and d is the double 0.1, which narrows to the same float
            // and prints as 0.1. Widening the float directly would print 0.10000000149011612.
            double d = 0;
            std::from_chars(text.data(), text.data() + text.size(), d);
            if (std::bit_cast<std::uint32_t>(static_cast<float>(d)) == bits) return d;
        }
        // Reached by the special values and by a number that failed the comparison above. Negative
        // zero becomes "0x80000000" with the text "-0"; the Builder reads only the bits.
        return Json{{"bits", Hex(bits, 8)}, {"text", text}};
    }

    static Json Time(std::uint64_t raw) {
        Json time = nullptr;
        // Calendar fields are taken only from a valid value. For others "time" stays null, while
        // "raw" still shows all 64 bits.
        if (engine::DateTime::IsValidBinary(raw)) {
            const engine::CalendarFields f = engine::DateTime::FromBinary(raw).Fields();
            char buf[40];
            // A tick is 100 nanoseconds, so a second has 10,000,000 of them and the fraction needs
            // seven digits with leading zeros: 42 ticks print as ".0000042".
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", f.year, f.month, f.day, f.hour,
                          f.minute, f.second, f.subsecondTicks);
            time = buf;
        }
        // The kind is in the top two bits. 0x88DC451F9DAA0007 starts with the hex digit 8, binary
        // 1000, so the shift leaves 2 and the text is "Local".
        return Json{{"time", std::move(time)}, {"kind", KindText(static_cast<unsigned>(raw >> 62))}, {"raw", Hex(raw, 16)}};
    }

    Json Object(const nrbf::ClassObject& o, int id) {
        const ClassSchema* c = schema_.Find(o.className);
        if (!c) {
            if (error.empty()) error = "class " + o.className + " is not in the schema";
            return nullptr;
        }
        // An enum is a value type, so Identity gave it no key and id is 0 here; nothing is lost by
        // leaving it out.
        if (IsEnum(*c)) {
            Json n = Json::object();
            if (const Value* v = o.Find(kEnumMember); v && v->kind() == Value::Kind::Int32) {
                n["value"] = v->AsInt32();
                // names_ may be an empty function, and calling one throws, hence the test. An
                // empty answer leaves "name" out.
                std::string_view name = names_ ? names_(o.className, v->AsInt32()) : std::string_view();
                if (!name.empty()) n["name"] = name;
            }
            return n;
        }
        Json n = WithId(id);
        // Takes the members the object has, in its own order. A null member is written as null,
        // whereas a member the object does not carry leaves no key at all.
        for (const auto& m : o.members) n[m.name] = Render(m.value);
        return n;
    }

    const nrbf::Schema& schema_;
    const EnumNamer& names_;
    // Visits per instance, keyed by address. The graph must stay alive and unchanged between Count
    // and Render, or the addresses would no longer match.
    std::unordered_map<const void*, int> uses_;
    // Ids given so far; only instances with more than one visit get an entry.
    std::unordered_map<const void*, int> ids_;
    // Starts at 1 because 0 stands for "no id"; the Builder refuses ids below 1 as well.
    int nextId_ = 1;
};

// ---------------------------------------------------------------------------------------------
// Input: the JSON tree back to a graph, typed by the schema.

class Builder {
public:
    // Keeps references to both arguments. Ids and the slot total add up over the builder's life,
    // so one builder serves one document.
    Builder(const nrbf::Schema& schema, const ParseLimits& limits) : schema_(schema), lim_(limits) {}

    bool Root(const Json& j, const ClassSchema& c, nrbf::ObjectRef& out) {
        // ClassValue takes null for a reference class, but a document needs a root, so null is
        // turned away here. out is set only on success.
        if (!j.is_object()) return Fail("root", "expected an object, found " + Found(j));
        Value v;
        if (!ClassValue(j, c, "root", v)) return false;
        out = v.AsObject();
        return true;
    }

    // Describes a value for an error message. Numbers and booleans are shown, but of a string only
    // its type, which keeps long or many-line text out of the message.
    static std::string Found(const Json& j) {
        if (j.is_number()) return "the number " + ShortestDouble(j.get<double>());
        if (j.is_string()) return "a string";
        if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
        if (j.is_null()) return "null";
        if (j.is_array()) return "an array";
        if (j.is_object()) return "an object";
        return "a value";
    }

    // Returns false in every case, so a check can report and give up in one statement. An earlier
    // message is never replaced, so the first failure is the one the user sees.
    bool Fail(const std::string& path, std::string msg) {
        if (error.empty()) error = path + ": " + std::move(msg);
        return false;
    }

    std::string error;

private:
    // Checks the keys of a JSON object against the allowed ones.
    bool Keys(const Json& j, std::initializer_list<std::string_view> allowed, const std::string& path) {
        // Refuses only unknown keys; whether a key is missing is for the caller to find out. The
        // callers make sure first that j is an object.
        for (const auto& [k, value] : j.items()) {
            bool ok = false;
            for (std::string_view a : allowed) ok = ok || k == a;
            if (!ok) return Fail(path, "unexpected key \"" + k + "\"");
        }
        return true;
    }

    // Judges the value, not the spelling: 42, 42.0 and 4.2e1 all give 42, and 1.5 fails. The
    // bounds have to be exact as doubles, which the 32-bit limits are.
    bool Whole(const Json& j, double lo, double hi, const std::string& path, std::int64_t& out) {
        if (!j.is_number()) return Fail(path, "expected a whole number, found " + Found(j));
        const double d = j.get<double>();
        if (d != std::trunc(d)) return Fail(path, "expected a whole number, found " + ShortestDouble(d));
        // Must come before the cast below, because converting a double that does not fit the
        // integer type is undefined.
        if (d < lo || d > hi)
            return Fail(path, ShortestDouble(d) + " is out of range " + ShortestDouble(lo) + ".." + ShortestDouble(hi));
        out = static_cast<std::int64_t>(d);
        return true;
    }

    // Takes the pointer as Find returned it, so an absent key is reported as missing.
    bool HexBits(const Json* j, int maxDigits, const std::string& path, std::uint64_t& out) {
        if (!j) return Fail(path, "missing");
        if (!j->is_string()) return Fail(path, "expected a hex string, found " + Found(*j));
        std::string_view s = j->get_ref<const std::string&>();
        // More than two characters means that "0x" alone, without a digit, is refused.
        const bool prefixed = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
        // Leading zeros count too: with a limit of 8, "0x1" passes and "0x000000001" does not. As
        // callers allow 16 digits at most, the number cannot overflow 64 bits.
        if (!prefixed || s.size() - 2 > static_cast<std::size_t>(maxDigits))
            return Fail(path, "expected \"0x\" and 1 to " + std::to_string(maxDigits) + " hex digits");
        auto [ptr, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), out, 16);
        // from_chars stops quietly at the first character that is no digit, so "0x12G4" would pass
        // as 0x12 without the comparison of ptr.
        if (ec != std::errc() || ptr != s.data() + s.size()) return Fail(path, "\"" + std::string(s) + "\" is not hex");
        return true;
    }

    // Serves fields, array elements and the number inside an enum alike; path serves only the
    // messages.
    bool Primitive(const Json& j, PrimitiveType p, const std::string& path, Value& out) {
        switch (p) {
            case PrimitiveType::Boolean:
                if (!j.is_boolean()) return Fail(path, "expected true or false, found " + Found(j));
                out = Value::Boolean(j.get<bool>());
                return true;
            case PrimitiveType::Int32: {
                std::int64_t i = 0;
                if (!Whole(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), path, i))
                    return false;
                out = Value::Int32(static_cast<std::int32_t>(i));
                return true;
            }
            case PrimitiveType::Single: {
                if (j.is_number()) {
                    const double d = j.get<double>();
                    // Past the largest float by less than half a step still rounds to it (the
                    // shortest text of the largest float reads as such a double).
                    constexpr float kMax = std::numeric_limits<float>::max();
                    // The largest float is 2^128 - 2^104 and floats there are 2^104 apart, so this
                    // is the point half a step above it. The text 3.4028235e+38 reads slightly
                    // above the largest float but below this point, and so becomes the largest
                    // float.
                    constexpr double kRoundsToMax = 0x1p128 - 0x1p103;
                    if (std::fabs(d) >= kRoundsToMax) return Fail(path, ShortestDouble(d) + " is beyond the float range");
                    // The narrow band above kMax is set by hand, with the sign kept, rather than
                    // left to a cast from outside the float range.
                    const float f = std::fabs(d) <= kMax ? static_cast<float>(d) : std::signbit(d) ? -kMax : kMax;
                    out = Value::Single(f);
                    return true;
                }
                if (!j.is_object()) return Fail(path, "expected a number or {\"bits\": ...}, found " + Found(j));
                // "text" is let through so that printed output can be read again, but nothing
                // compares it with "bits".
                if (!Keys(j, {"bits", "text"}, path)) return false;
                std::uint64_t bits = 0;
                if (!HexBits(Find(j, "bits"), 8, path + ".bits", bits)) return false;
                // The pattern goes in as an integer, without passing through a float.
                out = Value::SingleRaw(static_cast<std::uint32_t>(bits));
                return true;
            }
            case PrimitiveType::DateTime: {
                if (!j.is_object()) return Fail(path, "expected {\"raw\": ...}, found " + Found(j));
                // "time" and "kind" are accepted and then ignored: changing "time" alone changes
                // nothing in the result.
                if (!Keys(j, {"time", "kind", "raw"}, path)) return false;
                std::uint64_t raw = 0;
                if (!HexBits(Find(j, "raw"), 16, path + ".raw", raw)) return false;
                if (!engine::DateTime::IsValidBinary(raw))
                    return Fail(path + ".raw", Hex(raw, 16) + " holds ticks past 9999-12-31");
                out = Value::DateTime(raw);
                return true;
            }
            default: return Fail(path, "unsupported primitive type");
        }
    }

    // {"$ref": n}: the instance defined earlier under id n.
    bool Reference(const Json& j, const std::string& path, Value& out) {
        // The caller has already found "$ref", which is why the result of Find is used below
        // without a test. The caller must also check the kind of the result, since an id may name
        // a string, an array or an object.
        if (j.size() != 1) return Fail(path, "a {\"$ref\": n} takes no other key");
        std::int64_t id = 0;
        if (!Whole(*Find(j, "$ref"), 1, std::numeric_limits<std::int32_t>::max(), path + ".$ref", id)) return false;
        auto it = ids_.find(id);
        if (it == ids_.end()) return Fail(path, "id " + std::to_string(id) + " is not defined before this place");
        // Unfinished containers are in ids_ too, so this case gets its own message instead of "not
        // defined". Cycles are refused here, although the Renderer can print them.
        if (building_.count(id)) return Fail(path, "id " + std::to_string(id) + " refers to an object that contains it");
        out = it->second;
        return true;
    }

    // The "$id" key of a definition, or 0 when there is none.
    bool Define(const Json& j, const std::string& path, std::int64_t& id) {
        // Only reads and checks the number; the caller enters it into ids_ once there is a value
        // to store. Since valid ids start at 1, 0 is free to mean "none".
        id = 0;
        const Json* v = Find(j, "$id");
        if (!v) return true;
        if (!Whole(*v, 1, std::numeric_limits<std::int32_t>::max(), path + ".$id", id)) return false;
        if (ids_.count(id)) return Fail(path, "id " + std::to_string(id) + " is defined twice");
        return true;
    }

    // Has to be called before the array is allocated, because a few characters such as {"length":
    // 65536, "items": []} can ask for a lot of memory. With the default limit the total is 4 *
    // 65536 = 262144 slots, so a fifth array of full length fails.
    bool Slots(std::size_t n, const std::string& path) {
        if (n > lim_.maxArray) return Fail(path, std::to_string(n) + " slots are more than the " + std::to_string(lim_.maxArray) + " allowed");
        slots_ += n;
        if (slots_ > lim_.maxArray * 4) return Fail(path, "too many array slots in all");
        return true;
    }

    // The schema type alone picks the reader, and the JSON then has to fit it.
    bool Member(const Json& j, const MemberType& t, const std::string& path, Value& out) {
        switch (t.kind) {
            case BinaryType::Primitive: return Primitive(j, t.primitive, path, out);
            case BinaryType::String: return String(j, path, out);
            case BinaryType::PrimitiveArray: return PrimitiveArray(j, t.primitive, path, out);
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                // Object arrays share these two kinds with plain classes. A non-empty element name
                // tells them apart, so it is asked for before the class lookup.
                if (std::string_view elem = t.ArrayElement(); !elem.empty()) return ObjectArray(j, elem, path, out);
                const ClassSchema* c = schema_.Find(t.className);
                if (!c) return Fail(path, "class " + t.className + " is not in the schema");
                return ClassValue(j, *c, path, out);
            }
            default: return Fail(path, "unsupported member type");
        }
    }

    bool String(const Json& j, const std::string& path, Value& out) {
        if (j.is_null()) {
            out = Value();
            return true;
        }
        if (j.is_string()) {
            out = Value::NewString(j.get_ref<const std::string&>());
            return true;
        }
        if (!j.is_object()) return Fail(path, "expected a string or null, found " + Found(j));
        // Tested before Keys, whose list does not contain "$ref" and would refuse it.
        if (Find(j, "$ref")) {
            if (!Reference(j, path, out)) return false;
            // An id may belong to an array or an object; without this test one could end up in a
            // string field.
            return out.kind() == Value::Kind::String ? true : Fail(path, "the id does not name a string");
        }
        if (!Keys(j, {"$id", "string"}, path)) return false;
        std::int64_t id = 0;
        if (!Define(j, path, id)) return false;
        const Json* s = Find(j, "string");
        if (!s || !s->is_string()) return Fail(path, "expected {\"$id\": n, \"string\": \"...\"}");
        out = Value::NewString(s->get_ref<const std::string&>());
        // A string contains nothing that could refer back to it, so it is entered when complete
        // and needs no place in building_.
        if (id) ids_.emplace(id, out);
        return true;
    }

    bool PrimitiveArray(const Json& j, PrimitiveType p, const std::string& path, Value& out) {
        if (j.is_null()) {
            out = Value();
            return true;
        }
        // A bare array is its own item list; the object form below moves the pointer to its
        // "items". From there on both take the same path.
        const Json* items = &j;
        std::int64_t id = 0;
        if (j.is_object()) {
            if (Find(j, "$ref")) {
                if (!Reference(j, path, out)) return false;
                // The element type is compared as well, so an id of another primitive array cannot
                // fill this field.
                return out.kind() == Value::Kind::PrimitiveArray && out.AsPrimitiveArray()->type == p
                           ? true : Fail(path, "the id does not name an array of this type");
            }
            if (!Keys(j, {"$id", "items"}, path) || !Define(j, path, id)) return false;
            items = Find(j, "items");
            if (!items) return Fail(path, "missing \"items\"");
        }
        if (!items->is_array()) return Fail(path, "expected an array or null, found " + Found(*items));
        if (!Slots(items->size(), path)) return false;
        auto a = std::make_shared<nrbf::PrimitiveArray>();
        a->type = p;
        a->values.resize(items->size());
        for (std::size_t i = 0; i < a->values.size(); ++i)
            if (!Primitive((*items)[i], p, path + "[" + std::to_string(i) + "]", a->values[i])) return false;
        out = Value::Array(std::move(a));
        // The elements are primitives and hold no references, so entering the id after the loop is
        // early enough.
        if (id) ids_.emplace(id, out);
        return true;
    }

    bool ObjectArray(const Json& j, std::string_view elementClass, const std::string& path, Value& out) {
        if (j.is_null()) {
            out = Value();
            return true;
        }
        if (!j.is_object()) return Fail(path, "expected {\"length\": n, \"items\": [...]} or null, found " + Found(j));
        const ClassSchema* elem = schema_.Find(elementClass);
        if (!elem) return Fail(path, "class " + std::string(elementClass) + " is not in the schema");
        if (Find(j, "$ref")) {
            if (!Reference(j, path, out)) return false;
            // Comparing class names keeps an array of one class out of a field meant for another.
            return out.kind() == Value::Kind::ObjectArray && out.AsObjectArray()->elementClass == elem->name
                       ? true : Fail(path, "the id does not name an array of " + elem->name);
        }
        if (!Keys(j, {"$id", "length", "items"}, path)) return false;
        std::int64_t id = 0;
        if (!Define(j, path, id)) return false;
        const Json* length = Find(j, "length");
        const Json* items = Find(j, "items");
        if (!length) return Fail(path, "missing \"length\"");
        if (!items) return Fail(path, "missing \"items\"");
        std::int64_t n = 0;
        if (!Whole(*length, 0, static_cast<double>(lim_.maxArray), path + ".length", n)) return false;
        if (!items->is_array()) return Fail(path + ".items", "expected an array, found " + Found(*items));
        // Fewer items than "length" are fine: the slots past them keep the default null. A length
        // of 4 with three items leaves one null slot, and five items fail.
        if (items->size() > static_cast<std::size_t>(n))
            return Fail(path, std::to_string(items->size()) + " items do not fit a length of " + std::to_string(n));
        if (!Slots(static_cast<std::size_t>(n), path)) return false;
        auto a = std::make_shared<nrbf::ObjectArray>();
        a->elementClass = elem->name;
        // System classes carry no library name; the others get the schema's one. ClassValue and
        // Enum use the same rule.
        a->elementLibrary = elem->system ? std::string() : schema_.library();
        a->elements.resize(static_cast<std::size_t>(n));
        // self and a are the same array, so the elements filled in below show through self and
        // through each later reference.
        const Value self = Value::Array(a);
        if (id) {
            ids_.emplace(id, self);
            // Marked as unfinished while its items are read, so that an item referring to the
            // array is refused.
            building_.insert(id);
        }
        for (std::size_t i = 0; i < items->size(); ++i)
            if (!ClassValue((*items)[i], *elem, path + ".items[" + std::to_string(i) + "]", a->elements[i]))
                return false;
        // From here on later places may refer to the array. Without an id this erases 0, which is
        // never in the set.
        building_.erase(id);
        out = self;
        return true;
    }

    bool ClassValue(const Json& j, const ClassSchema& c, const std::string& path, Value& out) {
        if (j.is_null()) {
            // Only reference classes may be null; an enum or a pair has to be spelled out.
            if (c.valueType) return Fail(path, c.name + " is a value and cannot be null");
            out = Value();
            return true;
        }
        if (!j.is_object()) return Fail(path, "expected an object or null, found " + Found(j));
        if (IsEnum(c)) return Enum(j, c, path, out);
        std::int64_t id = 0;
        // Value types have no identity, so "$ref" and "$id" are not looked for. If one is present,
        // the field loop reports it as an unexpected key.
        if (!c.valueType) {
            if (Find(j, "$ref")) {
                if (!Reference(j, path, out)) return false;
                return out.kind() == Value::Kind::Object && out.AsObject()->className == c.name
                           ? true : Fail(path, "the id does not name a " + c.name);
            }
            if (!Define(j, path, id)) return false;
        }
        auto o = std::make_shared<nrbf::ClassObject>(c.name, c.system ? std::string() : schema_.library());
        const Value self = Value::Object(o);
        if (id) {
            ids_.emplace(id, self);
            // As with object arrays, the object is known by id but closed to references until all
            // its fields are read.
            building_.insert(id);
        }
        // Fields are read in document order, so an id is defined before any later reference.
        std::vector<std::optional<Value>> fields(c.members.size());
        // The loop follows the JSON, while fields is indexed by schema position. The two orders
        // may differ.
        for (const auto& [key, field] : j.items()) {
            if (key == "$id" && !c.valueType) continue;
            std::size_t m = 0;
            while (m < c.members.size() && c.members[m].name != key) ++m;
            if (m == c.members.size()) return Fail(path, "unexpected key \"" + key + "\": " + c.name + " has no such field");
            Value v;
            if (!Member(field, c.members[m].type, path + "." + key, v)) return false;
            fields[m] = std::move(v);
        }
        // Members are added in schema order however the JSON was arranged, so moving keys around
        // in the text does not change the object's layout.
        for (std::size_t m = 0; m < c.members.size(); ++m) {
            // The optional tells a field that was absent from one that was given as null. An
            // absent optional field is left out of the object, not stored as null.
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

    // Rebuilds the one-member object that IsEnum describes. "name" must be a string when present,
    // but it is not compared with "value", so changing only the name has no effect.
    bool Enum(const Json& j, const ClassSchema& c, const std::string& path, Value& out) {
        if (!Keys(j, {"value", "name"}, path)) return false;
        const Json* v = Find(j, "value");
        if (!v) return Fail(path, "missing \"value\"");
        if (const Json* n = Find(j, "name"); n && !n->is_string())
            return Fail(path + ".name", "expected a string, found " + Found(*n));
        Value i;
        // Reuses the Int32 branch, which brings the whole-number and range checks with it.
        if (!Primitive(*v, PrimitiveType::Int32, path + ".value", i)) return false;
        out = Value::Object(nrbf::MakeObject(c.name, c.system ? std::string() : schema_.library(),
                                             {nrbf::Member{std::string(kEnumMember), i}}));
        return true;
    }

    const nrbf::Schema& schema_;
    const ParseLimits& lim_;
    // Holds finished and unfinished instances; building_ lists the ids of the unfinished ones.
    std::unordered_map<std::int64_t, Value> ids_;
    std::unordered_set<std::int64_t> building_;
    // Running total over all arrays, kept for the second limit in Slots.
    std::size_t slots_ = 0;
};

}  // namespace

engine::Result<std::string> ToJson(const Document& doc, const nrbf::Schema& schema, const EnumNamer& names) {
    if (!doc.root) return engine::Error{"the root is null"};
    Renderer r(schema, names);
    const Value root = Value::Object(doc.root);
    // Needed before Render, which reads the tallies made here.
    r.Count(root);
    Json top = Json{{"record", doc.record}, {"class", doc.className}};
    top["root"] = r.Render(root);
    // Rendering does not stop at an unknown class, so the error is looked at before the tree is
    // printed.
    if (!r.error.empty()) return engine::Error{r.error};
    try {
        return top.dump(2) + '\n';
    } catch (const Json::type_error& e) {
        // Only a string that is not UTF-8, which the stream reader has refused already.
        return engine::Error{std::string("cannot print the document: ") + e.what()};
    }
}

engine::Result<Document> FromJson(std::string_view text, const nrbf::Schema& schema, const HeaderCheck& check,
                                const ParseLimits& limits) {
    engine::json::Limits jl;
    jl.maxBytes = limits.maxBytes;
    // The Builder calls itself once or more per level of nesting, so this bound on the JSON also
    // bounds its call depth.
    jl.maxDepth = 256;
    engine::Result<Json> parsed = engine::json::Parse(text, {}, jl);
    if (!parsed) return engine::Error{"bad JSON: " + parsed.error()};
    const Json& top = *parsed;
    Builder b(schema, limits);
    if (!top.is_object())
        return engine::Error{"expected an object with \"record\", \"class\" and \"root\", found " + Builder::Found(top)};
    // Keys are checked by hand at this level, where messages have no path to start with.
    for (const auto& [k, value] : top.items())
        if (k != "record" && k != "class" && k != "root") return engine::Error{"unexpected key \"" + k + "\" at the top"};
    Document doc;
    // Both header strings are filled before the check below sees them; the root is still
    // untouched.
    for (auto [key, dest] : {std::pair{"record", &doc.record}, std::pair{"class", &doc.className}}) {
        const Json* v = Find(top, key);
        if (!v) return engine::Error{std::string("missing \"") + key + "\""};
        if (!v->is_string())
            return engine::Error{std::string(key) + ": expected a string, found " + Builder::Found(*v)};
        *dest = v->get_ref<const std::string&>();
    }
    // Runs before the schema lookup, so a wrong record name is reported in the caller's words. An
    // empty function means no check.
    if (check) {
        if (std::string e = check(doc.record, doc.className); !e.empty()) return engine::Error{e};
    }
    const ClassSchema* c = schema.Find(doc.className);
    // The root has to be an object with identity, so an enum or a pair class is refused even
    // though the schema knows it.
    if (!c || c->valueType) return engine::Error{"class: " + doc.className + " is not a record class"};
    const Json* root = Find(top, "root");
    if (!root) return engine::Error{"missing \"root\""};
    if (!b.Root(*root, *c, doc.root)) return engine::Error{b.error};
    return doc;
}

}  // namespace brindlewick::savejson
