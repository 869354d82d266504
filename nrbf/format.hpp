#pragma once
// The codes of the binary object format: record kinds, member type kinds and primitive
// types, with the sizes of the primitives this codec decodes.
#include <cstddef>
#include <cstdint>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembers = 0x02,
    ClassWithMembers = 0x03,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0a,
    MessageEnd = 0x0b,
    BinaryLibrary = 0x0c,
    ObjectNullMultiple256 = 0x0d,
    ObjectNullMultiple = 0x0e,
    ArraySinglePrimitive = 0x0f,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Bytes of a fixed-size primitive, or 0 for the variable-size and unknown codes.
constexpr std::size_t PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// The primitives the object model holds as values; others are only skipped when read.
constexpr bool IsModelPrimitive(PrimitiveType t) {
    return t == PrimitiveType::Boolean || t == PrimitiveType::Int32 ||
           t == PrimitiveType::Single || t == PrimitiveType::DateTime;
}

}  // namespace nrbf
