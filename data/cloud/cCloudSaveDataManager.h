#pragma once
// The state of the cloud-save exchange with the maker's back end and the handling of its
// replies, including the conflict between the local and the back end's copy. Registers itself
// in Main (CloudSaveDataManager) when created. The record side of the exchange, which builds and
// sends the increments, is cSaveDataPlayer::LocalAndCloudSave.
//
// States: idle (nothing in flight, code 200) -> waiting (a request sent, ResponseExpected) ->
// acknowledged (a 200 arrived, PayloadAcknowledged, merged by the next save step) or conflict
// pending (406 or 409 with the back end's copy, until the player chooses and the save step
// sends the resolving request and calls UserStateRestored).
//
// A request whose reply has not come after RESPONSE_TIME_OUT seconds of unscaled time counts as
// lost: the exchange goes back to idle and the next save step sends its records again (they are
// undefined in the acknowledged payload). A reply that arrives after its request was given up,
// while no other request is in flight, is ignored.
//
// The signature of the cloud-save service (m_SignatureMagic) is a setting of the scene object,
// by default the build's (VmSDKSettings::CloudSaveSignature); it is handed to the SDK with each
// request and never written to the log.
#include <cstdint>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cCloudSaveDataManager : public engine::Component {
public:
    static constexpr std::int32_t RESPONSE_CODE_200 = 200;  // the back end accepted the increment
    static constexpr std::int32_t RESPONSE_CODE_406 = 406;  // conflict: the local choice starts a new user state
    static constexpr std::int32_t RESPONSE_CODE_409 = 409;  // conflict: the local choice overwrites the back end's
    static constexpr float RESPONSE_TIME_OUT = 60.0f;       // seconds of unscaled time

    // ---- setting ----
    // The fixed 36-character UUID text that identifies the app to the cloud-save service; empty
    // takes the build's at creation.
    std::string m_SignatureMagic;

    // ---- state (every run starts from these values) ----
    std::int32_t m_nResponseCode = RESPONSE_CODE_200;  // 200: no conflict pending
    std::string m_BackEndRestoreData;                   // the back end's copy: JSON text of the reply's "u"
    bool m_bUseBackEndData = false;                     // the player chose the back end's copy
    bool m_bUserChoiceConfirmed = false;                // the player has chosen for the pending conflict

    static void DeclareFields(engine::FieldTable<cCloudSaveDataManager>& fields);

    void Awake() override;
    void Update() override;  // the reply time-out

    // A back-end reply (HTTP code and body), delivered by the SDK manager from the user-state monitor.
    void OnResponse(std::int32_t httpCode, const std::string& response);

    const std::string& GetBackEndData() const { return m_BackEndRestoreData; }
    bool ShouldUseBackEndData() const { return m_bUseBackEndData; }
    bool IsUserChoiceConfirmed() const { return m_bUserChoiceConfirmed; }
    std::int32_t GetResponseCode() const { return m_nResponseCode; }
    // True while a conflict waits for the player's choice (the code is not 200).
    bool IsWaitingForSaveDataConflictPopup() const { return m_nResponseCode != RESPONSE_CODE_200; }

    // The conflict page's two choices (called right before the save step).
    void UseBackEndSaveData();
    void UseLocalSaveData();
    // After the save step sent the resolving request: choice cleared, code 200, copy dropped.
    void UserStateRestored();

    // The coins and gems of the back end's copy, for the conflict page; 0 when they do not read.
    void GetCloudData(std::int32_t& cloudCoins, std::int32_t& cloudGems) const;

    // A request was sent and its reply has not arrived (setting it starts the time-out).
    bool ResponseExpected() const { return m_bResponseExpected; }
    void SetResponseExpected(bool expected);
    // The last increment was accepted and is not yet merged into the acknowledged payload.
    bool PayloadAcknowledged() const { return m_bPayloadAcknowledged; }
    void SetPayloadAcknowledged(bool acknowledged) { m_bPayloadAcknowledged = acknowledged; }

    // Requests given up after the time-out whose replies have not come (tools, tests).
    std::int32_t LostRequests() const { return m_nLostRequests; }
    // The replies told to the clear-user-data page as accepted and as failed (tools, tests).
    std::int32_t RepliesAccepted() const { return m_nRepliesAccepted; }
    std::int32_t RepliesFailed() const { return m_nRepliesFailed; }

private:
    // Tells the clear-user-data page that a request failed.
    void ReportFailure();

    std::int32_t m_nRepliesAccepted = 0;
    std::int32_t m_nRepliesFailed = 0;
    bool m_bResponseExpected = false;
    bool m_bPayloadAcknowledged = false;
    double m_RequestSentAt = 0.0;  // unscaled time
    std::int32_t m_nLostRequests = 0;
};
