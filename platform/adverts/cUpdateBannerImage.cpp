/*
 * Shows the banner picture with cut corners and fits the height of its element and of the parent
 * to it. SetImage decodes the bytes, hands the texture to the own image and the filler, or puts
 * the initial sprites back, and then calls UpdateSize. Update calls UpdateSize again when the
 * parent's width changes.
 */
#include "platform/adverts/cUpdateBannerImage.h"

#include <span>

#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/rendering/ImageDecoder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cUpdateBannerHelper.h"

engine::ui::Image* cUpdateBannerImage::OwnImage() const { return GetComponent<engine::ui::Image>(); }

// The first direct child with an Image, in child order; null if there is none.
engine::ui::Image* cUpdateBannerImage::Filler() const {
    for (engine::Transform* child : transform().children())
        if (auto* image = child->gameObject().GetComponent<engine::ui::Image>()) return image;
    return nullptr;
}

engine::ui::RectTransform* cUpdateBannerImage::ParentRect() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Runs once, from whichever comes first, the engine or SetImage. The sprites must be remembered
// before a banner replaces them, or there would be nothing to go back to.
void cUpdateBannerImage::OnAwake() {
    if (m_SetUp) return;
    m_SetUp = true;
    if (engine::ui::Image* image = OwnImage()) initialSprite = image->sprite();
    if (engine::ui::Image* filler = Filler()) initialFiller = filler->sprite();
}

void cUpdateBannerImage::Update() {
    const engine::ui::RectTransform* parent = ParentRect();
    const float width = parent ? parent->rect().width : 0;
    if (width != m_ParentWidth) UpdateSize();
}

// Works on a copy. Each row from row 0 uses one record of the table: a count of fully transparent
// pixels, then alpha values, then 255 as the end mark. A record 2, 40, 120, 255 would clear pixels
// 0 and 1 and limit pixels 2 and 3 to 40 and 120, mirrored at the right edge.
std::shared_ptr<engine::Texture> cUpdateBannerImage::CutCorners(const engine::Texture& texture) {
    auto out = std::make_shared<engine::Texture>(texture.name(), texture.width(), texture.height());
    out->pixels() = texture.pixels();
    const int width = texture.width();
    std::size_t at = 0;
    for (int y = 0; y < texture.height() && at < CornerAlphaCoding.size(); ++y) {
        const int n = CornerAlphaCoding[at];
        std::size_t end = at + 1;
        while (end < CornerAlphaCoding.size() && CornerAlphaCoding[end] != 255) ++end;
        const int values = static_cast<int>(end - at - 1);
        // Keeps the left and right corners from overlapping: at width 10 a record may cover 5
        // pixels a side, and with 6 the cutting stops there.
        if ((n + values) * 2 > width) break;
        engine::Color32* row = out->pixels().data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < n; ++x) row[x].a = row[width - 1 - x].a = 0;
        for (int k = 0; k < values; ++k) {
            const std::uint8_t a = CornerAlphaCoding[at + 1 + k];
            engine::Color32& left = row[n + k];
            engine::Color32& right = row[width - 1 - (n + k)];
            // The smaller alpha wins, so a pixel that is already more transparent is not made more
            // opaque.
            left.a = std::min(left.a, a);
            right.a = std::min(right.a, a);
        }
        at = end + 1;
    }
    out->wrapMode = engine::TextureWrapMode::Clamp;
    out->Apply();
    return out;
}

void cUpdateBannerImage::SetImage(const std::optional<std::vector<std::uint8_t>>& bytes) {
    OnAwake();
    engine::ui::Image* image = OwnImage();
    engine::ui::Image* filler = Filler();
    std::shared_ptr<engine::Texture> texture;
    if (bytes) {
        std::string error;
        engine::ImageDecoder::Limits limits;
        limits.maxBytes = cUpdateBannerHelper::kMaxPreviewBytes;
        limits.maxSide = kMaxSide;
        if (auto decoded = engine::ImageDecoder::Decode(std::span(*bytes), limits, "UpdateBanner", error))
            texture = CutCorners(*decoded);
        else
            engine::Log::Error("[UpdateBanner] the banner picture cannot be shown: " + error);
    }
    if (texture) {
        if (image) image->setRuntimeSprite(engine::ui::Sprite::Whole(texture));
        if (filler) {
            // A strip one pixel high over the full width: for a 600 by 200 picture it is row 199.
            const engine::ui::Rect top(0, static_cast<float>(texture->height() - 1), static_cast<float>(texture->width()), 1);
            filler->setRuntimeSprite(engine::ui::Sprite::Create(texture, top, {0.5f, 0.5f}));
            filler->gameObject().SetActive(false);
        }
    } else {
        if (image) image->setSprite(initialSprite);
        if (filler) filler->setSprite(initialFiller);
    }
    // Needed here because a new picture can change the proportions while the parent's width stays
    // the same, which Update would not notice.
    UpdateSize();
}

// The height follows from the parent's width and the picture's proportions, plus the gap: width
// 600, picture 300 by 100 and gap 20 give 600 * 100 / 300 + 20 = 220.
void cUpdateBannerImage::UpdateSize() {
    auto* own = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = ParentRect();
    const engine::ui::Image* image = OwnImage();
    // Recorded before the early returns, so that Update does not call again every frame while
    // there is nothing to size.
    m_ParentWidth = parent ? parent->rect().width : 0;
    if (!own || !parent || !image || image->preferredWidth() <= 0) return;
    const cUIManager* ui = Main::UIManager.get();
    const float gap = ui ? ui->CalculateGapForUpdateBanner(SafeBorderScaling) : 0.0f;
    const float length = m_ParentWidth * image->preferredHeight() / image->preferredWidth() + gap;
    // Written as a negation so that a length that is not a number is refused as well. An unchanged
    // gap and length leave the layout untouched.
    if (!(length > 0) || (gap == m_GapLength && length == m_TrackLength)) return;
    own->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, length);
    parent->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, length);
    parent->setAnchoredPosition({parent->anchoredPosition().x, -gap});
    m_GapLength = gap;
    m_TrackLength = length;
}

JETRACE_COMPONENT(cUpdateBannerImage)
