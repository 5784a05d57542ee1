#pragma once
// A text, JSON or bytes asset taken from an asset bundle. It keeps its data until the bundle it
// came from is unloaded together with its assets (AssetBundle::Unload(true)); then it is empty.
#include <cstdint>
#include <span>
#include <string>

#include "engine/bundles/BundleFile.h"

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, BundleAssetKind kind, std::string data)
        : m_Name(std::move(name)), m_Kind(kind), m_Data(std::move(data)) {}
    TextAsset(const TextAsset&) = delete;
    TextAsset& operator=(const TextAsset&) = delete;

    const std::string& name() const { return m_Name; }
    BundleAssetKind kind() const { return m_Kind; }
    const std::string& text() const { return m_Data; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(m_Data.data()), m_Data.size()};
    }
    bool loaded() const { return m_Loaded; }

private:
    friend class AssetBundle;
    void Unload() {
        m_Loaded = false;
        std::string().swap(m_Data);
    }

    std::string m_Name;
    BundleAssetKind m_Kind;
    std::string m_Data;
    bool m_Loaded = true;
};

}  // namespace engine
