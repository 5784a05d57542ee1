// The generated race opponents: the authored name list, numbered names, the name bag, the boss
// as the first opponent, the character draw, the race-start event; the flag manager's clusters
// with a counting loader; the player settings' script and font checks; the name plate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "race/cRaceManager.h"
#include "social/leagues/cMultiplayerManager.h"
#include "social/leagues/cMultiplayerNames.h"
#include "social/leagues/cNamePlate.h"
#include "social/profile/cCountryFlagManager.h"
#include "social/profile/cPlayerSettingsHelper.h"
#include "tests/data/RegisteredNeighbours.h"
#include "tests/data/save/SaveFolderTest.h"
#include "tests/support/LogCapture.h"

namespace {

using Enums::eAIPlayers;
using Enums::eCharacter;
using testing_support::LogCapture;

// The numbered name's number as the rule states it, written apart from the game's code: a 64-bit
// hash cut to signed 32 bits after every step.
int ExpectedNumber(const std::u16string& key) {
    // Wide enough for a step: h stays within 32 bits between characters, so h * 31 plus one unit
    // cannot overflow 64 bits.
    std::int64_t h = 0;
    for (char16_t c : key) {
        h = h * 31 + c;
        // Keeps the low 32 bits and reads them as signed, so 0x80000000 becomes -2147483648. The
        // cut must come after each unit for the sign to match a 32-bit hash.
        h = static_cast<std::int32_t>(static_cast<std::uint32_t>(h & 0xFFFFFFFF));
    }
    const std::int64_t rem = h % 99999;  // the sign of the dividend
    // The remainder lies between -99998 and 99998. Adding 99999 before the second modulo brings it
    // to 0 to 99998, and the final 1 gives 1 to 99999: a remainder of -89369 becomes 10630 and
    // then 10631.
    return static_cast<int>((rem + 99999) % 99999 + 1);
}

TEST(OpponentNames, TheAuthoredListReadsCleanAndIsTheBuiltInCopy) {
    // Declared before the list is loaded, so that an error from loading or from checking is
    // caught.
    LogCapture log;
    const auto text = engine::Resources::LoadText(cMultiplayerNames::RESOURCE_PATH);
    ASSERT_TRUE(text.has_value());
    // The text loaded as a resource and the copy in the program must match exactly, or the game's
    // names would depend on which of the two is used.
    EXPECT_EQ(EmbeddedContent(cMultiplayerNames::RESOURCE_PATH), *text) << "differs from the copy built in; rebuild";
    cMultiplayerNames names;
    EXPECT_TRUE(ReadContentText(cMultiplayerNames::RESOURCE_PATH, *text, names));
    EXPECT_GE(names.m_MultiplayerNames.size(), 300u);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

TEST(OpponentNames, TheCheckNamesTheFieldItRefuses) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"m_MultiplayerNames": [{"name": "A", "countryCode": "GB"}]})", "m_MultiplayerNames: needs at least 300 records, has 1"},
        {R"({"m_MultiplayerNames": [{"name": "", "countryCode": "GB"}]})", "m_MultiplayerNames[0].name: is empty"},
        {R"({"m_MultiplayerNames": [{"name": "A", "countryCode": "gb"}]})", "m_MultiplayerNames[0].countryCode: 'gb' is not two capital letters"},
        {R"({"m_MultiplayerNames": [{"name": "A", "countryCode": "GB"}, {"name": "A", "countryCode": "FR"}]})",
         "m_MultiplayerNames[1].name: 'A' is listed twice"},
        {R"({"m_MultiplayerNames": [{"name": "A"}]})", "m_MultiplayerNames[0].countryCode: missing"},
    };
    // The later cases are also far below 300 records, so Contains looks for the expected message
    // and allows others beside it. The names object is new each time, so nothing carries over from
    // the last case.
    for (const Case& c : cases) {
        LogCapture log;
        cMultiplayerNames names;
        // The first argument is the label put in front of the logged field; the text comes from
        // the case and not from that resource.
        EXPECT_FALSE(ReadContentText("Data/MultiplayerNames", c.text, names));
        EXPECT_TRUE(log.Contains(std::string("Data/MultiplayerNames: ") + c.logged)) << c.logged;
    }
}

