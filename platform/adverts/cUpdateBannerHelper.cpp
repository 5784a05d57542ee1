/*
 * Runs the update banners as a state machine driven from outside: UpdateAvailable brings the list,
 * WakeUp and Sleep start and stop it, and BannerIsOn, UpdateScreen, BannerIsLeaving and
 * BannerIsOff follow the page. The current banner is just m_Index into m_Definitions, and every
 * value of it is read through Current(). A picture comes from the cache or from a download routine
 * that looks at m_State again when it finishes. Impressions are counted in m_Entries, which
 * decides through HasBannerExpired what may still be shown and is stored after each change.
 */
#include "platform/adverts/cUpdateBannerHelper.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <span>

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/network/HttpAwait.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cRewardedVideoJournal.h"
#include "platform/adverts/cUpdateBannerScreen.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"

namespace fs = std::filesystem;
using engine::DateTime;
using eState = cUpdateBannerHelper::eState;

namespace {

constexpr const char* kWho = "cUpdateBannerHelper";
constexpr const char* kLog = "[UpdateBanner] ";

// UpdateAvailable lets only definitions that pass this into m_Definitions. The getters depend on
// it, because json::value() throws when the key holds something other than a text.
bool IsText(const nlohmann::json& definition, const char* key) {
    const auto it = definition.find(key);
    return it != definition.end() && it->is_string();
}

}  // namespace

// ---- the picture cache ----

cUpdateBannerHelper::cImageCache::cImageCache(fs::path folder) : m_Folder(std::move(folder)) { RemoveFiles(); }

// Two digits at least, so slot 7 gives "07.bin" and slot 99 gives "99.bin".
fs::path cUpdateBannerHelper::cImageCache::SlotPath(int slot) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.bin", slot);
    return m_Folder / name;
}

// Tries the 99 names that SlotPath can build and leaves other files alone. The slot map starts
// empty in each run, so files of an earlier run could not be found again and would only block
// their slots in Write.
void cUpdateBannerHelper::cImageCache::RemoveFiles() {
    std::error_code ec;
    if (!fs::is_directory(m_Folder, ec)) return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const fs::path file = SlotPath(slot);
        // symlink_status does not follow links, so a link or a folder bearing a slot's name is
        // left in place.
        if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
        if (!fs::remove(file, ec) && ec) engine::Log::Error(std::string(kLog) + "cannot delete " + file.string() + ": " + ec.message());
    }
}

// Returns the bytes only if the whole file could be read. On a failure the address is forgotten,
// so the caller sees "not cached" and downloads the picture again.
std::optional<std::vector<std::uint8_t>> cUpdateBannerHelper::cImageCache::Read(const std::string& url) {
    const auto it = m_Slots.find(url);
    if (it == m_Slots.end()) return std::nullopt;
    const fs::path file = SlotPath(it->second);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::vector<std::uint8_t> bytes;
    // The size is checked before the buffer is allocated, so a file that has grown past the limit
    // is never loaded.
    bool good = !ec && size <= kMaxPreviewBytes;
    if (good) {
        bytes.resize(static_cast<std::size_t>(size));
        std::ifstream in(file, std::ios::binary);
        good = in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())).good() || bytes.empty();
    }
    if (!good) {
        engine::Log::Error(std::string(kLog) + "cannot read the cached picture " + file.string());
        m_Slots.erase(it);
        return std::nullopt;
    }
    return bytes;
}

