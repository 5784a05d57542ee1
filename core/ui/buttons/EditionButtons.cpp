// The button actions of the cloud-save, tutorial-skip, age-gate and consent pages and the edition's
// own pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// Looks the page up again on each call, so a button registered before the page exists can still
// reach it later. The result can be null, which is why the two templates below test it before
// calling on.
cAgeGateScreen* AgeGate() { return Need(Main::AgeGateScreen, "AgeGateScreen"); }

// The gender is a template argument, so each gender button gets its own function with the plain
// cButton& signature that Add takes. GenderSelect<MALE>, for example, calls GenderButton(MALE)
// without looking at the button's id.
template <cAgeGateScreen::eGender gender>
void GenderSelect(cButton&) {
    if (cAgeGateScreen* gate = AgeGate()) gate->GenderButton(gender);
}

template <cAgeGateScreen::eIBAConsent consent>
void ConsentAnswer(cButton&) {
    if (cAgeGateScreen* gate = AgeGate()) gate->IBAConsentButton(consent);
}

// Without the cloud manager the handler stops before anything is saved, wiped or reloaded, so the
// local state stays as it was.
void CloudSaveContinue(cButton&) {
    cCloudSaveDataManager* cloud = Need(Main::CloudSaveDataManager, "CloudSaveDataManager");
    if (!cloud) return;  // no back-end copy to adopt
    // The back-end copy is adopted before SaveAndSync, so that copy is what gets saved. The wipe
    // follows the save, and the scene reload comes last, once the data has been settled.
    cloud->UseBackEndSaveData();
    SaveAndSync();
    Main::WipeSaveData();
    if (TessarGameCommonMain* publisher = TessarGameCommonMain::Instance.get()) publisher->RemoveBtn();
    ReloadGameScene();
}

