// The content files through the content reader and their checks: an input's first byte chooses
// the file, the rest is its text. The file is read as at start (its problems are logged and the
// built-in copy stands in for a refused one) and then used as the game uses it: the set library
// through the track content validator, the leagues built, every jetski's movement at every level
// taken from the catalogue, the speed modes applied to it, the AI curves evaluated; the tuning
// template and the infinite-mode data are built as templates, through the field table, and
// checked; the notification schedules' windows are drawn and their definitions' texts made. With JETRACE_FUZZ_SEEDS=DIR set it writes the shipped files as seeds into DIR and ends.
// max_len: 131072 (scripts/fuzz.sh reads this line: the set library is some 70 kB)
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/catalogue/cJetskiData.h"
#include "data/catalogue/cJetskiOffset.h"
#include "data/cContentReader.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/Application.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"
#include "presentation/camera/cCameraMode.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/scenery/cMaterialEffectsContent.h"
#include "race/ai/cAIDataSet.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cSetData.h"
#include "race/track/cSpeedMode.h"
#include "race/track/cTrackContentValidator.h"
#include "platform/notifications/cLocalNotificationContent.h"
#include "social/leagues/cLeagueData.h"
#include "social/leagues/cMultiplayerNames.h"

namespace {

// A content file read as its loader reads it; the built-in copy when the text is refused.
template <class T>
T Read(const std::string& path, std::string_view text, const T& builtIn) {
    T value;
    return ReadContentText(path, text, value) ? value : builtIn;
}

// Whether every object entry of a template holds only components of the one type and no other
// template (which would build objects this target is not about).
bool OnlyComponentsOf(const nlohmann::json& tree, std::string_view type) {
    std::vector<const nlohmann::json*> open{&tree};
    while (!open.empty()) {
        const nlohmann::json& node = *open.back();
        open.pop_back();
        if (!node.is_object()) continue;
        if (node.contains("prefab")) return false;
        if (auto list = node.find("components"); list != node.end() && list->is_array())
            for (const auto& entry : *list)
                if (entry.is_object() && entry.contains("type") && entry["type"] != type) return false;
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (const auto& child : *children) open.push_back(&child);
    }
    return true;
}

// A template file built as the scene builds it, then destroyed.
template <class C>
void Build(const std::string& path, std::string_view text, const std::function<void(C&)>& use) {
    nlohmann::json tree;
    std::string error;
    if (!engine::JsonText::Parse(text, tree, error) || !OnlyComponentsOf(tree, engine::DemangledName(typeid(C)))) return;
    engine::GameObject* g = engine::Prefab::Instantiate(tree, nullptr, path);
    if (!g) return;
    if (C* c = g->GetComponentInChildren<C>()) use(*c);
    engine::DestroyImmediate(g);
}

void SetLibrary(std::string_view text) {
    const cSetData sets = Read(cSetData::RESOURCE_PATH, text, cSetData::BuiltIn());
    cTrackContentValidator::Validate(sets, &cTweakablesManager::BuiltIn(), nullptr);
    for (const cSetData::cSet& set : sets.m_Sets)
        for (int group = 0; group < cSetData::COUNT; ++group) set.GroupCount(group, eObjectTypes::SELECT);
}

void LeagueData(std::string_view text) {
    cLeagueData leagues = Read(cLeagueData::RESOURCE_PATH, text, cLeagueData::BuiltIn());
    leagues.Init();
    for (int island = -1; island <= static_cast<int>(Enums::eIsland::COUNT); ++island)
        leagues.GetLeagueSize(static_cast<Enums::eIsland>(island));
}

void AIData(std::string_view text) {
    const cAIDataSet data = Read(cAIDataSet::RESOURCE_PATH, text, cAIDataSet::BuiltIn());
    for (const sAIData* ai : {&data.m_AI_1, &data.m_AI_2, &data.m_AutoplayAIData, &data.m_TutorialAIData})
        for (int kind = 0; kind < AI_IGNORE_KIND_COUNT; ++kind)
            for (float progress : {0.0f, 0.5f, 1.0f}) ai->Variation(static_cast<eAIIgnoreKind>(kind)).Evaluate(progress);
}

// Every jetski's movement at every level (and a few beyond), as the racers ask for it.
void Movements(const cJetskiData& catalogue) {
    for (int jetski = -2; jetski <= static_cast<int>(Enums::eJetski::COUNT); ++jetski)
        for (int level = -1; level <= 8; ++level) {
            const sJetskiMovement m = catalogue.GetJetskiMovement(static_cast<Enums::eJetski>(jetski), level, level % 2 == 0);
            m.m_AccelerationCurve.Evaluate(0.5f);
        }
}

void SpeedModes(std::string_view text) {
    const cSpeedMode::sList modes =
        Read(cSpeedMode::RESOURCE_PATH, text, BuiltInContentAsset<cSpeedMode::sList>(cSpeedMode::RESOURCE_PATH));
    cJetskiData catalogue = cJetskiData::BuiltIn();
    for (const cSpeedMode& mode : modes.m_SpeedModes) mode.Apply(&catalogue, nullptr, nullptr);
    Movements(catalogue);
}

struct File {
    const char* path;  // the shipped file, under the assets folder
    void (*use)(std::string_view text);
};

const File kFiles[] = {
    {"Track/SetData.json", SetLibrary},
    {"Data/LeagueData.json", LeagueData},
    {"Race/AIData.json", AIData},
    {"Data/SpeedModes.json", SpeedModes},
    {"Data/JetskiData.json",
     [](std::string_view text) { Movements(Read(cJetskiData::RESOURCE_PATH, text, cJetskiData::BuiltIn())); }},
    {"Data/JetskiOffset.json",
     [](std::string_view text) {
         const cJetskiOffset offsets = Read(cJetskiOffset::RESOURCE_PATH, text, cJetskiOffset::BuiltIn());
         for (int jetski = -1; jetski <= static_cast<int>(Enums::eJetski::COUNT); ++jetski)
             offsets.GetOffset(static_cast<Enums::eJetski>(jetski));
     }},
    {"Data/CameraModes.json",
     [](std::string_view text) {
         Read(cCameraMode::RESOURCE_PATH, text, BuiltInContentAsset<cCameraMode::sList>(cCameraMode::RESOURCE_PATH));
     }},
    {"Data/AnimationPicks.json",
     [](std::string_view text) {
         Read(cAnimationManager::RESOURCE_PATH, text, BuiltInContentAsset<cAnimationManager::sPicks>(cAnimationManager::RESOURCE_PATH));
     }},
    {"Data/MaterialEffects.json",
     [](std::string_view text) {
         Read(cMaterialEffectsContent::RESOURCE_PATH, text,
              BuiltInContentAsset<cMaterialEffectsContent>(cMaterialEffectsContent::RESOURCE_PATH));
     }},
    {"Managers/TweakablesManager.json",
     [](std::string_view text) {
         Build<cTweakablesManager>(cTweakablesManager::PREFAB_PATH, text, [](cTweakablesManager& t) { t.SceneValueProblems(); });
     }},
    {"Track/InfiniteModeData.json",
     [](std::string_view text) {
         Build<TestInfiniteData>("Track/InfiniteModeData", text, [](TestInfiniteData& data) {
             cContentReader reader("Track/InfiniteModeData");
             data.Validate(reader);
         });
     }},
    {"Notifications/LocalNotifications.json",
     [](std::string_view text) {
         using Brakken::cLocalNotificationContent;
         static const cLocalNotificationContent::Terms terms = engine::Localisation::TermsOf(cLocalNotificationContent::kReferenceLanguage);
         const cLocalNotificationContent content = cLocalNotificationContent::Read(cLocalNotificationContent::kPath, text, terms);
         for (const auto& schedule : content.m_LocalNotificationSchedule) {
             int seconds = 0;
             schedule.IsValid(seconds);
         }
         for (const auto& definition : content.m_LocalNotifications) {
             std::string player, friendName, title, body;
             if (definition.IsValid(player, friendName)) definition.GetNotificationText(title, body, player, friendName, 0);
         }
     }},
    // Appended last, so that the selector bytes of the regression corpus keep their files.
    {"Data/MultiplayerNames.json",
     [](std::string_view text) { Read(cMultiplayerNames::RESOURCE_PATH, text, cMultiplayerNames::BuiltIn()); }},
};
constexpr std::size_t kFileCount = std::size(kFiles);

// Each shipped file with its selector byte in front.
void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < kFileCount; ++i) {
        std::ifstream in(engine::Application::AssetsPath() / kFiles[i].path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.empty()) std::abort();
        std::ofstream out(folder / std::filesystem::path(kFiles[i].path).filename(), std::ios::binary);
        out << static_cast<char>(i) << text;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("JETRACE_FUZZ_SEEDS")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    engine::Log::SetEcho(false);
    engine::World::Get().SetDeterministic(true, 1.0f / 60.0f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    kFiles[data[0] % kFileCount].use(text);
    engine::World::Get().RunFrames(1);  // the destroyed objects go
    return 0;
}
