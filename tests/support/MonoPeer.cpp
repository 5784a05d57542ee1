/*
 * Builds the C# peer with mcs, keeps the executable in the temporary folder and runs it under mono
 * through the shell. PeerRun::Start makes an output folder, gets the executable from PeerExe and
 * hands both to RunPeer. Stop deletes that output folder and leaves the compiled peer for later
 * runs.
 */
#include "tests/support/MonoPeer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

bool HaveCommand(const char* name) {
    std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Single quotes stop the shell from expanding the text. A quote inside closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Shell(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<fs::path> PeerExe(std::string& whyNot) {
    if (!HaveCommand("mono") || !HaveCommand("mcs")) {
        whyNot = "mono or mcs is not installed (scripts/setup.sh installs mono-mcs and mono-runtime)";
        return std::nullopt;
    }
    const fs::path folder = fs::path(JETRACE_TESTS_DIR) / "peers" / "nrbf";
    std::vector<fs::path> sources;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and the
    // empty list is reported below.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".cs") sources.push_back(entry.path());
    // Directory order is unspecified, and the hash below depends on the order in which the texts
    // are joined.
    std::sort(sources.begin(), sources.end());
    std::string text;
    for (const fs::path& source : sources) text += ReadText(source);
    if (sources.empty() || text.empty()) {
        whyNot = "cannot read the peer's sources in " + folder.string();
        return std::nullopt;
    }
    char hash[32];
    // The source text names the folder, so an edited source leads to a new compile instead of the
    // old executable.
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(text));
    fs::path dir = fs::temp_directory_path() / (std::string("jetrace-nrbf-peer-") + hash);
    fs::path exe = dir / "Peer.exe";
    if (fs::exists(exe)) return exe;
    // Compile into a private folder and move it into place (several test processes may race).
    fs::path staging = fs::temp_directory_path() / (std::string("jetrace-nrbf-peer-") + hash + ".tmp" + std::to_string(getpid()));
    // A killed process with the same id may have left this folder behind.
    fs::remove_all(staging);
    fs::create_directories(staging);
    std::string cmd = "mcs -out:" + Shell((staging / "Peer.exe").string());
    for (const fs::path& source : sources) cmd += " " + Shell(source.string());
    cmd += " > " + Shell((staging / "mcs.log").string()) + " 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        whyNot = "mcs failed: " + ReadText(staging / "mcs.log");
        fs::remove_all(staging);
        return std::nullopt;
    }
    // Renaming onto a folder that already has files fails. A process that loses the race therefore
    // drops its own build and uses the winner's, which the exists check below confirms.
    fs::rename(staging, dir, ec);
    if (ec) fs::remove_all(staging);
    if (!fs::exists(exe)) {
        whyNot = "the compiled peer is missing";
        return std::nullopt;
    }
    return exe;
}

void PeerRun::Start(const std::string& mode) {
    char name[64];
    // The process id and the object's address keep runs that are alive together apart; leftovers
    // under the same name are removed next.
    std::snprintf(name, sizeof name, "jetrace-peer-run-%d-%p", static_cast<int>(getpid()), static_cast<void*>(this));
    folder = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    fs::create_directories(*folder, ec);
    exe = PeerExe(whyNot);
    // Here failed stays false and whyNot holds PeerExe's reason, which a fixture turns into a
    // skip.
    if (!exe) return;
    std::string log;
    if (RunPeer(*exe, {mode, folder->string()}, log) != 0) {
        whyNot = "the peer failed to " + mode + ": " + log;
        exe.reset();
        failed = true;
    }
}

void PeerRun::Stop() {
    std::error_code ec;
    // Without a folder there is nothing to remove, so Stop may be called twice or without Start.
    if (folder) fs::remove_all(*folder, ec);
    folder.reset();
}

int RunPeer(const fs::path& exe, const std::vector<std::string>& arguments, std::string& log) {
    char name[64];
    std::snprintf(name, sizeof name, "jetrace-peer-%d-%p.log", static_cast<int>(getpid()), static_cast<const void*>(&log));
    const fs::path logFile = fs::temp_directory_path() / name;
    std::string cmd = "mono " + Shell(exe.string());
    for (const std::string& a : arguments) cmd += " " + Shell(a);
    cmd += " > " + Shell(logFile.string()) + " 2>&1";
    int rc = std::system(cmd.c_str());
    log = ReadText(logFile);
    std::error_code ec;
    fs::remove(logFile, ec);
    return rc;
}

}  // namespace testing_support
