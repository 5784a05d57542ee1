#include "progression/cMetagameManager.h"

#include "core/Main.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraMode.h"
#include "race/cRaceManager.h"
#include "social/leagues/cMultiplayerManager.h"

#include <algorithm>
#include <utility>

cJetskiData* cMetagameManager::RegisteredJetskiData() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    return metagame ? &metagame->GetJetskiData() : nullptr;
}

void cMetagameManager::UpdateChestData() {
    for (cChestData& data : m_AllChestData) data.UpdateData();
}

void cMetagameManager::Awake() {
    Main::MetagameManager = this;
    Main::ClassInitialised(this);
    if (m_AllChestData.empty()) {
        for (int type = static_cast<int>(Enums::eChestType::WOODEN); type < static_cast<int>(Enums::eChestType::COUNT); ++type)
            m_AllChestData.emplace_back(static_cast<Enums::eChestType>(type));
    }
    m_JetskiData = cJetskiData::Load();
    m_JetskiOffset = cJetskiOffset::Load();
    m_LeagueData = cLeagueData::Load();
    m_LeagueData.Init();
    if (m_SpeedModes.empty()) m_SpeedModes = cSpeedMode::LoadList();
    m_nSpeedModeCount = static_cast<int>(m_SpeedModes.size());
}

namespace {
// The jetski a racer rides and its level.
std::pair<Enums::eJetski, int> RacerJetski(Enums::eAIPlayers player) {
    using Enums::eAIPlayers;
    if (player == eAIPlayers::AI_1 || player == eAIPlayers::AI_2) {
        if (const cMultiplayerManager* multiplayer = Main::MultiplayerManager.get()) {
            const auto& data = multiplayer->GetPlayerData(player);
            return {data.jetski, data.level};
        }
        return {Enums::eJetski::JETSKI_1, 0};
    }
    const auto* record = Main::SaveDataPlayer();
    if (!record) return {Enums::eJetski::JETSKI_1, 0};
    const Enums::eJetski jetski = record->JetskiEquipped();
    return {jetski, std::max(0, record->GetJetskiLevel(jetski))};
}
}  // namespace

cJetskiData::sJetskiMovement cMetagameManager::GetJetskiMovement(Enums::eAIPlayers player) const {
    const auto [jetski, level] = RacerJetski(player);
    const bool ai = player == Enums::eAIPlayers::AI_1 || player == Enums::eAIPlayers::AI_2;
    const auto* record = Main::SaveDataPlayer();
    const bool tutorial = ai && !(record && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02));
    return m_JetskiData.GetJetskiMovement(jetski, level, tutorial);
}

Enums::eJetskiAbilities cMetagameManager::GetPlayerJetskiAbility(Enums::eAIPlayers player) const {
    return m_JetskiData.GetJetskiSetup(RacerJetski(player).first).m_Ability;
}

cChestData* cMetagameManager::GetChestData(Enums::eChestType type) {
    for (cChestData& data : m_AllChestData)
        if (data.m_Type == type) return &data;
    engine::Log::Warning("No chest data available for " + engine::EnumToString(type));
    return nullptr;
}

Enums::eChestType cMetagameManager::GetRandomChest() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return Enums::eChestType::BRONZE;
    std::int32_t bronze = 0, silver = 0, gold = 0;
    record->GetChestCardsLeft(bronze, silver, gold);
    bronze = std::max(bronze, 0);
    silver = std::max(silver, 0);
    gold = std::max(gold, 0);
    if (bronze + silver + gold <= 0) {
        const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
        bronze = std::max(tuning.m_BronzeChestAmount, 0);
        silver = std::max(tuning.m_SilverChestAmount, 0);
        gold = std::max(tuning.m_GoldenChestAmount, 0);
        if (bronze + silver + gold <= 0) bronze = 1;
    }
    const int draw = engine::Random::Range(0, bronze + silver + gold);
    Enums::eChestType chest = Enums::eChestType::BRONZE;
    if (draw < bronze) {
        --bronze;
    } else if (draw < bronze + silver) {
        --silver;
        chest = Enums::eChestType::SILVER;
    } else {
        --gold;
        chest = Enums::eChestType::GOLD;
    }
    record->SetChestCardsLeft(bronze, silver, gold);
    return chest;
}

