#pragma once
// Helpers of the MS-NRBF tests: the canonical dump shared with the mono peer, the
// peer's classes as schemas, and running the peer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Nrbf.h"
#include "tests/support/MonoPeer.h"

namespace nrbf_test {

inline const char* kPeerLibrary = "Peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The canonical text of a graph, as Peer.cs's Dump writes it. With `shareEqualStrings`
// equal texts count as one string object (as the writer's default emits them).
std::string Dump(const engine::nrbf::Value& value, bool shareEqualStrings = false);

// The classes of Peer.cs.
const engine::nrbf::SchemaRegistry& PeerRegistry();
engine::nrbf::SchemaPtr PeerClass(const std::string& name);

// The peer itself: support/MonoPeer.h.
using testing_support::PeerExe;
using testing_support::ReadText;
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) { return testing_support::ReadBytes(path); }
inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    testing_support::WriteBytes(path, bytes);
}
// Runs "mono Peer.exe <mode> <dir>"; returns the exit code, output in `log`.
inline int RunPeer(const std::filesystem::path& exe, const std::string& mode, const std::filesystem::path& dir,
                   std::string& log) {
    return testing_support::RunPeer(exe, {mode, dir.string()}, log);
}

}  // namespace nrbf_test
