#include "game/warehouse/animal_names.hpp"

#include <cctype>

namespace brindlewick {

std::string LowerName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool NameContains(std::string_view name, std::string_view lowerPart) {
    return !lowerPart.empty() && LowerName(name).find(lowerPart) != std::string::npos;
}

std::string ManagerSaveKey(std::string_view animalName) { return LowerName(animalName) + "_manager"; }

}  // namespace brindlewick
