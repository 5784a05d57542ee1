/*
 * Runs the chests page: what each chest area shows, the move of a waiting chest to the main slot,
 * the openings, the reminder on leaving and the tutorial steps. RefreshElements redraws everything
 * from the save record and the metagame manager; between refreshes Update touches only timers, the
 * free chest's buttons and the fly-in. ShowChestInfo passes its slot to StartChestTimer through
 * m_ChestSlotPreview. CheckForFTUE should come before ShowFTUE, since it may place the chest that
 * ShowFTUE points at, and the count kept by DisplayChestButtonCTA decides when the later prompt is
 * due.
 */
#include "progression/chests/cChestsScreen.h"

#include <cmath>
#include <string>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cProgressBar.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/ChestPageSteps.h"
#include "progression/chests/cChestSlotUI.h"

JETRACE_COMPONENT(cChestsScreen)

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using eFTUEStep = cChestsScreen::eFTUEStep;

namespace engine {
// Lets DeclareFields add m_ChestSlotAssign as a single field whose record holds the two links and
// the two curves. The timer and the start and end values aren't read from it; Prepare sets them
// for each flight.
template <>
struct JsonField<cChestsScreen::cChestSlotAssign> {
    static bool Read(const nlohmann::json& j, cChestsScreen::cChestSlotAssign& a, std::string& err) {
        return ReadRecord(j, err, {{"m_Holder", Into(a.m_Holder)}, {"m_Sprite", Into(a.m_Sprite)}, {"m_Scale", Into(a.m_Scale)},
                                   {"m_Position", Into(a.m_Position)}});
    }
};
}  // namespace engine

namespace {

constexpr const char* kWho = "cChestsScreen";
constexpr int kRaisedSorting = 1000;  // a highlighted element draws above the dimming layer
constexpr eChestSlot kWaitingSlots[] = {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3};

using ChestPageSteps::IsShown;
using ChestPageSteps::SetShown;
// Without a save record no step counts as complete, so the page behaves as it does for a new
// player.
bool Complete(eFTUETypes step) {
    const Record* record = Main::SaveDataPlayer();
    return record && record->IsFTUETypeComplete(step);
}
bool Holds(eChestSlot slot) {
    const Record* record = Main::SaveDataPlayer();
    return record && record->GetChestTypeFromSlot(slot) != eChestType::NOT_SET;
}
void PlayButtonSound() { ChestPageSteps::PlaySound(cAudioManager::BUTTON); }
cPage* ChestsPage() {
    cUIManager* ui = Main::UIManager.get();
    return ui ? ui->TryGetPage(cPage::CHESTS_SCREEN) : nullptr;
}
// The anchored position that puts a rectangle's pivot on a screen point, in its parent.
engine::Vector2 AnchoredPositionAt(const engine::ui::RectTransform& rect, engine::Vector2 screen) {
    // An anchored position counts from the anchor, not from the parent's origin. In a parent area
    // starting at x -400 with width 800, an anchorMin.x of 0 puts the anchor at -400, so a local x
    // of 150 becomes 550; with 0.5 the anchor is at 0 and 150 stays 150. Only anchorMin is used,
    // so the result fits a rectangle whose two anchors coincide.
    const engine::ui::RectTransform* parent = rect.parentRect();
    if (!parent) return screen;
    const engine::Vector2 local = parent->ScreenToLocal(screen);
    const engine::ui::Rect area = parent->rect();
    const engine::Vector2 anchor{area.x + area.width * rect.anchorMin().x, area.y + area.height * rect.anchorMin().y};
    return {local.x - anchor.x, local.y - anchor.y};
}
engine::Vector2 ScreenCentre(const engine::ui::RectTransform& rect) {
    const engine::ui::Rect r = rect.ScreenRect();
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}
// The size comes from the rectangle's own rect, not its screen rect, because Prepare and Advance
// hand it to setSizeDelta.
engine::Vector2 Size(const engine::ui::RectTransform& rect) {
    const engine::ui::Rect r = rect.rect();
    return {r.width, r.height};
}
// Null when the slot, its icon or the icon's rectangle is absent; Prepare takes that as a reason
// not to start the flight.
engine::ui::RectTransform* IconRect(cChestSlotUI* slot) {
    engine::ui::Image* icon = slot ? slot->m_ChestIcon.get() : nullptr;
    return icon ? icon->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}
engine::ui::Button* ButtonOf(engine::ui::ObjectLink<engine::ui::Button>& link) { return link.get(); }

}  // namespace

