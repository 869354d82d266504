#pragma once
// A note left by a crash. After Install, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) writes a short report to the file (the time in UTC, the version, the signal and a
// backtrace) and then ends the process with that signal as before. The handler only formats
// into fixed buffers and calls write(): it never allocates, takes a lock, or touches a save.
// The next start calls TakeUntold to say, once, where the report is.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::crash {

inline constexpr const char* kFileName = "crash.log";

// Installs the handlers (again: replaces the file and version). False when the path is too
// long for the handler's buffer; nothing is installed then.
bool Install(const std::filesystem::path& file, std::string_view version);
// The handlers the process had before Install (tests).
void Uninstall();

// The report's path, once per report: true when `file` holds a report nobody has been told
// of. Marks it told by appending a line to it, so the report itself is kept.
bool TakeUntold(const std::filesystem::path& file);

}  // namespace engine::crash
