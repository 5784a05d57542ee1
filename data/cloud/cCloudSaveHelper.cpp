/*
 * Turns page transitions into before-and-after comparisons of the player record's payload and runs
 * the save step when the difference is worth it. Both public hooks meet in Call, which first
 * offers the page to Note and, if it is not one of the deferred pages, looks up its snapshot slot
 * through Visit. StartSnapshot and EndSnapshot work on whatever slot they are given, so the
 * deferred pass in Process follows the same rules. A slot without a value means that nothing is
 * being tracked.
 */
#include "data/cloud/cCloudSaveHelper.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cUIManager.h"
#include "data/cloud/cCloudIncrementHelper.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Log.h"

cCloudSaveHelper::cCloudSaveHelper() : m_Alive(std::make_shared<bool>(true)) {}

cCloudSaveHelper::~cCloudSaveHelper() = default;

void cCloudSaveHelper::PageTransitionInStarted(cPage::ePage page) { Call(page, true); }

void cCloudSaveHelper::PageTransitionOutStarted(cPage::ePage page) { Call(page, false); }

void cCloudSaveHelper::Call(cPage::ePage page, bool opening) {
    if (Note(page, opening)) return;
    if (Snapshot* snapshot = Visit(page)) {
        if (opening) StartSnapshot(*snapshot);
        else EndSnapshot(*snapshot);
    }
}

bool cCloudSaveHelper::Note(cPage::ePage page, bool opening) {
    if (page == cPage::CHESTS_SCREEN) m_ChestsScreenIn = opening;
    else if (page == cPage::CELEBRATION_SCREEN) m_CelebrationScreenIn = opening;
    else return false;

    // A pass already pending sees this transition too (unless its routine was stopped with its object).
    if (m_RequestToProcessNotedTransitions && m_ProcessRoutine.IsRunning()) return true;
    cGameManager* gameManager = Main::GameManager.get();
    if (!gameManager) {
        // Without a frame end to wait for, each transition is judged alone, so a switch that
        // closes one page before opening the other ends the shared snapshot in between.
        engine::Log::Warning("cCloudSaveHelper: no game manager is registered to run the end-of-frame pass; processed at once");
        Process();
        return true;
    }
    // The flag alone does not prove that a pass will come: if the routine was stopped it stays
    // true, and the IsRunning test above then lets a new routine start.
    m_RequestToProcessNotedTransitions = true;
    m_ProcessRoutine = gameManager->StartCoroutine(ProcessNotedTransitions(this, m_Alive));
    return true;
}

cCloudSaveHelper::Snapshot* cCloudSaveHelper::Visit(cPage::ePage page) {
    switch (page) {
        case cPage::CHARACTER_SELECT_SCREEN: return &m_CharacterSelectSnapshot;
        case cPage::SETTINGS_SCREEN: return &m_SettingsSnapshot;
        case cPage::JETSKI_SELECT_SCREEN: return &m_JetskiSelectSnapshot;
        case cPage::SHOP_SCREEN: return &m_ShopSnapshot;
        case cPage::BUILD_SCREEN: return &m_BuildSnapshot;
        case cPage::JETSKI_CUSTOMIZATION_SCREEN: return &m_JetskiCustomisationSnapshot;
        case cPage::NAME_ENTRY_POPUP_SCREEN: {
            cUIManager* ui = Main::UIManager.get();
            const bool settingsActive = ui && ui->IsPageActive(cPage::SETTINGS_SCREEN);
            return settingsActive ? nullptr : &m_NameEntryFTUESnapshot;
        }
        default: return nullptr;
    }
}

void cCloudSaveHelper::StartSnapshot(Snapshot& snapshot) {
    // A second opening keeps the older payload, so changes made since the first one still count at
    // the close.
    if (snapshot) return;
    if (cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer())
        snapshot = record->BuildPayloadWithSeparators();
}

void cCloudSaveHelper::EndSnapshot(Snapshot& snapshot) {
    if (!snapshot) return;
    cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
    if (record) {
        const std::string payload = record->BuildPayloadWithSeparators();
        const std::string increment = cCloudIncrementHelper::GetIncrement(*snapshot, payload);
        const cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get();
        const bool unacknowledged = cloud && !cloud->ResponseExpected() && !cloud->PayloadAcknowledged();
        if (unacknowledged || cCloudIncrementHelper::IncrementContainsFieldsOtherThan(increment, TrivialFields))
            record->LocalAndCloudSave();
    }
    snapshot.reset();
}

void cCloudSaveHelper::Process() {
    if (m_ChestsScreenIn || m_CelebrationScreenIn) {
        StartSnapshot(m_ChestsSnapshot);
    } else {
        EndSnapshot(m_ChestsSnapshot);
        m_ChestsSnapshot.reset();
    }
}

engine::Routine cCloudSaveHelper::ProcessNotedTransitions(cCloudSaveHelper* self, std::weak_ptr<bool> alive) {
    co_await engine::EndOfFrame{};
    // Tested before self is touched: the coroutine runs on another object and can outlive the
    // helper, and self would then dangle.
    if (alive.expired()) co_return;
    // Cleared before Process, so a transition noted during the save step asks for a pass of its
    // own.
    self->m_RequestToProcessNotedTransitions = false;
    self->Process();
}
