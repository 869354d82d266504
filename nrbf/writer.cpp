/*
 * Turns an object graph into a byte stream of records. Run gives the root an id, writes the
 * header, then takes pending items from a queue, each becoming a top-level record; writing one can
 * queue the further objects, arrays and strings it refers to. Request hands out ids by address, so
 * an instance met again becomes a reference, which also ends cycles. The first error is kept in
 * err_, stops the loop and discards the bytes written so far. The options vary the layout,
 * numbering and order of records.
 */
#include "nrbf/writer.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace nrbf {

// Writes the length in groups of 7 bits, lowest first, with the top bit set on each byte that has
// another after it. A length of 300 becomes 0xAC 0x02: the low 7 bits are 0x2C plus the flag, and
// 2 is left. The do-while makes an empty string still write one zero byte.
void AppendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view s) {
    std::size_t n = s.size();
    do {
        auto b = static_cast<std::uint8_t>(n & 0x7f);
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        // The lead byte fixes the sequence length and supplies the top bits of the code point. A
        // stray continuation byte such as 0x80 matches none of the patterns and is rejected.
        if ((c & 0xe0) == 0xc0) len = 2, cp = c & 0x1fu;
        else if ((c & 0xf0) == 0xe0) len = 3, cp = c & 0x0fu;
        else if ((c & 0xf8) == 0xf0) len = 4, cp = c & 0x07u;
        else return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3fu);
        }
        // Smallest code point for each length, indexed by len, to reject overlong forms: 0xC0 0x80
        // decodes to 0, which is below the 0x80 that two bytes must reach. The same test rules out
        // surrogates and anything past 0x10FFFF.
        static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += len;
    }
    return true;
}

namespace {

// An item whose id has already been handed out and referred to, but whose record is still to be
// written.
struct Pending {
    Value value;
    std::int32_t id;
};

// Good for a single Run: the output, counter and id tables are never reset.
class StreamWriter {
public:
    StreamWriter(const Schema& schema, const WriteOptions& options) : schema_(schema), opt_(options) {}

    engine::Result<std::vector<std::uint8_t>> Run(const ObjectRef& root) {
        if (!root) return engine::Error{"the root is null"};
        bool first = false;
        // Registered under the same address that Identity gives, so a member pointing back to the
        // root finds this id.
        std::int32_t rootId = Request(root.get(), first);
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(Emit(rootId));
        I32(opt_.headerId);
        I32(1);
        I32(0);
        // Reversed records could name the library before defining it; define it up front.
        if (opt_.reverseTopLevel) EnsureLibrary();
        // Taken after any up-front library record, so Reverse leaves the header and that library
        // in place.
        std::size_t bodyStart = out_.size();
        queue_.push_back(Pending{Value::Object(root), rootId});
        while (!queue_.empty() && err_.empty()) {
            Pending p;
            if (opt_.lifo) {
                // Taking from the back writes the most recently queued item first; ids do not
                // depend on the queue position, since they were given at queueing.
                p = std::move(queue_.back());
                queue_.pop_back();
            } else {
                p = std::move(queue_.front());
                queue_.pop_front();
            }
            // The start offset of each top-level record, needed by Reverse to cut the body apart.
            chunks_.push_back(out_.size());
            WriteTop(p);
        }
        if (!err_.empty()) return engine::Error{err_};
        if (opt_.reverseTopLevel) Reverse(bodyStart);
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        // out_ is a member, so without the move the whole buffer would be copied.
        return std::move(out_);
    }

private:
    // Keeps the first message, and returns false so that callers can fail and leave in one
    // statement. WriteTop drops the bool results; the loop in Run looks at err_ instead.
    bool Fail(std::string msg) {
        if (err_.empty()) err_ = std::move(msg);
        return false;
    }

    void U8(std::uint8_t b) { out_.push_back(b); }
    // Shifting fixes the byte order as lowest byte first, whatever the host uses.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Lps(std::string_view s) { AppendLengthPrefixedString(out_, s); }

