/*
 * Runs the rider carousel: it shows a ring of models, moves a spotlight along it, and lets the
 * player equip a rider, unlock one for gems or buy one in the store. OnEnable picks the starting
 * index, SpawnCharacters takes the models from the pool, and TransitionedIn lets Update begin.
 * Moves go through MoveTo, which sets the index and the travel that Update plays out, and
 * refreshes the panel. ResolveCharacterPurchases grants the riders of bought packs and adds up
 * their coins and gems for the chest that Close opens. OnDisable gives the models back and saves.
 */
#include "progression/characters/cCharacterSelectScreen.h"

#include <cmath>
#include <cstdlib>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cTextUpdater.h"
#include "core/utilities/LiveCheck.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/cMetagameManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/store/cPackValue.h"
#include "progression/store/cShopScreen.h"

JETRACE_COMPONENT(cCharacterSelectScreen)

using Enums::eCharacter;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace engine {
// Reads one authored entry of m_CharacterAbilitiesDisplay. It stands ahead of DeclareFields
// because a specialisation has to be declared before the first use that would instantiate the
// template.
template <>
struct JsonField<cCharacterSelectScreen::sCharacterAbilityDisplay> {
    static bool Read(const nlohmann::json& j, cCharacterSelectScreen::sCharacterAbilityDisplay& d, std::string& err) {
        return ReadRecord(j, err, {{"m_Ability", Into(d.m_Ability)}, {"m_AbilityName", Into(d.m_AbilityName)},
                                   {"m_AbilityDescription", Into(d.m_AbilityDescription)}, {"m_AbilitySprite", Into(d.m_AbilitySprite)}});
    }
};
}  // namespace engine

namespace {

constexpr const char* kWho = "cCharacterSelectScreen";
constexpr const char* kUnlockDescriptionTerm = "UI/CHARACTER_SELECT/unlock_description";
// The purchase button shows this fixed label; the price found in RefreshPurchaseButton only
// decides whether the rider is on offer.
constexpr const char* kPurchaseText = "购买";

// A base rider has the number of an island, so casting one to the other is valid exactly when this
// holds. Variants and NONE have to be kept away from such casts.
bool IsBase(eCharacter c) { return static_cast<int>(c) >= 0 && static_cast<int>(c) < static_cast<int>(eIsland::COUNT); }

// The island a rider comes from: a base rider's own, a variant's base rider's.
eIsland HomeIsland(eCharacter c) {
    switch (c) {
        case eCharacter::BORUN_KUNG_FU: return eIsland::BORUN;
        case eCharacter::SELVA_PRINCESS: return eIsland::SELVA;
        case eCharacter::TAVI_IRON: return eIsland::TAVI;
        default: return IsBase(c) ? static_cast<eIsland>(static_cast<int>(c)) : eIsland::NONE;
    }
}


void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

std::string Replace(std::string text, const std::string& field, const std::string& value) {
    // Replaces the first occurrence only; a text without the field comes back unchanged.
    if (const size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}

void SaveGame() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

}  // namespace

// The trigger names are hashed once, and FireOnSpotlight takes the hashes. UNLOCKED plays the
// trigger called "Selected", while SPOTLIGHT plays "Select_Me" when a rider arrives in the middle.
cCharacterSelectScreen::cCharacterSelectScreen()
    : SPOTLIGHT(engine::Animator::StringToHash("Select_Me")),
      UNLOCKED(engine::Animator::StringToHash("Selected")),
      FIDGET(engine::Animator::StringToHash("Fidget")) {}

void cCharacterSelectScreen::DeclareFields(engine::FieldTable<cCharacterSelectScreen>& f) {
    using S = cCharacterSelectScreen;
    // This list is the order of the ring. The spotlight index counts in it, not in eCharacter, so
    // characters are turned into positions with GetCharacterIndex.
    f.Add("m_Characters", &S::m_Characters);
    f.Add("m_CharacterHolder", &S::m_CharacterHolder);
    f.Add("m_SpotlightCharacter", &S::m_SpotlightCharacter);
    f.Add("m_SideCharacter", &S::m_SideCharacter);
    f.Add("m_SelectButton", &S::m_SelectButton);
    f.Add("m_SelectedButton", &S::m_SelectedButton);
    f.Add("m_LockedButton", &S::m_LockedButton);
    f.Add("m_PurchaseButton", &S::m_PurchaseButton);
    f.Add("m_PurchaseDisabled", &S::m_PurchaseDisabled);
    f.Add("m_SpecialHolder", &S::m_SpecialHolder);
    f.Add("m_LockedDescription", &S::m_LockedDescription);
    f.Add("m_UnlockPrice", &S::m_UnlockPrice);
    f.Add("m_PurchasePrice", &S::m_PurchasePrice);
    f.Add("m_CharacterName", &S::m_CharacterName);
    f.Add("m_AbilityText", &S::m_AbilityText);
    f.Add("m_AbilityDescriptionText", &S::m_AbilityDescriptionText);
    f.Add("m_PremiumBackground", &S::m_PremiumBackground);
    f.Add("m_AbilityIcon", &S::m_AbilityIcon);
    f.Add("m_TravelSmoothing", &S::m_TravelSmoothing);
    f.Add("m_CharacterAbilitiesDisplay", &S::m_CharacterAbilitiesDisplay);
    f.Add("m_fMinTimeToFidget", &S::m_fMinTimeToFidget);
    f.Add("m_fMaxTimeToFidget", &S::m_fMaxTimeToFidget);
    // The time of one step, not of a whole move. MoveTo divides by it, so it has to be above zero.
    f.Add("m_fTravelDuration", &S::m_fTravelDuration);
}

// Called from each OnEnable, but the flag lets it work only once. The links are resolved here
// against this object, and the rest of the page reads them through get().
void cCharacterSelectScreen::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::CharacterSelectScreen = this;
    Main::ClassInitialised(this);
    m_nCharacterCount = static_cast<int>(m_Characters.size());
    m_nHalfCharacterCount = m_nCharacterCount / 2;
    // One empty handle per ring position, so that m_CharacterInstances and m_Characters share
    // their indices even before a model is spawned.
    m_CharacterInstances.assign(m_Characters.size(), engine::ObjectRef<cCharacter>());
    engine::GameObject& self = gameObject();
    // Half the holder's width: a holder 600 wide puts neighbouring riders 300 apart. Without a
    // holder the value is not set here, and SpawnCarousel refuses to spawn.
    if (engine::ui::RectTransform* holder = m_CharacterHolder.Get(self)) m_fSpaceBetweenCharacters = 0.5f * holder->sizeDelta().x;
    for (GameObjectLink* link : {&m_SpotlightCharacter, &m_SideCharacter, &m_SelectButton, &m_SelectedButton, &m_LockedButton,
                                 &m_PurchaseButton, &m_PurchaseDisabled, &m_SpecialHolder})
        link->Get(self);
    for (TextLink* link : {&m_LockedDescription, &m_UnlockPrice, &m_PurchasePrice, &m_CharacterName, &m_AbilityText,
                           &m_AbilityDescriptionText})
        link->Get(self);
    m_PremiumBackground.Get(self);
    m_AbilityIcon.Get(self);
    m_nUILayer = engine::World::Get().NameToLayer("UI");
    m_nDefaultLayer = engine::World::Get().NameToLayer("Default");
}

