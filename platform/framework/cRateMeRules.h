#pragma once
// Whether the rate-me prompt may be shown now: the chest tutorial step done, the SDK's back-end
// configuration ready, and the houses and props of the owned islands upgraded far enough for the
// showing it would be (6 levels in total before the first, 11 before the second, from the tuning
// table; never a third). No state.
namespace Brakken {

class cRateMeRules {
public:
    bool PassRulesForFirstRequest() const;
    // Each answers PassRulesForFirstRequest.
    bool PassRulesForNewVersionRequest() const { return PassRulesForFirstRequest(); }
    bool PassRulesForReRequest() const { return PassRulesForFirstRequest(); }
    bool HasPassedRulesForFirstRequest() const { return PassRulesForFirstRequest(); }
    bool HasPassedRulesForReRequest() const { return PassRulesForFirstRequest(); }
    bool HasPassedRulesForNewVersionRequest() const { return PassRulesForFirstRequest(); }
    void SetupRules() {}
    void OnVersionUpgraded() {}

    // The sum over the owned islands 0 to 4 of the house and the props upgrade level.
    static int CountHouseUpgrades();
};

}  // namespace Brakken
