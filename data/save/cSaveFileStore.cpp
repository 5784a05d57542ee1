/*
 * Reads, writes, renames and sets aside save files through POSIX calls, reporting failures as text
 * instead of throwing system errors. WriteDurably fills and flushes a file, Replace renames it
 * over its destination, and SyncFolder then flushes the folder, since a rename survives a power
 * cut for certain only once its folder is synced. Before a write or rename, whatever non-file
 * occupies the path is unlinked or handed to MoveAside. No state is kept between calls: results
 * travel in the return value, the reason string and the notes list.
 */
#include "data/save/cSaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Brakken::SaveData {

namespace fs = std::filesystem;

namespace {

std::string OsReason(int error) { return std::strerror(error); }

// The symbolic link case can be reached only with a mode from lstat; stat reports the link's
// target instead.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// The kind of a non-file at the path (the path itself, links not followed); empty for a regular
// file or nothing.
std::string NonFileAt(const fs::path& path) {
    struct stat st {};
    // A failed lstat also counts as nothing there, so callers go on and the later open or rename
    // reports the error.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindOf(st.st_mode);
}

// Moves a non-file out of the way of a file that is about to be written or renamed.
bool ClearNonFile(const fs::path& path, bool removeInsteadOfMove, std::vector<std::string>& notes,
                  std::string& reason) {
    const std::string kind = NonFileAt(path);
    if (kind.empty()) return true;
    // A directory is moved aside even when removal was asked for: unlink does not take
    // directories, and its contents are kept this way.
    if (removeInsteadOfMove && kind != "a directory") {
        if (::unlink(path.c_str()) != 0) {
            reason = "cannot remove " + kind + " at " + path.string() + ": " + OsReason(errno);
            return false;
        }
        notes.push_back(path.string() + " was " + kind + ", not a file; removed");
        return true;
    }
    std::optional<fs::path> aside = cSaveFileStore::MoveAside(path, reason);
    if (!aside) return false;
    notes.push_back(path.string() + " was " + kind + ", not a save file; moved aside as " + aside->string());
    return true;
}

}  // namespace

cSaveFileStore::ReadResult cSaveFileStore::Read(const fs::path& path, std::uintmax_t maxBytes) {
    ReadResult r;
    struct stat st {};
    // stat follows links, so a link to a regular file is readable here although NonFileAt calls it
    // a symbolic link.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;  // Missing (a dangling link too: nothing to read)
        r.status = eRead::Failed;
        r.reason = "cannot examine " + path.string() + ": " + OsReason(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = eRead::NotAFile;
        r.reason = KindOf(st.st_mode);
        return r;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.status = eRead::TooLarge;
        r.reason = path.string() + " is " + std::to_string(st.st_size) + " bytes, more than a save file can be";
        return r;
    }
    // O_NONBLOCK keeps the open from hanging if a named pipe has taken the path since the stat
    // above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.status = eRead::Failed;
        r.reason = "cannot open " + path.string() + ": " + OsReason(errno);
        return r;
    }
    // The descriptor is examined again because the path may lead to something else than it did at
    // the first check.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int e = errno;
        ::close(fd);
        r.status = eRead::Failed;
        r.reason = path.string() + " changed while it was opened" + (e ? ": " + OsReason(e) : std::string());
        return r;
    }
    // Read up to one byte past the limit, so that a file that grew is noticed.
    r.bytes.resize(static_cast<std::size_t>(opened.st_size));
    std::size_t done = 0;
    // Growing a full buffer means read never gets a zero length, whose 0 result would look like
    // the end of the file. With maxBytes 1000 and a 1000-byte file, the first read can fill the
    // buffer, it grows to 5096, and the next read returns 0: accepted. Had the file grown to 1010
    // bytes, done would end at 1010 and the result would be TooLarge.
    for (;;) {
        if (done == r.bytes.size()) {
            if (done > maxBytes) break;
            r.bytes.resize(done + 4096);
        }
        const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int e = errno;
            ::close(fd);
            r.bytes.clear();
            r.status = eRead::Failed;
            r.reason = "cannot read " + path.string() + ": " + OsReason(e);
            return r;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    r.bytes.resize(done);
    if (done > maxBytes) {
        r.bytes.clear();
        r.status = eRead::TooLarge;
        r.reason = path.string() + " is more than " + std::to_string(maxBytes) + " bytes, more than a save file can be";
        return r;
    }
    r.status = eRead::Read;
    return r;
}

