/*
 * Shows one island with the player's equipped character and jetski, borrowed from shared pools,
 * and runs its house and props upgrades. Awake shows the stages already reached, and
 * ToggleCharacter borrows the models or gives them back. From then on Update does one of two
 * things: it watches a build that StartUpgrade began, or plays timed fidgets while a character is
 * present. A build ends when input and the upgrade page report it done, when it times out, or when
 * the island is disabled. The character pointer and the build flag decide whether Update is
 * needed, so RefreshUpdateIdle has to follow changes to either.
 */
#include "progression/islands/cIsland.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/jetski/cJetski.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/islands/cIslandContentValidator.h"
#include "progression/islands/cIslandManager.h"

JETRACE_COMPONENT(cIsland)

namespace {
int Hash(const char* name) { return engine::Animator::StringToHash(name); }

// A missing game manager counts as being in no state, so the negated tests in ToggleCharacter and
// Fidget pass without one.
bool InState(cGameManager::eState state) {
    const cGameManager* game = Main::GameManager.get();
    return game && game->m_State == state;
}

bool PageActive(cPage::ePage page) {
    cUIManager* ui = Main::UIManager.get();
    return ui && ui->IsPageActive(page);
}

}  // namespace

// Animator parameters are addressed by hash; hashing the names once here avoids doing it again at
// each trigger.
cIsland::cIsland()
    : CTA_FIDGET(Hash("CTA_Fidget")),
      CTA_FIDGET_END(Hash("CTA_Fidget_End")),
      FIDGET(Hash("Fidget")),
      FIDGET_BLEND(Hash("Fidget_Blend")),
      FIDGET_COUNT(Hash("Fidget_Count")),
      FIDGET_TIME_MIN(Hash("Fidget_Time_Min")),
      FIDGET_TIME_MAX(Hash("Fidget_Time_Max")),
      TRANSITION_LEFT(Hash("Transition_Left")),
      TRANSITION_RIGHT(Hash("Transition_Right")) {}

void cIsland::DeclareFields(engine::FieldTable<cIsland>& f) {
    f.Add("m_HouseStage", &cIsland::m_HouseStage);
    f.Add("m_PropsStage", &cIsland::m_PropsStage);
    f.Add("m_IslandType", &cIsland::m_IslandType);
    f.Add("m_CharacterHolder", &cIsland::m_CharacterHolder);
    f.Add("m_JetskiHolder", &cIsland::m_JetskiHolder);
    f.Add("m_CameraHolder", &cIsland::m_CameraHolder);
    f.Add("m_RopeHolder", &cIsland::m_RopeHolder);
    f.Add("m_LeaderboardTrophy", &cIsland::m_LeaderboardTrophy);
}

// A level outside the track gives null, which StartUpgrade turns into a build that ends at once
// instead of an out-of-range read.
cIslandUpgradeStage* cIsland::Stage(Track& track, int level) {
    if (level < 0 || level >= static_cast<int>(track.size())) return nullptr;
    return track[static_cast<size_t>(level)].Get(gameObject());
}

void cIsland::Awake() {
    // Content problems are only logged; the island is still set up with whatever it has.
    for (const std::string& problem : cIslandContentValidator::ValidateIsland(*this, transform().Path())) engine::Log::Error(problem);
    engine::GameObject& self = gameObject();
    for (GameObjectLink* link : {&m_CharacterHolder, &m_JetskiHolder, &m_CameraHolder, &m_RopeHolder, &m_LeaderboardTrophy})
        link->Get(self);
    const auto* record = Main::SaveDataPlayer();
    // Without a save record both levels count as 0, which shows the first stage of each track.
    const int house = record ? record->GetIslandHouseUpgradeLevel(m_IslandType) : 0;
    const int props = record ? record->GetIslandPropsUpgradeLevel(m_IslandType) : 0;
    for (int i = 0; i < static_cast<int>(m_HouseStage.size()); ++i) {
        // Stages add up: at house level 2, stages 0, 1 and 2 are visible and stage 3 onwards is
        // hidden.
        if (cIslandUpgradeStage* stage = HouseStage(i)) stage->ToggleVisiblity(house >= i);
        if (cIslandUpgradeStage* stage = PropsStage(i)) stage->ToggleVisiblity(props >= i);
    }
    RefreshUpdateIdle();
}

