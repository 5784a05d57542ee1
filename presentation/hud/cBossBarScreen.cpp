/*
 * Shows one of three states from the player record's title island: a partly filled bar, a full
 * bar, or the complete bar. Refresh reads the record and picks the state. UpdateBar only sets the
 * end points and timer of a fill animation, which Update advances through Step; when the timer
 * runs out, Step calls Refresh to settle the page. The unlock effect needs two refreshes on a full
 * bar: one starts it, and a later one, after it has played, lifts the padlock.
 */
#include "presentation/hud/cBossBarScreen.h"

#include "core/Main.h"
#include "core/ui/cProgressBar.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Image.h"
#include "engine/utilities/Math.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/characters/cCharacterManager.h"

JETRACE_COMPONENT(cBossBarScreen)

namespace {
using Enums::eIsland;

void SetShown(engine::ui::ObjectLink<engine::GameObject>& link, bool shown) {
    if (engine::GameObject* g = link.get()) g->SetActive(shown);
}
}  // namespace

void cBossBarScreen::DeclareFields(engine::FieldTable<cBossBarScreen>& f) {
    using B = cBossBarScreen;
    f.Add("m_BossProgressBar", &B::m_BossProgressBar);
    f.Add("m_CompleteBar", &B::m_CompleteBar);
    f.Add("m_BossImage", &B::m_BossImage);
    f.Add("m_Padlock", &B::m_Padlock);
    f.Add("m_ProgressBarFill", &B::m_ProgressBarFill);
    f.Add("m_ProgressBarFull", &B::m_ProgressBarFull);
    f.Add("m_FullBar_FX", &B::m_FullBar_FX);
    f.Add("m_fBarUpdateTime", &B::m_fBarUpdateTime);
}

void cBossBarScreen::Awake() { Initialise(); }
void cBossBarScreen::OnAwake() { Initialise(); }

// Runs once, from Awake, OnAwake or Refresh, whichever comes first. The links must be resolved
// here, because the other methods fetch them with get() and quietly skip a missing widget.
void cBossBarScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::BossBarScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    for (auto* link : {&m_BossProgressBar, &m_CompleteBar, &m_Padlock, &m_ProgressBarFull}) link->Get(self);
    m_BossImage.Get(self);
    m_ProgressBarFill.Get(self);
    m_FullBar_FX.Get(self);
}

void cBossBarScreen::OnDisable() {
    if (cAudioManager* audio = Main::AudioManager.get()) audio->StopSound(cAudioManager::RISING_TONE);
}

// The recorded fill is clamped to 0..1, while the bar is handed the value as it came.
void cBossBarScreen::ShowFill(float progress) {
    m_fFillShown = engine::Mathf::Clamp01(progress);
    if (cProgressBar* bar = m_ProgressBarFill.get()) bar->UpdateBar(progress);
}

void cBossBarScreen::SetUnlockEffect(bool on) {
    if (engine::Animation* fx = m_FullBar_FX.get()) {
        fx->gameObject().SetActive(on);
        if (on) fx->Play();
    }
}

// The effect object's own active flag is the state, so no second flag has to be kept in step with
// it.
bool cBossBarScreen::UnlockEffectOn() const {
    const engine::Animation* fx = m_FullBar_FX.get();
    return fx && fx->gameObject().activeSelf();
}

void cBossBarScreen::Refresh() {
    Initialise();
    ++m_nRefreshCount;
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland island = record->TitleIslandSelected();
    // House and props levels count alike: levels 3 and 2 give 5 * 0.125 = 0.625, and eight levels
    // together fill the bar.
    m_fProgress = EIGHTH * static_cast<float>(record->GetIslandHouseUpgradeLevel(island) + record->GetIslandPropsUpgradeLevel(island));
    ShowFill(m_fProgress);
    const bool last = island == eIsland::TAVI;
    // The next island's number also serves as its boss's character number. On TAVI it points past
    // the last island, so last is tested before next is used.
    const auto next = static_cast<eIsland>(static_cast<int>(island) + 1);
    engine::ui::Image* portrait = m_BossImage.get();
    const auto showPortrait = [&] {
        if (!portrait) return;
        portrait->gameObject().SetActive(true);
        portrait->setSprite(cCharacterManager::GetCharacterIcon(static_cast<Enums::eCharacter>(static_cast<int>(next))));
    };
    if (m_fProgress < 1) {
        SetShown(m_BossProgressBar, true);
        SetShown(m_CompleteBar, false);
        if (cProgressBar* bar = m_ProgressBarFill.get()) bar->gameObject().SetActive(true);
        SetShown(m_ProgressBarFull, false);
        SetUnlockEffect(false);
        if (last) {
            if (portrait) portrait->gameObject().SetActive(false);
            SetShown(m_Padlock, false);
        } else {
            showPortrait();
            SetShown(m_Padlock, true);
        }
    } else if (last || record->IsBossDefeated(next)) {
        SetShown(m_BossProgressBar, false);
        SetShown(m_CompleteBar, true);
        SetUnlockEffect(false);
    } else {
        SetShown(m_BossProgressBar, true);
        SetShown(m_CompleteBar, false);
        if (cProgressBar* bar = m_ProgressBarFill.get()) bar->gameObject().SetActive(false);
        SetShown(m_ProgressBarFull, true);
        showPortrait();
        // The request is used up here, so the effect starts once per request. With neither a
        // request nor a finished effect, the padlock stays as it was.
        if (m_bBossBarUnlockAnimation) {
            SetShown(m_Padlock, true);
            SetUnlockEffect(true);
            m_bBossBarUnlockAnimation = false;
        } else if (const engine::Animation* fx = m_FullBar_FX.get(); fx && UnlockEffectOn() && !fx->isPlaying()) {
            // The boss is open once the effect has played.
            SetUnlockEffect(false);
            SetShown(m_Padlock, false);
        }
    }
}

void cBossBarScreen::UpdateBar() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland island = record->TitleIslandSelected();
    const int built = record->GetIslandHouseUpgradeLevel(island) + record->GetIslandPropsUpgradeLevel(island);
    // With 5 built the fill runs from 0.5 to 0.625. The record must already hold the new level
    // when this is called.
    m_fProgressFrom = static_cast<float>(built - 1) * EIGHTH;
    m_fProgressTo = static_cast<float>(built) * EIGHTH;
    m_fProgressTimer = 0;
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::RISING_TONE);
    m_bUpdatingBar = true;
}

void cBossBarScreen::Update() { Step(engine::Time::deltaTime()); }

void cBossBarScreen::Step(float dt) {
    if (!m_bUpdatingBar) return;
    m_fProgressTimer += dt;
    // A time of zero or less gives t = 1 at once and avoids the division.
    const float t = m_fBarUpdateTime > 0 ? m_fProgressTimer / m_fBarUpdateTime : 1.0f;
    ShowFill(engine::Mathf::Lerp(m_fProgressFrom, m_fProgressTo, t));
    if (m_fProgressTimer >= m_fBarUpdateTime) {
        // Cleared before Refresh, so the next frame does not step the finished animation again.
        m_bUpdatingBar = false;
        Refresh();
    }
}
