/*
 * Spreads the drawing of the track's scenery over several frames: a back texture is filled step by
 * step while the finished front texture is on show, shifted by a displacement table as the camera
 * travels on. Reported objects enter phased queues with a tag each, or direct queues when phasing
 * is off or the tags run out. SetBucketSize turns the mode on and off, and FrameStep advances it
 * by one step per call, choosing what is drawn by moving objects between layers. The object and
 * tag queues run in parallel and must change together.
 */
#include "presentation/scenery/cPhasedRender.h"

#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/CurvedWorldController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/utilities/Log.h"
#include "presentation/camera/cCamera.h"
#include "presentation/scenery/cEnvironmentSwapRender.h"
#include "presentation/scenery/cPhasedRenderAgent.h"
#include "presentation/scenery/cSharedMaterialDipping.h"
#include "progression/islands/cIslandManager.h"
#include "race/track/cSpawnableObject.h"

using engine::Color32;
using engine::GameObject;
using engine::MeshRenderer;
using Ref = engine::ObjectRef<cSpawnableObject>;

namespace {

constexpr int Bit(int layer) { return 1 << layer; }

// a / b with b kept away from 0 (its sign kept), so the table never holds a NaN or an infinity.
double SafeDiv(double a, double b) {
    // A divisor of exactly 0 counts as positive: SafeDiv(1, 0) gives 1e9.
    constexpr double tiny = 1e-9;
    if (std::fabs(b) < tiny) b = b < 0 ? -tiny : tiny;
    return a / b;
}

// The screen row at which a ray of that slope lies: truncate(((x·P11 + 1)·t + 1) / 2), kept
// within -1 … t + 1.
int RowOf(double slope, double P11, int t) {
    // With t 100, slope 0 gives 50.5 and so row 50, the middle of the screen.
    const double r = ((slope * P11 + 1.0) * t + 1.0) / 2.0;
    // NaN fails the comparison and gives -1, the same as negative infinity.
    if (!std::isfinite(r)) return r > 0 ? t + 1 : -1;
    return static_cast<int>(std::trunc(std::clamp(r, -1.0, static_cast<double>(t) + 1.0)));
}

}  // namespace

cPhasedRender::cPhasedRender() {
    // The tags live in the fixed array m_Tags and the queues hold pointers into it, so a tag is
    // recycled rather than allocated.
    for (cPhaseTag& tag : m_Tags) m_FreePhaseTags.push_back(&tag);
    m_EnvironmentPhasesToRender.reserve(MaxPhaseTags);
    m_PhasesApplied.reserve(MaxPhaseTags);
    // Index 0 gets no list, because furniture in phase 0 is drawn live and not in a pass.
    for (int i = 1; i <= NumFurniturePhases; ++i) m_FurnitureToRenderByPhase[static_cast<size_t>(i)].reserve(MaxPhaseTags);
}

void cPhasedRender::Awake() { Main::PhasedRender = this; }

void cPhasedRender::SetPhaseCamera(engine::Camera* camera) { m_Camera = camera; }

cCamera* cPhasedRender::RaceCamera() const {
    // A camera on this very object takes precedence over the global one.
    if (cCamera* c = GetComponent<cCamera>()) return c;
    return Main::Camera.get();
}

bool cPhasedRender::BackdropShown(cCamera& camera) {
    // The backdrop's enabled flag doubles as the state "a finished picture is on show":
    // ClaimSkybox sets it and ReleaseSkybox clears it.
    const MeshRenderer* backdrop = camera.m_Environmentbase.Get(camera.gameObject());
    return backdrop && backdrop->enabled();
}

cPhasedRender::cPhaseTag* cPhasedRender::TakeTag() {
    // Null means that all tags are in use; the callers then leave the object to the direct queue.
    if (m_FreePhaseTags.empty()) return nullptr;
    cPhaseTag* tag = m_FreePhaseTags.front();
    m_FreePhaseTags.pop_front();
    return tag;
}

// ---------------------------------------------------------------- the track's reports

void cPhasedRender::OnSpawnEnvironment(cSpawnableObject* environment, bool useBossPool) {
    m_EnvironmentObjectsUseBossPool.push_back(useBossPool);
    // The enqueue runs only when phasing is on and the object exists. In the other cases, null
    // included, the object gets a direct entry, so each report adds exactly one entry.
    if (!IsPhasedRenderingOn() || !environment || !EnqueuePhasedEnvironment(*environment))
        m_DirectEnvironmentObjects.emplace_back(environment);
}

void cPhasedRender::OnSpawnFurniture(cSpawnableObject* furniture, bool useBossPool) {
    m_FurnitureObjectsUseBossPool.push_back(useBossPool);
    if (!IsPhasedRenderingOn() || !furniture || !EnqueuePhasedFurniture(*furniture)) m_DirectFurnitureObjects.emplace_back(furniture);
}

bool cPhasedRender::BringToFront(cSpawnableObject* object, std::deque<Ref>& objects, std::deque<bool>& flags,
                                 std::deque<cPhaseTag*>* tags) {
    (void)flags;
    // Compares by identity; a null object matches the first empty reference.
    auto it = std::find_if(objects.begin(), objects.end(), [&](const Ref& r) { return r.get() == object; });
    if (it == objects.end()) return false;
    if (it != objects.begin()) {
        const auto index = it - objects.begin();
        // Rotating just the range up to the match keeps the others in order: A B C with C wanted
        // becomes C A B. The tags are rotated by the same index, or objects and tags would no
        // longer pair up.
        std::rotate(objects.begin(), it, it + 1);
        if (tags) std::rotate(tags->begin(), tags->begin() + index, tags->begin() + index + 1);
    }
    return true;
}