TEST(OpponentNames, TheNumberFollowsTheStringHashOfNameAtIndex) {
    // "DolphinChaser13@1" hashes below zero, "RocketFox@3" gives a number below 10000.
    EXPECT_EQ(ExpectedNumber(u"DolphinChaser13@1"), 10631);
    // The name and its index are joined with '@' before hashing, so the same name at another index
    // normally gets another number. The fixed value guards against the same mistake in both
    // implementations.
    EXPECT_EQ(cMultiplayerManager::NameNumber("DolphinChaser13", 1), 10631);
    EXPECT_EQ(cMultiplayerManager::NameNumber("RocketFox", 3), ExpectedNumber(u"RocketFox@3"));
    EXPECT_EQ(cMultiplayerManager::NameNumber("RocketFox", 3), 5436);
    // Beyond ASCII the UTF-16 units count: one unit per CJK character, two for an emoji.
    EXPECT_EQ(cMultiplayerManager::NameNumber("玩家", 7), ExpectedNumber(u"玩家@7"));
    // These four UTF-8 bytes are one character outside the basic plane, stored as two UTF-16
    // units. Hashing the bytes or the single code point would give a different sum.
    EXPECT_EQ(cMultiplayerManager::NameNumber("\xF0\x9F\x8C\x8A", 0), ExpectedNumber(u"\U0001F30A@0"));
    for (int i = 0; i < 2000; ++i) {
        // A spread of names and indexes to hold the range: zero never comes out, and no number
        // needs more than five digits.
        const int n = cMultiplayerManager::NameNumber("x" + std::to_string(i * 7919), i);
        ASSERT_TRUE(n >= 1 && n <= 99999) << i;
    }
}

// The manager on its own object in a clean world, with the player settings and the flag
// manager as the game creates them, and a player record.
class Opponents : public save_test::SaveFolderTest {
protected:
    // The SDK fake, the settings and the flag manager are in place before the opponents' manager
    // is registered, and one frame is run after that, so the manager finds them when it starts.
    void SetUp() override {
        SaveFolderTest::SetUp();
        FakeMakerSdk::Install();
        saves = std::make_unique<data_test::CountedSaves>(true);
        Main::PlayerSettings = std::make_shared<cPlayerSettingsHelper>();
        Main::CountryFlags = std::make_shared<cCountryFlagManager>();
        manager = data_test::Register<cMultiplayerManager>("Multiplayer");
        RunFrames(1);
    }
    void TearDown() override {
        saves.reset();
        SaveFolderTest::TearDown();
    }
    // The name a test expects for an index: the player's default name and five digits with leading
    // zeros. The number comes from the authored name, though that name is not shown; 5436 appears
    // as "05436".
    std::string Numbered(int index) const {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%05d", cMultiplayerManager::NameNumber(manager->m_MultiplayerNames.m_MultiplayerNames[static_cast<size_t>(index)].name, index));
        return cPlayerSettingsHelper::PlayerName() + digits;
    }
    std::unique_ptr<data_test::CountedSaves> saves;
    cMultiplayerManager* manager = nullptr;
};

TEST_F(Opponents, NamesAreNumberedBehindTheDefaultNameAndCodesComeFromTheList) {
    // No name is stored and the text is not translated here, so the default name appears as its
    // term, followed by the number.
    EXPECT_EQ(manager->GetMultiplayerName(1), "UI/NAMEENTRY/DefaultPlayerName10631");
    EXPECT_EQ(manager->GetMultiplayerName(3), "UI/NAMEENTRY/DefaultPlayerName05436");
    EXPECT_EQ(manager->GetMultiplayerCountryCode(1), manager->m_MultiplayerNames.m_MultiplayerNames[1].countryCode);
    // Preset names where the profile may show them.
    Main::PlayerSettings->m_bCanDisplayPresetPlayerNames = true;
    // The same index now gives the authored name as it is, without digits.
    EXPECT_EQ(manager->GetMultiplayerName(1), "DolphinChaser13");
}

