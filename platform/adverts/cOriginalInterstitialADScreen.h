#pragma once
// The publisher's interstitial page (ORIGINAL_INTERSTITIAL_AD_SCREEN): a native-ad view for the
// slot "1002". The page stays invisible until a record with its picture has arrived, scrolls the
// advert text sideways as a marquee, closes on the back key, and retries every 5 s while no
// advert is ready, at most three times in a run: the check made when two retries were spent
// closes the page, and as the count is never reset, so does every later showing without a ready
// advert.
#include <string>

#include "engine/objects/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "publisher/ads/NativeADBase.h"

class cOriginalInterstitialADScreen : public NativeADBase {
public:
    static constexpr const char* kTag = "1002";
    static constexpr float AdRequestInterval = 5;

    engine::ui::ObjectLink<engine::ui::Text> txtIconTitle, txtBtnText;
    engine::ui::ObjectLink<engine::ui::CanvasGroup> canvasAlpha;
    engine::ui::ObjectLink<engine::ui::ScrollRect> scrollRectText;
    int requestTime = 3;
    bool showing = false;
    bool firstShow = false;
    float adIntervalTime = 0;
    float currectRequestTime = 0;
    float timer = 0;
    float currentContentPos = 0;

    static void DeclareFields(engine::FieldTable<cOriginalInterstitialADScreen>& f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void Init() override;
    void ADReturn(const TessarADData& record) override;
    std::string GetAdTag() const override { return kTag; }
    bool GetReady() override;
    void OnHide() override;
    void OnShow() override;
    void BindUIData() override;

private:
    engine::ui::ScrollRect* ScrollView();
    // The failing check hides the page at the next frame: asked while the page is being shown
    // (from OnEnable), a hide would be undone by the rest of the show.
    bool m_HideAtNextFrame = false;
    void SetAlpha(float alpha);
};