// ---------------------------------------------------------------- the riders

bool cCharacterSelectScreen::IsCharacterOwned(eCharacter character) {
    const Record* record = Main::SaveDataPlayer();
    if (!record || character == eCharacter::NONE) return false;
    // Base riders and variants are looked up through different record calls. That is why granting
    // a base rider elsewhere in this file also marks the island as owned.
    return IsBase(character) ? record->GetIslanOwnedByFixedTessar(character) : record->GetCharacterOwned(character);
}

bool cCharacterSelectScreen::IsCharacterPremium(eCharacter character) {
    const cCharacterManager* characters = Main::CharacterManager.get();
    const cCharacter* data = characters ? characters->GetCharacterData(character) : nullptr;
    return data && data->IsPremium();
}

// Two variants have prices of their own and base riders use the island price list. A result of 0
// means not for sale for gems, which is also the answer for other variants and for a list that is
// too short.
int cCharacterSelectScreen::GetUnlockPrice(eCharacter character) {
    if (character == eCharacter::SELVA_PRINCESS) return selvaPrincessPrice;
    if (character == eCharacter::TAVI_IRON) return ironTaviPrice;
    if (!IsBase(character)) return 0;
    const auto& prices = cTweakablesManager::RegisteredOrDefaults().m_IslandBuyPrices;
    const auto i = static_cast<size_t>(character);
    return i < prices.size() ? prices[i] : 0;
}

cCharacterSelectScreen::eOffer cCharacterSelectScreen::SpotlightOffer() const {
    const eCharacter c = GetSelectedCharacter();
    // Ownership is tested first, so a premium rider already owned counts as OWNED, not as STORE.
    if (IsCharacterOwned(c)) return eOffer::OWNED;
    return IsCharacterPremium(c) ? eOffer::STORE : eOffer::LOCKED;
}

// Asks the model in the spotlight first and falls back to the authored list, so it also works
// before the models are spawned. An index outside the ring gives NONE.
eCharacter cCharacterSelectScreen::GetSelectedCharacter() const {
    if (m_nSpotlightIndex < 0 || m_nSpotlightIndex >= m_nCharacterCount) return eCharacter::NONE;
    const auto spot = static_cast<size_t>(m_nSpotlightIndex);
    if (const cCharacter* model = spot < m_CharacterInstances.size() ? m_CharacterInstances[spot].get() : nullptr)
        return model->m_Character;
    return m_Characters[spot];
}

// A character that is not on the ring gives position 0, so callers can pass the result straight to
// MoveTo.
int cCharacterSelectScreen::GetCharacterIndex(eCharacter character) const {
    for (int i = 0; i < m_nCharacterCount; ++i)
        if (m_Characters[static_cast<size_t>(i)] == character) return i;
    return 0;
}

// ---------------------------------------------------------------- showing and hiding

