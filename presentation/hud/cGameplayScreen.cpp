/*
 * Drives the race HUD: place labels, progress markers, power-up slots, the tutorial hand and its
 * panel, the boss fade and the infinite mode counters. RaceStart chooses the layout and clears
 * what the last race left behind. After that the race calls in with events, which mostly set
 * targets, states and timers, and Update moves the markers, slots, panel and swipe timer towards
 * them each frame. A power-up slot goes from OFF through TRANS_IN to ON, and through TRANS_OUT
 * back to OFF. Update also counts down the record's remaining time.
 */
#include "presentation/hud/cGameplayScreen.h"

#include <bit>
#include <cstdint>

#include "core/Main.h"
#include "core/utilities/LiveCheck.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "platform/sdk/VmSDK.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"
#include "race/track/TestInfiniteData.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"

JETRACE_COMPONENT(cGameplayScreen)
JETRACE_ANIMATION_EVENT(cGameplayScreen, WiggleAnimationComplete)

namespace {

using eIconStates = cGameplayScreen::eIconStates;
using Enums::eFTUETypes;
using Enums::ePowerups;

// Without a player record a step counts as not complete, so RaceStart then takes the introduction
// layout.
bool FTUEComplete(eFTUETypes step) {
    auto* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}

// Without a title screen the race counts as a normal one.
bool InfiniteMode() {
    const cTitleScreen* title = Main::TitleScreen.get();
    return title && title->isInfiniteMode;
}

// The colour is taken by value, so the caller's stored colour keeps its own alpha.
void SetImageAlpha(engine::ui::Image* image, engine::Color color, float alpha) {
    if (!image) return;
    color.a = alpha;
    image->setColor(color);
}

// A tick is 100 nanoseconds, so 10,000 ticks make a millisecond: one second past the epoch is
// 10,000,000 ticks and gives 1000.
std::int64_t UnixMillisecondsNow() {
    return (engine::Clock::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / 10'000;
}

// Holds an object reference instead of a plain pointer because the screen may be gone when the
// wait ends. The mode and the completed step are also read only after the wait, so they reflect
// that moment.
engine::Routine IntroductionAfterShowing(engine::ObjectRef<cGameplayScreen> self) {
    co_await engine::WaitForSeconds{cGameplayScreen::INTRODUCTION_DELAY};
    if (!self) co_return;
    if (!InfiniteMode() || FTUEComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION)) co_return;
    if (cRaceManager* race = LiveCheck::Need(Main::RaceManager, "cGameplayScreen", "RaceManager"))
        race->InfiniteMode_Introduction_Start();
}

}  // namespace

// ---------------------------------------------------------------- power-up slots

void cGameplayScreen::cPowerupUIIcon::Initialise(engine::GameObject& owner) {
    m_IconBase.Get(owner);
    // Remembers each image's colour and its alpha as laid out. This has to happen before the first
    // Display or SwitchOff, since both write alpha 0 to the images and the full values could no
    // longer be read back.
    const auto read = [&owner](engine::ui::ObjectLink<engine::ui::Image>& link, engine::Color& color, float& full) {
        if (engine::ui::Image* image = link.Get(owner)) {
            color = image->color();
            full = color.a;
        }
    };
    read(m_BaseSprite, m_BaseSpriteColor, m_fBaseSpriteFullAlpha);
    read(m_PowerupIcon, m_PowerupIconColor, m_fPowerupIconFullAlpha);
    read(m_PowerupFill, m_PowerupFillColor, m_fPowerupFillFullAlpha);
}

// Starts the slot full but invisible; Step then fades it in. Calling it on a slot that is fading
// out restarts the fade from alpha 0.
void cGameplayScreen::cPowerupUIIcon::Display(ePowerups type, const std::string& sprite) {
    m_PowerupType = type;
    if (engine::ui::Image* icon = m_PowerupIcon.get()) icon->setSprite(sprite);
    m_fFill = 1;
    if (engine::ui::Image* fill = m_PowerupFill.get()) fill->setFillAmount(1);
    m_bActive = true;
    if (engine::GameObject* base = m_IconBase.get()) base->SetActive(true);
    m_IconState = eIconStates::TRANS_IN;
    m_fTransitionTimer = 0;
    SetAlphas(0);
}

// m_PowerupType is kept, so an inactive slot still names its last power-up. Code that looks for a
// shown power-up must therefore test m_bActive as well as the type.
void cGameplayScreen::cPowerupUIIcon::SwitchOff() {
    SetAlphas(0);
    m_fTransitionTimer = 0;
    m_IconState = eIconStates::OFF;
    m_bActive = false;
    if (engine::GameObject* base = m_IconBase.get()) base->SetActive(false);
}