    // Maps an internal id to the one written. The tables hold internal ids only, so every id must
    // pass through here on its way out or references would stop matching. With base 100 and stride
    // 10, id 3 becomes 130 and id -3 becomes -130, or 130 when positiveInlineIds is set.
    std::int32_t Emit(std::int32_t id) const {
        std::int64_t mag = id < 0 ? -static_cast<std::int64_t>(id) : id;
        std::int64_t mapped = opt_.idBase + static_cast<std::int64_t>(opt_.idStride) * mag;
        return static_cast<std::int32_t>(id < 0 && !opt_.positiveInlineIds ? -mapped : mapped);
    }

    // One counter for everything; a repeat of the previous request takes nothing, any other
    // request advances it even for an object that already has an id.
    std::int32_t Request(const void* p, bool& first) {
        auto it = ids_.find(p);
        if (p == lastRequest_ && it != ids_.end()) {
            first = false;
            return it->second;
        }
        lastRequest_ = p;
        std::int32_t next = counter_++;
        if (it != ids_.end()) {
            first = false;
            return it->second;
        }
        ids_.emplace(p, next);
        first = true;
        return next;
    }
    // Draws on the same counter as Request, so no magnitude is used for both, but leaves
    // lastRequest_ alone and registers no address.
    std::int32_t InlineId() { return -(counter_++); }

    // Writes the library record on first need. It has to be called before the first byte of the
    // record that needs it, or the library would land inside that record. Zero can mean "not
    // written yet" because the counter starts at 1.
    void EnsureLibrary() {
        if (libraryId_ != 0) return;
        bool first = false;
        // The address of libraryKey_ stands in for an object, so the library takes its id from the
        // common counter.
        libraryId_ = Request(&libraryKey_, first);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(Emit(libraryId_));
        Lps(opt_.libraryName.empty() ? schema_.library() : opt_.libraryName);
    }

    void WriteTop(const Pending& p) {
        switch (p.value.kind()) {
            case Value::Kind::Object: WriteClass(*p.value.AsObject(), p.id); break;
            case Value::Kind::ObjectArray: WriteObjectArray(*p.value.AsObjectArray(), p.id); break;
            case Value::Kind::PrimitiveArray: WritePrimitiveArray(*p.value.AsPrimitiveArray(), p.id); break;
            case Value::Kind::String:
                U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                I32(Emit(p.id));
                Lps(*p.value.AsString());
                break;
            default: Fail("internal: queued a value without identity");
        }
    }

    // Serves both error messages and the layout signature in WriteClass.
    static std::string Describe(const MemberType& t) {
        switch (t.kind) {
            case BinaryType::Primitive: return "primitive " + std::to_string(static_cast<int>(t.primitive));
            case BinaryType::String: return "String";
            case BinaryType::PrimitiveArray: return "primitive array";
            default: return t.className;
        }
    }

