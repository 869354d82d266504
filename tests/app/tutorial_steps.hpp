#pragma once
// The first-time tutorial as a script plays it from a fresh data folder's splash: a step a
// part, each ending where the next step's control can be used; kNext after the last ends it.
#include <string>
#include <vector>

namespace bwtest {

inline constexpr const char* kRoom = "Canvas/RoomView/RoomContainer/TutorialRoom/";
inline constexpr const char* kCatRow = "Canvas/WarehouseScreen/Panel/Page_All/Rows/Row_Cat/";
inline constexpr const char* kNext = "tap Canvas/StoryPopup/Next\n";
inline constexpr const char* kSkip = "tap Canvas/StoryPopup/Skip\n";

inline std::string Tap(const std::string& inRoom) { return "tap " + std::string(kRoom) + inRoom + "\n"; }

inline std::vector<std::string> TutorialSteps() {
    return {
        "wait 2.5\ntap Canvas/Skip\nwait 4\n",                                   // the intro skipped; text 0 typed
        std::string(kNext) + "wait 3.5\n",                                       // text 1: the funds
        std::string(kNext) + "wait 2.5\n",                                       // text 2: the arrow at the manager
        Tap("Offices/Manager/Locked/ManagerUnlockBtn") + "wait 0.5\n",           // the food machine next
        Tap("Machines/FoodMachine/Locked/FoodMachineUnlockBtn") + "wait 0.5\n",  // the truck next
        Tap("Machines/Truck/Locked/TruckUnlockBtn") + "wait 0.5\n",              // the first field next
        Tap("Fields/Field1/Locked/UnlockBtn") + "wait 6\n",                      // text 3 over the warehouse
        std::string(kNext) + "wait 2.5\n",                                       // text 4: pick a buy count
        "tap " + std::string(kCatRow) + "Steps/X10\nwait 1\n",                   // the arrow at the buy button
        "tap " + std::string(kCatRow) + "BuyHolder/Buy\nwait 5\n",               // text 5
        std::string(kNext) + "wait 4\n",                                         // text 6
    };
}

}  // namespace bwtest