// Scales each image to its own full alpha, so a half transparent image stays so: with a full alpha
// of 0.5, v = 0.5 gives 0.25.
void cGameplayScreen::cPowerupUIIcon::SetAlphas(float v) {
    SetImageAlpha(m_BaseSprite.get(), m_BaseSpriteColor, engine::Mathf::Lerp(0, m_fBaseSpriteFullAlpha, v));
    SetImageAlpha(m_PowerupIcon.get(), m_PowerupIconColor, engine::Mathf::Lerp(0, m_fPowerupIconFullAlpha, v));
    SetImageAlpha(m_PowerupFill.get(), m_PowerupFillColor, engine::Mathf::Lerp(0, m_fPowerupFillFullAlpha, v));
}

// The fill follows the power-up's remaining fraction in every active state, while the alphas
// change only during a transition. One timer serves both directions, rising from 0 in TRANS_IN and
// falling from m_fTransitionTime in TRANS_OUT.
void cGameplayScreen::cPowerupUIIcon::Step(float dt, float fraction) {
    if (!m_bActive) return;
    m_fFill = engine::Mathf::Clamp01(fraction);
    if (engine::ui::Image* fill = m_PowerupFill.get()) fill->setFillAmount(m_fFill);
    if (m_IconState == eIconStates::TRANS_IN) m_fTransitionTimer += dt;
    else if (m_IconState == eIconStates::TRANS_OUT) m_fTransitionTimer -= dt;
    else return;
    // With a transition time of 0.5, a timer at 0.25 gives v = 0.5. The time must be above 0 for
    // this to make sense, which the JSON reader enforces.
    const float v = engine::Mathf::InverseLerp(0, m_fTransitionTime, m_fTransitionTimer);
    if (m_IconState == eIconStates::TRANS_OUT && v <= 0) {
        SwitchOff();
        return;
    }
    SetAlphas(v);
    if (m_IconState == eIconStates::TRANS_IN && v >= 1) {
        m_IconState = eIconStates::ON;
        m_fTransitionTimer = m_fTransitionTime;
    }
}

template <>
struct engine::JsonField<cGameplayScreen::cPowerupUIIcon> {
    static bool Read(const nlohmann::json& j, cGameplayScreen::cPowerupUIIcon& out, std::string& err) {
        if (!j.is_object()) {
            err = "a power-up slot is {\"m_IconBase\", \"m_BaseSprite\", \"m_PowerupIcon\", \"m_PowerupFill\": paths}";
            return false;
        }
        // Reads into a local slot that replaces out only at the end, so a failed read leaves the
        // caller's slot unchanged.
        cGameplayScreen::cPowerupUIIcon slot;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool ok = true;
            if (key == "m_IconBase") ok = JsonField<ui::ObjectLink<GameObject>>::Read(*it, slot.m_IconBase, err);
            else if (key == "m_BaseSprite") ok = JsonField<ui::ObjectLink<ui::Image>>::Read(*it, slot.m_BaseSprite, err);
            else if (key == "m_PowerupIcon") ok = JsonField<ui::ObjectLink<ui::Image>>::Read(*it, slot.m_PowerupIcon, err);
            else if (key == "m_PowerupFill") ok = JsonField<ui::ObjectLink<ui::Image>>::Read(*it, slot.m_PowerupFill, err);
            else if (key == "m_fTransitionTime") ok = JsonField<float>::Read(*it, slot.m_fTransitionTime, err);
            else {
                err = key + ": unknown field";
                return false;
            }
            // The key is put in front of the inner message, so the error names the field that
            // failed.
            if (!ok) {
                err = key + ": " + err;
                return false;
            }
        }
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // times.
        if (!(slot.m_fTransitionTime > 0)) {
            err = "m_fTransitionTime: must be above 0";
            return false;
        }
        out = std::move(slot);
        return true;
    }
};

// ---------------------------------------------------------------- the HUD

cGameplayScreen::cGameplayScreen()
    : ANIM_TAPANDHOLD(engine::Animator::StringToHash("Tap&Hold")), ANIM_SWIPE(engine::Animator::StringToHash("Swipe")) {}

