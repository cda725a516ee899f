/*
 * Checks drawing mainly by recording what the manager sends to the engine inside a scene and
 * comparing corners, colours and counts, without looking at pixels. The help page, the wobble and
 * the canvas need whole screens instead, so those tests run frames and then ask the manager or
 * read the canvas back. The distortion mesh is also tested by itself, first for its nodes and then
 * for the quads it renders. In the recorded quads, corner 0 is top left, 2 is bottom right and 3
 * is bottom left.
 */
#include <cmath>

#include "gui/scene_tracker.h"
#include "gui_core_fixture.h"
#include "test_support/placeholder_pictures.h"

namespace {

class drawingTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        startManager();
    }
    // The quads drawn by body inside a scene on the screen.
    std::vector<recordedDraw> drawn(const std::function<void()>& body) {
        // The scene must be open before the body draws, and recording covers only the body, so
        // nothing else enters the result.
        theSceneTracker.begin(0, false);
        recordDraws(engine, true);
        body();
        std::vector<recordedDraw> result = recordedDraws(engine);
        recordDraws(engine, false);
        // The body may have ended the scene itself, as the busy box does, so it is closed only if
        // still open.
        theSceneTracker.endIfBegun();
        return result;
    }
};

TEST_F(drawingTest, theProgressBarSpansTheScreenLessTwentyAtEachEnd) {
    struct row {
        int percent;
        float right;
    };
    // The full bar is 1004 - 20 = 984 wide, so 50 percent ends at 20 + 492 = 512. Percentages
    // above 100 or below 0 are held to the ends.
    for (const row& r : {row{100, 1004}, row{200, 1004}, row{50, 512}, row{0, 20}, row{-5, 20}}) {
        const auto d = drawn([&] { gui->drawProgressBar(r.percent); });
        ASSERT_EQ(d.size(), 1u) << r.percent;
        EXPECT_EQ(d[0].quadDrawn.v[0].x, 20);
        EXPECT_EQ(d[0].quadDrawn.v[0].y, 748);
        EXPECT_EQ(d[0].quadDrawn.v[2].x, r.right) << r.percent;
        EXPECT_EQ(d[0].quadDrawn.v[2].y, 758);  // the bar image is 10 high
        EXPECT_EQ(d[0].target, 0u);
    }
}

TEST_F(drawingTest, gaugesAtNoneAndFull) {
    // The fill images are 12 wide.
    const auto empty = drawn([&] { gui->drawGauge(100, 100, 200, 0, 1); });
    ASSERT_EQ(empty.size(), 2u);
    // The back reaches one pixel beyond the gauge on each side: 100 - 1 = 99 on the left, 100 + 12
    // + 1 = 113 on the right and 100 + 200 + 1 = 301 at the bottom.
    const engineQuad& back = empty[0].quadDrawn;
    EXPECT_EQ(back.v[0].x, 99);
    EXPECT_EQ(back.v[0].y, 99);
    EXPECT_EQ(back.v[2].x, 113);
    EXPECT_EQ(back.v[2].y, 301);
    EXPECT_EQ(back.v[0].col >> 24, 50u);
    // An empty gauge still sends its fill quad, with no height, so the count stays two.
    EXPECT_EQ(empty[1].quadDrawn.v[0].y, empty[1].quadDrawn.v[2].y);  // no fill
    const auto full = drawn([&] { gui->drawGauge(100, 100, 200, 100, 2); });
    ASSERT_EQ(full.size(), 2u);
    // The full fill is 200 high but sits one pixel above the gauge's own y, from 99 to 299, and
    // starts one pixel in from its x.
    EXPECT_EQ(full[1].quadDrawn.v[0].x, 101);
    EXPECT_EQ(full[1].quadDrawn.v[0].y, 99);
    EXPECT_EQ(full[1].quadDrawn.v[2].x, 112);
    EXPECT_EQ(full[1].quadDrawn.v[2].y, 299);
}

