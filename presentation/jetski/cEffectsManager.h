#pragma once
// The pools of particle effects. Registers itself in Main when created and loads the selected
// island's effects at start: the shared templates of "Effects/Island_All", then those of
// "Effects/Island_<ISLAND>" (each a file {"objects": [template trees]}), one pool per effect
// kind. Pop lends an effect, Push takes it back; the low-end parts of every effect follow the
// quality level at each reload.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "presentation/jetski/cEffectsPool.h"
#include "presentation/jetski/eEffectsType.h"

class cEffect;
class cJetski;

class cEffectsManager : public engine::Component {
public:
    Enums::eIsland m_IslandLoaded = Enums::eIsland::NONE;
    bool m_bLowQuality = false;
    // The power-up attachment templates the jetski models instantiate.
    std::string m_GliderPrefab = "Effects/Attachments/Glider";
    std::string m_SubmarinePrefab = "Effects/Attachments/Submarine";
    std::string m_MagnetPrefab = "Effects/Attachments/Magnet";
    std::vector<std::unique_ptr<cEffectsPool>> m_EffectsPools;
    std::unordered_map<int, cEffectsPool*> m_EffectPoolsDictionary;
    int m_nDefaultPoolSize = 3;
    std::map<eEffectsType, int> m_EffectPoolSizes;

    cEffectsManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // An idle effect of that kind, made active; "Missing effect: <TYPE>" and null without a pool.
    cEffect* Pop(eEffectsType effectType);
    // Back to the pool of its kind. An effect of a kind without a pool, or lent by a pool since
    // rebuilt, is destroyed (the first with a warning); one already idle is left alone.
    void Push(cEffect* effect);
    // When the selected island is not the loaded one: the racers' jetskis give their effects
    // back, every pool is rebuilt from the island's templates and the jetskis set up again.
    void ReloadIslandEffects();
    void LoadEffectsFromResources(const std::string& path);
    void RefreshLowQualityEffects(bool bLowQuality);

    // Effects lent and not given back yet.
    int LentCount() const { return m_nLent; }
    int PoolSize(eEffectsType type) const;
    cEffectsPool* FindPool(eEffectsType type) const;

    // The problems of an effects file (no "objects" list, an object without a cEffect of a known
    // kind, a kind twice): one line each; empty when sound.
    static std::vector<std::string> ValidateEffectsFile(const nlohmann::json& doc, const std::string& path);

    static void DeclareFields(engine::FieldTable<cEffectsManager>& f);

private:
    int m_nLent = 0;
    void DestroyPools();
    std::vector<cJetski*> RacerJetskis() const;
};
