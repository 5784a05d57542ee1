#pragma once
// A racer's own sounds: the engine, the jetski sound effects and the power-up loops. No clips
// play on this platform: the engine's state and speed and every sound asked for are kept in
// fields (the newest last).
#include <array>
#include <vector>

#include "engine/objects/Component.h"

class cJetskiSounds : public engine::Component {
public:
    enum class eSounds : int {
        RACE_BOOST = 0, JETSKI_LAND, COIN, WOOD_CRASH, LUGGAGE, FRUIT, INFLATABLE, SIDE_BUMP, WOBBLE, DEATH,
        POWER_UP, PINBALL_BUMPER, SLALOM_GATE, TRAMPOLINE,
    };
    static constexpr int SOUND_COUNT = static_cast<int>(eSounds::TRAMPOLINE) + 1;
    static constexpr std::array<int, SOUND_COUNT> MakeSources() {
        std::array<int, SOUND_COUNT> sources{};
        sources.fill(1);
        return sources;
    }

    bool m_bEngineRunning = false;
    float m_fEngineSpeed = 0;
    float m_fHorizontalSpeed = 0;
    bool m_bSubmarine = false, m_bGlider = false, m_bMagnet = false;
    std::vector<eSounds> m_SoundsPlayed;
    std::vector<int> m_VariantsPlayed;  // the source of each sound played; -1 a random one
    // Sources per sound (scene data; one each by default).
    std::array<int, SOUND_COUNT> m_nSources = MakeSources();

    // Plays one sound after the delay; variant -1 picks a random source, and so does a variant
    // the sound has no source for.
    void PlaySound(eSounds sound, float delay = 0, int variant = -1);
    void StartEngine() { m_bEngineRunning = true; }
    void StopEngine() { m_bEngineRunning = false; }
    void SetEngineSpeed(float speed) { m_fEngineSpeed = speed; }
    void SetHorizontalSpeed(float speed) { m_fHorizontalSpeed = speed; }
    void StartSubmarine() { m_bSubmarine = true; }
    void StopSubmarine() { m_bSubmarine = false; }
    void StartGlider() { m_bGlider = true; }
    void StopGlider() { m_bGlider = false; }
    void StartMagnet() { m_bMagnet = true; }
    void StopMagnet() { m_bMagnet = false; }
    int PlayCount(eSounds sound) const;
};