void cPhasedRender::OnDespawnEnvironment(cSpawnableObject* environment) {
    if (!m_EnvironmentObjectsUseBossPool.empty()) m_EnvironmentObjectsUseBossPool.pop_front();
    // The entry removed is the object's own: the oldest, unless the track removes out of order
    // (as it does routinely, so that is no fault).
    if (BringToFront(environment, m_PhasedEnvironmentObjects, m_EnvironmentObjectsUseBossPool, &m_PhasedEnvironmentTags)) {
        DequeuePhasedEnvironment(false, false);
    } else if (BringToFront(environment, m_DirectEnvironmentObjects, m_EnvironmentObjectsUseBossPool, nullptr)) {
        m_DirectEnvironmentObjects.pop_front();
    } else {
        engine::Log::Warning("Phased render: a scenery piece that was never reported was removed");
        // An unknown piece still takes one entry out, a direct one if possible, so that the number
        // of entries keeps in step with the reports.
        if (!m_DirectEnvironmentObjects.empty()) m_DirectEnvironmentObjects.pop_front();
        else if (!m_PhasedEnvironmentObjects.empty()) DequeuePhasedEnvironment(false, false);
    }
}

void cPhasedRender::OnDespawnFurniture(cSpawnableObject* furniture) {
    if (!m_FurnitureObjectsUseBossPool.empty()) m_FurnitureObjectsUseBossPool.pop_front();
    if (BringToFront(furniture, m_PhasedFurnitureObjects, m_FurnitureObjectsUseBossPool, &m_PhasedFurnitureTags)) {
        DequeuePhasedFurniture(false, false);
    } else if (BringToFront(furniture, m_DirectFurnitureObjects, m_FurnitureObjectsUseBossPool, nullptr)) {
        m_DirectFurnitureObjects.pop_front();
    } else {
        engine::Log::Warning("Phased render: a set object that was never reported was removed");
        if (!m_DirectFurnitureObjects.empty()) m_DirectFurnitureObjects.pop_front();
        else if (!m_PhasedFurnitureObjects.empty()) DequeuePhasedFurniture(false, false);
    }
}

// ---------------------------------------------------------------- on and off

void cPhasedRender::SetBucketSize(int bucketSize) {
    // Zero and negative sizes become 1.
    const int size = bucketSize <= 0 ? 1 : bucketSize;
    // Asking for the current size again must not rebuild the textures or tear them down.
    if (size == m_BucketSize) return;
    cCamera* camera = RaceCamera();
    // Only crossing Off builds up or tears down; a change between two other sizes just alters how
    // many pieces the next FrameStep takes.
    if (size == Off) SwitchOff(camera);
    else if (m_BucketSize == Off) SwitchOn(camera);
    m_BucketSize = size;
}

void cPhasedRender::SwitchOff(cCamera* camera) {
    // Going idle and emptying the lists first means that the dequeues below have no running pass
    // to correct.
    m_RenderState = RenderState_Idle;
    m_EnvironmentPhasesToRender.clear();
    for (auto& list : m_FurnitureToRenderByPhase) list.clear();
    m_FurniturePhasesRemaining = 0;
    if (engine::Camera* phase = m_Camera.get()) phase->SetEnabled(false);
    // The race camera stopped drawing terrain when the first picture went on show, so it gets that
    // layer back.
    if (camera)
        if (engine::Camera* race = camera->m_Camera.get()) race->cullingMask |= Bit(TerrainPhaseLayer);
    // Detaches the textures from the materials and the phase camera before they are destroyed
    // below.
    AssignRenderTextures(nullptr, nullptr);
    for (auto* t : {&m_FrontRenderTexture, &m_BackRenderTexture, &m_DisplacementTexture}) {
        if (*t) (*t)->Destroy();
        t->reset();
    }
    while (!m_PhasedEnvironmentObjects.empty()) DequeuePhasedEnvironment(true, false);
    while (!m_PhasedFurnitureObjects.empty()) DequeuePhasedFurniture(true, false);
    if (camera) {
        // The renderers let go of the phased materials before these are dropped.
        ReleaseSkybox(*camera);
        DestroySkyboxMaterials(*camera);
    }
    if (cSharedMaterialDipping* dipping = Main::SharedMaterialDipping.get()) dipping->DisableDipping();
    if (cPhasedRenderAgent* agent = m_PhaseRenderAgent.get()) engine::Destroy(agent);
    m_PhaseRenderAgent.reset();
    // Comes after the queues are emptied, since each dequeue destroys its own swap object under
    // this holder.
    if (GameObject* holder = m_FastRenderHolder.get()) engine::Destroy(holder);
    m_FastRenderHolder.reset();
}

