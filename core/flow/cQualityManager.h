#pragma once
// Picks one of two graphics quality levels, LOW or HIGH, for the device and applies
// it: the engine's quality preset, the target frame rate, the material and pooled-
// object variants, the fog distances and how far ahead of the player the track is
// built. The first choice comes from the device score (13 and above: HIGH); the
// player can change it in the settings, and the choice is kept in the preference
// "prefs_key_quality_level". It also keeps the screen size that the UI layout and
// the camera use, and seeds the engine's shared random generator at creation.
#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/device/DeviceRating.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/device/Screen.h"

class cQualityManager : public engine::Component {
public:
    enum eQuality : std::int32_t { LOW = 0, HIGH = 1 };
    // The engine's six quality presets; a level q selects preset q + 3.
    enum eQualitySettings : std::int32_t { IOS_LOW = 0, IOS_HIGH = 1, ANDROID_LOW = 3, ANDROID_HIGH = 4 };

    static constexpr float HIGH_QUALITY_MIN_SCORE = 13.0f;

    // The device-rating component of the same scene object.
    engine::ObjectRef<engine::DeviceRating> m_Rating;
    engine::Vector2 m_FogDefaultQuality{130.0f, 170.0f};     // fog start and end at HIGH
    engine::Vector2 m_FogLowQuality{80.0f, 110.0f};          // kept with the scene; unused
    engine::Vector2 m_FogAndroidLowQuality{35.0f, 75.0f};    // fog start and end at LOW
    float m_DefaultTrackDistance = 160.0f;                   // track look-ahead at HIGH
    float m_LowQualityTrackDistance = 100.0f;                // compared by track generation for speedboat sets
    float m_AndroidLowQualityTrackDistance = 65.0f;          // track look-ahead at LOW
    eQuality m_CurrentQuality = HIGH;
    engine::Resolution m_OriginalResolution{};               // the current screen size
    engine::Resolution m_NativeResolution{};                 // the size the UI layout and the camera use

    static void DeclareFields(engine::FieldTable<cQualityManager>& fields);

    // Applies a level (values outside LOW..HIGH are clamped): preset, frame rate (60 at HIGH,
    // 30 at LOW), material variants, the stored preference (saved at once) and the pools.
    void SetQualityLevel(eQuality newQuality);
    // HIGH when the device score is at least 13, else LOW; then SetQualityLevel.
    void SetupDefaultQuality();
    eQuality GetQualityLevel() const { return m_CurrentQuality; }
    // The rating component's total score (0 when it is gone).
    float GetDeviceGrade() const;
    engine::Vector2 GetFogDistance() const;
    float GetTrackDistance() const;
    // Everything in one bucket at HIGH, one per frame at LOW.
    int GetPhasedRenderBucketSize() const;
    // Quality changes leave the rendering resolution alone.
    void ChangeResolutionBasedOnQuality() {}

    void Awake() override;
    void Update() override;
};
