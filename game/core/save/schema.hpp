#pragma once
// Which records a save file may hold, and the schema that binds the reader and the writer to
// exactly those shapes.
#include <optional>
#include <string_view>

namespace nrbf {
class Schema;
}

namespace brindlewick {

enum class SaveRecordType {
    CurrencyModel,
    GameStateModel,
    OfflineEarning,  // the string -> CurrencyUnit dictionary
    DeliveryModel,
    FoodModel,
    ManagerModel,
    VetModel,
    FieldModel,
    FeederModel,
    PickerModel,
    BellModel,
    DoublerModel,
    WarehouseModel,
    StoreModel,
    AchievementList,  // the list of AchievementSaveModel is itself the root
    RewardSaveModel,
};

// Every class, enumeration and collection a save file may name; nothing else is read.
const nrbf::Schema& SaveSchema();

// The stored name of the root object's class for a record type, and back.
std::string_view RootClassName(SaveRecordType type);
std::optional<SaveRecordType> RecordTypeOfRootClass(std::string_view className);
// A short readable name ("GameStateModel", "OfflineEarning", "AchievementList", ...), and back.
std::string_view RecordTypeName(SaveRecordType type);
std::optional<SaveRecordType> RecordTypeFromName(std::string_view name);

}  // namespace brindlewick