void cPhasedRender::SwitchOn(cCamera* camera) {
    engine::Camera* phase = m_Camera.get();
    // Sizes fall back to 1 without a phase camera, and the height is at least 1 because the table
    // needs a row.
    const int w = phase ? phase->pixelWidth() : 1, h = phase ? std::max(phase->pixelHeight(), 1) : 1;
    m_FrontRenderTexture = std::make_shared<engine::Texture>("Phased Front", w, h);
    m_BackRenderTexture = std::make_shared<engine::Texture>("Phased Back", w, h);
    // Two texels per screen row: the whole parts in the first column, the fractions in the second.
    m_DisplacementTexture = std::make_shared<engine::Texture>("Phased Displacement", 2, h);
    m_DisplacementTable.assign(static_cast<size_t>(2 * h), Color32{});
    if (phase) m_PhaseRenderAgent = phase->gameObject().AddComponent<cPhasedRenderAgent>();
    // The materials must exist before AssignRenderTextures, which skips those that are missing.
    if (camera) CreateSkyboxMaterials(*camera);
    AssignRenderTextures(m_FrontRenderTexture, m_BackRenderTexture);
    if (phase) phase->SetEnabled(true);
    cIslandManager* islands = Main::IslandManager.get();
    // Needed before any piece is enqueued, because MakeMeshSubstitutions parents the swap objects
    // to it.
    m_FastRenderHolder = GameObject::Create("Fast Render Holder", islands ? &islands->transform() : &transform());
    std::deque<Ref> environment, furniture;
    // Swapping the queues into locals lets refused objects go back into the direct queues, in
    // their old order, without changing a container during its own loop.
    environment.swap(m_DirectEnvironmentObjects);
    furniture.swap(m_DirectFurnitureObjects);
    for (const Ref& r : environment)
        if (!r || !EnqueuePhasedEnvironment(*r)) m_DirectEnvironmentObjects.push_back(r);
    for (const Ref& r : furniture)
        if (!r || !EnqueuePhasedFurniture(*r)) m_DirectFurnitureObjects.push_back(r);
}

void cPhasedRender::SetBackgroundColor(engine::Color color) {
    // The given alpha is ignored: with 0, the parts of the picture that no scenery covers are
    // cleared to transparent.
    if (engine::Camera* phase = m_Camera.get()) phase->backgroundColor = {color.r, color.g, color.b, 0.0f};
}

// ---------------------------------------------------------------- queues

bool cPhasedRender::EnqueuePhasedEnvironment(cSpawnableObject& environment) {
    // Taken before anything is changed, so a refusal leaves the piece exactly as it was.
    cPhaseTag* tag = TakeTag();
    if (!tag) {
        engine::Log::Warning("Phased render: all " + std::to_string(MaxPhaseTags) + " tags in use; " + environment.gameObject().name() +
                             " is drawn directly");
        return false;
    }
    const std::vector<MeshRenderer*> renderers = environment.GetComponentsInChildren<MeshRenderer>(true);
    cCamera* camera = RaceCamera();
    const bool shown = camera && BackdropShown(*camera);
    tag->m_Position = environment.transform().localPosition();
    tag->m_Object = &environment;
    // Until a finished picture is on show, the piece cannot appear in one and counts as live.
    tag->m_Live = !shown;
    tag->m_FurniturePhase = 0;
    // Needs the tag's object and position, and runs before the layers change so that the live
    // copies take the parts' original layers.
    MakeMeshSubstitutions(*tag);
    // Terrain renderers keep their layer, since the first step of each pass draws that layer as a
    // whole.
    for (MeshRenderer* r : renderers)
        if (r->gameObject().layer() != TerrainPhaseLayer) r->gameObject().setLayer(shown ? OutOfPhaseLayer : OutOfPhaseLiveLayer);
    m_PhasedEnvironmentObjects.emplace_back(&environment);
    m_PhasedEnvironmentTags.push_back(tag);
    return true;
}

bool cPhasedRender::EnqueuePhasedFurniture(cSpawnableObject& furniture) {
    cPhaseTag* tag = TakeTag();
    if (!tag) {
        engine::Log::Warning("Phased render: all " + std::to_string(MaxPhaseTags) + " tags in use; " + furniture.gameObject().name() +
                             " is drawn directly");
        return false;
    }
    cCamera* camera = RaceCamera();
    const bool shown = camera && BackdropShown(*camera);
    tag->m_Position = furniture.transform().localPosition();
    tag->m_Object = &furniture;
    tag->m_Live = !shown;
    // Starts in the far band; the next pass sorts it by distance.
    tag->m_FurniturePhase = 2;
    for (MeshRenderer* r : furniture.GetComponentsInChildren<MeshRenderer>(true)) r->gameObject().setLayer(shown ? OutOfPhaseLayer : OutOfPhaseLiveLayer);
    m_PhasedFurnitureObjects.emplace_back(&furniture);
    m_PhasedFurnitureTags.push_back(tag);
    return true;
}

namespace {
void Erase(std::vector<cPhasedRender::cPhaseTag*>& list, cPhasedRender::cPhaseTag* tag) {
    // A tag that is not listed is no error. The dequeues rely on this: new furniture has phase 2
    // before any pass has listed it.
    auto it = std::find(list.begin(), list.end(), tag);
    if (it != list.end()) list.erase(it);  // keeps the others in their order
}
void FreeTag(cPhasedRender::cPhaseTag& tag) {
    // Only forgets the swap holder; ReverseMeshSubstitutions must have destroyed it before.
    tag.m_Object.reset();
    tag.m_FastHolder.reset();
    tag.m_MeshSubstitutions.clear();
    tag.m_Live = false;
    tag.m_FurniturePhase = 0;
}
}  // namespace