bool cCharacterSelectScreen::IsActiveAndShown() const {
    cUIManager* ui = Main::UIManager.get();
    return isActiveAndEnabled() && ui && ui->IsPageActive(cPage::CHARACTER_SELECT_SCREEN);
}

// Resets the state of the last visit before any model exists; the models come later, with the
// entry animation. The shadow flag starts as done so that Update has nothing to switch on until
// SpawnCarousel clears it.
void cCharacterSelectScreen::OnEnable() {
    Initialise();
    m_bPurchaseInitiated = false;
    m_bTransitionedIn = false;
    m_bShadowsSpawned = true;
    m_bCharacterPackResolved = false;
    m_nResolvedPackCoins = m_nResolvedPackGems = 0;
    const Record* record = Main::SaveDataPlayer();
    const eCharacter equipped = record ? record->CharacterEquipped() : eCharacter::RUKO;
    // Both indices start on the equipped rider, so the ring opens without a travel. Without a save
    // record that is RUKO.
    m_nSpotlightIndex = m_nPreviousSpotlightIndex = GetCharacterIndex(equipped);
    // Current and target alpha start equal, so the premium background is right at once and does
    // not fade in on opening.
    m_fPremiumAlpha = m_fPremiumTargetAlpha = IsCharacterPremium(equipped) ? 1.0f : 0.0f;
    if (engine::ui::Image* background = m_PremiumBackground.get()) background->setColor({1, 1, 1, m_fPremiumAlpha});
    VmSDK::SetNexoShowBanner();
}

// Clearing m_bCharactersSpawned lets the next visit fill the ring again. The final save also
// stores changes that were only set on the record, such as the equipped rider.
void cCharacterSelectScreen::OnDisable() {
    m_bCharactersSpawned = false;
    m_bShadowsSpawned = true;
    ReturnCarousel();
    if (cIsland* island = cIslandManager::ShownIsland()) island->ToggleCharacter(true, true, false);
    SaveGame();
}

void cCharacterSelectScreen::ReturnCarousel() {
    cCharacterManager* characters = Main::CharacterManager.get();
    for (engine::ObjectRef<cCharacter>& spot : m_CharacterInstances) {
        cCharacter* model = spot.get();
        // The handle is cleared before the checks, so no position keeps a model from this visit,
        // even when there is no manager to take it back.
        spot = nullptr;
        if (!model || !characters) continue;
        // The pool hands the same model to other users, so the page's UI layer and shadow are
        // undone before the return.
        cGlobalData::SetLayerRecursively(model->transform(), m_nDefaultLayer);
        model->ToggleShadow(false);
        characters->ReturnCharacterToPool(model);
    }
}

// Fills the ring once per visit and tells the caller whether it did. A second call, a page that is
// not shown, or a missing manager or holder gives false and takes nothing from the pool.
bool cCharacterSelectScreen::SpawnCarousel() {
    if (!IsActiveAndShown() || m_bCharactersSpawned) return false;
    cCharacterManager* characters = LiveCheck::Need(Main::CharacterManager, kWho, "CharacterManager");
    engine::ui::RectTransform* holder = m_CharacterHolder.get();
    engine::GameObject* side = m_SideCharacter.get();
    if (!characters || !holder) return false;
    const engine::Vector3 sidePosition = side ? side->transform().localPosition() : engine::Vector3::zero();
    for (int i = 0; i < m_nCharacterCount; ++i) {
        cCharacter* model = characters->GetCharacterFromPool(m_Characters[static_cast<size_t>(i)]);
        m_CharacterInstances[static_cast<size_t>(i)] = model;
        // A rider without a template leaves an empty position; the others keep their places
        // because the loops go by index.
        if (!model) continue;
        engine::Transform& t = model->transform();
        t.SetParent(&holder->transform(), false);
        // Only a starting place: UpdateCharacters(1) below sets position and scale again for the
        // real ring layout. The rotation set here is the one that stays.
        t.setLocalPosition({static_cast<float>(i + 1) * m_fSpaceBetweenCharacters, sidePosition.y, sidePosition.z});
        t.setLocalRotation(side ? side->transform().localRotation() : engine::Quaternion::identity());
        t.setLocalScale(side ? side->transform().localScale() : engine::Vector3::one());
        model->SetCharacterSelectAnimator();
        cGlobalData::SetLayerRecursively(t, m_nUILayer);
        model->gameObject().SetActive(true);
    }
    m_bCharactersSpawned = true;
    // Asks the next Update to switch the shadows on, after the models have been placed and
    // activated.
    m_bShadowsSpawned = false;
    m_nPreviousSpotlightIndex = m_nSpotlightIndex;
    m_fTravelProgress = 1;
    // At progress 1 only the end positions count, so an offset left from an earlier move has no
    // effect.
    UpdateCharacters(1);
    return true;
}

