/*
 * Converts records to bytes and back through an intermediate graph of nrbf nodes. A runtime type
 * tag is first turned into a C++ type; then the Encoder walks the record's Members to build the
 * graph for nrbf::Write, or nrbf::Read produces a graph that the Decoder walks with the same
 * Members. Both sides map addresses to what they have already built, so sharing between fields
 * survives in either direction. An Encoder or Decoder serves a single call, because those
 * addresses mean something only while the source objects live. Each keeps its first error, which
 * must be checked once the walk ends.
 */
#include "game/core/save/codec.hpp"

#include <cstdio>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "game/core/save/schema.hpp"
#include "nrbf/collections.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace brindlewick {

namespace {

using nrbf::ClassObject;
using nrbf::ObjectRef;
using nrbf::Value;

// Built on the first call for each element type and kept for the life of the program, so the
// decoder can compare class names without assembling the string again.
template <class E>
const std::string& ListClass() {
    static const std::string kName = nrbf::ListTypeName(SaveSchema(), SaveClass<E>::kClass);
    return kName;
}

// Only the value class varies, since the keys are strings in every dictionary handled here.
template <class V>
const std::string& DictionaryClass() {
    static const std::string kName = nrbf::StringDictionaryTypeName(SaveSchema(), SaveClass<V>::kClass);
    return kName;
}

// ---------------------------------------------------------------------------------------------
// Records to the object model. Each Obj, NetString and bool[] instance becomes exactly one
// graph node, so the writer emits shared instances once and references them after.

class Encoder {
public:
    // Keeps a reference, so the schema must outlive the encoder.
    explicit Encoder(const nrbf::Schema& schema) : schema_(schema) {}

    // Empty while every part could be written.
    const std::string& error() const { return error_; }

    // Makes a new node on each call and does not look in objects_. Fields must therefore go
    // through Ref, or a shared record would be written as separate copies.
    template <class T>
    ObjectRef Record(const T& m) {
        auto o = nrbf::MakeObject(std::string(SaveClass<T>::kClass), schema_.library());
        MemberWriter w{*this, *o};
        SaveClass<T>::Members(w, m);
        return o;
    }

    // One graph node per instance: the first use builds it, every later one refers to it.
    template <class T>
    Value Ref(const Obj<T>& ref) {
        // Null needs no node, so it stays out of the map.
        if (!ref) return Value();
        auto [it, fresh] = objects_.try_emplace(ref.get());
        if (fresh) it->second = Node(*ref);
        return Value::Object(it->second);
    }
    // Ref calls Node for records and lists alike. For a NetList argument the overload below is
    // more specialized and wins; anything else lands here.
    template <class T>
    ObjectRef Node(const T& record) {
        return Record(record);
    }
    template <class E>
    ObjectRef Node(const NetList<Obj<E>>& list) {
        return List(list);
    }

    // Capacity and change counter go out with the items. Five Adds on an empty NetList, for
    // example, leave capacity 8 (0, then 4, then doubled) and version 5, and both are stored.
    template <class E>
    ObjectRef List(const NetList<Obj<E>>& list) {
        std::vector<Value> items;
        items.reserve(list.size());
        // Going through Ref keeps null elements null and repeated elements shared.
        for (const Obj<E>& e : list) items.push_back(Ref(e));
        return nrbf::MakeList(schema_, SaveClass<E>::kClass, std::move(items), list.capacity(), list.version());
    }

    // Entries yields the used slots in slot order, so history shows in the result: add a, b, c,
    // remove b, add d, and the order written is a, d, c.
    template <class V>
    ObjectRef Dictionary(const NetDictionary<Obj<V>>& d) {
        std::vector<nrbf::DictionaryEntry> entries;
        for (const auto* e : d.Entries()) {
            // No runtime dictionary holds a null key; a file with one could not be read back.
            if (e->key.IsNull()) {
                if (error_.empty()) error_ = "a dictionary key is null";
                // The entry is left out and the walk goes on; the incomplete dictionary is never
                // written, because EncodeAs checks error() before it calls Write.
                continue;
            }
            // The key passes through String, so a key that is the same instance as some member's
            // text shares its node.
            entries.push_back(nrbf::DictionaryEntry{String(e->key).AsString(), Ref(e->value)});
        }
        return nrbf::MakeStringDictionary(schema_, SaveClass<V>::kClass, std::move(entries),
                                          d.version(), d.hashSize());
    }

