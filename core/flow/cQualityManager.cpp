/*
 * Applies one quality level across the engine and hands out the values that depend on it. Awake
 * measures the device first, then takes the stored level or, without one, grades the device; both
 * ways end in SetQualityLevel, the one place that changes m_CurrentQuality after construction. The
 * getters read that field at each call, so callers that keep a fog or track distance must ask
 * again after a change.
 */
#include "core/flow/cQualityManager.h"

#include <algorithm>
#include <limits>

#include "core/Main.h"
#include "core/utilities/cGlobalData.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/QualitySettings.h"
#include "engine/utilities/Random.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"
#include "presentation/scenery/cSharedMaterialTimeProperty.h"
#include "race/track/cObjectPooling.h"

// Only the tunable distances are listed. The level and the two resolutions are left out because
// they are worked out at run time.
void cQualityManager::DeclareFields(engine::FieldTable<cQualityManager>& fields) {
    fields.Add("m_FogDefaultQuality", &cQualityManager::m_FogDefaultQuality);
    fields.Add("m_FogLowQuality", &cQualityManager::m_FogLowQuality);
    fields.Add("m_FogAndroidLowQuality", &cQualityManager::m_FogAndroidLowQuality);
    fields.Add("m_DefaultTrackDistance", &cQualityManager::m_DefaultTrackDistance);
    fields.Add("m_LowQualityTrackDistance", &cQualityManager::m_LowQualityTrackDistance);
    fields.Add("m_AndroidLowQualityTrackDistance", &cQualityManager::m_AndroidLowQualityTrackDistance);
}

void cQualityManager::Awake() {
    Main::QualityManager = this;
    Main::ClassInitialised(this);

    engine::Random::InitState(engine::Random::LaunchSeed());

    m_OriginalResolution = engine::Screen::currentResolution();
    const Brakken::BrakkenApp_AndroidJava::ViewSize decor = Brakken::BrakkenApp_AndroidJava::GetDecorViewSize();
    m_NativeResolution.width = decor.width;
    // This size holds only until the first Update, which replaces both resolutions with the
    // current screen size.
    m_NativeResolution.height = decor.height;

    engine::DeviceRating* rating = GetComponent<engine::DeviceRating>();
    if (!rating) {
        engine::Log::Warning("cQualityManager: no DeviceRating on " + gameObject().name() + "; one is added");
        rating = gameObject().AddComponent<engine::DeviceRating>();
    }
    m_Rating = rating;
    // Detect has to run before the level is chosen, since SetupDefaultQuality reads the score
    // through m_Rating.
    rating->Detect();

    if (engine::PlayerPrefs::HasKey(cGlobalData::PREF_KEY_QUALITY_LEVEL)) {
        const int stored = engine::PlayerPrefs::GetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL, HIGH);
        // Clamping the integer before the cast keeps a damaged preference usable: a stored 7
        // becomes HIGH, a stored -2 becomes LOW.
        SetQualityLevel(static_cast<eQuality>(std::clamp(stored, static_cast<int>(LOW), static_cast<int>(HIGH))));
    } else {
        SetupDefaultQuality();
    }
}

void cQualityManager::Update() {
    m_OriginalResolution.width = engine::Screen::width();
    m_OriginalResolution.height = engine::Screen::height();
    m_NativeResolution = m_OriginalResolution;
}

void cQualityManager::SetQualityLevel(eQuality newQuality) {
    newQuality = static_cast<eQuality>(std::clamp(static_cast<int>(newQuality), static_cast<int>(LOW), static_cast<int>(HIGH)));
    // Set before the calls below, so that anything asking for the level while it is being applied
    // gets the new one.
    m_CurrentQuality = newQuality;
    // LOW (0) gives preset 3, ANDROID_LOW, and HIGH (1) gives preset 4, ANDROID_HIGH.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(newQuality) + 3, true);
    ChangeResolutionBasedOnQuality();
    engine::QualitySettings::setTargetFrameRate(newQuality == HIGH ? 60 : 30);
    if (cSharedMaterialTimeProperty* materials = Main::SharedMaterialTimeProperty.get())
        materials->UpdateMaterialsBasedOnQuality();
    // A level picked by SetupDefaultQuality is stored here as well, so the device score decides
    // only while the preference is absent; later launches reuse the stored level.
    engine::PlayerPrefs::SetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL, static_cast<int>(newQuality));
    engine::PlayerPrefs::Save();
    if (cObjectPooling* pools = Main::ObjectPooling.get()) pools->RefreshLowQualityObjects(newQuality == LOW);
}

void cQualityManager::SetupDefaultQuality() {
    SetQualityLevel(GetDeviceGrade() >= HIGH_QUALITY_MIN_SCORE ? HIGH : LOW);
}

float cQualityManager::GetDeviceGrade() const {
    const engine::DeviceRating* rating = m_Rating.get();
    // A missing rating scores 0, which is under 13 and therefore leads to LOW.
    return rating ? rating->TotalScore() : 0.0f;
}

engine::Vector2 cQualityManager::GetFogDistance() const {
    return m_CurrentQuality == HIGH ? m_FogDefaultQuality : m_FogAndroidLowQuality;
}

float cQualityManager::GetTrackDistance() const {
    return m_CurrentQuality == HIGH ? m_DefaultTrackDistance : m_AndroidLowQualityTrackDistance;
}

int cQualityManager::GetPhasedRenderBucketSize() const {
    return m_CurrentQuality == HIGH ? std::numeric_limits<int>::max() : 1;
}

JETRACE_COMPONENT(cQualityManager)
