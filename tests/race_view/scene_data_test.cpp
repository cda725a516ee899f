// The race scene's data: frame folders and strips, the three offset tables
// and their strict readers, and the loading steps.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "race_view_fixture.h"
#include "util/binary_image.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an output stream creates no directories. Binary mode
// keeps a byte of value 10 from growing into two on Windows, which would spoil the exact sizes
// these tests depend on. The stream is a temporary, so the file is closed and complete when the
// function returns.
void writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The values run 1, 2, 3 and so on, four bytes apiece, so the value at flat position k is k + 1
// and a test can work out from an entry's place what it must read. A count of 130 gives 520 bytes.
std::vector<std::uint8_t> numbered(int count) {
    imageWriter w;
    for (int i = 0; i < count; ++i) w.putI32(i + 1);
    return w.data();
}

}  // namespace

// The file counts cover an empty load, a small one, one where natural and alphabetical order
// differ, and one past the limit. With 12 files an alphabetical load would put 10.png second, and
// frame 2 would be 11 pixels wide instead of 3.
TEST_F(raceViewTest, FrameFoldersLoadInNaturalOrderUpToTwenty) {
    struct folderCase {
        int files;
        int frames;
    };
    for (folderCase c : {folderCase{0, 0}, folderCase{3, 3}, folderCase{12, 12}, folderCase{25, 20}}) {
        const std::string folder = "frames" + std::to_string(c.files);
        // Picture i is i + 1 pixels wide, so the load order shows in the widths.
        for (int i = 1; i <= c.files; ++i)
            writePicture(folder + "/" + std::to_string(i) + ".png", i + 1, 4,
                         std::vector<std::uint32_t>(static_cast<size_t>(4 * (i + 1)), 0xFFFFFFFF));
        frameAnimation a;
        // With no files the loop above writes nothing, so the load must still succeed, with a
        // frame count of 0 and no sprite.
        EXPECT_TRUE(a.loadFolder((folder + "\\*.png").c_str()));
        EXPECT_EQ(a.frameCount, c.frames);
        EXPECT_EQ(a.sprite != nullptr, c.frames > 0);
        // Frames count from 1. The true asks for the picture's own width, since a texture's real
        // width may be rounded up.
        for (int k = 1; k <= c.frames; ++k)
            EXPECT_EQ(engine->Texture_GetWidth(a.frames[k], true), k + 1) << "frame " << k;
    }
}

TEST_F(raceViewTest, AFailingFrameShowsNoTextureAndLoadingGoesOn) {
    writePicture("bad/1.png", 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
    testing_support::writeFile("bad/2.png", "not a picture");
    writePicture("bad/3.png", 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
    frameAnimation a;
    // The message goes to standard error, so it is captured around this one load; the second load
    // below runs with the capture already ended.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(a.loadFolder("bad\\*.png"));
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("No texture!"), std::string::npos) << shown;
    EXPECT_EQ(a.frameCount, 1);  // the loading of this folder stopped; the program goes on
    frameAnimation next;
    EXPECT_TRUE(next.loadFolder("gfx\\race\\horses\\0\\1\\1\\*.png"));
    EXPECT_EQ(next.frameCount, fixtureFrames[1]);
}

// Ten frames across 700 pixels are 70 wide, and frame k begins at (k - 1) * 70, so frame 10 starts
// at 630 and ends at the strip's right edge.
TEST_F(raceViewTest, StripFramesSelectTheirRectangle) {
    writePicture("strip.png", 700, 40, std::vector<std::uint32_t>(700 * 40, 0xFFFFFFFF));
    frameAnimation a;
    ASSERT_TRUE(a.loadStrip("strip.png", 10));
    EXPECT_EQ(a.frameWidth(), 70);
    a.setFrame(10);
    float x, y, w, h;
    a.sprite->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 630);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 70);
    EXPECT_EQ(h, 40);
}

