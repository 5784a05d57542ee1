#pragma once
// The update-banner page's script, on the page's content: it registers in Main when the page is
// created, puts the close button on the left for a right-to-left language (else on the right)
// each time the page is shown, and drives the update-banner helper every frame while shown.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "platform/adverts/cUpdateBannerImage.h"

class cUpdateBannerScreen : public engine::Component, public IAwake {
public:
    engine::ui::ObjectLink<cUpdateBannerImage> m_Image;
    engine::ui::ObjectLink<engine::GameObject> m_LeftCloseButton, m_RightCloseButton;

    static void DeclareFields(engine::FieldTable<cUpdateBannerScreen>& f);

    void Awake() override { OnAwake(); }
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

    // The banner picture (none: the page's own).
    void SetImage(const std::optional<std::vector<std::uint8_t>>& bytes);
};