// Chooses what the page presents first. A rider unlocked elsewhere comes first, then the one-time
// presentation of TAVI_IRON, and otherwise the spotlight stays where OnEnable put it. If the ring
// was already filled, the flags in the record are not used up.
void cCharacterSelectScreen::SpawnCharacters() {
    if (!SpawnCarousel()) return;
    Record* record = Main::SaveDataPlayer();
    using Enums::eFTUETypes;
    if (record && record->CharacterSelectCTA()) {
        record->SetCharacterSelectCTA(false);
        // Makes Update fire the UNLOCKED trigger on arrival instead of SPOTLIGHT.
        m_bCharacterUnlocked = true;
        MoveTo(GetCharacterIndex(record->LastUnlockedCharacter()));
        return;
    }
    m_bCharacterUnlocked = false;
    if (record && record->IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02) && !record->IsFTUETypeComplete(eFTUETypes::CHARACTER_CTA)) {
        // Marked as complete before the move, so this detour happens once per save.
        record->SetFTUETypeComplete(eFTUETypes::CHARACTER_CTA, true);
        MoveTo(GetCharacterIndex(eCharacter::TAVI_IRON));
        return;
    }
    // Moving to the current index starts no travel; it is called for the panel refresh and the
    // fidget timer.
    MoveTo(m_nSpotlightIndex);
}

// Shares SpawnCarousel with SpawnCharacters, so whichever of the two is called first fills the
// ring and the other returns without moving the spotlight.
void cCharacterSelectScreen::SpawnSelvaPrincessCharacters() {
    if (!SpawnCarousel()) return;
    m_bCharacterUnlocked = false;
    const Record* record = Main::SaveDataPlayer();
    if (record && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02))
        MoveTo(GetCharacterIndex(eCharacter::SELVA_PRINCESS));
}

// Only moves the spotlight and takes no models; Update calls it for moveToShowIronTavi.
void cCharacterSelectScreen::SpawnIronTaviCharacters() {
    const Record* record = Main::SaveDataPlayer();
    if (IsActiveAndShown() && record && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02))
        MoveTo(GetCharacterIndex(eCharacter::TAVI_IRON));
}

void cCharacterSelectScreen::TransitionedIn() {
    if (!IsActiveAndShown()) return;
    // The counterpart is the ToggleCharacter call in OnDisable, which passes true first.
    if (cIsland* island = cIslandManager::ShownIsland()) island->ToggleCharacter(false, true, true);
    m_bTransitionedIn = true;
}

// ---------------------------------------------------------------- moving

void cCharacterSelectScreen::MoveLeft() {
    // A step is refused while a travel runs. The guard is here and in Update's swipe handling, not
    // in MoveTo, which accepts a new target at any time.
    if (m_fTravelProgress >= 1) MoveTo(m_nSpotlightIndex - 1);
}

void cCharacterSelectScreen::MoveRight() {
    if (m_fTravelProgress >= 1) MoveTo(m_nSpotlightIndex + 1);
}

void cCharacterSelectScreen::NewFidgetTimer() { m_fFidgetTimer = engine::Random::Range(m_fMinTimeToFidget, m_fMaxTimeToFidget); }

// Takes any index, wraps it onto the ring and goes the shorter way round. It only sets up the
// travel; Update carries it out. The panel already shows the new rider while the models are still
// moving.
void cCharacterSelectScreen::MoveTo(int index) {
    engine::Log::Info("MoveTo===" + std::to_string(index));
    if (m_nCharacterCount <= 0) return;
    const int previous = m_nSpotlightIndex;
    // C++ keeps the sign of a remainder, so the count is added before the second one: with 8
    // riders, -1 gives 7 and 8 gives 0.
    const int now = ((index % m_nCharacterCount) + m_nCharacterCount) % m_nCharacterCount;
    m_nPreviousSpotlightIndex = previous;
    m_nSpotlightIndex = now;
    // Signed steps, corrected to the short way round. With 8 riders, going from 7 to 0 is -7,
    // which is below -4 and becomes 1; going from 0 to 7 becomes -1.
    int offset = now - previous;
    if (offset > m_nHalfCharacterCount) offset -= m_nCharacterCount;
    if (offset < -m_nHalfCharacterCount) offset += m_nCharacterCount;
    m_nOffset = offset;
    m_bSpotlightChanged = now != previous;
    if (!m_bSpotlightChanged) {
        NewFidgetTimer();
    } else {
        m_fTravelProgress = 0;
        // The time grows with the distance, so each step takes equally long on average: a move of
        // 3 steps lasts three times m_fTravelDuration. The offset cannot be 0 here, because the
        // index has changed.
        m_fInverseTravelDuration = 1.0f / (m_fTravelDuration * static_cast<float>(std::abs(offset)));
        m_bPlacementDirty = true;
    }
    RefreshSpotlight();
}

