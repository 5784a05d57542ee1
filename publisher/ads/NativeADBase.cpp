/*
 * Carries an ad record from the manager's event to the screen. AddEvent subscribes ADReturn, which
 * keeps the record and starts the picture download as a coroutine. When the download ends,
 * StartShow shows or hides the view and CallShow tells the manager. The steps share the record,
 * the picture and the isBigImg mode through members, so a derived view can override single steps.
 */
#include "publisher/ads/NativeADBase.h"

#include <span>

#include "engine/network/HttpAwait.h"
#include "engine/rendering/ImageDecoder.h"
#include "engine/utilities/Log.h"

void NativeADBase::AddEvent() {
    TessarADManager* manager = TessarADManager::Instance();
    // A second call while subscribed does nothing, so a record is not delivered twice; without a
    // manager a later call can try again.
    if (!manager || m_SubscribedTo.get()) return;
    m_Subscription = manager->OnADReturn.Subscribe([this](const TessarADData& record) { ADReturn(record); });
    m_SubscribedTo = manager;
}

void NativeADBase::RemoveEvent() {
    // Goes to the manager that was subscribed to, not to the current Instance, because the
    // subscription number belongs to that manager's event.
    if (TessarADManager* manager = m_SubscribedTo.get()) manager->OnADReturn.Unsubscribe(m_Subscription);
    m_SubscribedTo.reset();
}

void NativeADBase::ADReturn(const TessarADData& record) {
    ADData = record;
    ADTag = record.Tag;
    ADID = record.ID;
    // Reset for each record, or an icon record that follows a large-image one would land in the
    // large slot.
    isBigImg = false;
    // Url wins: a record with both Url and ImgUrl downloads only Url and isBigImg stays false.
    if (!record.Url.empty()) {
        StartCoroutine(DownloadPicture(record.Url));
    } else if (!record.ImgUrl.empty()) {
        isBigImg = true;
        StartCoroutine(DownloadPicture(record.ImgUrl));
    }
}

// The address is taken by value because the coroutine outlives the call; a reference into the
// record could dangle after the wait.
engine::Routine NativeADBase::DownloadPicture(std::string url) {
    auto request = engine::HttpRequest::Get(std::move(url));
    // The size limit is 2u << 20 = 2097152 bytes (2 MiB), and the decoder below gets the same one.
    request->SetTimeout(std::chrono::seconds(kPictureTimeoutSeconds)).SetMaxBodyBytes(kMaxPictureBytes);
    co_await engine::HttpAwait(request);
    if (request->Succeeded()) {
        const std::string& body = request->Body();
        std::string error;
        // Only a view of the request's body, so the request must live until Decode returns.
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        engine::ImageDecoder::Limits limits;
        limits.maxBytes = kMaxPictureBytes;
        if (auto texture = engine::ImageDecoder::Decode(bytes, limits, "NativeAD", error))
            SetIcon(texture);
        else
            engine::Log::Error("download icon error " + error);
    }
    // Must follow SetIcon, since StartShow tests AdIcon; it is reached after a failed download
    // too.
    StartShow();
    CallShow();
}

void NativeADBase::SetIcon(const std::shared_ptr<engine::Texture>& texture) {
    if (texture) AdIcon = texture;
}

void NativeADBase::CallShow() {
    if (TessarADManager* manager = TessarADManager::Instance()) manager->StartShowingNativeAd(ADTag, ADID);
}

// The base GetAdTag returns an empty tag, so a view that does not override it is hidden here and
// gets false.
bool NativeADBase::GetReady() {
    const std::string tag = GetAdTag();
    TessarADManager* manager = TessarADManager::Instance();
    if (!tag.empty() && manager && manager->getADDataReady(tag)) return true;
    OnHide();
    return false;
}

void NativeADBase::StartShow() {
    if (ADData && AdIcon)
        OnShow();
    else
        OnHide();
}

void NativeADBase::OnShow() {
    // Binding comes first, so the view is already filled when it becomes active.
    BindUIData();
    if (engine::GameObject* self = GoSelf.Get(gameObject())) self->SetActive(true);
}

void NativeADBase::OnHide() {
    if (engine::GameObject* self = GoSelf.Get(gameObject())) self->SetActive(false);
}

void NativeADBase::BindUIData() {
    engine::GameObject& me = gameObject();
    engine::ui::Image* slot = isBigImg ? bigImgIcon.Get(me) : imgADIcon.Get(me);
    if (engine::GameObject* holder = ImageGO.Get(me)) holder->SetActive(!isBigImg);
    if (engine::GameObject* holder = BigImageGO.Get(me)) holder->SetActive(isBigImg);
    if (slot && AdIcon) slot->setSpriteTexture(AdIcon);
    if (engine::ui::Text* text = txtContent.Get(me); text && ADData) {
        if (!ADData->Content.empty())
            text->setText(ADData->Content);
        else if (!ADData->IconName.empty())
            text->setText(ADData->IconName);
    }
}
