/*
 * Checks links and starts an external program to open them, or merely records the requests. The
 * desktop version keeps the process id of each opener it starts, because a finished child stays a
 * zombie until it is waited for. Each OpenUrl call and the destructor collect finished openers
 * without blocking, while WaitForOpeners blocks until all have exited.
 */
#include "engine/platform/app.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"

extern char** environ;

namespace engine {

bool IsOpenableUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    constexpr std::size_t kMaxLength = 2048;
    if (url.size() > kMaxLength || url.substr(0, kScheme.size()) != kScheme) return false;
    const std::string_view rest = url.substr(kScheme.size());
    if (rest.substr(0, rest.find_first_of("/?#")).empty()) return false;  // no host
    // Printable ASCII only: no spaces, control characters or bytes a terminal could interpret.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

DesktopApp::DesktopApp(std::string opener) : opener_(std::move(opener)) {}

DesktopApp::~DesktopApp() { ReapFinished(); }

bool DesktopApp::OpenUrl(std::string_view url) {
    ReapFinished();
    if (!IsOpenableUrl(url)) {
        log().Warning("Refused to open a link that is not an https:// address.");
        return false;
    }
    std::string address(url);
    char* argv[] = {opener_.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets no stdin: it must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, hence strerror(rc)
    // below. Success means only that the opener started, not that it showed the page.
    const int rc = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log().Warning("Could not start " + opener_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

Reachability DesktopApp::InternetReachable() const {
    const char* v = std::getenv("BRINDLEWICK_OFFLINE");
    // Unset, empty and exactly "0" all mean reachable; a value such as "1" means offline.
    return v && *v && std::strcmp(v, "0") != 0 ? Reachability::None : Reachability::Some;
}

void DesktopApp::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed. Errors other than an
        // interruption, such as no such child, drop the entry, since waiting again would not help.
        return r == pid || (r < 0 && errno != EINTR);
    });
}

void DesktopApp::WaitForOpeners() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

bool RecordingApp::OpenUrl(std::string_view url) {
    requested_.emplace_back(url);
    if (!IsOpenableUrl(url)) return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace engine