    // Looks up by instance and not by text. Merging equal strings would change which ones the file
    // records as shared.
    Value String(const NetString& s) {
        if (s.IsNull()) return Value();
        auto [it, fresh] = strings_.try_emplace(s.Identity());
        if (fresh) it->second = std::make_shared<const std::string>(s.str());
        return Value::String(it->second);
    }

    // Arrays follow the same once-per-instance rule as objects, in a map of their own because the
    // node type differs.
    Value Bools(const Obj<std::vector<bool>>& ref) {
        if (!ref) return Value();
        auto [it, fresh] = bools_.try_emplace(ref.get());
        if (fresh) {
            auto a = std::make_shared<nrbf::PrimitiveArray>();
            a->type = nrbf::PrimitiveType::Boolean;
            a->values.reserve(ref->size());
            for (bool b : *ref) a->values.push_back(Value::Boolean(b));
            it->second = std::move(a);
        }
        return Value::Array(it->second);
    }

    // Makes a fresh node each time and uses no map: an enum is a plain value with no identity to
    // preserve. An enumerator equal to 2 becomes an object whose value__ is 2.
    template <class E>
    Value Enum(std::string_view cls, E e) {
        return Value::Object(nrbf::MakeObject(std::string(cls), schema_.library(),
                                              {{"value__", Value::Int32(static_cast<std::int32_t>(e))}}));
    }

private:
    // The visitor that Members drives when encoding. Each call appends one member, so the
    // binding's call order is the node's member order.
    struct MemberWriter {
        Encoder& e;
        ClassObject& o;
        void Put(std::string_view name, Value v) { o.members.push_back(nrbf::Member{std::string(name), std::move(v)}); }
        void Int32(std::string_view n, std::int32_t x) { Put(n, Value::Int32(x)); }
        void Boolean(std::string_view n, bool x) { Put(n, Value::Boolean(x)); }
        void Single(std::string_view n, float x) { Put(n, Value::Single(x)); }
        // The type is qualified because the method's own name hides DateTime inside this struct.
        void DateTime(std::string_view n, const brindlewick::DateTime& x) { Put(n, Value::DateTime(x.ToBinary())); }
        void String(std::string_view n, const NetString& x) { Put(n, e.String(x)); }
        template <class E>
        void Enum(std::string_view n, std::string_view cls, E x) { Put(n, e.Enum(cls, x)); }
        template <class T>
        void Object(std::string_view n, const Obj<T>& x) { Put(n, e.Ref(x)); }
        void BoolArray(std::string_view n, const Obj<std::vector<bool>>& x) { Put(n, e.Bools(x)); }
        // Same body as Object: Ref accepts both, and Node's overloads separate lists from records.
        template <class E>
        void List(std::string_view n, const Obj<NetList<Obj<E>>>& x) { Put(n, e.Ref(x)); }
    };

    const nrbf::Schema& schema_;
    std::string error_;
    // Keys are raw addresses, so the record being encoded must stay alive and unchanged until the
    // walk is over.
    std::unordered_map<const void*, ObjectRef> objects_;
    std::unordered_map<const void*, nrbf::StringRef> strings_;
    std::unordered_map<const void*, nrbf::PrimitiveArrayRef> bools_;
};

// The root: a record's own class, or a list or dictionary of one.
template <class T>
ObjectRef EncodeRoot(Encoder& e, const T& record) {
    return e.Record(record);
}
template <class E>
ObjectRef EncodeRoot(Encoder& e, const NetList<Obj<E>>& list) {
    return e.List(list);
}
// Dictionaries are handled only at the root; the member visitors have no call for one.
template <class V>
ObjectRef EncodeRoot(Encoder& e, const NetDictionary<Obj<V>>& dictionary) {
    return e.Dictionary(dictionary);
}

// ---------------------------------------------------------------------------------------------
// The object model back to records. A graph node reached twice becomes one shared instance.
// The reader has already checked every class and member type against the schema; the checks
// here keep the binding safe on its own.

class Decoder {
public:
    // Success is judged by an empty message, so Fail must be given text.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps the first message, since later ones may just be consequences of it. It does not stop
    // the walk: callers return by themselves and the loops test ok().
    void Fail(std::string msg) {
        if (error_.empty()) error_ = std::move(msg);
    }