void cGameplayScreen::DeclareFields(engine::FieldTable<cGameplayScreen>& f) {
    using S = cGameplayScreen;
    f.Add("m_PauseButton", &S::m_PauseButton);
    f.Add("m_MiniMap", &S::m_MiniMap);
    f.Custom("m_Speedometer", [](S& s, const nlohmann::json& j, std::string& err) { return cSpeedometer::Read(s.m_Speedometer, j, err); });
    f.Add("m_TextPosition1st", &S::m_TextPosition1st);
    f.Add("m_TextPosition2nd", &S::m_TextPosition2nd);
    f.Add("m_TextPosition3rd", &S::m_TextPosition3rd);
    f.Add("m_IconPlayer", &S::m_IconPlayer);
    f.Add("m_IconAI_1", &S::m_IconAI_1);
    f.Add("m_IconAI_2", &S::m_IconAI_2);
    f.Add("m_IconAI_1_Image", &S::m_IconAI_1_Image);
    f.Add("m_IconAI_2_Image", &S::m_IconAI_2_Image);
    // The two marker materials are given by name in the data and looked up as shared materials.
    // The loop registers one reader per member, each capturing its own member pointer.
    for (const auto& entry : {std::pair{"m_AI_Alive", &S::m_AI_Alive}, std::pair{"m_AI_Dead", &S::m_AI_Dead}})
        f.Custom(entry.first, [member = entry.second](S& s, const nlohmann::json& j, std::string& err) {
            if (!j.is_string() || j.get<std::string>().empty()) {
                err = "expected a material name";
                return false;
            }
            s.*member = engine::Material::Shared(j.get<std::string>());
            return true;
        });
    f.Add("m_PowerupIconSprite_Submarine", &S::m_PowerupIconSprite_Submarine);
    f.Add("m_PowerupIconSprite_Glider", &S::m_PowerupIconSprite_Glider);
    f.Add("m_PowerupIconSprite_Magnet", &S::m_PowerupIconSprite_Magnet);
    f.Add("m_PowerupIconSprite_DoubleCoins", &S::m_PowerupIconSprite_DoubleCoins);
    f.Add("m_SpeedBoostEffect", &S::m_SpeedBoostEffect);
    f.Add("m_PowerupFlashImage", &S::m_PowerupFlashImage);
    f.Add("m_PowerupFlashAnimation", &S::m_PowerupFlashAnimation);
    f.Add("m_PowerupUIIcons", &S::m_PowerupUIIcons);
    f.Add("m_BoostTextAnimation", &S::m_BoostTextAnimation);
    f.Add("m_PointerTransform", &S::m_PointerTransform);
    f.Add("m_PointerAnimator", &S::m_PointerAnimator);
    f.Add("m_fPointerSwipeDelay", &S::m_fPointerSwipeDelay);
    f.Add("m_fPointerSwipeLength", &S::m_fPointerSwipeLength);
    f.Add("m_ThumbXPositionLimits", &S::m_ThumbXPositionLimits);
    f.Add("m_BossTransitionScreenFade", &S::m_BossTransitionScreenFade);
    f.Add("m_BossTransitionScreenFadeColor", &S::m_BossTransitionScreenFadeColor);
    f.Add("m_fBossTransitionMaxScreenFadeAlpha", &S::m_fBossTransitionMaxScreenFadeAlpha);
    f.Add("m_FTUEText", &S::m_FTUEText);
    f.Add("m_FTUEImageHolder", &S::m_FTUEImageHolder);
    f.Add("m_FTUEImages", &S::m_FTUEImages);
    f.Add("m_FTUEImagesMaxAlpha", &S::m_FTUEImagesMaxAlpha);
}

void cGameplayScreen::Awake() { Initialise(); }
void cGameplayScreen::OnAwake() { Initialise(); }

// Runs once, from Awake, OnAwake or RaceStart, whichever comes first. Fields must have been read
// by then, because the sprite table and the slot count are copied from them here.
void cGameplayScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::GameplayScreen = this;
    Main::ClassInitialised(this);
    m_nPowerupUIIconCount = static_cast<int>(m_PowerupUIIcons.size());
    // The order is that of the power-up bits: PowerupSprite uses the bit's position as the index,
    // so a new entry has to go in the place of its bit.
    m_PowerupIconSprites = {m_PowerupIconSprite_Submarine, m_PowerupIconSprite_Glider, m_PowerupIconSprite_Magnet,
                            m_PowerupIconSprite_DoubleCoins};
    engine::GameObject& self = gameObject();
    for (auto* link : {&m_PauseButton, &m_MiniMap, &m_TextPosition1st, &m_TextPosition2nd, &m_TextPosition3rd,
                       &m_SpeedBoostEffect, &m_FTUEText, &m_FTUEImageHolder})
        link->Get(self);
    for (auto* link : {&m_IconPlayer, &m_IconAI_1, &m_IconAI_2, &m_PointerTransform}) link->Get(self);
    for (auto* link : {&m_IconAI_1_Image, &m_IconAI_2_Image, &m_PowerupFlashImage, &m_BossTransitionScreenFade}) link->Get(self);
    for (auto& link : m_FTUEImages) link.Get(self);
    m_PowerupFlashAnimation.Get(self);
    m_BoostTextAnimation.Get(self);
    m_PointerAnimator.Get(self);
    // Only the height is taken from the layout. UpdatePointer sets x and writes the whole
    // position, so without this the hand would lose its laid-out height.
    if (const engine::ui::RectTransform* pointer = m_PointerTransform.get()) m_PointerPosition.y = pointer->anchoredPosition().y;
    for (cPowerupUIIcon& slot : m_PowerupUIIcons) slot.Initialise(self);
    m_Speedometer.Initialise(self);
}

