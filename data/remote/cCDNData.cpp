/*
 * Brings one table's text in by two routes, the save data and an HTTP GET, which meet in
 * ProcessConfiguration: it parses the text and hands the array to the subclass through
 * OnDataChanged. The download route asks for the text to be saved, the load route does not, since
 * its text came from there. m_Type selects the save slot and the name in the logs. Failures return
 * before OnDataChanged, so the rows in use are not touched.
 */
#include "data/remote/cCDNData.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "core/Main.h"
#include "data/JsonValueRead.h"
#include "data/remote/cCDNDataConverter.h"
#include "data/remote/cCDNManager.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "engine/network/HttpAwait.h"
#include "engine/network/HttpRequest.h"
#include "engine/utilities/Log.h"

namespace {

struct sDownloadLimits {
    std::chrono::milliseconds timeout;
    std::size_t maxBytes;
};

// The manager's limits, with the defaults for missing or unusable values.
sDownloadLimits DownloadLimits() {
    float seconds = cCDNData::DEFAULT_DOWNLOAD_TIMEOUT_SECONDS;
    std::int32_t bytes = cCDNData::DEFAULT_MAX_DOWNLOAD_BYTES;
    if (const cCDNManager* manager = Main::CDNManager.get()) {
        // Infinity would pass the > 0 test and has no integer form for the conversion below, so it
        // is dropped here along with NaN.
        if (std::isfinite(manager->m_DownloadTimeoutSeconds) && manager->m_DownloadTimeoutSeconds > 0)
            seconds = manager->m_DownloadTimeoutSeconds;
        // Zero and negative limits keep the default; cast to the unsigned size, a negative one
        // would become a huge limit.
        if (manager->m_MaxDownloadBytes > 0) bytes = manager->m_MaxDownloadBytes;
    }
    // Rounding up keeps a tiny positive time-out from turning into 0 ms: 0.0004 s gives 0.4 and
    // then 1, while 2.5 s gives 2500.
    auto ms = static_cast<long long>(std::ceil(static_cast<double>(seconds) * 1000.0));
    return {std::chrono::milliseconds(ms < 1 ? 1 : ms), static_cast<std::size_t>(bytes)};
}

}  // namespace

std::string cCDNData::TypeToName(eType type) { return engine::EnumToString(type); }

bool cCDNData::IsType(std::string_view name) const {
    // The first entry with the value decides; an m_Type that has no entry matches no name.
    for (const auto& e : engine::EnumNames<eType>::entries)
        if (e.value == m_Type) return name == e.name;
    return false;
}

void cCDNData::LoadConfiguration() {
    std::string stored;
    // Without a registered save component the text stays empty, and ProcessConfiguration then
    // returns without touching the rows.
    if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
        stored = remote->GetSaveData().GetCDNConfiguration(static_cast<std::int32_t>(m_Type));
    ProcessConfiguration(stored, false);
}

void cCDNData::ProcessConfiguration(const std::string& text, bool save) {
    // Empty text is dropped without a log line; DoDownload reports an empty body itself before it
    // gets here.
    if (text.empty()) return;
    engine::JsonReader root = engine::JsonReader::Parse(text);
    if (!root) {
        engine::Log::Error("Parsing CDN configurations failed, there is no data [null].");
        engine::Log::Warning("CDN configuration " + TypeToName(m_Type) + " was not applied: " + root.Error());
        return;
    }
    if (!root.IsArray()) {
        engine::Log::Error("Parsing CDN configurations failed, JSON is not an Array.");
        engine::Log::Warning("CDN configuration " + TypeToName(m_Type) + " was not applied: the text is not a list of rows");
        return;
    }
    engine::Log::Info("CDN Configuration " + TypeToName(m_Type) + "\n\n" + text);
    // The counter is a running total, so only its change across OnDataChanged tells whether
    // applying this text met unreadable values: 4 before and 6 after means the text is not stored.
    const unsigned long unreadableBefore = JsonValueRead::UnreadableCount();
    OnDataChanged(root);
    if (save && JsonValueRead::UnreadableCount() != unreadableBefore) {
        // Storing it would replace a good copy by one whose unreadable values fall back to the
        // local ones at the next start; this run keeps what was readable.
        engine::Log::Warning("CDN configuration " + TypeToName(m_Type) +
                             " has unreadable values: applied where readable, the stored copy stays");
        return;
    }
    if (save) {
        if (cSaveDataComponent_RemoteData* remote = Main::SaveDataComponentRemoteData.get())
            remote->GetSaveData().SetCDNConfiguration(static_cast<std::int32_t>(m_Type), text);
    }
}

// The address is taken by value so that the coroutine owns it: the log lines after the co_await
// use it when the caller's string may be gone.
engine::Routine cCDNData::DoDownload(std::string address) {
    // Read once before the wait, so a request keeps the limits it started with.
    const sDownloadLimits limits = DownloadLimits();
    std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(address);
    request->SetTimeout(limits.timeout).SetMaxBodyBytes(limits.maxBytes);
    co_await engine::HttpAwait(request);

    const std::string name = TypeToName(m_Type);
    if (request->IsNetworkError()) {
        engine::Log::Warning("CDN configuration " + name + " download failed (" +
                             engine::HttpFailureName(request->Failure()) + ": " + request->Error() +
                             "), the previous data stays: " + address);
        co_return;
    }
    if (request->IsHttpError()) {
        engine::Log::Warning("CDN configuration " + name + " download failed with HTTP status " +
                             std::to_string(request->StatusCode()) + ", the previous data stays: " + address);
        co_return;
    }
    if (request->Body().empty()) {
        engine::Log::Warning("CDN configuration " + name + " download returned no data, the previous data stays: " +
                             address);
        co_return;
    }
    ProcessConfiguration(request->Body(), true);
}

// The caller gets no result: success arrives through OnDataChanged, a failure shows only in the
// log.
void cCDNData::Download(const std::string& address) { StartCoroutine(DoDownload(address)); }

// The index counts from 0, so the third element is logged as row 2.
void cCDNData::WarnRowNotAnObject(std::size_t index) const {
    engine::Log::Warning("CDN configuration " + TypeToName(m_Type) + ": row " + std::to_string(index) +
                         " is not an object; its values are not used");
}
