/*
 * Keeps a button's visibility and picture in step with the SDK's manual news. Start remembers the
 * original sprite, subscribes to the monitor on the adverts manager and refreshes once; later
 * events run the same RefreshImage, which asks the SDK afresh.
 */
#include "platform/adverts/cNewsButton.h"

#include <span>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/rendering/ImageDecoder.h"
#include "engine/ui/Image.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cCrossPromoMonitor.h"

void cNewsButton::Start() {
    if (engine::ui::Image* image = GetComponent<engine::ui::Image>()) initialSprite = image->sprite();
    if (cAdvertsManager* adverts = Main::AdvertsManager.get())
        if (auto* monitor = adverts->GetComponent<VmSDKResponse::cCrossPromoMonitor>()) {
            // Subscribed from Start until OnDestroy, not per enable: RefreshImage deactivates this
            // object, and the event is what brings it back.
            m_Token = monitor->onManualNewsReady.Subscribe([this](bool ready) { OnManualNewsReady(ready); });
            m_Monitor = monitor;
        }
    RefreshImage();
}

void cNewsButton::OnDestroy() {
    if (VmSDKResponse::cCrossPromoMonitor* monitor = m_Monitor.get()) monitor->onManualNewsReady.Unsubscribe(m_Token);
    m_Monitor.reset();
}

// The flag passed in is ignored; RefreshImage queries the SDK itself.
void cNewsButton::OnManualNewsReady(bool) { RefreshImage(); }

void cNewsButton::RefreshImage() {
    engine::ui::Image* image = GetComponent<engine::ui::Image>();
    if (!VmSDK::isManualNewsReady()) {
        // Puts back the original sprite, so an old news picture is not left over for the next
        // showing.
        if (image) image->setSprite(initialSprite);
        gameObject().SetActive(false);
        return;
    }
    // Without bytes, or when decoding fails, the image keeps its current picture and the button is
    // still shown.
    if (std::optional<std::vector<std::uint8_t>> bytes = VmSDK::getManualNewsImageRepresentation(); bytes && image) {
        std::string error;
        if (auto texture = engine::ImageDecoder::Decode(std::span(*bytes), {}, "ManualNews", error))
            image->setSpriteTexture(std::move(texture));
        else
            engine::Log::Error("[CROSSPROMO] the news picture cannot be shown: " + error);
    }
    gameObject().SetActive(true);
}

JETRACE_COMPONENT(cNewsButton)