    // On a class mismatch m is left untouched. Otherwise members missing from the stream keep the
    // defaults m came with.
    template <class T>
    void Record(const ClassObject& o, T& m) {
        if (o.className != SaveClass<T>::kClass) {
            Fail("found " + o.className + " where " + std::string(SaveClass<T>::kClass) + " belongs");
            return;
        }
        // A new reader for each object, because its position counts within that object's members.
        MemberReader r{*this, o};
        SaveClass<T>::Members(r, m);
    }

    template <class T>
    void Ref(const Value& v, Obj<T>& out, std::string_view where) {
        if (v.IsNull()) {
            out = Obj<T>();
            return;
        }
        const ObjectRef& o = v.AsObject();
        if (!o) return Fail(std::string(where) + " is not an object");
        auto [it, fresh] = objects_.try_emplace(o.get());
        if (!fresh) {
            // Identity only ever joins nodes of one class, so one C++ type per node.
            if (o->className != SaveClass<T>::kClass)
                return Fail(std::string(where) + " shares an object of another class");
            // The map holds shared_ptr<void>, so the cast is right only because the class name was
            // compared first.
            out = Obj<T>(std::static_pointer_cast<T>(it->second));
            return;
        }
        auto p = std::make_shared<T>();
        // Registered before its members are read, so a member that leads back to this node finds
        // p, still partly filled, instead of recursing without end.
        it->second = p;
        Record(*o, *p);
        out = Obj<T>(std::move(p));
    }

    template <class E>
    void List(const ClassObject& o, NetList<Obj<E>>& out) {
        if (o.className != ListClass<E>()) return Fail("found " + o.className + " where " + ListClass<E>() + " belongs");
        auto contents = nrbf::ReadList(o);
        if (!contents) return Fail(contents.error());
        // Starts as null references, one per stored item. The loop stops at the first error, and
        // what it filled by then is thrown away with the failed decode.
        std::vector<Obj<E>> items(contents->items.size());
        for (std::size_t i = 0; i < items.size() && ok(); ++i) Ref(contents->items[i], items[i], "a list element");
        // Add would count afresh: three items stored with capacity 8 and version 7 would come back
        // as 4 and 3, and the file would change when next saved.
        out = NetList<Obj<E>>::FromStored(std::move(items), contents->capacity, contents->version);
    }

    // The counterpart of Ref for lists, with the same map but a different class name and fill
    // step.
    template <class E>
    void ListRef(const Value& v, Obj<NetList<Obj<E>>>& out, std::string_view where) {
        if (v.IsNull()) {
            out = {};
            return;
        }
        const ObjectRef& o = v.AsObject();
        if (!o) return Fail(std::string(where) + " is not a list");
        auto [it, fresh] = objects_.try_emplace(o.get());
        if (!fresh) {
            if (o->className != ListClass<E>()) return Fail(std::string(where) + " shares an object of another class");
            out = Obj<NetList<Obj<E>>>(std::static_pointer_cast<NetList<Obj<E>>>(it->second));
            return;
        }
        auto p = std::make_shared<NetList<Obj<E>>>();
        // Entered before the elements are read, for the same reason as in Ref.
        it->second = p;
        List(*o, *p);
        out = Obj<NetList<Obj<E>>>(std::move(p));
    }

