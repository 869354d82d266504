/*
 * File operations that return failures as Status or Result values with the path in the message.
 * Reading is capped by the caller, and the cap holds even if the file grows meanwhile. Writing
 * goes through a temporary file beside the target, which is renamed over it only once complete, so
 * a failure before the rename leaves the old contents untouched.
 */
#include "engine/platform/files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::files {
namespace {

Error ErrnoFail(const std::string& what, const fs::path& p, int err) {
    return Error{what + " " + p.string() + ": " + std::strerror(err)};
}

Error EcFail(const std::string& what, const fs::path& p, const std::error_code& ec) {
    return Error{what + " " + p.string() + ": " + ec.message()};
}

// Closes on every path out; close errors on a written file are checked separately.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// write() may accept fewer bytes than asked: if 4 of 10 are taken, p moves on by 4 and the loop
// writes the other 6. The cause of a failure is saved in err before later calls can change errno.
bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable; a failure here leaves a correct file, so it is ignored.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool FolderExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

Status CreateFolders(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) return EcFail("Cannot create folder", p, ec);
    // Checked separately so that success means a folder, or a link to one, is really there.
    if (!fs::is_directory(p, ec)) return Error{"Not a folder: " + p.string()};
    return Status::Ok();
}

bool FileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

Result<std::string> ReadFile(const fs::path& p, std::size_t maxBytes) {
    // O_NONBLOCK: a pipe or device planted at the path must not hang the open; fstat turns it away.
    Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return ErrnoFail("Cannot open", p, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return ErrnoFail("Cannot inspect", p, errno);
    if (!S_ISREG(st.st_mode)) return Error{"Not a regular file: " + p.string()};
    // Refuses an oversized file before any memory is reserved for it.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        return Error{"File too large (" + std::to_string(st.st_size) + " bytes, limit " +
                     std::to_string(maxBytes) + "): " + p.string()};
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte more than the limit is enough to notice a file that grew. The test keeps the sum
    // from wrapping to 0 when maxBytes is SIZE_MAX.
    const std::size_t probe = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    // Reads until end of file, even if the file changed size since fstat, but never past the cap.
    for (;;) {
        // The buffer must grow before the next read, since a zero-length read looks like end of
        // file. With a limit of 100 and a 100-byte file it grows to 101: reading nothing more is
        // success, one more byte is an error.
        if (got == out.size()) {
            if (out.size() > maxBytes) {
                return Error{"File too large (limit " + std::to_string(maxBytes) + "): " + p.string()};
            }
            out.resize(std::min<std::size_t>(probe, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrnoFail("Cannot read", p, errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return Error{"File too large (limit " + std::to_string(maxBytes) + "): " + p.string()};
    out.resize(got);
    return out;
}

// The suffix is added to the full name, so "a.sav" and "a.txt" get different temporary files.
// Staying in the same folder lets rename() replace the target in one step.
fs::path TempPathFor(const fs::path& target) {
    fs::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

Status WriteFileAtomic(const fs::path& target, std::string_view bytes, Durability durability) {
    if (target.empty() || !target.has_filename()) return Error{"No file name to write: " + target.string()};
    const fs::path tmp = TempPathFor(target);
    // Whatever an interrupted write left at the temporary name goes first; O_EXCL then makes
    // sure a link planted there in between cannot redirect the write elsewhere.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        return ErrnoFail("Cannot remove", tmp, errno);
    }
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    // A folder at the temporary name is reported here: unlink's EISDIR or EPERM was let through,
    // and O_EXCL then refuses the existing name.
    if (fd.get() < 0) {
        const int err = errno;
        return ErrnoFail("Cannot create", tmp, err);
    }
    // Takes the error number as an argument because close and unlink may overwrite errno.
    // Releasing the descriptor keeps the Fd destructor from closing it twice.
    auto fail = [&](const std::string& what, int err) {
        ::close(fd.release());
        ::unlink(tmp.c_str());
        return ErrnoFail(what, tmp, err);
    };
    int err = 0;
    if (!WriteAll(fd.get(), bytes, err)) return fail("Cannot write", err);
    // Has to precede the rename; otherwise a power cut could leave the new name pointing at data
    // that never reached the disk.
    if (durability == Durability::SyncFirst && ::fsync(fd.get()) != 0) return fail("Cannot sync", errno);
    // Some file systems report a failed write only at close, so the target is not replaced until
    // this succeeds.
    if (::close(fd.release()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return ErrnoFail("Cannot finish writing", tmp, err);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return ErrnoFail("Cannot replace", target, err);
    }
    if (durability == Durability::SyncFirst) SyncFolder(target.parent_path());
    return Status::Ok();
}

Result<std::vector<fs::path>> ListFiles(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return EcFail("Cannot list", folder, ec);
    std::vector<fs::path> out;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code sec;
        // symlink_status looks at the entry itself, so links are left out even when they lead to
        // regular files.
        if (it->symlink_status(sec).type() == fs::file_type::regular) out.push_back(it->path());
    }
    // A failed increment turns the iterator into the end one, so the loop can stop without
    // reaching its own check. A partial list is not returned.
    if (ec) return EcFail("Cannot list", folder, ec);
    std::sort(out.begin(), out.end());
    return out;
}

Status DeleteFile(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    // Tested before ec because a missing path may set that too. Deleting what is already gone
    // counts as success, also when it vanishes just before the unlink.
    if (st.type() == fs::file_type::not_found) return Status::Ok();
    if (ec) return EcFail("Cannot inspect", p, ec);
    if (st.type() == fs::file_type::directory) return Error{"Not a file: " + p.string()};
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) return ErrnoFail("Cannot delete", p, errno);
    return Status::Ok();
}

// Replaces an existing file at the destination, and fails if the two paths are on different file
// systems.
Status RenameFile(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoFail("Cannot rename", from, errno);
    return Status::Ok();
}

}  // namespace engine::files
