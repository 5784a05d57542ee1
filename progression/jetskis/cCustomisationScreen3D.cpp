/*
 * Takes the equipped jetski's model from the character manager's pool, stands it on the stage's
 * holder and gives it back when the stage goes. RefreshModel does the work; it runs when the stage
 * is enabled and again when the customisation page, which holds the reference set in Awake, steps
 * to another jetski.
 */
#include "progression/jetskis/cCustomisationScreen3D.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/jetskis/cJetskiCustomisationScreen.h"

JETRACE_COMPONENT(cCustomisationScreen3D)

void cCustomisationScreen3D::DeclareFields(engine::FieldTable<cCustomisationScreen3D>& f) {
    f.Add("m_CameraHolder", &cCustomisationScreen3D::m_CameraHolder);
    f.Add("m_JetskiHolder", &cCustomisationScreen3D::m_JetskiHolder);
}

void cCustomisationScreen3D::Awake() {
    if (cJetskiCustomisationScreen* page = Main::JetskiCustomisationScreen.get()) page->m_CustomisationScreen3D = this;
    m_CameraHolder.Get(gameObject());
    m_JetskiHolder.Get(gameObject());
}

void cCustomisationScreen3D::RefreshModel() {
    const auto* record = Main::SaveDataPlayer();
    cCharacterManager* characters = Main::CharacterManager.get();
    if (!record || !characters) return;
    const Enums::eJetski equipped = record->JetskiEquipped();
    if (cJetski* shown = m_JetskiInstance.get(); shown && shown->m_Type != equipped) {
        // The old model goes back before the reference is dropped. A model that already matches is
        // kept, so repeated calls take no second one from the pool.
        characters->ReturnJetskiToPool(shown);
        m_JetskiInstance = nullptr;
    }
    if (!m_JetskiInstance) m_JetskiInstance = characters->GetJetskiFromPool(equipped);
    cJetski* model = m_JetskiInstance.get();
    if (!model) return;
    engine::Transform& t = model->transform();
    if (engine::GameObject* holder = m_JetskiHolder.get()) t.SetParent(&holder->transform(), false);
    // Reset after the parenting, so that the model stands at the holder's own origin whatever
    // transform it had before.
    t.setLocalScale({1, 1, 1});
    t.setLocalEulerAngles({0, 0, 0});
    t.setLocalPosition({0, 0, 0});
    model->gameObject().SetActive(true);
    model->SetHomeAnimator();
}

void cCustomisationScreen3D::OnDisable() {
    cJetski* model = m_JetskiInstance.get();
    // The island shows the jetski that is equipped now.
    if (cIsland* island = cIslandManager::ShownIsland(); island && model) island->UpdateJetskiModel();
    // Given back on each disable, so the next OnEnable asks the pool for whatever is equipped by
    // then.
    if (cCharacterManager* characters = Main::CharacterManager.get(); characters && model) characters->ReturnJetskiToPool(model);
    m_JetskiInstance = nullptr;
}