// Takes the next free slot after m_SRN, going from 99 back to 1. An occupied slot is skipped, not
// overwritten: with m_SRN at 4 and 05.bin present, the picture goes to 06.bin. If all 99 are
// occupied the picture stays uncached, and the download routine still shows it from memory.
void cUpdateBannerHelper::cImageCache::Write(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    m_Slots.erase(url);
    std::error_code ec;
    for (int tries = 0; tries < kSlots; ++tries) {
        m_SRN = m_SRN >= kSlots ? 1 : m_SRN + 1;
        const fs::path file = SlotPath(m_SRN);
        if (fs::exists(fs::symlink_status(file, ec))) continue;
        fs::create_directories(m_Folder, ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the test below also catches a write that fails
        // only at that point. The address enters m_Slots after that test, so the map never names a
        // file whose writing failed.
        out.close();
        if (!out) {
            engine::Log::Error(std::string(kLog) + "cannot write the picture cache file " + file.string());
            return;
        }
        m_Slots[url] = m_SRN;
        return;
    }
}

// The address is forgotten even when the file cannot be deleted; the next Read then reports it as
// not cached.
void cUpdateBannerHelper::cImageCache::Remove(const std::string& url) {
    const auto it = m_Slots.find(url);
    if (it == m_Slots.end()) return;
    const fs::path file = SlotPath(it->second);
    std::error_code ec;
    if (!fs::remove(file, ec) && ec) engine::Log::Error(std::string(kLog) + "cannot delete " + file.string() + ": " + ec.message());
    m_Slots.erase(it);
}

// ---- the helper ----

cUpdateBannerHelper::cUpdateBannerHelper(engine::Component& owner)
    : m_ImageCache(Brakken::BrakkenApp::ReliableCachePath() / "updatebannerimage"), m_Owner(&owner) {
    const std::string text = engine::PlayerPrefs::GetString(JOURNAL_KEY);
    if (text.empty()) return;
    nlohmann::json stored;
    std::string error;
    if (!engine::JsonText::Parse(text, stored, error) || !stored.is_object()) {
        engine::Log::Error(std::string(kLog) + "the stored journal is not a JSON object: it starts empty");
        return;
    }
    const DateTime now = engine::Clock::UtcNow();
    for (const auto& [adId, value] : stored.items()) {
        // A bad entry is dropped, or kept with no impressions, with one line.
        const std::string entryLog = std::string(kLog) + "journal entry \"" + adId + "\": ";
        const std::optional<std::int64_t> ticks = cRewardedVideoJournal::IntegerValue(value, START_TIME_KEY);
        const std::optional<DateTime> start = ticks ? DateTime::FromTicks(*ticks, engine::DateTimeKind::Utc) : std::nullopt;
        // A first impression later than the present clock is dropped, since its expiration time
        // would be counted from a moment still to come. The banner then counts as never shown.
        if (!start || *start > now) {
            engine::Log::Error(entryLog + "no valid \"st\" before now: dropped");
            continue;
        }
        Entry entry{*start, 0};
        // The count is clamped to int: a stored 3000000000 becomes 2147483647. A missing or
        // ill-typed count keeps the entry with 0, so the expiration time still runs from the
        // stored start.
        if (const std::optional<std::int64_t> count = cRewardedVideoJournal::IntegerValue(value, IMPRESSION_COUNT_KEY))
            entry.m_ImpCount = static_cast<int>(std::clamp<std::int64_t>(*count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        else
            engine::Log::Error(entryLog + "\"ic\" is not an integer: no impressions counted");
        m_Entries[adId] = entry;
    }
}

bool cUpdateBannerHelper::IsWebAddress(const std::string& url) {
    auto starts = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Null when there is no list or m_Index is outside it, as with -1 for "no banner". The pointer
// goes into m_Definitions and is invalid once UpdateAvailable replaces the list.
const nlohmann::json* cUpdateBannerHelper::Current() const {
    if (!m_Definitions || m_Index < 0 || m_Index >= static_cast<int>(m_Definitions->size())) return nullptr;
    return &(*m_Definitions)[static_cast<std::size_t>(m_Index)];
}

std::string cUpdateBannerHelper::GetAdId() const {
    const nlohmann::json* d = Current();
    return d ? d->value(AD_ID_KEY, std::string()) : std::string();
}
std::string cUpdateBannerHelper::GetPreviewURL() const {
    const nlohmann::json* d = Current();
    return d ? d->value("previewUrl", std::string()) : std::string();
}
std::string cUpdateBannerHelper::GetActionURL() const {
    const nlohmann::json* d = Current();
    return d ? d->value("actionUrl", std::string()) : std::string();
}

// The largest float stands for "never": it is returned with no current banner, for an absent key,
// for a value that is not a number, and for one that is infinite or too large. Negative numbers
// pass through unchanged.
float cUpdateBannerHelper::GetTimeFloat(const char* key) const {
    constexpr float kNever = std::numeric_limits<float>::max();
    const nlohmann::json* d = Current();
    if (!d) return kNever;
    const auto it = d->find(key);
    if (it == d->end()) return kNever;
    // Unsigned values are read as such, since one above the signed 64-bit maximum would turn
    // negative if read as signed.
    if (it->is_number_integer()) return it->is_number_unsigned() ? static_cast<float>(it->get<std::uint64_t>()) : static_cast<float>(it->get<std::int64_t>());
    if (it->is_number_float()) {
        const double value = it->get<double>();
        return std::isfinite(value) && value < static_cast<double>(kNever) ? static_cast<float>(value) : kNever;
    }
    return kNever;
}

// The largest int means no limit. A number written as 3.0 is not a JSON integer and so sets no
// limit, and 5000000000 is cut to the largest int.
int cUpdateBannerHelper::GetImpressionCount() const {
    constexpr int kMax = std::numeric_limits<int>::max();
    const nlohmann::json* d = Current();
    if (!d) return kMax;
    const auto it = d->find("impCount");
    if (it == d->end() || !it->is_number_integer()) return kMax;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(it->get<std::uint64_t>());
    return static_cast<int>(std::min<std::int64_t>(it->get<std::int64_t>(), kMax));
}

// An empty or unreadable text leaves the old list in force. A new list replaces it whole, and a
// banner in progress is looked up in it by its id, because its position may have changed.
void cUpdateBannerHelper::UpdateAvailable(bool) {
    const std::string text = VmSDK::getUpdateBanner().value_or(std::string());
    if (text.empty()) return;
    nlohmann::json list;
    std::string error;
    if (!engine::JsonText::Parse(text, list, error) || !list.is_array()) {
        engine::Log::Error(std::string(kLog) + "the banner list is not a JSON array: the old list stays");
        return;
    }
    std::vector<nlohmann::json> definitions;
    for (const nlohmann::json& definition : list) {
        if (definition.is_object() && IsText(definition, AD_ID_KEY) && IsText(definition, "previewUrl") && IsText(definition, "actionUrl"))
            definitions.push_back(definition);
        else
            engine::Log::Error(std::string(kLog) + "a banner without a text \"adId\", \"previewUrl\" and \"actionUrl\" is skipped");
    }
    if (m_State != eState::DORMANT && m_State != eState::WAITING_FOR_DEFINITIONS) {
        // Copied before the list is replaced, because both are read through m_Index from the old
        // definitions.
        const std::string adId = GetAdId(), preview = GetPreviewURL();
        int index = -1;
        bool refresh = false;
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            if (definitions[i].value(AD_ID_KEY, std::string()) != adId) continue;
            index = static_cast<int>(i);
            refresh = definitions[i].value("previewUrl", std::string()) != preview;
            break;
        }
        // The banner in progress is gone from the new list: a page on screen is hidden, and a
        // pending download will find DORMANT and only fill the cache.
        if (index < 0) Sleep();
        m_Definitions = std::move(definitions);
        m_Index = index;
        // Must come after the list and the index are replaced, since RefreshBanner takes the
        // address from the current definition.
        if (refresh) RefreshBanner();
    } else {
        m_Definitions = std::move(definitions);
        m_Index = -1;
    }
    if (m_State == eState::WAITING_FOR_DEFINITIONS) TryFirstBanner();
}

void cUpdateBannerHelper::WakeUp() {
    if (m_State == eState::DORMANT) TryFirstBanner();
}

// When offline, or when every banner has expired, the state stays as it was: from DORMANT the next
// WakeUp tries again, from WAITING_FOR_DEFINITIONS the next list does.
void cUpdateBannerHelper::TryFirstBanner() {
    if (!m_Definitions) {
        m_State = eState::WAITING_FOR_DEFINITIONS;
        return;
    }
    if (VmSDK::isOnline() && ProgressToNextUnexpiredBanner(0)) ShowBanner();
}

// Goes on after the current banner and does not wrap round to the first. DORMANT is set
// beforehand, so it is what remains when nothing more can be shown.
void cUpdateBannerHelper::TryNextBanner() {
    m_State = eState::DORMANT;
    if (VmSDK::isOnline() && ProgressToNextUnexpiredBanner(m_Index + 1)) ShowBanner();
}

// m_Index is moved before each test because HasBannerExpired looks at the current banner. With
// three banners, start 1 and the second expired, it stops at index 2; past the end it leaves -1
// and returns false.
bool cUpdateBannerHelper::ProgressToNextUnexpiredBanner(int start) {
    const int count = m_Definitions ? static_cast<int>(m_Definitions->size()) : 0;
    for (int i = std::max(start, 0);; ++i) {
        m_Index = i;
        if (i >= count) {
            m_Index = -1;
            return false;
        }
        if (!HasBannerExpired(false)) return true;
    }
}

// A banner without a journal entry has never been shown and cannot have expired. Otherwise it
// expires by time, counted from the first impression, or by number of impressions.
bool cUpdateBannerHelper::HasBannerExpired(bool impressionInProgress) const {
    const auto it = m_Entries.find(GetAdId());
    if (it == m_Entries.end()) return false;
    const double seconds = GetExpirationTime();
    const DateTime start = it->second.m_StartTime;
    // The sum saturates at the largest date: an absent expiration time never expires.
    const double room = static_cast<double>(DateTime::MaxTicks - start.Ticks()) / DateTime::TicksPerSecond;
    const DateTime end = seconds >= room ? DateTime::MaxValue()
                                         : start.AddTicks(static_cast<std::int64_t>(std::llround(seconds * DateTime::TicksPerSecond)));
    if (end <= engine::Clock::UtcNow()) return true;
    const int count = it->second.m_ImpCount, limit = GetImpressionCount();
    // BannerIsOn has already counted the impression on screen. With a limit of 3, a count of 3
    // bars the banner from being chosen again, but its third showing may run on until the
    // auto-hide time.
    return impressionInProgress ? count > limit : count >= limit;
}

void cUpdateBannerHelper::ShowBanner() {
    const std::string url = GetPreviewURL();
    if (std::optional<std::vector<std::uint8_t>> bytes = m_ImageCache.Read(url)) {
        ShowBanner(*bytes);
        return;
    }
    m_State = eState::WAITING_FOR_PREVIEW;
    StartDownload(url);
}

// The picture and the state are set before the page is asked for, as BannerIsOn ignores a page
// that comes in under any state but TRANSITION_IN.
void cUpdateBannerHelper::ShowBanner(const std::vector<std::uint8_t>& bytes) {
    SetPicture(bytes);
    m_State = eState::TRANSITION_IN;
    PageCalls::Show(kWho, cPage::UPDATE_BANNER_SCREEN);
}

void cUpdateBannerHelper::SetPicture(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (cUpdateBannerScreen* screen = Main::UpdateBannerScreen.get()) screen->SetImage(bytes);
}

// Leaves m_State alone. If the new picture has to be downloaded, the old one stays up until the
// routine delivers it.
void cUpdateBannerHelper::RefreshBanner() {
    const std::string url = GetPreviewURL();
    if (std::optional<std::vector<std::uint8_t>> bytes = m_ImageCache.Read(url))
        SetPicture(*bytes);
    else
        StartDownload(url);
}

void cUpdateBannerHelper::StartDownload(const std::string& url) {
    if (engine::Component* owner = m_Owner.get()) owner->StartCoroutine(downloadBannerPreview(url));
}

// The address is taken by value because the routine outlives the call that started it. A refused
// address and a failed request both leave `bytes` without a value and share the failure path
// below.
engine::Routine cUpdateBannerHelper::downloadBannerPreview(std::string url) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!IsWebAddress(url)) {
        engine::Log::Error(std::string(kLog) + "the picture address is not an http or https address: not fetched");
    } else {
        auto request = engine::HttpRequest::Get(url);
        request->SetTimeout(std::chrono::seconds(kPreviewTimeoutSeconds)).SetMaxBodyBytes(kMaxPreviewBytes);
        co_await engine::HttpAwait(request);
        if (request->Succeeded()) bytes.emplace(request->Body().begin(), request->Body().end());
    }
    if (bytes) {
        m_ImageCache.Write(url, *bytes);
        // The state may have changed during the wait. Only WAITING_FOR_PREVIEW opens the page;
        // while a page is up its picture is exchanged, and in the other states the picture is just
        // cached.
        switch (m_State) {
            case eState::WAITING_FOR_PREVIEW: ShowBanner(*bytes); break;
            case eState::TRANSITION_IN:
            case eState::STATIC_ON:
            case eState::TRANSITION_OUT: SetPicture(bytes); break;
            default: break;
        }
    } else {
        m_ImageCache.Remove(url);
        // A banner whose picture cannot be had is passed over; in any other state the failure
        // changes nothing on screen.
        if (m_State == eState::WAITING_FOR_PREVIEW) TryNextBanner();
    }
}

// An impression counts once the page is fully in, not when it is requested. The first one fixes
// the start time, later ones only raise the count, which stops at the largest int instead of
// overflowing.
void cUpdateBannerHelper::BannerIsOn() {
    if (m_State != eState::TRANSITION_IN) return;
    m_TimeOn = 0;
    const std::string adId = GetAdId();
    if (auto it = m_Entries.find(adId); it != m_Entries.end())
        it->second.m_ImpCount = it->second.m_ImpCount == std::numeric_limits<int>::max() ? it->second.m_ImpCount : it->second.m_ImpCount + 1;
    else
        m_Entries[adId] = Entry{engine::Clock::UtcNow(), 1};
    save();
    m_State = eState::STATIC_ON;
}

// Adds up the time on screen while the banner is fully in. With "aHT" 5 and steps of 0.5 s, the
// tenth call hides it.
void cUpdateBannerHelper::UpdateScreen() {
    if (m_State != eState::STATIC_ON) return;
    bool hide = HasBannerExpired(true);
    if (!hide) {
        m_TimeOn += engine::Time::deltaTime();
        hide = m_TimeOn >= GetAutoHideTime();
    }
    if (!hide) return;
    PageCalls::Hide(kWho, cPage::UPDATE_BANNER_SCREEN);
    m_State = eState::TRANSITION_OUT;
    // TRANSITION_IN as the remembered state tells BannerIsOff to go on to the next banner.
    m_StateWhenOut = eState::TRANSITION_IN;
}

// For a page that leaves without UpdateScreen or Sleep having asked, as after Close; those two
// have already set TRANSITION_OUT, and then this does nothing.
void cUpdateBannerHelper::BannerIsLeaving() {
    if (m_State == eState::STATIC_ON) m_State = eState::TRANSITION_OUT;
}

void cUpdateBannerHelper::BannerIsOff() {
    if (m_State != eState::TRANSITION_OUT) return;
    SetPicture(std::nullopt);
    if (m_StateWhenOut == eState::TRANSITION_IN)
        TryNextBanner();
    else
        m_State = m_StateWhenOut;
}

// A page already leaving is allowed to finish: only the state to take afterwards changes, so
// BannerIsOff ends in DORMANT instead of starting the next banner.
void cUpdateBannerHelper::Sleep() {
    switch (m_State) {
        case eState::TRANSITION_IN:
        case eState::STATIC_ON:
            PageCalls::Hide(kWho, cPage::UPDATE_BANNER_SCREEN);
            m_State = eState::TRANSITION_OUT;
            m_StateWhenOut = eState::DORMANT;
            break;
        case eState::TRANSITION_OUT: m_StateWhenOut = eState::DORMANT; break;
        default: m_State = eState::DORMANT; break;
    }
}

void cUpdateBannerHelper::PerformAction() {
    const std::string url = GetActionURL();
    if (IsWebAddress(url))
        Brakken::BrakkenApp::OpenURL(url);
    else if (!url.empty() || Current())
        engine::Log::Error(std::string(kLog) + "the banner's link is not an http or https address: not opened");
    // Current() is tested too, because without a banner GetAdId gives an empty text, which could
    // itself be a key of the journal. Setting the count to 0 gives the banner its full number of
    // impressions again, while its expiration time keeps running from the first one.
    if (auto it = m_Entries.find(GetAdId()); Current() && it != m_Entries.end()) {
        it->second.m_ImpCount = 0;
        save();
    }
    Close();
}

// Only asks for the page to go; m_State follows when BannerIsLeaving and BannerIsOff are called.
void cUpdateBannerHelper::Close() { PageCalls::Hide(kWho, cPage::UPDATE_BANNER_SCREEN); }

// Writes every entry, including those of banners no longer in the list, so a banner that returns
// later keeps its start time and count.
void cUpdateBannerHelper::save() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [adId, entry] : m_Entries)
        out[adId] = {{START_TIME_KEY, entry.m_StartTime.Ticks()}, {IMPRESSION_COUNT_KEY, entry.m_ImpCount}};
    engine::PlayerPrefs::SetString(JOURNAL_KEY, out.dump());
}
