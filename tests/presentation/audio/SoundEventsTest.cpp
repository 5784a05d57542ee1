// Animation sound events on character models: the page tests by name and by id, the
// voice-over of the equipped character and the build sound's pitches.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Main.h"
#include "tests/core/ui/UIPageFixture.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "tests/support/AudioFeed.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/audio/cSoundEvents.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterSelectScreen.h"

namespace {

using A = cAudioManager;

// Fixture with an audio manager, a character select screen and a PIMLO model that receives the
// sound events. The voices expected by kind are SELVA's, so those follow the equipped character
// and not the model that sends the event.
class SoundEvents : public testing_support::UIPageFixture {
protected:
    void SetUp() override {
        UIPageFixture::SetUp();
        engine::Prefab::Instantiate(std::string("Managers/AudioManager"));
        select = engine::GameObject::Create("CharacterSelect")->AddComponent<cCharacterSelectScreen>();
        engine::GameObject* model = engine::GameObject::Create("Pimlo");
        model->AddComponent<cCharacter>()->m_Character = Enums::eCharacter::PIMLO;
        soundEvents = model->AddComponent<cSoundEvents>();
    }
    // The names of the sounds started since the last call.
    std::vector<std::string> Played() {
        // The feed is emptied on each call, so each check sees only what happened since the one
        // before it.
        std::vector<std::string> out = feed.Started();
        feed.Clear();
        return out;
    }

    testing_support::AudioFeed feed;
    cCharacterSelectScreen* select = nullptr;
    cSoundEvents* soundEvents = nullptr;
};

TEST_F(SoundEvents, WhatThePagesShownLetThrough) {
    struct Case {
        const char* name;
        cPage::ePage shown;  // NOT_SET: none
        bool vo;             // PlayVO, else PlaySound
        const char* text;
        const char* expected;  // "" nothing
    };
    // PlayVO gets a kind and builds the full name from it, so HAPPY_01 becomes VO_SELVA_HAPPY_01.
    // PlaySound gets the full name itself, which must match completely: SPEND plays and SPE does
    // not. The pages then decide: the results and the chest reward silence these sounds but let a
    // menu highlight through, and fidgets need the title or the build page.
    const Case cases[] = {
        {"AVoiceOverKindPlaysInTheEquippedVoice", cPage::NOT_SET, true, "HAPPY_01", "VO_SELVA_HAPPY_01"},
        {"NotOverTheResults", cPage::RESULTS_SCREEN, true, "HAPPY_01", ""},
        {"NorOverTheChestReward", cPage::CHEST_REWARD_SCREEN, false, "CHEST_OPEN", ""},
        {"AMenuHighlightEverywhere", cPage::RESULTS_SCREEN, true, "MENU_HIGHLIGHT", "VO_SELVA_MENU_HIGHLIGHT"},
        {"FidgetsOnlyOnTheTitle", cPage::NOT_SET, false, "VO_RUKO_FIDGET_YAWN", ""},
        {"FidgetOnTheTitle", cPage::TITLE_SCREEN, false, "VO_RUKO_FIDGET_YAWN", "VO_RUKO_FIDGET_YAWN"},
        {"FidgetOnTheBuildPage", cPage::BUILD_SCREEN, true, "FIDGET_CRAB", "VO_SELVA_FIDGET_CRAB"},
        {"ASoundByItsExactName", cPage::NOT_SET, false, "SPEND", "SPEND"},
        {"APartOfANameIsNoSound", cPage::NOT_SET, false, "SPE", ""},
        {"NoSuchVoiceOver", cPage::NOT_SET, true, "NO_SUCH_KIND", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown != cPage::NOT_SET) {
            ASSERT_TRUE(ShowAndWait(c.shown));
            feed.Clear();  // what the page plays as it arrives is its own
        }
        if (c.vo)
            soundEvents->PlayVO(c.text);
        else
            soundEvents->PlaySound(c.text);
        // An empty text starts with the terminating zero and gives an empty list, so silence is
        // compared in the same way as a sound.
        const std::vector<std::string> expected = *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(Played(), expected);
        if (c.shown != cPage::NOT_SET) {
            // The page must be completely gone before the next row, or a row with NOT_SET would
            // still be judged with this page shown.
            ui->HidePage(c.shown);
            ASSERT_TRUE(RunUntil([&] { return !ui->IsPageActive(c.shown); }));
        }
    }
}

TEST_F(SoundEvents, ACharacterSelectVoiceOverComesOnlyFromTheCharacterInTheSpotlight) {
    // A carousel whose spots are not the characters' numbers: the rider at the spot speaks.
    select->m_Characters = {Enums::eCharacter::PIMLO, Enums::eCharacter::RUKO, Enums::eCharacter::SELVA,
                            Enums::eCharacter::BORUN};
    // The count is kept apart from the list and has to be set along with it.
    select->m_nCharacterCount = static_cast<int>(select->m_Characters.size());
    // RUKO stands at spot 1, so PIMLO's line is held back.
    select->m_nSpotlightIndex = 1;
    soundEvents->PlaySound("VO_PIMLO_MENU_SELECT");
    EXPECT_TRUE(Played().empty());
    // Here the index equals PIMLO's own number. Code that compared the index with the character
    // directly would speak now, although PIMLO stands at spot 0.
    select->m_nSpotlightIndex = static_cast<int>(Enums::eCharacter::PIMLO);
    soundEvents->PlaySound("VO_PIMLO_MENU_SELECT");
    EXPECT_TRUE(Played().empty());
    select->m_nSpotlightIndex = 0;
    soundEvents->PlaySound("VO_PIMLO_MENU_SELECT");
    EXPECT_EQ(Played(), std::vector<std::string>{"VO_PIMLO_MENU_SELECT"});
}

TEST_F(SoundEvents, AnimationEventsReachItAndTheBuildSoundVariesItsPitch) {
    engine::AnimationEvent vo;
    vo.functionName = "PlayVO";
    vo.stringParameter = "SAD_02";
    // The result is asserted so that an event that found no receiver is told apart from one that
    // was received but played nothing.
    ASSERT_TRUE(engine::AnimationEventRegistry::Dispatch(soundEvents->gameObject(), vo));
    EXPECT_EQ(Played(), std::vector<std::string>{"VO_SELVA_SAD_02"});

    engine::AnimationEvent build;
    build.functionName = "PlayBuildSound";
    std::set<float> pitches;
    // Each event draws one of three pitches, and 60 draws make it very unlikely that one of them
    // never comes up.
    for (int i = 0; i < 60; ++i) engine::AnimationEventRegistry::Dispatch(soundEvents->gameObject(), build);
    // The voice-over's own pitch is not among these, because Played above emptied the feed. The
    // set keeps each pitch once, and the comparison is exact, so a pitch between the three would
    // fail.
    for (const auto& e : feed.Of(engine::AudioEvent::Kind::Play)) pitches.insert(e.pitch);
    EXPECT_EQ(pitches, (std::set<float>{0.65f, 1.0f, 1.35f}));
}

}  // namespace
