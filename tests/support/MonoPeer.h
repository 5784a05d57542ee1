#pragma once
// The mono peer of the MS-NRBF code: tests/peers/nrbf/*.cs compiled with mcs and run with
// mono, so that the runtime's own binary formatter writes and reads streams beside ours.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The compiled peer (built once per source version and kept in the temporary folder);
// nullopt with the reason when mono or mcs is missing or compiling failed.
std::optional<std::filesystem::path> PeerExe(std::string& whyNot);
// Runs "mono Peer.exe <arguments>" (each argument quoted); returns the exit code, the output in `log`.
int RunPeer(const std::filesystem::path& exe, const std::vector<std::string>& arguments, std::string& log);

// The peer's output for a test suite: Start runs "mono Peer.exe <mode> <folder>" once into a
// folder of its own. A fixture's SetUp fails the test when the peer failed, and skips it when
// mono is not there:
//   if (s_Peer.failed) FAIL() << s_Peer.whyNot;
//   if (!s_Peer.exe) GTEST_SKIP() << "MS-NRBF peer unavailable: " << s_Peer.whyNot;
struct PeerRun {
    std::optional<std::filesystem::path> folder;
    std::optional<std::filesystem::path> exe;
    std::string whyNot;
    bool failed = false;

    void Start(const std::string& mode);
    void Stop();
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);

}  // namespace testing_support