void cChestsScreen::DeclareFields(engine::FieldTable<cChestsScreen>& f) {
    using S = cChestsScreen;
    f.Add("m_FreeChestOpenButton", &S::m_FreeChestOpenButton);
    f.Add("m_FreeChestOpenWithVideoButton", &S::m_FreeChestOpenWithVideoButton);
    f.Add("m_FreeChestTimerText", &S::m_FreeChestTimerText);
    f.Add("m_FreeChestChestHolder", &S::m_FreeChestChestHolder);
    f.Add("m_FreeChestUnavailableHolder", &S::m_FreeChestUnavailableHolder);
    f.Add("m_FreeChestComingSoonHolder", &S::m_FreeChestComingSoonHolder);
    f.Add("m_FreeChestOneSprite", &S::m_FreeChestOneSprite);
    f.Add("m_FreeChestTwoSprite", &S::m_FreeChestTwoSprite);
    f.Add("m_RaceChestAvailableHolder", &S::m_RaceChestAvailableHolder);
    f.Add("m_RaceChestUnavailableHolder", &S::m_RaceChestUnavailableHolder);
    f.Add("m_RaceChestNotEnoughFlagsHolder", &S::m_RaceChestNotEnoughFlagsHolder);
    f.Add("m_RaceChestOpenButton", &S::m_RaceChestOpenButton);
    f.Add("m_RaceChestTimerText", &S::m_RaceChestTimerText);
    f.Add("m_RaceChestProgressBarHolder", &S::m_RaceChestProgressBarHolder);
    f.Add("m_ProgressBar", &S::m_ProgressBar);
    f.Add("m_RaceChestOneSprite", &S::m_RaceChestOneSprite);
    f.Add("m_RaceChestTwoSprite", &S::m_RaceChestTwoSprite);
    f.Add("m_MainChestKeyAnimation", &S::m_MainChestKeyAnimation);
    f.Add("m_MainChestPulseAnimation", &S::m_MainChestPulseAnimation);
    f.Add("m_MainChestSlot", &S::m_MainChestSlot);
    f.Add("m_MainChestUnlockedEffect", &S::m_MainChestUnlockedEffect);
    f.Add("m_MainChestSilhouette", &S::m_MainChestSilhouette);
    f.Add("m_ChestSlots", &S::m_ChestSlots);
    f.Add("m_ChestSlot1OpenButton", &S::m_ChestSlot1OpenButton);
    f.Add("m_ChestSlot2OpenButton", &S::m_ChestSlot2OpenButton);
    f.Add("m_ChestSlot3OpenButton", &S::m_ChestSlot3OpenButton);
    f.Add("m_MainChestOpenButton", &S::m_MainChestOpenButton);
    f.Add("m_MainChestSkipButton", &S::m_MainChestSkipButton);
    f.Add("m_FreeChestOpenFTUEPointer", &S::m_FreeChestOpenFTUEPointer);
    f.Add("m_RaceChestOpenFTUEPointer", &S::m_RaceChestOpenFTUEPointer);
    f.Add("m_Foreground", &S::m_Foreground);
    f.Add("m_ChestSlotAssign", &S::m_ChestSlotAssign);
    f.Add("m_ExitWobbleAnimations", &S::m_ExitWobbleAnimations);
}

// ---------------------------------------------------------------- creation, showing and hiding

void cChestsScreen::Initialise() {
    // Reached from several entry points. The guard also keeps the button listeners below from
    // being added twice.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::ChestsScreen = this;
    Main::ClassInitialised(this);
    engine::GameObject& self = gameObject();
    // Every link is resolved now, while the page's tree is whole.
    for (GameObjectLink* link :
         {&m_FreeChestChestHolder, &m_FreeChestUnavailableHolder, &m_FreeChestComingSoonHolder, &m_FreeChestOneSprite,
          &m_FreeChestTwoSprite, &m_RaceChestAvailableHolder, &m_RaceChestUnavailableHolder, &m_RaceChestNotEnoughFlagsHolder,
          &m_RaceChestProgressBarHolder, &m_RaceChestOneSprite, &m_RaceChestTwoSprite, &m_MainChestUnlockedEffect,
          &m_MainChestSilhouette, &m_FreeChestOpenFTUEPointer, &m_RaceChestOpenFTUEPointer, &m_Foreground})
        link->Get(self);
    for (ButtonLink* link : {&m_ChestSlot1OpenButton, &m_ChestSlot2OpenButton, &m_ChestSlot3OpenButton, &m_MainChestOpenButton,
                             &m_MainChestSkipButton, &m_FreeChestOpenWithVideoButton})
        link->Get(self);
    for (TextLink* link : {&m_FreeChestTimerText, &m_RaceChestTimerText}) link->Get(self);
    for (AnimationLink* link : {&m_MainChestKeyAnimation, &m_MainChestPulseAnimation}) link->Get(self);
    for (AnimationLink& link : m_ExitWobbleAnimations) link.Get(self);
    m_MainChestSlot.Get(self);
    for (SlotLink& link : m_ChestSlots) link.Get(self);
    m_ChestSlotAssign.m_Holder.Get(self);
    m_ChestSlotAssign.m_Sprite.Get(self);
    // The bar is set up here because OnEnable goes on to RefreshElements, which calls UpdateBar on
    // it through RefreshRaceChest.
    if (cProgressBar* bar = m_ProgressBar.Get(self)) bar->Initialise();
    // The page's own buttons; they are its children, gone with it.
    if (engine::ui::Button* b = m_FreeChestOpenButton.Get(self)) b->onClick.AddListener([this] { FreeChestOpenPressed(); });
    if (engine::ui::Button* b = m_FreeChestOpenWithVideoButton.get()) b->onClick.AddListener([this] { FreeChestVideoPressed(); });
    if (engine::ui::Button* b = m_RaceChestOpenButton.Get(self)) b->onClick.AddListener([this] { RaceChestOpenPressed(); });
}

