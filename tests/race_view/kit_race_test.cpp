// A construction-kit race: its own music in place of the commentary, no
// jumping ahead while it plays, its result never processed (its horses
// written back when the kit asks), and back to the kit's form card after.
#include <cstdint>
#include <fstream>
#include <vector>

#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_view_fixture.h"

namespace {

class kitRace : public raceViewTest {
  protected:
    void runUntil(const std::function<bool()>& pred, int limit = 200000) {
        frameDrawing = false;
        runFrames(limit, [&](int) { return pred(); });
    }
    void press(int k) {
        runFrames(2, [&](int n) {
            if (n == 0) key(k);
            return n == 1;
        });
    }
    // Whether the frame on the screen shows the Tab hint (its white edge).
    bool tabHintShown() {
        frameDrawing = true;
        runFrames(1, [](int) { return true; });
        frameDrawing = false;
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = readTargetPixels(engine, 0, &w, &h);
        return px[static_cast<std::size_t>((h - 12) * w + 120)] == 0xFFFFFFFFu;
    }
    char paths[31][260] = {};
};

}  // namespace

TEST_F(kitRace, PlaysItsOwnMusicInPlaceOfTheCommentaryAndIsNotProcessed) {
    std::ofstream(scratch.file("race.wav")) << "RIFF";
    for (bool writeBack : {false, true}) {
        SCOPED_TRACE(writeBack ? "write-back on" : "write-back off");
        standInRaceGame& g = makeRace(17, 6, 8, standInCourse::flat);
        sound = recordingRaceSound{};
        raceViewWiring.kitRaceMode = true;
        raceViewWiring.kitMusicPath = ".\\race.wav";
        raceViewWiring.kitWriteBack = writeBack;
        for (int r = 1; r <= 6; ++r) std::snprintf(paths[r], sizeof paths[r], "h%i.hrs", r);
        raceViewWiring.kitHorsePaths = paths;
        ASSERT_TRUE(watchRace());
        ASSERT_EQ(sound.namedLoads, std::vector<std::string>{".\\race.wav"});
        EXPECT_TRUE(theRaceView.kitMusic);
        runUntil([] { return theRaceView.started; });
        EXPECT_EQ(sound.namedPlays, 1);
        // No jumping ahead while the music plays, nor a hint that offers it.
        runUntil([] { return theViewRunState.currentSection == 9; });
        EXPECT_FALSE(tabHintShown());
        press(HGEK_TAB);
        EXPECT_LE(theViewRunState.currentSection, 10);
        EXPECT_EQ(g.resyncCount, 0);
        runUntil([] { return theRaceView.resultShown; });
        ASSERT_TRUE(theRaceView.resultShown);
        EXPECT_TRUE(sound.clips.empty());  // the commentary is silent
        EXPECT_GE(sound.namedFrees, 1);
        EXPECT_EQ(g.processCount, 0);
        if (writeBack) {
            ASSERT_EQ(g.writtenBack.size(), 6u);
            EXPECT_EQ(g.writtenBack[0], "h1.hrs");
            EXPECT_EQ(g.writtenBack[5], "h6.hrs");
            EXPECT_EQ(theRaceView.kitHorsesWritten, 6);
        } else {
            EXPECT_TRUE(g.writtenBack.empty());
        }
        // Space leaves for the kit's form card of the race.
        press(HGEK_SPACE);
        EXPECT_FALSE(theRaceView.frameLoopActive);
        EXPECT_EQ(theRaceView.leaveTo, 33);
        EXPECT_EQ(currentScreen, 33);
        EXPECT_EQ(gameSetupBlock.params.browseFlag, 1);
        EXPECT_EQ(g.processCount, 0);
    }
}

TEST_F(kitRace, MusicThatIsNotThereIsForgottenAndTheCommentarySpeaks) {
    standInRaceGame& g = makeRace(18, 6, 6, standInCourse::flat);
    raceViewWiring.kitMusicPath = ".\\missing.wav";
    ASSERT_TRUE(watchRace());
    EXPECT_TRUE(raceViewWiring.kitMusicPath.empty());
    EXPECT_TRUE(sound.namedLoads.empty());
    EXPECT_FALSE(theRaceView.kitMusic);
    runUntil([] { return theViewRunState.currentSection == 9; });
    EXPECT_TRUE(tabHintShown());
    runUntil([] { return theRaceView.resultShown; });
    EXPECT_FALSE(sound.clips.empty());
    EXPECT_EQ(sound.namedPlays, 0);
    EXPECT_EQ(g.processCount, 1);  // not a kit race: processed as any other
}
