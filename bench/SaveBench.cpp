// The save format beside the runtime's own serialiser, and what a save costs the frame.
//
// PlayerRecord/*: one non-default player record (the one the mono peer of the tests writes, a
// player well into the game, read in by our reader so that both sides hold the same values),
// serialised and deserialised by our writer and reader ("ours") and by mono's binary formatter
// ("mono", timed inside mono by tests/peers/nrbf/SaveRecords.cs over 2000 calls). BenchMain.cpp
// prints the ratios at the end.
//
// SaveGame/*: a full save of the game scene's records. "frame" is what SaveGame costs the frame
// with the background writer; "written-through" waits for the disk as a save without it does.
// LoadSaveGame: the start-up load of every record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/objects/World.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "tests/support/MonoPeer.h"

namespace {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using Player = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr int kMonoCalls = 2000;

// The record, its stream, and mono's times for it; `whyNot` when the peer is not there.
struct Peer {
    std::string whyNot;
    Player record;
    std::vector<std::uint8_t> stream;  // the record by our writer (the same bytes as mono's)
    double monoWriteNs = 0, monoReadNs = 0;

    Peer() {
        testing_support::PeerRun run;
        run.Start("records");
        if (!run.exe) {
            whyNot = run.whyNot;
            return;
        }
        nrbf::SchemaRegistry registry;
        Player::RegisterNrbfClasses(registry);
        nrbf::ReadResult read = nrbf::NrbfReader(registry).Read(testing_support::ReadBytes(*run.folder / "player.net.bin"));
        std::string error;
        if (!read.ok() || !Player::FromNrbf(*read.root.AsObject(), record, error)) {
            whyNot = "the peer's player record does not read: " + read.error + error;
            run.Stop();
            return;
        }
        stream = nrbf::NrbfWriter().Write(nrbf::Value(record.ToNrbf())).bytes;
        const fs::path ours = *run.folder / "player.ours.bin";
        testing_support::WriteBytes(ours, stream);
        std::string out;
        if (testing_support::RunPeer(*run.exe, {"bench", ours.string(), std::to_string(kMonoCalls)}, out) != 0) {
            whyNot = "the peer's benchmark failed: " + out;
        } else {
            // "serialize_ns=<n> deserialize_ns=<n> bytes=<n>"
            std::istringstream fields(out);
            std::string field;
            while (fields >> field) {
                const auto eq = field.find('=');
                if (eq == std::string::npos) continue;
                const double value = std::atof(field.c_str() + eq + 1);
                if (field.compare(0, eq, "serialize_ns") == 0) monoWriteNs = value;
                if (field.compare(0, eq, "deserialize_ns") == 0) monoReadNs = value;
            }
            if (monoWriteNs <= 0 || monoReadNs <= 0) whyNot = "the peer's benchmark printed no times: " + out;
        }
        run.Stop();
    }
};

const Peer& ThePeer() {
    static const Peer peer;
    return peer;
}

void BM_PlayerRecordWriterOurs(benchmark::State& state) {
    const Peer& peer = ThePeer();
    if (!peer.whyNot.empty()) return state.SkipWithError(peer.whyNot.c_str());
    for (auto _ : state) {
        nrbf::WriteResult written = nrbf::NrbfWriter().Write(nrbf::Value(peer.record.ToNrbf()));
        benchmark::DoNotOptimize(written.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(peer.stream.size());
}
BENCHMARK(BM_PlayerRecordWriterOurs)->Name("PlayerRecord/Writer/ours")->Unit(benchmark::kMicrosecond);

void BM_PlayerRecordReaderOurs(benchmark::State& state) {
    const Peer& peer = ThePeer();
    if (!peer.whyNot.empty()) return state.SkipWithError(peer.whyNot.c_str());
    nrbf::SchemaRegistry registry;
    Player::RegisterNrbfClasses(registry);
    const nrbf::NrbfReader reader(registry);
    for (auto _ : state) {
        nrbf::ReadResult read = reader.Read(peer.stream);
        Player record;
        std::string error;
        benchmark::DoNotOptimize(Player::FromNrbf(*read.root.AsObject(), record, error));
    }
}
BENCHMARK(BM_PlayerRecordReaderOurs)->Name("PlayerRecord/Reader/ours")->Unit(benchmark::kMicrosecond);

void MonoTime(benchmark::State& state, double Peer::*time) {
    const Peer& peer = ThePeer();
    if (!peer.whyNot.empty()) return state.SkipWithError(peer.whyNot.c_str());
    for (auto _ : state) state.SetIterationTime(peer.*time * 1e-9);
    state.counters["calls_timed_in_mono"] = kMonoCalls;
}
void BM_PlayerRecordWriterMono(benchmark::State& state) { MonoTime(state, &Peer::monoWriteNs); }
void BM_PlayerRecordReaderMono(benchmark::State& state) { MonoTime(state, &Peer::monoReadNs); }
BENCHMARK(BM_PlayerRecordWriterMono)->Name("PlayerRecord/Writer/mono")->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerRecordReaderMono)->Name("PlayerRecord/Reader/mono")->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// The game scene on a data folder of its own, its first frames run.
struct SaveScene {
    fs::path folder;
    Brakken::SaveData::cSaveDataManager* manager = nullptr;

    SaveScene() {
        engine::Log::SetEchoMinimum(engine::LogType::Error);
        std::string pattern = (fs::temp_directory_path() / "jetrace-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Application::SetDataPath(folder);
        engine::World& world = engine::World::Get();
        world.Reset();
        world.SetDeterministic(true, 1.0f / 60.0f);
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
        if (world.LoadScene("Main")) world.RunFrames(3);
        manager = Main::SaveDataManager.get();
    }
    ~SaveScene() {
        engine::World::Get().Reset();
        engine::Clock::UseSystem();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    double BytesOnDisk() const {
        double total = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder / "files", ec))
            if (entry.is_regular_file()) total += static_cast<double>(entry.file_size());
        return total;
    }
};

void SaveGame(benchmark::State& state, bool background) {
    SaveScene scene;
    if (!scene.manager) return state.SkipWithError("the game scene has no save data manager");
    scene.manager->m_WriteInBackground = background;
    Player* player = Main::SaveDataPlayer();
    for (auto _ : state) {
        player->m_Coins += 1;  // a record that changed, as after every change of progress
        scene.manager->SaveGame();
        state.PauseTiming();
        engine::World::Get().Tick();  // the next frames take up what the writer finished
        state.ResumeTiming();
    }
    scene.manager->Flush();
    state.counters["bytes_written"] = scene.BytesOnDisk();
    state.counters["failed"] = scene.manager->FailedSaves();
}
void BM_SaveGameFrame(benchmark::State& state) { SaveGame(state, true); }
void BM_SaveGameWrittenThrough(benchmark::State& state) { SaveGame(state, false); }
BENCHMARK(BM_SaveGameFrame)->Name("SaveGame/frame")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameWrittenThrough)->Name("SaveGame/written-through")->Unit(benchmark::kMillisecond);

void BM_LoadSaveGameAllRecords(benchmark::State& state) {
    SaveScene scene;
    if (!scene.manager) return state.SkipWithError("the game scene has no save data manager");
    scene.manager->SaveGame();
    scene.manager->Flush();
    for (auto _ : state) scene.manager->LoadSaveGame();
    state.counters["bytes_read"] = scene.BytesOnDisk();
}
BENCHMARK(BM_LoadSaveGameAllRecords)->Name("LoadSaveGame")->Unit(benchmark::kMicrosecond);

}  // namespace