void cChestsScreen::OnEnable() {
    Initialise();
    // Each showing may hold the player back once more in TryExitScreen.
    m_bExitAttempted = false;
    RefreshElements();
    // From here on, whatever a tutorial step or fly-in left behind at an earlier showing is
    // undone: pointers, moving picture, raised element and dimming layer. A new step starts from
    // this plain state.
    SetShown(m_FreeChestOpenFTUEPointer.get(), false);
    SetShown(m_RaceChestOpenFTUEPointer.get(), false);
    m_ChestSlotAssign.Hide();
    if (engine::ui::Canvas* canvas = m_HighlightedObjectCanvas.get()) canvas->setOverrideSorting(false);
    m_HighlightedObjectCanvas = nullptr;
    SetShown(m_Foreground.get(), false);
    // With no button given, this only hands the last tutorial button its shared controller back.
    SetButtonFTUEController(nullptr);
    m_ShownFTUEStep = eFTUEStep::NONE;
}

// The count means calls to action shown in a row without a visit, so closing the page starts it
// over. PromptHeldBack reads the same count, so the prompt has to be decided before the page is
// hidden.
void cChestsScreen::OnDisable() { m_nConsecutiveCTADisplays = 0; }

cChestSlotUI* cChestsScreen::Slot(eChestSlot slot) const {
    if (slot == eChestSlot::SLOT_MAIN) return m_MainChestSlot.get();
    // A waiting slot's enum number less 1 is its index in m_ChestSlots. Numbers outside the list
    // give null instead of a wrong slot.
    const int i = static_cast<int>(slot) - 1;
    return i >= 0 && i < static_cast<int>(m_ChestSlots.size()) ? m_ChestSlots[static_cast<size_t>(i)].get() : nullptr;
}

// ---------------------------------------------------------------- the frame

void cChestsScreen::UpdateTimerText(engine::ui::Text* text, float seconds, int& shown) {
    // Negative times count as 0 and fractions round up, so 3.2 s is second 4. The caller's shown
    // value limits text changes to one per second; RefreshElements sets it to -1, which no time
    // can equal, to force a rewrite.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    if (whole == shown) return;
    shown = whole;
    cGlobalData::SetFormattedTime(text, seconds, FREE_CHEST_TIMER_FORMAT);
}

void cChestsScreen::Update() {
    if (cChestSlotUI* main = m_MainChestSlot.get()) main->UpdateMainChestTimer();
    // The video can become ready or be lost while the page is open, so the choice between the two
    // open buttons is checked each frame.
    if (IsShown(m_FreeChestChestHolder.get())) UpdateFreeChestOpenButton();
    if (const cMetagameManager* metagame = Main::MetagameManager.get()) {
        if (IsShown(m_FreeChestUnavailableHolder.get()))
            UpdateTimerText(m_FreeChestTimerText.get(), metagame->GetChestTimeLeft(eChestType::FREE), m_nFreeTimerShown);
        // Tests for the available holder being hidden, not for the unavailable one being shown, so
        // the timer also runs while a race chest is there but the flags are too few.
        if (!IsShown(m_RaceChestAvailableHolder.get()))
            UpdateTimerText(m_RaceChestTimerText.get(), metagame->GetChestTimeLeft(eChestType::RACE), m_nRaceTimerShown);
    }
    // Advance answers true on the landing frame only. ShowChestInfo refreshed just the waiting
    // slots, so this is where the main slot takes on the chest, its timer and its effects.
    if (m_ChestSlotAssign.Advance(engine::Time::deltaTime())) RefreshElements();
}

// ---------------------------------------------------------------- the fly-in

void cChestsScreen::cChestSlotAssign::Prepare(engine::ui::RectTransform* source, engine::ui::RectTransform* target,
                                              const std::string& sprite) {
    engine::ui::RectTransform* holder = m_Holder.get();
    // If an end of the flight or the moving picture is absent, nothing is changed and no flight
    // starts.
    if (!holder || !source || !target) return;
    m_fTimer = 0;
    if (engine::ui::Image* image = m_Sprite.get()) image->setSprite(sprite);
    // Both ends are converted into the space of the holder's parent, since the source and target
    // icons may sit under different parents.
    m_TargetPosition = AnchoredPositionAt(*holder, ScreenCentre(*target));
    m_TargetSize = Size(*target);
    m_SourcePosition = AnchoredPositionAt(*holder, ScreenCentre(*source));
    m_SourceSize = Size(*source);
    holder->setAnchoredPosition(m_SourcePosition);
    holder->setSizeDelta(m_SourceSize);
    // The curve's starting scale is set before the holder is shown, so its first visible frame
    // doesn't carry the scale the last flight ended with.
    holder->transform().setLocalScale({m_Scale.Evaluate(0), m_Scale.Evaluate(0), 1});
    SetShown(holder, true);
}

