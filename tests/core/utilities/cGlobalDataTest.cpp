/*
 * Checks the shared formatting helpers for times, numbers and money, the vitality timer, the saved
 * key names and the layer helpers. The time formatter writes into one static text buffer, so a
 * later call changes what an earlier result shows. Wording, separators and the order of label and
 * value come from the loaded language, which is why the fixture loads English before each test and
 * some tests switch to Arabic midway. The last two tests need a world of objects instead, and they
 * reset it before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/utilities/cGlobalData.h"
#include "engine/device/Localisation.h"

using Enums::eTimeFormat;

namespace {

class cGlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override { Load("en"); }
    void TearDown() override { engine::Localisation::Reset(); }
    // ASSERT_TRUE needs a function that returns void, and a failure only leaves this helper. When
    // that happens during SetUp, the test body is skipped.
    static void Load(const char* code) {
        engine::Localisation::SetTextsFolder(std::filesystem::path(JETRACE_ASSETS_DIR) / "texts");
        ASSERT_TRUE(engine::Localisation::SetLanguage(code));
    }
    // Copies the text out of the shared buffer, so a result survives the next formatting call.
    static std::string Format(float seconds, eTimeFormat format) {
        return std::string(cGlobalData::GetFormattedTime(seconds, format).Text());
    }
    static std::string Term(const char* term) { return std::string(engine::Localisation::GetTerm(term)); }
};

}  // namespace

TEST_F(cGlobalDataTest, HoursMinutesSeconds) {
    struct Case { float seconds; const char* text; };
    // Part seconds round up, so a countdown shows zero only when nothing is left: 0.1 gives 1
    // second and 59.2 gives a full minute. Negative and not-a-number inputs give zero. Hours are
    // padded to two digits but may grow beyond them, as in 123:04:05.
    const Case cases[] = {{59.2f, "00:01:00"}, {3599.5f, "01:00:00"}, {7384, "02:03:04"}, {40000, "11:06:40"},
                          {0, "00:00:00"},     {0.1f, "00:00:01"},    {9, "00:00:09"},    {10, "00:00:10"},
                          {60, "00:01:00"},    {599, "00:09:59"},     {600, "00:10:00"},  {3599, "00:59:59"},
                          {35999, "09:59:59"}, {36000, "10:00:00"},   {443045, "123:04:05"},
                          {-5.5f, "00:00:00"}, {NAN, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(Format(c.seconds, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS), c.text) << c.seconds;
    // The seconds stop at INT_MAX: 2147483647 is 596523 hours, 14 minutes and 7 seconds.
    EXPECT_EQ(Format(3.0e38f, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS), "596523:14:07");  // saturates
}

TEST_F(cGlobalDataTest, HoursOrMinutes) {
    const std::string h = Term("UI/FORMATTIME/number_of_hours");
    const std::string m = Term("UI/FORMATTIME/number_of_minutes");
    struct Case { float seconds; std::string text; };
    // Only the largest unit is shown and the rest is dropped: 7384 seconds is 2 hours, with its 3
    // minutes left out. Seconds round up first, so 59.5 counts as one minute, while 45 stays below
    // a minute and gives an empty text.
    const Case cases[] = {{45, ""}, {59.5f, "1" + m}, {60, "1" + m}, {3599, "59" + m}, {3600, "1" + h}, {7384, "2" + h}, {-100, ""}};
    for (const Case& c : cases) EXPECT_EQ(Format(c.seconds, eTimeFormat::HOURS_OR_MINUTES_OR_SECONDS), c.text) << c.seconds;
    EXPECT_EQ(Format(3600, eTimeFormat::HOURS_OR_MINUTES_OR_SECONDS), "1h");
}

TEST_F(cGlobalDataTest, MinutesSecondsHundredths) {
    struct Case { float seconds; const char* text; };
    // Rounding to hundredths carries upward: 75.999 becomes 76.00 seconds and so 01:16:00. Minutes
    // wrap at the hour, so 3725.5 seconds, which is 62 minutes and 5.5 seconds, shows 02:05:50.
    const Case cases[] = {{12.34f, "00:12:34"}, {75.999f, "01:16:00"}, {0, "00:00:00"},     {0.05f, "00:00:05"},
                          {59.999f, "01:00:00"}, {61.5f, "01:01:50"},  {3600.25f, "00:00:25"},  // hours are not shown
                          {3725.5f, "02:05:50"}, {-3, "00:00:00"},     {1.005f, "00:01:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.seconds, eTimeFormat::MINUTES_AND_SECONDS_AND_MICROSECOND), c.text) << c.seconds;
}

TEST_F(cGlobalDataTest, FreeChestTimerLeftToRightAndRightToLeft) {
    EXPECT_EQ(Format(61, eTimeFormat::FREE_CHEST_TIMER), Term("UI/CHESTS/cooldown") + " 00:01:01");
    EXPECT_EQ(Format(61, eTimeFormat::FREE_CHEST_TIMER), "Opens in 00:01:01");
    // In a right-to-left language the label moves behind the time, and the hour unit goes in front
    // of its number.
    Load("ar");
    EXPECT_EQ(Format(61, eTimeFormat::FREE_CHEST_TIMER), "00:01:01 " + Term("UI/CHESTS/cooldown"));
    EXPECT_EQ(Format(3600, eTimeFormat::HOURS_OR_MINUTES_OR_SECONDS), Term("UI/FORMATTIME/number_of_hours") + "1");
}

TEST_F(cGlobalDataTest, OtherFormatsGiveAnEmptyText) {
    EXPECT_EQ(Format(61, eTimeFormat::COUNT), "");
    // A value outside the enum must also leave the text empty, not show what the shared buffer
    // held before.
    EXPECT_EQ(Format(61, static_cast<eTimeFormat>(99)), "");
}

TEST_F(cGlobalDataTest, FormattedTimeIsTheSharedBuffer) {
    const cSpeedString& first = cGlobalData::GetFormattedTime(61, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
    // Held by reference on purpose: a copy would not show the later overwrite.
    const std::string& shown = first.String();
    EXPECT_EQ(shown.substr(0, 8), "00:01:01");
    // The string keeps its full capacity of 64 characters, so only the first 8 are compared with
    // the time.
    EXPECT_EQ(shown.size(), 64u);
    cGlobalData::FormatTime(7384, eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
    EXPECT_EQ(shown.substr(0, 8), "02:03:04");  // the earlier result changed with the buffer
    EXPECT_EQ(&cGlobalData::SpeedString(), &first);
}

TEST_F(cGlobalDataTest, VitalityTimerNeverReadsNegative) {
    cGlobalData::setVitalitysTimer(-5);
    EXPECT_EQ(cGlobalData::vitalitysTimer(), 0.0f);
    cGlobalData::setVitalitysTimer(550);
    EXPECT_EQ(cGlobalData::vitalitysTimer(), 550.0f);
    // The timer is static, so it goes back to 0 to keep 550 from reaching later tests.
    cGlobalData::setVitalitysTimer(0);
}

TEST_F(cGlobalDataTest, Constants) {
    EXPECT_EQ(cGlobalData::PREF_KEY_QUALITY_LEVEL, "prefs_key_quality_level");
    EXPECT_EQ(cGlobalData::PREFS_KEY_RUNS_PER_SESSION, "prefs_key_runs_per_session");
    EXPECT_EQ(cGlobalData::saveVitalitysKey, "saveVitalitysKey");
    EXPECT_EQ(cGlobalData::reduceVitalityTimeKey, "reduceVitalityTimeKey");
    EXPECT_EQ(cGlobalData::vitalityInterval, 10);
    EXPECT_EQ(cGlobalData::timeLimit, 300);
}

TEST_F(cGlobalDataTest, NumbersMoneyAndDecimalPlaces) {
    EXPECT_EQ(cGlobalData::FormatNumberN0(1234567), "1,234,567");
    EXPECT_EQ(cGlobalData::FormatNumberN0(-1000), "-1,000");
    EXPECT_EQ(cGlobalData::FormatNumberN0(999), "999");
    Load("ar");
    // The two escaped bytes are the Arabic thousands separator in UTF-8. The literal is split
    // because a hex escape would otherwise swallow the digits that follow it.
    EXPECT_EQ(cGlobalData::FormatNumberN0(1234), "1\xD9\xAC" "234");

    struct Money { float amount; const char* symbol; const char* text; };
    // The symbol decides its own side: the dollar and pound signs go in front, the euro sign and
    // kr behind. Amounts below one have no leading zero, so 0.5 gives .50.
    const Money money[] = {{1.5f, "$", "$1.50"},       {12.345f, "\xC2\xA3", "\xC2\xA3" "12.35"}, {0.5f, "$", "$.50"},
                           {4.99f, "\xE2\x82\xAC", "4.99\xE2\x82\xAC"}, {100, "", "100.00"}, {-0.5f, "kr", "-.50kr"}};
    for (const Money& m : money) EXPECT_EQ(cGlobalData::FormatMoney(m.amount, m.symbol), m.text) << m.amount;

    struct Places { float number; const char* pattern; };
    // The pattern keeps only the decimals that remain after rounding to two places: 1.999 rounds
    // to 2.00 and needs none, 1.104 rounds to 1.10 and needs one.
    const Places places[] = {{3, "{0}"}, {2.5f, "{0:1}"}, {2.25f, "{0:2}"}, {0, "{0}"}, {1.23f, "{0:2}"}, {1.999f, "{0}"}, {1.104f, "{0:1}"}, {NAN, "{0}"}};
    for (const Places& p : places) EXPECT_EQ(cGlobalData::GetDecimalPlacesForRtx(p.number), p.pattern) << p.number;
}

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

TEST(cGlobalDataLayers, NamedLayersResolveAndApplyDownTheTree) {
    EXPECT_EQ(cGlobalData::Layer_UI, 5);
    EXPECT_EQ(cGlobalData::Layer_Coins, engine::World::Get().NameToLayer("Coins"));
    for (int layer : {cGlobalData::Layer_Coins, cGlobalData::Layer_Coins_Player, cGlobalData::Layer_Coins_AI_1,
                      cGlobalData::Layer_Coins_AI_2, cGlobalData::Layer_Player, cGlobalData::Layer_Reward,
                      cGlobalData::Layer_AIPlayer, cGlobalData::Layer_MovingEnvironment})
        EXPECT_GT(layer, 5);
    engine::World::Get().Reset();
    auto* root = engine::GameObject::Create("root");
    auto* kid = engine::GameObject::Create("kid", &root->transform());
    // A third level is needed to show that the layer travels down the whole tree and not just to
    // direct children.
    auto* grandkid = engine::GameObject::Create("grandkid", &kid->transform());
    cGlobalData::SetLayerRecursively(root->transform(), cGlobalData::Layer_Player);
    EXPECT_EQ(grandkid->layer(), cGlobalData::Layer_Player);
    EXPECT_EQ(root->layer(), cGlobalData::Layer_Player);
    engine::World::Get().Reset();
}

#include "engine/ui/Text.h"

TEST(cGlobalDataTexts, FormattedNumberAndTimeReachTheTextObject) {
    engine::World::Get().Reset();
    auto* text = engine::GameObject::Create("label")->AddComponent<engine::ui::Text>();
    cGlobalData::SetFormattedTime(text, 7384.0f, Enums::eTimeFormat::HOURS_AND_MINUTES_AND_SECONDS);
    EXPECT_EQ(text->text(), "02:03:04");
    cGlobalData::SetFormattedNumber(text, 1234567);
    // Compared with the formatter's own output, so the check holds whichever language's separator
    // is in use.
    EXPECT_EQ(text->text(), cGlobalData::FormatNumberN0(1234567));
    cGlobalData::SetFormattedNumber(nullptr, 5);  // no text object: nothing happens
    engine::World::Get().Reset();
}
