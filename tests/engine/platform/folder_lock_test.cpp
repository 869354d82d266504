// One game per data folder: a second holder is refused (in this process or another), told the
// holder's pid and writes nothing; a killed holder leaves no stale lock; folders are separate.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/folder_lock.hpp"
#include "tests/engine/platform/temp_dir.hpp"

namespace engine {
namespace {

using testing_support::ReadRaw;
using testing_support::TempDir;
using testing_support::WriteRaw;
using Outcome = FolderLock::Outcome;

std::filesystem::path LockFile(const TempDir& dir) { return dir.path() / FolderLock::kFileName; }

// A child process that takes the lock, reports the outcome through a pipe and then waits
// until it is killed (or, with `exitAfter`, exits at once with the outcome as its status).
class Child {
public:
    Child(const std::filesystem::path& folder, bool exitAfter) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(fds[0]);
            FolderLock lock = FolderLock::Take(folder);
            const char outcome = static_cast<char>('0' + static_cast<int>(lock.outcome()));
            const long seen = lock.holderPid();
            (void)!::write(fds[1], &outcome, 1);
            (void)!::write(fds[1], &seen, sizeof seen);
            if (exitAfter) ::_exit(0);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char outcome = 0;
        if (::read(fds[0], &outcome, 1) != 1 || ::read(fds[0], &seenPid_, sizeof seenPid_) != sizeof seenPid_) {
            ::close(fds[0]);
            throw std::runtime_error("the child said nothing");
        }
        ::close(fds[0]);
        outcome_ = static_cast<Outcome>(outcome - '0');
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }
    Outcome outcome() const { return outcome_; }
    long seenPid() const { return seenPid_; }

private:
    pid_t pid_ = -1;
    Outcome outcome_ = Outcome::Failed;
    long seenPid_ = 0;
};

TEST(FolderLock, TheHolderWritesItsPidAndASecondAttemptHereIsRefusedNamingIt) {
    TempDir dir;
    {
        const FolderLock first = FolderLock::Take(dir.path());
        ASSERT_TRUE(first.Taken()) << first.error();
        EXPECT_EQ(ReadRaw(LockFile(dir)), std::to_string(::getpid()) + "\n");

        const FolderLock second = FolderLock::Take(dir.path());
        EXPECT_EQ(second.outcome(), Outcome::Held);
        EXPECT_EQ(second.holderPid(), ::getpid());
        EXPECT_EQ(second.HeldMessage(), "Brindlewick is already running on " + dir.path().string() + " (pid " +
                                            std::to_string(::getpid()) + ")");
    }
    // Once the holder lets go, the next start takes it.
    EXPECT_TRUE(FolderLock::Take(dir.path()).Taken());
}

TEST(FolderLock, ARunningProcessHoldsItAgainstAnotherAndAKilledOneLeavesNoStaleLock) {
    TempDir dir;
    Child holder(dir.path(), false);
    ASSERT_EQ(holder.outcome(), Outcome::Taken);

    const std::string before = ReadRaw(LockFile(dir)).value_or("");
    const FolderLock refused = FolderLock::Take(dir.path());
    EXPECT_EQ(refused.outcome(), Outcome::Held);
    EXPECT_EQ(refused.holderPid(), holder.pid());
    EXPECT_EQ(ReadRaw(LockFile(dir)), before) << "a refused attempt writes nothing";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nor creates anything";

    holder.Kill();  // no chance to clean up: the system drops the lock with the process
    FolderLock next = FolderLock::Take(dir.path());
    ASSERT_TRUE(next.Taken()) << next.error();
    EXPECT_EQ(ReadRaw(LockFile(dir)), std::to_string(::getpid()) + "\n") << "the old pid is replaced";
}

TEST(FolderLock, AForkedChildIsRefusedWhileThisProcessHoldsIt) {
    TempDir dir;
    const FolderLock held = FolderLock::Take(dir.path());
    ASSERT_TRUE(held.Taken());
    Child child(dir.path(), true);
    EXPECT_EQ(child.outcome(), Outcome::Held);
    EXPECT_EQ(child.seenPid(), ::getpid());
}

TEST(FolderLock, DifferentFoldersAreHeldSideBySide) {
    TempDir a, b;
    Child other(a.path(), false);
    ASSERT_EQ(other.outcome(), Outcome::Taken);
    const FolderLock mine = FolderLock::Take(b.path());
    EXPECT_TRUE(mine.Taken()) << mine.error();
}

TEST(FolderLock, ALeftoverFileIsNoLockAndAMissingFolderIsAFailureNotAHold) {
    TempDir dir;
    WriteRaw(LockFile(dir), "999999\n");  // a crashed run's file: its pid, no lock
    EXPECT_TRUE(FolderLock::Take(dir.path()).Taken());

    const FolderLock missing = FolderLock::Take(dir.path() / "no" / "such");
    EXPECT_EQ(missing.outcome(), Outcome::Failed);
    EXPECT_NE(missing.error().find("no/such/lock"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace engine
