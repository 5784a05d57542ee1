#pragma once
// Flying pickup icons: coins collected in a race and a finished island build burst out from
// where it happened and fly into a counter on the UI (the race coin counter, the boss bar). The
// manager owns a pool of icons per kind, launches them, and keeps the amount still in the air
// per kind, which the race coin counter subtracts so that it rises as the icons land.
//
// It sits on the content of the pickup overlay page (shown from the game's start), whose child
// m_ParentTransform holds every icon; it registers in Main (PickupManager) and fills its pools
// when that page is created. The kinds, icon templates, timings and destinations are authored in
// assets/Pages/PickupOverlayPage.json and assets/Pickups/ (see assets/README.md); a kind whose
// data cannot work is left out with an error line naming the field.
//
// What the racer (coins) and the island build (BUILD_BAR) call: SpawnPickup, SpawnWorldPickup,
// SpawnUIPickup and CalculateSourcePosition; the coin counter reads GetPickupAmount(COINS).
#include <array>
#include <string>
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "presentation/hud/PickupIds.h"
#include "presentation/audio/cAudioManager.h"

class cPickup;
class cPickupDestination;
class cPickupSource;
namespace engine::ui {
class RectTransform;
}

class cPickupManager : public engine::Component, public IAwake {
public:
    using ePickupType = PickupIds::ePickupType;
    using ePickupDestination = PickupIds::ePickupDestination;
    using ePickupSource = PickupIds::ePickupSource;
    static constexpr int TYPES = static_cast<int>(ePickupType::COUNT);

    // The authored data of one kind of icon.
    struct cPickupData {
        std::vector<engine::ObjectRef<cPickup>> m_Instances;  // the pool (it only grows)
        std::string m_OverwriteSprite;                         // put on every icon launched; empty: none
        ePickupType m_PickupType = ePickupType::NOT_SET;
        ePickupDestination m_PickupDestination = ePickupDestination::NOT_SET;
        cAudioManager::eSound m_PickupSound = cAudioManager::NOT_SET;  // on arrival
        std::string m_PickupPrefab;                                    // the icon template
        int m_StartingCapacity = 0;
        int m_MaxSpawn = 1;  // most icons per launch
        bool m_EffectsOnlyOnFirst = false, m_SoundOnlyOnFirst = false;
    };

    // --- authored ---
    std::vector<cPickupData> m_AllPickups;
    engine::ui::ObjectLink<engine::GameObject> m_ParentTransform;
    float m_DelayPerPickup = 0.05f, m_ExplodeTime = 0.3f, m_WaitTime = 0.1f;

    // --- state (by kind, destination and source id) ---
    std::array<int, TYPES> m_Pickups{-1, -1};  // index into m_AllPickups; -1: no data
    std::array<engine::ObjectRef<cPickupDestination>, TYPES> m_PickupDestinations;
    std::array<engine::ObjectRef<cPickupSource>, TYPES> m_PickupSources;
    std::array<int, TYPES> m_PickupAmounts{0, 0};  // in the air
    engine::ObjectRef<engine::ui::RectTransform> m_CanvasRectTransform;
    float m_fPickupZPosition = 0;

    static void DeclareFields(engine::FieldTable<cPickupManager>& f);
    void Awake() override;
    void OnAwake() override;
    void Start() override;

    // --- launches ---
    // Flies nAmount in at most m_MaxSpawn icons of the type from the source to its destination.
    // bWorld: the source is in canvas coordinates from the canvas centre; else a world position
    // on the canvas. Nothing for an amount of 0 or less, a type without data or an unregistered
    // destination.
    void SpawnPickup(ePickupType type, engine::Vector3 sourcePosition, int nAmount, bool bWorld, float fExtraDelay);
    void SpawnUIPickup(ePickupType type, ePickupSource source, int nAmount, float fExtraDelay = 0);
    void SpawnUIPickup(ePickupType type, const engine::Transform& source, int nAmount, float fExtraDelay = 0);
    void SpawnUIPickup(ePickupType type, engine::Vector3 source, int nAmount, float fExtraDelay = 0);
    // From a 3D scene position (converted with CalculateSourcePosition).
    void SpawnWorldPickup(ePickupType type, const engine::Transform& source, int nAmount, float fExtraDelay = 0);
    void SpawnWorldPickup(ePickupType type, engine::Vector3 source, int nAmount, float fExtraDelay = 0);
    // A 3D scene position in canvas coordinates from the canvas centre, through the race camera.
    engine::Vector3 CalculateSourcePosition(engine::Vector3 source) const;

    // --- the amount in the air ---
    int GetPickupAmount(ePickupType type) const;
    void AddPickupAmount(ePickupType type, int n);
    void RemovePickupAmount(ePickupType type, int n);  // never below 0

    void SetOverwriteSprite(ePickupType type, std::string sprite);
    void RegisterPickupDestination(cPickupDestination& destination);
    void RegisterPickupSource(cPickupSource& source);
    // An icon has arrived: the sound, the destination's reaction, the amount landed.
    void PickupKilled(ePickupDestination destination, ePickupType type, int nAmount, bool bFirst);

    // --- queries ---
    const cPickupData* Data(ePickupType type) const;
    // Icons of the type in flight (not DEAD).
    int IconsInFlight(ePickupType type) const;
    // Icons in the type's pool.
    int PoolSize(ePickupType type) const;
    // Per-icon amount of a launch: ceil(nAmount / n) in integers.
    static int PerPickup(int nAmount, int n) { return n > 0 ? (nAmount + n - 1) / n : 0; }

private:
    void Initialise();
    cPickup* FreeIcon(cPickupData& data);
    cPickup* NewIcon(cPickupData& data);
    static int Index(ePickupType t) { return static_cast<int>(t); }
    static bool Valid(int i) { return i >= 0 && i < TYPES; }
    bool m_bInitialised = false;
};
