// cTrackManager: the boss race's island transition. The run's sets up to the split lie on the
// current island, the rest on the boss's island. When the look-ahead passes the split the tunnel
// is spawned and both streams wait; the human racer's first trigger in the tunnel clears the old
// island and streams the new one in, one item per stream every 0.1 s, while the screen darkens;
// the second trigger fades the screen, the tunnel and the world bend back.
#include <algorithm>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/scenery/cPhasedRender.h"
#include "progression/islands/cIslandManager.h"
#include "race/track/cObjectPooling.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

using Enums::eIsland;
using Stage = cTrackManager::eBossTransitionStages;

namespace {

// Moves the boss race to the next island as a chain of stages: ApplyTunnelRule sets APPROACHING,
// trigger 1 RESPAWNING, trigger 2 FADING, and UpdateBossTransition or FinishBossTransition DONE.
// Both triggers check the stage first, so one that fires early or twice is only logged. Except for
// the respawn interval, progress is read from the player's z within a range and not from a clock,
// so a standing player holds the fades still. While m_bAsyncRespawnEnabled is set,
// UpdateBossTransition calls the streaming steps in place of Update.
float Fraction(engine::Vector2 range, float z) { return engine::Mathf::InverseLerp(range.x, range.y, z); }

}  // namespace

void cTrackManager::SetScreenFade(float value) {
    if (cGameplayScreen* screen = Main::GameplayScreen.get()) screen->SetBossTransitionScreenFadeAlpha(value);
}

// Without a renderer the value is dropped, not kept for later; a renderer registered afterwards
// starts at 1 whatever was asked before.
void cTrackManager::SetTunnelFadeOpacity(float opacity) {
    engine::MeshRenderer* fade = m_BossTransitionTunnelFade.get();
    if (!fade) return;
    m_BossTransitionTunnelFadePropertyBlock.SetFloat("_Opacity", opacity);
    fade->SetPropertyBlock(m_BossTransitionTunnelFadePropertyBlock);
}

void cTrackManager::SetBossTransitionTunnelFadeRenderer(engine::MeshRenderer* fadeRenderer) {
    m_BossTransitionTunnelFade = fadeRenderer;
    SetTunnelFadeOpacity(1.0f);
}

bool cTrackManager::ApplyTunnelRule(float playerZ) {
    // The look-ahead is tested, not the player: with a split at 1200 and a look-ahead of 300 this
    // returns false at z 900 and passes just beyond it. On true SpawnEnvironmentStep leaves its
    // loop.
    if (playerZ + m_fTrackLengthTarget <= static_cast<float>(m_nBossTransitionSplitDistance)) return false;
    // Entrance first: each piece is laid at m_LastEnvironmentEndNode and pushes it on, so the exit
    // joins directly onto the entrance.
    SpawnEnvironmentPiece(eObjectTypes::ENVIRONMENT_TUNNEL_01);
    SpawnEnvironmentPiece(eObjectTypes::ENVIRONMENT_TUNNEL_02);
    m_CurrentBossStage = Stage::APPROACHING;
    return true;
}

bool cTrackManager::TakeOppositePoolFlag() {
    if (!m_bPushToOppositeEnvironmentPool) return false;
    m_bPushToOppositeEnvironmentPool = false;
    return true;
}

void cTrackManager::FinishBossTransition() {
    // The three end values are the ones the FADING stage waits for, set here at once whatever the
    // player's position.
    SetTunnelFadeOpacity(0.0f);
    if (cIslandManager* islands = Main::IslandManager.get()) islands->LerpWorldCurveFromTransitionCurve(1.0f);
    SetScreenFade(0.0f);
    m_CurrentBossStage = Stage::DONE;
}