// Sets the whole panel from the spotlight rider and the record, so it can be called again after
// any change to ownership. At most one of the four buttons is shown; a rider that is neither
// owned, premium nor priced gets none.
void cCharacterSelectScreen::RefreshSpotlight() {
    const eCharacter c = GetSelectedCharacter();
    const bool owned = IsCharacterOwned(c);
    const bool premium = IsCharacterPremium(c);
    const int price = GetUnlockPrice(c);
    const Record* record = Main::SaveDataPlayer();
    const bool equipped = record && record->CharacterEquipped() == c;
    m_fPremiumTargetAlpha = premium ? 1.0f : 0.0f;
    const cCharacterManager* characters = Main::CharacterManager.get();
    const std::string name = characters ? characters->GetCharacterName(c, true) : std::string();
    SetText(m_CharacterName.get(), name);
    // A rider is never offered for 0 gems.
    engine::SetActive(m_LockedButton.get(), !owned && !premium && price > 0);
    engine::SetActive(m_PurchaseButton.get(), premium && !owned);
    engine::SetActive(m_SelectButton.get(), owned && !equipped);
    engine::SetActive(m_SelectedButton.get(), owned && equipped);
    if (premium) {
        const cCharacter* data = characters ? characters->GetCharacterData(c) : nullptr;
        RefreshPurchaseButton(data ? data->m_PurchaseIDStem : std::string());
    }
    const cCharacter* model = m_nSpotlightIndex < static_cast<int>(m_CharacterInstances.size())
                                  ? m_CharacterInstances[static_cast<size_t>(m_nSpotlightIndex)].get()
                                  : nullptr;
    // The ability comes from the spawned model, so an empty position counts as having none and
    // shows the unlock description instead.
    const Enums::eCharacterAbilities ability = model ? model->m_Ability : Enums::eCharacterAbilities::NONE;
    const sCharacterAbilityDisplay* display = nullptr;
    // The loop does not stop at a match, so the last entry for an ability wins.
    for (const sCharacterAbilityDisplay& d : m_CharacterAbilitiesDisplay)
        if (d.m_Ability == ability) display = &d;
    if (ability != Enums::eCharacterAbilities::NONE && display) {
        engine::SetActive(m_SpecialHolder.get(), true);
        SetText(m_AbilityText.get(), std::string(engine::Localisation::GetTerm(display->m_AbilityName)));
        SetText(m_AbilityDescriptionText.get(), std::string(engine::Localisation::GetTerm(display->m_AbilityDescription)));
        if (engine::ui::Image* icon = m_AbilityIcon.get()) icon->setSprite(display->m_AbilitySprite);
    } else {
        engine::SetActive(m_SpecialHolder.get(), false);
        const cIslandManager* islands = Main::IslandManager.get();
        const eIsland home = HomeIsland(c);
        const std::string island = islands && home != eIsland::NONE ? islands->GetIslandName(home, false) : std::string();
        const std::string format(engine::Localisation::GetTerm(kUnlockDescriptionTerm));
        const std::string plainName = characters ? characters->GetCharacterName(c, false) : std::string();
        // The names are inserted first and the right-to-left fix is applied once to the finished
        // sentence, which is why the rider's name is fetched unfixed above.
        SetText(m_LockedDescription.get(), engine::Localisation::FixRightToLeft(Replace(Replace(format, "{0}", plainName), "{1}", island)));
    }
    SetText(m_UnlockPrice.get(), std::to_string(price));
}

// Places each model for a travel progress from 0 to 1. A model's distance from the middle alone
// decides its height, depth and scale, so a rider grows as it enters the spotlight and the one
// leaving shrinks.
void cCharacterSelectScreen::UpdateCharacters(float progress) {
    const engine::GameObject* spotlight = m_SpotlightCharacter.get();
    const engine::GameObject* side = m_SideCharacter.get();
    const engine::Vector3 sidePosition = side ? side->transform().localPosition() : engine::Vector3::zero();
    const engine::Vector3 spotPosition = spotlight ? spotlight->transform().localPosition() : sidePosition;
    const float sideScale = side ? side->transform().localScale().x : 1.0f;
    const float spotScale = spotlight ? spotlight->transform().localScale().x : sideScale;
    const int n = m_nCharacterCount, h = m_nHalfCharacterCount, s = m_nSpotlightIndex;
    const float d = m_fSpaceBetweenCharacters;
    for (int i = 0; i < n; ++i) {
        cCharacter* model = m_CharacterInstances[static_cast<size_t>(i)].get();
        if (!model) continue;
        // a and b bring the distance from the spotlight into the range -h to h. With 8 riders and
        // the spotlight on 7, rider 0 gets a = 8 and r = 1, just to the right; with the spotlight
        // on 0, rider 7 gets b = 8 and r = -1.
        const int a = i - s < -h ? n : 0;
        const int b = i + a - s > h ? n : 0;
        const int r = i + a - b - s;
        // Starts each model where it stood before the move. Going from 7 to 0 the offset is 1, so
        // rider 0 runs from d to 0 and rider 7 from 0 to -d.
        const float x = engine::Mathf::Lerp(static_cast<float>(r + m_nOffset) * d, static_cast<float>(r) * d, progress);
        // Weight 1 in the middle and 0 one spacing away; at half a spacing it is 0.5. The test on
        // d avoids a division by zero when there is no spacing.
        const float w = d > 0 ? engine::Mathf::InverseLerp(d, 0, std::fabs(x)) : 1.0f;
        engine::Transform& t = model->transform();
        t.setLocalPosition({x, engine::Mathf::Lerp(sidePosition.y, spotPosition.y, w), engine::Mathf::Lerp(sidePosition.z, spotPosition.z, w)});
        const float scale = engine::Mathf::Lerp(sideScale, spotScale, w);
        t.setLocalScale({scale, scale, scale});
    }
}

