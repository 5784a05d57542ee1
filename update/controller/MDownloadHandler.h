#pragma once
// Writes the body of an HTTP download straight to the end of a file, piece by piece, so that a
// download never sits in memory and a partial file can be continued ("Range: bytes=<length>-").
// A whole-file answer (200) to a continued download replaces what the file held; the body of any
// answer other than 200 and 206 is not written, so an error page never lands in a partial file.
// A piece that cannot be written closes the file and stops the request, which then ends as an
// error (Error() says why).
//
//   auto handler = std::make_shared<MDownloadHandler>(T / "texture/ui/common.tmp", onPiece);
//   MDownloadHandler::Attach(handler, *request);   // the handler goes with the request
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class HttpRequest;
}

class MDownloadHandler {
public:
    // Creates the file's folder and opens the file for appending (creating it when missing).
    MDownloadHandler(std::filesystem::path tmpFilePath, std::function<void(std::int32_t)> callback);
    ~MDownloadHandler();
    MDownloadHandler(const MDownloadHandler&) = delete;
    MDownloadHandler& operator=(const MDownloadHandler&) = delete;

    // Makes the handler the request's body sink.
    static void Attach(const std::shared_ptr<MDownloadHandler>& handler, engine::HttpRequest& request);

    // One piece of the answer with its status: written and flushed, then the callback is told its
    // length. False stops the download (an empty piece, a failed write).
    bool ReceiveData(long status, std::string_view piece);
    // The download ended: closes the file.
    void CompleteContent();

    const std::filesystem::path& tmpFilePath() const { return m_TmpFilePath; }
    // Why the file could not be opened or written; empty otherwise.
    const std::string& Error() const { return m_Error; }

private:
    void Fail(const std::string& what);

    std::filesystem::path m_TmpFilePath;
    int m_File = -1;
    std::function<void(std::int32_t)> m_Callback;
    bool m_FirstPiece = true;
    std::string m_Error;
};