    template <class V>
    void Dictionary(const ClassObject& o, NetDictionary<Obj<V>>& out) {
        if (o.className != DictionaryClass<V>())
            return Fail("found " + o.className + " where " + DictionaryClass<V>() + " belongs");
        auto contents = nrbf::ReadStringDictionary(o);
        if (!contents) return Fail(contents.error());
        std::vector<typename NetDictionary<Obj<V>>::Entry> entries(contents->entries.size());
        for (std::size_t i = 0; i < entries.size() && ok(); ++i) {
            entries[i].key = String(contents->entries[i].key);
            Ref(contents->entries[i].value, entries[i].value, "a dictionary value");
        }
        // Version comes before hash size here, while the list's FromStored takes version last. The
        // arguments are plain integers, so a swap would still compile.
        out = NetDictionary<Obj<V>>::FromStored(std::move(entries), contents->version, contents->hashSize);
    }

    // Returns copies of one NetString for one stored string, which keeps SameAs true between the
    // fields that shared it.
    NetString String(const nrbf::StringRef& s) {
        if (!s) return NetString();
        auto [it, fresh] = strings_.try_emplace(s.get());
        if (fresh) it->second = NetString(*s);
        return it->second;
    }

    void Bools(const Value& v, Obj<std::vector<bool>>& out, std::string_view where) {
        if (v.IsNull()) {
            out = {};
            return;
        }
        const nrbf::PrimitiveArrayRef& a = v.AsPrimitiveArray();
        if (!a || a->type != nrbf::PrimitiveType::Boolean) return Fail(std::string(where) + " is not a bool[]");
        // Arrays share objects_ with class nodes. Two live nodes cannot have the same address, so
        // an entry found here was made by this method and the cast below holds.
        auto [it, fresh] = objects_.try_emplace(a.get());
        if (fresh) {
            auto p = std::make_shared<std::vector<bool>>();
            p->reserve(a->values.size());
            for (const Value& b : a->values) p->push_back(b.AsBool());
            it->second = p;
        }
        out = Obj<std::vector<bool>>(std::static_pointer_cast<std::vector<bool>>(it->second));
    }

private:
    struct MemberReader {
        Decoder& d;
        const ClassObject& o;
        // Advances only on a match. If a stored VetModel lacks isUpgrading, that request falls
        // back to Find and gets nothing, next stays at 1, and UpgradeEndTime is still found
        // directly in slot 1.
        std::size_t next = 0;

        // The member's value, or nullptr when the stream lacks it (the field keeps its default).
        // The reader gives members in declared order, so the next slot is nearly always it.
        const Value* Get(std::string_view name) {
            if (next < o.members.size() && o.members[next].name == name) return &o.members[next++].value;
            return o.Find(name);
        }
        // Returns nullptr both for an absent member, which is no error, and for one of the wrong
        // kind, which is. Either way the caller leaves its field alone.
        const Value* Typed(std::string_view name, Value::Kind kind) {
            const Value* v = Get(name);
            if (v && v->kind() != kind) {
                d.Fail(o.className + "." + std::string(name) + " holds " + nrbf::KindName(v->kind()) + ", expected " +
                       nrbf::KindName(kind));
                return nullptr;
            }
            return v;
        }
        std::string Where(std::string_view name) const { return o.className + "." + std::string(name); }

