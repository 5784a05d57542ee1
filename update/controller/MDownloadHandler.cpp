/*
 * Appends the pieces of an HTTP answer to a file through a POSIX descriptor. The constructor opens
 * the file, the request's sink feeds each piece in, and the first failure closes the descriptor
 * and keeps its reason. A descriptor of -1 means closed or never opened, and later file data is
 * then refused.
 */
#include "update/controller/MDownloadHandler.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/network/HttpRequest.h"

MDownloadHandler::MDownloadHandler(std::filesystem::path tmpFilePath, std::function<void(std::int32_t)> callback)
    : m_TmpFilePath(std::move(tmpFilePath)), m_Callback(std::move(callback)) {
    std::error_code ec;
    if (m_TmpFilePath.has_parent_path()) std::filesystem::create_directories(m_TmpFilePath.parent_path(), ec);
    if (ec) {
        m_Error = "cannot create the folder of " + m_TmpFilePath.string() + ": " + ec.message();
        return;
    }
    m_File = ::open(m_TmpFilePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_File < 0) m_Error = "cannot open " + m_TmpFilePath.string() + ": " + std::strerror(errno);
}

MDownloadHandler::~MDownloadHandler() { CompleteContent(); }

void MDownloadHandler::Attach(const std::shared_ptr<MDownloadHandler>& handler, engine::HttpRequest& request) {
    // The sink's copy of the shared pointer keeps the handler alive as long as the request holds
    // the sink.
    request.SetBodySink([handler](long status, std::string_view piece) { return handler->ReceiveData(status, piece); });
}

void MDownloadHandler::Fail(const std::string& what) {
    // The text is built before the file is closed, because close may change errno.
    m_Error = what + " " + m_TmpFilePath.string() + ": " + std::strerror(errno);
    CompleteContent();
}

bool MDownloadHandler::ReceiveData(long status, std::string_view piece) {
    if (piece.empty()) return false;
    // True lets the request run to its end, so the caller sees the real status.
    if (status != 200 && status != 206) return true;  // an error page: not part of the file
    if (m_File < 0) return false;
    if (m_FirstPiece) {
        m_FirstPiece = false;
        struct stat info {};
        // With 300 bytes on disk and a 200 answer, the file is cut to 0 and O_APPEND puts this
        // piece at the start; a 206 keeps the 300 and adds to them.
        if (status == 200 && ::fstat(m_File, &info) == 0 && info.st_size > 0 && ::ftruncate(m_File, 0) != 0) {
            Fail("cannot empty");
            return false;
        }
    }
    std::size_t done = 0;
    while (done < piece.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is repeated.
        const ssize_t written = ::write(m_File, piece.data() + done, piece.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail("cannot write");
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    if (m_Callback) m_Callback(static_cast<std::int32_t>(piece.size()));
    return true;
}

void MDownloadHandler::CompleteContent() {
    if (m_File >= 0) ::close(m_File);
    m_File = -1;
}