std::string cSaveFileStore::NonFileKind(const fs::path& path) { return NonFileAt(path); }

// Takes the first free name: with a kBadCopies of 3 these are .bad, .bad.1 and .bad.2. If all are
// taken, the last one is reused.
std::optional<fs::path> cSaveFileStore::MoveAside(const fs::path& path, std::string& reason) {
    auto slot = [&path](int i) {
        fs::path p = path;
        p += i == 0 ? std::string(".bad") : ".bad." + std::to_string(i);
        return p;
    };
    fs::path target = slot(kBadCopies - 1);
    bool free = false;
    for (int i = 0; i < kBadCopies && !free; ++i) {
        struct stat st {};
        // lstat makes a dangling link count as an occupied slot; any error but ENOENT leaves the
        // slot unused too.
        if (::lstat(slot(i).c_str(), &st) != 0 && errno == ENOENT) {
            target = slot(i);
            free = true;
        }
    }
    if (!free) {
        std::error_code ec;
        // The error is ignored here because a target that could not be cleared makes the rename
        // below fail with a reason, or is replaced by it.
        fs::remove_all(target, ec);  // the newest kept copy gives way; the earlier ones stay
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        reason = "cannot move " + path.string() + " to " + target.string() + ": " + OsReason(errno);
        return std::nullopt;
    }
    // The copy holds what a save holds: it is kept as private as the saves are (0600), whatever
    // the damaged file's own mode was.
    struct stat kept {};
    // Only regular files are changed: chmod follows links, and a directory without its execute
    // bits could not be entered. The 07777 mask drops the file type bits before comparing.
    if (::lstat(target.c_str(), &kept) == 0 && S_ISREG(kept.st_mode) && (kept.st_mode & 07777) != kSaveFileMode)
        ::chmod(target.c_str(), kSaveFileMode);
    return target;
}

bool cSaveFileStore::WriteDurably(const fs::path& path, std::span<const std::uint8_t> bytes,
                                  std::vector<std::string>& notes, std::string& reason) {
    if (!ClearNonFile(path, /*removeInsteadOfMove=*/true, notes, reason)) return false;
    // O_NOFOLLOW refuses a link that appeared after the clearing step, so its target is not
    // truncated. The mode applies only when the open creates the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kSaveFileMode);
    if (fd < 0) {
        reason = "cannot create " + path.string() + ": " + OsReason(errno);
        return false;
    }
    // Takes the error by value, since close and unlink may change errno before the text is built.
    // The partial file is removed.
    auto fail = [&](const char* what, int error) {
        ::close(fd);
        ::unlink(path.c_str());
        reason = std::string(what) + " " + path.string() + ": " + OsReason(error);
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("cannot write", errno ? errno : EINVAL);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write may take fewer bytes than asked, so the loop continues from done until the whole
        // span is written.
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(path.c_str());
        reason = "cannot close " + path.string() + ": " + OsReason(e);
        return false;
    }
    return true;
}

bool cSaveFileStore::Replace(const fs::path& from, const fs::path& to, std::vector<std::string>& notes,
                             std::string& reason) {
    // A directory at the destination would make the rename fail; a regular file there stays until
    // the rename replaces it in one step.
    if (!ClearNonFile(to, /*removeInsteadOfMove=*/false, notes, reason)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        reason = "cannot move " + from.string() + " to " + to.string() + ": " + OsReason(errno);
        return false;
    }
    return true;
}

// Best effort: a folder that cannot be opened is skipped and the caller is not told.
void cSaveFileStore::SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void cSaveFileStore::RemoveFile(const fs::path& path) {
    struct stat st {};
    // lstat means a link is itself removed and its target left alone; directories are not touched.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
}

}  // namespace Brakken::SaveData
