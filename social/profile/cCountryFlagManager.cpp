/*
 * Pools the flag slots of several clusters into one run of indices and works out which flags to
 * load, keep or unload. SynchronizeSprites is the entry point: it drops the clusters of destroyed
 * owners, then lets the player settings decide whether the slots are filled or emptied. The slots
 * live with the clusters and are reached through their callbacks, so the sprite names found there
 * are the record of what is loaded. The manifold is a snapshot of the cluster list and has to be
 * rebuilt when that list changes.
 */
#include "social/profile/cCountryFlagManager.h"

#include "core/Main.h"
#include "engine/objects/Resources.h"
#include "social/profile/cPlayerSettingsHelper.h"

std::string cCountryFlagManager::cLoader::Load(const std::string& path) {
    // The name is the path without its folder ("IconFlags/GB" gives "GB"), because
    // LoadRequiredSprites compares the names in the slots with the codes wanted.
    return engine::Resources::Exists(path) ? path.substr(std::string(FLAG_FOLDER).size()) : std::string();
}

void cCountryFlagManager::cLoader::Unload(const std::string&) {}

cCountryFlagManager::cManifold::cManifold(std::vector<cCluster> clusters) : m_Clusters(std::move(clusters)) {
    m_Breaks.reserve(m_Clusters.size() + 1);
    for (const cCluster& c : m_Clusters) {
        m_Breaks.push_back(count);
        count += std::max(0, c.count);
    }
    m_Breaks.push_back(count);
}

const cCountryFlagManager::cCluster& cCountryFlagManager::cManifold::Find(int g, int& local) {
    // The cluster of the last lookup is the starting point, so walking the slots in order is
    // cheap; a smaller index restarts at the first cluster. Clusters of 3 and 2 slots give the
    // breaks 0, 3, 5, so slot 4 is local slot 1 of cluster 1. A cluster without slots is stepped
    // over. g must be at least 0 and below count.
    if (g < m_Breaks[static_cast<size_t>(clusterIndex)]) clusterIndex = 0;
    while (clusterIndex + 1 < static_cast<int>(m_Clusters.size()) && g >= m_Breaks[static_cast<size_t>(clusterIndex + 1)]) ++clusterIndex;
    local = g - m_Breaks[static_cast<size_t>(clusterIndex)];
    return m_Clusters[static_cast<size_t>(clusterIndex)];
}

std::string cCountryFlagManager::cManifold::Code(int g) {
    int local = 0;
    const cCluster& c = Find(g, local);
    std::string code = c.codeGetter ? c.codeGetter(local) : std::string();
    // Only an empty code falls back; a malformed one such as "G1" passes through and FlagPath
    // turns it into no flag.
    return code.empty() ? std::string(EMPTY_CODE_FLAG) : code;
}

std::string cCountryFlagManager::cManifold::Sprite(int g) {
    int local = 0;
    const cCluster& c = Find(g, local);
    return c.spriteGetter ? c.spriteGetter(local) : std::string();
}

void cCountryFlagManager::cManifold::SetSprite(int g, const std::string& sprite) {
    int local = 0;
    const cCluster& c = Find(g, local);
    if (c.spriteSetter) c.spriteSetter(local, sprite);
}

cCountryFlagManager::cCountryFlagManager() : m_Loader(std::make_shared<cLoader>()) {}

void cCountryFlagManager::AddCluster(cCluster cluster) {
    m_Clusters.push_back(std::move(cluster));
    m_Manifold = std::make_unique<cManifold>(m_Clusters);
}

bool cCountryFlagManager::DropOrphans() {
    const size_t before = m_Clusters.size();
    // Runs before the slots are read, so that the callbacks of a destroyed owner are not called. A
    // cluster that was never given an owner stays.
    std::erase_if(m_Clusters, [](const cCluster& c) { return c.owner.WasAssigned() && !c.owner.IsLive(); });
    if (m_Clusters.size() == before) return false;
    m_Manifold = m_Clusters.empty() ? nullptr : std::make_unique<cManifold>(m_Clusters);
    return true;
}

void cCountryFlagManager::SynchronizeSprites() {
    DropOrphans();
    const cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    if (!m_Manifold || !settings) return;
    if (settings->CanChooseCountry()) LoadRequiredSprites();
    else UnloadSprites();
}

void cCountryFlagManager::GameWillBeWiped() {
    m_Clusters.clear();
    m_Manifold.reset();
}

std::string cCountryFlagManager::FlagPath(const std::string& code) {
    if (code.size() != 2) return std::string();
    std::string path = FLAG_FOLDER;
    for (char c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return std::string();
        path.push_back(c);
    }
    return path;
}

void cCountryFlagManager::LoadRequiredSprites() {
    cManifold& m = *m_Manifold;
    const int n = m.count;
    std::vector<std::string> codes(static_cast<size_t>(n)), wanted(static_cast<size_t>(n));
    // Each slot's flag by its code as the flag is named: upper case, empty for no flag.
    for (int i = 0; i < n; ++i) {
        const std::string path = FlagPath(m.Code(i));
        codes[static_cast<size_t>(i)] = path.empty() ? std::string() : path.substr(std::string(FLAG_FOLDER).size());
    }
    // A sprite in a slot stays for every slot that wants its code; one nobody wants is unloaded.
    for (int i = 0; i < n; ++i) {
        const std::string s = m.Sprite(i);
        if (s.empty()) continue;
        bool used = false;
        for (int j = 0; j < n; ++j)
            if (!s.empty() && codes[static_cast<size_t>(j)] == s) wanted[static_cast<size_t>(j)] = s, used = true;
        if (used) continue;
        // Later slots with the same name are cleared too, so the sprite is unloaded once however
        // many slots held it.
        for (int j = i; j < n; ++j)
            if (m.Sprite(j) == s) m.SetSprite(j, std::string());
        m_Loader->Unload(s);
    }
    // Each flag still missing is loaded once for all slots that want it.
    std::vector<bool> tried(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const std::string& code = codes[static_cast<size_t>(i)];
        // A failed load leaves the wanted name empty, so the tried mark is what stops the other
        // slots with that code from loading it again in this run.
        if (code.empty() || !wanted[static_cast<size_t>(i)].empty() || tried[static_cast<size_t>(i)]) continue;
        const std::string sprite = m_Loader->Load(FLAG_FOLDER + code);
        for (int j = i; j < n; ++j)
            if (codes[static_cast<size_t>(j)] == code) wanted[static_cast<size_t>(j)] = sprite, tried[static_cast<size_t>(j)] = true;
    }
    // Written only after the old names have been read. Two slots holding GB and FR that now want
    // FR and GB are just swapped here, with no load or unload.
    for (int i = 0; i < n; ++i) m.SetSprite(i, wanted[static_cast<size_t>(i)]);
}

void cCountryFlagManager::UnloadSprites() {
    cManifold& m = *m_Manifold;
    for (int i = 0; i < m.count; ++i) {
        const std::string s = m.Sprite(i);
        if (s.empty()) continue;
        for (int j = i; j < m.count; ++j)
            if (m.Sprite(j) == s) m.SetSprite(j, std::string());
        m_Loader->Unload(s);
    }
}