TEST_F(raceViewTest, OffsetTablesAreReadFieldByFieldAtTheirExactSize) {
    // The nose table is 10 gaits by 13 frames, 130 values. The spot file holds label and overlay
    // tables of the same shape, two of each, with two values an entry: 2 * 2 * 130 * 2 = 1040.
    writeBytes("t/bo.dat", numbered(130));
    writeBytes("t/so.dat", numbered(1040));
    raceOffsetTables t;
    std::string error;
    ASSERT_TRUE(readNoseTable("t\\bo.dat", t, error)) << error;
    ASSERT_TRUE(readSpotTables("t\\so.dat", t, error)) << error;
    // Gaits count from 0 and frames from 1, so an entry's value is gait * 13 + frame; gait 9 with
    // frame 13 gives 130, the last one.
    EXPECT_EQ(t.noseAt(0, 1), 1);
    EXPECT_EQ(t.noseAt(2, 3), 2 * 13 + 3);
    EXPECT_EQ(t.noseAt(9, 13), 130);
    // Look-ups past frame 13 (or outside the gaits) give 0.
    EXPECT_EQ(t.noseAt(2, 14), 0);
    EXPECT_EQ(t.noseAt(10, 1), 0);
    EXPECT_EQ(t.labelAt(0, 0, 1, 0), 1);
    EXPECT_EQ(t.labelAt(0, 0, 1, 1), 2);
    // Table 1 skips 130 pairs, gait 2 skips 26 and frame 3 skips 2 more. That is 158 pairs of two
    // values, so the first value of the next pair is 317.
    EXPECT_EQ(t.labelAt(1, 2, 3, 0), 2 * (130 + 26 + 2) + 1);
    // The two label tables take 260 pairs, 520 values, so the overlays begin with value 521.
    EXPECT_EQ(t.overlayAt(0, 0, 1, 0), 2 * 260 + 1);
    EXPECT_EQ(t.labelAt(0, 5, 14, 0), 0);

    // offs.dat: x0, y0, x1, y1 per record, horses then jockeys.
    writeBytes("t/offs.dat", numbered(504));
    ASSERT_TRUE(readFrameOffsets("t\\offs.dat", theRaceScene, error)) << error;
    EXPECT_EQ(theRaceScene.horse(1, 1).x0, 1);
    EXPECT_EQ(theRaceScene.horse(1, 1).y0, 2);
    EXPECT_EQ(theRaceScene.horse(1, 1).x1, 3);
    EXPECT_EQ(theRaceScene.horse(1, 1).y1, 4);
    // Nine gaits for each of 4 coats make 36 records of four values, so the last horse value is
    // 144 and the first jockey value 145. Ten jockey groups add 90 records, which ends the file at
    // 126 * 4 = 504.
    EXPECT_EQ(theRaceScene.horse(4, 9).y1, 36 * 4);
    EXPECT_EQ(theRaceScene.jockey(1, 1).x0, 36 * 4 + 1);
    EXPECT_EQ(theRaceScene.jockey(10, 9).y1, 504);

    // A wrong size is refused and changes nothing.
    for (int bytes : {0, 519, 521, 4159}) {
        // The sizes sit one byte off the nose table's 520 and one short of the spot tables' 4160.
        // The filler of sevens matches no value read earlier, so a partly copied table would show
        // in the comparison of the whole struct.
        writeBytes("t/short.dat", std::vector<std::uint8_t>(static_cast<size_t>(bytes), 7));
        raceOffsetTables before = t;
        EXPECT_FALSE(readNoseTable("t\\short.dat", t, error));
        EXPECT_NE(error.find("t\\short.dat"), std::string::npos);
        EXPECT_FALSE(readSpotTables("t\\short.dat", t, error));
        EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0);
    }
    // The reader itself reports a missing file by returning false; ending the program is left to
    // the scene's loading, as the next test but one shows.
    EXPECT_FALSE(readNoseTable("t\\missing.dat", t, error));
}

TEST_F(raceViewTest, AnOverlayEntryOfZeroDropsTheOverlayForThatFrameOnly) {
    raceOffsetTables t;
    t.overlay[0][3][4][0] = 0;
    // The neighbouring entry is given a value so that a look-up shifted by one frame would return
    // 17 where 0 is expected.
    t.overlay[0][3][5][0] = 17;
    EXPECT_EQ(t.overlayAt(0, 3, 5, 0), 0);  // frame 5 is entry 4
    EXPECT_EQ(t.overlayAt(0, 3, 6, 0), 17);
}

TEST_F(raceViewTest, WrongSizedTablesEndTheProgram) {
    struct tableCase {
        const char* file;
        int bytes;
    };
    // Each size is wrong by one four-byte value: 516 for 520, 4164 for 4160 and 2012 for 2016.
    for (tableCase c : {tableCase{"data/bo.dat", 516}, tableCase{"data/so.dat", 4164},
                        tableCase{"gfx/race/offs.dat", 2012}}) {
        SCOPED_TRACE(c.file);
        const fs::path run = scratch.path() / ("run_" + fs::path(c.file).stem().string());
        fs::create_directories(run / "gfx/misc");
        fs::copy_file("gfx/misc/loadblob.png", run / "gfx/misc/loadblob.png");
        // The three tables are first written at their right sizes and then the one under test is
        // overwritten, so the other two cannot be the cause of the exit.
        writeBytes((run / "data/bo.dat").string(), numbered(130));
        writeBytes((run / "data/so.dat").string(), numbered(1040));
        writeBytes((run / "gfx/race/offs.dat").string(), numbered(504));
        writeBytes((run / c.file).string(), std::vector<std::uint8_t>(static_cast<size_t>(c.bytes), 1));
        // The load is expected to end its process, so it runs in a child with this folder as its
        // own, and the parent judges it by exit code and output.
        const testing_support::childResult r = testing_support::runInChild(run, [&] {
            raceScene scene;
            if (std::string(c.file) == "data/so.dat") {
                scene.loadRaceTextures();
            } else {
                // The bound of 100 is above the 90 steps a full load takes, so a wrong table that
                // was accepted would reach the print below instead of looping on.
                for (int i = 0; i < 100 && !scene.loadRaceFramesStep(); ++i) {
                }
            }
            std::printf("loaded\n");
        });
        EXPECT_EQ(r.exitCode, imageFatalExitCode);
        EXPECT_EQ(r.output.find("loaded"), std::string::npos);
    }
}

TEST_F(raceViewTest, NinetyLoadingStepsLoadEverySet) {
    raceScene scene;
    // The call that returns true ends the loop without being counted, so the count starts at 1: 89
    // unfinished steps and the last one make 90.
    int steps = 1;
    while (!scene.loadRaceFramesStep()) ++steps;
    EXPECT_EQ(steps, 90);
    for (int coat = 1; coat <= 4; ++coat)
        for (int gait = 1; gait <= 9; ++gait) EXPECT_EQ(scene.horse(coat, gait).frameCount, fixtureFrames[gait]);
    for (int group = 1; group <= 10; ++group)
        EXPECT_EQ(scene.jockey(group, 9).frameCount, fixtureFrames[9]);
    EXPECT_EQ(scene.horse(1, 1).y0, 25);
    int w = 0, h = 0;
    scene.measureStall(w, h);
    EXPECT_EQ(w, 248);
    EXPECT_LE(h, 125);
    scene.freeRaceTextures();
}