    // Writes one class record followed by its member values. Members come from the schema in its
    // order, so the order inside the object has no effect. The object must hold each non-optional
    // member and none that the schema lacks.
    bool WriteClass(const ClassObject& o, std::int32_t id) {
        const ClassSchema* cls = schema_.Find(o.className);
        if (!cls) return Fail("class " + o.className + " is not in the schema");
        std::vector<std::pair<const MemberSchema*, const Value*>> members;
        for (const auto& m : cls->members) {
            const Value* v = o.Find(m.name);
            if (!v) {
                if (m.optional) continue;
                return Fail("member " + m.name + " of " + o.className + " is missing");
            }
            members.emplace_back(&m, v);
        }
        for (const auto& om : o.members)
            if (!cls->Find(om.name)) return Fail("member " + om.name + " is not a member of " + o.className);
        if (opt_.reverseMembers) std::reverse(members.begin(), members.end());

        // With objectTypedMembers set, non-primitive members are declared as plain Object, which
        // carries no class name or library id in the type info.
        auto typeByte = [&](const MemberType& t) {
            return opt_.objectTypedMembers && t.kind != BinaryType::Primitive ? BinaryType::Object : t.kind;
        };
        // The signature covers the members actually written, so an object that leaves out an
        // optional member gets its own full record instead of borrowing a layout with more
        // members. The '\0' separators keep "A","BC" apart from "AB","C".
        std::string sig = o.className;
        for (const auto& [m, v] : members) {
            sig += '\0';
            sig += m->name;
            sig += '\0';
            sig += Describe(m->type);
        }
        auto meta = metadata_.find(sig);
        if (!opt_.fullRecords && meta != metadata_.end()) {
            // The layout was written before, so this record only names the id of the object that
            // carried it, and the values follow at once.
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(Emit(id));
            I32(Emit(meta->second));
        } else {
            // A system class needs the library too when a member is declared with a game class,
            // because that member's type info ends in the library id.
            bool needsLibrary = !cls->system;
            if (!opt_.untyped)
                for (const auto& [m, v] : members)
                    if (typeByte(m->type) == BinaryType::Class) needsLibrary = true;
            if (needsLibrary) EnsureLibrary();
            RecordType rt = opt_.untyped ? (cls->system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers)
                                         : (cls->system ? RecordType::SystemClassWithMembersAndTypes
                                                        : RecordType::ClassWithMembersAndTypes);
            U8(static_cast<std::uint8_t>(rt));
            I32(Emit(id));
            Lps(o.className);
            I32(static_cast<std::int32_t>(members.size()));
            for (const auto& [m, v] : members) Lps(m->name);
            if (!opt_.untyped) {
                // The format wants all type bytes first and then the extra info for those types
                // that have any, hence two passes.
                for (const auto& [m, v] : members) U8(static_cast<std::uint8_t>(typeByte(m->type)));
                for (const auto& [m, v] : members) {
                    switch (typeByte(m->type)) {
                        case BinaryType::Primitive:
                        case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(m->type.primitive)); break;
                        case BinaryType::SystemClass: Lps(m->type.className); break;
                        case BinaryType::Class:
                            Lps(m->type.className);
                            I32(Emit(libraryId_));
                            break;
                        default: break;
                    }
                }
            }
            if (!cls->system) I32(Emit(libraryId_));
            // Registered before the values are written, so a nested object with the same layout
            // can already refer to it. emplace keeps the first id if fullRecords brings the same
            // signature here again.
            metadata_.emplace(std::move(sig), id);
        }
        for (const auto& [m, v] : members)
            if (!WriteMemberValue(m->type, *v, o.className + "." + m->name)) return false;
        return true;
    }

    bool WrongType(const std::string& where, const MemberType& t, const Value& v) {
        return Fail(where + " holds " + KindName(v.kind()) + ", expected " + Describe(t));
    }

    bool WriteMemberValue(const MemberType& t, const Value& v, const std::string& where) {
        // Comes before the null check because primitives are stored as bare bytes with no record
        // type, leaving no way to write a null; WritePrimitive reports one as a wrong type.
        if (t.kind == BinaryType::Primitive) return WritePrimitive(t.primitive, v, where);
        if (v.IsNull()) {
            // Value types are stored in place and have no null form. A name the schema does not
            // know passes as nullable.
            if (t.kind == BinaryType::Class || t.kind == BinaryType::SystemClass) {
                const ClassSchema* c = schema_.Find(t.className);
                if (c && c->valueType) return Fail(where + " is a value type and cannot be null");
            }
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return true;
        }
        switch (t.kind) {
            case BinaryType::String:
                if (v.kind() != Value::Kind::String) return WrongType(where, t, v);
                return WriteString(v);
            case BinaryType::PrimitiveArray:
                if (v.kind() != Value::Kind::PrimitiveArray || v.AsPrimitiveArray()->type != t.primitive)
                    return WrongType(where, t, v);
                return WriteReference(v);
            case BinaryType::Class:
            case BinaryType::SystemClass: {
                // An "X[]" member has to hold an array whose element class is exactly X. Arrays
                // are shared, so they go out as references.
                std::string_view elem = t.ArrayElement();
                if (!elem.empty()) {
                    if (v.kind() != Value::Kind::ObjectArray || v.AsObjectArray()->elementClass != elem)
                        return WrongType(where, t, v);
                    return WriteReference(v);
                }
                if (v.kind() != Value::Kind::Object || v.AsObject()->className != t.className)
                    return WrongType(where, t, v);
                return WriteClassValue(v);
            }
            default: return Fail(where + ": unsupported member type");
        }
    }

