#pragma once
// The character page (CHARACTER_SELECT_SCREEN): the riders on a carousel that wraps around, one
// in the spotlight and the others to both sides. The player moves the spotlight with the arrows
// or a swipe, equips an owned rider, unlocks a locked one for gems (a base rider brings its home
// island) or buys the store's rider through its pack, whose coins and gems then arrive in a
// NEWYEARBORUN chest as the page closes. The page also delivers the character purchases the
// store completed, and after a rider was won it spotlights that rider with its reaction.
//
// On the page's content (assets/Pages/CharacterSelectPage.json, written by
// tools/make_character_pages.py), so it is enabled exactly while the page is shown; it registers
// in Main when its page is created. The page's entry animation spawns the carousel and ends the
// entry through cCharacterSelectEvents; until then the carousel is empty and takes no input.
//
// Ownership, prices and the store are the rider's own, wherever it stands on the carousel: a
// base rider is owned with its island and costs its island's price, the gem-priced variants
// (the princess and the iron rider) cost 1000 gems, and a store rider has no gem price.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class cCharacter;

class cCharacterSelectScreen : public engine::Component, public IAwake {
public:
    using eCharacter = Enums::eCharacter;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;
    using ImageLink = engine::ui::ObjectLink<engine::ui::Image>;

    struct sCharacterAbilityDisplay {
        Enums::eCharacterAbilities m_Ability = Enums::eCharacterAbilities::NONE;
        std::string m_AbilityName, m_AbilityDescription;  // localisation terms
        std::string m_AbilitySprite;
    };
    // What the spotlighted rider is to the player.
    enum class eOffer { OWNED, LOCKED, STORE };

    // The gem prices of the two variants.
    static constexpr int selvaPrincessPrice = 1000;
    static constexpr int ironTaviPrice = 1000;
    // Set to make the carousel move to the iron variant when it next can.
    static inline bool moveToShowIronTavi = false;

    // --- authored on the page ---
    // The carousel order, spot by spot.
    std::vector<eCharacter> m_Characters;
    engine::ui::ObjectLink<engine::ui::RectTransform> m_CharacterHolder;
    // The markers whose local y and z, rotation and scale make the spotlight and the side poses.
    GameObjectLink m_SpotlightCharacter, m_SideCharacter;
    GameObjectLink m_SelectButton, m_SelectedButton, m_LockedButton, m_PurchaseButton, m_PurchaseDisabled, m_SpecialHolder;
    TextLink m_LockedDescription, m_UnlockPrice, m_PurchasePrice, m_CharacterName, m_AbilityText, m_AbilityDescriptionText;
    ImageLink m_PremiumBackground, m_AbilityIcon;
    engine::AnimationCurve m_TravelSmoothing = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<sCharacterAbilityDisplay> m_CharacterAbilitiesDisplay;
    float m_fMinTimeToFidget = 10, m_fMaxTimeToFidget = 20;
    // Seconds a move of one spot takes.
    float m_fTravelDuration = 0.5f;
    // The carousel's animator triggers.
    const int SPOTLIGHT, UNLOCKED, FIDGET;

    // --- the visit ---
    int m_nCharacterCount = 0, m_nHalfCharacterCount = 0;
    std::vector<engine::ObjectRef<cCharacter>> m_CharacterInstances;  // one per spot
    float m_fSpaceBetweenCharacters = 0;
    int m_nUILayer = 0, m_nDefaultLayer = 0;
    int m_nSpotlightIndex = 0, m_nPreviousSpotlightIndex = 0;
    // Spots travelled by the current move, wrapped into [-half, half].
    int m_nOffset = 0;
    float m_fTravelProgress = 1, m_fInverseTravelDuration = 0;
    bool m_bSpotlightChanged = false, m_bCharacterUnlocked = false;
    float m_fFidgetTimer = 0;
    bool m_bShadowsSpawned = true, m_bTransitionedIn = false, m_bCharactersSpawned = false, m_bPurchaseInitiated = false;
    float m_fPremiumAlpha = 0, m_fPremiumTargetAlpha = 0;
    // The coins and gems of the character packs delivered during this visit (their NEWYEARBORUN
    // chest opens as the page closes), and whether any was.
    int m_nResolvedPackCoins = 0, m_nResolvedPackGems = 0;
    bool m_bCharacterPackResolved = false;

