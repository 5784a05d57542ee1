#pragma once
// Amortised rendering of the distant scenery of a race. The track reports every environment
// piece and set object (furniture) it places and removes; while phased rendering is off (the
// bucket size is the int maximum, from construction) they are only kept in the direct queues,
// first in first out. Switched on, the pieces are moved to layers that only a second camera (the
// phase camera) draws, a few per frame, into a back texture as seen from where the pass began;
// a complete pass swaps back and front, the front is shown on a backdrop in front of the sky,
// and a displacement table tells the backdrop shader, row by screen row, how far to shift and
// scale the picture for the current viewpoint over the bent water. Near furniture and the seams
// stay live, partly through simplified copies of the pieces' swap parts.
//
// Created by the race camera on its own object and stored in Main there; the race camera calls
// FrameStep once per frame late in the frame.
#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/Math.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace engine
class cCamera;
class cPhasedRenderAgent;
class cSpawnableObject;

class cPhasedRender : public engine::Component {
public:
    static constexpr int EnvironmentLayer = 8, InPhaseLayer = 27, OutOfPhaseLayer = 28, TerrainPhaseLayer = 29,
                         InPhaseLiveLayer = 30, OutOfPhaseLiveLayer = 31;
    static constexpr int MaxPhaseTags = 128, NumFurniturePhases = 2, RenderState_Idle = 0, RenderState_Active = 1;
    static constexpr float m_BarrierLiveRenderDistance = 30.0f, m_FurniturePhase1Distance = 65.0f,
                           m_FurniturePhase2Distance = 70.0f;
    static constexpr int Off = std::numeric_limits<int>::max();

    struct sMeshSubstitution {
        engine::ObjectRef<engine::MeshFilter> m_MeshFilter;
        std::shared_ptr<engine::Mesh> m_SourceMesh;
        engine::ObjectRef<engine::Renderer> m_PhasedRenderer;
        engine::ObjectRef<engine::Renderer> m_LiveRenderer;
    };
    struct cPhaseTag {
        engine::Vector3 m_Position{};
        engine::ObjectRef<cSpawnableObject> m_Object;
        engine::ObjectRef<engine::GameObject> m_FastHolder;
        std::vector<sMeshSubstitution> m_MeshSubstitutions;
        bool m_Live = false;
        int m_FurniturePhase = 0;
    };
    struct cRenderRecord {
        engine::Vector3 m_StartPosition{};
    };
    // What one table fill reads (see BuildDisplacementTable).
    struct sDisplacementInputs {
        int t = 0;                 // the displacement texture's height (screen rows)
        float P00 = 1, P11 = 1;    // the phase camera's projection terms
        float fy = 0, fz = 1;      // the race camera's forward axis, y and z
        float h = 0;               // height of the camera above the water
        float kx = 0, ky = 0;      // the world bend (already × 0.001)
        float bx = 0, by = 0;      // the bend's bias relative to the camera
        float T = 0;               // travel since the front texture's pass began
    };

    int m_BucketSize = Off;
    engine::ObjectRef<engine::Camera> m_Camera;  // the phase camera
    engine::ObjectRef<cPhasedRenderAgent> m_PhaseRenderAgent;
    std::shared_ptr<engine::Material> m_RawSkyboxMaterial, m_MixMaterial, m_DirectMaterial;

    std::deque<bool> m_EnvironmentObjectsUseBossPool;
    std::deque<engine::ObjectRef<cSpawnableObject>> m_DirectEnvironmentObjects, m_PhasedEnvironmentObjects;
    std::deque<cPhaseTag*> m_PhasedEnvironmentTags;
    std::deque<bool> m_FurnitureObjectsUseBossPool;
    std::deque<engine::ObjectRef<cSpawnableObject>> m_DirectFurnitureObjects, m_PhasedFurnitureObjects;
    std::deque<cPhaseTag*> m_PhasedFurnitureTags;

