#include "engine/platform/folder_lock.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

// The holder's pid as the file holds it ("1234\n"), or 0.
long ReadPid(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    for (ssize_t i = 0; i < n && buf[i] != '\n'; ++i) {
        if (buf[i] < '0' || buf[i] > '9' || pid > 100000000L) return 0;
        pid = pid * 10 + (buf[i] - '0');
    }
    return pid;
}

}  // namespace

FolderLock FolderLock::Take(const std::filesystem::path& folder) {
    FolderLock lock;
    lock.folder_ = folder;
    const std::filesystem::path file = folder / kFileName;
    // Never truncated on open: a refused start must leave the holder's pid as it is.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        lock.error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK) {
            lock.outcome_ = Outcome::Held;
            // The holder writes its pid right after locking; a start in that instant waits a
            // little for it.
            for (int attempt = 0; attempt < 50 && lock.holderPid_ == 0; ++attempt) {
                lock.holderPid_ = ReadPid(fd);
                if (lock.holderPid_ == 0) {
                    const timespec pause{0, 2'000'000};
                    ::nanosleep(&pause, nullptr);
                }
            }
        } else {
            lock.error_ = "cannot lock " + file.string() + ": " + std::strerror(e);
        }
        ::close(fd);
        return lock;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        lock.error_ = "cannot write " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Taken;
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_),
      outcome_(other.outcome_),
      holderPid_(other.holderPid_),
      error_(std::move(other.error_)),
      folder_(std::move(other.folder_)) {
    other.fd_ = -1;
    other.outcome_ = Outcome::Failed;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        outcome_ = other.outcome_;
        holderPid_ = other.holderPid_;
        error_ = std::move(other.error_);
        folder_ = std::move(other.folder_);
        other.fd_ = -1;
        other.outcome_ = Outcome::Failed;
    }
    return *this;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    // Closing drops the lock; the file stays, so the next start finds no stale state in it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string FolderLock::HeldMessage() const {
    return "Brindlewick is already running on " + folder_.string() + " (pid " +
           (holderPid_ > 0 ? std::to_string(holderPid_) : std::string("unknown")) + ")";
}

}  // namespace engine
