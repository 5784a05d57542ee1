// The download handler on real partial files, and the remote file size.
#include <gtest/gtest.h>

#include "engine/network/HttpAwait.h"
#include "engine/network/HttpRequest.h"
#include "tests/update/UpdateFixture.h"
#include "update/controller/MDownloadHandler.h"
#include "update/controller/TsrExtend.h"

namespace update_test {
namespace {

// Each test begins with the first 1000 bytes of a 1500-byte file on disk and lets the handler
// fetch the rest, then compares the file, the status and the number of bytes reported. Continue
// runs the request to its end without frames, whereas SizeOf starts a coroutine on the screen and
// therefore needs the StartRun in SetUp.
class DownloadHandlerTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        StartRun();
        // The letter changes exactly where the partial file ends, so a tail written at the wrong
        // place or taken from the wrong offset shows up in the comparison.
        m_Body = std::string(1000, 'a') + std::string(500, 'b');
        Publish("file", m_Body);
        m_Partial = T() / "file.tmp";
        WriteFile(m_Partial, m_Body.substr(0, 1000));
    }

    // Continues the partial file from its length; the request once done.
    std::shared_ptr<engine::HttpRequest> Continue(const std::filesystem::path& file, const std::string& name) {
        auto request = engine::HttpRequest::Get(RemoteBase() + "/" + name);
        // Fixed to the length of the partial file written in SetUp; the two must change together.
        request->SetResumeFrom(1000);
        // Kept in a member so that a test can read the handler's error afterwards. The callback
        // adds up the lengths it is told, starting from whatever m_Told holds.
        m_Handler = std::make_shared<MDownloadHandler>(file, [this](std::int32_t length) { m_Told += length; });
        MDownloadHandler::Attach(m_Handler, *request);
        EXPECT_TRUE(request->RunToCompletion(std::chrono::seconds(20)));
        m_Handler->CompleteContent();
        return request;
    }

    std::int64_t SizeOf(const std::string& address) {
        // -1 is a real answer, meaning no usable size, so waiting needs a different value.
        std::int64_t size = -2;
        m_Updater->StartCoroutine(TsrExtend::GetRemoteFileSize(address, [&size](std::int64_t s) { size = s; }));
        EXPECT_TRUE(RunUntil([&size] { return size != -2; }));
        return size;
    }

    std::string m_Body;
    std::filesystem::path m_Partial;
    std::shared_ptr<MDownloadHandler> m_Handler;
    std::int64_t m_Told = 0;
};

TEST_F(DownloadHandlerTest, ARangeAnswerIsAppendedToThePartialFile) {
    auto request = Continue(m_Partial, "file");
    EXPECT_EQ(request->StatusCode(), 206);
    EXPECT_EQ(ReadFile(m_Partial), m_Body);  // 1000 + 500 bytes
    // Only the newly received bytes are reported, not the 1000 already there.
    EXPECT_EQ(m_Told, 500);
}

TEST_F(DownloadHandlerTest, AWholeFileAnswerReplacesThePartialFile) {
    SetServe("file", Serve::WholeOnly);
    auto request = Continue(m_Partial, "file");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(ReadFile(m_Partial), m_Body);  // exactly the 1500 bytes
    // The count starts over with the whole file. Appending the answer would have left 1000 + 1500
    // = 2500 bytes.
    EXPECT_EQ(m_Told, 1500);
}

TEST_F(DownloadHandlerTest, AnErrorPageIsNeverWritten) {
    SetServe("file", Serve::NotFound);
    auto request = Continue(m_Partial, "file");
    EXPECT_EQ(request->StatusCode(), 404);
    // The partial file survives the error untouched, so it can still be continued later.
    EXPECT_EQ(ReadFile(m_Partial), m_Body.substr(0, 1000));
    EXPECT_EQ(m_Told, 0);
}

TEST_F(DownloadHandlerTest, AFileThatCannotBeOpenedOrWrittenEndsTheRequestAsAnError) {
    // A folder no one may create files in (procfs, even as root), and a device that is always full.
    for (const char* path : {"/proc/jetrace-no-folder/file.tmp", "/dev/full"}) {
        // Both rounds add to the same sum.
        m_Told = 0;
        auto request = Continue(path, "file");
        EXPECT_TRUE(request->IsNetworkError()) << path;
        // The server answers normally, so Aborted shows that the handler itself ended the request:
        // the first path fails on opening, the second only on writing.
        EXPECT_EQ(request->Failure(), engine::HttpFailure::Aborted) << path;
        EXPECT_FALSE(m_Handler->Error().empty()) << path;
        EXPECT_EQ(m_Told, 0) << path;
    }
}

TEST_F(DownloadHandlerTest, TheRemoteSizeIsTheLengthOfASuccessfulHeadAnswer) {
    httplib::Server& s = m_Server.Server();
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value. The provider
        // never has to deliver data, as a HEAD needs only the length.
        res.set_content_provider(3'000'000'000u, "application/octet-stream",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            sink.done();
            return true;
        });
    });
    s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        // The page has a length of 120, so only the 404 status can rule it out as a file size.
        res.set_content(std::string(120, 'e'), "text/html");
    });
    EXPECT_EQ(SizeOf(RemoteBase() + "/file"), 1500);
    EXPECT_EQ(SizeOf(m_Server.Url("/chunked")), -1);  // no "Content-Length"
    EXPECT_EQ(SizeOf(m_Server.Url("/huge")), -1);     // beyond 32 bits
    EXPECT_EQ(SizeOf(m_Server.Url("/gone")), -1);     // an error page's length is no file size
    // Nothing listens on this port, and a failed connection gives the same -1 as an unusable
    // answer.
    EXPECT_EQ(SizeOf("https://127.0.0.1:" + std::to_string(testing_support::HttpTestServer::ClosedPort()) + "/x"), -1);
}

}  // namespace
}  // namespace update_test
