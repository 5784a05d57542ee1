#pragma once
// The neighbours that the save records call, registered in the current world the way the game
// scene registers them: each on an object of its own, in Main from its creation.
#include <filesystem>
#include <string>

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/ui/Text.h"
#include "platform/framework/BrakkenApp.h"
#include "presentation/audio/cAudioManager.h"

namespace data_test {

// A component of type T on a new object; its creation has registered it in Main.
template <class T>
T* Register(const char* objectName = "Neighbour") {
    return engine::GameObject::Create(objectName)->AddComponent<T>();
}

// The audio manager from its authored template, so that it has its sound bank: the sounds it
// plays reach the audio log.
inline cAudioManager* RegisterAudioManager() {
    engine::GameObject* object = engine::Prefab::Instantiate(std::string("Managers/AudioManager"));
    return object ? object->GetComponent<cAudioManager>() : nullptr;
}

// A save manager whose full saves (SaveGame()) are counted, with the player and statistics
// records on its object when asked. It gathers and loads its records at its first frame: run one
// frame before counting.
class CountedSaves {
public:
    explicit CountedSaves(bool withRecords = false) {
        engine::GameObject* object = engine::GameObject::Create("SaveData");
        manager = object->AddComponent<Brakken::SaveData::cSaveDataManager>();
        manager->m_WriteInBackground = false;  // each save is counted as SaveGame returns
        if (withRecords) {
            player = object->AddComponent<cSaveDataComponent_Player>();
            player->m_SaveKey = "Player";
            stats = object->AddComponent<cSaveDataComponent_Stats>();
            stats->m_SaveKey = "Stats";
        }
        m_Token = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([this] { ++count; });
    }
    // The save file of a record.
    std::filesystem::path File(const Brakken::SaveData::cSaveDataComponent& record) const {
        return Brakken::BrakkenApp::ReliablePersistentDataPath() / manager->GetFileName(&record);
    }
    ~CountedSaves() { Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(m_Token); }
    CountedSaves(const CountedSaves&) = delete;
    CountedSaves& operator=(const CountedSaves&) = delete;

    int count = 0;
    Brakken::SaveData::cSaveDataManager* manager = nullptr;
    cSaveDataComponent_Player* player = nullptr;
    cSaveDataComponent_Stats* stats = nullptr;

private:
    int m_Token = 0;
};

// A registered UI manager with one live text of the id; the text the records write to it.
inline engine::ui::Text* RegisteredText(cTextUpdater::eText id) {
    if (!Main::UIManager) Register<cUIManager>("UIManager");
    engine::GameObject* object = engine::GameObject::Create("Text");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* updater = object->AddComponent<cTextUpdater>();
    updater->m_TextType = id;
    updater->m_bAccesFromManager = true;
    object->SetActive(true);  // created now: registers with the UI manager
    return text;
}

}  // namespace data_test
