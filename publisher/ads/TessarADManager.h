#pragma once
// The publisher's native-ad manager, as far as the maker's advertising monitor, the adverts
// manager and the publisher interstitial page reach it: the single instance (set at creation,
// cleared when destroyed), the raw text of the last native ad the host's adapter delivered, the
// records by tag, and the four flags the adverts manager shares with it to choose between the
// maker's interstitial and the publisher's. The slots' rules, the "NativeAD" record and the
// adapter calls are not built yet: publisher ads are on, no slot is ready, and no publisher
// interstitial may be shown.
#include <map>
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/Event.h"

// One native-ad record.
struct TessarADData {
    std::string ID, Tag, Content, Url, BtnText, IconName, Type, ImgUrl;
    bool IsShow = false;   // reported as shown
    bool IsClick = false;  // clicked
};

class TessarADManager : public engine::Component {
public:
    // The last text the host's adapter delivered, as given.
    std::string ADData;
    // Tag -> the last record for that tag.
    std::map<std::string, TessarADData> dicData;
    // Raised with each new record.
    engine::Event<const TessarADData&> OnADReturn;

    // Shared with the adverts manager, all false at first: an interstitial of this rotation step
    // was shown; the maker's interstitial was shown (no interstitial is tried while set); a
    // native ad arrived or the maker's interstitial failed to load; the maker's interstitial
    // failed to show.
    bool IsShowInterstitialSuccessed = false;
    bool StartNextInterstitalAD = false;
    bool InterstitialShowReady = false;
    bool VmInterstitialShowFail = false;

    static TessarADManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A text from the host's adapter.
    virtual void getADDataFromPlugin(const std::string& data);
    // Keeps a record under its tag (replacing an older one) and raises OnADReturn with it.
    void setADData(const TessarADData& record);
    // The stored record of the tag; null when there is none.
    const TessarADData* GetData(const std::string& tag) const;
    // Marks the stored record of the tag shown.
    void StartShowingNativeAd(const std::string& tag, const std::string& adID);
    // The host leaves a native ad: nothing to tell it yet.
    void callOnNativeAdQuit() {}

    // Publisher ads are on.
    bool ADEnable() const { return true; }
    // No slot has an ad ready.
    bool getADDataReady(const std::string& tag) const {
        (void)tag;
        return false;
    }
    // No publisher interstitial may be shown.
    virtual bool CanshowInterstitial(bool showPage) { return (void)showPage, false; }
    virtual bool CanshowInterstitialByNative(bool showPage) { return (void)showPage, false; }
    virtual bool CanshowInterstitialByGeneral(bool showPage) { return (void)showPage, false; }
    virtual bool CanShowOriginalInterstitialAD_Vm() { return false; }
    // Advances the show-tag rotation; there is none yet.
    void SetInterstitialShowTag() {}
};
