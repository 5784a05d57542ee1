// The small widgets of the pages, the safe-area helper and the UI manager's borders.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/ui/UIPageFixture.h"
#include "tests/data/RegisteredNeighbours.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataPlayer.h"
#include "core/ui/cProgressBar.h"
#include "core/ui/cProgressBarOld.h"
#include "core/ui/cSafeRegionHelper.h"
#include "core/ui/cTapToPlay.h"
#include "core/ui/cTextAlignmentRTL.h"
#include "core/ui/cTextUpdater.h"
#include "engine/objects/Application.h"
#include "engine/device/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::ui::RectTransform;
using testing_support::UIPageFixture;

namespace {

// Adds ways to build rectangles under the UI holder and to set the border values directly, so that
// results can be worked out exactly.
class Widgets : public UIPageFixture {
protected:
    engine::GameObject* Holder() { return &ui->m_UIHolder->transform().gameObject(); }
    // The rectangle starts stretched over its parent with a zero size delta, so a later delta is
    // exactly what a helper took away.
    RectTransform* FullScreenRect(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Create(name, &Holder()->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->Stretch();
        return rt;
    }
    // Sets the separate border values without going through SetSafeAreas or a recalculation; the
    // sum in m_UIBorderTop is not updated here.
    void SetInsets(float srTop, float srBottom, float bannerTop, float bannerBottom, float left = 0, float right = 0) {
        ui->m_UIBorderTop_SafeRegion = srTop;
        ui->m_UIBorderBottom_SafeRegion = srBottom;
        ui->m_UIBorderTop_Banner = bannerTop;
        ui->m_UIBorderBottom_Banner = bannerBottom;
        ui->m_UIBorderLeft = left;
        ui->m_UIBorderRight = right;
    }
};

}  // namespace

TEST_F(Widgets, ProgressBarsClampTheirProgressAndDivideInFloatingPoint) {
    RectTransform* rt = FullScreenRect("Bar");
    // With both horizontal anchors at 0 the size delta is the bar's real width, not a difference
    // from its parent's width.
    rt->setAnchorMin({0, 0.5f});
    rt->setAnchorMax({0, 0.5f});
    rt->setSizeDelta({10, 40});
    auto* label = engine::GameObject::Create("Label", &rt->transform())->AddComponent<engine::ui::Text>();
    auto* bar = rt->gameObject().AddComponent<cProgressBar>();
    bar->m_ProgressText.Set(label);
    // Empty is 100 wide and full is 600, so the width is 100 + 500 * progress: 1/4 gives 225.
    bar->Initialise(100, 600);
    struct Case {
        int current, max;
        float width;
        const char* text;
    } cases[] = {
        {5, 0, 600, "5/0"},   // a zero maximum: full for a positive amount
        {0, 0, 100, "0/0"},   // 0 / 0: empty
        {-5, 0, 100, "-5/0"},
        {1, 4, 225, "1/4"},
        {9, 4, 600, "9/4"},
        {-1, 4, 100, "-1/4"},
    };
    for (const Case& c : cases) {
        // In floating point 5/0 is infinity and clamps to full, -5/0 is minus infinity and clamps
        // to empty, and 0/0 is not a number and must count as empty. An integer division by zero
        // would be undefined.
        bar->UpdateBar(c.current, c.max);
        EXPECT_FLOAT_EQ(rt->sizeDelta().x, c.width) << c.current << "/" << c.max;
        EXPECT_FLOAT_EQ(rt->sizeDelta().y, 40);
        // The label shows the raw amounts even where the width is clamped, as with 9/4 at full
        // width.
        EXPECT_EQ(label->text(), c.text);
    }
    bar->UpdateBar(-0.5f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100);
    // Every ordered comparison with NaN is false, so a plain pair of limit checks would let it
    // through into the width. It has to end at the empty width.
    bar->UpdateBar(std::nanf(""));
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100);

    // The older bar has no lower clamp.
    auto* image = rt->gameObject().AddComponent<engine::ui::Image>();
    // This bar drives the same rectangle and label, now from 100 to 300. Progress -0.5 gives 100 -
    // 0.5 * 200 = 0, below its empty width.
    cProgressBarOld old(image, label, 100, 300);
    old.Update(-0.5f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 0);
    old.Update(3, 2);
    // Unclamped, 3/2 would give 400; the upper limit holds it at 300 while the label still reads
    // 3/2.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300);
    EXPECT_EQ(label->text(), "3/2");
    old.Update(4, 0);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300);
}

