#pragma once
// One game per data folder. The lock is an OS lock (flock) on the file "lock" in the folder,
// taken without waiting and held while the FolderLock lives; the system drops it when the
// process ends however it ends, so a crash or a kill never leaves a stale lock. The holder
// writes its process id into the file, for the message a refused start prints. Refusal is by
// open file: a second attempt in the same process is refused too.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Outcome {
        Taken,   // this object holds the lock
        Held,    // another run holds it: holderPid() says which, when it could be read
        Failed,  // the lock file cannot be opened or locked: error() says why
    };

    // Opens (creating if need be) folder/lock and tries to lock it. The folder must exist.
    // When the lock is held elsewhere nothing is written.
    static FolderLock Take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Outcome outcome() const { return outcome_; }
    bool Taken() const { return outcome_ == Outcome::Taken; }
    long holderPid() const { return holderPid_; }  // 0 when not known
    const std::string& error() const { return error_; }
    const std::filesystem::path& folder() const { return folder_; }

    // "Brindlewick is already running on DIR (pid N)".
    std::string HeldMessage() const;

    static constexpr const char* kFileName = "lock";

private:
    FolderLock() = default;
    void Release();

    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    long holderPid_ = 0;
    std::string error_;
    std::filesystem::path folder_;
};

}  // namespace engine
