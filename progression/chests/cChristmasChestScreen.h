#pragma once
// The Christmas jigsaw chest page (CHRISTMAS_CHEST_SCREEN): four chests, A to D, that open with 1,
// 2, 3 and 4 of the day's jigsaw pieces (the racer picks them up in races and stores them under
// "saveJigsawAKey" … "saveJigsawDKey"). Each chest is taken once a day; pieces and taken chests
// are cleared every day at 05:00 local time. The chests pay the coins or gems of the Double Day
// activity's award rows 0 to 3 (their built-in or remote contents without them) and no cards.
// The title's Christmas button shows a badge while a chest can be taken.
//
// On the page's content (assets/Pages/ChristmasChestPage.json, written by
// tools/make_character_pages.py), so it is enabled exactly while the page is shown; it registers in
// Main when its page is created. All its state is in the preference store.
#include <array>
#include <string>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cChristmasChestScreen : public engine::Component, public IAwake {
public:
    static constexpr int CHEST_COUNT = 4;
    static constexpr const char* saveGotRewardAKey = "saveGotRewardAKey";
    static constexpr const char* saveGotRewardBKey = "saveGotRewardBKey";
    static constexpr const char* saveGotRewardCKey = "saveGotRewardCKey";
    static constexpr const char* saveGotRewardDKey = "saveGotRewardDKey";
    // When the pieces and taken chests were last cleared: an ISO 8601 local time.
    static constexpr const char* saveHasRefreshedTimeOneDayKey = "saveHasRefreshedTimeOneDayKey";
    // The hour the day's pieces and chests are cleared.
    static constexpr int RESET_HOUR = 5;
    static constexpr const char* TAKEN_TEXT = "已领取";
    // The key of each piece and of each taken chest, A to D.
    static const std::array<const char*, CHEST_COUNT> kPieceKeys;
    static const std::array<const char*, CHEST_COUNT> kTakenKeys;

    // --- authored on the page: the piece images and each chest's text, image and button, A to D ---
    std::array<engine::ui::ObjectLink<engine::GameObject>, CHEST_COUNT> m_JigsawImg;
    std::array<engine::ui::ObjectLink<engine::ui::Text>, CHEST_COUNT> m_ChestText;
    std::array<engine::ui::ObjectLink<engine::ui::Image>, CHEST_COUNT> m_ChestImage;
    std::array<engine::ui::ObjectLink<engine::GameObject>, CHEST_COUNT> m_ChestButton;

    // --- read from the preferences when shown ---
    std::array<int, CHEST_COUNT> getJigsawType{};  // a piece of that kind was collected today when above 0
    std::array<int, CHEST_COUNT> gotReward{};      // the chest was taken today when above 0
    int gotJigsawSum = 0;
    // The chest images' colour when they can be taken (a chest that cannot is grey).
    engine::Color originalColor{1, 1, 1, 1};
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};

    static void DeclareFields(engine::FieldTable<cChristmasChestScreen>& f);
    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;

    // Runs the daily reset and answers whether some chest is not taken and has its pieces.
    bool IsAnyChestCanGet();
    // Shows the title's Christmas badge ("Button_Sprite/CTA_Sprite" of its Christmas button)
    // exactly when a chest can be taken.
    void RefreshTitleBadge();
    // Clears the eight piece and taken keys.
    static void ResetJigsawData();
    // The daily reset: the keys are cleared when the day of (now - 5 h) differs from the day of
    // (last reset - 5 h), the clock set back included, or when the last reset cannot be read;
    // nothing is stored yet: now is stored and nothing cleared.
    static void RefreshDay();
    // Takes chest 0..3 (A..D) when it is not taken and its pieces are there: marks it taken,
    // hides the page, sets the game state field to CHRISTMAS_SCREEN and opens the chest from
    // SLOT_CHRISTMAS; false (and nothing changes) otherwise. The opening page returns here.
    bool TakeChest(int chest);
    // Fills the four chest definitions from the Double Day award rows 0 to 3 ("Coins" the coins,
    // "Diamonds" the gems, no cards); fewer rows change nothing; a read that throws is logged and
    // the definitions stay as they were.
    static void FillChestDefinitions();

private:
    void Initialise();
    void ReadPreferences();
    void ShowChest(int chest, bool taken, bool canTake);
    static bool CanTake(int chest, int pieces, int taken);

    bool m_bInitialised = false;
};
