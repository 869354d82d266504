/*
 * Decodes a byte stream into the object model in two passes. Parser first reads the stream front
 * to back into a table of raw records keyed by object id, checking sizes, libraries, class names
 * and declared member types as it goes. Resolver then starts at the root id and follows ids
 * through that table, building values and testing each against its schema type. The split is
 * needed because a reference may name an object that comes later in the stream. Resolver relies on
 * the parser's final reference check, so it may run only after Run has returned true.
 */
#include "nrbf/reader.hpp"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nrbf/writer.hpp"

namespace nrbf {
namespace {

// One member or array slot as parsed. The kind says which field counts: prim for Prim, id for Ref,
// neither for Null. Skipped marks a primitive whose bytes were passed over because the parser has
// no Value form for it.
struct RawValue {
    enum class K : std::uint8_t { Null, Prim, Ref, Skipped } k = K::Null;
    Value prim;
    // Key into Parser::records. An inline object and a reference to a distant one look the same
    // here.
    std::int32_t id = 0;
};

// One column of a class layout. bt decides how its values are read: a Primitive is bare bytes,
// anything else starts with a record type byte.
struct MemberInfo {
    std::string name;
    BinaryType bt = BinaryType::Object;
    // Meaningful only when bt is Primitive or PrimitiveArray.
    PrimitiveType pt = PrimitiveType::Int32;
    const MemberSchema* schema = nullptr;  // null for a member the schema does not know
};

// A class layout, shared by the objects that reuse it through ClassWithId. Its pointers lead into
// the Schema, which must therefore outlive the parse and the resolve.
struct Meta {
    const ClassSchema* cls = nullptr;
    std::string library;
    std::vector<MemberInfo> members;
};

// One object that has an id. Class uses meta and values, in step with each other by index; String
// uses str; PrimArray uses pt and values; ObjArray uses elemBt, elemCls and values.
struct RawRecord {
    enum class K : std::uint8_t { Class, String, PrimArray, ObjArray } k = K::Class;
    std::shared_ptr<const Meta> meta;
    std::vector<RawValue> values;  // members of a class, slots of an array
    StringRef str;
    PrimitiveType pt = PrimitiveType::Boolean;
    BinaryType elemBt = BinaryType::Object;
    // Null when the array record names no class; Resolver::Build then takes it from the member
    // that refers to the array.
    const ClassSchema* elemCls = nullptr;  // declared element class, if any
    std::size_t offset = 0;
};

// Two hex digits, high half first: 0x1f picks d[1] and d[15] and gives "0x1f".
std::string Hex(std::uint8_t b) {
    static const char* d = "0123456789abcdef";
    return std::string("0x") + d[b >> 4] + d[b & 15];
}

// Makes one forward pass over the bytes. The reading methods return false once something has
// failed, and callers must stop at once, since pos_ and the outputs mean nothing after that. Use
// one Parser for one stream, because its tables and counters are not reset.
class Parser {
public:
    Parser(std::span<const std::uint8_t> data, const Schema& schema, const Limits& limits)
        : data_(data), schema_(schema), lim_(limits) {}

    // Reads the header, then top-level records until MessageEnd. The result is true only if that
    // record is the last byte and the ids referred to all exist.
    bool Run() {
        if (data_.size() > lim_.maxInput) return Fail("the stream is larger than " + std::to_string(lim_.maxInput) + " bytes");
        std::uint8_t b = 0;
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!U8(b)) return false;
        if (b != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return Fail("the stream does not start with a header");
        // headerId is read only to move past its four bytes; its value is not checked.
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version");
        for (;;) {
            // Position of the type byte, so that an error about the record points at it and not at
            // the byte after it.
            std::size_t at = pos_;
            if (!U8(b)) return false;
            switch (static_cast<RecordType>(b)) {
                case RecordType::MessageEnd:
                    if (pos_ != data_.size()) return Fail("trailing data after the end of the stream");
                    return CheckReferences();
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    // Register has already stored the object under this id. Only callers that put
                    // the object in a slot need the id back.
                    std::int32_t id = 0;
                    if (!Class(b, id)) return false;
                    break;
                }
                case RecordType::BinaryObjectString: {
                    std::int32_t id = 0;
                    if (!String(id)) return false;
                    break;
                }
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                    if (!Array(b)) return false;
                    break;
                // Null records, member references and bare primitives also land here, as they have
                // meaning only inside a slot.
                default:
                    pos_ = at;
                    return Fail("unexpected record type " + Hex(b) + " at the top level");
            }
        }
    }

