#pragma once
// Strict readers of the remote switch answers, which come from a peer the game cannot trust.
// Each gives nothing for an answer it cannot use, and the caller keeps its built-in value.
#include <optional>
#include <string>
#include <string_view>

namespace brindlewick {

// Without leading and trailing spaces, tabs and line breaks.
std::string_view TrimWhiteSpace(std::string_view text);

// A switch answer: a whole number of decimal digits, surrounded by white space or not, within
// the 32-bit range ("12", " 12\n"); no sign, no other characters.
std::optional<int> ParseSwitchNumber(std::string_view answer);

// A priority answer: 1 to 10 of the network digits 1-5 ("12345", "21"), white space around it
// allowed.
std::optional<std::string> ParsePriorityText(std::string_view answer);

// An ad-unit identifier: 1 to 128 letters, digits and "-_/:.", white space around it allowed.
std::optional<std::string> ParseIdentifier(std::string_view answer);

// An answer as the log shows it: at most 32 characters, control bytes replaced, in quotes.
std::string ShortForLog(std::string_view answer);

}  // namespace brindlewick
