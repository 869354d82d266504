#include "game/warehouse/animal_names.hpp"

#include <cctype>

namespace brindlewick {

std::string LowerName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool NameContains(std::string_view name, std::string_view lowerPart) {
    if (lowerPart.empty() || lowerPart.size() > name.size()) return false;
    // Compared a character at a time: the stock is searched at every placement and draw.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t start = 0; start + lowerPart.size() <= name.size(); ++start) {
        std::size_t i = 0;
        while (i < lowerPart.size() && lower(name[start + i]) == lowerPart[i]) ++i;
        if (i == lowerPart.size()) return true;
    }
    return false;
}

std::string ManagerSaveKey(std::string_view animalName) { return LowerName(animalName) + "_manager"; }

}  // namespace brindlewick
