// The race-type pieces of the pages: the button with its countdown lights, the announcement page
// and the information page.
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "tests/race/CompletionFixture.h"
#include "race/types/cRaceTypeAnnouncementScreen.h"
#include "race/types/cRaceTypeButton.h"
#include "race/types/cRaceTypeCountdown.h"
#include "race/types/cRaceTypeScreen.h"

namespace race_scene {
namespace {

// Builds the race-type button and its countdown by hand from bare game objects, with no scene or
// page around them, and checks what they show for a given record. A test first writes the wins,
// the offered type and the races since the last special one to the record, then calls Refresh,
// which settles the button and the countdown together. The announcement and information screens
// are tried on objects of their own.
class RaceTypePages : public CompletionFixture {
protected:
    void SetUp() override {
        CompletionFixture::SetUp();
        cRaceType giant;
        giant.m_Type = eRaceTypes::GIANT;
        giant.m_Icon = "icon_giant";
        // The icon name added here is the one the button and the countdown are later expected to
        // show for GIANT.
        types->m_RaceTypes.push_back(giant);
        // A button with its icon, and the countdown beside it with three lights.
        engine::GameObject* holder = engine::GameObject::Create("RaceType");
        // Button and countdown are siblings, so one can be visible while the other is switched
        // off; a child would vanish with its parent.
        engine::GameObject* buttonObject = engine::GameObject::Create("Button", &holder->transform());
        engine::GameObject::Create("Icon", &buttonObject->transform())->AddComponent<engine::ui::Image>();
        engine::GameObject* countdownObject = engine::GameObject::Create("Countdown", &holder->transform());
        // Stays off until its icon, lights and component are all in place. The button component is
        // added last, when the countdown beside it already exists.
        countdownObject->SetActive(false);
        engine::GameObject::Create("Icon", &countdownObject->transform())->AddComponent<engine::ui::Image>();
        engine::GameObject* lights = engine::GameObject::Create("Lights", &countdownObject->transform());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* light = engine::GameObject::Create("Light", &lights->transform());
            engine::GameObject::Create("On", &light->transform());
            engine::GameObject::Create("Off", &light->transform());
        }
        countdown = countdownObject->AddComponent<cRaceTypeCountdown>();
        countdownObject->SetActive(true);
        button = buttonObject->AddComponent<cRaceTypeButton>();
    }
    // Reads the light's own switch, so the answer doesn't depend on whether the countdown above it
    // is active. The index must be below the number of lights.
    bool LightOn(int i) const { return countdown->m_Lights[static_cast<size_t>(i)].m_On->activeSelf(); }
    cRaceTypeButton* button = nullptr;
    cRaceTypeCountdown* countdown = nullptr;
};

// Nine wins is one short: the next test shows the lights with ten.
TEST_F(RaceTypePages, TheButtonAndLightsStayHiddenUntilEnoughWins) {
    Player().SetNumberOfRaceSuccess(9);
    button->Refresh();
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    EXPECT_NE(Player().NextRaceType(), eRaceTypes::NORMAL);  // the lights drew a type to offer
}

// Two normal races light the first two of three lights. At three the lights go away, and the
// button takes their place only once the type has been announced.
TEST_F(RaceTypePages, TheLightsCountTheNormalRacesAndTheButtonShowsAnAnnouncedSpecialRace) {
    Player().SetNumberOfRaceSuccess(10);  // exactly enough: shown
    Player().SetNextRaceType(eRaceTypes::GIANT);
    Player().SetRacesSinceNonNormalRaceType(2);
    button->Refresh();
    EXPECT_FALSE(button->gameObject().activeSelf());  // a normal race is next
    ASSERT_TRUE(countdown->gameObject().activeSelf());
    ASSERT_EQ(countdown->m_Lights.size(), 3u);
    EXPECT_TRUE(LightOn(0));
    EXPECT_TRUE(LightOn(1));
    EXPECT_FALSE(LightOn(2));
    EXPECT_TRUE(countdown->m_Lights[2].m_Off->activeSelf());
    EXPECT_EQ(countdown->m_Icon->sprite(), "icon_giant");

    Player().SetRacesSinceNonNormalRaceType(3);  // the special race is due
    button->Refresh();
    EXPECT_FALSE(button->gameObject().activeSelf());  // not announced yet
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    // Nothing else changes between the two refreshes, so this flag alone brings the button out.
    Player().SetRaceTypeBeenViewed(eRaceTypes::GIANT);
    button->Refresh();
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(button->m_Icon->sprite(), "icon_giant");
}

TEST_F(RaceTypePages, TheAnnouncementMarksTheTypeAnnouncedAndShowsItsIconOnly) {
    engine::GameObject* page = engine::GameObject::Create("Announcement");
    page->SetActive(false);
    engine::GameObject* icons = engine::GameObject::Create("Icons", &page->transform());
    // Six icons, told apart only by their position: SMALL is expected to light index 1.
    for (int i = 0; i < 6; ++i) engine::GameObject::Create("Icon", &icons->transform());
    auto* announcement = page->AddComponent<cRaceTypeAnnouncementScreen>();
    Player().SetNextRaceType(eRaceTypes::SMALL);
    Player().SetRacesSinceNonNormalRaceType(3);
    // Saves are compared with this starting count, so earlier ones don't matter.
    const int savesBefore = saves->count;
    page->SetActive(true);  // enabled is not shown
    EXPECT_FALSE(Player().HasRaceTypeBeenViewed(eRaceTypes::SMALL));
    EXPECT_EQ(saves->count, savesBefore);
    announcement->Shown();
    EXPECT_TRUE(Player().HasRaceTypeBeenViewed(eRaceTypes::SMALL));
    EXPECT_EQ(saves->count, savesBefore + 1);
    ASSERT_EQ(announcement->m_Icons.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(announcement->m_Icons[static_cast<size_t>(i)]->activeSelf(), i == 1) << i;
    // The type is already marked by now, so showing the page again must not save a second time.
    announcement->Shown();
    EXPECT_EQ(saves->count, savesBefore + 1);
}

// RefreshType is called directly, with no video played and no children under the screen. GIANT
// must end up used, and the new offer must be neither GIANT nor NORMAL.
TEST_F(RaceTypePages, SwappingTheTypeForAVideoUsesItUpAndDrawsAnother) {
    auto* screen = engine::GameObject::Create("RaceTypeScreen")->AddComponent<cRaceTypeScreen>();
    Player().SetNextRaceType(eRaceTypes::GIANT);
    screen->RefreshType();
    EXPECT_TRUE(Player().HasRaceTypeBeenUsed(eRaceTypes::GIANT));
    EXPECT_NE(Player().NextRaceType(), eRaceTypes::GIANT);
    EXPECT_NE(Player().NextRaceType(), eRaceTypes::NORMAL);
}

}  // namespace
}  // namespace race_scene