void cPhasedRender::DequeuePhasedEnvironment(bool enqueueDirect, bool) {
    if (m_PhasedEnvironmentObjects.empty()) return;
    Ref piece = m_PhasedEnvironmentObjects.front();
    cPhaseTag* tag = m_PhasedEnvironmentTags.front();
    m_PhasedEnvironmentObjects.pop_front();
    m_PhasedEnvironmentTags.pop_front();
    // A piece that is already gone skips the restoring, but its tag is recovered all the same.
    if (cSpawnableObject* p = piece.get()) {
        SetPhaseLayer(*p, EnvironmentLayer);
        p->transform().setLocalPosition(tag->m_Position);
    }
    // Otherwise ClearAppliedPhases would later use a tag that is free or already belongs to
    // another object.
    Erase(m_PhasesApplied, tag);
    ReverseMeshSubstitutions(*tag);
    // Switching the mode off keeps the piece in the direct queue, while a despawn drops it
    // altogether.
    if (enqueueDirect) m_DirectEnvironmentObjects.push_back(piece);
    // Its tag leaves the pass still being drawn (normally the bottom of the stack).
    if (m_RenderState == RenderState_Active) Erase(m_EnvironmentPhasesToRender, tag);
    FreeTag(*tag);
    m_FreePhaseTags.push_back(tag);
}

void cPhasedRender::DequeuePhasedFurniture(bool enqueueDirect, bool) {
    if (m_PhasedFurnitureObjects.empty()) return;
    Ref object = m_PhasedFurnitureObjects.front();
    cPhaseTag* tag = m_PhasedFurnitureTags.front();
    m_PhasedFurnitureObjects.pop_front();
    m_PhasedFurnitureTags.pop_front();
    if (cSpawnableObject* o = object.get()) {
        for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true)) r->gameObject().setLayer(EnvironmentLayer);
        o->transform().setLocalPosition(tag->m_Position);
    }
    Erase(m_PhasesApplied, tag);
    // Phase 0 has no list to be removed from.
    if (tag->m_FurniturePhase > 0 && m_RenderState == RenderState_Active)
        Erase(m_FurnitureToRenderByPhase[static_cast<size_t>(tag->m_FurniturePhase)], tag);
    if (enqueueDirect) m_DirectFurnitureObjects.push_back(object);
    FreeTag(*tag);
    m_FreePhaseTags.push_back(tag);
}

void cPhasedRender::SetPhaseLayer(cSpawnableObject& object, int layer) {
    for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().layer() != TerrainPhaseLayer) r->gameObject().setLayer(layer);
}

void cPhasedRender::ClearAppliedPhases() {
    // Moves the objects of the previous step out of the phase layers again; without this the next
    // step would draw them into the picture a second time.
    for (cPhaseTag* tag : m_PhasesApplied)
        if (cSpawnableObject* o = tag->m_Object.get()) SetPhaseLayer(*o, tag->m_Live ? OutOfPhaseLiveLayer : OutOfPhaseLayer);
    m_PhasesApplied.clear();
}

// ---------------------------------------------------------------- mesh substitutions

void cPhasedRender::CombineTransforms(engine::Transform& target, const engine::Transform& source, const engine::Transform& container) {
    engine::Quaternion rotation = source.localRotation();
    engine::Vector3 position = source.localPosition();
    // Climbs from the part to the container, which is left out, so the result is relative to the
    // container. Without rotations, a part at (1, 0, 0) under a parent at (0, 0, 5) ends at (1, 0,
    // 5).
    for (const engine::Transform* p = source.parent(); p && p != &container; p = p->parent()) {
        rotation = p->localRotation() * rotation;
        position = p->localRotation() * position + p->localPosition();
    }
    target.setLocalRotation(rotation);
    target.setLocalPosition(position);
}

void cPhasedRender::MakeMeshSubstitutions(cPhaseTag& tag) {
    cSpawnableObject* piece = tag.m_Object.get();
    if (!piece) return;
    const std::vector<cEnvironmentSwapRender*> parts = piece->GetComponentsInChildren<cEnvironmentSwapRender>(true);
    // Pieces without such parts get no swap object at all.
    if (parts.empty()) return;
    GameObject* fast = m_FastRenderHolder.get();
    GameObject* swap = GameObject::Create("Swap", fast ? &fast->transform() : nullptr);
    // The swap object stands where the piece stands, so the copies below can use positions
    // relative to the piece.
    swap->transform().setLocalPosition(tag.m_Position);
    tag.m_FastHolder = swap;
    cCamera* camera = RaceCamera();
    const bool shown = camera && BackdropShown(*camera);
    for (cEnvironmentSwapRender* part : parts) {
        engine::MeshFilter* filter = part->GetComponent<engine::MeshFilter>();
        MeshRenderer* renderer = part->GetComponent<MeshRenderer>();
        // A part lacking a filter or a renderer keeps its mesh and gets no copy.
        if (!filter || !renderer) continue;
        sMeshSubstitution sub;
        sub.m_MeshFilter = filter;
        // Must be read before the next line overwrites it, as ReverseMeshSubstitutions puts this
        // mesh back.
        sub.m_SourceMesh = filter->sharedMesh;
        filter->sharedMesh = part->m_FastMesh;
        // Stays off until the start of a pass decides by distance whether the part belongs in the
        // picture.
        renderer->SetEnabled(false);
        GameObject* copy = GameObject::Create(part->gameObject().name(), &swap->transform());
        copy->setLayer(part->gameObject().layer());
        copy->AddComponent<engine::MeshFilter>()->sharedMesh = part->m_FastMesh;
        MeshRenderer* live = copy->AddComponent<MeshRenderer>();
        live->setSharedMaterial(renderer->sharedMaterial());
        // While no picture is on show, the live copy is the part's only visible form.
        live->SetEnabled(!shown);
        CombineTransforms(copy->transform(), part->transform(), piece->transform());
        sub.m_PhasedRenderer = renderer;
        sub.m_LiveRenderer = live;
        tag.m_MeshSubstitutions.push_back(std::move(sub));
    }
}

