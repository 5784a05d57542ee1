/*
 * Launches pooled icons towards registered destinations and counts the amount still on its way.
 * Initialise checks the authored entries, fills their pools and builds m_Pickups, the index from
 * kind to entry that launches and queries go through. A launch finds the entry and its
 * destination, takes DEAD icons from the pool, staggers their delays and raises the amount;
 * PickupKilled plays the sound, passes the arrival to the destination and lowers the amount again.
 * Destinations and sources may be created before or after the manager, as they register themselves
 * or are found by the scan that ends Initialise.
 */
#include "presentation/hud/cPickupManager.h"

#include <cmath>

#include "core/Main.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/utilities/Log.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cPickup.h"
#include "presentation/hud/cPickupDestination.h"
#include "presentation/hud/cPickupSource.h"

JETRACE_COMPONENT(cPickupManager)

template <>
struct engine::JsonField<cPickupManager::cPickupData> {
    // Fields are read into a fresh value that reaches out only when all of them succeed, so a
    // failed read leaves out untouched and an absent field keeps its default. The pool,
    // m_Instances, has no key here because it is filled at run time.
    static bool Read(const nlohmann::json& j, cPickupManager::cPickupData& out, std::string& err) {
        using D = cPickupManager::cPickupData;
        if (!j.is_object()) {
            err = "a pickup kind is an object of cPickupData fields";
            return false;
        }
        D d;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            bool ok = true;
            if (k == "m_OverwriteSprite") ok = JsonField<std::string>::Read(*it, d.m_OverwriteSprite, err);
            else if (k == "m_PickupType") ok = JsonField<PickupIds::ePickupType>::Read(*it, d.m_PickupType, err);
            else if (k == "m_PickupDestination") ok = JsonField<PickupIds::ePickupDestination>::Read(*it, d.m_PickupDestination, err);
            else if (k == "m_PickupSound") ok = JsonField<cAudioManager::eSound>::Read(*it, d.m_PickupSound, err);
            else if (k == "m_PickupPrefab") ok = JsonField<std::string>::Read(*it, d.m_PickupPrefab, err);
            else if (k == "m_StartingCapacity") ok = JsonField<int>::Read(*it, d.m_StartingCapacity, err);
            else if (k == "m_MaxSpawn") ok = JsonField<int>::Read(*it, d.m_MaxSpawn, err);
            else if (k == "m_EffectsOnlyOnFirst") ok = JsonField<bool>::Read(*it, d.m_EffectsOnlyOnFirst, err);
            else if (k == "m_SoundOnlyOnFirst") ok = JsonField<bool>::Read(*it, d.m_SoundOnlyOnFirst, err);
            else {
                // A misspelt key fails the entry instead of silently leaving the default in force.
                err = k + ": unknown field";
                return false;
            }
            if (!ok) {
                // Putting the key in front of the inner message tells the reader of the error
                // which field it came from.
                err = k + ": " + err;
                return false;
            }
        }
        out = std::move(d);
        return true;
    }
};

void cPickupManager::DeclareFields(engine::FieldTable<cPickupManager>& f) {
    f.Add("m_AllPickups", &cPickupManager::m_AllPickups);
    f.Add("m_ParentTransform", &cPickupManager::m_ParentTransform);
    f.Add("m_DelayPerPickup", &cPickupManager::m_DelayPerPickup);
    f.Add("m_ExplodeTime", &cPickupManager::m_ExplodeTime);
    f.Add("m_WaitTime", &cPickupManager::m_WaitTime);
}

void cPickupManager::Awake() { Initialise(); }
void cPickupManager::OnAwake() { Initialise(); }

