// A whole race in the game scene with the HUD sampled every second: the place label, the coin
// counter and the power-up slots always say what the race says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ui/cTextUpdater.h"
#include "core/utilities/cGlobalData.h"
#include "engine/ui/Text.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/hud/cPickupManager.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

using namespace race_scene;
using Enums::ePowerups;
using eIconStates = cGameplayScreen::eIconStates;

class RaceHudScriptedRace : public RaceSceneFixture {};

TEST_F(RaceHudScriptedRace, EverySecondTheHudShowsThePlacesCoinsAndPowerupsOfTheRace) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    cGameplayScreen& hud = *Main::GameplayScreen;
    // The human drives straight on: invincible, so no hazard on its lane ends its race first.
    cPlayerController& human = Human();
    human.m_bPerpetualInvincibility = true;
    engine::Transform* counter = hud.transform().Find("Frame/Top/Left/Coin Counter");
    ASSERT_NE(counter, nullptr);
    cTextUpdater* coinText = counter->gameObject().GetComponent<cTextUpdater>();
    engine::ui::Text* coinLabel = counter->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_TRUE(coinText && coinLabel);

    std::set<int> placesSeen;
    int samples = 0;
    for (int second = 0; second < 90 && !human.m_bCrossedFinishLine; ++second) {
        RunSeconds(1);
        if (human.m_bCrossedFinishLine || !Race().IsRacing()) break;
        ++samples;
        SCOPED_TRACE("second " + std::to_string(second + 1));
        // Places: the label of the human's place in the running order, and only that one.
        const int place = Race().GetCurrentPosition(eAIPlayers::NOT_SET);
        placesSeen.insert(place);
        EXPECT_EQ(hud.m_nPositionShown, place);
        const char* labels[] = {"Frame/Places/Position1st", "Frame/Places/Position2nd", "Frame/Places/Position3rd"};
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(hud.transform().Find(labels[p - 1])->gameObject().activeSelf(), p == place) << p;
        // Coins: the race's coins less those still flying to the counter.
        const int inAir = Main::PickupManager->GetPickupAmount(cPickupManager::ePickupType::COINS);
        EXPECT_GE(inAir, 0);
        coinText->RefreshText();
        EXPECT_EQ(coinLabel->text(), cGlobalData::FormatNumberN0(Race().Coins() - inAir));
        // Power-ups: each one the racer carries has a slot that is not leaving; a slot that is
        // not leaving shows a power-up the racer carries.
        for (ePowerups p : {ePowerups::SUBMARINE, ePowerups::GLIDER, ePowerups::MAGNET, ePowerups::DOUBLE_COINS}) {
            const cGameplayScreen::cPowerupUIIcon* slot = hud.SlotShowing(p);
            const bool staying = slot && slot->m_IconState != eIconStates::TRANS_OUT;
            EXPECT_EQ(staying, human.IsPowerupActive(p)) << Enums::Bits(p);
        }
        // The player's marker follows the race's progress.
        const auto* marker = hud.transform().Find("Frame/MiniMap/IconPlayer")->gameObject().GetComponent<engine::ui::RectTransform>();
        EXPECT_FLOAT_EQ(marker->anchoredPosition().y, cGameplayScreen::MarkerY(Race().m_fPlayer_RacePercentage));
    }
    EXPECT_TRUE(human.m_bCrossedFinishLine);
    EXPECT_GE(samples, 20);
    EXPECT_FALSE(placesSeen.empty());
    // Once every icon has landed the counter shows all the race's coins.
    for (int f = 0; f < 600 && Main::PickupManager->GetPickupAmount(cPickupManager::ePickupType::COINS) > 0; ++f) RunFrames(1);
    EXPECT_EQ(Main::PickupManager->GetPickupAmount(cPickupManager::ePickupType::COINS), 0);
}

}  // namespace