void cTrackManager::OnBossTransitionTrigger01() {
    if (m_BossIsland == eIsland::NONE || m_CurrentBossStage != Stage::APPROACHING) {
        engine::Log::Warning("Boss transition trigger 1 outside the tunnel approach (stage " +
                             engine::EnumToString(m_CurrentBossStage) + "): ignored");
        return;
    }
    const float playerZ = PlayerZ();
    if (auto* record = Main::SaveDataPlayer()) {
        // The next island in enum order, capped at TAVI: a player already on TAVI stays there.
        const int next = std::min(static_cast<int>(record->IslandSelected()) + 1, static_cast<int>(eIsland::TAVI));
        record->SetIslandSelected(static_cast<eIsland>(next));
    }
    m_CurrentBossStage = Stage::RESPAWNING;
    // Runs while m_bUseBossPool still has its old value, which ReturnFurniture passes to the pool;
    // the same holds for the tunnel exit below.
    DespawnAllFurniture();
    // The tunnel pieces, found by kind: the entrance stays (it goes to the queue's end), the exit
    // goes back to its pool and the scenery continues where it began.
    auto find = [&](eObjectTypes type) {
        return std::find_if(m_ActiveEnvironmentObjects.begin(), m_ActiveEnvironmentObjects.end(),
                            [type](const engine::ObjectRef<cSpawnableObject>& p) { return p && p->m_Type == type; });
    };
    if (auto entrance = find(eObjectTypes::ENVIRONMENT_TUNNEL_01); entrance != m_ActiveEnvironmentObjects.end()) {
        engine::ObjectRef<cSpawnableObject> piece = *entrance;
        m_ActiveEnvironmentObjects.erase(entrance);
        m_ActiveEnvironmentObjects.push_back(piece);
    } else {
        engine::Log::Error("Boss transition: the tunnel entrance is not among the scenery pieces");
    }
    if (auto exit = find(eObjectTypes::ENVIRONMENT_TUNNEL_02); exit != m_ActiveEnvironmentObjects.end()) {
        cSpawnableObject* piece = exit->get();
        m_ActiveEnvironmentObjects.erase(exit);
        if (cPhasedRender* phased = Main::PhasedRender.get()) phased->OnDespawnEnvironment(piece);
        if (cObjectPooling* pooling = m_Pooling.get()) pooling->Push(piece, m_bUseBossPool);
        // Takes back what SpawnEnvironmentPiece added for the exit. This fits because no scenery
        // is spawned during APPROACHING, so the exit is the last piece: an end of 1500 and an exit
        // of 100 put the next piece at 1400.
        m_LastEnvironmentEndNode.z -= piece->m_ObjectLength;
    } else {
        engine::Log::Error("Boss transition: the tunnel exit is not among the scenery pieces");
    }
    // The front may have changed with the removals, and DespawnEnvironmentStep compares the player
    // with this stored value only.
    if (!m_ActiveEnvironmentObjects.empty() && m_ActiveEnvironmentObjects.front())
        m_fNextEnvironmentDespawnZ = m_ActiveEnvironmentObjects.front()->m_DespawnZ;
    if (cIslandManager* islands = Main::IslandManager.get()) islands->SetTransitionFog();
    m_bAsyncRespawnEnabled = true;
    m_fAsyncRespawnIntervalTimer = 0;
    // Half the distance to darken, the whole of it to brighten after trigger 2: from z 1000 with a
    // distance of 80 the screen is dark at 1040.
    m_BossTransitionDarkenLerpBetween = {playerZ, playerZ + m_fBossTransitionDarkenLerpDistance * 0.5f};
    m_bUseBossPool = true;
    m_bPushToOppositeEnvironmentPool = true;
    // New sets start at the edge of the look-ahead, so the first one is placed only once the
    // player has moved on from here.
    m_LastSetEndNode.z = playerZ + m_fTrackLengthTarget;
    PopulateEnvironmentBag();
}

void cTrackManager::OnBossTransitionTrigger02() {
    if (m_BossIsland == eIsland::NONE || m_CurrentBossStage != Stage::RESPAWNING) {
        engine::Log::Warning("Boss transition trigger 2 outside the island change (stage " +
                             engine::EnumToString(m_CurrentBossStage) + "): ignored");
        return;
    }
    const float playerZ = PlayerZ();
    if (cIslandManager* islands = Main::IslandManager.get()) islands->UpdateSettings();
    m_CurrentBossStage = Stage::FADING;
    // Hands the streaming back to Update, which runs it each frame and without the one-item limit.
    m_bAsyncRespawnEnabled = false;
    m_BossTransitionFadeLerpBetween = {playerZ, playerZ + m_fBossTransitionFadeLerpDistance};
    m_BossTransitionDarkenLerpBetween = {playerZ, playerZ + m_fBossTransitionDarkenLerpDistance};
}

void cTrackManager::UpdateBossTransition() {
    const float playerZ = PlayerZ();
    cIslandManager* islands = Main::IslandManager.get();
    switch (m_CurrentBossStage) {
        case Stage::WAITING_TO_SPAWN: {
            const engine::Vector2 range = m_BossTransitionCurveLerpBetween;
            if (islands && playerZ > range.x && playerZ < range.y) islands->LerpWorldCurveToTransitionCurve(Fraction(range, playerZ));
            break;
        }
        case Stage::RESPAWNING:
            SetScreenFade(Fraction(m_BossTransitionDarkenLerpBetween, playerZ));
            m_fAsyncRespawnIntervalTimer += engine::Time::deltaTime();
            // The timer restarts at 0 and drops the remainder: with an interval of 0.1 s and
            // frames of 0.04 s a step comes on every third frame, at 0.12 s.
            if (m_fAsyncRespawnIntervalTimer >= m_fAsyncRespawnIntervalTime) {
                DespawnEnvironmentStep(playerZ);
                SpawnEnvironmentStep(playerZ, true);
                GhostFurnitureStep(playerZ);
                DespawnFurnitureStep();
                SpawnFurnitureStep(playerZ, true);
                m_fAsyncRespawnIntervalTimer = 0;
            }
            break;
        case Stage::FADING: {
            const float opacity = 1.0f - Fraction(m_BossTransitionFadeLerpBetween, playerZ);
            const float curve = Fraction(m_BossTransitionCurveLerpBetween, playerZ);
            const float fade = 1.0f - Fraction(m_BossTransitionDarkenLerpBetween, playerZ);
            SetTunnelFadeOpacity(opacity);
            if (islands) islands->LerpWorldCurveFromTransitionCurve(curve);
            SetScreenFade(fade);
            // All three must have ended, as their ranges can differ in length; the last one to
            // finish decides.
            if (opacity <= 0 && curve >= 1 && fade <= 0) m_CurrentBossStage = Stage::DONE;
            break;
        }
        default:
            break;
    }
}
