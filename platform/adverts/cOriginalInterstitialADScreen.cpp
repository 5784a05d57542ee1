/*
 * Drives a full-page native advert on top of NativeADBase. OnEnable makes the page transparent,
 * prepares the marquee and asks GetReady for an advert; a record reaches the base class through
 * ADReturn, and OnShow makes the page visible. Update does the rest frame by frame: closing,
 * scrolling the text and retrying while showing is false. OnDisable resets the per-showing flags,
 * but the retry count and the interval timer carry over to the next showing.
 */
#include "platform/adverts/cOriginalInterstitialADScreen.h"

#include <utility>

#include "core/ui/PageCalls.h"
#include "engine/input/Input.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/utilities/Log.h"

namespace {
constexpr const char* kWho = "cOriginalInterstitialADScreen";
}

void cOriginalInterstitialADScreen::DeclareFields(engine::FieldTable<cOriginalInterstitialADScreen>& f) {
    DeclareBaseFields(f);
    f.Add("txtIconTitle", &cOriginalInterstitialADScreen::txtIconTitle);
    f.Add("txtBtnText", &cOriginalInterstitialADScreen::txtBtnText);
    f.Add("canvasAlpha", &cOriginalInterstitialADScreen::canvasAlpha);
    f.Add("scrollRectText", &cOriginalInterstitialADScreen::scrollRectText);
}

// When the linked field gives nothing, the first ScrollRect among the children is stored in the
// link. Update reads the link with get() alone, so it relies on OnEnable having called this.
engine::ui::ScrollRect* cOriginalInterstitialADScreen::ScrollView() {
    if (engine::ui::ScrollRect* view = scrollRectText.Get(gameObject())) return view;
    if (auto* view = GetComponentInChildren<engine::ui::ScrollRect>(true)) scrollRectText.Set(view);
    return scrollRectText.get();
}

void cOriginalInterstitialADScreen::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = canvasAlpha.Get(gameObject())) group->setAlpha(alpha);
}

void cOriginalInterstitialADScreen::OnEnable() {
    engine::ui::ScrollRect* view = ScrollView();
    // Hidden by alpha and not by deactivation, so Update keeps running and can retry.
    SetAlpha(0);
    if (view) {
        if (engine::ui::RectTransform* content = view->content()) {
            if (auto* text = content->gameObject().GetComponent<engine::ui::Text>()) text->setFontSize(80);
            // Starts the text 20 units beyond half its width: a width of 600 gives x = 320. Update
            // places it again if the width changes.
            content->setAnchoredPosition({content->rect().width / 2 + 20, content->anchoredPosition().y});
        }
    }
    Init();
    AddEvent();
    GetReady();
}

void cOriginalInterstitialADScreen::Init() { NativeADBase::Init(); }

void cOriginalInterstitialADScreen::OnDisable() {
    firstShow = false;
    // Dropped here so that a close still pending from this showing cannot shut the next one.
    m_HideAtNextFrame = false;
    if (TessarADManager* manager = TessarADManager::Instance()) manager->callOnNativeAdQuit();
    RemoveEvent();
}

void cOriginalInterstitialADScreen::OnDestroy() {
    if (TessarADManager* manager = TessarADManager::Instance()) manager->callOnNativeAdQuit();
    RemoveEvent();
    // Skipped once the UI manager is gone, as can happen during shutdown.
    if (Main::UIManager.get()) PageCalls::Hide(kWho, cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN);
}

// First tries a record the manager already holds that was neither shown nor clicked, then falls
// back to the base class. The result also sets showing, which starts or stops the retries in
// Update.
bool cOriginalInterstitialADScreen::GetReady() {
    TessarADManager* manager = TessarADManager::Instance();
    if (const TessarADData* record = manager ? manager->GetData(kTag) : nullptr; record && !record->IsShow && !record->IsClick) {
        // record points into the manager's data; the copy stays valid whatever happens there while
        // ADReturn runs.
        const TessarADData copy = *record;
        ADReturn(copy);
        showing = true;
        return true;
    }
    if (!NativeADBase::GetReady()) {
        // Update raises the count before it calls here, so 2 means the second retry has just
        // failed, after roughly 10 seconds of waiting.
        if (currectRequestTime == 2) m_HideAtNextFrame = true;
        showing = false;
        return false;
    }
    showing = true;
    return true;
}

void cOriginalInterstitialADScreen::ADReturn(const TessarADData& record) {
    // Takes one record per showing; further ones are ignored until OnDisable clears firstShow.
    if (firstShow) return;
    firstShow = true;
    NativeADBase::ADReturn(record);
}

void cOriginalInterstitialADScreen::OnShow() {
    SetAlpha(1);
    NativeADBase::OnShow();
}

void cOriginalInterstitialADScreen::OnHide() { SetAlpha(0); }

void cOriginalInterstitialADScreen::BindUIData() {
    if (ADData) {
        if (engine::ui::Text* title = txtIconTitle.Get(gameObject())) title->setText(ADData->IconName);
        // Type "1" gets the label for viewing details, any other type the one for downloading.
        if (engine::ui::Text* label = txtBtnText.Get(gameObject())) label->setText(ADData->Type == "1" ? "查看详情" : "点击下载");
    }
    NativeADBase::BindUIData();
}

void cOriginalInterstitialADScreen::Update() {
    const bool backKey = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // The exchange stands first so that the flag is used up even when the back key is pressed in
    // the same frame. The Active test avoids hiding a page that is no longer up.
    if ((std::exchange(m_HideAtNextFrame, false) || backKey) && PageCalls::Active(kWho, cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN))
        PageCalls::Hide(kWho, cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN);
    const float dt = engine::Time::deltaTime();
    if (engine::ui::ScrollRect* view = scrollRectText.get()) {
        if (engine::ui::RectTransform* content = view->content()) {
            const float w = content->rect().width;
            engine::Vector2 position = content->anchoredPosition();
            // A new width means new text, so the marquee restarts from the right.
            // currentContentPos holds the last width, not a position.
            if (w != currentContentPos) {
                currentContentPos = w;
                position.x = w / 2 + 20;
            } else {
                // With a width of 600 the text wraps once x reaches -500 and goes back to 520.
                if (position.x <= -w / 2 - 200) {
                    position.x = w / 2 + 220;
                    timer = 0;
                }
                // timer is the step per frame and not a clock: it grows more negative each frame,
                // so the text speeds up to the left until the wrap sets it to 0.
                timer += -0.5f * dt;
                position.x += timer;
            }
            content->setAnchoredPosition(position);
        }
    }
    if (!showing) {
        adIntervalTime += dt;
        // Both conditions must hold: more than 5 seconds since the last try, and fewer than
        // requestTime retries spent.
        if (adIntervalTime > AdRequestInterval && currectRequestTime < static_cast<float>(requestTime)) {
            engine::Log::Error("122");
            adIntervalTime = 0;
            currectRequestTime += 1;
            GetReady();
        }
    }
}

JETRACE_COMPONENT(cOriginalInterstitialADScreen)