TEST_F(Opponents, AnIndexOutsideTheListIsLoggedAndNamedAsIndexZeroWithGB) {
    LogCapture log;
    // The size itself is the first index past the end; -1 tests the other side.
    const int outside = static_cast<int>(manager->m_MultiplayerNames.m_MultiplayerNames.size());
    EXPECT_EQ(manager->GetMultiplayerName(outside), Numbered(0));
    EXPECT_EQ(manager->GetMultiplayerName(-1), Numbered(0));
    EXPECT_EQ(manager->GetMultiplayerCountryCode(outside), "GB");
    EXPECT_TRUE(log.Contains("MultiplayerNames: no opponent " + std::to_string(outside)));
}

TEST_F(Opponents, DrawsGiveDistinctOpponentsUntilTheBagCycles) {
    // The list's own names, which are distinct (two numbered names may share a number).
    Main::PlayerSettings->m_bCanDisplayPresetPlayerNames = true;
    const int count = static_cast<int>(manager->m_MultiplayerNames.m_MultiplayerNames.size());
    std::set<std::string> names;
    // Each race draws two opponents, so half as many races as names use up the bag once. With 301
    // names, 150 races must give 300 different ones; a repeat would leave the set smaller.
    for (int race = 0; race < count / 2; ++race) {
        manager->SetupPlayerData();
        names.insert(manager->GetPlayerData(eAIPlayers::AI_1).name);
        names.insert(manager->GetPlayerData(eAIPlayers::AI_2).name);
    }
    EXPECT_EQ(static_cast<int>(names.size()), count - count % 2);
    const auto& human = manager->GetPlayerData(eAIPlayers::AI_3);
    EXPECT_EQ(human.name, cPlayerSettingsHelper::PlayerName());
    // The addresses are compared: the AI_3 slot and HUMAN have to be the same record, not two
    // equal ones.
    EXPECT_EQ(&human, &manager->GetPlayerData(cMultiplayerManager::ePlayer::HUMAN));
}

TEST_F(Opponents, ABossRacePutsTheBossWithSIAsTheFirstOpponent) {
    // The race manager has to exist and carry the boss before SetupPlayerData, which reads it when
    // it fills the first slot.
    auto* race = data_test::Register<cRaceManager>("Race");
    race->m_ActiveBossRace = Enums::eIsland::PIMLO;
    manager->SetupPlayerData();
    const auto& boss = manager->GetPlayerData(eAIPlayers::AI_1);
    EXPECT_EQ(boss.character, eCharacter::PIMLO);
    EXPECT_EQ(boss.countryCode, "SI");
    EXPECT_EQ(boss.name, "PIMLO");
    // Only the first slot is taken by the boss; the second is still drawn and has a country code.
    EXPECT_NE(manager->GetPlayerData(eAIPlayers::AI_2).countryCode, "");
}

TEST_F(Opponents, NoOpponentRidesTheEquippedCharacterAndTheRaceStartIsReported) {
    Main::SaveDataPlayer()->SetCharacterEquipped(eCharacter::SELVA);
    // Drops what was recorded earlier, so that the count below covers this loop alone.
    FakeMakerSdk::ClearJournal();
    // The characters are drawn at random, so one race would prove little; forty make it unlikely
    // that the equipped one slips through unnoticed.
    for (int race = 0; race < 40; ++race) {
        manager->SetupPlayerData();
        for (auto ai : {eAIPlayers::AI_1, eAIPlayers::AI_2}) ASSERT_NE(manager->GetPlayerData(ai).character, eCharacter::SELVA);
    }
    const auto events = FakeMakerSdk::Events("started");
    // One event for each SetupPlayerData. It carries the player's own equipment, the character in
    // p1 and the jetski in p5, and not that of an opponent.
    ASSERT_EQ(events.size(), 40u);
    EXPECT_EQ(events.back().gid, "race");
    EXPECT_EQ(events.back().p1, "SELVA");
    EXPECT_EQ(events.back().p5, engine::EnumToString(Main::SaveDataPlayer()->JetskiEquipped()));
}

// ---------------------------------------------------------------- flags

class CountingLoader : public cCountryFlagManager::cLoader {
public:
    // Uses the country code as the sprite, so the tests can read which flag a slot holds. A load
    // is counted even when it finds nothing.
    std::string Load(const std::string& path) override {
        ++loads[path];
        // Cuts the ten characters of "IconFlags/", so "IconFlags/FR" gives "FR".
        const std::string code = path.substr(10);
        return code == "XX" ? std::string() : code;
    }
    // Counted by sprite and not by path: what was loaded as "IconFlags/US" is unloaded as "US".
    void Unload(const std::string& sprite) override { ++unloads[sprite]; }
    std::map<std::string, int> loads, unloads;
};

