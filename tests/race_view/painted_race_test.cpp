// Races of a real game watched on the art the program ships (the painted
// horses, riders and scenery of the build's run folder), as a player sees
// them: the field inside the track band, the leaders on screen.
#include <algorithm>
#include <string>
#include <filesystem>
#include <new>

#include "platform/key_codes.h"
#include "race_view/game_race_link.h"
#include "real_game_fixture.h"

namespace fs = std::filesystem;

namespace {

class paintedRace : public realGameRaceTest {
  protected:
    void SetUp() override {
        realGameRaceTest::SetUp();
        if (HasFatalFailure()) return;
        if (!fs::exists(fs::path(VELMORA_RUN_DIR) / "gfx" / "race" / "offs.dat"))
            GTEST_SKIP() << "the run folder's race art is not built";
        // The run folder's own art in place of the fixture's.
        for (const char* folder : {"gfx", "sfx", "data"}) {
            fs::remove_all(scratch.path() / folder);
            fs::create_directory_symlink(fs::path(VELMORA_RUN_DIR) / folder,
                                         scratch.path() / folder);
        }
        theRaceScene.~raceScene();
        new (&theRaceScene) raceScene();
        while (!theRaceScene.loadRaceFramesStep()) {
        }
        theRaceScene.loadRaceTextures();
    }
    void TearDown() override {
        realGameRaceTest::TearDown();
        theRaceScene.~raceScene();
        new (&theRaceScene) raceScene();
    }
};

}  // namespace

TEST_F(paintedRace, TheFieldRunsInTheTrackBandWithTheLeaderOnScreen) {
    for (int jumps : {0, 1}) {
        SCOPED_TRACE(jumps != 0 ? "jumps" : "flat");
        start(jumps, 5 + static_cast<unsigned>(jumps));
        gameRaceLink link(*g, table, 1, false);
        raceViewWiring.game = &link;
        for (int race = 1; race <= 2; ++race) {
            SCOPED_TRACE("race " + std::to_string(race));
            ASSERT_TRUE(g->prepareNextRace(table));
            ASSERT_TRUE(watchRace());
            const int S = theViewRunState.sectionCount;
            const int top = 130, bottom = 455;
            const std::string name =
                std::string("race_painted_") + (jumps != 0 ? "jumps" : "flat") + std::to_string(race);
            int checked = 0, lastShot = 0;
            std::string shot;
            frameDrawing = false;
            runFrames(400000, [&](int n) {
                if (!shot.empty()) capture(shot);
                shot.clear();
                const int s = theViewRunState.currentSection;
                frameDrawing = false;
                if (n == 60) {
                    frameDrawing = true;
                    shot = name + "_start";
                }
                if (!theRaceView.started || s < 2 || s > S) return theRaceView.resultShown;
                // The runners' feet inside the band, the field's middle in its
                // middle third, and the leader's nose on the screen.
                int low = 9999, high = -9999, count = 0;
                for (int r = 1; r <= theRaceView.race.runners; ++r) {
                    if (theViewRunState.fell[r] || theViewRunState.pulledUp[r] ||
                        theViewRunState.broughtDown[r])
                        continue;
                    const int feet = theRaceScene.runnerAnim[r].y + theRaceView.fieldShift +
                                     theRaceView.stallHeight;
                    EXPECT_GE(feet, top) << "runner " << r << " segment " << s;
                    EXPECT_LE(feet, bottom) << "runner " << r << " segment " << s;
                    low = std::min(low, feet);
                    high = std::max(high, feet);
                    ++count;
                }
                if (count > 0 && high - low < (bottom - top) / 3) {
                    const int middle = (low + high) / 2;
                    EXPECT_GT(middle, top + (bottom - top) / 3) << "segment " << s;
                    EXPECT_LT(middle, bottom - (bottom - top) / 3) << "segment " << s;
                }
                // The leader is the runner furthest along the track: the
                // positions panel sorts its order a swap a frame from the
                // start, so its top line may lag for the first frames.
                int lead = 0;
                for (int r = 1; r <= theRaceView.race.runners; ++r) {
                    if (theViewRunState.fell[r] || theViewRunState.pulledUp[r] ||
                        theViewRunState.broughtDown[r])
                        continue;
                    const int x = theRaceScene.noseX(r);
                    if (lead == 0 || (theRaceScene.direction == 0 ? x > theRaceScene.noseX(lead)
                                                                  : x < theRaceScene.noseX(lead)))
                        lead = r;
                }
                if (lead == 0) return theRaceView.resultShown || HasFailure();
                const int nose = theRaceScene.noseX(lead) + theRaceScene.camera.offset;
                EXPECT_GE(nose, 0) << "segment " << s;
                EXPECT_LE(nose, raceViewWiring.screenWidth) << "segment " << s;
                ++checked;
                if (race == 1 && s != lastShot && (s == S / 2 || s == S)) {
                    lastShot = s;
                    frameDrawing = true;
                    shot = name + (s == S ? "_finish" : "_mid");
                }
                return theRaceView.resultShown || HasFailure();
            });
            EXPECT_GT(checked, 100);
            ASSERT_TRUE(theRaceView.resultShown);
            if (race == 1) {
                frameDrawing = true;
                runFrames(1, [](int) { return true; });
                capture(name + "_result");
            }
            if (g->advanceRaceDay()) break;
        }
    }
}
