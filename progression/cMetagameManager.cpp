/*
 * Builds the metagame data when the component awakes, then answers questions about it during play.
 * Awake loads definitions, catalogue, leagues and speed modes without reading the player record;
 * Start does the work that needs the record. Before a race, the mode updates choose an index and
 * apply that mode's values, and the jetski lookups combine the catalogue with the record or the
 * opponent data.
 */
#include "progression/cMetagameManager.h"

#include "core/Main.h"
#include "core/flow/cTimeManager.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraMode.h"
#include "race/cRaceManager.h"
#include "social/leagues/cMultiplayerManager.h"

#include <algorithm>
#include <utility>

// The pointer leads into the manager itself, so it must not be kept beyond the manager's life.
cJetskiData* cMetagameManager::RegisteredJetskiData() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    return metagame ? &metagame->GetJetskiData() : nullptr;
}

void cMetagameManager::Awake() {
    Main::MetagameManager = this;
    Main::ClassInitialised(this);
    // Two passes over the definitions: the first fills the chest-opening pool, the second the
    // results pool; each pass keeps its own copy of every definition.
    if (m_AllChestData.empty()) {
        // The emptiness check above keeps a repeated Awake from doubling the definitions and the
        // models. With 6 definitions the list ends with 12 entries and each pool with 6 models.
        const std::vector<cChestData> definitions = cChestData::LoadAll();
        m_AllChestData.reserve(2 * definitions.size());
        for (const bool chestOpeningScreen : {true, false}) {
            for (const cChestData& definition : definitions) {
                m_AllChestData.push_back(definition);
                auto& pool = chestOpeningScreen ? m_ChestInstancesCelebration : m_ChestInstancesResults;
                pool.emplace_back(MakeChestModel(definition.m_Type, &definition));
            }
        }
    }
    m_JetskiData = cJetskiData::Load();
    m_JetskiOffset = cJetskiOffset::Load();
    m_LeagueData = cLeagueData::Load();
    m_LeagueData.Init();
    m_InfiniteLeagueData.Init();
    if (m_SpeedModes.empty()) m_SpeedModes = cSpeedMode::LoadList();
    m_nSpeedModeCount = static_cast<int>(m_SpeedModes.size());
}

void cMetagameManager::Start() {
    if (auto* record = Main::SaveDataPlayer()) {
        const engine::DateTime now = engine::Clock::Now();
        // Storing the date fixes the starting point in the record; a date left at 0 would be read
        // as a new "now" whenever the timer is built again.
        for (eChestTimer timer : {eChestTimer::MAIN, eChestTimer::FREE, eChestTimer::RACE})
            if (record->GetChestDate(timer) == 0) StoreChestTimer(timer, now);
    }
    RegisterResumeComponent();
    RecalculateScoreMultiplier();
}

void cMetagameManager::RegisterResumeComponent() {
    if (cTimeManager* time = Main::TimeManager.get()) time->RegisterResumeComponent(this);
}

void cMetagameManager::ResumeGame() { RefreshChestsPageWhenShown(); }

void cMetagameManager::RecalculateScoreMultiplier() {
    // The base of 1 remains without a record or upgrades. Two owned islands with levels 2 + 1 and
    // 0 + 3 give 1 + 3 + 3 = 7; islands not owned add nothing.
    int multiplier = 1;
    if (const auto* record = Main::SaveDataPlayer())
        for (int i = 0; i < static_cast<int>(eIsland::COUNT); ++i) {
            const auto island = static_cast<eIsland>(i);
            if (record->GetIslandOwned(island))
                multiplier += record->GetIslandHouseUpgradeLevel(island) + record->GetIslandPropsUpgradeLevel(island);
        }
    m_nScoreMultiplier = multiplier;
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::SCORE_MULTIPLIER, m_nScoreMultiplier, true);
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
        // Without opponent data an AI racer gets the first jetski at level 0, so callers have a
        // jetski to look up.
        return {Enums::eJetski::JETSKI_1, 0};
    }
    const auto* record = Main::SaveDataPlayer();
    if (!record) return {Enums::eJetski::JETSKI_1, 0};
    const Enums::eJetski jetski = record->JetskiEquipped();
    // A negative stored level is raised to 0 before it reaches the catalogue.
    return {jetski, std::max(0, record->GetJetskiLevel(jetski))};
}
}  // namespace

cJetskiData::sJetskiMovement cMetagameManager::GetJetskiMovement(Enums::eAIPlayers player) const {
    const auto [jetski, level] = RacerJetski(player);
    const bool ai = player == Enums::eAIPlayers::AI_1 || player == Enums::eAIPlayers::AI_2;
    const auto* record = Main::SaveDataPlayer();
    // Without a record the tutorial counts as not complete, so AI racers get the tutorial model
    // then too. The human player never does.
    const bool tutorial = ai && !(record && record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02));
    return m_JetskiData.GetJetskiMovement(jetski, level, tutorial);
}

Enums::eJetskiAbilities cMetagameManager::GetPlayerJetskiAbility(Enums::eAIPlayers player) const {
    return m_JetskiData.GetJetskiSetup(RacerJetski(player).first).m_Ability;
}

void cMetagameManager::UpdateSpeedModeSettings(int forceIndex) {
    int index = forceIndex;
    if (index < 0) {
        auto* record = Main::SaveDataPlayer();
        if (record && record->CurrentRaceType() == Enums::eRaceTypes::SUPER_SPEED)
            index = 1;
        else
            index = cTweakablesManager::RegisteredOrDefaults().m_SpeedMode;
    }
    // With 3 modes, index 5 becomes 0. An empty list also ends at 0, which is why the size is
    // checked again before the mode is applied.
    if (index < 0 || index >= m_nSpeedModeCount) index = 0;  // a negative tuning index too
    m_nSpeedModeInForce = index;
    if (index < static_cast<int>(m_SpeedModes.size()))
        m_SpeedModes[static_cast<size_t>(index)].Apply(&m_JetskiData, Main::TweakablesManager.get(),
                                                       Main::RaceManager.get());
}

void cMetagameManager::UpdateCameraModeSettings(int forceIndex) {
    int index = forceIndex;
    if (index < 0) index = cTweakablesManager::RegisteredOrDefaults().m_CameraMode;
    const auto& modes = cCameraMode::List();
    // The count is taken from the list on each call, before the index is checked against it. With
    // an empty list index 0 is still recorded as in force, but no mode is applied.
    m_nCameraModeCount = static_cast<int>(modes.size());
    if (index < 0 || index >= m_nCameraModeCount) index = 0;
    m_nCameraModeInForce = index;
    if (index < m_nCameraModeCount)
        if (cCamera* camera = Main::Camera.get()) camera->ApplyMode(modes[static_cast<size_t>(index)]);
}

JETRACE_COMPONENT(cMetagameManager)
