#pragma once
// Payload snapshots taken while certain pages are open, so that leaving such a page sends a
// cloud save only when something worth sending changed. A plain object that the SDK manager
// creates at its creation and keeps in Main::SaveHelper; the game state machine's page hooks
// call PageTransitionInStarted and PageTransitionOutStarted.
//
// Tracked pages and their snapshots: character select, settings, jetski select, shop, build,
// jetski customisation, and the name entry while the settings page is not active (a name
// entry opened from the settings page belongs to the settings snapshot). Opening a page takes
// the current payload unless a snapshot is held; closing it compares the payload with the
// snapshot and runs the local and cloud save step when the change holds more than
// TrivialFields, or when the last payload is still unacknowledged with no reply expected; the
// snapshot is then dropped.
//
// The chests and celebration pages share one snapshot: their transitions are only noted, and an
// end-of-frame routine on the game state machine's object decides afterwards, so a switch from
// one of the two to the other within a frame neither ends nor restarts it.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/cPage.h"
#include "engine/objects/Routine.h"

class cCloudSaveHelper {
public:
    using Snapshot = std::optional<std::string>;

    // Record keys whose change alone does not justify a cloud save when a page closes.
    static constexpr std::array<std::string_view, 2> TrivialFields{"FTUEFs", "jV"};

    cCloudSaveHelper();
    ~cCloudSaveHelper();
    cCloudSaveHelper(const cCloudSaveHelper&) = delete;
    cCloudSaveHelper& operator=(const cCloudSaveHelper&) = delete;

    void PageTransitionInStarted(cPage::ePage page);
    void PageTransitionOutStarted(cPage::ePage page);

    // ---- state (tools, tests) ----
    Snapshot m_CharacterSelectSnapshot;
    Snapshot m_JetskiSelectSnapshot;
    Snapshot m_ChestsSnapshot;
    Snapshot m_BuildSnapshot;
    Snapshot m_ShopSnapshot;
    Snapshot m_JetskiCustomisationSnapshot;
    Snapshot m_SettingsSnapshot;
    Snapshot m_NameEntryFTUESnapshot;
    bool m_RequestToProcessNotedTransitions = false;
    bool m_ChestsScreenIn = false;
    bool m_CelebrationScreenIn = false;

private:
    // Offers a page transition; true when the page was one of the two noted pages.
    bool Note(cPage::ePage page, bool opening);
    // The snapshot of a tracked page; null for other pages.
    Snapshot* Visit(cPage::ePage page);
    void Call(cPage::ePage page, bool opening);
    static void StartSnapshot(Snapshot& snapshot);
    static void EndSnapshot(Snapshot& snapshot);
    // The end-of-frame pass over the noted chests and celebration transitions.
    void Process();
    static engine::Routine ProcessNotedTransitions(cCloudSaveHelper* self, std::weak_ptr<bool> alive);

    // Lets a pending routine see that this helper is gone.
    std::shared_ptr<bool> m_Alive;
    engine::Coroutine m_ProcessRoutine;
};