// Only the first call does the work. An entry that fails a check is skipped while its kind stays
// at -1 in m_Pickups, so later launches of that kind do nothing.
void cPickupManager::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::PickupManager = this;
    Main::ClassInitialised(this);
    // Resolved before the first NewIcon, which reads this link to place icons under the parent.
    m_ParentTransform.Get(gameObject());
    const std::string where = "cPickupManager on " + transform().Path();
    for (size_t i = 0; i < m_AllPickups.size(); ++i) {
        cPickupData& data = m_AllPickups[i];
        const std::string entry = where + ": m_AllPickups[" + std::to_string(i) + "]";
        const int type = Index(data.m_PickupType);
        if (!Valid(type)) {
            engine::Log::Error(entry + ".m_PickupType: not a pickup kind; the entry is left out");
            continue;
        }
        // The first usable entry of a kind wins. Entries rejected earlier leave the index at -1,
        // so a later good entry can still take the kind.
        if (m_Pickups[static_cast<size_t>(type)] >= 0) {
            engine::Log::Error(entry + ".m_PickupType: a second entry for " + engine::EnumToString(data.m_PickupType) + " is left out");
            continue;
        }
        // The cast only lets the destination id go through Index and Valid; the destination array
        // has TYPES slots too, so the same range applies.
        if (!Valid(Index(static_cast<ePickupType>(data.m_PickupDestination)))) {
            engine::Log::Error(entry + ".m_PickupDestination: not a destination; the entry is left out");
            continue;
        }
        // With a maximum of 0 a launch would send no icons yet still count its amount, and nothing
        // would land to bring it down.
        if (data.m_MaxSpawn < 1 || data.m_StartingCapacity < 0) {
            engine::Log::Error(entry + ": m_MaxSpawn must be at least 1 and m_StartingCapacity not negative; the entry is left out");
            continue;
        }
        // The first icon also tests the template. NewIcon has already put it in the pool, so a
        // working kind owns at least one icon even with a starting capacity of 0.
        cPickup* probe = NewIcon(data);
        if (!probe) {
            engine::Log::Error(entry + ".m_PickupPrefab: '" + data.m_PickupPrefab + "' is not an icon template; the entry is left out");
            continue;
        }
        bool sound = true;
        // Every problem is logged before the entry is dropped, so one run shows all of them.
        for (const std::string& problem : probe->Validate()) {
            engine::Log::Error(data.m_PickupPrefab + ": cPickup." + problem + "; the entry is left out");
            sound = false;
        }
        if (!sound) {
            // The pool lets go of the rejected icon before its object is destroyed.
            data.m_Instances.clear();
            engine::Destroy(&probe->gameObject());
            continue;
        }
        while (static_cast<int>(data.m_Instances.size()) < data.m_StartingCapacity) NewIcon(data);
        // Set last, so a kind becomes usable only once its pool is filled. The index is a position
        // in m_AllPickups, which must therefore not be reordered afterwards.
        m_Pickups[static_cast<size_t>(type)] = static_cast<int>(i);
    }
    m_PickupAmounts = {0, 0};
    // Destinations and sources on pages made before this one register now; later ones register
    // themselves.
    engine::World& w = engine::World::Get();
    // The active scene is walked first, so where both scenes hold the same id, its destination or
    // source takes the slot.
    for (engine::Scene* scene : {&w.activeScene(), &w.persistentScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (cPickupDestination* d : root->GetComponentsInChildren<cPickupDestination>(true)) RegisterPickupDestination(*d);
            for (cPickupSource* s : root->GetComponentsInChildren<cPickupSource>(true)) RegisterPickupSource(*s);
        }
}

void cPickupManager::Start() {
    if (engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>()) {
        // The outermost canvas: the screen.
        engine::ui::Canvas* root = canvas;
        // Going on up to the top and overwriting root each time leaves the last canvas found, not
        // the nearest.
        for (engine::Transform* t = canvas->transform().parent(); t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<engine::ui::Canvas>()) root = c;
        m_CanvasRectTransform = root->GetComponent<engine::ui::RectTransform>();
    }
    // Both ends of every flight get this depth, which keeps the icons in the plane of their
    // parent.
    if (engine::GameObject* parent = m_ParentTransform.get()) m_fPickupZPosition = parent->transform().position().z;
}

// Makes one icon and adds it to the pool itself, so callers must not add it again. It returns null
// if the template cannot be instantiated or carries no cPickup; in the second case the object just
// made is destroyed.
cPickup* cPickupManager::NewIcon(cPickupData& data) {
    engine::GameObject* parent = m_ParentTransform.get();
    engine::GameObject* made = engine::Prefab::Instantiate(data.m_PickupPrefab, parent ? &parent->transform() : nullptr);
    if (!made) return nullptr;
    cPickup* icon = made->GetComponent<cPickup>();
    if (!icon) {
        engine::Destroy(made);
        return nullptr;
    }
    made->transform().setLocalPosition(engine::Vector3::zero());
    icon->m_PickupType = data.m_PickupType;
    data.m_Instances.push_back(icon);
    return icon;
}

// Takes the first DEAD icon and grows the pool by one if there is none. Nothing here marks the
// icon as taken, so SpawnPickup launches each one before it asks for the next.
cPickup* cPickupManager::FreeIcon(cPickupData& data) {
    for (auto& ref : data.m_Instances)
        if (cPickup* icon = ref.get(); icon && icon->m_State == cPickup::eState::DEAD) return icon;
    engine::Log::Warning("Having to instantiate a new " + engine::EnumToString(data.m_PickupType) +
                         " pickup. Maybe up the m_StartingCapacity for it?");
    return NewIcon(data);
}