// Stands in for a page with flags: the codes it wants and the sprites it was given, under the same
// index.
struct Slots {
    std::vector<std::string> codes, sprites;
    // The lambdas hold a pointer to this object, so it must stay where it is while the manager
    // uses the cluster. Codes are read at each call, so a later change is seen, but the number of
    // slots is fixed here.
    cCountryFlagManager::cCluster Cluster() {
        cCountryFlagManager::cCluster c;
        c.count = static_cast<int>(codes.size());
        sprites.assign(codes.size(), std::string());
        c.codeGetter = [this](int i) { return codes[static_cast<size_t>(i)]; };
        c.spriteGetter = [this](int i) { return sprites[static_cast<size_t>(i)]; };
        c.spriteSetter = [this](int i, const std::string& s) { sprites[static_cast<size_t>(i)] = s; };
        return c;
    }
};

TEST(CountryFlags, ASharedCodeLoadsOnceAnUnusedOneIsUnloadedABadCodeHasNoFlag) {
    Main::ResetForTests();
    Main::PlayerSettings = std::make_shared<cPlayerSettingsHelper>();
    Main::PlayerSettings->m_bCanChooseCountry = true;
    cCountryFlagManager flags;
    // Shared with the manager, so the test can still read the counts.
    auto loader = std::make_shared<CountingLoader>();
    flags.SetLoader(loader);
    // "de" is raised to capitals and an empty code becomes GB. "XX" is well formed but has no
    // image, while "F1" and "FRA" are no codes at all.
    Slots panels{{"FR", "de", "", "XX", "F1"}, {}}, racers{{"FR", "US", "FRA"}, {}};
    flags.AddCluster(panels.Cluster());
    flags.AddCluster(racers.Cluster());
    flags.SynchronizeSprites();
    EXPECT_EQ(panels.sprites, (std::vector<std::string>{"FR", "DE", "GB", "", ""}));
    EXPECT_EQ(racers.sprites, (std::vector<std::string>{"FR", "US", ""}));
    // FR is wanted by both clusters and loaded once. F1 and FRA never reach the loader; XX does,
    // and its empty result leaves the slot without a flag.
    EXPECT_EQ(loader->loads, (std::map<std::string, int>{{"IconFlags/DE", 1}, {"IconFlags/FR", 1}, {"IconFlags/GB", 1},
                                                         {"IconFlags/US", 1}, {"IconFlags/XX", 1}}));
    // A flag still wanted is not reloaded; one no slot wants any more is unloaded.
    racers.codes[1] = "FR";
    flags.SynchronizeSprites();
    EXPECT_EQ(racers.sprites[1], "FR");
    EXPECT_EQ(loader->loads["IconFlags/FR"], 1);
    // US was held by that one slot, so it goes; FR, DE and GB are still in use and stay loaded.
    EXPECT_EQ(loader->unloads, (std::map<std::string, int>{{"US", 1}}));
    // With countries not choosable every flag goes.
    Main::PlayerSettings->m_bCanChooseCountry = false;
    flags.SynchronizeSprites();
    EXPECT_EQ(panels.sprites, std::vector<std::string>(5));
    // FR filled several slots by now and is still unloaded just once.
    EXPECT_EQ(loader->unloads["FR"], 1);
    Main::ResetForTests();
}

TEST(CountryFlags, OnlyTwoAsciiLettersMakeAFlagPath) {
    EXPECT_EQ(cCountryFlagManager::FlagPath("gb"), "IconFlags/GB");
    // The last two are two bytes long, as a good code is, so the length alone is not enough: one
    // has a slash, the other is a single non-ASCII letter in UTF-8.
    for (const char* bad : {"", "G", "GBR", "../", "G/", "\xC3\x9C"}) EXPECT_EQ(cCountryFlagManager::FlagPath(bad), "") << bad;
}

// ---------------------------------------------------------------- player settings

