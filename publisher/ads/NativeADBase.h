#pragma once
// The base of a view that shows one publisher native-ad record: it takes the records the ad
// manager raises, downloads the record's icon (or, without one, its large image), binds the
// picture and the text and reports the show back to the manager. What the publisher
// interstitial page uses of it is built; the click region and the fonts are not.
#include <memory>
#include <optional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"
#include "publisher/ads/TessarADManager.h"

class NativeADBase : public engine::Component {
public:
    // The view's root (shown and hidden as a whole), the two picture slots, their holders and
    // the advert text; paths from this object in the template.
    engine::ui::ObjectLink<engine::GameObject> GoSelf;
    engine::ui::ObjectLink<engine::ui::Image> imgADIcon, bigImgIcon;
    engine::ui::ObjectLink<engine::GameObject> ImageGO, BigImageGO;
    engine::ui::ObjectLink<engine::ui::Text> txtContent;
    // The record has no icon and is shown with its large image.
    bool isBigImg = false;
    std::string ADTag, ADID;
    // The record on show and its downloaded picture.
    std::optional<TessarADData> ADData;
    std::shared_ptr<engine::Texture> AdIcon;

    // The largest picture a record may bring, and how long its download may take.
    static constexpr std::size_t kMaxPictureBytes = 2u << 20;
    static constexpr int kPictureTimeoutSeconds = 10;

    template <class T>
    static void DeclareBaseFields(engine::FieldTable<T>& f) {
        f.Add("GoSelf", &NativeADBase::GoSelf);
        f.Add("imgADIcon", &NativeADBase::imgADIcon);
        f.Add("bigImgIcon", &NativeADBase::bigImgIcon);
        f.Add("ImageGO", &NativeADBase::ImageGO);
        f.Add("BigImageGO", &NativeADBase::BigImageGO);
        f.Add("txtContent", &NativeADBase::txtContent);
    }

    virtual void Init() {}
    // Takes the manager's records while subscribed.
    virtual void AddEvent();
    virtual void RemoveEvent();
    // A record: kept, its tag and id noted, and its picture downloaded; once the download has
    // ended the view shows when record and picture are there and reports the show.
    virtual void ADReturn(const TessarADData& record);
    virtual std::string GetAdTag() const { return {}; }
    // Ready when the view has a tag and the manager has an ad ready for it; otherwise hidden.
    virtual bool GetReady();
    virtual void StartShow();
    virtual void OnHide();
    virtual void OnShow();
    // The picture into its slot by the mode, and the text: the content, else the title.
    virtual void BindUIData();
    void SetIcon(const std::shared_ptr<engine::Texture>& texture);
    void CallShow();

protected:
    engine::Routine DownloadPicture(std::string url);

private:
    int m_Subscription = 0;
    engine::ObjectRef<TessarADManager> m_SubscribedTo;
};