bool cChestsScreen::cChestSlotAssign::Flying() const { return IsShown(m_Holder.get() ? &m_Holder.get()->gameObject() : nullptr); }

void cChestsScreen::cChestSlotAssign::Hide() { SetShown(m_Holder.get(), false); }

bool cChestsScreen::cChestSlotAssign::Advance(float deltaTime) {
    engine::ui::RectTransform* holder = m_Holder.get();
    // The holder's active state is the only record of a flight in progress, so hiding it, as
    // OnEnable does, also cancels the flight.
    if (!holder || !holder->gameObject().activeSelf()) return false;
    // The timer runs from 0 to 1 and is capped there, so even after a long frame the last step
    // evaluates the curves exactly at 1.
    m_fTimer = std::min(m_fTimer + SPEED * deltaTime, 1.0f);
    // Position follows its curve while size follows the plain timer. Going from x 100 to x 300, a
    // curve value of 0.5 puts the holder at 200 whatever the timer says.
    const float along = m_Position.Evaluate(m_fTimer);
    holder->setAnchoredPosition({m_SourcePosition.x + (m_TargetPosition.x - m_SourcePosition.x) * along,
                                 m_SourcePosition.y + (m_TargetPosition.y - m_SourcePosition.y) * along});
    holder->setSizeDelta({m_SourceSize.x + (m_TargetSize.x - m_SourceSize.x) * m_fTimer,
                          m_SourceSize.y + (m_TargetSize.y - m_SourceSize.y) * m_fTimer});
    const float s = m_Scale.Evaluate(m_fTimer);
    holder->transform().setLocalScale({s, s, 1});
    if (m_fTimer < 1.0f) return false;
    // Hiding ends the flight, so the next call stops at the first test and the landing is reported
    // once.
    Hide();
    return true;
}

// ---------------------------------------------------------------- opening

void cChestsScreen::OpenChest(eChestSlot slot, eChestSource source) {
    // The slot and source are stored first, so they are in place when the celebration page is
    // shown below.
    if (cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager"))
        metagame->SetSlotToOpen(slot, source);
    PageCalls::Hide(kWho, cPage::CHESTS_SCREEN);
    PageCalls::Show(kWho, cPage::CELEBRATION_SCREEN);
}

void cChestsScreen::OpenFreeChest() {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    if (metagame && metagame->IsAnyFreeChestAvailable()) {
        OpenChest(eChestSlot::SLOT_FREE_1, eChestSource::FREE);
        return;
    }
    // A video reward that came after the free chest was opened: nothing to open, the page stays.
    RefreshElements();
}

void cChestsScreen::FreeChestOpenPressed() {
    PlayButtonSound();
    OpenFreeChest();
}

// Only asks for the video. No chest opens here, so a video that gives no reward leaves the free
// chest as it was.
void cChestsScreen::FreeChestVideoPressed() {
    PlayButtonSound();
    if (cAdvertsManager* adverts = LiveCheck::Need(Main::AdvertsManager, kWho, "AdvertsManager"))
        adverts->ShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHEST_OPEN);
}