    // Decides for members and array elements alike whether an object is written in place or by
    // reference. An in-place object is never entered in ids_, so two members sharing one are each
    // written in full. deferEnums sends value types of the game library, structs included, through
    // the reference path.
    bool WriteClassValue(const Value& v) {
        const ClassSchema* cls = schema_.Find(v.AsObject()->className);
        if (!cls) return Fail("class " + v.AsObject()->className + " is not in the schema");
        if (!cls->valueType || (opt_.deferEnums && !cls->system)) return WriteReference(v);
        // Value objects take their negative id before anything they need (the library).
        return WriteClass(*v.AsObject(), InlineId());
    }

    // A break out of the switch means that the value's kind does not match p, and leads to the
    // common error at the end.
    bool WritePrimitive(PrimitiveType p, const Value& v, const std::string& where) {
        switch (p) {
            case PrimitiveType::Boolean:
                if (v.kind() != Value::Kind::Boolean) break;
                U8(v.AsBool() ? 1 : 0);
                return true;
            case PrimitiveType::Int32:
                if (v.kind() != Value::Kind::Int32) break;
                I32(v.AsInt32());
                return true;
            case PrimitiveType::Single:
                if (v.kind() != Value::Kind::Single) break;
                // The stored bits go out untouched, with no trip through float that could alter a
                // NaN.
                U32(v.AsSingle().bits);
                return true;
            case PrimitiveType::DateTime:
                if (v.kind() != Value::Kind::DateTime) break;
                U64(v.AsDateTime().raw);
                return true;
            default: return Fail(where + ": unsupported primitive type");
        }
        return WrongType(where, MemberType{BinaryType::Primitive, p, {}}, v);
    }

    // Sharing goes by instance: equal texts held by different pointers are written twice.
    bool WriteString(const Value& v) {
        const std::string& s = *v.AsString();
        if (!IsValidUtf8(s)) return Fail("a string is not valid UTF-8");
        bool first = false;
        std::int32_t id = Request(v.Identity(), first);
        if (first && !opt_.deferStrings) {
            U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(Emit(id));
            Lps(s);
            return true;
        }
        // Reached for a repeated string, or for a first one under deferStrings; in the latter case
        // the text follows later as a top-level record, having passed the UTF-8 check here.
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(Emit(id));
        if (first) queue_.push_back(Pending{v, id});
        return true;
    }

    bool WriteReference(const Value& v) {
        bool first = false;
        std::int32_t id = Request(v.Identity(), first);
        // The id is registered before the recursion, so a cycle back to this object finds first
        // false and ends in a reference. Arrays are queued even with inlineNested set.
        if (first && opt_.inlineNested && v.kind() == Value::Kind::Object)
            return WriteClass(*v.AsObject(), id);
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(Emit(id));
        if (first) queue_.push_back(Pending{v, id});
        return true;
    }