// Maps a single power-up bit to its sprite name: value 4 has two trailing zeros and gives entry 2,
// the magnet. No bit, several bits at once or a bit above 8 give the empty name, held in a static
// so that the returned reference stays valid.
const std::string& cGameplayScreen::PowerupSprite(ePowerups powerupType) const {
    static const std::string kNone;
    const unsigned bits = static_cast<unsigned>(Enums::Bits(powerupType));
    if (bits == 0 || !std::has_single_bit(bits) || bits > 8u) return kNone;
    return m_PowerupIconSprites[static_cast<size_t>(std::countr_zero(bits))];
}

// ---------------------------------------------------------------- shown and hidden

void cGameplayScreen::OnEnable() {
    // The introduction is left to a routine, so the page is already up for INTRODUCTION_DELAY
    // seconds before it can start.
    StartCoroutine(IntroductionAfterShowing(this));
    const bool infinite = InfiniteMode();
    TessarPluginManage& plugin = TessarSingleton<TessarPluginManage>::Instance();
    const char* group = infinite ? "SpeedMode" : "NormalMode";
    const char* counter = infinite ? "speedstart" : "normalstart";
    plugin.AddTrackingEvent(group, infinite ? "speedstart_time" : "normalstart_time", UnixMillisecondsNow());
    // The start count is kept per mode in the user preferences: a stored 4 is reported and saved
    // as 5.
    const int count = TessarUserPrefs::GetInt(counter, 0) + 1;
    plugin.AddTrackingEvent(group, counter, count);
    TessarUserPrefs::SetInt(counter, count);
    VmSDK::SetNexoShowBanner();
    m_Speedometer.OnShown();
}

void cGameplayScreen::OnDisable() {
    // The mode is read again at hiding, so the end time goes to the group of the mode in force
    // now, not to one remembered from OnEnable.
    const bool infinite = InfiniteMode();
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent(infinite ? "SpeedMode" : "NormalMode",
                                                                     infinite ? "speedend_time" : "normalend_time",
                                                                     UnixMillisecondsNow());
}

// ---------------------------------------------------------------- race start

void cGameplayScreen::SetShown(engine::ui::ObjectLink<engine::GameObject>& link, bool shown) {
    // Resolves the link against this object instead of relying on Initialise, so callers such as
    // ToggleSpeedBoostEffect work without it having run.
    if (engine::GameObject* g = link.Get(gameObject())) g->SetActive(shown);
}