TEST_F(Widgets, SafeRegionHelperShrinksOrShiftsItsRectangle) {
    struct Case {
        const char* what;
        cSafeRegionHelper::eHelperType type;
        // Edges 15 takes in the top and bottom insets and 0 takes in none. Inputs 3 counts both
        // the safe region and the banner, while BANNER_ADS alone ignores the safe region.
        int edges, inputs;
        float srTop, srBottom, bannerTop;
        engine::Vector2 size, pos;
    } cases[] = {
        {"all sides", cSafeRegionHelper::ALL, 15, 3, 40, 20, 0, {0, -60}, {0, -10}},
        {"banner only", cSafeRegionHelper::ALL, 15, cSafeRegionHelper::BANNER_ADS, 40, 20, 0, {0, 0}, {0, 0}},
        {"banner added", cSafeRegionHelper::ALL, 15, 3, 40, 0, 30, {0, -70}, {0, -35}},
        {"top shift", cSafeRegionHelper::TOP, 15, 3, 40, 20, 0, {0, 0}, {0, -40}},
        {"bottom shift", cSafeRegionHelper::BOTTOM, 15, 3, 40, 20, 0, {0, 0}, {0, 20}},
        {"no edges", cSafeRegionHelper::ALL, 0, 3, 40, 20, 30, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SetInsets(c.srTop, c.srBottom, c.bannerTop, 0);
        RectTransform* rt = FullScreenRect(c.what);
        rt->gameObject().SetActive(false);  // fields first, then the creation
        auto* helper = rt->gameObject().AddComponent<cSafeRegionHelper>();
        helper->m_HelperType = c.type;
        helper->m_RespectEdges = c.edges;
        helper->m_RespectInputs = c.inputs;
        rt->gameObject().SetActive(true);
        RunFrames(1);
        // ALL shrinks the height by the sum of the insets and moves the centre by half their
        // difference: 40 and 20 give -60 and (20 - 40) / 2 = -10. With a banner the top is 40 + 30
        // = 70, giving -70 and -35. TOP and BOTTOM keep the size and move by the full inset.
        EXPECT_EQ(rt->sizeDelta(), c.size) << c.what;
        EXPECT_EQ(rt->anchoredPosition(), c.pos) << c.what;
        // The offset must not be added again on later frames, or the rectangle would drift further
        // from its place each time.
        RunFrames(2);  // at rest nothing moves
        EXPECT_EQ(rt->anchoredPosition(), c.pos) << c.what;
        engine::DestroyImmediate(&rt->gameObject());
    }

    // A shift goes back when the inset does; an outside move keeps the current offset once.
    SetInsets(40, 0, 0, 0);
    RectTransform* rt = FullScreenRect("Shifted");
    rt->gameObject().SetActive(false);
    rt->gameObject().AddComponent<cSafeRegionHelper>()->m_HelperType = cSafeRegionHelper::TOP;
    rt->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, -40}));
    // The helper takes the new position as its base and applies the -40 offset to it, giving 60 on
    // the next frame.
    rt->setAnchoredPosition({0, 100});  // an animation moved it
    RunFrames(1);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, 60}));
    // Without the inset the offset of -40 is taken back from 60, which returns the rectangle to
    // 100, where the outside move put it, and not to its starting point.
    SetInsets(0, 0, 0, 0);
    RunFrames(1);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, 100}));
}

TEST_F(Widgets, BordersFollowTheSafeAreaAndTheBanner) {
    // The insets are given in the order top, bottom, left, right.
    cUIManager::SetSafeAreas(80, 40, 10, 20);
    // 1080-pixel screen, 1080-unit reference and canvas: one unit per pixel.
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop_SafeRegion, 80);
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop, 80);
    EXPECT_FLOAT_EQ(ui->m_UIBorderBottom, 40);
    EXPECT_FLOAT_EQ(ui->m_UIBorderLeft, 10);
    EXPECT_FLOAT_EQ(ui->m_UIBorderRight, 20);
    EXPECT_FLOAT_EQ(ui->CalculateGapForUpdateBanner(0.5f), 40);

    ui->m_SafeBorderScaling = {0.5f, 0.5f, 1, 1};
    // Applies the new factors to the stored insets: the top goes from 80 to 80 * 0.5 = 40.
    ui->RecalculateUIBorders();
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop_SafeRegion, 40);
    ui->OnBannerAdvertOpened(true, true, 100);
    EXPECT_TRUE(log.Contains("Banner ad was opened"));
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop_Banner, 100);
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop_SafeRegion, 80);  // no scaling of the top while a banner is there
    // The unscaled safe region of 80 plus the banner's 100. The bottom has no banner and stays
    // scaled at 40 * 0.5 = 20.
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop, 180);
    EXPECT_FLOAT_EQ(ui->m_UIBorderBottom, 20);
    // The height is still passed on closing but must not count: the banner border falls to 0 and
    // the top is scaled to 40 again.
    ui->OnBannerAdvertOpened(false, true, 100);
    EXPECT_TRUE(log.Contains("Banner ad was closed"));
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop, 40);
    EXPECT_FLOAT_EQ(ui->m_UIBorderTop_Banner, 0);

}

