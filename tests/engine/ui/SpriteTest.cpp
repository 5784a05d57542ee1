// Sprites made at run time from a rectangle of a texture and a pivot: the rectangles that make
// one (down to a single row) and those that do not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Sprite.h"

using engine::Color32;
using engine::ui::Rect;
using engine::ui::Sprite;

namespace {

// 8 x 4 pixels, each (x, y, 0, 255) with y from the bottom.
std::shared_ptr<engine::Texture> Picture() {
    auto texture = std::make_shared<engine::Texture>("p", 8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) texture->pixels()[static_cast<std::size_t>(y * 8 + x)] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
    return texture;
}

TEST(Sprite, IsMadeFromARectangleWithinItsTextureDownToOneRow) {
    struct Case {
        const char* name;
        Rect rect;
        bool made;
    };
    const std::vector<Case> cases = {
        {"the whole texture", {0, 0, 8, 4}, true},
        {"the top row alone", {0, 3, 8, 1}, true},
        {"one pixel", {7, 3, 1, 1}, true},
        {"no height", {0, 3, 8, 0}, false},
        {"a row above the texture", {0, 4, 8, 1}, false},
        {"wider than the texture", {1, 0, 8, 4}, false},
        {"left of it", {-1, 0, 2, 1}, false},
        {"between pixels", {0, 2.5f, 8, 1}, false},
    };
    const auto texture = Picture();
    for (const Case& c : cases) {
        const auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f});
        EXPECT_EQ(sprite != nullptr, c.made) << c.name;
    }
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Whole(nullptr), nullptr);

    // The row sprite reads the texture's top row, with its pivot; the whole one is centred.
    const auto row = Sprite::Create(texture, {0, 3, 8, 1}, {0.5f, 0.5f});
    EXPECT_EQ(row->rect(), Rect(0, 3, 8, 1));
    EXPECT_EQ(row->pivot().x, 0.5f);
    EXPECT_EQ(row->pivot().y, 0.5f);
    EXPECT_EQ(row->GetPixel(0, 0), (Color32{0, 3, 0, 255}));
    EXPECT_EQ(row->GetPixel(7, 0), (Color32{7, 3, 0, 255}));
    const auto whole = Sprite::Whole(texture);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(whole->pivot().x, 0.5f);
    EXPECT_EQ(whole->texture(), texture);
}

}  // namespace
