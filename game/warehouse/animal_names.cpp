#include "game/warehouse/animal_names.hpp"

namespace brindlewick {
namespace {

// ASCII only, as kind names are; no locale lookup at every character of every search.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string LowerName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = Lower(c);
    return out;
}

bool NameContains(std::string_view name, std::string_view lowerPart) {
    if (lowerPart.empty() || lowerPart.size() > name.size()) return false;
    // Compared a character at a time: the stock is searched at every placement and draw.
    for (std::size_t start = 0; start + lowerPart.size() <= name.size(); ++start) {
        std::size_t i = 0;
        while (i < lowerPart.size() && Lower(name[start + i]) == lowerPart[i]) ++i;
        if (i == lowerPart.size()) return true;
    }
    return false;
}

std::string ManagerSaveKey(std::string_view animalName) { return LowerName(animalName) + "_manager"; }

}  // namespace brindlewick