void cPhasedRender::ReverseMeshSubstitutions(cPhaseTag& tag) {
    for (sMeshSubstitution& sub : tag.m_MeshSubstitutions) {
        if (engine::MeshFilter* f = sub.m_MeshFilter.get()) f->sharedMesh = sub.m_SourceMesh;
        if (engine::Renderer* r = sub.m_PhasedRenderer.get()) r->SetEnabled(true);
    }
    tag.m_MeshSubstitutions.clear();
    // The live copies are children of the swap object and go with it.
    if (GameObject* swap = tag.m_FastHolder.get()) engine::Destroy(swap);
    tag.m_FastHolder.reset();
}

void cPhasedRender::UpdateSubstitutedMeshVisibility(cPhaseTag& tag, float backStartZ, float frontStartZ) {
    for (sMeshSubstitution& sub : tag.m_MeshSubstitutions) {
        engine::Renderer* live = sub.m_LiveRenderer.get();
        if (!live) continue;
        const float z = live->transform().position().z;
        // The phased form follows the picture being drawn, the live copy the picture on show. With
        // a distance of 50, back start 110 and front start 100, a part at 155 is left out of the
        // new picture (below 160) but gets no live copy yet (not below 150), since the shown
        // picture still contains it.
        if (engine::Renderer* phased = sub.m_PhasedRenderer.get()) phased->SetEnabled(z >= backStartZ + m_BarrierLiveRenderDistance);
        live->SetEnabled(z < frontStartZ + m_BarrierLiveRenderDistance);
    }
}

// ---------------------------------------------------------------- materials and textures

void cPhasedRender::CreateSkyboxMaterials(cCamera& camera) {
    MeshRenderer* sky = camera.m_Skybox.Get(camera.gameObject());
    // Remembered so that ReleaseSkybox can give the sky its own material back.
    m_RawSkyboxMaterial = sky ? sky->sharedMaterial() : nullptr;
    m_MixMaterial = std::make_shared<engine::Material>("Phased Mix", engine::Shader::Find(camera.m_EnvironmentSkyboxShader));
    m_MixMaterial->SetTexture("_MainTex", m_RawSkyboxMaterial ? m_RawSkyboxMaterial->mainTexture() : nullptr);
    m_MixMaterial->SetTexture("_DisplacementTex", m_DisplacementTexture);
    m_DirectMaterial = std::make_shared<engine::Material>("Phased Direct", engine::Shader::Find(camera.m_EnvironmentbaseShader));
    m_DirectMaterial->SetTexture("_DisplacementTex", m_DisplacementTexture);
}

void cPhasedRender::DestroySkyboxMaterials(cCamera&) {
    m_MixMaterial.reset();
    m_DirectMaterial.reset();
}

void cPhasedRender::AssignRenderTextures(const std::shared_ptr<engine::Texture>& display, const std::shared_ptr<engine::Texture>& render) {
    // The finished picture goes to the two materials and the other texture to the phase camera, so
    // the texture on show is not the one being drawn into. Null detaches both sides.
    if (m_MixMaterial) m_MixMaterial->SetTexture("_OverlayTex", display);
    if (m_DirectMaterial) m_DirectMaterial->SetTexture("_MainTex", display);
    if (engine::Camera* phase = m_Camera.get()) phase->targetTexture = render;
}

void cPhasedRender::ClaimSkybox(cCamera& camera) {
    if (MeshRenderer* sky = camera.m_Skybox.Get(camera.gameObject())) sky->setSharedMaterial(m_MixMaterial);
    if (MeshRenderer* backdrop = camera.m_Environmentbase.Get(camera.gameObject())) {
        backdrop->setSharedMaterial(m_DirectMaterial);
        // From here on BackdropShown reports true, and newly enqueued objects start out of phase
        // instead of live.
        backdrop->SetEnabled(true);
    }
}

void cPhasedRender::ReleaseSkybox(cCamera& camera) {
    if (MeshRenderer* backdrop = camera.m_Environmentbase.Get(camera.gameObject())) {
        backdrop->SetEnabled(false);
        backdrop->setSharedMaterial(nullptr);
    }
    // Without a recorded material the sky keeps the one it has.
    if (MeshRenderer* sky = camera.m_Skybox.Get(camera.gameObject()); sky && m_RawSkyboxMaterial) sky->setSharedMaterial(m_RawSkyboxMaterial);
}