    std::deque<cPhaseTag*> m_FreePhaseTags;
    std::vector<cPhaseTag*> m_EnvironmentPhasesToRender;  // a stack: the back is the top
    std::array<std::vector<cPhaseTag*>, NumFurniturePhases + 1> m_FurnitureToRenderByPhase;
    int m_FurniturePhasesRemaining = 0;
    std::vector<cPhaseTag*> m_PhasesApplied;

    std::shared_ptr<engine::Texture> m_FrontRenderTexture, m_BackRenderTexture, m_DisplacementTexture;
    std::vector<engine::Color32> m_DisplacementTable;
    cRenderRecord m_FrontRenderRecord, m_BackRenderRecord;
    engine::ObjectRef<engine::GameObject> m_FastRenderHolder;
    int m_RenderState = RenderState_Idle;

    cPhasedRender();
    void Awake() override;
    void SetPhaseCamera(engine::Camera* camera);

    void OnSpawnEnvironment(cSpawnableObject* environment, bool useBossPool);
    void OnDespawnEnvironment(cSpawnableObject* environment);
    void OnSpawnFurniture(cSpawnableObject* furniture, bool useBossPool);
    void OnDespawnFurniture(cSpawnableObject* furniture);
    // 0 or less counts as 1; the int maximum switches phased rendering off.
    void SetBucketSize(int bucketSize);
    bool IsPhasedRenderingOn() const { return m_BucketSize != Off; }
    void SetBackgroundColor(engine::Color color);
    void FrameStep(cCamera& holder);

    // The displacement table of one frame: two texels per row, rows from the bottom.
    static std::vector<engine::Color32> BuildDisplacementTable(const sDisplacementInputs& in);
    // A value's two bytes: the whole part (with its offset) and the fraction; `clamped` when the
    // whole part was outside [low, high].
    static void EncodeValue(float v, int low, int high, int offset, uint8_t& whole, uint8_t& fraction, bool& clamped);
    static void CombineTransforms(engine::Transform& target, const engine::Transform& source, const engine::Transform& container);

    void UpdateSubstitutedMeshVisibility(cPhaseTag& tag, float backStartZ, float frontStartZ);
    void UpdateEnvironmentDisplacement(cCamera& holder);
    int FreeTagCount() const { return static_cast<int>(m_FreePhaseTags.size()); }

private:
    bool EnqueuePhasedEnvironment(cSpawnableObject& environment);
    void DequeuePhasedEnvironment(bool enqueueDirect, bool useBossPool);
    bool EnqueuePhasedFurniture(cSpawnableObject& furniture);
    void DequeuePhasedFurniture(bool enqueueDirect, bool useBossPool);
    // Moves the entry of `object` to the front of its queues when it is not the oldest (a
    // removal out of spawn order); false when it is in none.
    bool BringToFront(cSpawnableObject* object, std::deque<engine::ObjectRef<cSpawnableObject>>& objects,
                      std::deque<bool>& flags, std::deque<cPhaseTag*>* tags);
    void SetPhaseLayer(cSpawnableObject& object, int layer);
    void ClearAppliedPhases();
    void MakeMeshSubstitutions(cPhaseTag& tag);
    void ReverseMeshSubstitutions(cPhaseTag& tag);
    void CreateSkyboxMaterials(cCamera& camera);
    void DestroySkyboxMaterials(cCamera& camera);
    void AssignRenderTextures(const std::shared_ptr<engine::Texture>& display, const std::shared_ptr<engine::Texture>& render);
    void ClaimSkybox(cCamera& camera);
    void ReleaseSkybox(cCamera& camera);
    bool BackdropShown(cCamera& camera);
    void SwitchOff(cCamera* camera);
    void SwitchOn(cCamera* camera);
    void GoIdle(cCamera& camera);
    cCamera* RaceCamera() const;
    cPhaseTag* TakeTag();

    std::array<cPhaseTag, MaxPhaseTags> m_Tags;
};