TEST_F(drawingTest, rectanglesAndLines) {
    const auto filled = drawn([&] { gui->drawRect(10, 20, 30, 40, 0x80FF0000, 1); });
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].quadDrawn.blend, 6);
    EXPECT_EQ(filled[0].quadDrawn.tex, 0u);
    // The third and fourth arguments are a width and a height, so the far corner is (10 + 30, 20 +
    // 40).
    EXPECT_EQ(filled[0].quadDrawn.v[2].x, 40);
    EXPECT_EQ(filled[0].quadDrawn.v[2].y, 60);
    EXPECT_EQ(filled[0].quadDrawn.v[3].col, 0x80FF0000u);
    const auto outline = drawn([&] { gui->drawRect(10, 20, 30, 40, 0xFFFFFFFF, 0); });
    ASSERT_EQ(outline.size(), 4u);
    for (const recordedDraw& d : outline) EXPECT_EQ(d.what, recordedDraw::line);
    EXPECT_EQ(outline[3].y1, 60);  // the bottom last
    // Mode 1 fills and mode 0 outlines; mode 2 draws nothing.
    EXPECT_TRUE(drawn([&] { gui->drawRect(10, 20, 30, 40, 0xFFFFFFFF, 2); }).empty());
    const auto line = drawn([&] { drawLine(1, 2, 3, 4, 0xFF00FF00); });
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].x2, 3);
}

TEST_F(drawingTest, theBatteryIconOnlyBelowTenPercent) {
    struct row {
        int status;
        bool shown;
    };
    // Negative statuses count as no reading and show nothing. 9 and 10 test both sides of the
    // limit, and 0 must still show.
    for (const row& r : {row{-2, false}, row{-1, false}, row{10, false}, row{80, false},
                         row{9, true}, row{0, true}}) {
        setTestPowerStatus(engine, r.status);
        const auto d = drawn([&] { gui->showBattery(); });
        bool icon = false;
        // The icon may be any of the recorded quads, so all are searched for one whose top left is
        // (987, 753).
        for (const recordedDraw& q : d)
            icon = icon || (q.quadDrawn.v[0].x == 1024 - 37 && q.quadDrawn.v[0].y == 768 - 15);
        EXPECT_EQ(icon, r.shown) << r.status;
        EXPECT_EQ(d.empty(), !r.shown) << r.status;
    }
}

TEST_F(drawingTest, theBusyBoxEndsTheScene) {
    const auto d = drawn([&] { gui->showPleaseWait("Starting a new game"); });
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d[0].quadDrawn.v[0].x, 1024 / 2 - 150);
    EXPECT_EQ(d[0].quadDrawn.v[0].y, 768 / 2 - 60);
    // A caller that wants to draw after the busy box must begin a new scene.
    EXPECT_NE(theSceneTracker.state(), sceneTracker::inScene);
}

TEST_F(drawingTest, theHelpPageBodyStartsBelowItsPictureOrAt35) {
    std::filesystem::create_directories(run.path() / "data/2/h");
    testing_support::writeFile(file("data/2/h/13.txt"), "Training\r\nHow training works.\r\n");
    testing_support::writeFile(file("data/2/h/14.txt"), "Diary\nThe diary.\n");
    testing_support::writePlaceholderPicture(run.path() / "data/2/h/14.bmp", 200, 90, 0xFF8080C0);
    gameSetupBlock.schedule = 2;
    showScreen(13, {});
    bool shown = false;
    runFrames(4, [&](int f) {
        // The flag is set again on each frame from 2 on, so the page is open when frame 3 reads
        // the body's top.
        if (f >= 2) helpPageShown = true;
        if (f == 3) shown = gui->helpBodyTop() == 35;
    });
    EXPECT_TRUE(shown);
    // The flag outlives the screen, so it is cleared before the next one is built, and again at
    // the end for later tests.
    helpPageShown = false;
    showScreen(14, {});
    runFrames(4, [&](int f) {
        if (f >= 2) helpPageShown = true;
    });
    // The picture is 90 high and the body starts 15 lower than that, at 105.
    EXPECT_EQ(gui->helpBodyTop(), 105);
    // No page for this screen: nothing shows.
    currentScreen = 15;
    helpPageShown = true;
    gui->clearScreen();
    EXPECT_FALSE(gui->showHelpPage());
    helpPageShown = false;
}

