#pragma once
// A bundle file being loaded over frames (AssetBundle::LoadFromFileAsync): each frame end reads
// the next part of the file, and the last part's frame end reads the bundle out of it. Polled
// by whoever asked, once per frame; dropping the request stops the load.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest {
public:
    // Bytes read per frame.
    static constexpr std::uintmax_t kBytesPerFrame = 4u * 1024u * 1024u;

    explicit AssetBundleCreateRequest(std::filesystem::path file) : m_File(std::move(file)) {}

    const std::filesystem::path& file() const { return m_File; }
    bool isDone() const { return m_Done; }
    // The share of the file read so far (1 once done).
    float progress() const;
    // The bundle once done; null while loading and when the file is missing or not a valid
    // bundle (an error line names the file and the fault).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return m_Bundle; }

private:
    friend class AssetBundle;
    // One frame's part; true once done.
    bool Step();
    void Fail(const std::string& reason);

    std::filesystem::path m_File;
    std::ifstream m_In;
    bool m_Opened = false;
    std::uintmax_t m_Size = 0;
    std::string m_Bytes;
    bool m_Done = false;
    std::shared_ptr<AssetBundle> m_Bundle;
};

}  // namespace engine
