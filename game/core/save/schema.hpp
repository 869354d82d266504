#pragma once
// The schema that binds the reader and the writer to exactly the game's record shapes, and the
// names of the SaveRecords. Both are built from records.hpp: the classes each record's members
// name, their lists, the dictionary and the enumerations; nothing here describes a record again.
#include <optional>
#include <string_view>

#include "game/core/save/record_type.hpp"

namespace nrbf {
class Schema;
}

namespace brindlewick {

// Every class, enumeration and collection a save file may name; nothing else is read.
const nrbf::Schema& SaveSchema();

// The stored name of the root object's class for a record type, and back.
std::string_view RootClassName(SaveRecordType type);
std::optional<SaveRecordType> RecordTypeOfRootClass(std::string_view className);
// The short name (kSaveRecordName: "GameStateModel", "OfflineEarning", ...), and back.
std::string_view RecordTypeName(SaveRecordType type);
std::optional<SaveRecordType> RecordTypeFromName(std::string_view name);

}  // namespace brindlewick