// Picks the layout in a fixed order: an unfinished racing introduction comes first, then a boss or
// survival race, then a normal or infinite race. The opponents' markers are set up only in the
// last case. The boss fade and the power-up slots are reset in every case, so nothing carries over
// from the race before.
void cGameplayScreen::RaceStart() {
    Initialise();
    m_nStartBoostText = 0;
    auto* record = Main::SaveDataPlayer();
    const bool survival = record && record->CurrentRaceType() == Enums::eRaceTypes::SURVIVAL_RACE;
    const cRaceManager* race = Main::RaceManager.get();
    if (!FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
        SetShown(m_MiniMap, false);
        SetShown(m_PauseButton, false);
        SetShown(m_FTUEImageHolder, true);
        // Target, timer and alpha go to 0 together. StepFTUEPanel then finds nothing to do, and
        // the panel stays invisible until UpdatePointer asks for it.
        m_fTargetFTUEImageAlpha = 0;
        m_fFTUEFadeTimer = 0;
        m_FTUEImageColor.a = 0;
        ApplyFTUEAlpha();
        SetShown(m_FTUEText, false);
    } else if ((race && race->IsBossRaceActive()) || survival) {
        SetShown(m_MiniMap, false);
        SetShown(m_PauseButton, true);
        SetShown(m_FTUEImageHolder, false);
        SetShown(m_FTUEText, false);
        // The counters outlive the race that created them, so they have to be hidden when another
        // kind of race follows.
        ShowInfiniteCounters(false);
    } else {
        const bool infinite = InfiniteMode();
        cTrackManager* track = LiveCheck::Need(Main::TrackManager, "cGameplayScreen", "TrackManager");
        if (infinite) {
            CreateInfiniteCounters();
            ShowInfiniteCounters(true);
            if (track) track->m_bInfiniteTrack = true;
            if (record) {
                const TestInfiniteData* data = TestInfiniteData::Instance.get();
                // Starts the clock that Update counts down. Without the island's data the race
                // begins with 0 left.
                record->SetTimeRemain(data ? static_cast<float>(data->RemainTime(static_cast<int>(record->IslandSelected()))) : 0.0f);
            }
            SetShown(m_MiniMap, false);
        } else {
            if (track) track->m_bInfiniteTrack = false;
            ShowInfiniteCounters(false);
            SetShown(m_MiniMap, true);
        }
        SetShown(m_PauseButton, true);
        SetShown(m_FTUEImageHolder, false);
        SetShown(m_FTUEText, false);
        TrackAI(eAIPlayers::AI_1);
        TrackAI(eAIPlayers::AI_2);
    }
    SetBossTransitionScreenFadeAlpha(0);
    for (cPowerupUIIcon& slot : m_PowerupUIIcons) slot.SwitchOff();
}

// Links a marker to its racer for this race. A racer that is missing or inactive clears the
// reference and hides the marker, and StepMarkers then skips it. The alive material is set again
// because AIDied may have changed it in an earlier race.
void cGameplayScreen::TrackAI(eAIPlayers aiPlayer) {
    const int i = aiPlayer == eAIPlayers::AI_1 ? 0 : 1;
    engine::ObjectRef<cPlayerController>& tracked = i == 0 ? m_AIPlayer1 : m_AIPlayer2;
    engine::ui::RectTransform* marker = (i == 0 ? m_IconAI_1 : m_IconAI_2).get();
    const cAIManager* ai = Main::AIManager.get();
    cPlayerController* racer = ai ? ai->GetAIPlayerController(aiPlayer) : nullptr;
    if (racer && racer->IsActive()) {
        tracked = racer;
        if (engine::ui::Image* image = (i == 0 ? m_IconAI_1_Image : m_IconAI_2_Image).get()) image->setMaterial(m_AI_Alive);
        if (marker) marker->gameObject().SetActive(true);
    } else {
        tracked = nullptr;
        if (marker) marker->gameObject().SetActive(false);
    }
}

cPlayerController* cGameplayScreen::TrackedAI(eAIPlayers aiPlayer) const {
    if (aiPlayer == eAIPlayers::AI_1) return m_AIPlayer1.get();
    if (aiPlayer == eAIPlayers::AI_2) return m_AIPlayer2.get();
    return nullptr;
}

// Builds the score and time counters from their templates and sets them below the coin counter,
// each by its own offset.
void cGameplayScreen::CreateInfiniteCounters() {
    engine::Transform* parent = gameObject().transform().Find(COUNTER_PARENT);
    const engine::Transform* coins = gameObject().transform().Find(COIN_COUNTER);
    const auto make = [&](engine::ObjectRef<engine::GameObject>& counter, const char* path, float below) {
        // A counter made earlier is kept, so repeated infinite races do not pile up copies. If a
        // template fails to load, the reference stays empty and the next race start tries again.
        if (counter) return;
        engine::GameObject* made = engine::Prefab::Instantiate(std::string(path), parent);
        if (!made) return;
        engine::Transform& t = made->transform();
        t.setLocalScale(engine::Vector3::one());
        t.setLocalRotation(engine::Quaternion::identity());
        if (coins) {
            const engine::Vector3 at = coins->localPosition();
            t.setLocalPosition({at.x, at.y - below, at.z});
            if (auto* rect = made->GetComponent<engine::ui::RectTransform>())
                if (auto* coinRect = coins->gameObject().GetComponent<engine::ui::RectTransform>())
                    rect->setAnchoredPosition({coinRect->anchoredPosition().x, coinRect->anchoredPosition().y - below});
        }
        counter = made;
    };
    make(score, SCORE_COUNTER_TEMPLATE, SCORE_COUNTER_OFFSET);
    make(timeRemain, TIME_COUNTER_TEMPLATE, TIME_COUNTER_OFFSET);
}

