#pragma once
// Application-level requests the game makes: quit, open a link, is the internet reachable,
// keep the screen awake. Links are opened only for "https://" addresses; the desktop one
// starts the link opener directly with the address as a single argument, never via a shell.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

enum class Reachability { None, Some };

// "https://" followed by a host, and no spaces or control characters anywhere.
bool IsOpenableUrl(std::string_view url);

class AppServices {
public:
    virtual ~AppServices() = default;
    // Asks the loop to stop after the current frame; the back end reads QuitRequested.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // False when the address is refused or the opener could not be started.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual Reachability InternetReachable() const = 0;
    virtual void SetScreenNeverSleeps(bool never) = 0;
    virtual bool ScreenNeverSleeps() const = 0;
};

// The desktop: links go to `opener` (found on PATH), "xdg-open" by default. Reachability is
// reported as Some without touching the network, unless BRINDLEWICK_OFFLINE is set to a value
// other than "0". The screen flag is only kept; a windowed back end applies it.
class DesktopApp final : public AppServices {
public:
    explicit DesktopApp(std::string opener = "xdg-open");
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    bool OpenUrl(std::string_view url) override;
    Reachability InternetReachable() const override;
    void SetScreenNeverSleeps(bool never) override { neverSleeps_ = never; }
    bool ScreenNeverSleeps() const override { return neverSleeps_; }

    // Waits for every opener started so far to exit (tests; the destructor only reaps the
    // ones already finished).
    void WaitForOpeners();

private:
    void ReapFinished();
    std::string opener_;
    std::vector<pid_t> children_;
    bool quit_ = false;
    bool neverSleeps_ = false;
};

// Headless runs and tests: opens nothing, records every request.
class RecordingApp final : public AppServices {
public:
    void Quit() override { ++quitCalls_; }
    bool QuitRequested() const override { return quitCalls_ > 0; }
    bool OpenUrl(std::string_view url) override;
    Reachability InternetReachable() const override { return reachability_; }
    void SetScreenNeverSleeps(bool never) override { neverSleeps_ = never; }
    bool ScreenNeverSleeps() const override { return neverSleeps_; }

    void SetReachability(Reachability r) { reachability_ = r; }
    int QuitCalls() const { return quitCalls_; }
    // Every address asked for, accepted or not, in order; Opened() holds the accepted ones.
    const std::vector<std::string>& Requested() const { return requested_; }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    int quitCalls_ = 0;
    bool neverSleeps_ = false;
    Reachability reachability_ = Reachability::Some;
    std::vector<std::string> requested_;
    std::vector<std::string> opened_;
};

}  // namespace engine