// ---------------------------------------------------------------- the frame

void cPhasedRender::GoIdle(cCamera& camera) {
    // Abandons the pass but keeps textures, materials and queued furniture, so FrameStep can
    // resume as soon as scenery is queued again.
    m_RenderState = RenderState_Idle;
    m_EnvironmentPhasesToRender.clear();
    for (auto& list : m_FurnitureToRenderByPhase) list.clear();
    m_FurniturePhasesRemaining = 0;
    // The backdrop goes off with this, so the next completed pass claims the skybox anew.
    ReleaseSkybox(camera);
    if (cSharedMaterialDipping* dipping = Main::SharedMaterialDipping.get()) dipping->DisableDipping();
    if (cPhasedRenderAgent* agent = m_PhaseRenderAgent.get()) agent->m_ObjectsToDisplace.clear();
    if (engine::Camera* phase = m_Camera.get()) phase->SetEnabled(false);
}

void cPhasedRender::FrameStep(cCamera& holder) {
    // Furniture alone does not keep a pass going; at least one scenery piece is needed.
    if (m_PhasedEnvironmentObjects.empty()) {
        if (m_RenderState == RenderState_Active) GoIdle(holder);
        return;
    }
    engine::Camera* phase = m_Camera.get();
    engine::Transform* raceCamera = holder.CameraTransform();
    if (!phase || !raceCamera) return;
    engine::Transform& phaseT = phase->transform();
    // The position follows the race camera at each step, while rotation and scale are taken over
    // just at the start of a pass, so all steps of one picture share one orientation.
    phaseT.setLocalPosition(raceCamera->localPosition());

    // The first step after idling swaps nothing, as no picture has been drawn yet, and goes on to
    // start a pass below.
    if (m_RenderState == RenderState_Idle) {
        m_RenderState = RenderState_Active;
        phase->SetEnabled(true);
    } else if (m_EnvironmentPhasesToRender.empty() && m_FurniturePhasesRemaining == 0) {
        // The back texture is complete: it goes on show.
        std::swap(m_FrontRenderTexture, m_BackRenderTexture);
        // The records move with their textures, so each start position keeps describing the
        // picture it was taken for.
        std::swap(m_FrontRenderRecord, m_BackRenderRecord);
        AssignRenderTextures(m_FrontRenderTexture, m_BackRenderTexture);
        // True for the first finished picture: the terrain and the scenery now come from it, so
        // the race camera drops the terrain layer and the pieces stop being live.
        if (!BackdropShown(holder)) {
            ClaimSkybox(holder);
            if (engine::Camera* race = holder.m_Camera.get()) race->cullingMask &= ~Bit(TerrainPhaseLayer);
            for (cPhaseTag* tag : m_PhasedEnvironmentTags) {
                tag->m_Live = false;
                if (cSpawnableObject* o = tag->m_Object.get()) SetPhaseLayer(*o, OutOfPhaseLayer);
            }
        }
        // The bands were set when this pass began but count only now that its picture is on show.
        // Near furniture (phase 0) is not in the picture and turns live; the rest stops being
        // live.
        for (cPhaseTag* tag : m_PhasedFurnitureTags) {
            const bool live = tag->m_FurniturePhase == 0;
            if (live == tag->m_Live) continue;
            tag->m_Live = live;
            if (cSpawnableObject* o = tag->m_Object.get()) SetPhaseLayer(*o, live ? OutOfPhaseLiveLayer : OutOfPhaseLayer);
        }
    }

    // Comes after the swap, so the table is built against the start position of the picture now on
    // show.
    if (BackdropShown(holder)) UpdateEnvironmentDisplacement(holder);
    cPhasedRenderAgent* agent = m_PhaseRenderAgent.get();
    if (agent) {
        agent->m_ObjectsToDisplace.clear();
        agent->m_Travel = 0;
    }
    ClearAppliedPhases();

    const float parentZ = phaseT.parent() ? phaseT.parent()->localPosition().z : 0.0f;
    if (!m_EnvironmentPhasesToRender.empty() || m_FurniturePhasesRemaining > 0) {
        // How far the camera has moved since this picture was begun: started at z 100 and now at
        // 103, the agent gets 3 along with the objects of this step.
        if (agent) agent->m_Travel = parentZ + phaseT.localPosition().z - m_BackRenderRecord.m_StartPosition.z;
        auto take = [&](cPhaseTag* tag) {
            cSpawnableObject* o = tag->m_Object.get();
            // A tag whose object is gone is passed over, yet still leaves its list.
            if (!o) return;
            if (agent) agent->m_ObjectsToDisplace.emplace_back(o);
            SetPhaseLayer(*o, tag->m_Live ? InPhaseLiveLayer : InPhaseLayer);
            m_PhasesApplied.push_back(tag);
        };
        if (!m_EnvironmentPhasesToRender.empty()) {
            // The list works as a stack, so the newest pieces come first. With a bucket of 2, five
            // pieces take three steps (5 and 4, 3 and 2, then 1). With the terrain step before and
            // two furniture steps after, the pass takes six calls, and the seventh swaps and
            // begins the next.
            const size_t n = std::min(static_cast<size_t>(m_BucketSize), m_EnvironmentPhasesToRender.size());
            for (size_t i = 0; i < n; ++i) {
                take(m_EnvironmentPhasesToRender.back());
                m_EnvironmentPhasesToRender.pop_back();
            }
        } else {
            // The count of remaining phases is also the index of the band: 2, the far one, then 1.
            // An empty band still uses up a step.
            auto& list = m_FurnitureToRenderByPhase[static_cast<size_t>(m_FurniturePhasesRemaining)];
            for (cPhaseTag* tag : list) take(tag);
            list.clear();
            --m_FurniturePhasesRemaining;
        }
        // Clearing here would wipe out the terrain and the pieces that earlier steps have drawn.
        phase->clearFlags = engine::CameraClearFlags::Nothing;
        phase->cullingMask = Bit(InPhaseLayer) | Bit(InPhaseLiveLayer);
    } else {
        // A new pass: terrain this frame, then the pieces farthest first, then two furniture bands.
        const engine::Vector3 parent = phaseT.parent() ? phaseT.parent()->localPosition() : engine::Vector3{};
        // Fixes the viewpoint that the travel, the furniture bands and the later displacement are
        // measured from.
        m_BackRenderRecord.m_StartPosition = parent + phaseT.localPosition();
        phaseT.setLocalRotation(raceCamera->localRotation());
        phaseT.setLocalScale(raceCamera->localScale());
        const float backZ = m_BackRenderRecord.m_StartPosition.z, frontZ = m_FrontRenderRecord.m_StartPosition.z;
        for (cPhaseTag* tag : m_PhasedEnvironmentTags) {
            UpdateSubstitutedMeshVisibility(*tag, backZ, frontZ);
            m_EnvironmentPhasesToRender.push_back(tag);
        }
        for (cPhaseTag* tag : m_PhasedFurnitureTags) {
            const float d = tag->m_Position.z - backZ;
            // With limits of 40 and 80, an object 30 ahead stays live, one at exactly 40 falls
            // into band 1 and one at exactly 80 into band 2.
            tag->m_FurniturePhase = d < m_FurniturePhase1Distance ? 0 : d < m_FurniturePhase2Distance ? 1 : 2;
            if (tag->m_FurniturePhase > 0) m_FurnitureToRenderByPhase[static_cast<size_t>(tag->m_FurniturePhase)].push_back(tag);
        }
        // Without furniture the count stays 0 and the pass ends with the last piece.
        if (!m_PhasedFurnitureTags.empty()) m_FurniturePhasesRemaining = NumFurniturePhases;
        // Only this first step clears the texture, which removes the picture from two passes ago.
        phase->clearFlags = engine::CameraClearFlags::SolidColor;
        phase->cullingMask = Bit(TerrainPhaseLayer);
    }
    phase->SetEnabled(true);
}