// Update has work only with a character to fidget or a build to watch. A change to either without
// this call could leave a running build unwatched while Update is idle.
void cIsland::RefreshUpdateIdle() { SetUpdateIdle(!m_Character && !m_bBuildRunning); }

void cIsland::SetIslandEnabled(bool bEnabled) {
    if (gameObject().activeSelf() != bEnabled) gameObject().SetActive(bEnabled);
    // Comes after the activation above, so the jetski's animator is set once the island is already
    // on.
    if (cJetski* jetski = m_Jetski.get(); bEnabled && jetski) jetski->SetHomeAnimator();
    if (engine::GameObject* trophy = m_LeaderboardTrophy.Get(gameObject())) {
        const auto* record = Main::SaveDataPlayer();
        // Standing 1 shows the trophy; another standing, or no save record, hides it.
        engine::SetActive(trophy, record && record->GetLeagueStanding(m_IslandType) == 1);
    }
}

void cIsland::PlaceOn(engine::GameObject* holder, engine::Transform& model) const {
    if (holder) model.SetParent(&holder->transform(), false);
    // Pooled models arrive with whatever pose they last had. Resetting the local pose puts the
    // model exactly on its holder; without a holder it keeps its parent and goes to that parent's
    // origin.
    model.setLocalPosition(engine::Vector3::zero());
    model.setLocalRotation(engine::Quaternion::identity());
    model.setLocalScale(engine::Vector3::one());
}

void cIsland::ToggleCharacter(bool bEnabled, bool bLeft, bool forceShowJetski) {
    cCharacterManager* pools = Main::CharacterManager.get();
    if (!bEnabled) {
        if (cCharacter* character = m_Character.get(); character && pools) pools->ReturnCharacterToPool(character);
        m_Character = nullptr;
        // forceShowJetski leaves a jetski on the island after the character has gone, fetching one
        // if there is none; otherwise the jetski goes back to its pool as well.
        if (forceShowJetski) {
            if (!m_Jetski) UpdateJetskiModel();
        } else if (cJetski* jetski = m_Jetski.get()) {
            if (pools) pools->ReturnJetskiToPool(jetski);
            m_Jetski = nullptr;
        }
        RefreshUpdateIdle();
        return;
    }
    const auto* record = Main::SaveDataPlayer();
    // An island that already holds a character keeps it, so a repeated enable does not replay the
    // transition, and a newly equipped character appears only after the island's character was
    // toggled off.
    if (!m_Character && pools && record) {
        if (cCharacter* character = pools->GetCharacterFromPool(record->CharacterEquipped())) {
            m_Character = character;
            PlaceOn(m_CharacterHolder.Get(gameObject()), character->transform());
            character->AttachToIsland(false);
            character->gameObject().SetActive(true);
            character->SetHomeAnimator();
            if (engine::Animator* animator = character->m_Animator.get()) {
                animator->SetTrigger(bLeft ? TRANSITION_LEFT : TRANSITION_RIGHT);
                // Read after SetHomeAnimator, so that the fidget count and waiting times are those
                // of the home animator of this character.
                m_nFidgetCount = animator->GetInteger(FIDGET_COUNT);
                m_fFidgetTimeMin = animator->GetFloat(FIDGET_TIME_MIN);
                m_fFidgetTimeMax = animator->GetFloat(FIDGET_TIME_MAX);
            }
            m_fFidgetTimer = 0;
            // The first wait is the minimum; later ones are drawn between the minimum and the
            // maximum. The bag is cleared of the previous character's numbers and, for a count of
            // 3, filled with 0, 1 and 2.
            m_fFidgetTime = m_fFidgetTimeMin;
            m_FidgetShuffleBag.Clear();
            for (int i = 0; i < m_nFidgetCount; ++i) m_FidgetShuffleBag.Add(i);
            // On the unlock page the call-to-action fidget plays at once, and clearing the toggle
            // makes the next timed fidget an ordinary one.
            if (record->CharacterSelectCTA() && PageActive(cPage::ENVIRONMENT_UNLOCK_SCREEN)) {
                if (engine::Animator* animator = character->m_Animator.get()) animator->SetTrigger(CTA_FIDGET);
                m_ForceCTAFidgetToggle = false;
            }
        }
    }
    // A jetski already on the island is left alone here, even if another type is equipped by now;
    // the swap happens when UpdateJetskiModel itself is called.
    if (!m_Jetski) UpdateJetskiModel();
    if (cJetski* jetski = m_Jetski.get()) jetski->SetHomeAnimator();
    if (!InState(cGameManager::INTRO_SCENE))
        if (cAudioManager* audio = Main::AudioManager.get())
            audio->TryPlaySound(cAudioManager::ISLAND_CHANGE_FOOTSTEP, bLeft ? FOOTSTEP_DELAY_LEFT : FOOTSTEP_DELAY_RIGHT, true, -1, true, 1.0f);
    RefreshUpdateIdle();
}

