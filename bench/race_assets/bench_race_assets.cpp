// Makes the race's sound effects and commentary clips into a scratch folder,
// the jobs as the build splits them, on N cores at once (default 8), and
// checks the waypoint files; prints the wall time. The goal: under 40 s.
//   bench_race_assets [CORES]

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const int cores = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("bench_race_assets_" + std::to_string(getpid()));
    std::filesystem::create_directories(out / "c");
    std::vector<std::string> jobs;
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 17, 18, 19, 20, 21, 22})
        jobs.push_back(std::string(VELMORA_SOUND_MAKER) + " " + std::to_string(n) + " " +
                       (out / (std::to_string(n) + ".wav")).string());
    for (const char* group : {"1 30", "31 99", "100 160", "161 280", "281 350", "351 550"})
        jobs.push_back(std::string(VELMORA_COMMENTARY) + " speak " + VELMORA_LINES + " " +
                       (out / "c").string() + " " + group);
    jobs.push_back(std::string(VELMORA_COURSES) + " --check " + VELMORA_DATA + " > /dev/null");
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < cores; ++i)
        workers.emplace_back([&] {
            for (std::size_t j; (j = next++) < jobs.size();)
                if (std::system(jobs[j].c_str()) != 0) ++failed;
        });
    for (auto& w : workers) w.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(out);
    std::printf("race data and sounds: %zu jobs on %d cores in %.1f s (goal: under 40 s)%s\n",
                jobs.size(), cores, seconds, failed ? ", SOME FAILED" : "");
    return failed ? 1 : 0;
}
