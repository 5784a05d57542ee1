// The Double Day jigsaw pieces on the shipped content: the activity window, the distance between
// pieces, the kinds of pickup dressed, and every piece getting its own look back before its pool
// takes it.
#include <gtest/gtest.h>

#include "activities/TessarDoubleDayData.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "publisher/common/TessarSingleton.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/LogCapture.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using T = eObjectTypes;

namespace {

class Jigsaw : public TrackObjectsFixture {
protected:
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
        PlaceRacers(500);  // the look-ahead reaches 660
        Open(false);
    }
    void TearDown() override {
        Open(false);
        TrackObjectsFixture::TearDown();
    }
    // The activity runs from the day before the fixed clock's date to the day after (or has no
    // data).
    static void Open(bool open) {
        auto& data = TessarSingleton<TessarDoubleDayData>::Instance();
        data.StartTime = open ? *engine::DateTime::FromParts(2024, 3, 9, 0, 0, 0) : engine::DateTime();
        data.EndTime = open ? *engine::DateTime::FromParts(2024, 3, 11, 0, 0, 0) : engine::DateTime();
    }
    // One set of the library placed at the cursor: the objects it made.
    static std::vector<cSpawnableObject*> PlaceSet(const char* name) {
        const size_t before = Track().m_ActiveFurnitureObjects.size();
        Track().m_LastSetEndNode = {0, 0, 600};
        Track().SpawnFurniture(Track().m_SetData.FindSetByName(name), -1);
        std::vector<cSpawnableObject*> made;
        for (size_t i = before; i < Track().m_ActiveFurnitureObjects.size(); ++i) made.push_back(Track().m_ActiveFurnitureObjects[i].get());
        return made;
    }
    static std::vector<cSpawnableObject*> Pieces() {
        std::vector<cSpawnableObject*> pieces;
        for (const auto& obj : Track().m_ActiveFurnitureObjects)
            if (obj->gameObject().name() == "Jigsaw") pieces.push_back(obj.get());
        return pieces;
    }
};

}  // namespace

TEST_F(Jigsaw, OutsideTheActivityNoPickupIsDressed) {
    PlaceSet("EASY_BARRELS");
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(cTrackManager::eachDiatance, 600);
}

TEST_F(Jigsaw, DuringTheActivityOnePickupBecomesAPieceAndTheNextIsFarAway) {
    Open(true);
    testing_support::LogCapture log;
    const std::vector<cSpawnableObject*> made = PlaceSet("EASY_BARRELS");
    const std::vector<cSpawnableObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    cSpawnableObject& piece = *pieces[0];
    // Coins and barrels come first in the set and stay what they are: the first fruit is dressed.
    EXPECT_EQ(piece.m_Type, T::PICKUP_FRUIT_BANANA_01);
    EXPECT_EQ(cTrackManager::eachDiatance, 1260);
    EXPECT_EQ(log.Count("到达生成点"), 1);
    const std::string kind = "ABCD"[static_cast<int>(Track().jigsawType) - 1] + std::string();
    auto& filter = *piece.GetComponentInChildren<engine::MeshFilter>();
    EXPECT_EQ(filter.sharedMesh->name(), "Tessar/FBX/Jigsaw_" + kind);
    EXPECT_EQ(filter.transform().localPosition(), (engine::Vector3{0, 1.5f, 0}));
    EXPECT_EQ(piece.GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial(), engine::Material::Load("Tessar/FBX/Materials/Jigsaw_A"));
    // Not again until the look-ahead reaches 1260.
    PlaceSet("EASY_BARRELS");
    EXPECT_EQ(Pieces().size(), 1u);
    // The track is cleared with the piece still out: it goes back to its pool undressed.
    Track().ClearTrack();
    EXPECT_EQ(piece.gameObject().name(), "PICKUP_FRUIT_BANANA_01");
    EXPECT_EQ(filter.sharedMesh->name(), "Meshes/PICKUP_FRUIT_BANANA_01");
    EXPECT_EQ(filter.transform().localPosition(), engine::Vector3());
    EXPECT_EQ(piece.GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial(), nullptr);
    EXPECT_EQ(log.Count("到达还原点"), 1);
    EXPECT_EQ(cTrackManager::eachDiatance, 600);
    (void)made;
}

TEST_F(Jigsaw, TwoPiecesOutAtOnceEachGetTheirOwnLookBack) {
    Open(true);
    PlaceSet("EASY_BARRELS");
    cTrackManager::eachDiatance = 0;  // the next pickups are pieces too
    PlaceSet("EASY_BARRELS");
    const std::vector<cSpawnableObject*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 2u);
    std::vector<T> kinds;
    for (cSpawnableObject* piece : pieces) kinds.push_back(piece->m_Type);
    // Passed and despawned one by one, the normal way.
    PlaceRacers(2000);
    for (int frame = 0; frame < 100; ++frame) {
        Track().GhostFurnitureStep(2000);
        Track().DespawnFurnitureStep();
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->gameObject().name(), ObjectTypes::Name(kinds[i]));
        EXPECT_EQ(pieces[i]->GetComponentInChildren<engine::MeshFilter>(true)->sharedMesh->name(), "Meshes/" + std::string(ObjectTypes::Name(kinds[i])));
    }
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
}
