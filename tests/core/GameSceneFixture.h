#pragma once
// The game scene "Main" for scenario tests: loaded in a fresh deterministic world with its
// saves and preferences in a temporary folder, the player record prepared before the game
// manager's first frame, and helpers to run frames until a state and to find buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/flow/cGameManager.h"
#include "core/utilities/cGlobalData.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "platform/framework/BrakkenApp.h"
#include "presentation/audio/cAudioManager.h"
#include "platform/sdk/VmSDK.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace game_scene {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eFTUETypes;

// Every tutorial step up to and including `last` (COUNT: none).
inline void CompleteTutorialThrough(Record& record, eFTUETypes last) {
    for (int i = 0; i <= static_cast<int>(last) && i < static_cast<int>(eFTUETypes::COUNT); ++i)
        record.SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
}

// A returning player: intro seen, the whole tutorial done, this version's news read.
inline void Veteran(Record& record) {
    record.SetShownIntroScene();
    CompleteTutorialThrough(record, eFTUETypes::INFINITE_MODE_INTRODUCTION);
    record.SetWhatsNewVersion(VmSDK::getAppVersion());
}

// The button with that id on a page (inactive ones included); null when the page has none.
inline cButton* FindButton(cPage::ePage page, cButton::eButton id) {
    cPage* p = Main::UIManager ? Main::UIManager->TryGetPage(page) : nullptr;
    if (!p) return nullptr;
    for (cButton* b : p->GetComponentsInChildren<cButton>(true))
        if (b->m_Button == id) return b;
    return nullptr;
}

// Starts a line of the equipped character's voice-over.
inline void StartVoiceOver(Record& record) {
    Main::AudioManager->TryPlaySound(
        cAudioManager::GetVOForCharacter(cAudioManager::VO_SELVA_HAPPY_01, record.CharacterEquipped()));
}
// Whether any voice-over line of the equipped character is playing.
inline bool VoiceOverSpeaking(Record& record) {
    const int first = cAudioManager::GetVOForCharacter(cAudioManager::VO_SELVA_FIDGET_CRAB, record.CharacterEquipped());
    for (int id = first; id < first + cAudioManager::GetVOCount(); ++id)
        if (Main::AudioManager->IsSoundPlaying(static_cast<cAudioManager::eSound>(id))) return true;
    return false;
}

class GameSceneFixture : public testing_support::WorldFixture {
protected:
    using SaveManager = Brakken::SaveData::cSaveDataManager;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetDataPath(m_Dir.Path());
        Brakken::BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);
        engine::PlayerPrefs::DeleteAll();
        cGlobalData::setVitalitysTimer(0.0f);
        m_Token = SaveManager::OnGameDataStart.Subscribe([this] {
            if (Record* record = Main::SaveDataPlayer(); record && m_Prepare) m_Prepare(*record);
        });
    }
    void TearDown() override {
        SaveManager::OnGameDataStart.Unsubscribe(m_Token);
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        TessarSingleton<TessarPluginManage>::Instance().SetPluginBase(nullptr);
        WorldFixture::TearDown();
        engine::Resources::SetUnloadDuration(0);
        engine::PlayerPrefs::DeleteAll();
        Brakken::BrakkenApp::ClearDataFolders();
    }

    // Loads the game scene and runs its first frames; `prepare` adjusts the player record
    // before the game manager's first frame, `beforeFirstFrame` runs once the objects exist.
    void Boot(std::function<void(Record&)> prepare = {}, std::function<void()> beforeFirstFrame = {}) {
        m_Prepare = std::move(prepare);
        ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
        // The cases count the saves as the game makes them: each save is on the disk, and
        // reported, when SaveGame returns (the background writer has tests of its own).
        if (Main::SaveDataManager) Main::SaveDataManager->m_WriteInBackground = false;
        // The first frame (with the save load) has not run yet: the record is prepared now and
        // again should the load replace it.
        if (Record* record = Main::SaveDataPlayer(); record && m_Prepare) m_Prepare(*record);
        if (beforeFirstFrame) beforeFirstFrame();
        RunFrames(2);
    }
    // Boot, then frames until the pages shown at start have moved in.
    void BootSettled(std::function<void(Record&)> prepare = Veteran) {
        Boot(std::move(prepare));
        RunFrames(60);
    }

    static cGameManager& Game() { return *Main::GameManager; }
    static cUIManager& UI() { return *Main::UIManager; }
    static Record& Player() { return *Main::SaveDataPlayer(); }
    static cGameManager::eState State() { return Main::GameManager->m_State; }

    // Frames until the state is `state` (at most `seconds` of game time): the seconds it took.
    std::optional<double> RunUntilState(cGameManager::eState state, double seconds) {
        const double start = engine::Time::realtimeSinceStartup();
        while (engine::Time::realtimeSinceStartup() - start < seconds) {
            if (State() == state) return engine::Time::realtimeSinceStartup() - start;
            RunFrames(1);
        }
        if (State() == state) return engine::Time::realtimeSinceStartup() - start;
        return std::nullopt;
    }
    // Presses a button of a page once the page is on screen and still; false when it does not
    // come within `seconds`.
    bool PressWhenShown(cPage::ePage page, cButton::eButton id, double seconds = 10) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            cButton* button = FindButton(page, id);
            if (button && button->gameObject().activeInHierarchy() && UI().IsPageActive(page) && !UI().IsTransitioning() &&
                !Game().IsTransitioning()) {
                button->m_ButtonComponent->Press();
                return true;
            }
            RunFrames(1);
        }
        return false;
    }

    testing_support::TempDir m_Dir;
    std::function<void(Record&)> m_Prepare;
    int m_Token = 0;
};

}  // namespace game_scene