void cIsland::UpdateJetskiModel() {
    cCharacterManager* pools = Main::CharacterManager.get();
    const auto* record = Main::SaveDataPlayer();
    if (!pools || !record) return;
    const Enums::eJetski equipped = record->JetskiEquipped();
    if (cJetski* shown = m_Jetski.get(); shown && shown->m_Type != equipped) {
        pools->ReturnJetskiToPool(shown);
        m_Jetski = nullptr;
    }
    // A jetski still held at this point is of the equipped type, so nothing has to be fetched.
    if (m_Jetski) return;
    engine::GameObject* holder = m_JetskiHolder.Get(gameObject());
    if (const cMetagameManager* metagame = Main::MetagameManager.get(); metagame && holder) {
        // The per-jetski position and rotation go on the holder, because PlaceOn resets the
        // model's own local pose and would wipe them there.
        const cJetskiData::cJetskiSetup& setup = metagame->GetJetskiSetup(equipped);
        holder->transform().setLocalEulerAngles(setup.m_JetskiIslandRotation);
        holder->transform().setLocalPosition(setup.m_JetskiIslandPosition);
    }
    cJetski* jetski = pools->GetJetskiFromPool(equipped);
    // With none available m_Jetski stays null, so the next call tries again.
    if (!jetski) return;
    m_Jetski = jetski;
    PlaceOn(holder, jetski->transform());
    jetski->gameObject().SetActive(true);
}

void cIsland::ToggleJetski(bool bEnabled) {
    // Hides the holders rather than returning the jetski to its pool, so the same model is there
    // when they are shown again.
    engine::SetActive(m_JetskiHolder.Get(gameObject()), bEnabled);
    engine::SetActive(m_RopeHolder.Get(gameObject()), bEnabled);
}

void cIsland::EnteredIslandUpgradeScreen() {
    cCharacter* character = m_Character.get();
    engine::Animator* animator = character ? character->m_Animator.get() : nullptr;
    if (animator && character->StickerActive()) animator->SetTrigger(CTA_FIDGET_END);
}

void cIsland::Update() {
    if (m_bBuildRunning) WatchBuild();
    // No fidgets while the character builds.
    else if (m_Character) Fidget();
}

void cIsland::Fidget() {
    m_fFidgetTimer += engine::Time::deltaTime();
    if (m_fFidgetTimer <= m_fFidgetTime) return;
    // The next wait is set before the animator is checked, so a character without one waits a full
    // interval instead of trying again each frame.
    m_fFidgetTime = engine::Random::Range(m_fFidgetTimeMin, m_fFidgetTimeMax);
    m_fFidgetTimer = 0;
    cCharacter* character = m_Character.get();
    engine::Animator* animator = character ? character->m_Animator.get() : nullptr;
    if (!animator) return;
    const auto* record = Main::SaveDataPlayer();
    // The toggle flips on each turn, so while the call to action is on, its fidget alternates with
    // one from the bag. When another of these conditions fails, the bag serves both turns.
    if (m_ForceCTAFidgetToggle && record && record->CharacterSelectCTA() && !InState(cGameManager::BUILD_SCREEN) &&
        !PageActive(cPage::ENVIRONMENT_UNLOCK_SCREEN)) {
        animator->SetTrigger(CTA_FIDGET);
    } else if (m_FidgetShuffleBag.GetNumberOfElements() > 0) {
        const int fidget = m_FidgetShuffleBag.GetNext();
        animator->SetFloat(FIDGET_BLEND, static_cast<float>(fidget));
        animator->SetTrigger(FIDGET);
        if (fidget == FIDGET_CRAB) character->SummonCrab();
        if (fidget == FIDGET_FLY) character->SummonFly();
    }
    m_ForceCTAFidgetToggle = !m_ForceCTAFidgetToggle;
}

