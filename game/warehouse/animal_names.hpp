#pragma once
// How the warehouse matches animal names: case-insensitive, by substring ("Cat" finds "cat"),
// as kinds, save keys, rows and pictures are named. An empty name matches nothing.
#include <string>
#include <string_view>

namespace brindlewick {

std::string LowerName(std::string_view name);
// True when `name`, lower-cased, contains `lowerPart` (already lower-case and not empty).
bool NameContains(std::string_view name, std::string_view lowerPart);
// The save key of a kind's manager: its lower-case name followed by "_manager".
std::string ManagerSaveKey(std::string_view animalName);

}  // namespace brindlewick