TEST_F(Widgets, TapToPlayCountsTapsAwayFromButtonsAndScreenEdges) {
    ASSERT_TRUE(ShowAndWait(cPage::TITLE_SCREEN));
    auto* tap = engine::GameObject::Create("Tap")->AddComponent<cTapToPlay>();
    tap->m_Pages = {cPage::TITLE_SCREEN};
    // Called by hand so that it runs with the page list already filled in.
    tap->OnEnable();
    const engine::Vector2 open{960, 700};  // no button there
    // The first position is where the tap starts and the second where it ends.
    EXPECT_TRUE(tap->TapPositionCheck(open, open));
    EXPECT_FALSE(tap->m_Buttons.empty());
    // The top and bottom sixteenths of a 1080-pixel screen (m = 67).
    EXPECT_TRUE(tap->TapPositionCheck({960, 67}, open));
    // The margin is 1080 / 16 = 67.5, cut to 67. A start counts from 67 up to but not including
    // 1080 - 67 = 1013, so the lower limit is inside and the upper one outside.
    EXPECT_FALSE(tap->TapPositionCheck({960, 66}, open));
    EXPECT_TRUE(tap->TapPositionCheck({960, 1012}, open));
    EXPECT_FALSE(tap->TapPositionCheck({960, 1013}, open));
    // Ending on a button does not count; starting on one does.
    const engine::Vector2 play = Page(cPage::TITLE_SCREEN)->TryGetButton(cButton::TITLE_SCREEN_PLAY)
                                     ->GetComponent<RectTransform>()->ScreenRect().center();
    // The target is the centre of the button's actual screen rectangle, so this check follows the
    // layout if the button moves.
    EXPECT_FALSE(tap->TapPositionCheck(open, play));
    EXPECT_TRUE(tap->TapPositionCheck(play, open));
    // Another page on top: nothing counts.
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    // The same tap counted before; the settings page blocks it at once, without a frame in
    // between.
    EXPECT_FALSE(tap->TapPositionCheck(open, open));

    // An unknown page is an error line; without rectangles the first check passes at once.
    auto* other = engine::GameObject::Create("Tap2")->AddComponent<cTapToPlay>();
    other->m_Pages = {cPage::NOT_SET};
    other->OnEnable();
    ui->HidePage(cPage::SETTINGS_SCREEN);
    // Lets the settings page finish leaving, so that it cannot be what decides the next checks.
    RunSeconds(0.5);
    // A start at 10 lies inside the bottom margin of 67, yet this first check accepts it; the same
    // call is refused the second time.
    EXPECT_TRUE(other->TapPositionCheck({960, 10}, open));
    EXPECT_TRUE(log.Contains("Page not found -> NOT_SET"));
    EXPECT_FALSE(other->TapPositionCheck({960, 10}, open));  // the edge rule applies from then on
}

TEST_F(Widgets, TextsAlignRightForRightToLeftLanguagesAndNeedAType) {
    // The language is loaded before the texts are activated, because the alignment component does
    // its work then.
    ASSERT_TRUE(engine::Localisation::LoadLanguageFile(engine::Application::AssetsPath() / "texts" / "ar.json"));
    engine::GameObject* g = engine::GameObject::Create("Texts", &Holder()->transform());
    // Kept inactive until both texts and their alignments are in place.
    g->SetActive(false);
    auto* left = g->AddComponent<engine::ui::Text>();
    left->setAlignment(engine::ui::TextAlignment::Middle | engine::ui::TextAlignment::Left);
    auto* centred = engine::GameObject::Create("Centred", &g->transform())->AddComponent<engine::ui::Text>();
    centred->setAlignment(engine::ui::TextAlignment::MidlineCenter);
    g->AddComponent<cTextAlignmentRTL>();
    g->SetActive(true);
    // Only the horizontal half is swapped; the vertical Middle is kept. The centred text has no
    // side to swap and stays as it was.
    EXPECT_EQ(left->alignment(), engine::ui::TextAlignment::Middle | engine::ui::TextAlignment::Right);
    EXPECT_EQ(centred->alignment(), engine::ui::TextAlignment::MidlineCenter);
    // The language is global and would otherwise carry over into later tests.
    engine::Localisation::Reset();

    engine::GameObject::Create("Untyped")->AddComponent<cTextUpdater>();
    // The message ends with the object's name, which tells whoever reads the log which text lacks
    // a type.
    EXPECT_TRUE(log.Contains("Text type not set!Untyped"));
}

TEST_F(Widgets, RecordCountersFollowTheRecordAndWinOverOtherWritesEachFrame) {
    // In place before the frame in which the records load.
    data_test::CountedSaves saves(true);
    RunFrames(1);  // the records load
    auto* record = Main::SaveDataPlayer();
    ASSERT_NE(record, nullptr);
    record->SetCoins(1200);
    engine::ui::Text* coins = data_test::RegisteredText(cTextUpdater::OVERALL_COINS);
    RunFrames(1);
    // The expected text comes from the game's own number format, so the check does not depend on
    // its separators.
    EXPECT_EQ(coins->text(), cGlobalData::FormatNumberN0(1200));
    record->SetCoins(1300);
    RunFrames(1);
    EXPECT_EQ(coins->text(), cGlobalData::FormatNumberN0(1300));
    // The record is unchanged at 1300, so an updater that wrote only on a change would leave the
    // dash in place.
    coins->setText("-");  // another writer: the next frame shows the record's number again
    RunFrames(1);
    EXPECT_EQ(coins->text(), cGlobalData::FormatNumberN0(1300));
}
