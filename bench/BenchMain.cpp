// The benchmarks' main: runs them as benchmark_main does, then prints, for every pair of runs
// named ".../ours" and ".../mono", how many times faster ours is, for every pair named
// ".../ours" and ".../curl", what share of curl's rate ours reaches, and, when BM_WholeRace and
// BM_PlaySession both ran, the session's wall time against its budget (PlaySessionBench.cpp).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The console output as usual; the time per iteration of every run kept by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                m_Seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
                for (const auto& [name, counter] : run.counters) m_Counters[run.run_name.function_name][name] = counter.value;
            }
    }
    // 1.5 times the session's race frames at BM_WholeRace's cost per second of race, plus 2 us
    // for each frame outside races.
    void PrintSessionBudget() const {
        const auto race = m_Counters.find("BM_WholeRace");
        const auto session = m_Counters.find("BM_PlaySession");
        if (race == m_Counters.end() || session == m_Counters.end()) return;
        const auto value = [](const std::map<std::string, double>& counters, const char* name) {
            const auto it = counters.find(name);
            return it == counters.end() ? 0.0 : it->second;
        };
        const double raceSeconds = value(race->second, "race_s");
        if (raceSeconds <= 0) return;
        const double wallPerRaceSecond = value(race->second, "wall_ms") / 1000.0 / raceSeconds;
        const double inRaces = value(session->second, "race_frames") / 60.0 * wallPerRaceSecond;
        const double outside = value(session->second, "outside_frames") * 2e-6;
        const double budget = 1.5 * inRaces + outside;
        const double wall = value(session->second, "wall_s");
        std::printf("BM_PlaySession: %.3f s for %.0f races; budget %.3f s (1.5 x %.3f s of races at BM_WholeRace's "
                    "rate + %.3f s for %.0f frames outside races): %s\n",
                    wall, value(session->second, "races"), budget, inRaces, outside,
                    value(session->second, "outside_frames"), wall <= budget ? "within" : "over");
    }
    void PrintRatios() const {
        for (const auto& [name, ours] : m_Seconds) {
            const std::string suffix = "/ours";
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            if (ours <= 0) continue;
            if (auto mono = m_Seconds.find(base + "/mono"); mono != m_Seconds.end())
                std::printf("%s: ours %.1f us, mono %.1f us, ours is %.1fx faster\n", base.c_str(), ours * 1e6,
                            mono->second * 1e6, mono->second / ours);
            if (auto curl = m_Seconds.find(base + "/curl"); curl != m_Seconds.end())
                std::printf("%s: ours %.1f ms, curl %.1f ms, ours reaches %.0f%% of curl's rate\n", base.c_str(),
                            ours * 1e3, curl->second * 1e3, 100.0 * curl->second / ours);
        }
    }

private:
    std::map<std::string, double> m_Seconds;
    std::map<std::string, std::map<std::string, double>> m_Counters;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    reporter.PrintSessionBudget();
    benchmark::Shutdown();
    return 0;
}
