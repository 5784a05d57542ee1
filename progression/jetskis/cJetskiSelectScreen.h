#pragma once
// The jetski select and upgrade page. Registers itself in Main when created. What the page's
// buttons asked for is kept in the counters.
#include "engine/objects/Component.h"

class cJetskiSelectScreen : public engine::Component {
public:
    int m_nSelectButtonPresses = 0;
    int m_nUpgradeButtonPresses = 0;
    int m_nLeftButtonPresses = 0;
    int m_nRightButtonPresses = 0;
    int m_nBuyButtonPresses = 0;
    int m_nCloseButtonPresses = 0;
    // The tutorial prompt showing (none, the upgrade button's or the new jetski's).
    bool m_bUpgradeFTUEShown = false;
    bool m_bSelectNewJetskiFTUEShown = false;

    void Awake() override;
    // Leaving the selection may bring an offer page, at most every five minutes and never over
    // the shop.
    void OnDisable() override;

    // The upgrade tutorial (only the upgrade button active, with its pointer).
    void ShowUpgradeFTUE() { m_bUpgradeFTUEShown = true; }
    // The select-new-jetski tutorial for the highlighted jetski.
    void ShowSelectNewJetskiFTUE() { m_bSelectNewJetskiFTUEShown = true; }

    // Equips the highlighted jetski, ends the select and upgrade tutorial pointers, saves and
    // returns to the title state.
    void SelectButtonPressed();
    // Levels the highlighted jetski up for coins (not-enough-coins popup with retry).
    void UpgradeButtonPressed();
    // Scroll the jetski list one item left or right (clamped to the list).
    void LeftButtonPressed();
    void RightButtonPressed();
    // Buys a premium jetski with gems through the shop.
    void BuyButtonPressed();
    // Clears the viewed list and hides the jetski select page.
    void CloseButtonPressed();
};