// Looks up in two steps, kind to index and index to entry, and gives null for a kind that is out
// of range or was left out. The pointer goes into m_AllPickups and holds only while that vector is
// not resized.
const cPickupManager::cPickupData* cPickupManager::Data(ePickupType type) const {
    const int i = Index(type);
    if (!Valid(i) || m_Pickups[static_cast<size_t>(i)] < 0) return nullptr;
    return &m_AllPickups[static_cast<size_t>(m_Pickups[static_cast<size_t>(i)])];
}

void cPickupManager::SpawnPickup(ePickupType type, engine::Vector3 sourcePosition, int nAmount, bool bWorld, float fExtraDelay) {
    if (nAmount <= 0) return;
    const int t = Index(type);
    if (!Valid(t) || m_Pickups[static_cast<size_t>(t)] < 0) return;
    cPickupData& data = m_AllPickups[static_cast<size_t>(m_Pickups[static_cast<size_t>(t)])];
    const int d = Index(static_cast<ePickupType>(data.m_PickupDestination));
    cPickupDestination* destination = Valid(d) ? m_PickupDestinations[static_cast<size_t>(d)].get() : nullptr;
    // Leaves before anything is counted; an amount with no icons on their way would never be taken
    // off again.
    if (!destination) return;
    const engine::Vector3 dest = destination->transform().position();
    // An amount of 12 with a maximum of 5 sends 5 icons of 3 each, as the share is rounded up.
    // Together they land 15 against 12 counted, and RemovePickupAmount stops at 0. An amount of 3
    // sends 3 icons of 1.
    const int n = nAmount < data.m_MaxSpawn ? nAmount : data.m_MaxSpawn;
    const int per = PerPickup(nAmount, n);
    float delay = fExtraDelay;
    for (int i = 0; i < n; ++i) {
        cPickup* icon = FreeIcon(data);
        if (!icon) break;
        // The source and destination depths are replaced by the common one. The last argument
        // marks the first icon of the launch, and with a step of 0.05 s the delays run 0, 0.05,
        // 0.1 and so on after fExtraDelay.
        icon->Spawn({sourcePosition.x, sourcePosition.y, m_fPickupZPosition}, {dest.x, dest.y, m_fPickupZPosition}, delay,
                    m_ExplodeTime, m_WaitTime, per, bWorld, i == 0);
        // Set again on each launch, since icons are reused and SetOverwriteSprite may have changed
        // the sprite in between.
        icon->OverwriteImage(data.m_OverwriteSprite);
        icon->m_PickupDestination = data.m_PickupDestination;
        delay += m_DelayPerPickup;
    }
    // The whole amount counts from the moment of launch, including icons whose delay has not yet
    // run out.
    AddPickupAmount(type, nAmount);
}

// An id that is out of range or has no registered source launches nothing.
void cPickupManager::SpawnUIPickup(ePickupType type, ePickupSource source, int nAmount, float fExtraDelay) {
    const int s = static_cast<int>(source);
    const cPickupSource* from = Valid(s) ? m_PickupSources[static_cast<size_t>(s)].get() : nullptr;
    if (from) SpawnPickup(type, from->transform().position(), nAmount, false, fExtraDelay);
}

void cPickupManager::SpawnUIPickup(ePickupType type, const engine::Transform& source, int nAmount, float fExtraDelay) {
    SpawnPickup(type, source.position(), nAmount, false, fExtraDelay);
}

void cPickupManager::SpawnUIPickup(ePickupType type, engine::Vector3 source, int nAmount, float fExtraDelay) {
    SpawnPickup(type, source, nAmount, false, fExtraDelay);
}

// The scene position is converted once, at launch, so later camera movement does not shift the
// starting point.
void cPickupManager::SpawnWorldPickup(ePickupType type, const engine::Transform& source, int nAmount, float fExtraDelay) {
    SpawnPickup(type, CalculateSourcePosition(source.position()), nAmount, true, fExtraDelay);
}

void cPickupManager::SpawnWorldPickup(ePickupType type, engine::Vector3 source, int nAmount, float fExtraDelay) {
    SpawnPickup(type, CalculateSourcePosition(source), nAmount, true, fExtraDelay);
}

