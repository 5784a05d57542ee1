// The update banners' picture cache in a real folder and the corner cut on synthetic pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/rendering/Texture.h"
#include "platform/adverts/cUpdateBannerHelper.h"
#include "platform/adverts/cUpdateBannerImage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Cache = cUpdateBannerHelper::cImageCache;

TEST(UpdateBannerCache, SlotsRotateThroughOneToNinetyNineAndOnlyItsOwnFilesAreDeleted) {
    testing_support::TempDir dir;
    const fs::path folder = dir.Path() / "updatebannerimage";
    fs::create_directories(folder);
    std::ofstream(folder / "07.bin") << "old";
    std::ofstream(folder / "notes.bin") << "not the cache's";
    Cache cache(folder);
    EXPECT_FALSE(fs::exists(folder / "07.bin"));
    EXPECT_TRUE(fs::exists(folder / "notes.bin"));

    const std::vector<std::uint8_t> bytes{1, 2, 3};
    for (int i = 1; i <= 99; ++i) cache.Write("https://x/" + std::to_string(i), bytes);
    EXPECT_EQ(cache.m_Slots.at("https://x/7"), 7);
    EXPECT_TRUE(fs::exists(folder / "07.bin"));
    EXPECT_TRUE(fs::exists(folder / "42.bin"));
    EXPECT_EQ(cache.Read("https://x/42"), bytes);
    // Every slot taken: the next picture is not cached; a freed slot is taken after 99.
    cache.Write("https://x/100", bytes);
    EXPECT_FALSE(cache.Read("https://x/100"));
    cache.Remove("https://x/1");
    cache.Write("https://x/101", bytes);
    EXPECT_EQ(cache.m_Slots.at("https://x/101"), 1);
    // A file gone from under the cache reads as not cached.
    fs::remove(folder / "42.bin");
    EXPECT_FALSE(cache.Read("https://x/42"));
    EXPECT_FALSE(cache.m_Slots.contains("https://x/42"));
}

TEST(UpdateBannerCache, TheCornerCutNeedsSixtyTwoPixels) {
    for (int width : {61, 64}) {
        SCOPED_TRACE(width);
        engine::Texture picture("p", width, 40);
        for (engine::Color32& p : picture.pixels()) p = {10, 20, 30, 255};
        const auto cut = cUpdateBannerImage::CutCorners(picture);
        if (width == 61) {
            EXPECT_EQ(cut->pixels(), picture.pixels());
            continue;
        }
        // Bottom row: 24 clear pixels at each end, then 18, 75, ... inward.
        EXPECT_EQ(cut->GetPixel(0, 0).a, 0);
        EXPECT_EQ(cut->GetPixel(23, 0).a, 0);
        EXPECT_EQ(cut->GetPixel(24, 0).a, 18);
        EXPECT_EQ(cut->GetPixel(width - 25, 0).a, 18);
        EXPECT_EQ(cut->GetPixel(30, 0).a, 242);
        EXPECT_EQ(cut->GetPixel(31, 0).a, 255);
        // Row 24 and up start at the edge; row 32 is untouched; colours stay.
        EXPECT_EQ(cut->GetPixel(0, 24).a, 18);
        EXPECT_EQ(cut->GetPixel(0, 31).a, 254);
        EXPECT_EQ(cut->GetPixel(0, 32).a, 255);
        EXPECT_EQ(cut->GetPixel(0, 24).r, 10);
    }
}

TEST(UpdateBannerCache, OnlyWebAddressesAreFetchedOrOpened) {
    for (auto [url, web] : std::vector<std::pair<std::string, bool>>{
             {"https://a/b.png", true}, {"HTTP://a", true}, {"file:///etc/passwd", false}, {"javascript:x", false},
             {"http://", false}, {"", false}})
        EXPECT_EQ(cUpdateBannerHelper::IsWebAddress(url), web) << url;
}

}  // namespace
