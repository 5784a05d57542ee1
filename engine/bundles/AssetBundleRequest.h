#pragma once
// A pending asynchronous asset load from a bundle (AssetBundle::LoadAssetAsync<T>). It is done
// at the end of a later frame; polled by whoever asked, once per frame. The request keeps its
// bundle's data until it is done.
#include <memory>
#include <string>

namespace engine {

class AssetBundle;

class AssetBundleRequestBase {
public:
    virtual ~AssetBundleRequestBase() = default;
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : 0.0f; }

protected:
    friend class AssetBundle;
    virtual void Finish() = 0;
    bool m_Done = false;
};

template <class T>
class AssetBundleRequest : public AssetBundleRequestBase {
public:
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string name)
        : m_Bundle(std::move(bundle)), m_Name(std::move(name)) {}
    // The asset once done; null while loading, and when the bundle has no such asset of type T
    // or was unloaded meanwhile.
    const std::shared_ptr<T>& asset() const { return m_Asset; }

private:
    void Finish() override;  // defined in AssetBundle.h

    std::shared_ptr<AssetBundle> m_Bundle;
    std::string m_Name;
    std::shared_ptr<T> m_Asset;
};

}  // namespace engine
