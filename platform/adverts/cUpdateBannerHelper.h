#pragma once
// The SDK's update banners: small pictures with a link, shown one at a time on the page
// UPDATE_BANNER_SCREEN while a title page is up. The helper takes the list of definitions from
// the SDK, walks the banners that have not expired, downloads and caches their pictures, hides a
// banner after its auto-hide time and keeps a journal (preference "updatebannerjournal",
// {"adId": {"st": first-impression ticks UTC, "ic": impressions}}).
//
// A definition is an object with the texts "adId", "previewUrl" and "actionUrl" (one lacking
// any of them is skipped), and the numbers "expirationTime" (seconds after the first
// impression), "impCount" (most impressions) and "aHT" (seconds on screen); an absent or
// unreadable number means never (or no limit). Only http and https addresses are fetched or
// opened.
//
// States: DORMANT -> (a title page comes in) WAITING_FOR_DEFINITIONS (no list yet),
// WAITING_FOR_PREVIEW (picture not cached) or TRANSITION_IN -> (page in) STATIC_ON -> (expired,
// auto-hidden, closed, title page leaving, dropped from a new list) TRANSITION_OUT -> (page out)
// the next banner, DORMANT, or the state remembered.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/utilities/DateTime.h"

class cUpdateBannerHelper {
public:
    enum class eState { DORMANT = 0, WAITING_FOR_DEFINITIONS = 1, WAITING_FOR_PREVIEW = 2, TRANSITION_IN = 3, STATIC_ON = 4, TRANSITION_OUT = 5 };

    static constexpr const char* JOURNAL_KEY = "updatebannerjournal";
    static constexpr const char* AD_ID_KEY = "adId";
    static constexpr const char* START_TIME_KEY = "st";
    static constexpr const char* IMPRESSION_COUNT_KEY = "ic";
    // The largest picture taken, and how long its download may take.
    static constexpr std::size_t kMaxPreviewBytes = 2u << 20;
    static constexpr int kPreviewTimeoutSeconds = 15;

    struct Entry {
        engine::DateTime m_StartTime;  // UTC: the first impression
        int m_ImpCount = 0;
    };

    // The pictures, one file per address in rotating slots 01..99 of the cache folder
    // ("{0}/{1:D2}.bin"). Only the names it builds itself are read or deleted; I/O failures are
    // logged and read as "not cached".
    class cImageCache {
    public:
        static constexpr int kSlots = 99;
        int m_SRN = 0;                      // the last slot number handed out
        std::map<std::string, int> m_Slots;  // picture address -> slot

        // Deletes every "*.bin" file of the folder.
        explicit cImageCache(std::filesystem::path folder);
        std::optional<std::vector<std::uint8_t>> Read(const std::string& url);
        void Write(const std::string& url, const std::vector<std::uint8_t>& bytes);
        void Remove(const std::string& url);
        void RemoveFiles();
        const std::filesystem::path& GetCachePath() const { return m_Folder; }
        std::filesystem::path SlotPath(int slot) const;

    private:
        std::filesystem::path m_Folder;
    };

    cImageCache m_ImageCache;
    eState m_State = eState::DORMANT;
    eState m_StateWhenOut = eState::DORMANT;
    int m_Index = -1;
    // None until the first list arrives.
    std::optional<std::vector<nlohmann::json>> m_Definitions;
    float m_TimeOn = 0;
    std::map<std::string, Entry> m_Entries;

    // Empties the picture cache and loads the journal; the downloads run as routines of `owner`.
    explicit cUpdateBannerHelper(engine::Component& owner);

    // The SDK's configuration arrived (false) or failed (true); the flag is not used.
    void UpdateAvailable(bool downloadError);
    void WakeUp();
    void Sleep();
    void BannerIsOn();
    void BannerIsLeaving();
    void BannerIsOff();
    void UpdateScreen();
    void PerformAction();
    void Close();
    void GameWillBeWiped() { m_State = eState::DORMANT; }

    // The current definition's values (an absent or ill-typed value as described above).
    const nlohmann::json* Current() const;
    std::string GetAdId() const;
    std::string GetPreviewURL() const;
    std::string GetActionURL() const;
    float GetExpirationTime() const { return GetTimeFloat("expirationTime"); }
    float GetAutoHideTime() const { return GetTimeFloat("aHT"); }
    int GetImpressionCount() const;
    bool HasBannerExpired(bool impressionInProgress) const;

    // Whether an address may be fetched or opened: http or https.
    static bool IsWebAddress(const std::string& url);

private:
    float GetTimeFloat(const char* key) const;
    void TryFirstBanner();
    void TryNextBanner();
    bool ProgressToNextUnexpiredBanner(int start);
    void ShowBanner();
    void ShowBanner(const std::vector<std::uint8_t>& bytes);
    void RefreshBanner();
    void SetPicture(const std::optional<std::vector<std::uint8_t>>& bytes);
    void StartDownload(const std::string& url);
    engine::Routine downloadBannerPreview(std::string url);
    void save() const;

    engine::ObjectRef<engine::Component> m_Owner;
};
