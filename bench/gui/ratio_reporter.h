#pragma once
// A console reporter that also keeps each benchmark's real time per
// iteration (seconds), so a program can print the ratio of two.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class ratioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};