    std::string error;
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, RawRecord> records;

private:
    // Keeps the first message, so an outer caller cannot cover up the real cause. It returns false
    // so that callers can fail in one statement. The offset is the current pos_, which is why some
    // callers move pos_ back first.
    bool Fail(const std::string& msg) {
        if (error.empty()) error = "at byte " + std::to_string(pos_) + ": " + msg;
        return false;
    }
    // pos_ stays at or below the input size, so the subtraction cannot wrap. Testing pos_ + n
    // instead could overflow for a huge n.
    bool Need(std::size_t n) {
        if (data_.size() - pos_ < n) return Fail("truncated input");
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = data_[pos_++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Need(4)) return false;
        v = 0;
        // Low byte first: 01 02 00 00 gives 0x0201, or 513. The cast comes before the shift
        // because a byte would otherwise be promoted to a signed int, and the top byte could reach
        // its sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_++]) << (8 * i);
        return true;
    }
    // Same bits read as signed: FF FF FF FF becomes -1. Callers must therefore test counts and
    // lengths for negative values before using them as sizes.
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (!Need(8)) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[pos_++]) << (8 * i);
        return true;
    }
    // Reads a string prefixed by its byte length. The length comes in groups of seven bits, lowest
    // first, and a set top bit means another byte follows. For example AC 02 gives 44 + (2 << 7) =
    // 300.
    bool Lps(std::string& s) {
        std::uint64_t n = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte may add only four bits to the 28 already read, for 32 in total. The
            // mask also covers the continuation bit, so the loop ends after five bytes at most.
            if (shift == 28 && (b & 0xf0)) return Fail("malformed string length");
            n |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Both tests come before the copy, so a length claimed by the stream cannot cause an
        // allocation beyond the limit or the remaining input.
        if (n > lim_.maxString) return Fail("string of " + std::to_string(n) + " bytes is too long");
        if (!Need(static_cast<std::size_t>(n))) return false;
        s.assign(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        if (!IsValidUtf8(s)) return Fail("a string is not valid UTF-8");
        return true;
    }

    // Creates the record for an id, refusing 0 and duplicates. The returned pointer stays valid
    // while nested objects are added, because an unordered_map does not move its elements when it
    // grows. Class depends on this, as it fills the record while its members register their own.
    RawRecord* Register(std::int32_t id, std::size_t at) {
        if (id == 0) {
            Fail("object id 0");
            return nullptr;
        }
        if (records.size() >= lim_.maxObjects) {
            Fail("too many objects");
            return nullptr;
        }
        auto [it, fresh] = records.try_emplace(id);
        if (!fresh) {
            Fail("object id " + std::to_string(id) + " appears twice");
            return nullptr;
        }
        it->second.offset = at;
        return &it->second;
    }

    // Stores a library name under its id. LibraryRef looks ids up at once, so a definition has to
    // come before its first use.
    bool Library() {
        std::int32_t id = 0;
        std::string name;
        if (!I32(id) || !Lps(name)) return false;
        if (!schema_.AcceptsLibrary(name)) return Fail("library '" + name + "' is not allowed");
        if (!libraries_.emplace(id, name).second) return Fail("library id " + std::to_string(id) + " appears twice");
        return true;
    }

    // Callers pass null when the id only has to be defined and the name is not kept.
    bool LibraryRef(std::string* name) {
        std::int32_t id = 0;
        if (!I32(id)) return false;
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return Fail("library id " + std::to_string(id) + " is not defined");
        if (name) *name = it->second;
        return true;
    }

    // The declared type of a member matches the schema's when it names the same class (another
    // library version allowed) or says Object and leaves it to the value.
    bool Compatible(const MemberType& want, BinaryType bt, PrimitiveType pt, const std::string& cls) const {
        // Nothing can be decided from the declaration, so Resolver::Check decides once the actual
        // value is known.
        if (bt == BinaryType::Object) return true;
        if (bt != want.kind) return false;
        switch (bt) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return pt == want.primitive;
            case BinaryType::String: return true;
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                // The exact spelling needs no lookup. Names that differ are compared through the
                // schema below.
                if (cls == want.className) return true;
                std::string_view w = want.className, d = cls;
                bool warr = !want.ArrayElement().empty();
                // More than two characters are required, so a bare "[]" with no element name is
                // not taken for an array.
                bool darr = d.size() > 2 && d.substr(d.size() - 2) == "[]";
                if (warr != darr) return false;
                // Compares the element classes: "Item[]" on both sides becomes "Item" on both.
                if (warr) w.remove_suffix(2), d.remove_suffix(2);
                const ClassSchema* c = schema_.Resolve(d);
                // Both lookups must reach the same schema entry. The null test keeps two unknown
                // names from counting as equal.
                return c && c == schema_.Find(w);
            }
            default: return false;
        }
    }

    // A class record: its class (described here, or reused from an earlier object), then its
    // member values.
    bool Class(std::uint8_t type, std::int32_t& id) {
        // The caller has already consumed the type byte, so the record began one byte back.
        const std::size_t at = pos_ - 1;
        const auto rt = static_cast<RecordType>(type);
        std::shared_ptr<const Meta> meta;
        const bool known = rt == RecordType::ClassWithId ? ReusedClass(id, meta) : DescribedClass(rt, id, meta);
        if (!known) return false;
        RawRecord* rec = Register(id, at);
        if (!rec) return false;
        // Done before the members are read, so that an object nested in this one can already reuse
        // its class. Objects that reused a class are entered too, so a later record may name any
        // of them.
        metas_.emplace(id, meta);
        rec->k = RawRecord::K::Class;
        rec->meta = meta;
        return MemberValues(*meta, rec->values);
    }

    // ClassWithId: the object's id and the earlier object whose class it shares.
    bool ReusedClass(std::int32_t& id, std::shared_ptr<const Meta>& meta) {
        std::int32_t metaId = 0;
        if (!I32(id) || !I32(metaId)) return false;
        // A member reference may point forward, but this one cannot: the layout is needed right
        // now to know how to read the member values that follow.
        auto it = metas_.find(metaId);
        if (it == metas_.end())
            return Fail("object " + std::to_string(id) + " reuses the class of object " + std::to_string(metaId) +
                        ", which has not appeared yet");
        meta = it->second;
        return true;
    }

    // The other class records: header, member names, member types (typed records only), the
    // library (game classes only), then the whole checked against the schema.
    bool DescribedClass(RecordType rt, std::int32_t& id, std::shared_ptr<const Meta>& meta) {
        auto m = std::make_shared<Meta>();
        std::string name;
        if (!ClassHeader(id, name, *m) || !MemberNames(*m)) return false;
        const bool typed = rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::ClassWithMembersAndTypes;
        const bool game = rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes;
        // Runs parallel to the members, with an empty name where the type has none. The names
        // serve only the schema check, so they are not kept in Meta.
        std::vector<std::string> memberClasses(m->members.size());
        if (typed && !MemberTypes(*m, memberClasses)) return false;
        // These calls follow the byte order of the record and cannot be rearranged: the library id
        // comes after the member types.
        if (game && !LibraryRef(&m->library)) return false;
        // Must succeed before any member value is read. For an untyped record this is the step
        // that fills in bt and pt, without which the values cannot be decoded.
        if (!BindToSchema(name, typed, game, memberClasses, *m)) return false;
        meta = std::move(m);
        return true;
    }

    bool ClassHeader(std::int32_t& id, std::string& name, Meta& m) {
        std::int32_t count = 0;
        if (!I32(id) || !Lps(name) || !I32(count)) return false;
        // The negative test comes first because -1 cast to size_t would be enormous. It guards the
        // resize below.
        if (count < 0 || static_cast<std::size_t>(count) > lim_.maxMembers)
            return Fail("class " + name + " has " + std::to_string(count) + " members");
        m.members.resize(static_cast<std::size_t>(count));
        return true;
    }

    bool MemberNames(Meta& m) {
        for (auto& mi : m.members)
            if (!Lps(mi.name)) return false;
        return true;
    }

    // Every member's binary type, then the extra information of those that have one (the
    // primitive type, or the class name and, for a game class, its library).
    bool MemberTypes(Meta& m, std::vector<std::string>& memberClasses) {
        for (auto& mi : m.members) {
            std::uint8_t bt = 0;
            if (!U8(bt)) return false;
            // PrimitiveArray is the highest code accepted, so the cast below yields a known kind.
            if (bt > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type " + Hex(bt));
            mi.bt = static_cast<BinaryType>(bt);
        }
        for (std::size_t i = 0; i < m.members.size(); ++i) {
            auto& mi = m.members[i];
            std::uint8_t p = 0;
            switch (mi.bt) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (!U8(p)) return false;
                    // Stored as read. BindToSchema compares it for members the schema knows, and
                    // Primitive refuses a type without a size when a value is read.
                    mi.pt = static_cast<PrimitiveType>(p);
                    break;
                case BinaryType::SystemClass:
                    if (!Lps(memberClasses[i])) return false;
                    break;
                case BinaryType::Class:
                    if (!Lps(memberClasses[i]) || !LibraryRef(nullptr)) return false;
                    break;
                default: break;
            }
        }
        return true;
    }

    // The class must be allowed and of the kind the record says; each member appears once, and
    // its declared type (or, untyped, the schema's) is one the schema takes.
    bool BindToSchema(const std::string& name, bool typed, bool game, const std::vector<std::string>& memberClasses,
                      Meta& m) {
        m.cls = schema_.Resolve(name);
        if (!m.cls) return Fail("class '" + name + "' is not allowed");
        // Equal flags mean a mismatch: a system class in a record that carries a library, or a
        // game class in one that does not.
        if (m.cls->system == game) return Fail("class " + name + (game ? " is a system class" : " is not a system class"));
        for (std::size_t i = 0; i < m.members.size(); ++i) {
            auto& mi = m.members[i];
            // Compares each pair, which the member limit keeps affordable: 256 names need at most
            // 32640 comparisons. Build takes the first column that matches a schema member, so a
            // second one would be lost without notice.
            for (std::size_t j = 0; j < i; ++j)
                if (m.members[j].name == mi.name) return Fail("member " + mi.name + " of " + name + " appears twice");
            mi.schema = m.cls->Find(mi.name);
            if (typed) {
                // A typed member unknown to the schema passes. Its value must still be read to
                // reach the next one, and Build leaves it out.
                if (mi.schema && !Compatible(mi.schema->type, mi.bt, mi.pt, memberClasses[i]))
                    return Fail("member " + mi.name + " of " + name + " has the wrong type");
            } else {
                // With neither a declared nor a schema type there is no way to tell how many bytes
                // the value takes, so the rest of the stream could not be found.
                if (!mi.schema) return Fail("member " + mi.name + " of " + name + " has no type information");
                mi.bt = mi.schema->type.kind;
                mi.pt = mi.schema->type.primitive;
            }
        }
        return true;
    }

    // Reads one value per column, in the stream's member order. Nested objects fill their own
    // records, so the slots sized here stay in place during the recursion.
    bool MemberValues(const Meta& meta, std::vector<RawValue>& values) {
        values.resize(meta.members.size());
        for (std::size_t i = 0; i < meta.members.size(); ++i) {
            const MemberInfo& mi = meta.members[i];
            if (mi.bt == BinaryType::Primitive) {
                if (!Primitive(mi.pt, values[i])) return false;
            } else if (!ValueRecord(values[i], nullptr)) {
                return false;
            }
        }
        return true;
    }

    // Reads a bare value of the given type, with no record byte in front. A size of 0 from
    // PrimitiveSize means the type cannot be read or even stepped over.
    bool Primitive(PrimitiveType pt, RawValue& rv) {
        std::size_t size = PrimitiveSize(pt);
        if (size == 0) return Fail("unsupported primitive type " + Hex(static_cast<std::uint8_t>(pt)));
        if (!Need(size)) return false;
        rv.k = RawValue::K::Prim;
        switch (pt) {
            // This case and the default leave pos_ alone and let the shared step at the end
            // advance it. The others return early because I32, U32 and U64 have already moved it.
            case PrimitiveType::Boolean: rv.prim = Value::Boolean(data_[pos_] != 0); break;
            case PrimitiveType::Int32: {
                std::int32_t v = 0;
                I32(v);
                rv.prim = Value::Int32(v);
                return true;
            }
            case PrimitiveType::Single: {
                std::uint32_t v = 0;
                U32(v);
                // Handed over as its 32 raw bits, without a conversion to float.
                rv.prim = Value::SingleRaw(v);
                return true;
            }
            case PrimitiveType::DateTime: {
                std::uint64_t v = 0;
                U64(v);
                rv.prim = Value::DateTime(v);
                return true;
            }
            // An error here would reject streams whose extra members have such a type. Slot
            // reports it only if a schema member holds one.
            default: rv.k = RawValue::K::Skipped; break;
        }
        pos_ += size;
        return true;
    }

    // One record standing for a value: in a member slot (nulls == nullptr) or an array slot,
    // where a null run sets *nulls instead.
    bool ValueRecord(RawValue& rv, std::size_t* nulls) {
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            switch (static_cast<RecordType>(b)) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    // A library definition may stand in front of the value. It fills no slot, so
                    // the loop goes on to the next record.
                    continue;
                case RecordType::BinaryObjectString:
                    rv.k = RawValue::K::Ref;
                    // The string registers itself and the slot keeps only the id, so the resolver
                    // need not tell inline strings from referenced ones.
                    return String(rv.id);
                case RecordType::MemberReference:
                    rv.k = RawValue::K::Ref;
                    if (!I32(rv.id)) return false;
                    // The target may come later, so its existence is tested only at the end of the
                    // stream. The offset lets that error point back here.
                    refs_.emplace_back(rv.id, at);
                    return true;
                case RecordType::ObjectNull: rv.k = RawValue::K::Null; return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nulls) {
                        pos_ = at;
                        return Fail("a null run in a member slot");
                    }
                    std::int64_t n = 0;
                    if (b == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                        std::uint8_t c = 0;
                        if (!U8(c)) return false;
                        n = c;
                    } else {
                        std::int32_t c = 0;
                        if (!I32(c)) return false;
                        n = c;
                    }
                    // Array reads a count of 0 as "not a run" and would store one null for it,
                    // while a negative count would become a huge size_t.
                    if (n <= 0) return Fail("a null run of " + std::to_string(n) + " slots");
                    *nulls = static_cast<std::size_t>(n);
                    rv.k = RawValue::K::Null;
                    return true;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    // Bounds the recursion from Class through MemberValues back to here, and with
                    // it the stack. A top-level object does not count, so with a limit of 64 the
                    // 65th level below it fails.
                    if (++depth_ > lim_.maxDepth) return Fail("objects nested too deeply");
                    rv.k = RawValue::K::Ref;
                    bool ok = Class(b, rv.id);
                    --depth_;
                    return ok;
                }
                // Carries its own type byte, which is how a primitive gets into a slot declared as
                // Object.
                case RecordType::MemberPrimitiveTyped: {
                    std::uint8_t p = 0;
                    if (!U8(p)) return false;
                    return Primitive(static_cast<PrimitiveType>(p), rv);
                }
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // Arrays are parsed only at the top level; a member reaches one through a
                    // reference.
                    pos_ = at;
                    return Fail(nulls ? "an array record inside an array" : "an array record inline in a member slot");
                default:
                    pos_ = at;
                    return Fail("unexpected record type " + Hex(b) + " as a value");
            }
        }
    }

    bool String(std::int32_t& id) {
        std::size_t at = pos_ - 1;
        std::string s;
        if (!I32(id) || !Lps(s)) return false;
        RawRecord* rec = Register(id, at);
        if (!rec) return false;
        rec->k = RawRecord::K::String;
        rec->str = std::make_shared<const std::string>(std::move(s));
        return true;
    }

    // Reads one array: the header, whose layout depends on the record type, then the slots. The
    // length is tested before the record is registered or any slot is allocated.
    bool Array(std::uint8_t type) {
        std::size_t at = pos_ - 1;
        auto rt = static_cast<RecordType>(type);
        std::int32_t id = 0, length = 0;
        BinaryType bt = BinaryType::Object;
        PrimitiveType pt = PrimitiveType::Boolean;
        std::string elemName;
        if (!I32(id)) return false;
        if (rt == RecordType::BinaryArray) {
            std::uint8_t shape = 0, b = 0;
            std::int32_t rank = 0;
            if (!U8(shape) || !I32(rank)) return false;
            // Only one length is read after this, so another shape or rank would put the following
            // fields out of step.
            if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are allowed");
            if (!I32(length) || !U8(b)) return false;
            if (b > static_cast<std::uint8_t>(BinaryType::Class)) return Fail("unsupported array element type " + Hex(b));
            bt = static_cast<BinaryType>(b);
            if (bt == BinaryType::Primitive) {
                std::uint8_t p = 0;
                if (!U8(p)) return false;
                pt = static_cast<PrimitiveType>(p);
            } else if (bt == BinaryType::SystemClass) {
                if (!Lps(elemName)) return false;
            } else if (bt == BinaryType::Class) {
                if (!Lps(elemName) || !LibraryRef(nullptr)) return false;
            }
        } else if (rt == RecordType::ArraySinglePrimitive) {
            std::uint8_t p = 0;
            if (!I32(length) || !U8(p)) return false;
            bt = BinaryType::Primitive;
            pt = static_cast<PrimitiveType>(p);
        } else {
            // ArraySingleObject states no element type: bt stays Object and elemName stays empty.
            if (!I32(length)) return false;
        }
        if (length < 0 || static_cast<std::size_t>(length) > lim_.maxArray)
            return Fail("array of " + std::to_string(length) + " slots");
        auto n = static_cast<std::size_t>(length);
        // A null run lets a few bytes claim many slots, so a limit per array is not enough. With
        // the defaults, four arrays of 65536 slots reach the total of 262144, and one more slot
        // fails.
        slots_ += n;
        if (slots_ > lim_.maxSlots) return Fail("too many array slots in the stream");
        RawRecord* rec = Register(id, at);
        if (!rec) return false;
        rec->elemBt = bt;
        if (bt == BinaryType::Primitive) {
            // Stricter than for members: Build copies prim from these slots without looking at
            // their kind, so a type that Primitive would skip must not get through.
            if (!IsModelPrimitive(pt)) return Fail("unsupported primitive array type " + Hex(static_cast<std::uint8_t>(pt)));
            // Tests the whole block before the resize: 1000 Int32 values need 4000 bytes still in
            // the input.
            if (!Need(n * PrimitiveSize(pt))) return false;
            rec->k = RawRecord::K::PrimArray;
            rec->pt = pt;
            rec->values.resize(n);
            for (auto& v : rec->values)
                if (!Primitive(pt, v)) return false;
            return true;
        }
        rec->k = RawRecord::K::ObjArray;
        if (!elemName.empty()) {
            rec->elemCls = schema_.Resolve(elemName);
            if (!rec->elemCls) return Fail("array element class '" + elemName + "' is not allowed");
        }
        rec->values.reserve(n);
        while (rec->values.size() < n) {
            RawValue rv;
            std::size_t nulls = 0;
            if (!ValueRecord(rv, &nulls)) return false;
            // The loop condition keeps the difference at 1 or more. In an array of 10 with 7
            // filled, a run of 3 completes it and a run of 4 fails.
            if (nulls > n - rec->values.size()) return Fail("a null run overflows its array");
            // A default RawValue is already Null, so growing the vector writes the run.
            if (nulls) rec->values.resize(rec->values.size() + nulls);
            else rec->values.push_back(std::move(rv));
        }
        return true;
    }

    // Runs after the last record, when forward references have had their chance to be met.
    // Resolver looks ids up with at(), which would throw on a missing one, so this check is what
    // rules that out.
    bool CheckReferences() {
        for (const auto& [id, at] : refs_) {
            if (!records.count(id)) {
                pos_ = at;
                return Fail("reference to object " + std::to_string(id) + ", which the stream does not contain");
            }
        }
        if (!records.count(rootId)) return Fail("the root object " + std::to_string(rootId) + " is missing");
        return true;
    }

    // A view, not a copy: the bytes must stay alive during Run. Strings are copied out, so the
    // records do not point into it.
    std::span<const std::uint8_t> data_;
    const Schema& schema_;
    const Limits& lim_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    std::size_t slots_ = 0;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Class layouts by the id of each object that had one, for ClassWithId.
    std::unordered_map<std::int32_t, std::shared_ptr<const Meta>> metas_;
    // Each referenced id with the offset of its reference record.
    std::vector<std::pair<std::int32_t, std::size_t>> refs_;
};

