#pragma once
// On the build page's content: binds the island manager's build page screen
// (cIslandManager::m_IslandsUpgradeScreen) to the page when the page is created, and passes on
// the page's showing, hiding and frames. The silhouette materials of the stage icons are named
// here in the template.
#include <string>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cIslandUpgradesScreen;

class cIslandUpgradesPage : public engine::Component, public IAwake {
public:
    std::string m_SilhouetteLockedMaterial, m_SilhouetteUnlockedMaterial;

    static void DeclareFields(engine::FieldTable<cIslandUpgradesPage>& f);
    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialise();
    // The island manager's screen; null without a manager (an error line when the page shows).
    static cIslandUpgradesScreen* Screen();
    bool m_bInitialised = false;
};