// Does nothing for an empty position or a model without an animator, so the callers need no
// checks.
void cCharacterSelectScreen::FireOnSpotlight(int trigger) {
    if (m_nSpotlightIndex < 0 || m_nSpotlightIndex >= static_cast<int>(m_CharacterInstances.size())) return;
    if (cCharacter* model = m_CharacterInstances[static_cast<size_t>(m_nSpotlightIndex)].get())
        if (engine::Animator* animator = model->m_Animator.get()) animator->SetTrigger(trigger);
}

void cCharacterSelectScreen::Update() {
    // Stands before the test for the entry animation, so the shadows appear even while the page is
    // still coming in.
    if (!m_bShadowsSpawned) {
        m_bShadowsSpawned = true;
        for (auto& spot : m_CharacterInstances)
            if (cCharacter* model = spot.get()) model->ToggleShadow(true);
    }
    // Until TransitionedIn has been called there are no swipes, no travel and no deliveries.
    if (!m_bTransitionedIn) return;
    if (m_fTravelProgress >= 1) {
        if (cInputManager* input = Main::InputManager.get()) {
            const cInputManager::eSwipe swipe = input->GetHorizontalSwipe();
            if (swipe == cInputManager::LEFT) MoveTo(m_nSpotlightIndex - 1);
            else if (swipe == cInputManager::RIGHT) MoveTo(m_nSpotlightIndex + 1);
        }
    }
    const float dt = engine::Time::deltaTime();
    // One branch runs per frame: travel first, then the trigger for an arrival, then the fidget
    // countdown. The arrival trigger therefore fires on the frame after the travel has ended.
    if (m_fTravelProgress < 1) {
        m_fTravelProgress = std::min(m_fTravelProgress + dt * m_fInverseTravelDuration, 1.0f);
        // During the travel m_fPremiumAlpha stays the starting value of the fade; on arrival it
        // takes the target, so the next fade starts from what is visible.
        if (m_fTravelProgress >= 1) m_fPremiumAlpha = m_fPremiumTargetAlpha;
        m_bPlacementDirty = true;
    } else if (m_bCharacterUnlocked) {
        FireOnSpotlight(UNLOCKED);
        NewFidgetTimer();
        m_bCharacterUnlocked = false;
        // Cleared as well, or SPOTLIGHT would follow on the next frame and interrupt the unlock
        // animation.
        m_bSpotlightChanged = false;
    } else if (m_bSpotlightChanged) {
        FireOnSpotlight(SPOTLIGHT);
        NewFidgetTimer();
        m_bSpotlightChanged = false;
        if (cAudioManager* audio = Main::AudioManager.get()) audio->StopCharacterSelectVO();
    } else {
        // Counts only while the ring stands still; each fidget draws a new random wait.
        m_fFidgetTimer -= dt;
        if (m_fFidgetTimer < 0) {
            FireOnSpotlight(FIDGET);
            NewFidgetTimer();
        }
    }
    const float eased = m_TravelSmoothing.Evaluate(m_fTravelProgress);
    if (engine::ui::Image* background = m_PremiumBackground.get())
        background->setColor({1, 1, 1, engine::Mathf::Lerp(m_fPremiumAlpha, m_fPremiumTargetAlpha, eased)});
    // The models stand still between moves: they are placed while one runs and as it ends.
    if (m_bPlacementDirty) {
        UpdateCharacters(eased);
        // On the arrival frame the progress is already 1, so the models are placed a last time at
        // their end positions and then left alone.
        m_bPlacementDirty = m_fTravelProgress < 1;
    }
    UpdatePurchases();
    if (moveToShowIronTavi && GetSelectedCharacter() != eCharacter::TAVI_IRON) {
        // Cleared before the call, so a request causes at most one move and does not pull the
        // player back on later frames.
        moveToShowIronTavi = false;
        SpawnIronTaviCharacters();
    }
}

// ---------------------------------------------------------------- choosing and unlocking

void cCharacterSelectScreen::OnCharacterSelected() {
    const eCharacter c = GetSelectedCharacter();
    Record* record = Main::SaveDataPlayer();
    // Ownership is checked again here, since this is also called after an unlock and after a
    // delivery, not only from the button.
    if (!record || !IsCharacterOwned(c)) return;
    record->SetCharacterEquipped(c);
    engine::SetActive(m_SelectButton.get(), false);
    engine::SetActive(m_SelectedButton.get(), true);
    Close();
}

