// What each kind of race opens, the bottom strip kept in the screen canvas
// (and painted again after the graphics were lost), and the runners'
// animations at a new game.
#include <algorithm>
#include <set>

#include "platform/key_codes.h"
#include "race_view_fixture.h"

namespace {

class sceneFiles : public raceViewTest {
  protected:
    // A race of the kind watched from the countdown to its result panel, on
    // a scene that starts with nothing but its frames and fixed pictures.
    void watchWhole(standInCourse kind, bool gallop) {
        theRaceScene.freeRaceTextures();
        standInRaceGame& g = makeRace(23, 8, 5, kind);
        g.gallop = gallop;
        sound = recordingRaceSound{};
        ASSERT_TRUE(watchRace());
        recordDraws(engine, true);
        // Every tenth frame drawn: each picture of the race is on screen for longer.
        runFrames(200000, [](int n) {
            frameDrawing = n % 10 == 0;
            return theRaceView.resultShown;
        });
        ASSERT_TRUE(theRaceView.resultShown);
        drawnTextures.clear();
        for (const recordedDraw& d : recordedDraws(engine))
            if (d.what == recordedDraw::quad) drawnTextures.insert(d.quadDrawn.tex);
        recordDraws(engine, false);
    }
    // The picture was drawn in the race (pictures are loaded once, drawn as needed).
    bool opened(const char* file) {
        return theRaceScene.hasImage(file) &&
               drawnTextures.count(theRaceScene.image(file).texture()) != 0;
    }
    std::set<hTexture> drawnTextures;
    bool played(int effect) const {
        for (const auto& e : sound.effects)
            if (e[0] == effect) return true;
        return false;
    }
};

int paintsOnRestore = 0;
bool restoreRaceBackground() {
    ++paintsOnRestore;
    repaintRaceBackground();
    return true;
}

}  // namespace

TEST_F(sceneFiles, EachKindOfRaceOpensItsOwnPicturesAndSounds) {
    struct kindCase {
        const char* what;
        standInCourse kind;
        bool gallop;
    };
    const kindCase cases[] = {{"flat", standInCourse::flat, false},
                              {"hurdles", standInCourse::hurdles, false},
                              {"fences", standInCourse::fences, false},
                              {"gallop", standInCourse::flat, true}};
    for (const kindCase& c : cases) {
        SCOPED_TRACE(c.what);
        watchWhole(c.kind, c.gallop);
        const bool jumpsRace = c.kind != standInCourse::flat;
        // The stalls: gates on the flat, blank ones on the gallops; a jumps
        // start lies beyond the screen's edge, where no stall is drawn.
        EXPECT_EQ(opened(".\\gfx\\race\\gate.png"), !jumpsRace && !c.gallop);
        EXPECT_EQ(opened(".\\gfx\\race\\blank.png"), c.gallop);
        // The gallops' own turf and rail; a racecourse's otherwise.
        EXPECT_EQ(opened(".\\gfx\\race\\rail1.png"), !c.gallop);
        EXPECT_EQ(opened(".\\gfx\\race\\blankrail1.png"), c.gallop);
        bool gallopTurf = false, courseTurf = false;
        for (const char* band : {"1", "2", "3", "4"}) {
            gallopTurf = gallopTurf || opened((std::string(".\\gfx\\race\\turf") + band + "_g.png").c_str());
            courseTurf = courseTurf || opened((std::string(".\\gfx\\race\\turf") + band + ".png").c_str());
        }
        EXPECT_EQ(gallopTurf, c.gallop);
        EXPECT_EQ(courseTurf, !c.gallop);
        // The fence strip over jumps only; the minimap, its blob and signs
        // away from the gallops; the replay sign never in a live race.
        EXPECT_EQ(theRaceScene.fenceStrip.frameCount > 0, jumpsRace);
        EXPECT_EQ(opened(".\\gfx\\race\\tracks1\\7.png"), !c.gallop);
        EXPECT_EQ(opened(".\\gfx\\race\\blob.png"), !c.gallop);
        EXPECT_FALSE(opened(".\\gfx\\race\\replay.png"));
        EXPECT_TRUE(opened(".\\gfx\\race\\turf_flat.png"));
        // The start bell on the flat racecourses; the crowd away from the
        // gallops; the running sound always.
        EXPECT_EQ(played(17), !jumpsRace && !c.gallop);
        EXPECT_EQ(played(11), !c.gallop);
        EXPECT_TRUE(played(9));
        freeRaceView();
    }
}

