// The fatal-error exit's test hook: the fuzz harness turns the exit into an
// exception; without the hook the exit is as it was.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_support/scratch.h"
#include "world/fatal_error.h"

namespace {

struct caughtExit {
    std::string message;
};

[[noreturn]] void throwingHook(const char* message) {
    throw caughtExit{message};
}

TEST(FatalExitHook, TheHookTakesTheMessageInPlaceOfReportAndExit) {
    testing_support::scratchFolder folder;
    const auto start = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    setFatalExitHook(throwingHook);
    std::string message;
    try {
        fatalErrorRef("Fatal: Can't get valid jockey stone. Ref: ", 7);
    } catch (const caughtExit& e) {
        message = e.message;
    }
    setFatalExitHook(nullptr);
    EXPECT_EQ(message, "LIB::FATAL ERROR: Fatal: Can't get valid jockey stone. Ref: ,  7\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "crashRep.txt"));
    std::filesystem::current_path(start);

    // Cleared again, the exit reports and ends the process.
    const auto child =
        testing_support::runInChild(folder.path(), [] { fatalError("after the hook"); });
    EXPECT_EQ(child.exitCode, fatalExitCode);
    EXPECT_EQ(child.output, "LIB::FATAL ERROR: after the hook\n");
    EXPECT_EQ(testing_support::readFile((folder.path() / "crashRep.txt").string()),
              "LIB::FATAL ERROR: after the hook\n");
}

}  // namespace