TEST_F(drawingTest, wobbleNodesAtAKnownPhase) {
    showScreen(4, [this] { ASSERT_TRUE(gui->startWobble()); });
    runFrames(10);
    const hgeDistortionMesh* mesh = gui->wobble();
    ASSERT_NE(mesh, nullptr);
    // The nodes are compared with this phase, so no frame may run between reading it and the
    // checks.
    const double t = wobblePhase();
    EXPECT_GT(t, 0.0);
    // Eight nodes a side make seven cells across the 1024 by 768 screen.
    const float cell = 1024.0f / 7.0f, rowCell = 768.0f / 7.0f;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // The outer columns stay at rest. The integer division gives columns 2 and 3 one phase
            // and 4 and 5 another, and each node moves by the same amount, at most 5, in x and y.
            const float d = (c >= 1 && c <= 6)
                                ? static_cast<float>(std::cos(std::floor(c / 2) + 5 * t) * 5)
                                : 0.0f;
            EXPECT_NEAR(mesh->nodeX(c, r), c * cell + d, 1e-3) << c << "," << r;
            EXPECT_NEAR(mesh->nodeY(c, r), r * rowCell + d, 1e-3) << c << "," << r;
            EXPECT_EQ(mesh->nodeColour(c, r), 0xFF000000u);
        }
    // A backdrop ends the wobble.
    gui->setBackdrop("nobuttons.bmp", false);
    EXPECT_EQ(gui->wobble(), nullptr);
    theSceneTracker.endIfBegun();
}

TEST_F(drawingTest, aRecreatedCanvasIsBlackAndABackdropNeedsAName) {
    showScreen(13, {});
    runFrames(2);
    EXPECT_FALSE(gui->setBackdrop(nullptr, false));
    gui->startWobble();
    // The wobble has just been started, so the null below shows that recreating the canvas drops
    // it.
    gui->recreateCanvas();
    EXPECT_EQ(gui->wobble(), nullptr);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels =
        readTargetPixels(engine, gui->canvas()->target(), &w, &h);
    ASSERT_EQ(w, 1024);
    // Pixels are stored row by row, so this is the one at x 500, y 400.
    EXPECT_EQ(pixels[static_cast<std::size_t>(400) * 1024 + 500], 0xFF000000u);
}

TEST(distortionMesh, nodeRelativeDisplacementAndItsQuads) {
    // Without an engine the mesh still keeps its nodes.
    hgeDistortionMesh mesh(3, 2);
    // Three columns and two rows over 200 by 100 put node (1, 1) at rest at (100, 100), so the
    // shift gives 105 and 97.
    mesh.SetTextureRect(0, 0, 200, 100);
    mesh.Clear(0xFF102030, 0.5f);
    mesh.SetDisplacement(1, 1, 5, -3, HGEDISP_NODE);
    EXPECT_FLOAT_EQ(mesh.nodeX(1, 1), 105);
    EXPECT_FLOAT_EQ(mesh.nodeY(1, 1), 97);
    mesh.SetDisplacement(1, 1, 5, -3, HGEDISP_NODE);  // from rest, not cumulative
    EXPECT_FLOAT_EQ(mesh.nodeX(1, 1), 105);
    mesh.SetColor(2, 0, 0xFFFFFFFF);
    EXPECT_EQ(mesh.nodeColour(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mesh.nodeColour(0, 0), 0xFF102030u);
    mesh.SetDisplacement(9, 9, 1, 1, HGEDISP_NODE);  // outside: ignored
    // Reading a node outside the mesh gives 0.
    EXPECT_EQ(mesh.nodeX(9, 9), 0);
}

TEST_F(drawingTest, theMeshDrawsColumnsLessOneByRowsLessOneQuads) {
    hgeDistortionMesh mesh(4, 3);
    mesh.SetTexture(gui->canvas()->texture());
    mesh.SetTextureRect(0, 0, 300, 200);
    mesh.Clear(0xFF000000, 0.5f);
    mesh.SetDisplacement(1, 1, 10, 0, HGEDISP_NODE);
    const auto d = drawn([&] { mesh.Render(5, 7); });
    // Four columns and three rows of nodes enclose 3 * 2 = 6 cells.
    ASSERT_EQ(d.size(), 6u);
    // The second quad of the first row has the moved node as its bottom left.
    EXPECT_FLOAT_EQ(d[1].quadDrawn.v[3].x, 5 + 100 + 10);
    EXPECT_FLOAT_EQ(d[1].quadDrawn.v[3].y, 7 + 100);
    // The first quad's bottom right is the same moved node, so neighbouring quads stay joined.
    EXPECT_FLOAT_EQ(d[0].quadDrawn.v[2].x, 5 + 100 + 10);
}

}  // namespace