void cGameplayScreen::ShowInfiniteCounters(bool shown) {
    if (engine::GameObject* g = score.get()) g->SetActive(shown);
    if (engine::GameObject* g = timeRemain.get()) g->SetActive(shown);
}

// ---------------------------------------------------------------- what the race calls

void cGameplayScreen::UpdatePlayerPositionText(int nNewPosition) {
    // Places outside 1 to 3 become 0, which matches no label: place 4 hides all three.
    const int shown = nNewPosition >= 1 && nNewPosition <= 3 ? nNewPosition : 0;
    engine::ui::ObjectLink<engine::GameObject>* labels[] = {&m_TextPosition1st, &m_TextPosition2nd, &m_TextPosition3rd};
    for (int place = 1; place <= 3; ++place) {
        engine::GameObject* label = labels[place - 1]->get();
        const bool on = place == shown;
        // Touches a label only when its state changes, so repeating the same place costs no
        // activation.
        if (label && label->activeSelf() != on) label->SetActive(on);
    }
    m_nPositionShown = shown;
}

// Ranks 3 and 4 share a clip. A rank outside 1 to 4 plays nothing and leaves the recorded rank and
// clip as they were.
void cGameplayScreen::PlayStartBoostText(int nBoostRank) {
    const char* clip = nBoostRank == 1 ? "StartBoost_Great" : nBoostRank == 2 ? "StartBoost_Good"
                     : nBoostRank == 3 || nBoostRank == 4 ? "StartBoost_Bad" : nullptr;
    if (!clip) return;
    m_nStartBoostText = nBoostRank;
    m_LastStartBoostText = clip;
    if (engine::Animation* a = m_BoostTextAnimation.get()) a->Play(clip);
}

void cGameplayScreen::ActivatePowerupIcon(ePowerups powerupType) {
    if (powerupType == ePowerups::NONE) return;
    // A power-up already shown keeps its slot; one fading out comes back in the same slot.
    for (cPowerupUIIcon& slot : m_PowerupUIIcons) {
        if (!slot.m_bActive || slot.m_PowerupType != powerupType) continue;
        if (slot.m_IconState == eIconStates::TRANS_OUT) slot.Display(powerupType, PowerupSprite(powerupType));
        return;
    }
    // No slot shows this type, so the first free one takes it. If every slot is active the icon is
    // not shown, and nothing is queued for later.
    for (cPowerupUIIcon& slot : m_PowerupUIIcons) {
        if (slot.m_bActive) continue;
        slot.Display(powerupType, PowerupSprite(powerupType));
        return;
    }
}

void cGameplayScreen::DeactivatePowerupIcon(ePowerups powerupType, bool instant) {
    // An active slot of the type first (one not yet fading out before one that is), a stale one
    // only when none is active, so that no slot is left on.
    cPowerupUIIcon* found = nullptr;
    for (int pass = 0; pass < 3 && !found; ++pass)
        for (cPowerupUIIcon& slot : m_PowerupUIIcons) {
            if (slot.m_PowerupType != powerupType) continue;
            const bool fading = slot.m_IconState == eIconStates::TRANS_OUT;
            if ((pass == 0 && slot.m_bActive && !fading) || (pass == 1 && slot.m_bActive) || pass == 2) {
                found = &slot;
                break;
            }
        }
    if (!found) return;
    // The third pass can return an inactive slot. An instant call just switches it off again, and
    // a fading call leaves it alone.
    if (instant) found->SwitchOff();
    else if (found->m_bActive && found->m_IconState != eIconStates::TRANS_OUT) {
        found->m_IconState = eIconStates::TRANS_OUT;
        // The fade-out starts from the full time whatever the state, so a slot caught halfway
        // through fading in goes out from full alpha.
        found->m_fTransitionTimer = found->m_fTransitionTime;
    }
}

void cGameplayScreen::FlashPowerupIcon(ePowerups powerupType) {
    m_FlashSprite = PowerupSprite(powerupType);
    m_LastFlashedPowerup = powerupType;
    ++m_nFlashes;
    if (engine::ui::Image* image = m_PowerupFlashImage.get()) image->setSprite(m_FlashSprite);
    if (engine::Animation* a = m_PowerupFlashAnimation.get()) {
        // Stopped before it is played, so a second flash close behind the first starts the clip
        // from a stopped animation.
        a->Stop();
        a->Play("PowerupFlash");
    }
}

// Changes only the material. The marker stays visible and StepMarkers keeps placing it while the
// racer is tracked.
void cGameplayScreen::AIDied(eAIPlayers aiPlayer) {
    if (aiPlayer != eAIPlayers::AI_1 && aiPlayer != eAIPlayers::AI_2) return;
    if (engine::ui::Image* image = (aiPlayer == eAIPlayers::AI_1 ? m_IconAI_1_Image : m_IconAI_2_Image).get())
        image->setMaterial(m_AI_Dead);
}

