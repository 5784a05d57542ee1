#pragma once
// The boss bar page (BOSS_BAR_SCREEN) over the title and build pages: the title island's build
// progress in eighths, the next boss's portrait behind a padlock, the full bar with its unlock
// effect, and the complete bar once the boss is beaten (or on the last island). A build icon
// reaching the bar (cPickupDestination BUILD_BAR) animates its last eighth (UpdateBar).
//
// On the page's content object; registers in Main (BossBarScreen) when its page is created.
#include "core/ui/IAwake.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

class cProgressBar;
namespace engine::ui {
class Image;
}

class cBossBarScreen : public engine::Component, public IAwake {
public:
    static constexpr float EIGHTH = 0.125f;

    engine::ui::ObjectLink<engine::GameObject> m_BossProgressBar, m_CompleteBar, m_Padlock, m_ProgressBarFull;
    engine::ui::ObjectLink<engine::ui::Image> m_BossImage;
    engine::ui::ObjectLink<cProgressBar> m_ProgressBarFill;
    engine::ui::ObjectLink<engine::Animation> m_FullBar_FX;
    bool m_bBossBarUnlockAnimation = false;
    float m_fProgress = 0;
    float m_fProgressFrom = 0, m_fProgressTo = 0, m_fProgressTimer = 0;
    float m_fBarUpdateTime = 0.75f;
    bool m_bUpdatingBar = false;  // the per-frame fill animation runs
    float m_fFillShown = 0;       // the fill the bar shows
    int m_nRefreshCount = 0;

    static void DeclareFields(engine::FieldTable<cBossBarScreen>& f);
    void Awake() override;
    void OnAwake() override;
    void Update() override;
    // The page is hidden: the fill's rising tone stops with it.
    void OnDisable() override;

    // Redraws the page from the player record.
    void Refresh();
    // Animates the fill from the eighth before the title island's build count to it.
    void UpdateBar();
    void RequestBossBarUnlockAnimation() { m_bBossBarUnlockAnimation = true; }
    // One frame of the fill animation.
    void Step(float dt);

    // The unlock effect is switched on (its object active).
    bool UnlockEffectOn() const;

private:
    void Initialise();
    void ShowFill(float progress);
    void SetUnlockEffect(bool on);
    bool m_bInitialised = false;
};