// Turns the records into the object model, checking every value against its schema type.
class Resolver {
public:
    Resolver(const Parser& p, const Schema& schema, const Limits& limits) : p_(p), schema_(schema), lim_(limits) {}

    // Builds an object the first time its id is asked for and answers later requests from done_.
    // The expected type only supplies an element class that an array record lacks, so the first
    // member to reach such an array settles it. Later ones are still tested by Check.
    bool Resolve(std::int32_t id, const MemberType* expected, std::size_t depth, Value& out) {
        if (auto it = done_.find(id); it != done_.end()) {
            out = it->second;
            return true;
        }
        // Finished objects were answered above, so two members may share one. An id still in
        // progress means the path has come back to itself, as when 1 holds 2 and 2 holds 1.
        if (active_.count(id)) return Fail("a cycle through object " + std::to_string(id));
        // Separate from the parser's count, which sees only inline nesting. A chain of references
        // is flat in the stream but recurses here.
        if (depth > lim_.maxDepth) return Fail("objects nested too deeply");
        const RawRecord& rec = p_.records.at(id);
        active_.insert(id);
        bool ok = Build(rec, expected, depth, out);
        active_.erase(id);
        if (!ok) return false;
        done_.emplace(id, out);
        return true;
    }

    // Tests a finished value against a schema type. Null passes for strings, arrays and reference
    // classes, but not for primitives or value types.
    bool Check(const Value& v, const MemberType& t, const std::string& where) {
        auto wrong = [&] {
            std::string has = v.kind() == Value::Kind::Object ? v.AsObject()->className : KindName(v.kind());
            return Fail(where + " holds " + has + ", which is the wrong type");
        };
        switch (t.kind) {
            case BinaryType::Primitive: {
                static constexpr std::pair<PrimitiveType, Value::Kind> kKinds[] = {
                    {PrimitiveType::Boolean, Value::Kind::Boolean},
                    {PrimitiveType::Int32, Value::Kind::Int32},
                    {PrimitiveType::Single, Value::Kind::Single},
                    {PrimitiveType::DateTime, Value::Kind::DateTime}};
                for (auto [p, k] : kKinds)
                    if (p == t.primitive) return v.kind() == k ? true : wrong();
                return wrong();
            }
            // The || binds tighter than the ?:, so null and a string both give true.
            case BinaryType::String: return v.IsNull() || v.kind() == Value::Kind::String ? true : wrong();
            case BinaryType::PrimitiveArray:
                return v.IsNull() || (v.kind() == Value::Kind::PrimitiveArray && v.AsPrimitiveArray()->type == t.primitive)
                           ? true : wrong();
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                std::string_view elem = t.ArrayElement();
                if (!elem.empty())
                    return v.IsNull() || (v.kind() == Value::Kind::ObjectArray && v.AsObjectArray()->elementClass == elem)
                               ? true : wrong();
                if (v.IsNull()) {
                    // A null says nothing about its class, so the schema has to tell whether the
                    // declared one is a value type.
                    const ClassSchema* c = schema_.Find(t.className);
                    return c && c->valueType ? wrong() : true;
                }
                // Build names objects by their schema entry and not by the stream's spelling, so
                // plain equality is enough.
                return v.kind() == Value::Kind::Object && v.AsObject()->className == t.className ? true : wrong();
            }
            default: return wrong();
        }
    }

    // Carries no byte offset, unlike the parser's version, because this pass works on records. The
    // first and innermost message is kept.
    bool Fail(std::string msg) {
        if (error.empty()) error = std::move(msg);
        return false;
    }

    std::string error;