    // Writes a run of n nulls in its shortest form and resets the caller's count. One null is a
    // plain ObjectNull, 2 to 255 take a one-byte count, and 300 takes the 32-bit count.
    // singleNulls writes a record for each one instead.
    void FlushNulls(std::size_t& n) {
        if (n == 0) return;
        if (n == 1 || opt_.singleNulls) {
            for (std::size_t i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (n <= 255) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<std::uint8_t>(n));
        } else {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<std::int32_t>(n));
        }
        n = 0;
    }

    bool WriteObjectArray(const ObjectArray& a, std::int32_t id) {
        const ClassSchema* elem = schema_.Find(a.elementClass);
        if (!elem) return Fail("array element class " + a.elementClass + " is not in the schema");
        // Keeps the length within a signed 32-bit field, so the cast below cannot change it.
        if (a.elements.size() > 0x7fffffff) return Fail("array too long");
        auto len = static_cast<std::int32_t>(a.elements.size());
        // This form records only id and length, with no element class, so it needs no library.
        if (opt_.classArraysAsSingleObject) {
            U8(static_cast<std::uint8_t>(RecordType::ArraySingleObject));
            I32(Emit(id));
            I32(len);
        } else {
            if (!elem->system) EnsureLibrary();
            U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(Emit(id));
            U8(0);  // single-dimensional
            I32(1);
            I32(len);
            U8(static_cast<std::uint8_t>(elem->system ? BinaryType::SystemClass : BinaryType::Class));
            Lps(a.elementClass);
            if (!elem->system) I32(Emit(libraryId_));
        }
        std::size_t nulls = 0;
        for (const Value& v : a.elements) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            // Nulls counted so far must go out before this element, or it would shift to an
            // earlier index.
            FlushNulls(nulls);
            if (v.kind() != Value::Kind::Object || v.AsObject()->className != a.elementClass)
                return Fail(std::string("an element of a ") + a.elementClass + " array holds " +
                            (v.kind() == Value::Kind::Object ? v.AsObject()->className : KindName(v.kind())));
            if (!WriteClassValue(v)) return false;
        }
        // Writes the nulls at the end of the array, which no later element would flush.
        FlushNulls(nulls);
        return true;
    }

    bool WritePrimitiveArray(const PrimitiveArray& a, std::int32_t id) {
        if (a.values.size() > 0x7fffffff) return Fail("array too long");
        auto len = static_cast<std::int32_t>(a.values.size());
        // Applies to every primitive type, not just Boolean.
        if (opt_.boolArraysAsBinaryArray) {
            U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(Emit(id));
            U8(0);
            I32(1);
            I32(len);
            U8(static_cast<std::uint8_t>(BinaryType::Primitive));
        } else {
            U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            I32(Emit(id));
            I32(len);
        }
        // Both layouts end with the element type, so it is written once here. The elements follow
        // as bare bytes, and a null among them is an error.
        U8(static_cast<std::uint8_t>(a.type));
        for (const Value& v : a.values)
            if (!WritePrimitive(a.type, v, "a primitive array element")) return false;
        return true;
    }

    // Puts the top-level records in opposite order, keeping the bytes within each. With bodyStart
    // 50, chunks at 50, 80 and 100 and 120 bytes in total, the body ranges 50-70, 30-50 and 0-30
    // are appended in turn. The body is copied first because out_ is cut back before being
    // refilled.
    void Reverse(std::size_t bodyStart) {
        std::vector<std::uint8_t> body(out_.begin() + static_cast<std::ptrdiff_t>(bodyStart), out_.end());
        out_.resize(bodyStart);
        for (std::size_t i = chunks_.size(); i-- > 0;) {
            std::size_t from = chunks_[i] - bodyStart;
            std::size_t to = (i + 1 < chunks_.size() ? chunks_[i + 1] : bodyStart + body.size()) - bodyStart;
            out_.insert(out_.end(), body.begin() + static_cast<std::ptrdiff_t>(from),
                        body.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }

    // Both references must outlive the writer.
    const Schema& schema_;
    const WriteOptions& opt_;
    std::vector<std::uint8_t> out_;
    std::deque<Pending> queue_;
    // Keyed by raw address, so the graph must stay alive and unchanged during Run; a freed and
    // reused address would pass for the old object.
    std::unordered_map<const void*, std::int32_t> ids_;
    // Layout signature to the internal id of the first object written with it.
    std::unordered_map<std::string, std::int32_t> metadata_;
    std::vector<std::size_t> chunks_;
    const void* lastRequest_ = nullptr;
    std::int32_t counter_ = 1;
    std::int32_t libraryId_ = 0;
    char libraryKey_ = 0;
    std::string err_;
};

}  // namespace

engine::Result<std::vector<std::uint8_t>> Write(const ObjectRef& root, const Schema& schema,
                                                const WriteOptions& options) {
    // A fresh writer per call, so ids start from 1 each time.
    StreamWriter w(schema, options);
    return w.Run(root);
}

}  // namespace nrbf