void cChestsScreen::RaceChestOpenPressed() {
    PlayButtonSound();
    if (cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager")) metagame->OpenRaceChest();
}

void cChestsScreen::ShowChestInfo(eChestSlot slot) {
    const Record* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = Main::MetagameManager.get();
    if (!record || !metagame) return;
    const eChestType type = record->GetChestTypeFromSlot(slot);
    if (type == eChestType::NOT_SET) return;
    // Must be set before StartChestTimer, which takes no argument and reads the slot from here.
    m_ChestSlotPreview = slot;
    const cChestData* data = metagame->GetChestData(type);
    // The flight is prepared first, while the waiting slot still shows its chest; the two calls
    // after it empty the slot and redraw it.
    m_ChestSlotAssign.Prepare(IconRect(Slot(slot)), IconRect(m_MainChestSlot.get()), data ? data->m_ChestSprite : std::string());
    StartChestTimer();
    // The main slot is left out on purpose of the flight: it changes when the picture lands and
    // Update refreshes the page.
    RefreshChestSlots();
    // Built after the move, so the slot just emptied appears as null: with the chest gone from
    // SLOT_1 and only SLOT_2 filled, the text is "[null, X, null]", X being that chest's type
    // name.
    std::string slots = "[";
    for (eChestSlot waiting : kWaitingSlots) {
        const eChestType held = record->GetChestTypeFromSlot(waiting);
        if (waiting != eChestSlot::SLOT_1) slots += ", ";
        slots += held == eChestType::NOT_SET ? std::string("null") : engine::EnumToString(held);
    }
    slots += "]";
    VmSDK::addEvent("chest-placed", "chest", std::nullopt, engine::EnumToString(type), std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, slots, false);
}

void cChestsScreen::StartChestTimer() {
    Record* record = Main::SaveDataPlayer();
    cMetagameManager* metagame = Main::MetagameManager.get();
    // A full main slot ends the call quietly and the waiting chest stays where it is.
    if (!record || !metagame || metagame->IsMainSlotFull()) return;
    const eChestSlot slot = m_ChestSlotPreview;
    const eChestType type = slot == eChestSlot::NOT_AVAILABLE ? eChestType::NOT_SET : record->GetChestTypeFromSlot(slot);
    // The chest goes into the main slot first and leaves its waiting slot only if that succeeded.
    // The other order would lose it on a failed placement.
    if (type == eChestType::NOT_SET ||
        !metagame->TryPlaceChestInSlot(type, record->GetChestIslandFromSlot(slot), eChestSlot::SLOT_MAIN, false)) {
        engine::Log::Error("This shoudn't happen :(");
        return;
    }
    record->RemoveChestFromSlot(slot);
    // Saved after both changes, so this save can't hold the chest twice or not at all.
    ChestPageSteps::SaveGame();
    if (!HasActiveFTUE()) return;
    // In the later prompt this press was the goal, so the buttons ShowFTUEStep switched off come
    // back on. In the first tutorial the next step follows instead, pointing at the skip.
    if (Complete(eFTUETypes::CHEST)) {
        if (cPage* page = ChestsPage()) page->SetButtonsInteractable(true);
    } else {
        ShowFTUEStep(eFTUEStep::SKIP_MAIN);
    }
}

// ---------------------------------------------------------------- the refreshes

void cChestsScreen::RefreshElements() {
    ++m_nRefreshes;
    // Makes both countdown texts be written again at the next Update, even if the second hasn't
    // changed.
    m_nFreeTimerShown = m_nRaceTimerShown = -1;
    RefreshChestSlots();
    RefreshMainChest();
    RefreshFreeChest();
    RefreshRaceChest();
}

void cChestsScreen::RefreshChestSlots() {
    for (SlotLink& link : m_ChestSlots)
        if (cChestSlotUI* slot = link.get()) slot->Refresh();
}

void cChestsScreen::RefreshMainChest() {
    if (cChestSlotUI* main = m_MainChestSlot.get()) main->Refresh();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // The silhouette shows for an empty slot as well as for a running countdown; only a chest
    // whose time is up swaps it for the unlocked effect.
    if (metagame && metagame->IsMainSlotFull()) {
        for (AnimationLink* link : {&m_MainChestKeyAnimation, &m_MainChestPulseAnimation})
            if (engine::Animation* a = link->get()) {
                // Stopped before playing so that a refresh restarts the animation from its
                // beginning.
                a->Stop();
                a->Play();
            }
        const bool unlocked = metagame->GetChestTimeLeft(eChestType::NOT_SET) <= 0;
        SetShown(m_MainChestUnlockedEffect.get(), unlocked);
        SetShown(m_MainChestSilhouette.get(), !unlocked);
    } else {
        SetShown(m_MainChestSilhouette.get(), true);
        SetShown(m_MainChestUnlockedEffect.get(), false);
    }
}

void cChestsScreen::RefreshFreeChest() {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // Depends on the tutorial race alone, so this holder can show together with either of the two
    // below.
    SetShown(m_FreeChestComingSoonHolder.get(), !Complete(eFTUETypes::COMPETITIVE_RACING_02));
    const bool available = metagame && metagame->IsAnyFreeChestAvailable();
    SetShown(m_FreeChestChestHolder.get(), available);
    SetShown(m_FreeChestUnavailableHolder.get(), !available);
    if (available) {
        SetShown(m_FreeChestOneSprite.get(), true);
        SetShown(m_FreeChestTwoSprite.get(), false);
        UpdateFreeChestOpenButton();
    } else {
        // The two open buttons are switched separately from the chest's holder, so both have to be
        // hidden when no free chest is available.
        SetShown(m_FreeChestOpenButton.get(), false);
        SetShown(m_FreeChestOpenWithVideoButton.get(), false);
    }
}

void cChestsScreen::UpdateFreeChestOpenButton() {
    const cAdvertsManager* adverts = Main::AdvertsManager.get();
    const bool video = adverts && adverts->IsReadyToShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHEST_OPEN);
    engine::ui::Button* plain = m_FreeChestOpenButton.get();
    engine::ui::Button* withVideo = m_FreeChestOpenWithVideoButton.get();
    // Exactly one button should be active: the video one when a video is ready, the plain one
    // otherwise. With a video ready, an active plain button or an inactive video button counts as
    // a change. Update calls this each frame, so the early return keeps the layout rebuild to
    // actual swaps.
    const bool changed = (plain && plain->gameObject().activeSelf() == video) || (withVideo && withVideo->gameObject().activeSelf() != video);
    if (!changed) return;
    SetShown(plain, !video);
    SetShown(withVideo, video);
    // The holder is laid out again at once, so the swapped button takes its place without waiting
    // for a later layout pass.
    if (engine::GameObject* holder = m_FreeChestChestHolder.get())
        if (auto* rect = holder->GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

bool cChestsScreen::RaceChestOpenable() const {
    const Record* record = Main::SaveDataPlayer();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    // Needs both a race chest and enough flags; reaching the tuned number exactly is enough.
    return record && metagame && metagame->IsAnyRaceChestAvailable() &&
           record->Flags() >= cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest;
}

void cChestsScreen::ShowRaceChestSprites(engine::GameObject* holder, bool two) {
    // A hidden holder is skipped, so RefreshRaceChest has to set the holders' visibility before it
    // calls this.
    if (!IsShown(holder)) return;
    // Inactive children are asked for too, because the picture to switch on is normally the hidden
    // one. Names are matched by their beginning, so a suffix after it doesn't matter.
    for (engine::ui::Image* image : holder->GetComponentsInChildren<engine::ui::Image>(true)) {
        const std::string& name = image->gameObject().name();
        if (name.starts_with("Chest_Sprite_One")) SetShown(&image->gameObject(), !two);
        else if (name.starts_with("Chest_Sprite_Two")) SetShown(&image->gameObject(), two);
    }
}

void cChestsScreen::RefreshRaceChest() {
    const Record* record = Main::SaveDataPlayer();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    const int needed = cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest;
    if (cProgressBar* bar = m_ProgressBar.get()) bar->UpdateBar(record ? record->Flags() : 0, needed);
    // Three outcomes follow. Without a chest, the unavailable holder and the progress bar show;
    // with a chest but too few flags, the not-enough-flags holder and the bar; with both, the
    // available holder and the open button, and the bar goes.
    const bool chest = metagame && metagame->IsAnyRaceChestAvailable();
    const bool enough = RaceChestOpenable();
    SetShown(m_RaceChestUnavailableHolder.get(), !chest);
    SetShown(m_RaceChestOpenButton.get(), chest && enough);
    SetShown(m_RaceChestProgressBarHolder.get(), !(chest && enough));
    SetShown(m_RaceChestAvailableHolder.get(), chest && enough);
    SetShown(m_RaceChestNotEnoughFlagsHolder.get(), chest && !enough);
    // A chest in the second race slot means two are waiting, which selects the picture for two in
    // whichever holder is shown.
    const bool two = Holds(eChestSlot::SLOT_RACE_2);
    ShowRaceChestSprites(m_RaceChestAvailableHolder.get(), two);
    ShowRaceChestSprites(m_RaceChestNotEnoughFlagsHolder.get(), two);
}

// ---------------------------------------------------------------- calls to action and leaving

bool cChestsScreen::ChestButtonCTADue() const {
    const Record* record = Main::SaveDataPlayer();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    if (!record || !metagame) return false;
    const bool racing02 = record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02);
    bool waiting = false;
    for (eChestSlot slot : kWaitingSlots) waiting = waiting || Holds(slot);
    // A waiting chest counts only while the main slot is empty, since otherwise it can't start.
    // Race and free chests count only after the second tutorial race, while an unlocked main chest
    // counts regardless.
    return (RaceChestOpenable() && racing02) || (metagame->IsAnyFreeChestAvailable() && racing02) ||
           (!metagame->IsMainSlotFull() && waiting) || metagame->IsChestUnlocked();
}

bool cChestsScreen::DisplayChestButtonCTA() {
    const bool due = ChestButtonCTADue();
    // Each call counts as one display, so call it once per showing of the button: three due calls
    // make 3, and one that isn't due drops the count to 0. Use ChestButtonCTADue to ask without
    // counting.
    m_nConsecutiveCTADisplays = due ? m_nConsecutiveCTADisplays + 1 : 0;
    return due;
}

bool cChestsScreen::TryExitScreen() {
    // True lets the player leave. Something left to open holds them back once: the first try plays
    // the wobble and returns false, the second passes because the flag is set.
    if (m_bExitAttempted || !ChestButtonCTADue()) return true;
    m_bExitAttempted = true;
    ++m_nWobbleAnimationsPlayed;
    for (AnimationLink& link : m_ExitWobbleAnimations)
        if (engine::Animation* a = link.get(); a && a->gameObject().activeInHierarchy()) a->Play();
    return false;
}

bool cChestsScreen::AllChestSlotsFull() const {
    for (eChestSlot slot : kWaitingSlots)
        if (!Holds(slot)) return false;
    return true;
}

cChestsScreen::eChestType cChestsScreen::GetChestToPreview() const {
    const Record* record = Main::SaveDataPlayer();
    // Reads the slot's present content, so once StartChestTimer has moved the chest away the
    // answer is NOT_SET, although the preview slot itself is still remembered.
    return record && m_ChestSlotPreview != eChestSlot::NOT_AVAILABLE ? record->GetChestTypeFromSlot(m_ChestSlotPreview)
                                                                     : eChestType::NOT_SET;
}

// The step for slot 1 raises the main icon with a canvas that Highlight doesn't keep track of, so
// the next Highlight won't lower it. This does.
void cChestsScreen::DisableMainChestSlotCanvas() {
    cChestSlotUI* main = m_MainChestSlot.get();
    engine::ui::Image* icon = main ? main->m_ChestIcon.get() : nullptr;
    if (engine::ui::Canvas* canvas = icon ? icon->gameObject().GetComponent<engine::ui::Canvas>() : nullptr)
        canvas->setOverrideSorting(false);
}

// ---------------------------------------------------------------- the chest tutorial

bool cChestsScreen::PromptHeldBack() const {
    // With a tuned limit of 3, two displays in a row still hold the prompt back and the third lets
    // it through. Once the prompt is complete it stays held back for good.
    return Complete(eFTUETypes::CHEST_PROMPT) ||
           m_nConsecutiveCTADisplays < cTweakablesManager::RegisteredOrDefaults().m_nChestButton_MaxCtaViewsBeforePrompt;
}

// Active while the chest tutorial is unfinished, or once it is finished and the later prompt is
// due.
bool cChestsScreen::HasActiveFTUE() const { return !(Complete(eFTUETypes::CHEST) && PromptHeldBack()); }

// Not a pure question: in the first tutorial it may also put the tutorial chest into a slot, so it
// must not be used as a plain status check.
bool cChestsScreen::CheckForFTUE() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    const Record* record = Main::SaveDataPlayer();
    if (!metagame || !record) return false;
    if (Complete(eFTUETypes::CHEST)) {
        if (PromptHeldBack()) return false;
        bool waiting = false;
        for (eChestSlot slot : kWaitingSlots) waiting = waiting || Holds(slot);
        return RaceChestOpenable() || metagame->IsChestUnlocked() ||
               (metagame->IsAnyFreeChestAvailable() && Complete(eFTUETypes::COMPETITIVE_RACING_02)) || waiting;
    }
    // A chest already in the main slot or SLOT_1 serves for the tutorial, so asking again doesn't
    // add another.
    if (Holds(eChestSlot::SLOT_MAIN) || Holds(eChestSlot::SLOT_1)) return true;
    metagame->TryPlaceChestInAnySlot(eChestType::FTUE, record->IslandSelected());
    RefreshChestSlots();
    return true;
}

