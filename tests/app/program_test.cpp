// The real program: started headless from a copy beside its run folder, it
// loads, calibrates and waits on the title; a termination signal ends it
// with code 0, writing bd.i.
#include "app_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

TEST(program, StartsHeadlessAndEndsCleanlyOnATerminationSignal) {
    testing_support::scratchFolder scratch;
    const fs::path root = scratch.path() / "velmora3";
    fs::create_directories(root / "app");
    for (const char* folder : {"data", "fonts", "gfx", "sfx"})
        fs::create_directory_symlink(appRunFolder() / folder, root / folder);
    const fs::path program = root / "app" / "velmora3";
    fs::copy_file(VELMORA_PROGRAM, program);
    const fs::path user = scratch.path() / "xdg";
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "XDG_DATA_HOME=" + user.string(), "HOME=" + user.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Started from another folder: it finds its run folder by its own place.
    const fs::path previous = fs::current_path();
    fs::current_path(scratch.path());
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    fs::current_path(previous);
    // Loading takes 90 frames and the calibration three seconds or more.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended by itself";
    ASSERT_EQ(kill(child, SIGTERM), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testing_support::readFile((user / "velmora 3" / "saves" / "bd.i").string()),
              std::string(1, '\x01'));
}
