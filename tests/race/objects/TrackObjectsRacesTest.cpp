// Twenty races in a row on the shipped content, with the racer's contacts played on the objects
// the human passes (hits, glows, rides): no pool grows and every effect goes back.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "race/objects/cPinballBumper.h"
#include "race/objects/cSlalomGate.h"
#include "race/track/cSpawnableObject.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;

namespace {

class Races : public TrackObjectsFixture {
protected:
    std::set<const cSpawnableObject*> m_Touched;

    // What the human's contacts do to the objects it reaches: every other object is hit, a gate
    // glows until passed, a bumper takes the racer for a ride.
    void Contacts() {
        for (const auto& entry : Track().m_ActiveFurnitureObjects) {
            cSpawnableObject* obj = entry.get();
            const float z = obj->transform().localPosition().z;
            if (z > m_Z + 15 || z < m_Z || !m_Touched.insert(obj).second) continue;
            if (cSlalomGate* gate = obj->GetComponent<cSlalomGate>()) gate->ShowGlow();
            else if (!obj->m_PinballBumpers.empty() && !Racer(0).m_bOnPinballBumper) {
                Racer(0).m_bOnPinballBumper = true;
                obj->m_PinballBumpers[0]->AttachPlayer(&Racer(0));
            } else if (m_Touched.size() % 2) obj->PlayAllCollisionEffects();
        }
        for (const auto& entry : Track().m_GhostFurnitureObjects)
            if (cSlalomGate* gate = entry->GetComponent<cSlalomGate>()) gate->HideGlow();
    }
};

}  // namespace

TEST_F(Races, TwentyRacesLeaveEveryPoolAsItWasAndEveryEffectBack) {
    BuildObjects([](Record& r) { r.SetNumberOfRaceSuccess(12); });
    std::map<std::string, int> sizes;
    for (const auto& pool : Pools().m_IslandObjectPools) sizes[pool->m_PrefabPath] = static_cast<int>(pool->m_List.size());
    int hits = 0;
    for (int race = 0; race < 20; ++race) {
        Player().SetTrackDifficulty(race % 6);
        SetHumanAbility(race % 2 ? Enums::eJetskiAbilities::MELON_LOVER : Enums::eJetskiAbilities::NONE);
        m_Touched.clear();
        StartRace();
        // Every third race is quit half way.
        Drive((race % 3 == 2 ? 0.5f : 1.0f) * static_cast<float>(Race().m_nTrackLength + 40) / 30, [&] { Contacts(); });
        hits += static_cast<int>(m_Touched.size());
        Track().StopGeneratingTrack();
        Track().ClearTrack();
        ASSERT_EQ(LentObjects(), (std::map<std::string, int>{})) << "after race " << race;
        ASSERT_EQ(EffectsOut(), 0) << "after race " << race;
    }
    EXPECT_GT(hits, 500);
    for (const auto& pool : Pools().m_IslandObjectPools) {
        EXPECT_EQ(static_cast<int>(pool->m_List.size()), sizes[pool->m_PrefabPath]) << pool->m_PrefabPath;
        EXPECT_EQ(pool->ParkedCount(), pool->m_nPoolCount) << pool->m_PrefabPath;
    }
}
