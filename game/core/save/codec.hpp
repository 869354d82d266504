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

#include "game/core/save/records.hpp"

namespace brindlewick {

template <class T>
struct Decoded {
    std::optional<T> value;  // set on success
    std::string error;       // set on failure
    explicit operator bool() const { return value.has_value(); }
};

// Defined for every record the game stores: CurrencyModel, GameStateModel,
// OfflineEarningModel, DeliveryModel, FoodModel, ManagerModel, VetModel, FieldModel,
// FeederModel, PickerModel, BellModel, DoublerModel, WarehouseModel, StoreModel,
// AchievementSaveList, RewardSaveModel.
template <class T>
std::string EncodeSave(const T& record);

template <class T>
Decoded<T> DecodeSave(std::string_view bytes);

}  // namespace brindlewick