void cIsland::StartHouseUpgrade(Enums::eIslandUpgrade upgradeLevel) { StartUpgrade(m_HouseStage, upgradeLevel, "house"); }
void cIsland::StartPropsUpgrade(Enums::eIslandUpgrade upgradeLevel) { StartUpgrade(m_PropsStage, upgradeLevel, "props"); }

void cIsland::StartUpgrade(Track& track, Enums::eIslandUpgrade upgradeLevel, const char* trackName) {
    cIslandUpgradeStage* stage = Stage(track, static_cast<int>(upgradeLevel));
    m_BuildingStage = stage;
    m_bBuildRunning = true;
    m_fBuildTimer = 0;
    // The timeout stays 0 unless the stage reports that its animation started. WatchBuild takes 0
    // as a build to end on its next run, which covers both a missing stage and one that does not
    // animate.
    m_fBuildTimeout = 0;
    if (!stage) {
        engine::Log::Error("Island upgrade -> " + transform().Path() + ": no " + trackName + " stage " + engine::EnumToString(upgradeLevel) +
                           "; the build ends at once");
    } else if (stage->StartUpgrade(m_Character.get())) {
        // The margin lets the normal end, seen by BuildEnded, come first; the timeout is for an
        // animation that never reports back.
        m_fBuildTimeout = stage->BuildClipLength() + BUILD_SAFETY_MARGIN;
    }
    // The build flag is already set, so Update is kept running even when no character is on the
    // island.
    RefreshUpdateIdle();
}

cIslandUpgradesScreen* cIsland::UpgradesScreen() {
    cIslandManager* islands = Main::IslandManager.get();
    return islands ? &islands->m_IslandsUpgradeScreen : nullptr;
}

// Both signs are needed: input back on while the page is still upgrading is not an end. A missing
// input manager or page counts as done, so its absence cannot hold the build open.
bool cIsland::BuildEnded() const {
    const cInputManager* input = Main::InputManager.get();
    const cIslandUpgradesScreen* page = UpgradesScreen();
    const bool inputOn = !input || input->IsEventSystemEnabled();
    return inputOn && !(page && page->m_bCurrentlyUpgrading);
}

void cIsland::WatchBuild() {
    // A build that does not animate ends now, a frame after it started: the level is booked and
    // the build page set to upgrading by then.
    if (m_fBuildTimeout <= 0) {
        EndBuild();
        return;
    }
    if (BuildEnded()) {
        // Input and the page are already in their finished state here, so only the island's own
        // build state is dropped and EndBuild is not needed.
        m_bBuildRunning = false;
        m_BuildingStage = nullptr;
        RefreshUpdateIdle();
        return;
    }
    m_fBuildTimer += engine::Time::deltaTime();
    if (m_fBuildTimer < m_fBuildTimeout) return;
    // The stage link may be empty by now; the message then names the island instead.
    const cIslandUpgradeStage* stage = m_BuildingStage.get();
    engine::Log::Warning("Island upgrade -> " + (stage ? stage->transform().Path() : transform().Path()) +
                         ": the build animation did not end within " + std::to_string(m_fBuildTimeout) + " s; the build is ended");
    // The character leaves its build animation for the island's idle.
    if (cCharacter* character = m_Character.get()) {
        character->SetHammerPFXVisible(false);
        character->SetHomeAnimator();
    }
    EndBuild();
}

void cIsland::EndBuild() {
    // Cleared before the calls below, so that if one of them leads to the island being disabled,
    // OnDisable finds no running build and does not end it a second time.
    m_bBuildRunning = false;
    m_BuildingStage = nullptr;
    if (cCharacter* character = m_Character.get()) {
        // Puts the character back on its holder with a clean local pose, wherever the build left
        // it.
        PlaceOn(m_CharacterHolder.Get(gameObject()), character->transform());
        character->AttachToIsland(true);
    }
    // An interrupted build may have left UI input off, and nothing else in this class turns it
    // back on.
    if (cInputManager* input = Main::InputManager.get()) input->SetEventSystemEnabled(true);
    if (cIslandUpgradesScreen* page = UpgradesScreen()) page->CloseIfCannotUpgrade();
    RefreshUpdateIdle();
}

void cIsland::OnDisable() {
    // Hidden in the middle of a build (the island is switched or the game leaves): the build ends
    // now, so that UI input and the build page do not wait for an animation that no longer runs.
    if (m_bBuildRunning) EndBuild();
}