TEST(PlayerSettings, TheScriptIsTheFirstThatHoldsEveryCharacter) {
    using eScript = cPlayerSettingsHelper::eScript;
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("Player"), eScript::LATIN);
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("プレイヤー"), eScript::KANA);
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("플레이어"), eScript::HANGUL);
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("Игрок 1"), eScript::OTHER);  // digits are Latin
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("Игрок"), eScript::CYRILLIC);
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("لاعب"), eScript::ARABIC);
    // None of the scripts listed above covers these characters, so they read as OTHER, just as a
    // mixture does.
    EXPECT_EQ(cPlayerSettingsHelper::DetectScript("玩家"), eScript::OTHER);
}

TEST(PlayerSettings, TheFontsGlyphRunsDecideWhatCanBeShown) {
    // The codes are sorted and repeats dropped, then packed as pairs of start and length: 65, 66
    // and 67 become 65, 3, while 70 and 100 stand alone with length 1.
    EXPECT_EQ(cPlayerSettingsHelper::PackGlyphRuns({70, 65, 66, 67, 66, 100}), (std::vector<int>{65, 3, 70, 1, 100, 1}));
    cPlayerSettingsHelper settings;
    settings.Start();
    EXPECT_EQ(settings.m_PlayerNameScript, cPlayerSettingsHelper::eScript::LATIN);
    EXPECT_TRUE(settings.IsCharacterInFont(U'A'));
    EXPECT_FALSE(settings.IsCharacterInFont(U'\u20B9'));
    // Only the missing sign is taken out; the space after it stays.
    EXPECT_EQ(settings.RemoveMissingFontCharacters("\u20B9 99.00"), " 99.00");
    EXPECT_EQ(settings.RemoveMissingFontCharacters("€1,99"), "€1,99");
    EXPECT_TRUE(settings.CanDisplayPlayerName("Ana Luz"));
    // One character the font lacks is enough to refuse the whole name.
    EXPECT_FALSE(settings.CanDisplayPlayerName("Ana\u3042"));
}

// ---------------------------------------------------------------- name plate

TEST_F(Opponents, ThePlateShowsTheNameAtItsHeightAndFadesInOneSecond) {
    struct Case {
        eAIPlayers slot;
        bool tutorialDone;
        bool boss;
        float height;
    };
    // The plate is raised to 3.6 only when all three conditions hold: the slot is NOT_SET or AI_3,
    // the tutorial is done and no boss race is on. Each of the last three rows breaks one of them
    // and gets 3.0.
    const Case cases[] = {{eAIPlayers::NOT_SET, true, false, 3.6f}, {eAIPlayers::AI_3, true, false, 3.6f},
                          {eAIPlayers::AI_1, true, false, 3.0f},    {eAIPlayers::NOT_SET, false, false, 3.0f},
                          {eAIPlayers::NOT_SET, true, true, 3.0f}};
    auto* race = data_test::Register<cRaceManager>("Race");
    auto* plate = engine::GameObject::Create("Plate")->AddComponent<cNamePlate>();
    // One plate serves all the cases, so Setup must set the height anew each time and keep nothing
    // from the case before.
    for (const Case& c : cases) {
        Main::SaveDataPlayer()->SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_01, c.tutorialDone);
        race->m_ActiveBossRace = c.boss ? Enums::eIsland::SELVA : Enums::eIsland::NONE;
        cMultiplayerManager::cPlayerData data;
        data.name = "Rider";
        plate->Setup(data, c.slot);
        EXPECT_FLOAT_EQ(plate->transform().localPosition().y, c.height);
        EXPECT_TRUE(plate->m_bShown && plate->m_bChinaHolderShown && !plate->m_bROWHolderShown);
        EXPECT_EQ(plate->m_PlateName, "Rider");
    }
    plate->FadeOut();
    RunSeconds(0.5);
    // The fade is even: half the second leaves about half the alpha, and the plate counts as shown
    // until the end.
    EXPECT_NEAR(plate->m_fAlpha, 0.5f, 0.05f);
    EXPECT_TRUE(plate->m_bShown);
    // 1.1 seconds in all, past the end of the fade. The alpha must stop at exactly 0 and not run
    // below it.
    RunSeconds(0.6);
    EXPECT_FALSE(plate->m_bShown);
    EXPECT_EQ(plate->m_fAlpha, 0.f);
}

}  // namespace
