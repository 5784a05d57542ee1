#pragma once
// The definition of one chest type: how long it takes to unlock in SLOT_MAIN and what skipping
// that costs, the coin and gem ranges it pays out, how many jetski cards it draws, its icon and
// model, and a fixed list of jetski cards (the pack and coupon chests hand these out instead of
// drawn cards).
//
// Data assets: one file per type, "Chests/<TYPE>" (assets/Chests/WOODEN.json …
// LOGIN_SUMMER_GIFT.json), read and checked by LoadAll(). A missing or invalid file is logged
// with its file and field, and that type runs on the copy built into the game. At run time the
// remote chest-loot table overwrites the values UpdateData names, and features fill a chest
// before opening it (the setters); neither is saved.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"

class cChestData {
public:
    static constexpr const char* RESOURCE_FOLDER = "Chests";
    // The types that have a definition, in order: WOODEN to LOGIN_SUMMER_GIFT.
    static constexpr Enums::eChestType FIRST_TYPE = Enums::eChestType::WOODEN;
    static constexpr int TYPE_COUNT = static_cast<int>(Enums::eChestType::COUNT) - static_cast<int>(FIRST_TYPE);

    Enums::eChestType m_Type = Enums::eChestType::NOT_SET;
    float m_TimeToOpenInSeconds = 60;
    int m_GemsToSkip = 100;
    // Inclusive ranges.
    int m_CoinsMinAmount = 0;
    int m_CoinsMaxAmount = 0;
    int m_GemsMinAmount = 0;
    int m_GemsMaxAmount = 0;
    int m_CardsAmount = 0;
    // The icon's sprite and the model's template (resource paths).
    std::string m_ChestSprite;
    std::string m_ChestObject;
    // The fixed cards, one entry per card.
    std::vector<Enums::eJetski> m_JetskiCards;
    // GIFT only: the jetski of a gift code's cards, set with the amounts when the gift is read
    // (NOT_SET: the cards are drawn as usual).
    Enums::eJetski m_GiftJetski = Enums::eJetski::NOT_SET;

    cChestData() = default;
    explicit cChestData(Enums::eChestType type) : m_Type(type) {}

    // Takes the values of the remote chest-loot row named after the chest type; without a
    // registered remote configuration or such a row nothing changes.
    void UpdateData();
    // A uniform whole number from the minimum to the maximum, both included (the minimum when
    // the maximum lies below it).
    int GetRandomCoinsReward() const;
    int GetRandomGemsReward() const;
    int GetNumberOfCards() const { return m_CardsAmount; }
    const std::vector<Enums::eJetski>& GetJetskiCards() const { return m_JetskiCards; }
    const std::string& GetIconSprite() const { return m_ChestSprite; }
    const std::string& GetChestObject() const { return m_ChestObject; }

    // Clears the fixed card list and zeroes the coin and gem ranges.
    void Reset();
    // Add to both ends of the coin or gem range.
    void AddCoinsAmount(int amount);
    void AddGemsAmount(int amount);
    // One fixed amount: minimum = maximum = amount.
    void SetCoinsAmount(int amount);
    void SetGemsAmount(int amount);
    // Appends `count` fixed cards of the jetski (nothing for a count below 1).
    void AddJetskiCards(Enums::eJetski jetski, int count);

    // --- content ---
    // "Chests/<TYPE>".
    static std::string ResourcePath(Enums::eChestType type);
    // Whether chests of the type wait in SLOT_MAIN (race wins, the tutorial chest, upgrades), so
    // need a time to open.
    static bool EntersMainSlot(Enums::eChestType type);
    // Every definition, WOODEN to LOGIN_SUMMER_GIFT, each from its file in the folder, or the
    // built-in copy of that type when its file is missing or invalid (logged).
    static std::vector<cChestData> LoadAll();
    // The definitions as they were built into the game, in the same order.
    static const std::vector<cChestData>& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    // Ranges ordered and not negative, no negative card count or skip price, a time to open
    // above 0 for a type that enters SLOT_MAIN, a model template, and fixed cards of catalogue
    // jetskis.
    void Validate(cContentReader& reader) const;
};
