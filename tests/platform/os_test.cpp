// User folder, folders, listings, deleting, the date and the error box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/os.h"
#include "test_support/scratch.h"

using testing_support::scratchFolder;
using testing_support::writeFile;

// Checks the platform helpers for folders, files, time and error messages against the real file
// system, clock and error stream. The file tests build what they need in a scratch folder and
// compare the helpers' answers with std::filesystem or with known contents. Paths are given with
// backslashes as well as slashes, and both must work. Environment variables steer the user folder
// and the error box, so they have to be set before the call under test.
TEST(userFolder, IsCreatedUnderTheDataFolder) {
    scratchFolder scratch;
    std::string data = scratch.file("xdg/deeper");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string folder = makeUserFolder();
    EXPECT_EQ(folder, data + "/velmora 3/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Again: the folder is already there.
    EXPECT_EQ(makeUserFolder(), folder);

    // A data folder that cannot hold folders falls back to the current one.
    writeFile(scratch.file("plain"), "x");
    // "plain" is a file, so no folder can be made beneath it.
    setenv("XDG_DATA_HOME", scratch.file("plain").c_str(), 1);
    EXPECT_EQ(makeUserFolder(), "./");
    // The variable belongs to the whole process; left set, it would point later tests into this
    // scratch folder.
    unsetenv("XDG_DATA_HOME");
}

TEST(folders, CreateAndDelete) {
    scratchFolder scratch;
    std::string windowsStyle = scratch.path().string() + "\\saves\\";
    EXPECT_TRUE(createFolder(windowsStyle.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.file("saves")));
    EXPECT_FALSE(createFolder(windowsStyle.c_str()));  // exists
    // Only the last level is created: "no" is missing, so "such" cannot be made.
    EXPECT_FALSE(createFolder((scratch.path().string() + "\\no\\such").c_str()));
    EXPECT_FALSE(createFolder(""));

    writeFile(scratch.file("saves/slot.sav"), "data");
    EXPECT_TRUE(deleteFile((windowsStyle + "slot.sav").c_str()));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("saves/slot.sav")));
    // The file is already gone, so a second delete reports failure.
    EXPECT_FALSE(deleteFile((windowsStyle + "slot.sav").c_str()));
    EXPECT_FALSE(deleteFile(windowsStyle.c_str()));  // a folder is not deleted
    EXPECT_TRUE(std::filesystem::is_directory(scratch.file("saves")));
}

TEST(folders, ListingComesInNameOrderWithSizes) {
    scratchFolder scratch;
    // A folder whose name fits the pattern, to show that matching the name is not enough.
    std::filesystem::create_directories(scratch.path() / "exports" / "sub.rac");
    writeFile(scratch.file("exports/b.rac"), "12345");
    writeFile(scratch.file("exports/a.rac"), "");
    writeFile(scratch.file("exports/C.rac"), "123");
    writeFile(scratch.file("exports/a.grac"), "1");
    writeFile(scratch.file("exports/notes.txt"), "1");
    std::string pattern = scratch.path().string() + "\\exports\\*.rac";
    std::vector<folderEntry> entries = listFolder(pattern.c_str());
    ASSERT_EQ(entries.size(), 3u);  // the folder "sub.rac" is not listed
    EXPECT_EQ(entries[0].name, "a.rac");
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[1].name, "b.rac");
    EXPECT_EQ(entries[1].size, 5u);
    // Order ignores case: by plain character codes "C.rac" would come before "a.rac".
    EXPECT_EQ(entries[2].name, "C.rac");
    EXPECT_EQ(entries[2].size, 3u);

    struct patternCase {
        const char* pattern;
        std::size_t count;
    };
    // Counted over the five files a.grac, a.rac, b.rac, C.rac and notes.txt: "a.*" finds the first
    // two, and "*.RAC" finds none because matching, unlike sorting, respects case.
    const patternCase cases[] = {{"*", 5},     {"?.rac", 3},     {"a.*", 2}, {"*.grac", 1},
                                 {"*.RAC", 0}, {"notes.txt", 1}, {"x*", 0}};
    for (const patternCase& c : cases) {
        std::string full = scratch.path().string() + "/exports/" + c.pattern;
        EXPECT_EQ(listFolder(full.c_str()).size(), c.count) << c.pattern;
    }
    // A missing folder gives an empty list, just like an empty pattern.
    EXPECT_TRUE(listFolder((scratch.path().string() + "/missing/*").c_str()).empty());
    EXPECT_TRUE(listFolder("").empty());
}

TEST(systemTime, IsTodayInUtc) {
    systemDateTime now = systemTimeUtc();
    std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // std::tm counts years from 1900 and months from 0.
    EXPECT_EQ(now.year, parts.tm_year + 1900);
    EXPECT_EQ(now.month, parts.tm_mon + 1);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LT(now.milliseconds, 1000);
}

TEST(errorBox, WithoutADisplayGoesToStandardError) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Capturing must begin before the box is shown, or its text would go to the real error stream.
    testing::internal::CaptureStderr();
    showErrorBox("Out of memory or no file! x.png", "ERROR!");
    std::string text = testing::internal::GetCapturedStderr();
    // Title and message are searched for separately, so their layout is left open.
    EXPECT_NE(text.find("ERROR!"), std::string::npos);
    EXPECT_NE(text.find("Out of memory or no file! x.png"), std::string::npos);
}
