#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

namespace
{
// Google Benchmark 1.8 replaced a run's error_occurred with the kind of skip.
template <typename Run>
bool skippedWithError (const Run& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped == decltype (run.skipped)::SkippedWithError;
    else
        return run.error_occurred;
}

// Notes whether any benchmark was skipped with an error (a bundle that would not load, say), so that the
// run fails instead of passing without having measured it.
class ErrorNotingReporter final : public benchmark::ConsoleReporter
{
public:
    ErrorNotingReporter() : ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            anyError = anyError || skippedWithError (run);

        ConsoleReporter::ReportRuns (runs);
    }

    bool anyError = false;
};
}

// The processor and hosted plug-ins start timers when they are built, so JUCE's message manager must be up
// while benchmarks run.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return reporter.anyError ? 1 : 0;
}