        void Int32(std::string_view n, std::int32_t& x) {
            if (const Value* v = Typed(n, Value::Kind::Int32)) x = v->AsInt32();
        }
        void Boolean(std::string_view n, bool& x) {
            if (const Value* v = Typed(n, Value::Kind::Boolean)) x = v->AsBool();
        }
        void Single(std::string_view n, float& x) {
            if (const Value* v = Typed(n, Value::Kind::Single)) x = v->AsSingle().value();
        }
        void DateTime(std::string_view n, brindlewick::DateTime& x) {
            const Value* v = Typed(n, Value::Kind::DateTime);
            if (!v) return;
            std::uint64_t raw = v->AsDateTime().raw;
            // The reference reader refuses ticks past the last representable instant.
            if (!brindlewick::DateTime::IsValidBinary(raw)) {
                // The text needs 19 bytes: 0x, sixteen digits and the terminator.
                char hex[24];
                std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(raw));
                return d.Fail(Where(n) + " holds the invalid date-time " + hex);
            }
            x = brindlewick::DateTime::FromBinary(raw);
        }
        void String(std::string_view n, NetString& x) {
            const Value* v = Get(n);
            if (!v) return;
            // Uses Get and not Typed because a null is as valid here as a string.
            if (!v->IsNull() && v->kind() != Value::Kind::String) return d.Fail(Where(n) + " is not a string");
            x = d.String(v->AsString());
        }
        template <class E>
        void Enum(std::string_view n, std::string_view cls, E& x) {
            const Value* v = Get(n);
            if (!v) return;
            const ObjectRef& e = v->AsObject();
            if (!e || e->className != cls) return d.Fail(Where(n) + " is not a " + std::string(cls));
            auto value = e->GetInt32("value__");
            if (!value) return d.Fail(value.error());
            // Undefined values stay as stored; the component that applies them decides.
            x = static_cast<E>(*value);
        }
        template <class T>
        void Object(std::string_view n, Obj<T>& x) {
            // An absent member keeps the field's default, whereas a stored null sets the reference
            // to null.
            if (const Value* v = Get(n)) d.Ref(*v, x, Where(n));
        }
        void BoolArray(std::string_view n, Obj<std::vector<bool>>& x) {
            if (const Value* v = Get(n)) d.Bools(*v, x, Where(n));
        }
        template <class E>
        void List(std::string_view n, Obj<NetList<Obj<E>>>& x) {
            // Needs ListRef because Ref would look for a record description of the list type
            // itself.
            if (const Value* v = Get(n)) d.ListRef(*v, x, Where(n));
        }
    };

    std::string error_;
    // Each entry keeps the deleter of its real type, so holding it as void is enough to destroy it
    // properly. Keys are node addresses, so the graph must outlive the walk.
    std::unordered_map<const void*, std::shared_ptr<void>> objects_;
    std::unordered_map<const void*, NetString> strings_;
};

// The root overloads fill the caller's object in place, without creating a shared instance for it.
template <class T>
void DecodeRoot(Decoder& d, const ClassObject& root, T& out) {
    d.Record(root, out);
}
template <class E>
void DecodeRoot(Decoder& d, const ClassObject& root, NetList<Obj<E>>& out) {
    d.List(root, out);
}
template <class V>
void DecodeRoot(Decoder& d, const ClassObject& root, NetDictionary<Obj<V>>& out) {
    d.Dictionary(root, out);
}

template <class T>
engine::Result<std::string> EncodeAs(const T& record) {
    const nrbf::Schema& schema = SaveSchema();
    Encoder e(schema);
    ObjectRef root = EncodeRoot(e, record);
    // Must come before Write: a skipped dictionary entry leaves a well-formed graph that could
    // otherwise be written with data missing.
    if (!e.error().empty()) return engine::Error{std::string(kSaveRecordName<T>) + ": " + e.error()};
    auto bytes = nrbf::Write(root, schema);
    if (!bytes) return engine::Error{std::string(kSaveRecordName<T>) + ": " + bytes.error()};
    return std::string(bytes->begin(), bytes->end());
}

// On failure out may be partly filled, so the caller must discard it, as DecodeSave does.
template <class T>
engine::Status DecodeAs(std::string_view bytes, T& out) {
    // Views the same bytes as unsigned without copying them.
    std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto root = nrbf::Read(data, SaveSchema(), RootClassName(SaveRecordType::Of<T>()));
    if (!root) return engine::Error{root.error()};
    Decoder d;
    DecodeRoot(d, **root, out);
    if (!d.ok()) return engine::Error{d.error()};
    return engine::Status::Ok();
}

}  // namespace

namespace save_detail {

// The visit calls the lambda with the C++ type for the tag. The cast relies on the pointer really
// being of that type, which nothing here can check.
engine::Result<std::string> Encode(SaveRecordType type, const void* record) {
    return VisitSaveRecord(type, [record]<class T>(std::type_identity<T>) {
        return EncodeAs(*static_cast<const T*>(record));
    });
}

// The same dispatch as Encode, with out pointing to an already constructed object.
engine::Status Decode(SaveRecordType type, std::string_view bytes, void* out) {
    return VisitSaveRecord(type, [bytes, out]<class T>(std::type_identity<T>) {
        return DecodeAs(bytes, *static_cast<T*>(out));
    });
}

}  // namespace save_detail

}  // namespace brindlewick
