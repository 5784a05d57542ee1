// The islands in the game scene: the title switching left and right with its camera clips, the
// character's side and the transition page's colour, the way back to an owned island, the island's
// look, random owned islands, the locked-island page and an island bought for gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/ui/cPopupManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/device/RenderSettings.h"
#include "engine/rendering/CurvedWorldController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacter.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cLockedIslandScreen.h"
#include "progression/title/cTitleScreen.h"
#include "progression/title/cTitleTransitionScreen.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eIsland;

class Islands : public GameSceneFixture {
protected:
    static cIslandManager& Manager() { return *Main::IslandManager; }
    // A returning player whose title island is `title`, owning the islands in `owned`.
    void BootOn(eIsland title, std::set<int> owned = {0, 1, 2, 3, 4}) {
        // Both values are captured by copy. Veteran fills the record first and the lines after it
        // override it. Ownership is written for each island, so those absent from the set are
        // locked whatever the veteran record held. Title island and race island are set to the
        // same one.
        BootSettled([title, owned](Record& r) {
            Veteran(r);
            for (int i = 0; i < cIslandManager::kIslands; ++i) r.SetIslandOwned(owned.contains(i), static_cast<eIsland>(i));
            r.SetTitleIslandSelected(title);
            r.SetIslandSelected(title);
        });
    }
    static cCameraAnimations& TitleCamera() {
        // Adds the component when the camera has none, so that a switch has something to play its
        // clip on. Call it before the switch, then read m_LastPlayed.
        if (!Main::Camera->m_TitleCameraAnimation)
            Main::Camera->m_TitleCameraAnimation = Main::Camera->gameObject().AddComponent<cCameraAnimations>();
        return *Main::Camera->m_TitleCameraAnimation;
    }
    // NONE when no island is shown, so a comparison fails with a readable value instead of
    // following a null pointer.
    static eIsland Shown() {
        const cIsland* island = cIslandManager::ShownIsland();
        return island ? island->m_IslandType : eIsland::NONE;
    }
};

// ---------------------------------------------------------------- title switching

struct SwitchCase {
    const char* name;
    eIsland from;
    // True moves to the next island, false to the previous one.
    bool next;
    eIsland to;
    const char* clip;
    bool fromLeft;
};
// Lets GoogleTest print the case by name in its messages instead of dumping the bytes of the
// struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
class TitleSwitch : public Islands, public ::testing::WithParamInterface<SwitchCase> {};

