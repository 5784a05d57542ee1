// The benchmarks' main: runs them as benchmark_main does, then prints, for every pair of runs
// named ".../ours" and ".../mono", how many times faster ours is, and for every pair named
// ".../ours" and ".../curl", what share of curl's rate ours reaches.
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
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration)
                m_Seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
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
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