TEST_F(sceneFiles, TheBottomStripIsPaintedOnceAndAgainAfterAGraphicsReset) {
    makeRace(24, 10, 5, standInCourse::fences);
    ASSERT_TRUE(watchRace());
    EXPECT_TRUE(theRaceView.backgroundDirty);
    frameDrawing = true;
    runFrames(30, [](int) { return false; });
    EXPECT_TRUE(theRaceView.backgroundOnCanvas);
    EXPECT_EQ(theRaceView.backgroundPaints, 1);
    capture("race_strip_on_canvas");
    // The canvas holds the strip: the screen shows its pixels there.
    int w = 0, h = 0;
    const std::vector<std::uint32_t> canvasPixels =
        readTargetPixels(engine, canvas->target(), &w, &h);
    const std::vector<std::uint32_t> screenPixels = readTargetPixels(engine, 0, &w, &h);
    ASSERT_EQ(canvasPixels.size(), screenPixels.size());
    const int y = h - 3, x = 3;
    EXPECT_EQ(canvasPixels[static_cast<std::size_t>(y * w + x)],
              screenPixels[static_cast<std::size_t>(y * w + x)]);

    paintsOnRestore = 0;
    engine->System_SetStateFunc(HGE_GFXRESTOREFUNC, restoreRaceBackground);
    injectGraphicsReset(engine, false);
    runFrames(3, [](int) { return false; });
    EXPECT_EQ(paintsOnRestore, 1);
    EXPECT_EQ(theRaceView.backgroundPaints, 2);
    // Away from a race a reset paints nothing.
    frameDrawing = false;
    runFrames(200000, [](int) { return theRaceView.resultShown; });
    runFrames(3, [&](int n) {
        if (n == 0) key(HGEK_SPACE);
        return !theRaceView.frameLoopActive;
    });
    ASSERT_FALSE(theRaceView.frameLoopActive);
    const int paints = theRaceView.backgroundPaints;
    repaintRaceBackground();
    EXPECT_FALSE(theRaceView.backgroundDirty);
    EXPECT_EQ(theRaceView.backgroundPaints, paints);
    engine->System_SetStateFunc(HGE_GFXRESTOREFUNC, nullptr);
}

TEST(runnerAnimations, ANewGameStandsEveryRunnerStill) {
    for (int r = 1; r < runnerSlots; ++r) {
        frameAnimation& a = theRaceScene.runnerAnim[r];
        a.x = 300 + r;
        a.y = 40;
        a.setGaitFrame(5, 7);
        a.frameDuration = 40;
    }
    linkRunnerAnimations();
    for (int r = 1; r < runnerSlots; ++r) {
        const frameAnimation& a = theRaceScene.runnerAnim[r];
        EXPECT_EQ(a.gaitSet, 1) << r;
        EXPECT_EQ(a.frame, 1) << r;
        EXPECT_EQ(a.frameDuration, 99999) << r;
        EXPECT_EQ(a.x, 0) << r;
    }
}

TEST_F(sceneFiles, FreeingTheViewLetsGoOfTheRacesOwnPictures) {
    // A feature race at a meeting with banners: label, banners, stands,
    // silks and the minimap are all loaded.
    standInRaceGame& g = makeRace(25, 12, 5, standInCourse::flat, 0, 9);
    g.race.showcaseNumber = 3;
    g.race.showcaseName = "Fixture Cup";
    g.race.featureMeeting = true;
    ASSERT_TRUE(watchRace());
    runFrames(200000, [](int n) {
        frameDrawing = n % 5 == 0;
        return theRaceView.resultShown;
    });
    int loaded = 0;
    for (const std::string& file : raceOwnImages()) loaded += theRaceScene.hasImage(file.c_str());
    EXPECT_GT(loaded, 5);
    freeRaceView();
    for (const std::string& file : raceOwnImages())
        EXPECT_FALSE(theRaceScene.hasImage(file.c_str())) << file;
    EXPECT_EQ(theRaceScene.fenceStrip.frameCount, 0);
    EXPECT_FALSE(theRaceView.backgroundOnCanvas);
    for (int effect : {9, 10, 11})
        EXPECT_NE(std::find(sound.stopped.begin(), sound.stopped.end(), effect), sound.stopped.end())
            << effect;
}
