#pragma once
// Keeps the flag sprites of the registered flag clusters loaded, and no more: a plain object that
// the game state machine creates at its creation and keeps in Main::CountryFlags.
//
// A page that shows flags registers a cluster of slots (a code wanted per slot, the sprite in the
// slot) and synchronises after changing codes: with countries choosable every flag some slot
// wants is loaded once and put into all slots that want it, and the flags no slot wants are
// unloaded; otherwise every flag is unloaded. A sprite is named after its code ("GB"); the empty
// name is no sprite.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Object.h"

class cCountryFlagManager {
public:
    // Where flag sprites come from: the resources "IconFlags/<code>" (tests count the loads).
    class cLoader {
    public:
        virtual ~cLoader() = default;
        // The sprite at the resource path, or the empty name when there is none.
        virtual std::string Load(const std::string& path);
        virtual void Unload(const std::string& sprite);
    };

    class cCluster {
    public:
        int count = 0;
        std::function<std::string(int)> codeGetter;
        std::function<std::string(int)> spriteGetter;
        std::function<void(int, const std::string&)> spriteSetter;
        // The object whose slots these are: once it is destroyed the cluster is dropped.
        engine::ObjectRef<engine::Object> owner;
    };

    // All clusters as one index space: entry k of m_Breaks is the first global index of cluster
    // k, the last entry the total slot count.
    class cManifold {
    public:
        std::vector<cCluster> m_Clusters;
        std::vector<int> m_Breaks;
        int clusterIndex = 0;
        int count = 0;

        explicit cManifold(std::vector<cCluster> clusters);
        // The owning cluster's code; "GB" for a missing or empty one.
        std::string Code(int g);
        std::string Sprite(int g);
        void SetSprite(int g, const std::string& sprite);

    private:
        // The owning cluster of g and g's index within it.
        const cCluster& Find(int g, int& local);
    };

    static constexpr const char* FLAG_FOLDER = "IconFlags/";
    static constexpr const char* EMPTY_CODE_FLAG = "GB";

    cCountryFlagManager();
    // Appends the cluster and rebuilds the manifold.
    void AddCluster(cCluster cluster);
    // Loads what the slots want (countries choosable) or unloads every flag; nothing before the
    // first cluster or without the player settings.
    void SynchronizeSprites();
    // Before the game scene is reloaded with other save data: drops every cluster and the manifold.
    void GameWillBeWiped();

    // The resource path of a code's flag: "IconFlags/" + the code upper-cased, for two ASCII
    // letters only; the empty text (no flag) for anything else.
    static std::string FlagPath(const std::string& code);

    void SetLoader(std::shared_ptr<cLoader> loader) { m_Loader = std::move(loader); }
    const std::vector<cCluster>& Clusters() const { return m_Clusters; }

private:
    void LoadRequiredSprites();
    void UnloadSprites();
    // Drops the clusters whose owner is gone; true when any was dropped.
    bool DropOrphans();

    std::vector<cCluster> m_Clusters;
    std::unique_ptr<cManifold> m_Manifold;
    std::shared_ptr<cLoader> m_Loader;
};
