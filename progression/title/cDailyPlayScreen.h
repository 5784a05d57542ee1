#pragma once
// The daily bonus page (DAILY_BONUS_SCREEN): pays the day's coins or gems with the collect
// animation, or shows the day's chest, which the OK button hands to the chest-opening page; and
// counts down to the next local midnight, when the next day's reward is due.
//
// On the page's content (assets/Pages/DailyBonusPage.json); stores itself in the daily-play
// manager when its page is created.
#include <array>
#include <string>

#include "core/ui/IAwake.h"
#include "core/utilities/sTimer.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cDailyPlayScreen : public engine::Component, public IAwake {
public:
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    using TextLink = engine::ui::ObjectLink<engine::ui::Text>;

    GameObjectLink m_CoinsHolder, m_GemsHolder;
    // The chests of day indices 1, 3 and 6.
    std::array<GameObjectLink, 3> m_ChestHolder;
    TextLink m_CoinsBonusAmountText, m_GemsBonusAmountText, m_TimerText;
    // The sprites the day tiles show for coins and gems.
    std::string m_CoinsSprite, m_GemSprite;
    engine::ui::ObjectLink<engine::Animation> m_CollectAnimation;

    sTimer m_Timer;
    // The coin and gem counters show the balance after the animated currency arrived.
    bool m_bCurrencyRefreshed = true;
    // Seconds the collect animation still runs.
    float m_fCollectionTimer = 0.0f;
    // The day's currency was paid (a chest day waits for the OK button).
    bool m_bRewardCollected = false;

    static void DeclareFields(engine::FieldTable<cDailyPlayScreen>& f);

    void Awake() override { Initialise(); }
    void OnAwake() override { Initialise(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The page has come in: pays a currency day (the day advances) or shows the chest of a chest
    // day (booked by the OK button); does nothing while a collection runs.
    void StartCollectAnimation();
    // Seconds from now to the next local midnight.
    static double GetTimeLeft();
    // The countdown text: "UI/NextBonus" with the time left as hh:mm:ss, every space removed.
    static std::string CountdownText(double seconds);
    // The localised term with its "{0}" filled by the value.
    static std::string FormatTerm(std::string_view term, const std::string& value);

private:
    void Initialise();
    bool m_bInitialised = false;
};