// ---------------------------------------------------------------- displacement

void cPhasedRender::UpdateEnvironmentDisplacement(cCamera& holder) {
    engine::Camera* phase = m_Camera.get();
    engine::Transform* raceCamera = holder.CameraTransform();
    if (!phase || !raceCamera || !m_DisplacementTexture) return;
    sDisplacementInputs in;
    in.t = m_DisplacementTexture->height();
    in.P00 = phase->ProjectionM00();
    in.P11 = phase->ProjectionM11();
    const engine::Vector3 forward = raceCamera->forward();
    in.fy = forward.y;
    in.fz = forward.z;
    const engine::Vector3 holderPos = holder.transform().localPosition(), camPos = raceCamera->localPosition();
    // The height of the ground plane y = 0 seen from the camera: a camera 5 above it gives -5.
    in.h = -(holderPos.y + camPos.y);
    engine::GameObject* arc = holder.m_ArcworldController.get();
    if (const engine::CurvedWorldController* curve = arc ? arc->GetComponent<engine::CurvedWorldController>() : nullptr) {
        in.kx = 0.001f * curve->m_Bend.x;
        in.ky = 0.001f * curve->m_Bend.y;
        // Shifts the start of the bend into distances measured from the camera, as the table
        // expects.
        in.bx = curve->m_Bias.x - camPos.z;
        in.by = curve->m_Bias.y - camPos.z;
    } else {
        in.bx = in.by = -camPos.z;
    }
    // Travel since the picture on show was begun: start 100 and camera now at 112 give 12.
    in.T = holderPos.z + camPos.z - m_FrontRenderRecord.m_StartPosition.z;
    m_DisplacementTable = BuildDisplacementTable(in);
    m_DisplacementTexture->SetPixels32(m_DisplacementTable);
    m_DisplacementTexture->Apply();
}

void cPhasedRender::EncodeValue(float v, int low, int high, int offset, uint8_t& whole, uint8_t& fraction, bool& clamped) {
    if (!std::isfinite(v)) {
        // Stores the code for 0 and flags the row, so no NaN reaches the integer casts below.
        whole = static_cast<uint8_t>(offset);
        fraction = 0;
        clamped = true;
        return;
    }
    // The value is split into a floor and 256ths: 2.5 with offset 64 gives 66 and 128, and -0.25
    // gives 63 and 192. The small addend lifts values just below an integer, so 1.999 is stored as
    // 2 and 0.
    const double n = std::floor(static_cast<double>(v) + 1.0 / 512.0);
    const double f = std::trunc((static_cast<double>(v) - n) * 256.0);
    fraction = static_cast<uint8_t>(std::clamp(f, 0.0, 255.0));
    const double c = std::clamp(n, static_cast<double>(low), static_cast<double>(high));
    if (c != n) clamped = true;
    whole = static_cast<uint8_t>((static_cast<int>(c) + offset) & 0xFF);
}

