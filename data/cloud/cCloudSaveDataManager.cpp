/*
 * Keeps the state of cloud save requests: whether a reply is awaited, whether the payload was
 * accepted, and which conflict is waiting for the player's choice. SetResponseExpected starts the
 * wait, then either OnResponse ends it or Update gives the request up. A conflict reply stores the
 * back end's data, which GetCloudData can read until UserStateRestored clears it. In between,
 * UseBackEndSaveData or UseLocalSaveData records the choice.
 */
#include "data/cloud/cCloudSaveDataManager.h"

#include <optional>

#include "core/Main.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "engine/objects/Time.h"
#include "platform/sdk/VmSDKSettings.h"

namespace {

constexpr const char* kPrefix = "[Cloud save data] ";

}  // namespace

void cCloudSaveDataManager::DeclareFields(engine::FieldTable<cCloudSaveDataManager>& fields) {
    fields.Add("m_SignatureMagic", &cCloudSaveDataManager::m_SignatureMagic);
}

void cCloudSaveDataManager::Awake() {
    Main::CloudSaveDataManager = this;
    Main::ClassInitialised(this);
    // The platform setting only fills in for an empty field; a signature already set on the
    // component is kept.
    if (m_SignatureMagic.empty()) m_SignatureMagic = VmSDKSettings::CloudSaveSignature();
    // The value itself stays out of the log.
    if (!VmSDKSettings::IsUuid(m_SignatureMagic))
        engine::Log::Error(std::string(kPrefix) +
                           "The cloud-save signature setting is not a 36-character UUID; the service will refuse the requests");
}

void cCloudSaveDataManager::Update() {
    if (!m_bResponseExpected) {
        // Stops the per-frame work while nothing is awaited; SetResponseExpected wakes it again.
        SetUpdateIdle(true);  // until a request is sent
        return;
    }
    if (engine::Time::unscaledTime() - m_RequestSentAt < RESPONSE_TIME_OUT) return;
    m_bResponseExpected = false;
    // The records in flight may never have arrived, so they must not pass for acknowledged.
    m_bPayloadAcknowledged = false;
    // Remembered so that OnResponse can recognise the reply if it still comes.
    ++m_nLostRequests;
    engine::Log::Warning(std::string(kPrefix) +
                         "No reply to the cloud save request within 60 seconds; it counts as lost and its records will be sent again");
}

// Passing true starts a fresh 60-second wait, even if one was running; passing false only ends the
// wait.
void cCloudSaveDataManager::SetResponseExpected(bool expected) {
    m_bResponseExpected = expected;
    if (!expected) return;
    m_RequestSentAt = engine::Time::unscaledTime();
    // Update may have put itself to idle, and without this the time-out would never be noticed.
    SetUpdateIdle(false);
}

// Counts the failure and shows the error page if the clear-data screen exists; without that screen
// only the counter changes.
void cCloudSaveDataManager::ReportFailure() {
    ++m_nRepliesFailed;
    if (cClearUserDataSecondScreen* page = Main::ClearUserDataSecondScreen.get()) page->OpenTessarRestoreErrorPage();
}