engine::Vector3 cPickupManager::CalculateSourcePosition(engine::Vector3 source) const {
    const engine::ui::RectTransform* canvas = m_CanvasRectTransform.get();
    const engine::ui::Rect r = canvas ? canvas->rect() : engine::ui::Rect{};
    const float width = r.width, height = r.height;
    // The viewport point through the race camera (a pinhole of its vertical field of view);
    // without a camera, or behind it, the screen's centre.
    float vx = 0.5f, vy = 0.5f;
    if (const cCamera* camera = Main::Camera.get()) {
        const engine::Transform& t = camera->transform();
        // The point as seen from the camera: undoing the camera's position and rotation leaves x
        // to the side, y up and z as the distance ahead.
        const engine::Vector3 rel = t.rotation().Inverse() * (source - t.position());
        const engine::Camera* lens = camera->GetComponentInChildren<engine::Camera>(true);
        // The field of view of the Camera component below the race camera takes precedence; m_FOV
        // serves when there is none.
        const float fov = lens ? lens->fieldOfView : camera->m_FOV;
        const float tanHalf = std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
        const float aspect = height > 0 ? width / height : 1.0f;
        if (rel.z > 0 && tanHalf > 0) {
            // At distance z the view reaches z * tanHalf up and down, and aspect times that
            // sideways. With a field of view of 90 degrees (tanHalf 1), aspect 2 and a point at x
            // 5, z 5, vx is 0.5 + 5 / 10 * 0.5 = 0.75.
            vx = 0.5f + rel.x / (rel.z * tanHalf * aspect) * 0.5f;
            vy = 0.5f + rel.y / (rel.z * tanHalf) * 0.5f;
        }
    }
    // Moves the origin from the corner to the centre: 0.75 on a canvas 1000 wide is 750 - 500 =
    // 250. Nothing is clamped, so a point outside the view gives a position outside the canvas.
    return {vx * width - width * 0.5f, vy * height - height * 0.5f, 0};
}

int cPickupManager::GetPickupAmount(ePickupType type) const {
    const int i = Index(type);
    return Valid(i) ? m_PickupAmounts[static_cast<size_t>(i)] : 0;
}

void cPickupManager::AddPickupAmount(ePickupType type, int n) {
    const int i = Index(type);
    if (Valid(i)) m_PickupAmounts[static_cast<size_t>(i)] += n;
}

void cPickupManager::RemovePickupAmount(ePickupType type, int n) {
    const int i = Index(type);
    if (!Valid(i)) return;
    int& amount = m_PickupAmounts[static_cast<size_t>(i)];
    // Landing 3 with 2 left gives 0, not -1.
    amount = amount - n < 0 ? 0 : amount - n;
}

// Changes the kind's entry, not icons already launched; the next launch uses the new sprite. A
// kind without data is ignored.
void cPickupManager::SetOverwriteSprite(ePickupType type, std::string sprite) {
    const int i = Index(type);
    if (Valid(i) && m_Pickups[static_cast<size_t>(i)] >= 0)
        m_AllPickups[static_cast<size_t>(m_Pickups[static_cast<size_t>(i)])].m_OverwriteSprite = std::move(sprite);
}

// A filled slot is kept, so being registered both by itself and by the manager's scan does no
// harm. Ids outside the array are ignored.
void cPickupManager::RegisterPickupDestination(cPickupDestination& destination) {
    const int i = static_cast<int>(destination.m_PickupDestination);
    if (Valid(i) && !m_PickupDestinations[static_cast<size_t>(i)]) m_PickupDestinations[static_cast<size_t>(i)] = &destination;
}

void cPickupManager::RegisterPickupSource(cPickupSource& source) {
    const int i = static_cast<int>(source.m_PickupSource);
    if (Valid(i) && !m_PickupSources[static_cast<size_t>(i)]) m_PickupSources[static_cast<size_t>(i)] = &source;
}

// Sound and reaction are limited separately: for a launch of 5 icons with both first-only flags
// set, each happens once, on the icon with bFirst.
void cPickupManager::PickupKilled(ePickupDestination destination, ePickupType type, int nAmount, bool bFirst) {
    if (const cPickupData* data = Data(type)) {
        if (data->m_PickupSound != cAudioManager::NOT_SET && (!data->m_SoundOnlyOnFirst || bFirst))
            if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(data->m_PickupSound);
        const int d = static_cast<int>(destination);
        if (!data->m_EffectsOnlyOnFirst || bFirst)
            if (cPickupDestination* target = Valid(d) ? m_PickupDestinations[static_cast<size_t>(d)].get() : nullptr)
                target->PickupKilled(nAmount);
    }
    // Done for each icon whatever the flags say, or the amount in the air would stay too high
    // after a launch.
    RemovePickupAmount(type, nAmount);
}

int cPickupManager::IconsInFlight(ePickupType type) const {
    const cPickupData* data = Data(type);
    int n = 0;
    if (data)
        for (const auto& ref : data->m_Instances)
            if (const cPickup* icon = ref.get(); icon && icon->m_State != cPickup::eState::DEAD) ++n;
    return n;
}

// Counts the slots of the pool, so a reference whose icon is gone is included here but not in
// IconsInFlight.
int cPickupManager::PoolSize(ePickupType type) const {
    const cPickupData* data = Data(type);
    return data ? static_cast<int>(data->m_Instances.size()) : 0;
}
