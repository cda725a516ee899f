// The painter draws the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support/scratch.h"

namespace fs = std::filesystem;

namespace {

// ASSERT_EQ ends only this helper, not the test that called it, so a failed run is reported here
// and the caller goes on. The quotes keep a path with spaces in one argument; the category goes in
// bare and must be a single word.
void paint(const std::string& category, const fs::path& out) {
    const std::string command = std::string("\"") + VELMORA_PAINTER + "\" " + category + " \"" + out.string() +
                                "\" \"" + testing_support::sourceDir().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(painterTest, TwoRunsWriteTheSameBytes) {
    testing_support::scratchFolder first, second;
    for (const char* category : {"cells", "people3", "backdrops"}) {
        paint(category, first.path());
        paint(category, second.path());
    }
    int compared = 0;
    for (const auto& item : fs::recursive_directory_iterator(first.path())) {
        if (!item.is_regular_file()) continue;
        const fs::path other = second.path() / fs::relative(item.path(), first.path());
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(testing_support::readFile(item.path().string()), testing_support::readFile(other.string()))
            << item.path();
        ++compared;
    }
    // Guards against a pass with nothing compared: with an empty first folder the loop above would
    // have found no difference.
    EXPECT_GT(compared, 500);
}

TEST(painterTest, AnUnknownCategoryFails) {
    testing_support::scratchFolder out;
    // Standard error is thrown away, so any complaint about the category stays out of the test
    // log.
    const std::string command = std::string("\"") + VELMORA_PAINTER + "\" no_such_category \"" + out.path().string() +
                                "\" . 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