void cChestsScreen::ShowFTUE() {
    const cMetagameManager* metagame = Main::MetagameManager.get();
    if (!metagame) return;
    if (Complete(eFTUETypes::CHEST)) {
        if (PromptHeldBack()) return;
        // The first match wins, so the order is the priority: with a race chest openable and the
        // main chest unlocked, the prompt points at the race chest. Chests that can be opened now
        // come before waiting ones.
        if (RaceChestOpenable()) ShowFTUEStep(eFTUEStep::RACE_CHEST);
        else if (metagame->IsChestUnlocked()) ShowFTUEStep(eFTUEStep::OPEN_MAIN);
        else if (metagame->IsAnyFreeChestAvailable() && Complete(eFTUETypes::COMPETITIVE_RACING_02)) ShowFTUEStep(eFTUEStep::FREE_CHEST);
        else if (Holds(eChestSlot::SLOT_1)) ShowFTUEStep(eFTUEStep::OPEN_SLOT_1);
        else if (Holds(eChestSlot::SLOT_2)) ShowFTUEStep(eFTUEStep::OPEN_SLOT_2);
        else if (Holds(eChestSlot::SLOT_3)) ShowFTUEStep(eFTUEStep::OPEN_SLOT_3);
        return;
    }
    // In the first tutorial the state of the main slot picks the step, so a player who returns
    // midway continues at the right place: open it if the time is up, otherwise skip it.
    if (metagame->IsMainSlotFull())
        ShowFTUEStep(metagame->GetChestTimeLeft(eChestType::NOT_SET) <= 0 ? eFTUEStep::OPEN_MAIN : eFTUEStep::SKIP_MAIN);
    else if (Holds(eChestSlot::SLOT_1)) ShowFTUEStep(eFTUEStep::OPEN_SLOT_1);
    else engine::Log::Error("Chest Slot 1 is empty. FTUE chest was expected!");
}