const engine::Material* cGameplayScreen::AIMarkerMaterial(eAIPlayers aiPlayer) const {
    if (aiPlayer != eAIPlayers::AI_1 && aiPlayer != eAIPlayers::AI_2) return nullptr;
    const engine::ui::Image* image = (aiPlayer == eAIPlayers::AI_1 ? m_IconAI_1_Image : m_IconAI_2_Image).get();
    return image ? image->material().get() : nullptr;
}

void cGameplayScreen::ToggleSpeedBoostEffect(bool enable) {
    m_bSpeedBoostEffect = enable;
    SetShown(m_SpeedBoostEffect, enable);
}

// Takes 0 for no fade and 1 for the strongest: with a maximum alpha of 0.8, a value of 0.5 gives
// 0.4. At 0 or below the image's object is switched off as well.
void cGameplayScreen::SetBossTransitionScreenFadeAlpha(float inverse) {
    m_bBossTransitionFadeShown = inverse > 0;
    m_fBossTransitionFadeAlpha = engine::Mathf::Lerp(0, m_fBossTransitionMaxScreenFadeAlpha, inverse);
    if (engine::ui::Image* fade = m_BossTransitionScreenFade.Get(gameObject())) {
        fade->gameObject().SetActive(m_bBossTransitionFadeShown);
        SetImageAlpha(fade, m_BossTransitionScreenFadeColor, m_fBossTransitionFadeAlpha);
    }
}

