// The settings files and the user folder: bd.i, genset.idx, the folder
// tree, a slot's files, and a missing interface text file.
#include "app_fixture.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "app/screens.h"
#include "gui/screen_setup.h"
#include "util/file_bytes.h"
#include "writer_harness.h"

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Writes settings files into the test's own user folder, calls the program's readers and writers,
// and checks both the files and the globals they fill, displayMode and gameSetupBlock. A test sets
// the global to a known value before each read, so a refused file shows as no change. Messages are
// caught from stderr around the call that may print them. The last tests need more than one
// process or a failing disk and go through child processes and the writer harness.
class settingsTest : public appTest {
  protected:
    void SetUp() override {
        appTest::SetUp();
        makeUserFolders();
        // The block is global and outlives a test, so it is emptied before the defaults go in.
        gameSetupBlock = gameSetup();
        setGameSetupDefaults(gameSetupBlock);
    }
    std::string saves(const std::string& name) const { return userFile("saves/" + name); }
};

}  // namespace

TEST_F(settingsTest, MakesTheUserFolderTree) {
    EXPECT_EQ(userFolder, (scratch.path() / "velmora 3").string() + "/");
    // Of the numbered import and fbr folders the first and the tenth are looked for.
    for (const char* folder :
         {"exports/horses", "exports/gameraces", "exports/leagueraces", "imports/breedingimports/1",
          "imports/breedingimports/10", "saves/fbr/1", "saves/fbr/10", "c", "data/1/edited names",
          "data/2/edited names", "data/3/edited names"})
        EXPECT_TRUE(fs::is_directory(userFile(folder))) << folder;
}

TEST_F(settingsTest, DisplayModeFromBdI) {
    struct bdCase {
        std::string bytes;
        int expected;
    };
    // One byte is taken as it is, even 7; an empty file or one of two bytes ends at 1. The zero
    // bytes need the counted constructor, because a plain literal would stop at the zero and give
    // an empty string.
    const bdCase cases[] = {
        {std::string(1, '\0'), 0}, {"\x01", 1}, {"\x07", 7}, {"", 1}, {std::string(2, '\0'), 1}};
    for (const bdCase& c : cases) {
        writeFile(saves("bd.i"), c.bytes);
        // Set back for each case, or the mode of the case before could pass for this one's.
        displayMode = 1;
        testing::internal::CaptureStderr();
        readDisplayMode();
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(displayMode, c.expected) << c.bytes.size() << " bytes";
        // Only a file that is too long is reported; an empty one is passed over quietly.
        EXPECT_EQ(!message.empty(), c.bytes.size() > 1) << message;
    }
    // A missing file is no error either: the mode stays.
    fs::remove(saves("bd.i"));
    displayMode = 1;
    readDisplayMode();
    EXPECT_EQ(displayMode, 1);
}

TEST_F(settingsTest, BdIIsWrittenThroughATemporaryFileAndReadBack) {
    displayMode = 0;
    ASSERT_TRUE(writeDisplayMode());
    EXPECT_EQ(readFile(saves("bd.i")), std::string(1, '\0'));
    EXPECT_FALSE(fs::exists(saves("bd.i.tmp")));
    // Set to the other mode first, so the 0 below can only come from the file.
    displayMode = 1;
    readDisplayMode();
    EXPECT_EQ(displayMode, 0);
    // A write that cannot finish leaves the old file and says so.
    fs::create_directory(saves("bd.i.tmp"));
    // The folder now has the temporary file's name, so that file cannot be opened. Mode 1 differs
    // from the stored 0, which shows that the old byte survived.
    displayMode = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeDisplayMode());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bd.i"), std::string::npos);
    EXPECT_EQ(readFile(saves("bd.i")), std::string(1, '\0'));
}

TEST_F(settingsTest, AGoodGensetRestoresTheSetUpWithoutAGameLength) {
    // Starts from valid defaults, so the image passes the reader's checks, and then changes the
    // fields the test looks at.
    gameSetup chosen;
    setGameSetupDefaults(chosen);
    chosen.schedule = 3;
    chosen.jumpsRacing = 0;
    chosen.playerCount = 4;
    chosen.playerNames[2] = "Brenna";
    chosen.playerColours[2] = 9;
    chosen.gameLength = 112;
    chosen.difficulty = 3;
    chosen.decimalOdds = 1;
    chosen.soundOff = 1;
    chosen.tipsOff = 1;
    const std::vector<std::uint8_t> image = encodeGameSetup(chosen);
    ASSERT_EQ(image.size(), gameSetupImageSize);
    ASSERT_TRUE(writeFileReplacing(saves("genset.idx"), image));
    readGameSetup(true);
    EXPECT_EQ(gameSetupBlock.schedule, 3);
    EXPECT_EQ(gameSetupBlock.playerCount, 4);
    EXPECT_EQ(gameSetupBlock.playerNames[2], "Brenna");
    EXPECT_EQ(gameSetupBlock.playerColours[2], 9);
    EXPECT_EQ(gameSetupBlock.difficulty, 3);
    EXPECT_EQ(gameSetupBlock.decimalOdds, 1);
    // The length was saved as 112 but is not taken back from the file.
    EXPECT_EQ(gameSetupBlock.gameLength, 0);
    EXPECT_EQ(gameSetupBlock.soundOff, 1);
    // The new-game defaults read it again with the sound and tips options cleared.
    setNewGameDefaults();
    // Still 3, where the plain defaults give 1, so the file was read again.
    EXPECT_EQ(gameSetupBlock.schedule, 3);
    EXPECT_EQ(gameSetupBlock.soundOff, 0);
    EXPECT_EQ(gameSetupBlock.tipsOff, 0);
}