// One step of the chest tutorial: every button of the page off, the step's buttons on (the first
// with the tutorial animator), its pointers shown, one element raised above the dimming layer.
//
//   step         buttons                                     pointers                  raised
//   open slot n  slot n's open button                        slot n's open pointer     slot n (slot 1: and the main icon)
//   open main    the main slot's open button                 its open pointer          that open button
//   skip main    its skip-for-free button, its open button   skip and open pointers    the skip-for-free button
//   race chest   the race chest's open button                its pointer               -
//   free chest   the free chest's open button                its pointer               -
void cChestsScreen::ShowFTUEStep(eFTUEStep step) {
    cChestSlotUI* main = m_MainChestSlot.get();
    engine::ui::Button* buttons[2] = {nullptr, nullptr};
    engine::GameObject* pointers[2] = {nullptr, nullptr};
    engine::GameObject* raised = nullptr;
    switch (step) {
        case eFTUEStep::OPEN_SLOT_1:
        case eFTUEStep::OPEN_SLOT_2:
        case eFTUEStep::OPEN_SLOT_3: {
            // The three slot steps must stay consecutive in the enum: OPEN_SLOT_3 less OPEN_SLOT_1
            // gives 2, the index used for both the button list and m_ChestSlots.
            const int n = static_cast<int>(step) - static_cast<int>(eFTUEStep::OPEN_SLOT_1);
            ButtonLink* open[] = {&m_ChestSlot1OpenButton, &m_ChestSlot2OpenButton, &m_ChestSlot3OpenButton};
            cChestSlotUI* slot = m_ChestSlots[static_cast<size_t>(n)].get();
            buttons[0] = ButtonOf(*open[n]);
            pointers[0] = slot ? slot->m_OpenFTUEPointer.get() : nullptr;
            raised = slot ? &slot->gameObject() : nullptr;
            // Highlight raises one element only, so the main icon, where the chest is about to
            // fly, gets its canvas here.
            if (n == 0)
                if (engine::ui::Image* icon = main ? main->m_ChestIcon.get() : nullptr) {
                    engine::ui::Canvas* canvas = icon->gameObject().GetComponent<engine::ui::Canvas>();
                    if (!canvas) canvas = icon->gameObject().AddComponent<engine::ui::Canvas>();
                    canvas->setOverrideSorting(true);
                    canvas->setSortingOrder(kRaisedSorting);
                }
            break;
        }
        case eFTUEStep::OPEN_MAIN:
            buttons[0] = ButtonOf(m_MainChestOpenButton);
            pointers[0] = main ? main->m_OpenFTUEPointer.get() : nullptr;
            raised = buttons[0] ? &buttons[0]->gameObject() : nullptr;
            break;
        case eFTUEStep::SKIP_MAIN:
            buttons[0] = main ? main->m_SkipForFreeButton.get() : nullptr;
            // The open button is enabled along with the skip, so the step still has a working
            // button if the countdown ends meanwhile and UpdateMainChestTimer swaps one for the
            // other.
            buttons[1] = ButtonOf(m_MainChestOpenButton);
            pointers[0] = main ? main->m_SkipFTUEPointer.get() : nullptr;
            pointers[1] = main ? main->m_OpenFTUEPointer.get() : nullptr;
            raised = buttons[0] ? &buttons[0]->gameObject() : nullptr;
            SetShown(m_Foreground.get(), false);
            break;
        case eFTUEStep::RACE_CHEST:
            buttons[0] = m_RaceChestOpenButton.get();
            pointers[0] = m_RaceChestOpenFTUEPointer.get();
            break;
        case eFTUEStep::FREE_CHEST:
            buttons[0] = m_FreeChestOpenButton.get();
            pointers[0] = m_FreeChestOpenFTUEPointer.get();
            break;
        case eFTUEStep::NONE: return;
    }
    m_ShownFTUEStep = step;
    // All buttons go off first and the step's own come back on after. In the other order the step
    // would disable its own buttons and leave the player stuck.
    if (cPage* page = ChestsPage()) page->SetButtonsInteractable(false);
    for (engine::ui::Button* button : buttons)
        if (button) button->setInteractable(true);
    SetButtonFTUEController(buttons[0]);
    for (engine::GameObject* pointer : pointers) SetShown(pointer, true);
    // For the race and free chest steps this is null, which still lowers whatever the step before
    // had raised.
    Highlight(raised);
    SetShown(m_Foreground.get(), true);
}