private:
    // Turns one raw slot into a value and checks it. The check also runs on values taken from
    // done_, since those may have been built for a slot of another type. Only following a
    // reference adds to the depth.
    bool Slot(const RawValue& rv, const MemberType& t, std::size_t depth, const std::string& where, Value& out) {
        switch (rv.k) {
            case RawValue::K::Null: out = Value(); break;
            case RawValue::K::Prim: out = rv.prim; break;
            case RawValue::K::Skipped: return Fail(where + " has an unsupported primitive type");
            case RawValue::K::Ref:
                if (!Resolve(rv.id, &t, depth + 1, out)) return false;
                break;
        }
        return Check(out, t, where);
    }

    bool Build(const RawRecord& rec, const MemberType* expected, std::size_t depth, Value& out) {
        switch (rec.k) {
            case RawRecord::K::String: out = Value::String(rec.str); return true;
            case RawRecord::K::PrimArray: {
                auto a = std::make_shared<PrimitiveArray>();
                a->type = rec.pt;
                a->values.reserve(rec.values.size());
                for (const auto& v : rec.values) a->values.push_back(v.prim);
                out = Value::Array(std::move(a));
                return true;
            }
            case RawRecord::K::ObjArray: {
                const ClassSchema* elem = rec.elemCls;
                // An untyped array reached through a member declared "Item[]" gets the element
                // class Item. The root has no expected type, so this step cannot help there.
                if (!elem && expected) elem = schema_.Find(expected->ArrayElement());
                if (!elem) return Fail("an array of objects whose element class is unknown");
                // The reference reader refuses an untyped array of structs; so do we.
                if (elem->valueType && !rec.elemCls) return Fail("an array of " + elem->name + " without its element type");
                auto a = std::make_shared<ObjectArray>();
                a->elementClass = elem->name;
                // The parser checks that an element's library id is defined but does not keep the
                // name, so the schema's library is used. Class objects below keep the name the
                // stream gave.
                a->elementLibrary = elem->system ? std::string() : schema_.library();
                a->elements.resize(rec.values.size());
                // The primitive type is only a filler, as Check does not look at it for class
                // kinds.
                MemberType et{elem->system ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::Int32, elem->name};
                std::string where = "an element of a " + elem->name + " array";
                for (std::size_t i = 0; i < rec.values.size(); ++i) {
                    if (rec.values[i].k == RawValue::K::Prim) return Fail(where + " is a primitive");
                    if (!Slot(rec.values[i], et, depth, where, a->elements[i])) return false;
                }
                out = Value::Array(std::move(a));
                return true;
            }
            case RawRecord::K::Class: {
                const Meta& meta = *rec.meta;
                auto o = std::make_shared<ClassObject>(meta.cls->name, meta.cls->system ? std::string() : meta.library);
                // Walking the schema on the outside sets the output order; a member without a
                // column is simply not added. With schema A, B, C and stream C, X, A the object
                // gets A, then C. X has a null schema pointer and matches nothing.
                for (const auto& sm : meta.cls->members) {
                    for (std::size_t i = 0; i < meta.members.size(); ++i) {
                        if (meta.members[i].schema != &sm) continue;
                        Value v;
                        if (!Slot(rec.values[i], sm.type, depth, meta.cls->name + "." + sm.name, v)) return false;
                        o->members.push_back(Member{sm.name, std::move(v)});
                        break;
                    }
                }
                out = Value::Object(std::move(o));
                return true;
            }
        }
        return false;
    }

    const Parser& p_;
    const Schema& schema_;
    const Limits& lim_;
    // Finished values by id, so that a shared object is built once.
    std::unordered_map<std::int32_t, Value> done_;
    // Ids on the path being built now, removed again whether or not the build succeeds.
    std::unordered_set<std::int32_t> active_;
};

}  // namespace

engine::Result<ObjectRef> Read(std::span<const std::uint8_t> bytes, const Schema& schema,
                               std::string_view rootClass, const Limits& limits) {
    Parser p(bytes, schema, limits);
    if (!p.Run()) return engine::Error{p.error};
    // Holds a reference to the parser and reads its records, so p must live as long as r.
    Resolver r(p, schema, limits);
    Value root;
    // No member declares the root, hence the null expected type; its kind and class are checked
    // below instead.
    if (!r.Resolve(p.rootId, nullptr, 0, root)) return engine::Error{r.error};
    if (root.kind() != Value::Kind::Object)
        return engine::Error{std::string("the root is a ") + KindName(root.kind()) + ", not a class object"};
    const ObjectRef& o = root.AsObject();
    // className is the schema's own name for the class, so rootClass must use that same spelling.
    if (!rootClass.empty() && o->className != rootClass)
        return engine::Error{"the root is " + o->className + ", expected " + std::string(rootClass)};
    return o;
}

}  // namespace nrbf