// Sorts a reply in steps: late, no HTTP code, unreadable, refused, accepted, conflict. The order
// matters, as each step relies on the earlier ones having returned.
void cCloudSaveDataManager::OnResponse(std::int32_t httpCode, const std::string& response) {
    if (!m_bResponseExpected && m_nLostRequests > 0) {
        // The request was given up already; its records go out again with the next increment.
        --m_nLostRequests;
        engine::Log::Info(std::string(kPrefix) + "A reply came after its request had timed out; ignored (HTTP code " +
                          std::to_string(httpCode) + ")");
        return;
    }
    // Cleared before the content is looked at, so that a bad reply also ends the wait and Update
    // does not count the request as lost too.
    m_bResponseExpected = false;
    // HTTP code 0 ends the wait and nothing more: no counter changes and no page opens.
    if (httpCode == 0) return;

    if (response.empty()) {
        engine::Log::Error(std::string(kPrefix) + "There response string is null or empty! Will get ignored...");
        ReportFailure();
        return;
    }
    const engine::JsonReader root = engine::JsonReader::Parse(response);
    if (!root.IsObject()) {
        engine::Log::Error(std::string(kPrefix) + "Unable to parse cloud save data response json! Full response: " + response);
        ReportFailure();
        return;
    }
    const bool hasCode = root.Has("responseCode");
    const bool hasUserData = root.Has("u");
    if (!hasCode && !hasUserData && root.Has("success")) {
        // Looked at only when neither of the other two keys is present. A true or non-boolean
        // value falls through to the missing responseCode error.
        std::optional<bool> success = root.GetBool("success");
        if (success && !*success) {
            engine::Log::Warning(std::string(kPrefix) +
                                 "Unable to get user state from back end, this warning can be ignored if the device is "
                                 "offline. Full response: " +
                                 response);
            ReportFailure();
            return;
        }
    }
    if (!hasCode) {
        engine::Log::Error(std::string(kPrefix) + "Response doesn't contain responseCode! Full response: " + response);
        ReportFailure();
        return;
    }
    std::optional<int> code = engine::NumberText::ParseInt(root.Get("responseCode").AsText().value_or(std::string()));
    if (!code) return;

    if (*code == RESPONSE_CODE_200) {
        // The one place here that marks the payload as acknowledged. Accepted replies return
        // before the user data check, so they need not carry any.
        m_bPayloadAcknowledged = true;
        m_nResponseCode = RESPONSE_CODE_200;
        ++m_nRepliesAccepted;
        if (cClearUserDataSecondScreen* page = Main::ClearUserDataSecondScreen.get()) page->TessarClearUserDataSuccess();
        return;
    }
    if (!hasUserData) {
        engine::Log::Error(std::string(kPrefix) + "Response doesn't contain user data! Full response: " + response);
        ReportFailure();
        return;
    }
    std::int32_t newCode = *code;
    if (newCode == RESPONSE_CODE_406 || newCode == RESPONSE_CODE_409) {
        // A new conflict needs a new decision, so an earlier confirmation must not carry over.
        m_bUserChoiceConfirmed = false;
        // Kept as raw JSON text, which GetCloudData parses when asked.
        m_BackEndRestoreData = root.GetRaw("u").value_or(std::string());
    } else {
        engine::Log::Error(std::string(kPrefix) + "Unsupported response code: " + std::to_string(newCode) +
                           ", response ignored");
        // An unknown code must not look like a conflict to be resolved. A 500 with user data is
        // thus stored as 200, yet it counts as a failed reply and m_bPayloadAcknowledged is left
        // as it was.
        newCode = RESPONSE_CODE_200;
    }
    ReportFailure();
    m_nResponseCode = newCode;
}

// The confirmed flag is what tells a choice of local data from no choice yet, since
// m_bUseBackEndData is false in both cases.
void cCloudSaveDataManager::UseBackEndSaveData() {
    m_bUseBackEndData = true;
    m_bUserChoiceConfirmed = true;
}

void cCloudSaveDataManager::UseLocalSaveData() {
    m_bUseBackEndData = false;
    m_bUserChoiceConfirmed = true;
}

// Closes a conflict once its outcome is in place. Call GetCloudData before this, because the
// stored back-end data is dropped here.
void cCloudSaveDataManager::UserStateRestored() {
    m_bUserChoiceConfirmed = false;
    // The choice belongs to the conflict it resolved; a later conflict starts without one.
    m_bUseBackEndData = false;
    m_nResponseCode = RESPONSE_CODE_200;
    m_BackEndRestoreData.clear();
}

// Both outputs are always written. A value that is missing or not a whole number is logged and
// becomes 0, and one bad value does not stop the other from being read.
void cCloudSaveDataManager::GetCloudData(std::int32_t& cloudCoins, std::int32_t& cloudGems) const {
    const engine::JsonReader root = engine::JsonReader::Parse(m_BackEndRestoreData);
    auto read = [&root](const char* key, std::int32_t& out) {
        const engine::JsonReader node = root.IsObject() ? root.Get(key) : engine::JsonReader();
        // When the node has no text form its JSON dump is used instead, so a dump of 120 still
        // parses as 120. A missing node gives an empty text, which fails to parse.
        const std::string text = node.AsText().value_or(node ? node.Dump() : std::string());
        if (std::optional<int> value = engine::NumberText::ParseInt(text)) {
            out = *value;
            return;
        }
        engine::Log::Error(std::string(kPrefix) + "Unable to read -" + key + "- from jSON save data file, value read: " + text);
        out = 0;
    };
    read("gs", cloudGems);
    read("cs", cloudCoins);
}

JETRACE_COMPONENT(cCloudSaveDataManager)
