#include "social/leagues/cMultiplayerManager.h"

#include <cstdint>
#include <cstdio>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "engine/utilities/Utf8.h"
#include "platform/sdk/VmSDK.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/cRaceManager.h"
#include "social/profile/cCountryFlagManager.h"
#include "social/profile/cPlayerSettingsHelper.h"

using Enums::eCharacter;

void cMultiplayerManager::Awake() {
    Main::MultiplayerManager = this;
    Main::ClassInitialised(this);
    RegisterFlagCluster();
    m_MultiplayerNames = cMultiplayerNames::Load();
    for (int i = 0; i < static_cast<int>(m_MultiplayerNames.m_MultiplayerNames.size()); ++i) m_MultiplayerNamesBag.Add(i);
}

// The participants' flag cluster, once the flag manager exists (the game manager makes it at its
// creation, which may come after this one's: Start and every set-up try again).
void cMultiplayerManager::RegisterFlagCluster() {
    if (m_bFlagClusterRegistered) return;
    cCountryFlagManager* flags = Main::CountryFlags.get();
    if (!flags) return;
    m_bFlagClusterRegistered = true;
    const engine::ObjectRef<cMultiplayerManager> self(this);
    cCountryFlagManager::cCluster cluster;
    cluster.count = static_cast<int>(m_PlayerData.size());
    cluster.owner = engine::ObjectRef<engine::Object>(this);
    cluster.codeGetter = [self](int i) { return self ? self->m_PlayerData[static_cast<size_t>(i)].countryCode : std::string(); };
    cluster.spriteGetter = [self](int i) { return self ? self->m_PlayerData[static_cast<size_t>(i)].flag : std::string(); };
    cluster.spriteSetter = [self](int i, const std::string& s) {
        if (self) self->m_PlayerData[static_cast<size_t>(i)].flag = s;
    };
    flags->AddCluster(std::move(cluster));
}

void cMultiplayerManager::Start() { RegisterFlagCluster(); }

const cMultiplayerNames::sMultiplayerName* cMultiplayerManager::Record(int playerIndex) const {
    const auto& list = m_MultiplayerNames.m_MultiplayerNames;
    if (playerIndex >= 0 && playerIndex < static_cast<int>(list.size())) return &list[static_cast<size_t>(playerIndex)];
    engine::Log::Error("MultiplayerNames: no opponent " + std::to_string(playerIndex) + " among " + std::to_string(list.size()));
    return list.empty() ? nullptr : &list.front();
}

int cMultiplayerManager::NameNumber(const std::string& name, int playerIndex) {
    std::uint32_t h = 0;  // unsigned arithmetic wraps as the signed hash does
    for (char16_t c : engine::Utf8::ToUtf16(name + "@" + std::to_string(playerIndex))) h = h * 31u + c;
    const auto signedHash = static_cast<std::int32_t>(h);
    return ((signedHash % 99999) + 99999) % 99999 + 1;
}

std::string cMultiplayerManager::GetNumericalMultiplayerName(int playerIndex) const {
    const auto* record = Record(playerIndex);
    const int index = record ? static_cast<int>(record - m_MultiplayerNames.m_MultiplayerNames.data()) : 0;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", NameNumber(record ? record->name : std::string(), index));
    return cPlayerSettingsHelper::PlayerName() + digits;
}

std::string cMultiplayerManager::GetMultiplayerName(int playerIndex) const {
    const cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    if (settings && settings->CanDisplayPresetPlayerNames())
        if (const auto* record = Record(playerIndex)) return record->name;
    return GetNumericalMultiplayerName(playerIndex);
}

std::string cMultiplayerManager::GetMultiplayerCountryCode(int playerIndex) const {
    const auto& list = m_MultiplayerNames.m_MultiplayerNames;
    if (playerIndex >= 0 && playerIndex < static_cast<int>(list.size())) return list[static_cast<size_t>(playerIndex)].countryCode;
    engine::Log::Error("MultiplayerNames: no country for opponent " + std::to_string(playerIndex));
    return UNKNOWN_COUNTRY_CODE;
}

void cMultiplayerManager::FillOpponent(cPlayerData& data) {
    const int index = m_MultiplayerNamesBag.GetNext();
    data.name = GetMultiplayerName(index);
    data.countryCode = GetMultiplayerCountryCode(index);
    const float r = engine::Random::value();
    const bool premium = r <= cTweakablesManager::RegisteredOrDefaults().m_PremiumCharacterChance;
    // An empty list (the equipped character the only one of its kind) falls back on the other.
    const auto* list = premium ? &m_RandomPremiumCharacter : &m_RandomCharacter;
    if (list->empty()) list = premium ? &m_RandomCharacter : &m_RandomPremiumCharacter;
    data.character = list->empty() ? eCharacter::NONE : (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
}

void cMultiplayerManager::SetupPlayerData() {
    ++m_nRacesSetUp;
    RegisterFlagCluster();
    auto* record = Main::SaveDataPlayer();
    cPlayerData& human = m_PlayerData[static_cast<size_t>(ePlayer::HUMAN)];
    human.name = cPlayerSettingsHelper::PlayerName();
    human.countryCode = VmSDK::getCurrentCountryCode().value_or(std::string());
    if (record) {
        human.character = record->CharacterEquipped();
        human.jetski = record->JetskiEquipped();
        human.level = record->GetJetskiLevel(human.jetski);
    }
    cAIDifficultyManager* difficulty = Main::AIDifficultyManager.get();
    if (difficulty) difficulty->ShuffleJetskis();

    m_RandomCharacter.clear();
    m_RandomPremiumCharacter.clear();
    const cCharacterManager* characters = Main::CharacterManager.get();
    for (int c = 0; c < static_cast<int>(eCharacter::COUNT); ++c) {
        const auto character = static_cast<eCharacter>(c);
        if (character == human.character) continue;
        const cCharacter* data = characters ? characters->GetCharacterData(character) : nullptr;
        (data && data->IsPremium() ? m_RandomPremiumCharacter : m_RandomCharacter).push_back(character);
    }

    const cRaceManager* race = Main::RaceManager.get();
    for (auto player : {ePlayer::AI_1, ePlayer::AI_2}) {
        cPlayerData& data = m_PlayerData[static_cast<size_t>(player)];
        if (player == ePlayer::AI_1 && race && race->IsBossRaceActive()) {
            const auto boss = static_cast<eCharacter>(race->m_ActiveBossRace);
            data.name = characters ? characters->GetCharacterName(boss, true) : engine::EnumToString(boss);
            data.countryCode = BOSS_COUNTRY_CODE;
            data.character = boss;
        } else {
            FillOpponent(data);
        }
        if (difficulty) {
            const auto ai = static_cast<cAIDifficultyManager::ePlayer>(player);
            data.jetski = difficulty->ChooseJetski(ai, data.character);
            data.level = difficulty->GetJetskiLevel(ai);
        }
    }
    if (cCountryFlagManager* flags = Main::CountryFlags.get()) flags->SynchronizeSprites();

    const std::string p1 = engine::EnumToString(human.character);
    VmSDK::addEvent("started", "race", p1, std::to_string(human.level), std::nullopt,
                    std::optional<std::int64_t>(record ? record->NumberOfRaces() : 0), engine::EnumToString(human.jetski), std::nullopt,
                    std::nullopt, false);
}

JETRACE_COMPONENT(cMultiplayerManager)
