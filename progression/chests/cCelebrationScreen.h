#pragma once
// The chest-opening page and the contents roll. Registers itself in Main when created.
//
// OpenChest opens the chest of the slot the metagame manager recorded: it rolls the coins and
// gems in the definition's ranges and draws the jetski cards, grants everything at once and has
// the metagame manager consume the slot (which saves). The draw favours the owned jetskis,
// brings in a new jetski every so many cards, never fills a jetski past its top level and
// keeps the one or two leading jetskis from drawing further ahead. It runs whether or not the
// page is shown (the game opens a waiting leaderboard chest at start-up without it); the page's
// presentation steps run only while the page is shown.
#include <bitset>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/eChestSource.h"
#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"

class cCelebrationScreen : public engine::Component {
public:
    using eJetski = Enums::eJetski;
    using eChestType = Enums::eChestType;
    using eChestSlot = Enums::eChestSlot;
    using eChestSource = Enums::eChestSource;
    static constexpr int JETSKI_COUNT = static_cast<int>(eJetski::COUNT);

    // Set once the new-jetski card index was seeded on this device (a save wipe keeps it).
    static constexpr const char* PREFS_KEY_NEW_JETSKI_INDEX = "prefs_key_new_jetski_index";

    // The cards of one jetski that a chest granted, for the card pop-ups.
    struct sJetskiCard {
        eJetski type = eJetski::NOT_SET;
        bool isNew = false;  // not owned before this chest
        int amount = 0;
        bool operator==(const sJetskiCard&) const = default;
    };
    struct cPopup {
        int m_Amount = 0;
    };
    // What one opening granted; raised with OnChestOpened once the chest was consumed.
    struct sOpenedChest {
        eChestSlot slot = eChestSlot::NOT_AVAILABLE;
        eChestType type = eChestType::NOT_SET;
        eChestSource source = eChestSource::NOT_SET;
        int coins = 0;
        int gems = 0;
        std::vector<sJetskiCard> cards;  // in the order they were granted
    };
    static engine::Event<const sOpenedChest&> OnChestOpened;

    // The working lists of one opening.
    std::vector<eJetski> m_JetskiCardsDrawn;   // the cards to grant; NOT_SET: no card
    std::vector<eJetski> m_JetskiVariations;   // the distinct jetskis already in this chest
    std::vector<eJetski> m_PotentialRewards;   // the candidates of the current draw step
    std::bitset<JETSKI_COUNT> m_ForbiddenJetski;  // may not receive random cards from this chest
    std::vector<sJetskiCard> m_JetskiCardsAwarded;
    // The card total at which a jetski is full: 1 + the cards of levels 0 to 6 (computed at the
    // first opening).
    int m_CardsForMaxJetskiLevel = 0;
    cPopup m_GoldPopup, m_GemPopup;

    void Awake() override;
    // Opens the chest of the recorded slot. A slot of -1, an empty slot or a type without a
    // definition is logged, and nothing is granted or consumed.
    void OpenChest();

    // The cards between new jetskis in the unlock group that comes next: the highest group of
    // the owned jetskis, or the one after it once no unowned jetski is left in it (clamped to the
    // catalogue's list; the tuning's m_NewJetskiAfterCards, logged, when the list is empty).
    int GetNumberOfCardsForNewJetski() const;
    // The jetski's cards, those it spent on its levels, those already drawn for it and one more
    // reach m_CardsForMaxJetskiLevel.
    bool ReachedMaxCardsLimit(eJetski jetski) const;
    // Draws n cards into m_JetskiCardsDrawn.
    void DrawJetskiCards(int n);
    // The analytics name of a source: "not set", "buy" (also SKIP), "timeout", "free", "race".
    static const char* ChestSourceToString(eChestSource source);

private:
    bool PageShown() const;
    // The owned jetskis that lead the collection, unless the rule would hold back too many.
    void FindForbiddenJetskis();
    bool IsOwned(eJetski jetski) const;
    void SendChestRewardEvent(const char* currency, int change, int balance, eChestSource source) const;
    void Grant(eJetski jetski, eChestType chest);

    // The page's presentation steps (tutorial and state, the model, the pop-up texts, the
    // previous jetski model, the presentation, the canvases' sorting): not built, no effect.
    void SetUpPage() {}
    void ShowChestModel(eChestType) {}
    void SetUpPopups() {}
    void ReleaseJetskiModel() {}
    void StartPresentation() {}
    void SortCanvases() {}
};