void cGameplayScreen::UpdatePointer(float fNormalisedPosition, bool bShowPointer, bool bTapAndHold, bool bTransitionToSwipe,
                                    bool bTryShowFTUEPanel) {
    // The arguments are recorded before the early returns, so m_Pointer holds the latest request
    // even when it is not acted on.
    m_Pointer = {fNormalisedPosition, bShowPointer, bTapAndHold, bTransitionToSwipe, bTryShowFTUEPanel};
    // While time is stopped or the race is younger than POINTER_MIN_RACING_TIME, the hand, the
    // swipe timer and the panel target stay as they are. Without a race manager the age test is
    // passed.
    if (engine::Time::timeScale() == 0) return;
    const cRaceManager* race = Main::RaceManager.get();
    if (race && race->m_fRacingTime < POINTER_MIN_RACING_TIME) return;
    engine::ui::RectTransform* hand = m_PointerTransform.get();
    engine::Animator* animator = m_PointerAnimator.get();
    if (bShowPointer) {
        // The callers may repeat the same request each frame, so the object and the trigger are
        // touched only when the hand goes from hidden to shown.
        if (!m_bPointerShown) {
            m_bPointerShown = true;
            if (hand) hand->gameObject().SetActive(true);
            if (bTapAndHold && animator) animator->SetTrigger(ANIM_TAPANDHOLD);
        }
        // The swipe timer runs down in the per-frame update.
        if (bTransitionToSwipe && m_fPointerSwipeTimer < 0) m_fPointerSwipeTimer = m_fPointerSwipeLength + m_fPointerSwipeDelay;
    } else {
        if (m_bPointerShown) {
            m_bPointerShown = false;
            if (hand) hand->gameObject().SetActive(false);
        }
        // Any negative timer means idle. A running swipe is dropped here, and the next one starts
        // with its full length and delay.
        m_fPointerSwipeTimer = -1;
    }
    // The normalised position runs between the two limits: with limits of -200 and 200, 0.75 gives
    // x = 100. The lock set by the animator state overrides it with 0.
    m_PointerPosition.x = m_bLockPointerToCentre
                              ? 0.0f
                              : engine::Mathf::Lerp(m_ThumbXPositionLimits.x, m_ThumbXPositionLimits.y, fNormalisedPosition);
    if (hand) hand->setAnchoredPosition(m_PointerPosition);
    // Sets only the goal; StepFTUEPanel moves the panel's alpha there over the following frames.
    m_fTargetFTUEImageAlpha = bTryShowFTUEPanel ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------- per frame

void cGameplayScreen::Update() {
    const float dt = engine::Time::deltaTime();
    StepMarkers();
    const cRaceManager* race = Main::RaceManager.get();
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    // Without a human racer the fraction is 0, so the fill empties, but the slot still gets its
    // steps and can finish a fade.
    for (cPowerupUIIcon& slot : m_PowerupUIIcons)
        if (slot.m_bActive) slot.Step(dt, human ? human->GetPowerupTimePercentage(slot.m_PowerupType) : 0.0f);
    StepFTUEPanel(dt);
    StepSwipeTimer(dt);
    m_Speedometer.Step(dt);
    // Scaled time: a paused race (the revive offer, the introduction) keeps its time.
    if (auto* record = Main::SaveDataPlayer()) record->SetTimeRemain(record->TimeRemain() - dt);
}

// Moves the markers along y only and keeps their laid-out x. An opponent without a tracked racer
// is left where it is.
void cGameplayScreen::StepMarkers() {
    const cRaceManager* race = Main::RaceManager.get();
    if (!race) return;
    const auto place = [](engine::ui::RectTransform* marker, float progress) {
        if (!marker) return;
        marker->setAnchoredPosition({marker->anchoredPosition().x, MarkerY(progress)});
    };
    place(m_IconPlayer.get(), race->m_fPlayer_RacePercentage);
    if (m_AIPlayer1) place(m_IconAI_1.get(), race->m_fAI1_RacePercentage);
    if (m_AIPlayer2) place(m_IconAI_2.get(), race->m_fAI2_RacePercentage);
}

// Counts down while the hand is shown and a swipe is pending, then fires the swipe and starts
// over. With a length of 1 and a delay of 0.5 the hand swipes every 1.5 seconds or so; the
// overshoot of the last frame is not carried over. Rearming in the same call keeps the timer from
// being taken for idle.
void cGameplayScreen::StepSwipeTimer(float dt) {
    if (m_fPointerSwipeTimer < 0 || !m_bPointerShown) return;
    m_fPointerSwipeTimer -= dt;
    if (m_fPointerSwipeTimer > 0) return;
    ++m_nSwipes;
    if (engine::Animator* animator = m_PointerAnimator.get()) animator->SetTrigger(ANIM_SWIPE);
    m_fPointerSwipeTimer = m_fPointerSwipeLength + m_fPointerSwipeDelay;
}

// Moves a 0..1 timer up or down at its own rate and derives the alpha from it: with a maximum of
// 0.8, a timer of 0.5 gives 0.4.
void cGameplayScreen::StepFTUEPanel(float dt) {
    const float target = m_fTargetFTUEImageAlpha * m_FTUEImagesMaxAlpha;
    // An exact comparison works here because the timer is clamped to 0 or 1 at the ends, where the
    // alpha becomes exactly 0 or the maximum.
    if (m_FTUEImageColor.a == target) return;
    m_fFTUEFadeTimer = engine::Mathf::Clamp01(m_fFTUEFadeTimer + (m_fTargetFTUEImageAlpha > 0 ? FTUE_FADE_IN_RATE : -FTUE_FADE_OUT_RATE) * dt);
    m_FTUEImageColor.a = engine::Mathf::Lerp(0, m_FTUEImagesMaxAlpha, m_fFTUEFadeTimer);
    ApplyFTUEAlpha();
}

// Reads each image's present colour and replaces only its alpha, so the images keep their own
// tints while sharing one alpha.
void cGameplayScreen::ApplyFTUEAlpha() {
    for (auto& link : m_FTUEImages)
        if (engine::ui::Image* image = link.get()) {
            engine::Color c = image->color();
            c.a = m_FTUEImageColor.a;
            image->setColor(c);
        }
}

// ---------------------------------------------------------------- queries

const cGameplayScreen::cPowerupUIIcon* cGameplayScreen::SlotShowing(ePowerups powerupType) const {
    // A slot that is fading out still counts, as it stays active until its alpha reaches 0. Null
    // means no active slot has the type.
    for (const cPowerupUIIcon& slot : m_PowerupUIIcons)
        if (slot.m_bActive && slot.m_PowerupType == powerupType) return &slot;
    return nullptr;
}

// Joins the types of the active slots, fading ones included: slots with bits 1 and 4 give 5.
int cGameplayScreen::ActivePowerupBits() const {
    int bits = 0;
    for (const cPowerupUIIcon& slot : m_PowerupUIIcons)
        if (slot.m_bActive) bits |= Enums::Bits(slot.m_PowerupType);
    return bits;
}

// Leaves out slots that are fading out: with bits 1 and 4 active and 4 in TRANS_OUT, the result is
// 1.
int cGameplayScreen::ShownPowerupBits() const {
    int bits = 0;
    for (const cPowerupUIIcon& slot : m_PowerupUIIcons)
        if (slot.m_bActive && slot.m_IconState != eIconStates::TRANS_OUT) bits |= Enums::Bits(slot.m_PowerupType);
    return bits;
}
