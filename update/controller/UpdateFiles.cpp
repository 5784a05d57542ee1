/*
 * Carries out the disk steps of the update with error codes and POSIX calls, so that a failed step
 * comes back as false with a sentence naming the path. New content is written to a sibling file
 * and takes the final name by a rename, so a write that breaks off leaves the earlier file as it
 * was. The functions share no state, and the error text is set only on failure.
 */
#include "update/controller/UpdateFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& file, const std::string& detail) {
    return what + " " + file.string() + ": " + detail;
}

}  // namespace

bool UpdateFiles::WriteReplacing(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = Reason("cannot create the folder of", file, ec.message());
            return false;
        }
    }
    // The suffix is appended to the full name ("ver.txt" gives "ver.txt.write"), which keeps the
    // temporary in the same folder and lets the rename below replace the file in one step.
    const std::filesystem::path temporary = file.string() + ".write";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot write", temporary, std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next turn starts at
        // offset 4. An interrupted call is simply repeated.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    // The flush comes before the rename, so the final name does not point to data still waiting in
    // memory. Empty input skips the loop and gives an empty file.
    const bool complete = done == bytes.size() && ::fsync(fd) == 0;
    // Copied now because close and the clean-up below may change errno.
    const std::string detail = std::strerror(errno);
    ::close(fd);
    if (!complete) {
        error = Reason("cannot write", temporary, detail);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = Reason("cannot replace", file, ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool UpdateFiles::MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    if (to.has_parent_path()) {
        std::filesystem::create_directories(to.parent_path(), ec);
        if (ec) {
            error = Reason("cannot create the folder of", to, ec.message());
            return false;
        }
    }
    std::filesystem::rename(from, to, ec);
    if (!ec) return true;
    // A rename cannot cross file systems; only that error leads on to the copy, and other errors
    // are reported as they are.
    if (ec != std::errc::cross_device_link) {
        error = Reason("cannot move " + from.string() + " to", to, ec.message());
        return false;
    }
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    // The source goes only after a successful copy, so a failed copy does not lose it.
    if (!ec) std::filesystem::remove(from, ec);
    if (ec) {
        error = Reason("cannot move " + from.string() + " to", to, ec.message());
        return false;
    }
    return true;
}

bool UpdateFiles::RemoveIfExists(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // A missing file sets no error here and so counts as success.
    std::filesystem::remove(file, ec);
    if (ec) {
        error = Reason("cannot delete", file, ec.message());
        return false;
    }
    return true;
}

std::int64_t UpdateFiles::Length(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}
