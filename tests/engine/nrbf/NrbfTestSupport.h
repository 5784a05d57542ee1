#pragma once
// Helpers of the MS-NRBF tests: the canonical dump shared with the mono peer, the
// peer's classes as schemas, and running the peer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Nrbf.h"

namespace nrbf_test {

inline const char* kPeerLibrary = "Peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The canonical text of a graph, as Peer.cs's Dump writes it. With `shareEqualStrings`
// equal texts count as one string object (as the writer's default emits them).
std::string Dump(const engine::nrbf::Value& value, bool shareEqualStrings = false);

// The classes of Peer.cs.
const engine::nrbf::SchemaRegistry& PeerRegistry();
engine::nrbf::SchemaPtr PeerClass(const std::string& name);

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);

// The compiled peer (built once per source version and kept in the temporary folder);
// nullopt with the reason when mono or mcs is missing or compiling failed.
std::optional<std::filesystem::path> PeerExe(std::string& whyNot);
// Runs "mono Peer.exe <mode> <dir>"; returns the exit code, output in `log`.
int RunPeer(const std::filesystem::path& exe, const std::string& mode, const std::filesystem::path& dir, std::string& log);

}  // namespace nrbf_test