// Pays for the spotlight rider with gems, grants it, saves, and then equips it and closes the page
// through OnCharacterSelected. Riders that are already owned or have no price are ignored, so a
// repeated call cannot charge twice.
void cCharacterSelectScreen::OnCharacterUnlock() {
    const eCharacter c = GetSelectedCharacter();
    Record* record = Main::SaveDataPlayer();
    const int price = GetUnlockPrice(c);
    if (!record || IsCharacterOwned(c) || price <= 0) return;
    // Having exactly the price is enough: 200 gems for a price of 200 leaves 0 and passes, while
    // 150 gives -50 and opens the popup.
    if (record->Gems() - price < 0) {
        // The callbacks may run after the page has gone, so they hold a handle and test it instead
        // of using this. The second one starts the unlock from the top, with price and balance
        // read again.
        engine::ObjectRef<cCharacterSelectScreen> self = this;
        if (cNotEnoughGemsPopup* popup = LiveCheck::Need(Main::NotEnoughGemsPopup, kWho, "NotEnoughGemsPopup"))
            popup->Show([self] { return self ? GetUnlockPrice(self->GetSelectedCharacter()) : 0; },
                        [self] {
                            if (self) self->OnCharacterUnlock();
                        });
        return;
    }
    record->SetGems(record->Gems() - price);
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems(), false);
    record->SetCharacterOwned(true, c);
    // A base rider brings the island of the same number. Its unlock is marked as shown too.
    if (IsBase(c)) {
        record->SetIslandOwned(true, static_cast<eIsland>(static_cast<int>(c)));
        record->SetIslandUnlockShown(true, static_cast<eIsland>(static_cast<int>(c)));
    }
    engine::SetActive(m_LockedButton.get(), false);
    // The gems are spent: the unlock is on the disk before anything else happens.
    SaveGame();
    OnCharacterSelected();
}

// ---------------------------------------------------------------- the store

void cCharacterSelectScreen::OnCharacterPurchase() {
    const cCharacterManager* characters = Main::CharacterManager.get();
    const cCharacter* data = characters ? characters->GetCharacterData(GetSelectedCharacter()) : nullptr;
    cIAPHelper* iap = Main::IAPHelper.get();
    if (!data || !data->IsPremium() || !iap) return;
    // Remembers that the player bought from this page, so that UpdatePurchases equips the rider on
    // delivery instead of only refreshing the panel.
    m_bPurchaseInitiated = true;
    StartPurchasing(iap->SearchForProductID(data->m_PurchaseIDStem));
}

// The spotlight moves first because a delivery equips whichever rider is in the spotlight at that
// time. The product comes from the shop's pack stem, not from the rider's template.
void cCharacterSelectScreen::OnCharacterPurchaseOfBorun() {
    MoveTo(GetCharacterIndex(eCharacter::BORUN_KUNG_FU));
    m_bPurchaseInitiated = true;
    if (cIAPHelper* iap = LiveCheck::Need(Main::IAPHelper, kWho, "IAPHelper"))
        StartPurchasing(iap->SearchForProductID(cShopScreen::kNewYearBorunPackIDStem));
}

void cCharacterSelectScreen::OnCharacterPurchaseOfSelvaPrincess() { MoveTo(GetCharacterIndex(eCharacter::SELVA_PRINCESS)); }

void cCharacterSelectScreen::StartPurchasing(const std::string& productID) {
    cIAPHelper* iap = Main::IAPHelper.get();
    // An unknown product gives an empty id; then neither the event nor the purchase is started.
    if (productID.empty() || !iap) return;
    const cScreenEventHelper* screens = Main::ScreenEventHelper.get();
    const std::string lastPage = screens ? cPage::PageName(screens->LastPage) : cPage::PageName(cPage::NOT_SET);
    const std::string lastButton = screens && !screens->LastButton().empty() ? screens->LastButton() : std::string("None");
    VmSDK::addEvent(std::string("iap"), std::string("iap-click"), lastPage, productID, std::nullopt, std::nullopt, lastButton,
                    std::nullopt, std::nullopt, false);
    iap->StartPurchasing(productID);
}

// The rider is on offer only if the store gives a price, no earlier purchase of it is waiting, and
// its pack can be read. The last test keeps a pack that ResolveCharacterPurchases could not
// deliver from being sold. Otherwise the disabled marker is shown.
void cCharacterSelectScreen::RefreshPurchaseButton(const std::string& idStem) {
    const cIAPHelper* iap = Main::IAPHelper.get();
    bool offered = iap && !idStem.empty() && iap->GetUnresolvedPurchase(idStem).empty() && iap->SearchForPrice(idStem).has_value();
    if (offered) {
        const nlohmann::json* pack = iap->SearchForIAPuPack(idStem);
        cPackValue::sContent content;
        offered = pack && cPackValue::TryGetContent(*pack, content);
    }
    if (offered) SetText(m_PurchasePrice.get(), kPurchaseText);
    engine::SetActive(m_PurchaseDisabled.get(), !offered);
}

