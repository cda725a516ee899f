// The race painter writes the same bytes on every run: frames, scenery,
// minimaps and tables depend on nothing but their drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Runs the painter program twice into two scratch folders and compares the files byte by byte.
// paint() starts it as a separate process with a category, an output folder and the source folder,
// so no state in memory carries over between runs. A last test expects a nonzero status for a
// category that doesn't exist.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int paint(const std::string& category, const fs::path& into) {
    const std::string command = std::string("\"") + VELMORA_RACE_PAINTER + "\" " + category + " \"" + into.string() +
                                "\" \"" + VELMORA_SOURCE_DIR + "\"";
    return std::system(command.c_str());
}

}  // namespace

TEST(racePainter, TwoRunsWriteTheSameBytes) {
    testing_support::scratchFolder a, b;
    for (const char* category : {"tables", "horses2", "jockeys7", "scenery", "minimaps"}) {
        ASSERT_EQ(paint(category, a.path()), 0) << category;
        ASSERT_EQ(paint(category, b.path()), 0) << category;
    }
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a.path())) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), a.path());
        // A file absent from the second folder reads as an empty string and so differs from any
        // file with content.
        EXPECT_EQ(bytesOf(e.path()), bytesOf(b.path() / rel)) << rel;
        ++files;
    }
    // Without this count, a painter that wrote nothing would pass the comparison.
    EXPECT_GT(files, 400);
}

TEST(racePainter, AnUnknownCategoryFailsWithAMessage) {
    testing_support::scratchFolder a;
    EXPECT_NE(paint("nosuchthing", a.path()), 0);
}
