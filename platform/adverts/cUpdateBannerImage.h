#pragma once
// The update banner's picture on its page: it shows a decoded PNG or JPEG with its two lower
// corners rounded, stretches the first child's image (the filler) from the picture's top row,
// and sizes its page to the picture, kept clear of the top safe border.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class cUpdateBannerImage : public engine::Component, public IAwake {
public:
    static constexpr float SafeBorderScaling = 0.6f;
    // The lower-left corner row by row from the bottom: the number of transparent pixels at the
    // row's outer end, the alpha values inward, then 255. The lower-right corner is its mirror.
    static constexpr std::array<std::uint8_t, 120> CornerAlphaCoding = {
        24, 18, 75, 119, 158, 198, 225, 242, 255, 21, 35, 129, 206, 254, 255, 18, 6, 97, 198, 255, 16, 9, 109, 225, 255,
        15, 85, 225, 255, 13, 21, 177, 255, 12, 63, 228, 255, 11, 117, 252, 255, 9, 1, 147, 255, 8, 1, 159, 255, 8, 149,
        255, 7, 118, 255, 6, 70, 252, 255, 5, 24, 232, 255, 5, 174, 255, 4, 75, 255, 3, 8, 221, 255, 3, 113, 255, 2, 9,
        231, 255, 2, 101, 255, 2, 203, 255, 1, 43, 255, 1, 129, 255, 1, 205, 255, 0, 18, 253, 255, 0, 75, 255, 0, 119,
        255, 0, 158, 255, 0, 196, 255, 0, 223, 255, 0, 240, 255, 0, 254, 255};
    // The largest picture decoded.
    static constexpr int kMaxSide = 2048;

    float m_GapLength = 0;
    float m_TrackLength = 0;
    // What the page shows without a banner picture.
    std::string initialSprite, initialFiller;

    void Awake() override { OnAwake(); }
    void OnAwake() override;
    void Update() override;

    // The picture of the bytes (none restores the initial pictures); bytes that do not decode
    // leave the initial pictures with one log line.
    void SetImage(const std::optional<std::vector<std::uint8_t>>& bytes);
    // The corners cut into a copy of the texture.
    static std::shared_ptr<engine::Texture> CutCorners(const engine::Texture& texture);
    void UpdateSize();

private:
    engine::ui::Image* OwnImage() const;
    engine::ui::Image* Filler() const;
    engine::ui::RectTransform* ParentRect() const;
    bool m_SetUp = false;
    float m_ParentWidth = -1;
};
