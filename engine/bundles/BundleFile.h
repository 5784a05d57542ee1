#pragma once
// The asset-bundle file format of the engine: named assets (texts, JSON documents, bytes and
// audio clips) in one file. All numbers are little-endian:
//
//   "JRBUNDLE"                          8 bytes
//   format version                      u32, 1
//   asset count                         u32, at most kMaxAssets
//   then, for each asset:
//     kind                              u8: 1 text, 2 JSON, 3 bytes, 4 audio clip
//     name length                       u16, 1 to kMaxNameBytes
//     name                              UTF-8, no control characters
//     data length                       u64
//     data                              the asset: a JSON asset holds a JSON document, an audio
//                                       clip the clip's JSON {"length": seconds}
//
// and nothing after the last asset. Asset names are compared without letter case: two names
// that differ only in case make the file invalid. A bundle of bundles lists them in its manifest
// asset (AssetBundleManifest.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BundleAssetKind : std::uint8_t { Text = 1, Json = 2, Bytes = 3, AudioClip = 4 };

struct BundleEntry {
    BundleAssetKind kind = BundleAssetKind::Bytes;
    std::string name;
    std::string data;
};

class BundleFile {
public:
    BundleFile() = delete;

    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kMaxAssets = 65536;
    static constexpr std::size_t kMaxNameBytes = 1024;

    // The assets of a bundle file's bytes, in file order; none with the reason when the bytes
    // are not a valid bundle (any fault: header, lengths, names, kinds, JSON, clip lengths).
    static std::optional<std::vector<BundleEntry>> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    // The bytes of a bundle file holding these assets (tools, tests and the update server).
    static std::string Write(const std::vector<BundleEntry>& entries);

    // The key that asset names are compared by: ASCII letters in lower case.
    static std::string NameKey(std::string_view name);
};

}  // namespace engine
