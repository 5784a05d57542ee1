// The player record's local and cloud save step: it settles the outcome of the previous cloud
// request, sends the records that changed since the back end's last acknowledged copy through
// the SDK, and always ends with a full local save.
#include <optional>
#include <string>

#include "core/Main.h"
#include "data/cloud/cCloudIncrementHelper.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Log.h"
#include "engine/java/JavaException.h"
#include "platform/sdk/VmSDK.h"
#include "progression/cMetagameManager.h"

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

namespace {

constexpr const char* kModeNone = "NONE";          // a normal update
constexpr const char* kModeNew = "NEW";            // a new user state (fresh start, or the local copy after 406)
constexpr const char* kModeMaster = "MASTER";      // the local copy wins after 409
constexpr const char* kModeRestored = "RESTORED";  // the back end's copy was taken

std::optional<std::string> NoneIfEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::string_view Text(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace

void Record::LocalAndCloudSave() {
    cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
    if (!cloud) {
        engine::Log::Warning("LocalAndCloudSave: no cloud-save data manager is registered; saved locally only");
    } else if (!cloud->ResponseExpected()) {
        // While a request is under way only the cloud part waits: at most one request is in flight.
        const bool useBackEndData = cloud->ShouldUseBackEndData();
        const bool choiceConfirmed = cloud->IsUserChoiceConfirmed();
        const std::int32_t responseCode = cloud->GetResponseCode();

        if (cloud->PayloadAcknowledged()) {
            m_AcknowledgedPayload =
                NoneIfEmpty(cCloudIncrementHelper::ApplyIncrement(Text(m_AcknowledgedPayload), Text(m_PayloadIncrement)));
            m_AcknowledgedNumberOfRaces = m_PayloadNumberOfRaces;
        }
        if (responseCode != cCloudSaveDataManager::RESPONSE_CODE_200) {
            // Only a confirmed choice takes the back end's copy over the player's progress.
            if (useBackEndData && choiceConfirmed) OverwriteSaveData(cloud->GetBackEndData());
            m_AcknowledgedPayload.reset();
        }
        cloud->SetPayloadAcknowledged(false);

        const bool freshStart = cClearUserDataSecondScreen::FreshStartUnderWay();
        // A new user state is built from the whole fresh-start record, not from its difference.
        if (freshStart) m_AcknowledgedPayload.reset();
        const std::string payload = freshStart ? TsrBuildPayloadWithSeparators() : BuildPayloadWithSeparators();

        m_PayloadIncrement = NoneIfEmpty(cCloudIncrementHelper::GetIncrement(Text(m_AcknowledgedPayload), payload));
        m_PayloadNumberOfRaces = m_nNumberOfRaces;
        m_AcknowledgedPayload = NoneIfEmpty(
            cCloudIncrementHelper::UndefineIncrementingValues(Text(m_AcknowledgedPayload), Text(m_PayloadIncrement)));

        if (m_PayloadIncrement) {
            if (responseCode == cCloudSaveDataManager::RESPONSE_CODE_200) {
                StartTransmission(freshStart ? kModeNew : kModeNone);
            } else if (choiceConfirmed) {
                if (useBackEndData) StartTransmission(kModeRestored);
                else if (responseCode == cCloudSaveDataManager::RESPONSE_CODE_406) StartTransmission(kModeNew);
                else if (responseCode == cCloudSaveDataManager::RESPONSE_CODE_409) StartTransmission(kModeMaster);
                cloud->UserStateRestored();
                std::optional<std::string> reason;
                if (responseCode == cCloudSaveDataManager::RESPONSE_CODE_406) reason = "US_UID";
                else if (responseCode == cCloudSaveDataManager::RESPONSE_CODE_409) reason = "LD";
                VmSDK::addEvent("restore", "user-state", reason, std::string(useBackEndData ? "restored" : "new"),
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
            }
        }
    }
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

void Record::TryColdStartCloudSave() {
    if (m_AcknowledgedPayload && !m_AcknowledgedPayload->empty()) return;
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->StabilizeChestSlots();
    LocalAndCloudSave();
}

void Record::StartTransmission(std::string_view forceOverwriteMode) {
    cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
    if (!cloud) {
        engine::Log::Warning("StartTransmission: no cloud-save data manager is registered; nothing sent");
        return;
    }
    const std::string json = PreparePayloadForTransmission(Text(m_PayloadIncrement));
    cloud->SetResponseExpected(true);
    try {
        VmSDK::restoreStateForApp(std::string(CLOUD_SAVE_ENDPOINT), cloud->m_SignatureMagic,
                                  std::string(forceOverwriteMode), json);
    } catch (const engine::JavaException& e) {
        // A request the SDK could not take gets no answer: nothing is in flight, and its records
        // stay undefined in the acknowledged payload, so the next save step sends them again.
        // Only the exception's class is logged: its message may repeat the arguments.
        cloud->SetResponseExpected(false);
        engine::Log::Error("StartTransmission: the SDK did not take the cloud save request: " + e.className());
    }
}

std::int32_t Record::NumberOfRacesSinceAcknowledgedCloudSave() const {
    const cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
    const bool acknowledged = cloud && cloud->PayloadAcknowledged();
    return m_nNumberOfRaces - (acknowledged ? m_PayloadNumberOfRaces : m_AcknowledgedNumberOfRaces);
}

void Record::LogSaveContents(std::int32_t, std::string_view, std::string_view) const {}