// Grants the riders of the waiting purchases and returns true if at least one was delivered. Coins
// and gems are not added to the record here; they are collected for the chest that Close opens.
bool cCharacterSelectScreen::ResolveCharacterPurchases() {
    cIAPHelper* iap = Main::IAPHelper.get();
    Record* record = Main::SaveDataPlayer();
    if (!iap || !record) return false;
    // New pack definitions: every purchase is tried again.
    if (m_nUndeliveredPacksVersion != iap->m_nIAPuPacksVersion) m_UndeliveredPurchases.clear();
    std::vector<std::string> delivered;
    for (const std::string& id : iap->GetUnresolvedCharacterPurchases()) {
        // A pack that could not be read is skipped until the definitions change; otherwise Update
        // would log the same error on each frame.
        if (std::find(m_UndeliveredPurchases.begin(), m_UndeliveredPurchases.end(), id) != m_UndeliveredPurchases.end()) continue;
        const nlohmann::json* pack = iap->SearchForIAPuPack(id);
        cPackValue::sContent content;
        if (!pack || !cPackValue::TryGetContent(*pack, content)) {
            engine::Log::Error("cCharacterSelectScreen: the pack of the purchase " + id +
                               " cannot be read; it stays pending until the pack definitions change");
            m_UndeliveredPurchases.push_back(id);
            m_nUndeliveredPacksVersion = iap->m_nIAPuPacksVersion;
            continue;
        }
        for (int value : content.characters) {
            const auto c = static_cast<eCharacter>(value);
            record->SetCharacterOwned(true, c);
            if (IsBase(c)) {
                record->SetIslandOwned(true, static_cast<eIsland>(value));
                record->SetIslandUnlockShown(true, static_cast<eIsland>(value));
            }
        }
        // Added up, not replaced: two packs with 1000 and 500 coins fill one chest with 1500.
        m_nResolvedPackCoins += content.coins;
        m_nResolvedPackGems += content.gems;
        delivered.push_back(id);
    }
    if (delivered.empty()) return false;
    m_bCharacterPackResolved = true;
    // Consumed only after the riders are granted, and only the delivered ids, so an unreadable
    // purchase stays pending in the store helper.
    iap->ConsumeCharacterPurchase(delivered);
    return true;
}

void cCharacterSelectScreen::UpdatePurchases() {
    cIAPHelper* iap = Main::IAPHelper.get();
    if (!iap || iap->UpdatePurchaseStartingScreen()) return;
    const cUIManager* ui = Main::UIManager.get();
    const cPage* page = ui ? ui->TryGetPage(cPage::CHARACTER_SELECT_SCREEN) : nullptr;
    // A delivery can close the page, so it waits until the page's own transition has finished.
    if ((page && page->IsInTransition()) || !iap->HasAnyUnresolvedCharacterPurchases()) return;
    if (!ResolveCharacterPurchases()) return;
    // After a purchase started here, the spotlight rider is equipped and the page closes, which
    // opens the chest. A purchase from elsewhere only updates the buttons, and its chest waits
    // until the page is closed.
    if (m_bPurchaseInitiated) {
        engine::SetActive(m_LockedButton.get(), false);
        OnCharacterSelected();
    } else {
        RefreshSpotlight();
    }
}

// Leaves the page for one of two places: the title screen, or the chest with the contents of the
// packs delivered during this visit.
void cCharacterSelectScreen::Close() {
    PageCalls::Hide(kWho, cPage::CHARACTER_SELECT_SCREEN);
    cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager");
    if (!game) return;
    // A purchase the store reported since the last frame is delivered now, with its chest.
    if (const cIAPHelper* iap = Main::IAPHelper.get(); iap && iap->HasAnyUnresolvedCharacterPurchases()) ResolveCharacterPurchases();
    if (!m_bCharacterPackResolved) {
        game->StartState(cGameManager::TITLE_SCREEN);
        return;
    }
    // Cleared before the chest is opened, so closing the page again does not open a second one.
    m_bCharacterPackResolved = false;
    if (PageCalls::Active(kWho, cPage::NEW_YEAR_BORUN_CHEST_SCREEN)) PageCalls::Hide(kWho, cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
    cMetagameManager* metagame = LiveCheck::Need(Main::MetagameManager, kWho, "MetagameManager");
    cChestData* chest = metagame ? metagame->GetChestData(Enums::eChestType::NEWYEARBORUN) : nullptr;
    cChestsScreen* chests = LiveCheck::Need(Main::ChestsScreen, kWho, "ChestsScreen");
    Record* record = Main::SaveDataPlayer();
    if (!chest || !chests || !record) {
        engine::Log::Error("cCharacterSelectScreen: the character pack's chest cannot be opened; back to the title");
        game->StartState(cGameManager::TITLE_SCREEN);
        return;
    }
    game->m_State = cGameManager::NEWYEARBORUN;
    // OpenChest is given only a slot and a source, so the amounts, the type and the slot have to
    // be set before it is called.
    chest->SetCoinsAmount(m_nResolvedPackCoins);
    chest->SetGemsAmount(m_nResolvedPackGems);
    chest->m_CardsAmount = 0;
    chest->m_Type = Enums::eChestType::NEWYEARBORUN;
    // The totals now belong to the chest; left standing, they would be counted again with the next
    // delivery.
    m_nResolvedPackCoins = m_nResolvedPackGems = 0;
    record->PutChestInSlot(Enums::eChestSlot::SLOT_NEWYEARBORUN, Enums::eChestType::NEWYEARBORUN, record->IslandSelected());
    chests->OpenChest(Enums::eChestSlot::SLOT_NEWYEARBORUN, Enums::eChestSource::BUY);
}
