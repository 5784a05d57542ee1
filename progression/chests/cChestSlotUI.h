#pragma once
// One chest slot of the chests page: the main slot (SLOT_MAIN, the chest unlocking on its
// countdown) or a waiting slot (SLOT_1 to SLOT_3). Refresh shows the chest's icon and, by the
// slot's state, its open button, its buy-for-gems button with the skip price, its skip-for-free
// button and its timer. At creation the open button is bound to OpenButtonPressed and the buy and
// skip-for-free buttons to BuyForGemsButtonPressed. Its widgets are paths below its object
// (assets/Pages/ChestsPage.json); the chests page refreshes it.
#include "core/Enums.h"
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cChestsScreen;

class cChestSlotUI : public engine::Component, public IAwake {
public:
    using eChestSlot = Enums::eChestSlot;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using ButtonLink = engine::ui::ObjectLink<engine::ui::Button>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;

    // What SetElementsActive showed last.
    struct sElements {
        bool empty = false, open = false, buy = false, skipForFree = false, timer = false;
        bool operator==(const sElements&) const = default;
    };

    engine::ui::ObjectLink<engine::ui::Image> m_ChestIcon, m_ChestEmptyIcon;
    ButtonLink m_OpenButton;
    eChestSlot m_ChestSlot = eChestSlot::SLOT_1;
    GameObjectLink m_TimerHolder;
    ButtonLink m_BuyForGemsButton, m_SkipForFreeButton;  // the skip-for-free button may be absent
    TextLink m_TimerText, m_BuyForGemsPriceText;
    GameObjectLink m_EmptySlotText;
    GameObjectLink m_OpenFTUEPointer, m_SkipFTUEPointer;

    static void DeclareFields(engine::FieldTable<cChestSlotUI>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override { Refresh(); }
    // The tutorial pointers go with the page.
    void OnDisable() override;

    bool IsMainSlot() const { return m_ChestSlot == eChestSlot::SLOT_MAIN; }
    // Brings the element up to date with the slot.
    void Refresh();
    // The main slot's countdown, each frame while it holds a chest: the time left and the price,
    // and the open button once the time is up. Texts change only when the shown second does.
    void UpdateMainChestTimer();
    // The gems that skip the slot's chest now (0 for an empty slot).
    int GetChestPrice() const;
    // ceil(timeLeft / timeToOpen × gemsToSkip) in single precision; 0 for a time to open of 0 or
    // less, and never negative.
    static int ChestPrice(float timeLeft, float timeToOpen, int gemsToSkip);
    // Shows or hides the empty look and the four elements; an object changes only when its state
    // differs.
    void SetElementsActive(bool bEmptySlot, bool bOpenButton, bool bBuyButton, bool bSkipForFreeButton, bool bTimerHolder);
    const sElements& Elements() const { return m_Elements; }

    // A waiting chest starts its countdown in the main slot; the main chest opens (TIMEOUT).
    void OpenButtonPressed();
    // Skips the chest for its price in gems (not enough gems offers them, and retries).
    void BuyForGemsButtonPressed();

private:
    void Initialise();
    cChestsScreen* ChestsScreen() const;
    // The seconds the price is computed from: the full time to open of a waiting chest, the main
    // chest's time left (its reduction taken off).
    float SecondsToSkip(Enums::eChestType type) const;
    void ShowPrice(int price);

    bool m_bInitialised = false;
    sElements m_Elements;
    bool m_bElementsSet = false;
    int m_nShownSeconds = -1;  // the main countdown's shown whole seconds
    int m_nShownPrice = -1;
};