TEST_F(settingsTest, ABadGensetIsRefusedWholeAndNamed) {
    gameSetup chosen;
    setGameSetupDefaults(chosen);
    chosen.schedule = 2;
    const std::vector<std::uint8_t> good = encodeGameSetup(chosen);
    struct badCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<badCase> cases;
    // Each case spoils the good image in one place. The first two are one byte off the exact size.
    cases.push_back({"too short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"too long", longer});
    std::vector<std::uint8_t> players = good;
    // One more than the six players a game can have.
    players[0x20] = 7;
    cases.push_back({"7 players", players});
    std::vector<std::uint8_t> colour = good;
    // One past the last colour, 10.
    colour[0xba] = 11;
    cases.push_back({"colour 11", colour});
    std::vector<std::uint8_t> name = good;
    // Fills 21 bytes with letters, leaving no zero to end the name.
    std::memset(&name[0x3c], 'x', 21);
    cases.push_back({"unended name", name});
    for (const badCase& c : cases) {
        ASSERT_TRUE(writeFileReplacing(saves("genset.idx"), c.bytes));
        gameSetupBlock = gameSetup();
        setGameSetupDefaults(gameSetupBlock);
        // The encoded image lets the whole block be compared at once, so a field taken before the
        // fault was found would show. The file's schedule 2 against the default 1 is such a field.
        const std::vector<std::uint8_t> before = encodeGameSetup(gameSetupBlock);
        testing::internal::CaptureStderr();
        readGameSetup(true);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(encodeGameSetup(gameSetupBlock), before) << c.what;
        EXPECT_EQ(gameSetupBlock.schedule, 1) << c.what;
        EXPECT_NE(message.find("genset.idx"), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(settingsTest, DeletingASlotRemovesThatSlotsFilesOnly) {
    const char* slot3[] = {"3.sav", "ext3.sav", "ln3.idx", "o3.idx", "fbr/3/a.r", "fbr/3/b.r"};
    // Near misses: o13.idx also ends in 3.idx, keep.txt lies in slot 3's own folder without being
    // a .r file, and genset.idx belongs to no slot.
    const char* others[] = {"2.sav",     "ext2.sav",       "o13.idx",
                            "fbr/2/a.r", "fbr/3/keep.txt", "genset.idx"};
    for (const char* f : slot3) writeFile(saves(f), "x");
    for (const char* f : others) writeFile(saves(f), "x");
    deleteSlotFiles(3);
    for (const char* f : slot3) EXPECT_FALSE(fs::exists(saves(f))) << f;
    for (const char* f : others) EXPECT_TRUE(fs::exists(saves(f))) << f;
    deleteSlotFiles(3);  // nothing left to delete is fine
}

TEST_F(settingsTest, AMissingInterfaceTextFileEndsTheProgramNamingIt) {
    const fs::path run = scratch.path() / "run_without_texts";
    // A run folder of links to the real one, except for data, which gets tips.gui and nothing
    // else.
    mergeLinks(appRunFolder() / "gfx", run / "gfx");
    mergeLinks(appRunFolder() / "fonts", run / "fonts");
    mergeLinks(appRunFolder() / "sfx", run / "sfx");
    fs::create_directories(run / "data");
    writeFile((run / "data" / "tips.gui").string(), "tip\r\n");
    // Run in a child because startUp is expected to end its process, which would end the tests
    // too.
    const testing_support::childResult result = testing_support::runInChild(run, [] {
        // Sends stderr to stdout, so the message is found in the child's output.
        dup2(1, 2);
        startUp();
    });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("gui_trans.gui"), std::string::npos) << result.output;
}

// bd.i is rewritten whole: killed at random moments while it writes both
// modes in turn, or on a full disk, it holds one mode and nothing beside it.
TEST_F(settingsTest, BdIKilledOrOnAFullDiskHoldsOneWholeMode) {
    file_safety::writerUnderTest w;
    w.file = saves("bd.i");
    // The number is both the mode written and the index of the contents expected for it, so the
    // two must stay in step.
    w.write = [](int n) {
        displayMode = static_cast<std::uint8_t>(n);
        return writeDisplayMode();
    };
    w.contents[0] = {0};
    w.contents[1] = {1};
    // A whole file must exist before the first kill, or a writer stopped early could leave none.
    ASSERT_TRUE(w.write(0));
    // The harness answers with a text, and an empty one means it found nothing wrong.
    EXPECT_EQ(file_safety::killWhileWriting(w, 200, 2026), "");
    // Keeps the expected write errors out of the test log; the capture has to be ended by fetching
    // it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(file_safety::writeOnFullDisk(w), "");
    testing::internal::GetCapturedStderr();
}
