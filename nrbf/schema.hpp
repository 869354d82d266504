#pragma once
// The schema: the only classes a stream may name, each with its members in declared order and
// their types. The writer takes member type info from it; the reader checks every record
// against it and decodes untyped records through it. Nothing is ever instantiated by name.
//
// Arrays of classes are member types named "X[]"; a Class member names a class of the game
// library, a SystemClass member a system class. A value-type class (enum, struct) is written
// in place at every use and has no identity.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/format.hpp"

namespace nrbf {

struct MemberType {
    BinaryType kind = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                           // Class and SystemClass

    static MemberType Boolean() { return {BinaryType::Primitive, PrimitiveType::Boolean, {}}; }
    static MemberType Int32() { return {BinaryType::Primitive, PrimitiveType::Int32, {}}; }
    static MemberType Single() { return {BinaryType::Primitive, PrimitiveType::Single, {}}; }
    static MemberType DateTime() { return {BinaryType::Primitive, PrimitiveType::DateTime, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}}; }
    static MemberType Class(std::string name) { return {BinaryType::Class, PrimitiveType::Int32, std::move(name)}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name)};
    }
    static MemberType PrimitiveArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}}; }

    // For "X[]" class types: "X"; otherwise empty.
    std::string_view ArrayElement() const;
    friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct MemberSchema {
    std::string name;
    MemberType type;
    // A member the writer leaves out when the object lacks it (the never-filled dictionary's
    // KeyValuePairs); any other member must be present when writing.
    bool optional = false;
};

struct ClassSchema {
    std::string name;
    bool system = false;     // a system class: no library
    bool valueType = false;  // enum or struct: written in place
    std::vector<MemberSchema> members;

    const MemberSchema* Find(std::string_view member) const;
};

class Schema {
public:
    // `library` is the game library's full name, written into every stream that needs it.
    explicit Schema(std::string library);

    const std::string& library() const { return library_; }
    // A library name is accepted when its simple name (before the first comma) matches ours:
    // other versions and the bare name load too.
    bool AcceptsLibrary(std::string_view name) const;

    // Adds or replaces a class.
    void Add(ClassSchema c);
    const ClassSchema* Find(std::string_view name) const;
    // Find, but also matching a generic name whose type arguments name another version of our
    // library or of the system library. Gives the class as the schema names it.
    const ClassSchema* Resolve(std::string_view name) const;
    // A game-library class with these members.
    void AddClass(std::string name, std::vector<MemberSchema> members);
    // A game-library enum: one member value__ of Int32.
    void AddEnum(std::string name);

private:
    std::string library_;
    std::string simpleName_;
    std::map<std::string, ClassSchema, std::less<>> classes_;
};

// The system library, named only inside generic type names.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemString = "System.String";

// "Base[[A, libA],[B, libB]]": the runtime's generic type name.
std::string GenericTypeName(std::string_view base,
                            const std::vector<std::pair<std::string, std::string>>& args);

}  // namespace nrbf