    cCharacterSelectScreen();
    static void DeclareFields(engine::FieldTable<cCharacterSelectScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A move of one spot, when no move is in progress.
    void MoveLeft();
    void MoveRight();
    // The spotlight moves to the spot (wrapped), the short way round, and the page shows that
    // rider: its name, ability, price and the buttons its ownership allows.
    void MoveTo(int index);
    int GetSpotlightIndex() const { return m_nSpotlightIndex; }
    // The rider in the spotlight (NONE without a carousel).
    eCharacter GetSelectedCharacter() const;
    // The first spot of the rider, or 0.
    int GetCharacterIndex(eCharacter character) const;

    // Equips the spotlighted rider (when owned) and closes the page.
    void OnCharacterSelected();
    // Unlocks the spotlighted rider for its gem price, saved at once, and equips it; with too few
    // gems the not-enough-gems popup offers gems and tries again once they came.
    void OnCharacterUnlock();
    // The store purchase of the spotlighted rider's pack.
    void OnCharacterPurchase();
    // The spotlight moves to the kung-fu rider and its pack's purchase starts.
    void OnCharacterPurchaseOfBorun();
    void OnCharacterPurchaseOfSelvaPrincess();
    // Sends the "iap"/"iap-click" event and starts the store purchase; nothing for an empty id.
    void StartPurchasing(const std::string& productID);
    // Delivers the character purchases the store completed: the riders (with their islands) are
    // owned, the purchases consumed, and the packs' coins and gems kept for the chest. A purchase
    // whose pack definition is missing or unreadable is logged once and stays pending until the
    // definitions change. After a purchase started here, the rider is equipped and the page closes.
    void UpdatePurchases();
    // The purchase button offers the pack ("购买") when it can be bought, else shows it disabled.
    void RefreshPurchaseButton(const std::string& idStem);
    // Hides the page. When character packs were delivered during the visit (a purchase the
    // store reported is delivered now), their NEWYEARBORUN chest opens with the packs' coins and
    // gems and no cards; otherwise, and when that chest cannot be opened, the title.
    void Close();

    // The carousel's models, from the character pools (the entry animation's event).
    void SpawnCharacters();
    // The same from the princess's offer page, spotlighting the princess.
    void SpawnSelvaPrincessCharacters();
    void SpawnIronTaviCharacters();
    // The entry animation ended: the island's own character steps aside and input starts.
    void TransitionedIn();
    // Places the models for the move's progress (0: where they stood, 1: where they go).
    void UpdateCharacters(float progress);

    // The rider is owned: a base rider with its island, any other by itself.
    static bool IsCharacterOwned(eCharacter character);
    // The rider is sold in the store (its template has a store id stem).
    static bool IsCharacterPremium(eCharacter character);
    // The gem price of a locked rider: its island's price for a base rider, 1000 for the
    // variants, 0 for a rider not sold for gems.
    static int GetUnlockPrice(eCharacter character);
    // What the rider in the spotlight is to the player.
    eOffer SpotlightOffer() const;

private:
    void Initialise();
    bool SpawnCarousel();
    void ReturnCarousel();
    void RefreshSpotlight();
    void NewFidgetTimer();
    void FireOnSpotlight(int trigger);
    // Delivers what the store completed; true when any character pack was delivered.
    bool ResolveCharacterPurchases();
    bool IsActiveAndShown() const;

    bool m_bInitialised = false;
    bool m_bPlacementDirty = false;
    // The purchases whose pack could not be read, and the pack definitions they were tried on.
    std::vector<std::string> m_UndeliveredPurchases;
    int m_nUndeliveredPacksVersion = -1;
};