void CloudSaveStartNew(cButton&) {
    Hide(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
    Show(cPage::START_NEW_GAME_SCREEN);
}

void CloudSaveNewGameYes(cButton&) {
    // A missing manager skips only this choice: the save, the page change and the intro below
    // still run.
    if (cCloudSaveDataManager* cloud = Need(Main::CloudSaveDataManager, "CloudSaveDataManager"))
        cloud->UseLocalSaveData();
    SaveAndSync();
    Hide(cPage::START_NEW_GAME_SCREEN);
    // The intro starts only if the game is still in the intro state. In other states answering yes
    // just saves and closes the page.
    if (GameState() == cGameManager::INTRO_SCENE) {
        if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Play();
    }
}

void CloudSaveNewGameNo(cButton&) {
    Hide(cPage::START_NEW_GAME_SCREEN);
    Show(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
}

void SkipFtueAndIntro(cButton& b) {
    if (Record* record = NeedRecord()) {
        // Walks the enum by number, so the steps must run from 0 without gaps, with COUNT last. If
        // COUNT were 3, steps 0, 1 and 2 would be completed and COUNT itself left alone.
        for (int step = 0; step < static_cast<int>(eFTUETypes::COUNT); ++step)
            record->SetFTUETypeComplete(static_cast<eFTUETypes>(step), true);
        record->SetShownIntroScene();
    }
    // The state is set before the intro is destroyed, so code run by the teardown that reads the
    // state finds the title. This happens even when there is no record to mark.
    SetStateField(cGameManager::TITLE_SCREEN);
    if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Destroy();
    if (auto* label = b.GetComponentInChildren<engine::ui::Text>(true)) label->setText("SKIPPED");
}

// The work is bound to a component under the button, not written here: the action is invoked with
// itself as the argument, and a button without such a component does nothing.
void GdprConsentProvider(cButton& b) {
    if (auto* action = b.GetComponentInChildren<cIBAProviderConsentAction>(true)) action->m_Action.Invoke(*action);
}

void TessarPermissionConfirm(cButton&) {
    // The event goes out before the permission settings open, because opening them can take the
    // player out of the game.
    VmSDK::addAndSendEvent("permission", "tsr-check", std::string("modify-permissions"), std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    VmSDK::GotoPermissionSetting();
}

void TessarGotoClearUserdata1(cButton&) {
    Show(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
    DataDeletionEvent("data-delete-open");
}

void TessarCloseClearUserdata1(cButton&) {
    Hide(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
    DataDeletionEvent("data-delete-close");
}

// The first page is not hidden here and stays up under the second, so closing the second has to
// deal with both.
void TessarGotoClearUserdata2(cButton&) {
    Show(cPage::CLEAR_USER_DATA_SECOND_SCREEN);
    DataDeletionEvent("double-check-open");
}

// Backs out of the whole deletion: both pages go, so the player does not land on the first
// question again.
void TessarCloseClearUserdata2(cButton&) {
    Hide(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
    Hide(cPage::CLEAR_USER_DATA_SECOND_SCREEN);
    DataDeletionEvent("double-check-close");
}

// The deletion itself belongs to the page, and without the page nothing is deleted. This handler
// sends no event of its own, unlike the open and close steps.
void TessarConfirmClearUserdata2(cButton&) {
    if (auto* page = Need(Main::ClearUserDataSecondScreen, "ClearUserDataSecondScreen"))
        page->OnClickToClearUserData();
}

void TessarErrorClearUserdata(cButton&) {
    engine::Application::Quit();
}

void TessarProbabilities(cButton&) {
    VmSDK::OpenProbabilitesByAndroid();
}

void TessarInfoList(cButton&) {
    VmSDK::OpenInfoListByAndroid();
}

void TessarThirdShareList(cButton&) {
    VmSDK::OpenThirdShareListByAndroid();
}

}  // namespace

// Binds each button id to a handler that receives the pressed button. The gender and consent
// entries differ only in their template argument, so a new answer needs a new enum value and one
// more line here.
void ButtonActions::AddEdition(cButtonActions& actions) {
    actions.Add(cButton::CLOUD_SAVE_CONTINUE, CloudSaveContinue);
    actions.Add(cButton::CLOUD_SAVE_START_NEW, CloudSaveStartNew);
    actions.Add(cButton::CLOUD_SAVE_NEW_GAME_YES, CloudSaveNewGameYes);
    actions.Add(cButton::CLOUD_SAVE_NEW_GAME_NO, CloudSaveNewGameNo);
    actions.Add(cButton::SKIP_FTUE_AND_INTRO, SkipFtueAndIntro);
    actions.Add(cButton::AGEGATE_SELECT, CallOn<AgeGate, &cAgeGateScreen::SelectButton>);
    actions.Add(cButton::GENDER_SELECT_MALE, GenderSelect<cAgeGateScreen::eGender::MALE>);
    actions.Add(cButton::GENDER_SELECT_FEMALE, GenderSelect<cAgeGateScreen::eGender::FEMALE>);
    actions.Add(cButton::GENDER_SELECT_NONE, GenderSelect<cAgeGateScreen::eGender::NONE>);
    actions.Add(cButton::GDPR_CONSENT_YES, ConsentAnswer<cAgeGateScreen::eIBAConsent::YES>);
    actions.Add(cButton::GDPR_CONSENT_NO, ConsentAnswer<cAgeGateScreen::eIBAConsent::NO>);
    actions.Add(cButton::GDPR_CONSENT_PROVIDER, GdprConsentProvider);
    actions.Add(cButton::TESSAR_PERMISSION_CONFIRM, TessarPermissionConfirm);
    actions.Add(cButton::TESSAR_GOTO_CLEAR_USERDATA_1, TessarGotoClearUserdata1);
    actions.Add(cButton::TESSAR_CLOSE_CLEAR_USERDATA_1, TessarCloseClearUserdata1);
    actions.Add(cButton::TESSAR_GOTO_CLEAR_USERDATA_2, TessarGotoClearUserdata2);
    actions.Add(cButton::TESSAR_CLOSE_CLEAR_USERDATA_2, TessarCloseClearUserdata2);
    actions.Add(cButton::TESSAR_CONFIRM_CLEAR_USERDATA_2, TessarConfirmClearUserdata2);
    actions.Add(cButton::TESSAR_ERROR_CLEAR_USERDATA, TessarErrorClearUserdata);
    actions.Add(cButton::TESSAR_AGE_REMINDER_OPEN, ShowAction<cPage::AGE_REMINDER_SCREEN>);
    actions.Add(cButton::TESSAR_AGE_REMINDER_CLOSE, HideIfActiveAction<cPage::AGE_REMINDER_SCREEN>);
    // Confirming does the same as closing: the reminder is hidden if it is active, and no answer
    // is stored by this handler.
    actions.Add(cButton::TESSAR_AGE_REMINDER_CONFIRM, HideIfActiveAction<cPage::AGE_REMINDER_SCREEN>);
    actions.Add(cButton::TESSAR_PROBABILITIES, TessarProbabilities);
    actions.Add(cButton::TESSAR_INFO_LIST, TessarInfoList);
    actions.Add(cButton::TESSAR_THIRD_SHARE_LIST, TessarThirdShareList);
}
