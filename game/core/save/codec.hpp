#pragma once
// The bytes of a save file for each record type, and back.
//
// EncodeSave writes exactly what the records' original serializer writes for the same record
// and history. DecodeSave accepts only the game's own record shapes (class and library names
// allowlisted, sizes capped, the root type checked) and never throws: a file it cannot read
// gives an error message, the store logs it and the component starts from its defaults.
// Values are checked or clamped by the component that applies them, not here.
// EncodeSave throws std::invalid_argument for a record no reader could take back (a string
// that is not UTF-8, a null dictionary key); the store logs it as a failed save.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/save/record_type.hpp"

namespace brindlewick {

template <class T>
struct Decoded {
    std::optional<T> value;  // set on success
    std::string error;       // set on failure
    explicit operator bool() const { return value.has_value(); }
};

namespace save_detail {
// The codec proper, with one entry for each of the SaveRecords: `record` and `out` point to an
// object of the type `type` stands for (EncodeSave and DecodeSave below make sure of it).
std::string Encode(SaveRecordType type, const void* record);
std::string Decode(SaveRecordType type, std::string_view bytes, void* out);  // the error, or ""
}  // namespace save_detail

// Defined for each of the SaveRecords (records.hpp).
template <class T>
std::string EncodeSave(const T& record) {
    return save_detail::Encode(SaveRecordType::Of<T>(), &record);
}

template <class T>
Decoded<T> DecodeSave(std::string_view bytes) {
    Decoded<T> d;
    T value{};
    d.error = save_detail::Decode(SaveRecordType::Of<T>(), bytes, &value);
    if (d.error.empty()) d.value = std::move(value);
    return d;
}

}  // namespace brindlewick