// A switch has two steps. The Move call just notes the target; TransitionTitleScreenIsland then
// carries it out, plays the camera clip, stores the new title island and clears the target.
TEST_P(TitleSwitch, GoesToTheNeighbourWithItsClipAndSide) {
    const SwitchCase c = GetParam();
    BootOn(c.from);
    ASSERT_EQ(Shown(), c.from);
    // Fetched before the switch, so the component exists when the clip is played.
    cCameraAnimations& camera = TitleCamera();
    testing_support::AudioFeed audio;
    if (c.next)
        Manager().MoveToNextTitleScreenIsland();
    else
        Manager().MoveToPreviousTitleScreenIsland();
    EXPECT_EQ(Manager().m_TransitioningToTitleScreenIsland, static_cast<int>(c.to));
    Manager().TransitionTitleScreenIsland();
    EXPECT_EQ(camera.m_LastPlayed, c.clip);
    EXPECT_EQ(Player().TitleIslandSelected(), c.to);
    EXPECT_EQ(Shown(), c.to);
    EXPECT_EQ(Manager().m_bCharacterAppearsFromLeft, c.fromLeft);
    // -1 means that no target is set, the state in which another transition would be refused.
    EXPECT_EQ(Manager().m_TransitioningToTitleScreenIsland, -1);
    // The sound is counted after two more frames, and a switch must give exactly one.
    RunFrames(2);
    EXPECT_EQ(audio.Count(cAudioManager::ISLAND_CHANGE), 1);
}
// The first two cases cover the wrap at the ends: next from TAVI (4) is RUKO (0), previous from
// RUKO is TAVI. Going on plays the right clip with the character from the left, going back the
// left clip with the character from the right.
INSTANTIATE_TEST_SUITE_P(
    Islands, TitleSwitch,
    ::testing::Values(SwitchCase{"TaviToRuko", eIsland::TAVI, true, eIsland::RUKO, "TitleTransitionRightIn", true},
                      SwitchCase{"RukoToTavi", eIsland::RUKO, false, eIsland::TAVI, "TitleTransitionLeftIn", false},
                      SwitchCase{"Up", eIsland::SELVA, true, eIsland::BORUN, "TitleTransitionRightIn", true},
                      SwitchCase{"Down", eIsland::PIMLO, false, eIsland::BORUN, "TitleTransitionLeftIn", false}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(Islands, ASwitchWithoutATargetIsRefused) {
    BootOn(eIsland::SELVA);
    testing_support::LogCapture log;
    // No Move call came first, so there is no target. The refusal is one error line and the title
    // island stays SELVA.
    Manager().TransitionTitleScreenIsland();
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{"TransitioningTo island has not been set"});
    EXPECT_EQ(Player().TitleIslandSelected(), eIsland::SELVA);
}

struct BackCase {
    const char* name;
    eIsland title;
    std::set<int> owned;
    // The island's index as the manager stores it, so 2 is BORUN.
    int target;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
class BackToOwned : public Islands, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackToOwned, TargetsTheNearestOwnedIslandAtOrBelowTheTitleIsland) {
    const BackCase c = GetParam();
    BootOn(c.title, c.owned);
    // Sets the target without carrying out the switch, which is why the target is still there to
    // be read.
    Manager().MoveToPreviousUnlockedIsland();
    EXPECT_EQ(Manager().m_TransitioningToTitleScreenIsland, c.target);
}
// The search goes down from the title island, itself included. From TAVI (4) with 0, 1 and 2 owned
// it passes 4 and 3 and stops at 2; BORUN (2), being owned, is its own target. With nothing owned
// it ends at 0, RUKO.
INSTANTIATE_TEST_SUITE_P(Islands, BackToOwned,
                         ::testing::Values(BackCase{"TaviWithThreeOwned", eIsland::TAVI, {0, 1, 2}, 2},
                                           BackCase{"OwnedIsItsOwnTarget", eIsland::BORUN, {0, 2}, 2},
                                           BackCase{"SkipsALockedOne", eIsland::PIMLO, {0, 1}, 1},
                                           BackCase{"NoneOwned", eIsland::SELVA, {}, 0}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(Islands, TheTransitionPageTakesTheColourOfTheIslandLeft) {
    // RUKO is the one owned island, so its neighbour SELVA is locked and both colours can be seen
    // in one step there and back.
    BootOn(eIsland::RUKO, {0});
    cTitleTransitionScreen& forward = *Main::TitleTransitionScreen;
    cTitleTransitionScreen& reverse = *Main::TitleTransitionReverseScreen;
    Manager().MoveToNextTitleScreenIsland();
    ASSERT_NE(reverse.TransitionImage(), nullptr);
    // Moving on colours the reverse page, moving back the forward page. The colour depends on
    // whether the island being left is owned: here RUKO is.
    EXPECT_EQ(reverse.TransitionImage()->color(), reverse.m_ImageColorFromUnlockedIsland);
    // The switch has to be carried out, as the next move takes its colour from the island then on
    // the title.
    Manager().TransitionTitleScreenIsland();  // to the locked SELVA
    Manager().MoveToPreviousTitleScreenIsland();
    ASSERT_NE(forward.TransitionImage(), nullptr);
    EXPECT_EQ(forward.TransitionImage()->color(), forward.m_ImageColorFromLockedIsland);
}

// ---------------------------------------------------------------- the look

TEST_F(Islands, TheSceneHasOneLookAndOneObjectForEveryIsland) {
    BootOn(eIsland::RUKO);
    for (int i = 0; i < cIslandManager::kIslands; ++i) {
        const auto island = static_cast<eIsland>(i);
        SCOPED_TRACE(engine::EnumToString(island));
        // Exactly one entry per island: with none the look could not be applied, and with two the
        // result would depend on their order.
        EXPECT_EQ(std::count_if(Manager().m_IslandSettings.begin(), Manager().m_IslandSettings.end(),
                                [island](const cIslandManager::sIslandSettings& s) { return s.m_Island == island; }),
                  1);
        // The instances are indexed by the enum's value, so object i must be of type i.
        const cIsland* object = Manager().m_IslandInstances[static_cast<std::size_t>(i)].get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_IslandType, island);
        EXPECT_EQ(object->gameObject().activeSelf(), island == eIsland::RUKO) << "one island shown at a time";
    }
}

TEST_F(Islands, TheRaceIslandsLookIsApplied) {
    BootOn(eIsland::BORUN);
    // Follows the island selected for the race, which BootOn set to BORUN along with the title.
    Manager().UpdateSettings();
    const cIslandManager::sIslandSettings& look = Manager().m_CurrentIslandSettings;
    ASSERT_EQ(look.m_Island, eIsland::BORUN);
    EXPECT_EQ(engine::RenderSettings::fogColor(), look.m_FogColor);
    const engine::MeshRenderer* skybox = Main::Camera->m_Skybox.get();
    ASSERT_NE(skybox, nullptr);
    ASSERT_NE(skybox->sharedMaterial(), nullptr);
    EXPECT_EQ(skybox->sharedMaterial()->name(), "Skybox_Borun");
    const engine::CurvedWorldController* curve = Main::Camera->m_ArcworldController->GetComponent<engine::CurvedWorldController>();
    ASSERT_NE(curve, nullptr);
    // One component of each vector stands for the whole: x of the bend, y of the bias.
    EXPECT_EQ(curve->m_Bend.x, look.m_CurveWorldBendSize.x);
    EXPECT_EQ(curve->m_Bias.y, look.m_CurveWorldBias.y);

    // An island the scene has no look for: logged, the look stays.
    Manager().m_IslandSettings.erase(Manager().m_IslandSettings.begin());  // RUKO's
    Player().SetIslandSelected(eIsland::RUKO);
    testing_support::LogCapture log;
    Manager().UpdateSettings();
    EXPECT_TRUE(log.Contains("Failed to find Island Settings for RUKO. Please add this island to the IslandManager"));
    // A failed lookup leaves the current look untouched, so BORUN's stays in place although RUKO
    // is selected.
    EXPECT_EQ(Manager().m_CurrentIslandSettings.m_Island, eIsland::BORUN);
}

TEST_F(Islands, ARandomOwnedIslandIsOneOfTheOwned) {
    BootOn(eIsland::RUKO, {0});
    // With one island owned there is no choice, so each of the twenty draws must give RUKO.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Manager().GetRandomUnlockedIsland(), eIsland::RUKO);
    for (int i = 0; i < cIslandManager::kIslands; ++i) Player().SetIslandOwned(i == 1 || i == 3, static_cast<eIsland>(i));
    std::set<eIsland> drawn;
    // Forty draws make it all but certain that both islands turn up. The set comparison also fails
    // if a locked island is drawn.
    for (int i = 0; i < 40; ++i) drawn.insert(Manager().GetRandomUnlockedIsland());
    EXPECT_EQ(drawn, (std::set<eIsland>{eIsland::SELVA, eIsland::PIMLO}));
    for (int i = 0; i < cIslandManager::kIslands; ++i) Player().SetIslandOwned(false, static_cast<eIsland>(i));
    // With nothing owned the result falls back to RUKO rather than to no island.
    EXPECT_EQ(Manager().GetRandomUnlockedIsland(), eIsland::RUKO);
}

// ---------------------------------------------------------------- the locked island

TEST_F(Islands, ALockedIslandShowsItsPageWithTheHintAndThePrice) {
    // Set before the boot, so the page's texts are made in a known language.
    ASSERT_TRUE(engine::Localisation::SetLanguage("en"));
    BootOn(eIsland::RUKO, {0});
    Manager().MoveToNextTitleScreenIsland();
    Manager().TransitionTitleScreenIsland();
    // One second of frames, enough for the locked page to take the title page's place.
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    ASSERT_TRUE(UI().IsPageActive(cPage::LOCKED_ENVIRONMENT_SCREEN));
    cLockedIslandScreen& locked = *Main::LockedIslandScreen;
    EXPECT_EQ(locked.m_IslandName.get()->text(), Manager().GetIslandName(eIsland::SELVA, true));
    // The hint is searched for RUKO's name, the island before SELVA. The rest of the sentence is
    // left free, so a change of wording doesn't break the test.
    EXPECT_NE(locked.m_Unlock.get()->text().find(Manager().GetIslandName(eIsland::RUKO, false)), std::string::npos)
        << locked.m_Unlock.get()->text();
    // Prices and screenshots are indexed by island, so 1 is SELVA. The expected value comes from
    // the tuning data and follows a change of price.
    EXPECT_EQ(locked.m_Price.get()->text(), std::to_string(cTweakablesManager::RegisteredOrDefaults().m_IslandBuyPrices[1]));
    EXPECT_EQ(locked.m_Screenshot.get()->sprite(), locked.m_Screenshots[1]);
    EXPECT_EQ(locked.UnlockHint(0), "") << "no island before the first";

    // The back key: not taken while a page moves, else back to the owned RUKO.
    UI().ShowPage(cPage::TITLE_TRANSITION_SCREEN);
    // The refusal is returned as false, so the key press counts as not handled while pages move.
    EXPECT_FALSE(locked.BackButtonPressed());
    // Two seconds let the transition end; the assertion makes sure of it, since the next press
    // would be refused too if pages still moved.
    RunFrames(120);
    ASSERT_FALSE(UI().IsTransitioning());
    EXPECT_TRUE(locked.BackButtonPressed());
    // Going back sets target 0, RUKO, the nearest owned island below SELVA.
    EXPECT_EQ(Manager().m_TransitioningToTitleScreenIsland, 0);
}

TEST_F(Islands, AnIslandBoughtForGemsIsRevealedWithItsJetskiFirst) {
    BootOn(eIsland::RUKO, {0});
    Manager().MoveToNextTitleScreenIsland();
    Manager().TransitionTitleScreenIsland();
    RunFrames(60);
    const int price = cTweakablesManager::RegisteredOrDefaults().m_IslandBuyPrices[1];
    ASSERT_TRUE(UI().IsPageActive(cPage::LOCKED_ENVIRONMENT_SCREEN));
    // Short of gems: the gem popup (offline: the page that asks for a connection), nothing bought.
    Player().SetGems(price - 1);
    ASSERT_TRUE(PressWhenShown(cPage::LOCKED_ENVIRONMENT_SCREEN, cButton::BUY_ISLAND));
    RunFrames(30);
    EXPECT_TRUE(UI().IsPageActive(cPage::INTERNET_CONNECTION_SCREEN));
    EXPECT_FALSE(Player().GetIslandOwned(eIsland::SELVA));
    EXPECT_EQ(Player().Gems(), price - 1);
    // The page is removed and the frames let the screens settle before the purchase is tried
    // again.
    UI().ForceHidePage(cPage::INTERNET_CONNECTION_SCREEN);
    RunFrames(60);

    Player().SetGems(price);
    // Emptied right before the purchase, so events from the boot or the refused try don't count.
    FakeMakerSdk::ClearJournal();
    Manager().TryPurchaseIsland();
    // The player holds exactly the price, so the balance ends at 0: having just enough is enough.
    EXPECT_EQ(Player().Gems(), 0);
    EXPECT_TRUE(Player().GetIslandOwned(eIsland::SELVA));
    // The purchase also marks the unlock as shown and gives the island's own character.
    EXPECT_TRUE(Player().GetIslandUnlockShown(eIsland::SELVA));
    EXPECT_TRUE(Player().GetCharacterOwned(Enums::eCharacter::SELVA));
    EXPECT_TRUE(FakeMakerSdk::Events().empty()) << "no analytics event";
    // The same object is checked before and after the reveal, so the character must join the
    // island already shown.
    const cIsland* island = cIslandManager::ShownIsland();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->m_IslandType, eIsland::SELVA);
    EXPECT_FALSE(island->m_Character) << "the character waits for the reveal";
    EXPECT_TRUE(island->m_Jetski);
    // Four seconds of frames let the reveal play through. By then its page is closed and the
    // character stands on the island.
    RunFrames(240);
    EXPECT_TRUE(island->m_Character) << "the reveal brought the character in";
    EXPECT_FALSE(UI().IsPageActive(cPage::ENVIRONMENT_UNLOCK_SCREEN));
}

}  // namespace
