#pragma once
// The engine noise of one jetski model, made from looping recordings (channels) that each
// cover a band of engine revolutions. The revs follow the racer's speed with smoothing, an
// idle curve, a fixed value while airborne and a periodic variance; each channel's volume and
// pitch come from the revs, so neighbouring recordings cross-fade. Sits on the jetski model
// beside the jetski sound groups, which start, stop and feed it; stops when the in-race
// sounds pause and starts again when they resume. Runs after the frame's other updates.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

namespace engine {
class AudioSource;
}
class cAudioManager;
class cPlayerController;

class cJetskiEngineSound : public engine::Component {
public:
    struct cChannel {
        // A looping source with one recording; authored as the path of the object below the
        // engine that carries it ("" = the engine's own object).
        engine::ObjectRef<engine::AudioSource> m_AudioSource;
        std::string m_AudioSourcePath;
        engine::Vector2 m_RevRange;            // revs where the channel starts and stops sounding
        engine::Vector2 m_FullVolumeRevRange;  // revs of full volume, inside the range
        engine::Vector2 m_PitchRange;          // pitch at the low and the high end of the range
        float m_VolumeMultiplier = 1;

        // Volume and pitch from the revs: ramps up to the full-volume range and down after it
        // (a ramp of zero width is full volume), silent outside the range or while the in-race
        // sounds are paused (the pitch is then left as it is).
        void SetRevs(float revs, float volumeMultiplier, float pitchOffset) const;
        // The same, with the in-race sounds' pause already read (once for all channels).
        void SetRevs(float revs, float volumeMultiplier, float pitchOffset, bool paused) const;
    };

    engine::Vector2 m_RevRange;  // revs at speed 0 (x) and at the speed cap (y)
    float m_VolumeMultiplier = 1;
    float m_PitchOffset = 0;
    float m_RevSmoothTime = 0.25f;
    float m_SpeedCap = 1;
    float m_JumpingRevs = 1;
    engine::AnimationCurve m_IdleThrottle;      // target revs by time since idling started
    engine::AnimationCurve m_RevVariance;       // the variance shape; its last key's time is the period
    engine::AnimationCurve m_RevVarianceRange;  // variance amplitude by revs
    engine::AnimationCurve m_RevVarianceSpeed;  // variance playback speed by revs
    float m_RevPercentage = 0;
    std::vector<cChannel> m_Channels;
    engine::ObjectRef<cPlayerController> m_PlayerController;
    float m_Revs = 0, m_RevSpeed = 0, m_TargetRevs = 0;
    bool m_bIdle = false, m_bJumping = false;
    float m_fTimer = 0;  // idle time, or airborne time without a racer
    float m_fRevVarianceTimer = 0, m_fRevVarianceTime = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void StartEngine();
    void StopEngine();
    bool IsRunning() const;
    // The rev percentage: speed over the speed cap, clamped to 0..1 (a cap of 0 or less: 1).
    void SetSpeed(float speed);
    void SetIdle(bool bIdle);
    void SetJumping(bool bJumping);
    bool IsIdle() const { return m_bIdle; }
    bool IsJumping() const { return m_bJumping; }
    float GetRevs() const { return m_Revs; }
    float GetTargetRevs() const { return m_TargetRevs; }

    static void DeclareFields(engine::FieldTable<cJetskiEngineSound>& f);

private:
    void EngineUpdate(float dt);

    engine::ObjectRef<cAudioManager> m_PauseSource;  // the audio service subscribed to
    int m_PauseToken = 0;
};
