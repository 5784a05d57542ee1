/*
 * Keeps no page state beyond a bound flag: each call looks the screen up again through the island
 * manager, so a missing manager turns the call into a no-op. Awake, OnAwake and OnEnable all lead
 * to Initialise, which binds at most once. OnEnable binds before it reports the page as shown,
 * because the screen's links need the content that Bind hands over.
 */
#include "progression/islands/cIslandUpgradesPage.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/utilities/Log.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"

JETRACE_COMPONENT(cIslandUpgradesPage)

void cIslandUpgradesPage::DeclareFields(engine::FieldTable<cIslandUpgradesPage>& f) {
    f.Add("m_SilhouetteLockedMaterial", &cIslandUpgradesPage::m_SilhouetteLockedMaterial);
    f.Add("m_SilhouetteUnlockedMaterial", &cIslandUpgradesPage::m_SilhouetteUnlockedMaterial);
}

cIslandUpgradesScreen* cIslandUpgradesPage::Screen() { return cIslandManager::BuildScreen(); }

void cIslandUpgradesPage::Initialise() {
    // Bound once the island manager is there (a page made before it binds when first shown).
    cIslandUpgradesScreen* screen = Screen();
    // The flag is set only after a screen was found, so an attempt without a manager leaves the
    // binding open for the next call.
    if (m_bInitialised || !screen) return;
    m_bInitialised = true;
    // An unset name gives a null material without any lookup.
    const auto material = [](const std::string& name) { return name.empty() ? nullptr : engine::Material::Shared(name); };
    screen->Bind(gameObject(), material(m_SilhouetteLockedMaterial), material(m_SilhouetteUnlockedMaterial));
}

void cIslandUpgradesPage::OnEnable() {
    Initialise();
    if (cIslandUpgradesScreen* screen = Screen())
        screen->OnPageShown();
    else
        engine::Log::Error("cIslandUpgradesPage: no island manager; the build page shows nothing");
}

void cIslandUpgradesPage::OnDisable() {
    if (cIslandUpgradesScreen* screen = Screen()) screen->OnPageHidden();
}

void cIslandUpgradesPage::Update() {
    if (cIslandUpgradesScreen* screen = Screen()) screen->Update();
}
