/*
 * Runs the intro from creation to removal. Create loads the object and finds its timeline player,
 * Play starts a countdown, and Update runs that down, then marks the record and requests the
 * transition to PREPARING_RACE. The intro object outlives this ending until Destroy is called.
 * Play and Destroy do nothing unless Create has succeeded.
 */
#include "core/flow/cIntroScene.h"

#include <string>

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "presentation/camera/cCamera.h"
#include "progression/islands/cIslandManager.h"

JETRACE_COMPONENT(cIntroScene)

namespace {
constexpr const char* kWho = "cIntroScene";
}

void cIntroScene::Awake() {
    Main::IntroScene = this;
    Main::ClassInitialised(this);
}

bool cIntroScene::ShouldShow() {
    auto* record = Main::SaveDataPlayer();
    return record && !record->HasShownIntroScene();
}

void cIntroScene::Create() {
    m_bPlaying = false;
    engine::GameObject* master = engine::Prefab::Instantiate(std::string(IntroResource));
    engine::PlayableDirector* director = master ? master->GetComponentInChildren<engine::PlayableDirector>(true) : nullptr;
    if (!director) {
        engine::Log::Error(std::string("cIntroScene: the intro \"") + IntroResource +
                           (master ? "\" has no timeline player" : "\" could not be loaded") +
                           "; the intro is skipped");
        if (master) engine::DestroyImmediate(master);
        m_Master.reset();
        m_PlayableDirector.reset();
        // Without this mark ShouldShow would stay true and the failing intro would be tried again.
        if (auto* record = Main::SaveDataPlayer()) record->SetShownIntroScene();
        return;
    }
    m_Master = master;
    m_PlayableDirector = director;
    SetUpdateIdle(false);
    if (cCamera* camera = LiveCheck::Need(Main::Camera, kWho, "Camera")) {
        if (engine::GameObject* arc = camera->m_ArcworldController.get()) arc->SetActive(false);
        camera->gameObject().SetActive(false);
    }
}

void cIntroScene::Play() {
    engine::PlayableDirector* director = m_PlayableDirector.get();
    if (!director) return;
    director->Play();
    m_bPlaying = true;
    SetUpdateIdle(false);
    // The end is timed here, not read from the player: a 12 s timeline with a reduction of 0.5
    // ends after 11.5 s. A reduction as long as the timeline ends it on the next Update.
    m_fTimer = static_cast<float>(director->duration()) - m_TimeReduction;
}

void cIntroScene::Update() {
    if (!m_PlayableDirector || !m_bPlaying) {
        // Create also wakes Update, which goes idle again here if Play has not run, so Play has to
        // wake it itself.
        SetUpdateIdle(true);  // until Play
        return;
    }
    m_fTimer -= engine::Time::deltaTime();
    if (m_fTimer > 0.0f) return;
    // Cleared before the transition is requested, so later updates cannot request it again.
    m_bPlaying = false;
    if (auto* record = Main::SaveDataPlayer()) record->SetShownIntroScene();
    if (cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager"))
        game->TransitionToState(cGameManager::PREPARING_RACE, false);
}

void cIntroScene::Destroy() {
    engine::GameObject* master = m_Master.get();
    // A repeated call, or one after a failed Create, leaves the island and camera untouched.
    if (!master) return;
    if (m_CreateIslandAtEnd) {
        auto* record = Main::SaveDataPlayer();
        cIslandManager* islands = LiveCheck::Need(Main::IslandManager, kWho, "IslandManager");
        if (record && islands) islands->SetIslandSelected(record->TitleIslandSelected(), false);
    }
    if (cCamera* camera = LiveCheck::Need(Main::Camera, kWho, "Camera")) camera->gameObject().SetActive(true);
    engine::Destroy(master);
    m_bPlaying = false;
    m_Master.reset();
    m_PlayableDirector.reset();
}

// Only the two settings are declared; Create and Play set the running state.
void cIntroScene::DeclareFields(engine::FieldTable<cIntroScene>& f) {
    f.Add("m_TimeReduction", &cIntroScene::m_TimeReduction);
    f.Add("m_CreateIslandAtEnd", &cIntroScene::m_CreateIslandAtEnd);
}
