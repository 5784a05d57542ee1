#pragma once
// The first-run intro: a timeline played on the intro object "IntroSceneMaster" (from the
// built-in resources) with the game camera switched off. When the timeline has played, the
// record marks the intro as shown and the game goes into its first race. The game state
// machine decides when the intro is created, played and removed.
//
// An intro template that cannot be loaded, or that has no timeline player, would leave the
// game waiting for a timeline that never ends: Create then logs it, marks the intro as shown
// and leaves nothing created (HasIntro() false), and the state machine goes on to the title.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/animation/PlayableDirector.h"

class cIntroScene : public engine::Component {
public:
    static constexpr const char* IntroResource = "IntroSceneMaster";

    // How much earlier than the timeline's end the intro counts as finished (seconds).
    float m_TimeReduction = 0.0f;
    // Select the title island when the intro is removed instead of when the game starts.
    bool m_CreateIslandAtEnd = false;
    engine::ObjectRef<engine::GameObject> m_Master;
    engine::ObjectRef<engine::PlayableDirector> m_PlayableDirector;
    bool m_bPlaying = false;
    float m_fTimer = 0.0f;

    // True while the player record does not mark the intro as shown (false without a record).
    static bool ShouldShow();

    // Instantiates the intro and switches the game camera (and its curvature controller) off.
    void Create();
    // Starts (or restarts) the timeline; the intro counts as finished after its duration less
    // m_TimeReduction of scaled game time.
    void Play();
    // Removes the intro and switches the game camera on again.
    void Destroy();
    // Whether an intro object with its timeline player exists.
    bool HasIntro() const { return m_Master && m_PlayableDirector; }

    void Awake() override;
    void Update() override;

    static void DeclareFields(engine::FieldTable<cIntroScene>& f);
};
