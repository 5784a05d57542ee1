#pragma once
// The second clear-user-data page: the last warning before the game account is deleted, with
// the confirm button. Confirming (online) resets the player's copy on the back end with a
// fresh-start cloud save; once the back end has accepted exactly that request, the page asks
// the host to clear all application data 3 seconds (game time) later. A failed request, or
// 30 seconds (game time) without a reply, shows the error page, whose only button quits.
//
// Only the reply to the request that carried the fresh-start record counts as success: when the
// confirmation finds another cloud request still under way, nothing new is sent, and a 200
// reply to that earlier request never clears the device's data (the time-out follows).
//
// Registers itself in Main (ClearUserDataSecondScreen) when created. Nothing here is saved.
#include <functional>
#include <string>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Text;
}

class cClearUserDataSecondScreen : public engine::Component, public IAwake {
public:
    static constexpr float kReplyTimeOut = 30.0f;    // seconds of game time
    static constexpr float kDeleteDelay = 3.0f;      // seconds of game time after the accepted reply
    static const char* const kBuiltInTitle;
    static const char* const kBuiltInBody;

    engine::ui::ObjectLink<engine::GameObject> LoadingGO;
    engine::ui::ObjectLink<engine::GameObject> contentRect;
    engine::ui::ObjectLink<engine::ui::Text> titleText;
    engine::ui::ObjectLink<engine::ui::Text> mainText;
    float autoCloseLoadingGOTimer = 0.0f;
    bool bCanStartTimer = false;
    // A deletion request is under way; while set the save step sends the fresh-start record.
    bool isReotoreByTessar = false;
    // While set the final request to clear the application data is not made.
    bool cantDeleteData = false;

    void Awake() override;
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

    void SetTitleAndMainText(const std::string& _titleText, const std::string& _mainText);
    void SetTitleAndMainTextSize(int _titleTextSize, int _mainTextSize);
    static std::string TranslateJsonString(std::string_view desc);

    // Shows or hides the waiting indicator and starts or stops the reply timer.
    void StartAutoClose(bool canStart);
    // The confirm button.
    void OnClickToClearUserData();
    // A request failed: during a deletion request not yet accepted, the error page.
    void OpenTessarRestoreErrorPage();
    // The back end accepted a request (every 200 reply): during a deletion request whose
    // fresh-start record went out, the "data-delete" event and, 3 s later, the deletion.
    void TessarClearUserDataSuccess();
    // The final deletion request (unless cantDeleteData).
    void DelayDeleteUserData();

    // The fresh-start request of the current deletion went out and has not been answered.
    bool FreshStartRequestSent() const { return m_bFreshStartRequestSent; }
    // The deletion is scheduled (seconds left), or -1.
    float DeleteDelayLeft() const { return m_DeleteDelay; }

    // The registered page has a deletion request under way (isReotoreByTessar); false without one.
    static bool FreshStartUnderWay();

    static void DeclareFields(engine::FieldTable<cClearUserDataSecondScreen>& f);

private:
    bool m_bFreshStartRequestSent = false;
    float m_DeleteDelay = -1.0f;
};