bool cMetagameManager::TryPlaceChestInAnySlot(Enums::eChestType chest, Enums::eIsland island) {
    auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    for (Enums::eChestSlot slot : {Enums::eChestSlot::SLOT_1, Enums::eChestSlot::SLOT_2, Enums::eChestSlot::SLOT_3}) {
        if (record->GetChestTypeFromSlot(slot) != Enums::eChestType::NOT_SET) continue;
        record->PutChestInSlot(slot, chest, island);
        if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
        return true;
    }
    return false;
}

bool cMetagameManager::IsAnyRaceChestAvailable() const {
    const auto* record = Main::SaveDataPlayer();
    return record && (record->GetChestTypeFromSlot(Enums::eChestSlot::SLOT_RACE_1) != Enums::eChestType::NOT_SET ||
                      record->GetChestTypeFromSlot(Enums::eChestSlot::SLOT_RACE_2) != Enums::eChestType::NOT_SET);
}

float cMetagameManager::GetChestTimeLeft(Enums::eChestType) const { return 0.0f; }

cChestInstance* cMetagameManager::GetChestFromPool(Enums::eChestType type, bool bChestOpeningScreen) {
    auto& pool = bChestOpeningScreen ? m_ChestOpeningPool : m_ResultsPool;
    for (const auto& ref : pool) {
        cChestInstance* chest = ref.get();
        if (chest && chest->m_ChestType == type && !chest->gameObject().activeSelf() && chest->transform().parent() == &transform())
            return chest;
    }
    engine::GameObject* go = engine::GameObject::Create("Chest_" + engine::EnumToString(type), &transform());
    go->SetActive(false);
    cChestInstance* chest = go->AddComponent<cChestInstance>();
    chest->m_ChestType = type;
    pool.emplace_back(chest);
    return chest;
}

void cMetagameManager::ReturnChestToPool(cChestInstance* chest, bool) {
    if (!engine::IsLive(chest)) return;
    chest->Reset(&transform(), false, false);
}

void cMetagameManager::SetSlotToOpen(Enums::eChestSlot slot, Enums::eChestSource source) {
    m_SlotToOpen = slot;
    m_SourceToOpen = source;
}

void cMetagameManager::UpdateSpeedModeSettings(int forceIndex) {
    int index = forceIndex;
    if (index < 0) {
        auto* record = Main::SaveDataPlayer();
        if (record && record->CurrentRaceType() == Enums::eRaceTypes::SUPER_SPEED)
            index = 1;
        else if (cTweakablesManager* tweakables = Main::TweakablesManager.get())
            index = tweakables->m_SpeedMode;
        else
            index = 0;
    }
    if (index < 0 || index >= m_nSpeedModeCount) index = 0;  // a negative tuning index too
    m_nSpeedModeInForce = index;
    if (index < static_cast<int>(m_SpeedModes.size()))
        m_SpeedModes[static_cast<size_t>(index)].Apply(&m_JetskiData, Main::TweakablesManager.get(),
                                                       Main::RaceManager.get());
}

void cMetagameManager::UpdateCameraModeSettings(int forceIndex) {
    int index = forceIndex;
    if (index < 0) {
        cTweakablesManager* tweakables = Main::TweakablesManager.get();
        index = tweakables ? tweakables->m_CameraMode : 0;
    }
    const auto& modes = cCameraMode::List();
    m_nCameraModeCount = static_cast<int>(modes.size());
    if (index < 0 || index >= m_nCameraModeCount) index = 0;
    m_nCameraModeInForce = index;
    if (index < m_nCameraModeCount)
        if (cCamera* camera = Main::Camera.get()) camera->ApplyMode(modes[static_cast<size_t>(index)]);
}

JETRACE_COMPONENT(cMetagameManager)
