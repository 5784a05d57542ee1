#pragma once
// The save component of the platform achievements: a progress value per achievement
// kept in its own save file, handed to the native social service when it changes.
// Registers itself in Main as SaveDataComponentAchievements.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/save/cSaveDataComponent.h"
#include "engine/nrbf/RecordBinding.h"

namespace Brakken::SaveData {

class cSaveDataComponent_Achievements : public cSaveDataComponent {
public:
    static void DeclareFields(engine::FieldTable<cSaveDataComponent_Achievements>& f) { DeclareSaveFields(f); }
    // The platform ids of the achievements.
    class cAchievements {
    public:
        enum eAchievements : std::int32_t {
            ACHIEVEMENT_1 = 0,
            ACHIEVEMENT_2 = 1,
            ACHIEVEMENT_3 = 2,
            ACHIEVEMENT_COUNT = 3,
        };
        // "achievement_1_ID", "achievement_2_ID", "achievement_3_ID", "invalid".
        static const std::vector<std::string> achievementIDs_iOS;
        static const std::vector<std::string>& achievementIDs() { return achievementIDs_iOS; }
    };

    class cSaveDataAchievements : public cSaveData {
    public:
        static constexpr std::int32_t kProgressSlots = 128;

        cSaveDataAchievements() : m_AchievementProgressData(kProgressSlots, 0.0f) {}
        void FixSaveData() {}

        // The save file's class "Brakken.SaveData.cSaveDataComponent_Achievements+cSaveDataAchievements".
        static const engine::nrbf::RecordBinding<cSaveDataAchievements>& NrbfBinding();
        static void RegisterNrbfClasses(engine::nrbf::SchemaRegistry& registry);
        engine::nrbf::ObjectPtr ToNrbf() const override;
        static bool FromNrbf(const engine::nrbf::ClassObject& object, cSaveDataAchievements& record,
                             std::string& error);

        std::vector<float> m_AchievementProgressData;  // percent 0-100 per achievement
    };

    cSaveDataComponent_Achievements();
    ~cSaveDataComponent_Achievements() override;

    void Awake() override;

    // Creates a record (all progress 0) when the component has none yet.
    void Load();
    cSaveDataAchievements& GetSaveData();
    bool ObjectToSaveData(const engine::nrbf::Value& object) override;
    bool TakeLoadedObject(const engine::nrbf::Value& object, LoadReport& report) override;
    void RegisterSaveDataClasses(engine::nrbf::SchemaRegistry& registry) const override;

    // progress is a fraction (1 = complete); returns whether the stored percent changed.
    bool SetAchievementProgress(cAchievements::eAchievements achievement, float progress, bool forceSubmit);
    // Hands every changed achievement to the social service and clears the changed flags.
    void SubmitAchievements();
    // Hands every achievement with at least 1 percent to the social service again.
    void ResubmitCompletedAchievements();

    std::array<bool, cAchievements::ACHIEVEMENT_COUNT> m_bAchievementChanged{};
    std::map<std::string, double> m_AchievementsDictionary;  // reused for each submission
};

}  // namespace Brakken::SaveData
