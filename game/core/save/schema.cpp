/*
 * Builds the save schema from the record types and translates between a SaveRecordType, its short
 * name and its root class name. SaveSchema constructs the schema on first use: BuildSchema hands
 * the types in SaveRecords to SchemaBuilder, which walks their members and adds the classes,
 * enumerations and lists they name. Names() derives its table from that finished schema, so the
 * dependency runs one way, from Names() to SaveSchema(). Both are function-local statics that stay
 * unchanged afterwards, which keeps the string views handed out here valid.
 */
#include "game/core/save/schema.hpp"

#include <string>
#include <vector>

#include "nrbf/collections.hpp"
#include "nrbf/schema.hpp"

namespace brindlewick {

namespace {

using nrbf::MemberType;

constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Adds each root's class and every class, list and enumeration its members reach.
class SchemaBuilder {
public:
    explicit SchemaBuilder(nrbf::Schema& schema) : s_(schema) {}

    // The pointer only selects the overload and is never read. A list or dictionary type picks one
    // of the more specialised templates below, which add the element's class first and then the
    // collection.
    template <class T>
    void Root(const T*) {
        Class<T>();
    }
    template <class E>
    void Root(const NetList<Obj<E>>*) {
        nrbf::AddList(s_, Class<E>());
    }
    template <class V>
    void Root(const NetDictionary<Obj<V>>*) {
        nrbf::AddStringDictionary(s_, Class<V>());
    }

    // T's class, added once with its members in stored order.
    template <class T>
    std::string_view Class() {
        constexpr std::string_view kName = SaveClass<T>::kClass;
        if (!s_.Find(kName)) {
            // The MemberTypes methods use the names and types and ignore the values, so a default
            // record is enough and its nested objects may be null. Nested classes are added during
            // this walk and T only after it, so a record type must not reach itself through its
            // members: the recursion would not end.
            MemberTypes members{*this, {}};
            const T record{};
            SaveClass<T>::Members(members, record);
            s_.AddClass(std::string(kName), std::move(members.list));
        }
        return kName;
    }

private:
    struct MemberTypes {
        SchemaBuilder& b;
        std::vector<nrbf::MemberSchema> list;

        void Add(std::string_view n, MemberType t) { list.push_back({std::string(n), std::move(t), false}); }
        void Int32(std::string_view n, std::int32_t) { Add(n, MemberType::Int32()); }
        void Boolean(std::string_view n, bool) { Add(n, MemberType::Boolean()); }
        void Single(std::string_view n, float) { Add(n, MemberType::Single()); }
        void DateTime(std::string_view n, const brindlewick::DateTime&) { Add(n, MemberType::DateTime()); }
        void String(std::string_view n, const NetString&) { Add(n, MemberType::String()); }
        template <class E>
        void Enum(std::string_view n, std::string_view cls, E) {
            b.s_.AddEnum(std::string(cls));
            Add(n, MemberType::Class(std::string(cls)));
        }
        template <class T>
        void Object(std::string_view n, const Obj<T>&) {
            Add(n, MemberType::Class(std::string(b.Class<T>())));
        }
        // A primitive array names no class, so the member itself is all there is to add.
        void BoolArray(std::string_view n, const Obj<std::vector<bool>>&) {
            Add(n, MemberType::PrimitiveArrayOf(nrbf::PrimitiveType::Boolean));
        }
        // The order matters: the element's class goes in, then the list of it, and only then is
        // the schema asked for that list's name.
        template <class E>
        void List(std::string_view n, const Obj<NetList<Obj<E>>>&) {
            const std::string_view element = b.Class<E>();
            nrbf::AddList(b.s_, element);
            Add(n, MemberType::SystemClass(nrbf::ListTypeName(b.s_, element)));
        }
    };

    nrbf::Schema& s_;
};

// The fold visits the record types from left to right. A class shared by several records is added
// once, because Class looks it up by name before walking it.
template <class... T>
nrbf::Schema BuildSchema(SaveRecordList<T...>) {
    nrbf::Schema s{std::string(kLibrary)};
    SchemaBuilder b(s);
    (b.Root(static_cast<const T*>(nullptr)), ...);
    return s;
}

// The root object's class: the record's own, or the runtime's generic collection of it.
template <class T>
std::string RootClass(const nrbf::Schema&, const T*) {
    return std::string(SaveClass<T>::kClass);
}
template <class E>
std::string RootClass(const nrbf::Schema& s, const NetList<Obj<E>>*) {
    return nrbf::ListTypeName(s, SaveClass<E>::kClass);
}
template <class V>
std::string RootClass(const nrbf::Schema& s, const NetDictionary<Obj<V>>*) {
    return nrbf::StringDictionaryTypeName(s, SaveClass<V>::kClass);
}

struct RecordNames {
    std::string_view name;
    std::string root;
};

// By SaveRecordType index.
const std::vector<RecordNames>& Names() {
    // The lambda expands SaveRecords into one entry per type, in list order.
    // SaveRecordType::index() has to count in the same order, or a type would be paired with
    // another record's names.
    static const std::vector<RecordNames> kNames = []<class... T>(SaveRecordList<T...>) {
        return std::vector<RecordNames>{{kSaveRecordName<T>, RootClass(SaveSchema(), static_cast<const T*>(nullptr))}...};
    }(SaveRecords{});
    return kNames;
}

}  // namespace

const nrbf::Schema& SaveSchema() {
    static const nrbf::Schema kSchema = BuildSchema(SaveRecords{});
    return kSchema;
}

std::string_view RootClassName(SaveRecordType type) { return Names()[type.index()].root; }

std::optional<SaveRecordType> RecordTypeOfRootClass(std::string_view className) {
    // Other versions of our library inside a generic name still name the same root.
    if (const nrbf::ClassSchema* c = SaveSchema().Resolve(className)) className = c->name;
    // A name that Resolve does not know is compared as it came. A class the schema knows only as a
    // nested member matches no root and gives nullopt.
    for (SaveRecordType t : SaveRecordType::All())
        if (Names()[t.index()].root == className) return t;
    return std::nullopt;
}

std::string_view RecordTypeName(SaveRecordType type) { return Names()[type.index()].name; }

std::optional<SaveRecordType> RecordTypeFromName(std::string_view name) {
    for (SaveRecordType t : SaveRecordType::All())
        if (Names()[t.index()].name == name) return t;
    return std::nullopt;
}

}  // namespace brindlewick
