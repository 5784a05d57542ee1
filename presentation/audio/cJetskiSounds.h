#pragma once
// The positional sounds of one jetski model (the player's and the AI's): one group of audio
// sources per sound (boost, landing, pickups, collisions, steering, and the intro, loop and
// outro of the magnet, submarine and glider power-ups), and the engine sound on the same
// object, which it starts, stops and feeds. The racer controller above the model calls it.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/EnumNames.h"

class cAudioSources;
class cJetskiEngineSound;
class cPlayerController;

#define JETRACE_JETSKI_SOUNDS(X)                                                                          \
    X(RACE_BOOST) X(JETSKI_LAND) X(COIN) X(WOOD_CRASH) X(LUGGAGE) X(FRUIT) X(INFLATABLE) X(SIDE_BUMP)   \
    X(WOBBLE) X(DEATH) X(POWER_UP) X(STEER_SMALL) X(STEER_LARGE) X(MAGNET_INTRO) X(MAGNET_LOOP)         \
    X(SUBMARINE_INTRO) X(SUBMARINE_LOOP) X(SUBMARINE_OUTRO) X(SUBMARINE_SONAR) X(GLIDER_INTRO)           \
    X(GLIDER_LOOP) X(GLIDER_OUTRO) X(PINBALL_BUMPER) X(SLALOM_GATE) X(TRAMPOLINE)

class cJetskiSounds : public engine::Component {
public:
#define JETRACE_ENUM_ENTRY(name) name,
    enum eSounds : int { JETRACE_JETSKI_SOUNDS(JETRACE_ENUM_ENTRY) COUNT };
#undef JETRACE_ENUM_ENTRY

    float m_Volume = 1;  // volume multiplier given to every group
    float m_MinDistance = 1, m_MaxDistance = 500;  // 3D range given to every source below
    float m_TriggerSmallSteerSoundSpeed = 5;
    float m_TriggerLargeSteerSoundSpeed = 10;
    float m_MagnetLoopDelay = 0.7f;
    float m_SubmarineLoopDelay = 1.0f;
    float m_GliderLoopDelay = 0.3f;
    // One group per eSounds (empty entries allowed). Authored as the paths of the objects
    // below this one that carry the groups ("" = none), in eSounds order.
    std::vector<engine::ObjectRef<cAudioSources>> m_AudioList;
    std::vector<std::string> m_AudioListPaths;
    engine::ObjectRef<cPlayerController> m_PlayerController;
    engine::ObjectRef<cJetskiEngineSound> m_EngineSound;
    float m_fTriggeredSteerSpeed = 0;  // lateral speed at the last steer sound; 0 = none this way

    void Awake() override;
    void OnEnable() override;

    // The group of that sound; an empty entry (or an id outside the list) does nothing. A
    // variant the group has no source for plays any free source.
    void PlaySound(eSounds sound, float delay = 0.0f, int variant = -1);
    void StopSound(eSounds sound, float fadeOutTime = 0.0f);
    bool IsSoundPlaying(eSounds sound) const;

    void StartEngine();
    void StopEngine();
    void SetEngineSpeed(float speed);

    // Steering: a small or large steer sound once per direction, on the water only.
    void SetHorizontalSpeed(float speed);

    void StartMagnet();
    void StopMagnet();
    bool IsMagnetPlaying() const;
    void StartSubmarine();
    void StopSubmarine();
    bool IsSubmarinePlaying() const;
    void StartGlider();
    void StopGlider();
    bool IsGliderPlaying() const;

    static void DeclareFields(engine::FieldTable<cJetskiSounds>& f);

private:
    cAudioSources* Group(eSounds sound) const;
    bool Has(std::initializer_list<eSounds> sounds) const;
    bool AnyPlaying(std::initializer_list<eSounds> sounds) const;
    void Restart(eSounds sound, float delay = 0.0f);
};

template <>
struct engine::EnumNames<cJetskiSounds::eSounds> {
    using E = cJetskiSounds::eSounds;
#define JETRACE_ENUM_NAME(name) {E::name, #name},
    static constexpr engine::EnumEntry<E> entries[] = {JETRACE_JETSKI_SOUNDS(JETRACE_ENUM_NAME){E::COUNT, "COUNT"}};
#undef JETRACE_ENUM_NAME
};