void cChestsScreen::SetButtonFTUEController(engine::ui::Button* button) {
    engine::Animator* animator = button ? button->gameObject().GetComponent<engine::Animator>() : nullptr;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    auto use = [](engine::Animator* a, const std::string& path) {
        // An empty path or a controller that doesn't load leaves the animator with the one it has.
        if (!a || path.empty()) return;
        if (auto controller = engine::AnimatorController::Load(path)) a->setRuntimeAnimatorController(controller);
    };
    // The last tutorial button gets the shared controller back, unless it is the same button
    // again, which would only be switched to and fro.
    if (engine::Animator* previous = m_CurrentFTUEAnimator.get(); previous && previous != animator)
        use(previous, tuning.m_SharedButtonController);
    use(animator, tuning.m_FTUEButtonController);
    m_CurrentFTUEAnimator = animator;
}

void cChestsScreen::Highlight(engine::GameObject* element) {
    engine::ui::Canvas* canvas = nullptr;
    if (element) {
        canvas = element->GetComponent<engine::ui::Canvas>();
        // Drawing order is overridden through a canvas on the element itself, so one is added if
        // needed. It stays on the element afterwards, and only its override is switched off.
        if (!canvas) canvas = element->AddComponent<engine::ui::Canvas>();
    }
    // Lowers the element raised before, so one highlight at a time is tracked. When the same
    // element is highlighted again it is left raised.
    if (engine::ui::Canvas* previous = m_HighlightedObjectCanvas.get(); previous && previous != canvas)
        previous->setOverrideSorting(false);
    if (canvas) {
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(kRaisedSorting);
    }
    m_HighlightedObjectCanvas = canvas;
}
