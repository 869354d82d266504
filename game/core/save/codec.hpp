#pragma once
// The bytes of a save file for each of the SaveRecords (records.hpp), and back. Neither throws
// (but for out of memory): every failure comes back as an error.
//
// EncodeSave writes exactly what the records' original serializer writes for the same record
// and history. It fails for a record no reader could take back (a string that is not UTF-8, a
// null dictionary key); the store logs that as a failed save and keeps the old file.
// DecodeSave accepts only the game's own record shapes (class and library names allowlisted,
// sizes capped, the root type checked): a file it cannot read gives an error, the store logs it
// and keeps the file aside, and the component starts from its defaults. Values are checked or
// mended by the component that applies them, not here.
#include <string>
#include <string_view>

#include "engine/result.hpp"
#include "game/core/save/record_type.hpp"

namespace brindlewick {

namespace save_detail {
// The codec proper, with one entry for each of the SaveRecords: `record` and `out` point to an
// object of the type `type` stands for (EncodeSave and DecodeSave below make sure of it).
engine::Result<std::string> Encode(SaveRecordType type, const void* record);
engine::Status Decode(SaveRecordType type, std::string_view bytes, void* out);
}  // namespace save_detail

template <class T>
engine::Result<std::string> EncodeSave(const T& record) {
    return save_detail::Encode(SaveRecordType::Of<T>(), &record);
}

template <class T>
engine::Result<T> DecodeSave(std::string_view bytes) {
    T value{};
    const engine::Status decoded = save_detail::Decode(SaveRecordType::Of<T>(), bytes, &value);
    if (!decoded) return engine::Error{decoded.error()};
    return value;
}

}  // namespace brindlewick
