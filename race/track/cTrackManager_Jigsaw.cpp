// cTrackManager: the Double Day jigsaw pieces. While the publisher's activity runs, a pickup
// placed with a set is now and then dressed as a jigsaw piece (its name "Jigsaw", the piece's
// mesh and material); it is undressed before it goes back to its pool.
#include <algorithm>
#include <cctype>
#include <string>

#include "activities/TessarDoubleDayData.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "publisher/common/TessarSingleton.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

// Dresses some of the pickups that SpawnFurniture takes from the pool and later gives them their
// own look back. ApplyJigsawRule saves name, meshes, placements and materials in opData and files
// a copy in m_DressedPieces; RestoreJigsawPiece looks that copy up by object and writes it back
// index by index, so the object's children must not change in between. eachDiatance, the
// look-ahead the next piece needs, is static and is therefore reset in OnDestroy and
// DespawnAllFurniture.
float cTrackManager::eachDiatance = cTrackManager::originalEachDistance;

namespace {

constexpr const char* kJigsawName = "Jigsaw";
constexpr const char* kJigsawMaterial = "Tessar/FBX/Materials/Jigsaw_A";

std::string Lower(std::string text) {
    // std::tolower is undefined for most negative values, so the characters pass through unsigned
    // char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool DoubleDayRunning() {
    const TessarDoubleDayData& data = TessarSingleton<TessarDoubleDayData>::Instance();
    const std::int64_t now = engine::Clock::Now().Ticks();
    // Both ends are excluded: at the exact start or end tick the activity does not run.
    return now > data.StartTime.Ticks() && now < data.EndTime.Ticks();
}

}  // namespace

void cTrackManager::OnDestroy() { eachDiatance = originalEachDistance; }

void cTrackManager::ApplyJigsawRule(cSpawnableObject& obj) {
    if (!DoubleDayRunning()) return;
    // The threshold grows by the look-ahead itself, so the gaps widen: with a threshold of 500 a
    // piece made at 520 raises it to 1020, and one made there raises it to 2040.
    const float lookAhead = PlayerZ() + m_fTrackLengthTarget;
    const std::string kind = ObjectTypes::Name(obj.m_Type);
    // Coins are ruled out by name because a kind such as PICKUP_GOLD_COIN_01 passes the prefix
    // test too.
    if (lookAhead < eachDiatance || Lower(kind).find("coin") != std::string::npos || !kind.starts_with("PICKUP_") ||
        !obj.gameObject().activeInHierarchy())
        return;
    // Emptied first, since the lists below are filled by push_back and must start at index 0 for
    // this object.
    opData = OriginalPickupData();
    engine::Log::Error("到达生成点");
    opData.o_Name = obj.gameObject().name();
    // RestoreJigsawPiece recognises a dressed object by this name, so it is set even when the mesh
    // or the material is missing.
    obj.gameObject().setName(kJigsawName);
    // Every piece made moves the next one further away.
    eachDiatance += lookAhead;
    const float r = engine::Random::value();
    jigsawType = r <= 0.25f ? JigsawType::A : r <= 0.5f ? JigsawType::B : r <= 0.75f ? JigsawType::C : JigsawType::D;
    // The types count from 1, the letters from 0: r = 0.6 gives C, value 3, letter index 2, and so
    // Tessar/FBX/Jigsaw_C.
    const std::string mesh = std::string("Tessar/FBX/Jigsaw_") + "ABCD"[static_cast<int>(jigsawType) - 1];
    if (engine::Resources::Exists(mesh)) {
        for (engine::MeshFilter* filter : obj.GetComponentsInChildren<engine::MeshFilter>(true)) {
            engine::Transform& t = filter->transform();
            engine::Transform* parent = t.parent();
            opData.o_Meshs.push_back(filter->sharedMesh);
            opData.o_LocalPositions.push_back(t.localPosition());
            opData.o_LocalEulerAngles.push_back(t.localEulerAngles());
            // A filter without a parent still gets an entry, which keeps the five lists the same
            // length.
            opData.o_ParentLocalPositions.push_back(parent ? parent->localPosition() : engine::Vector3());
            opData.o_ParentLocalEulerAngles.push_back(parent ? parent->localEulerAngles() : engine::Vector3());
            filter->sharedMesh = engine::Mesh::Named(mesh);
            t.setLocalPosition({0, 1.5f, 0});
            t.setLocalEulerAngles({});
            if (parent) parent->setLocalEulerAngles({});
        }
    } else {
        engine::Log::Error("The jigsaw piece mesh " + mesh + " is missing: the pickup keeps its own");
    }
    const std::vector<engine::MeshRenderer*> renderers = obj.GetComponentsInChildren<engine::MeshRenderer>(true);
    const std::shared_ptr<engine::Material> jigsawMaterial = renderers.empty() ? nullptr : engine::Material::Load(kJigsawMaterial);
    // Without the material o_Materials stays empty, and the restoring loop then changes no
    // renderer.
    if (jigsawMaterial) {
        for (engine::MeshRenderer* renderer : renderers) {
            opData.o_Materials.push_back(renderer->sharedMaterial());
            renderer->setSharedMaterial(jigsawMaterial);
        }
    } else if (!renderers.empty()) {
        engine::Log::Error(std::string("The jigsaw piece material ") + kJigsawMaterial + " is missing: the pickup keeps its own");
    }
    opData.o_Obj = &obj;
    std::erase_if(m_DressedPieces, [](const OriginalPickupData& d) { return !d.o_Obj; });
    // A copy, because opData is emptied for the next piece while this one may still be on the
    // track.
    m_DressedPieces.push_back(opData);
}

void cTrackManager::RestoreJigsawPiece(cSpawnableObject& obj) {
    if (Lower(obj.gameObject().name()).find("jigsaw") == std::string::npos) return;
    engine::Log::Error("到达还原点");
    auto it = std::find_if(m_DressedPieces.begin(), m_DressedPieces.end(), [&](const OriginalPickupData& d) { return d.o_Obj == &obj; });
    if (it == m_DressedPieces.end()) {
        engine::Log::Error("The jigsaw piece " + obj.transform().Path() + " has no saved look");
        return;
    }
    // Copied out, since erasing the entry ends the life of what the iterator refers to.
    const OriginalPickupData saved = *it;
    m_DressedPieces.erase(it);
    obj.gameObject().setName(saved.o_Name);
    const std::vector<engine::MeshFilter*> filters = obj.GetComponentsInChildren<engine::MeshFilter>(true);
    // Last to first: filters sharing a parent leave it with the first one's saved placement.
    for (size_t i = std::min(filters.size(), saved.o_Meshs.size()); i-- > 0;) {
        engine::Transform& t = filters[i]->transform();
        filters[i]->sharedMesh = saved.o_Meshs[i];
        t.setLocalPosition(saved.o_LocalPositions[i]);
        t.setLocalEulerAngles(saved.o_LocalEulerAngles[i]);
        if (engine::Transform* parent = t.parent()) {
            parent->setLocalPosition(saved.o_ParentLocalPositions[i]);
            parent->setLocalEulerAngles(saved.o_ParentLocalEulerAngles[i]);
        }
    }
    const std::vector<engine::MeshRenderer*> renderers = obj.GetComponentsInChildren<engine::MeshRenderer>(true);
    for (size_t i = 0; i < renderers.size() && i < saved.o_Materials.size(); ++i) renderers[i]->setSharedMaterial(saved.o_Materials[i]);
}