std::vector<Color32> cPhasedRender::BuildDisplacementTable(const sDisplacementInputs& in) {
    const int t = in.t;
    // Without rows there is nothing to compute, and the divisions by t below would be meaningless.
    if (t <= 0) return {};
    std::vector<Color32> table(static_cast<size_t>(2 * t));
    const double fy = in.fy, fz = in.fz, h = in.h, kx = in.kx, ky = in.ky, bx = in.bx, by = in.by, P00 = in.P00, P11 = in.P11;

    double o;
    // Slope of the horizon. On ground that bends down it is the ray that just touches the curve;
    // otherwise it is the flat horizon, which for a level camera has slope 0.
    if (kx < 0) {
        const double q = SafeDiv(0.5, kx * bx + std::sqrt(std::max(h * kx + (kx * bx) * (kx * bx), 0.0)));
        o = SafeDiv(fz + fy * q, fy - fz * q);
    } else {
        o = SafeDiv(-fy, fz);
    }
    // Slope of the ray to the ground point where the bend begins.
    const double u = SafeDiv(h * fz - fy * bx, h * fy + fz * bx);
    const int R = RowOf(o, P11, t), K = RowOf(u, P11, t);
    // Only rows below the horizon show ground. When the horizon lies under the screen, this is 0
    // or less and the whole table stays neutral.
    const int computed = std::min(R, t);

    for (int k = 0; k < std::max(computed, 0); ++k) {
        // Slope through the centre of row k: with t 4 and P11 1, row 0 gives -0.75 and row 3 gives
        // 0.75.
        const double s = SafeDiv(2.0 * k + 1.0 - t, t * P11);
        const double H = SafeDiv(fz - fy * s, fy + fz * s);
        // Where the ray meets the flat ground; past the start of the bend, this is replaced by the
        // nearer of its two crossings with the curve.
        double I = h * H;
        if (k >= K && kx != 0 && H != 0) {
            const double c = bx + SafeDiv(0.5, kx * H);
            // At the horizon the two crossings merge, and rounding could push the root's argument
            // below 0, hence the max.
            I = c - std::sqrt(std::max(c * c - (SafeDiv(h, kx) + bx * bx), 0.0));
        }
        const double N = I > bx ? h + kx * (I - bx) * (I - bx) : h;
        const double D1 = fz * I + fy * N;
        // The shown picture was taken T further back, so the same ground point lay T farther from
        // that camera. With T 0 both views agree and all offsets come out as 0.
        const double O = I + in.T;
        const double U = O > bx ? h + kx * (O - bx) * (O - bx) : h;
        const double D2 = fz * O + fy * U;
        const double s2 = SafeDiv(fz * U - fy * O, D2);
        // Difference of the sideways bend at the two distances; each side counts only beyond its
        // start by.
        const double Q = (I > by ? (I - by) * (I - by) : 0.0) - (O > by ? (O - by) * (O - by) : 0.0);
        // For a point on the ray this reduces to D1 / D2 - 1, the change of scale between the two
        // views: depths 10 and 12 give about -0.17.
        const double Z = SafeDiv((fz - fy * H) * N * (SafeDiv(1.0, D2) - SafeDiv(1.0, D1)), s);
        // Scaling about the middle of the picture shifts a coordinate u by Z · (u - 0.5). Blue
        // carries the factor Z and red the constant -0.5 · Z, together with the sideways bend.
        const float red = static_cast<float>(504.0 * (0.5 * P00 * ky * SafeDiv(Q, D2) - 0.5 * Z));
        const float green = static_cast<float>(336.0 * 0.5 * P11 * (s2 - s));
        const float blue = static_cast<float>(248.0 * Z);
        Color32& whole = table[static_cast<size_t>(2 * k)];
        Color32& fraction = table[static_cast<size_t>(2 * k + 1)];
        bool clamped = false;
        // Limits and offsets belong together, so that the whole part fits a byte: red runs from
        // -63 + 64 = 1 to 189 + 64 = 253, green also from 1 to 253, and blue from 1 to 249.
        EncodeValue(red, -63, 189, 64, whole.r, fraction.r, clamped);
        EncodeValue(green, -42, 210, 43, whole.g, fraction.g, clamped);
        EncodeValue(blue, -217, 31, 218, whole.b, fraction.b, clamped);
        // An alpha of 128 marks a row in which at least one value did not fit.
        whole.a = clamped ? 128 : 255;
        fraction.a = 255;
    }
    for (int k = std::max(computed, 0); k < t; ++k) {
        // These are the three offsets with zero fractions, so rows at and above the horizon encode
        // no shift at all.
        table[static_cast<size_t>(2 * k)] = {64, 43, 218, 255};
        table[static_cast<size_t>(2 * k + 1)] = {0, 0, 0, 255};
    }
    return table;
}

JETRACE_COMPONENT(cPhasedRender)
