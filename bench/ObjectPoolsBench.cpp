// The object pools over 200 seeded races of the game scene (support/SeededRaces.h), seed 1 to
// 200, each seed's kind in turn: a veteran's normal race, the two competitive tutorial races
// (where the player leaves the tutorial's opponents far behind, so the most coins are out at
// once), and the veteran's giant, small, super-speed, marathon and hardcore races. After every
// race, back at the title, each pool holds the objects it made up front and lends none.
// Reported as counters: the races, the coin pool's size, the most coins out at once, the races
// after which a pool had grown or still lent objects (target: 0), and the race seconds simulated
// per wall second. Lines on standard error name the most coins out per kind and any race that
// left a pool off its size.
#include <benchmark/benchmark.h>

#include "SeededRaceScene.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/Main.h"
#include "race/track/cObjectPool.h"
#include "race/track/cObjectPooling.h"
#include "tests/support/SeededRaces.h"

namespace {

using Enums::eFTUETypes;
using Enums::eRaceTypes;

constexpr std::array<testing_support::sRaceKind, 8> kKinds = {{
    {},
    {eFTUETypes::COMPETITIVE_RACING_01, eRaceTypes::NORMAL},
    {eFTUETypes::COMPETITIVE_RACING_02, eRaceTypes::NORMAL},
    {eFTUETypes::COUNT, eRaceTypes::GIANT},
    {eFTUETypes::COUNT, eRaceTypes::SMALL},
    {eFTUETypes::COUNT, eRaceTypes::SUPER_SPEED},
    {eFTUETypes::COUNT, eRaceTypes::MARATHON_MODE},
    {eFTUETypes::COUNT, eRaceTypes::HARDCORE_MODE},
}};

const char* KindName(const testing_support::sRaceKind& kind) {
    if (kind.tutorialRace == eFTUETypes::COMPETITIVE_RACING_01) return "first competitive tutorial race";
    if (kind.tutorialRace == eFTUETypes::COMPETITIVE_RACING_02) return "second competitive tutorial race";
    switch (kind.raceType) {
        case eRaceTypes::GIANT: return "giant race";
        case eRaceTypes::SMALL: return "small race";
        case eRaceTypes::SUPER_SPEED: return "super-speed race";
        case eRaceTypes::MARATHON_MODE: return "marathon";
        case eRaceTypes::HARDCORE_MODE: return "hardcore race";
        default: return "normal race";
    }
}

void BM_ObjectPoolsAfterRaces(benchmark::State& state) {
    SeededRaceScene scene(state);
    if (!scene.ready) return;
    // Looked up afresh each time: the pools are rebuilt when the island changes.
    auto coins = [] {
        const cObjectPooling* pooling = Main::ObjectPooling.get();
        return pooling ? pooling->GetPool(eObjectTypes::PICKUP_GOLD_COIN_01, false) : nullptr;
    };
    if (!coins()) {
        state.SkipWithError("the game scene has no coin pool");
        return;
    }

    const int races = static_cast<int>(state.range(0));
    std::array<int, kKinds.size()> mostCoins{};
    int racesOff = 0;
    double raceSeconds = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= races; ++seed) {
            const size_t kind = static_cast<size_t>(seed) % kKinds.size();
            int& most = mostCoins[kind];
            const testing_support::sSeededRace race = testing_support::SeededRaces::Run(
                seed, kKinds[kind], [&] {
                    if (const cObjectPool* pool = coins()) most = std::max(most, pool->LentCount());
                });
            raceSeconds += race.finishTime[0];
            const cObjectPooling* pooling = Main::ObjectPooling.get();
            if (!pooling) break;
            bool off = false;
            for (const auto& pool : pooling->m_IslandObjectPools) {
                if (pool->ParkedCount() == pool->m_nPoolCount && pool->LentCount() == 0) continue;
                off = true;
                std::fprintf(stderr, "seed %d (%s): %s holds %d of its %d objects, %d lent\n", seed, KindName(kKinds[kind]),
                             pool->m_PrefabPath.c_str(), pool->ParkedCount(), pool->m_nPoolCount, pool->LentCount());
            }
            racesOff += off;
        }
    }
    for (size_t k = 0; k < kKinds.size(); ++k)
        std::fprintf(stderr, "%s: at most %d coins out at once\n", KindName(kKinds[k]), mostCoins[k]);
    state.counters["races"] = races;
    state.counters["coin_pool"] = coins() ? coins()->m_nPoolCount : 0;
    state.counters["most_coins_out"] = *std::max_element(mostCoins.begin(), mostCoins.end());
    state.counters["races_leaving_a_pool_off"] = racesOff;
    state.counters["race_s_per_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectPoolsAfterRaces)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
