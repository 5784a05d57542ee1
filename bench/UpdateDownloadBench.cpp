// The hot update's bundle download: a 64 MB bundle from a loopback HTTPS server written to a
// staging file through the engine's streamed body and the update's download handler ("ours"),
// beside a plain libcurl download of the same file into a file ("curl", its default settings)
// and the curl command-line tool ("curl-tool", when installed). BenchMain.cpp prints the ratio
// of ours to curl. "rss_growth_MB" is how far the resident memory rose above its level before
// the download while it ran: no body is kept in memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <curl/curl.h>

#include "engine/network/HttpRequest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TlsTestCertificate.h"
#include "update/controller/MDownloadHandler.h"

namespace {

// This is 67,108,864 bytes, the length the server announces and the exact size each download must
// leave on disk, so the file written, the bytes served and the checks stay in step.
constexpr std::size_t kBundleBytes = 64u * 1024u * 1024u;
// Sampling by volume keeps the /proc read out of nearly every write; one download takes at most 16
// samples.
constexpr std::size_t kSampleEvery = 4u * 1024u * 1024u;

// Resident memory of the process, in bytes.
long ResidentBytes() {
    // On Linux the first two fields of statm are the total and the resident size in pages, hence
    // the multiplication: 25,600 pages of 4,096 bytes are 100 MB. If the file can't be read, the
    // result is 0.
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The peak of the resident memory over the samples taken, against the level at the start.
class RssWatch {
public:
    // Members initialise in declaration order, so m_Start must stay declared before m_Peak, which
    // copies it. The server runs in this process, so its buffers count in the level too.
    RssWatch() : m_Start(ResidentBytes()), m_Peak(m_Start) {}
    // Pieces of 16 KB reach the threshold at the 256th call; the count then restarts from 0 and
    // any excess is dropped. A peak between two samples goes unseen.
    void Add(std::size_t bytes) {
        m_Since += bytes;
        if (m_Since < kSampleEvery) return;
        m_Since = 0;
        m_Peak = std::max(m_Peak, ResidentBytes());
    }
    double GrowthMB() const { return static_cast<double>(std::max(0L, m_Peak - m_Start)) / (1024.0 * 1024.0); }

private:
    long m_Start;
    long m_Peak;
    std::size_t m_Since = 0;
};

// The server and the 64 MB file it serves, read from the disk piece by piece.
struct Loopback {
    // The order of these members matters: the server is built from the certificate and the source
    // path from the folder.
    testing_support::TlsTestCertificate certificate;
    testing_support::HttpTestServer server{certificate};
    testing_support::TempDir folder;
    std::filesystem::path source = folder.Path() / "bundle";
    int fd = -1;

    Loopback() {
        {
            // The inner scope closes the stream, so the whole file is written out before it is
            // opened for reading.
            std::ofstream out(source, std::ios::binary);
            std::string block(1024 * 1024, '\0');
            for (std::size_t i = 0; i < kBundleBytes / block.size(); ++i) {
                // The odd factor 131 gives each of the 64 blocks a different first byte. Byte 2 of
                // block 1 is 131 + 14 = 145.
                for (std::size_t j = 0; j < block.size(); ++j) block[j] = static_cast<char>((i * 131 + j * 7) & 0xFF);
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        // One descriptor serves every request: pread takes its own offset and leaves the shared
        // file position alone.
        fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        server.Server().Get("/bundle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBundleBytes, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // Each server thread reuses its own 256 KB buffer, and
                                         // the provider is called again at the next offset until
                                         // the length is sent. A failed or empty read returns
                                         // false, which ends the transfer.
                                         static thread_local std::string buffer(256 * 1024, '\0');
                                         const ssize_t got = ::pread(fd, buffer.data(), std::min(length, buffer.size()),
                                                                     static_cast<off_t>(offset));
                                         return got > 0 && sink.write(buffer.data(), static_cast<std::size_t>(got));
                                     });
        });
        server.Start();
        engine::HttpRequest::SetTrustedCaFile(certificate.CertificateFile());
    }
    ~Loopback() {
        // The server stops first because its handlers read from the descriptor closed next.
        server.Stop();
        ::close(fd);
    }
    std::string Url() const { return server.Url("/bundle"); }
};

Loopback& TheLoopback() {
    // Built on the first call and shared by the three benchmarks. Each calls this before its timed
    // loop, so writing the source file is not timed.
    static Loopback loopback;
    return loopback;
}

void Streamed(benchmark::State& state) {
    Loopback& loopback = TheLoopback();
    const std::filesystem::path target = loopback.folder.Path() / "staged.tmp";
    double growth = 0.0;
    for (auto _ : state) {
        // Without this the last iteration's file could satisfy the size check below.
        std::filesystem::remove(target);
        RssWatch rss;
        auto request = engine::HttpRequest::Get(loopback.Url());
        request->SetHttpsOnly().SetTimeout(std::chrono::milliseconds(0)).SetStallLimit(std::chrono::seconds(30));
        // The callback holds a reference to rss, so rss is declared before the request and the
        // handler and outlives both.
        auto handler = std::make_shared<MDownloadHandler>(target, [&rss](std::int32_t piece) { rss.Add(static_cast<std::size_t>(piece)); });
        MDownloadHandler::Attach(handler, *request);
        request->RunToCompletion(std::chrono::seconds(120));
        handler->CompleteContent();
        if (!request->Succeeded() || std::filesystem::file_size(target) != kBundleBytes) {
            state.SkipWithError(("download failed: " + request->Error()).c_str());
            break;
        }
        // The counter reports the worst iteration, not the mean.
        growth = std::max(growth, rss.GrowthMB());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
    state.counters["rss_growth_MB"] = growth;
}

// libcurl aborts the transfer when the returned count differs from the bytes it passed, so a short
// fwrite on a full disk fails the download.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* out = static_cast<std::pair<std::FILE*, RssWatch*>*>(user);
    const std::size_t written = std::fwrite(data, size, count, out->first);
    out->second->Add(written * size);
    return written * size;
}

void PlainCurl(benchmark::State& state) {
    Loopback& loopback = TheLoopback();
    const std::filesystem::path target = loopback.folder.Path() / "curl.tmp";
    double growth = 0.0;
    for (auto _ : state) {
        RssWatch rss;
        std::FILE* file = std::fopen(target.c_str(), "wb");
        std::pair<std::FILE*, RssWatch*> out{file, &rss};
        // A new handle for each iteration means a new connection and TLS handshake every time.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, loopback.Url().c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, loopback.certificate.CertificateFile().c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // Closing flushes stdio's buffer; the size read next would otherwise fall short.
        std::fclose(file);
        if (code != CURLE_OK || std::filesystem::file_size(target) != kBundleBytes) {
            state.SkipWithError(curl_easy_strerror(code));
            break;
        }
        growth = std::max(growth, rss.GrowthMB());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
    state.counters["rss_growth_MB"] = growth;
}

void CurlTool(benchmark::State& state) {
    Loopback& loopback = TheLoopback();
    const std::filesystem::path target = loopback.folder.Path() / "curl-tool.tmp";
    if (std::system("curl --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("the curl tool is not installed");
        return;
    }
    // --fail turns an HTTP error status into a non-zero exit, and the single quotes keep paths
    // with spaces whole.
    const std::string command = "curl --silent --fail --cacert '" + loopback.certificate.CertificateFile().string() +
                                "' --output '" + target.string() + "' '" + loopback.Url() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || std::filesystem::file_size(target) != kBundleBytes) {
            state.SkipWithError("the curl tool's download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
}

}  // namespace

// Wall time is needed because the work is done in server threads and, here, in a child process,
// which this thread's CPU time would miss.
BENCHMARK(CurlTool)->Name("UpdateDownload64MB/curl-tool")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PlainCurl)->Name("UpdateDownload64MB/curl")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Streamed)->Name("UpdateDownload64MB/ours")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
