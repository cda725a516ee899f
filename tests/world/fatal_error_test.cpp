/*
 * Checks how the program ends on a fatal error and what it leaves behind. A fatal call prints one
 * line, writes the same text to crashRep.txt and exits with fatalExitCode, so it runs in a child
 * process whose output, exit code and folder are then examined. The null exception report differs:
 * it prints nothing, returns, and the process carries on.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "test_support/scratch.h"
#include "world/fatal_error.h"
#include "world/game_lifecycle.h"

using testing_support::readFile;
using testing_support::runInChild;
using testing_support::scratchFolder;

namespace {
const std::string header = "LIB::FATAL ERROR: ";

struct fatalCase {
    const char* name;
    std::function<void()> call;
    std::string expected;
};
}  // namespace

TEST(FatalError, EachFormLeavesItsReportPrintsItAndFailsTheProcess) {
    // The reference and text forms put a comma and two blanks between their parts whatever these
    // hold, so loader and -3 become "loader,  -3", and a first part ending in a blank or an empty
    // second part gets the same separator.
    const fatalCase cases[] = {
        {"fatalError", [] { fatalError("day::addRace  To many races"); },
         header + "day::addRace  To many races\n"},
        {"fatalErrorRef", [] { fatalErrorRef("loader", -3); }, header + "loader,  -3\n"},
        {"fatalErrorRef with a trailing blank",
         [] { fatalErrorRef("Fatal: Can't get valid jockey lbs. Ref: ", 12); },
         header + "Fatal: Can't get valid jockey lbs. Ref: ,  12\n"},
        {"fatalErrorText", [] { fatalErrorText("Fatal: Can't open data file:", "x.dat"); },
         header + "Fatal: Can't open data file:,  x.dat\n"},
        {"fatalErrorText empty", [] { fatalErrorText("method", ""); }, header + "method,  \n"},
    };
    for (const fatalCase& c : cases) {
        // A new folder for each case keeps an earlier report from satisfying the check.
        scratchFolder folder;
        auto result = runInChild(folder.path(), c.call);
        EXPECT_EQ(result.exitCode, fatalExitCode) << c.name;
        EXPECT_EQ(result.output, c.expected) << c.name;
        EXPECT_EQ(readFile(folder.file("crashRep.txt")), c.expected) << c.name;
        // These calls hand over no data block, so no class report may appear.
        EXPECT_FALSE(std::filesystem::exists(folder.file("crashRep_class.txt"))) << c.name;
    }
}

TEST(FatalError, AFormatCharacterInTheTextIsPrintedAsItStands) {
    scratchFolder folder;
    auto result = runInChild(folder.path(), [] { fatalError("bad %s %n line"); });
    EXPECT_EQ(result.exitCode, fatalExitCode);
    EXPECT_EQ(result.output, header + "bad %s %n line\n");
}

TEST(FatalError, ALongTextIsCutButTheLineStillEnds) {
    scratchFolder folder;
    auto result = runInChild(folder.path(), [] { fatalError(std::string(900, 'x').c_str()); });
    // The whole line is held to 499 characters: 18 of the header, 480 of the 900 x and the line
    // end.
    EXPECT_EQ(result.output.size(), 499u);
    EXPECT_EQ(result.output.back(), '\n');
    EXPECT_EQ(result.output.substr(0, header.size()), header);
}

TEST(FatalError, DestroysTheRunningGameBeforeExiting) {
    scratchFolder folder;
    auto result = runInChild(folder.path(), [] {
        setDestroyGameHandler([] {
            // Writing to the same stream as the error line makes the order of the two visible.
            std::fputs("destroyed;", stdout);
            return 0;
        });
        fatalError("x");
    });
    EXPECT_EQ(result.output, "destroyed;" + header + "x\n");
}

TEST(FatalError, WithNoGameThereIsNothingToDestroy) {
    setDestroyGameHandler(nullptr);
    EXPECT_EQ(destroyGame(), 0);
}

TEST(FatalError, AReadOnlyFolderSkipsTheReportAndStillExits) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    scratchFolder folder;
    // Read and execute let the child enter the folder but not create a report in it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    auto result = runInChild(folder.path(), [] { fatalError("x"); });
    // Write permission comes back while the folder object still exists, as entries of a directory
    // cannot be removed without it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.exitCode, fatalExitCode);
}

TEST(CrashReport, NullExceptionReportHasNoLineEndAndReturns) {
    scratchFolder folder;
    auto result = runInChild(folder.path(), [] {
        reportNullException(7, "gFormBook::saveCard::pRaceDetails->pHorseRef[X]");
        std::fputs("carried on", stdout);
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "carried on");
    EXPECT_EQ(readFile(folder.file("crashRep.txt")),
              "ExceptionNULL( gFormBook::saveCard::pRaceDetails->pHorseRef[X] )ref:7");
}

TEST(CrashReport, ABlockGoesToTheClassReport) {
    scratchFolder folder;
    runInChild(folder.path(), [] {
        const unsigned char block[] = {1, 0, 2};
        writeCrashReport("text", block, sizeof block);
    });
    EXPECT_EQ(readFile(folder.file("crashRep.txt")), "text");
    // The length 3 is needed because the block holds a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(readFile(folder.file("crashRep_class.txt")), std::string("\x01\x00\x02", 3));
}
