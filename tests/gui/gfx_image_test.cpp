/*
 * Writes small generated pictures as PNGs, draws them through gfxImage into render targets of the
 * headless engine and reads the pixels back to see where they landed. Drawing runs between begin
 * and end of theSceneTracker, which all the engine tests share, so several tests also check which
 * target it is left on. Errors that end the process are raised in a child process and judged by
 * its exit code and output. The last test needs no pictures: it steps a tracker of its own through
 * begin, end and resume.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "gui/gfx_image.h"
#include "gui/scene_tracker.h"
#include "gui_fixture.h"

using testing_support::runInChild;

namespace {

constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t white = 0xFFFFFFFF;

// A picture whose left half is red and right half blue.
std::vector<std::uint32_t> halves(int w, int h) {
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<std::uint32_t> argb(static_cast<size_t>(w) * h);
    // The split is w / 2 rounded down: at w = 100, columns 0..49 are red and 50..99 blue. An odd
    // width gives its middle column to blue.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) argb[static_cast<size_t>(y) * w + x] = x < w / 2 ? red : blue;
    return argb;
}

// Images made in a test are locals of its body, so they are destroyed before TearDown shuts the
// engine down.
class gfxImageTest : public guiEngineTest {
  protected:
    std::string picture(const char* name, int w, int h) {
        const std::string file = scratch.file(name);
        writePicture(file, w, h, halves(w, h));
        return file;
    }
    // Draws through the scene tracker into target.
    template <typename drawFn>
    void drawIn(hTarget target, const drawFn& body) {
        // Only the tracker opens this scene. A target from makeTarget has to exist before this
        // call, because makeTarget opens and closes a scene directly on the engine.
        theSceneTracker.begin(target, false);
        body();
        theSceneTracker.end();
    }
};

}  // namespace

TEST_F(gfxImageTest, ALoadedImageDrawsIntoATargetUnchanged) {
    const std::string file = picture("halves.png", 8, 4);
    auto image = gfxImage::fromFile(file.c_str());
    gfxImage loaded;
    ASSERT_TRUE(loaded.load(file.c_str(), 255));
    // fromFile keeps the sprite's first colour (white, multiplied); load
    // tints with grey 0 added. Both leave the picture as it is.
    EXPECT_EQ(image->sprite()->GetColor(), white);
    // Colour and mode belong together: mode 2 multiplies by the colour, mode 3 adds it. White
    // under mode 3 would wash the picture out, and black under mode 2 would turn it black.
    EXPECT_EQ(image->sprite()->GetBlendMode(), 2);
    EXPECT_EQ(loaded.sprite()->GetColor(), black);
    EXPECT_EQ(loaded.sprite()->GetBlendMode(), 3);

    hTarget target = makeTarget(32, 16, black);
    drawIn(target, [&] {
        image->draw(2, 3);
        loaded.draw(12, 8);
    });
    // At (2, 3) the 8 x 4 picture covers columns 2..9 and rows 3..6, so column 10 is the first one
    // left black. The second drawing, at (12, 8), ends at column 19 and row 11 in the same way.
    EXPECT_EQ(pixel(target, 2, 3), red);
    EXPECT_EQ(pixel(target, 9, 6), blue);
    EXPECT_EQ(pixel(target, 10, 3), black);
    EXPECT_EQ(pixel(target, 12, 8), red);
    EXPECT_EQ(pixel(target, 19, 11), blue);
    EXPECT_EQ(pixel(target, 20, 11), black);
    // makeTarget returns a bare handle that no object owns, so each test frees its own.
    engine->Target_Free(target);
}

TEST_F(gfxImageTest, AnImageInAPaddedTextureDrawsOnlyItsOwnSize) {
    const std::string file = scratch.file("white.png");
    writePicture(file, 100, 60, std::vector<std::uint32_t>(6000, white));
    auto image = gfxImage::fromFile(file.c_str());
    EXPECT_EQ(image->width(), 100);
    EXPECT_EQ(image->height(), 60);
    // With false the engine reports the allocated size, here 100 x 60 rounded up to powers of two,
    // and not the size of the picture.
    EXPECT_EQ(engine->Texture_GetWidth(image->texture(), false), 128);
    EXPECT_EQ(engine->Texture_GetHeight(image->texture(), false), 64);
    // A fresh sprite covers the whole padded texture.
    EXPECT_EQ(image->sprite()->GetWidth(), 128);
    EXPECT_EQ(image->sprite()->GetHeight(), 64);

    hTarget target = makeTarget(200, 100, black);
    drawIn(target, [&] { image->draw(5, 7); });
    // The right and bottom edges are exclusive: 5 + 100 = 105 and 7 + 60 = 67. Padding drawn in
    // any visible colour would widen the box.
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{5, 7, 105, 67}));
    int w = 0, h = 0, lit = 0;
    // The box shows only the outer edges. Counting the white pixels also proves that there are no
    // holes inside it.
    for (std::uint32_t p : pixels(target, &w, &h)) lit += p == white;
    EXPECT_EQ(lit, 100 * 60);
    // draw narrowed the sprite from 128 to the picture's 100 and left it that way, so a draw
    // changes the state that later calls find.
    EXPECT_EQ(image->sprite()->GetWidth(), 100);
    engine->Target_Free(target);
}

// The third argument decides whether the image can be drawn into: with false there is no render
// target and target() is 0. In both cases the width is the one asked for, though 300 and 30 are
// not powers of two.
TEST_F(gfxImageTest, ACreatedTargetKeepsTheSizeAskedFor) {
    auto surface = gfxImage::createTarget(300, 20, true);
    EXPECT_NE(surface->target(), 0u);
    EXPECT_EQ(surface->width(), 300);
    EXPECT_EQ(surface->height(), 20);
    auto blank = gfxImage::createTarget(30, 10, false);
    EXPECT_EQ(blank->target(), 0u);
    EXPECT_EQ(blank->width(), 30);
}

TEST_F(gfxImageTest, FlipXMovesTheHotspotSoTheMirroredPictureStaysAtX) {
    auto image = gfxImage::fromFile(picture("halves.png", 100, 60).c_str());
    image->flipX(true, false);
    float hx = -1, hy = -1;
    image->sprite()->GetHotSpot(&hx, &hy);
    // The texture is 128 wide and the picture 100. Mirroring brings the 28 columns of padding to
    // the front, so a hotspot of 28 shifts the picture back to x.
    EXPECT_EQ(hx, 28);
    EXPECT_EQ(hy, 0);

    hTarget target = makeTarget(200, 80, black);
    // drawRaw uses the sprite's rectangle as it stands, still the whole padded texture, so only
    // the hotspot can keep the picture at x = 10.
    drawIn(target, [&] { image->drawRaw(10, 5); });
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{10, 5, 110, 65}));
    EXPECT_EQ(pixel(target, 10, 20), blue);  // the right half now comes first
    EXPECT_EQ(pixel(target, 109, 20), red);
    engine->Target_Free(target);

    // With the second argument true the hotspot is 0, although the picture is still mirrored.
    image->flipX(true, true);
    image->sprite()->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0);
    // Mirroring as in the first call comes before switching the flip off, so the last call has a
    // moved hotspot to clear.
    image->flipX(true, false);
    image->flipX(false, false);
    image->sprite()->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0);
    // Both start as true, so a false can only have been written by GetFlip.
    bool fh = true, fv = true;
    image->sprite()->GetFlip(&fh, &fv);
    EXPECT_FALSE(fh);
}

TEST_F(gfxImageTest, DrawPartRestoresTheWholeTextureButDrawPartStretchedKeepsItsPart) {
    auto image = gfxImage::fromFile(picture("halves.png", 100, 60).c_str());
    float x, y, w, h;
    hTarget target = makeTarget(200, 100, black);
    // The last four numbers are the edges of the part, not a size: columns 10..29 and rows 10..19
    // land at (0, 0) as 20 x 10 pixels.
    drawIn(target, [&] { EXPECT_TRUE(image->drawPart(0, 0, 10, 10, 30, 20)); });
    image->sprite()->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<float>{x, y, w, h}), (std::vector<float>{0, 0, 128, 64}));
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 20, 10}));

    // Here the part's edges come first and the destination's edges last, so a 10 x 10 piece fills
    // columns 0..39 and rows 50..89.
    drawIn(target, [&] { image->drawPartStretched(60, 0, 70, 10, 0, 50, 40, 90); });
    image->sprite()->GetTextureRect(&x, &y, &w, &h);
    // GetTextureRect gives a position and a size, so the edges 60..70 read back as x 60 and width
    // 10. A later drawRaw would show only this part.
    EXPECT_EQ((std::vector<float>{x, y, w, h}), (std::vector<float>{60, 0, 10, 10}));
    // This is the last pixel inside the destination. It is blue because the part starts at column
    // 60, past the middle of the picture at 50.
    EXPECT_EQ(pixel(target, 39, 89), blue);
    engine->Target_Free(target);
}

TEST_F(gfxImageTest, DrawingIntoAnotherImageNeedsARenderTarget) {
    auto image = gfxImage::fromFile(picture("halves.png", 8, 4).c_str());
    auto plain = gfxImage::createTarget(16, 16, false);
    auto surface = gfxImage::createTarget(16, 16, true);
    surface->clearTarget(black);

    hTarget screenLike = makeTarget(16, 16, black);
    theSceneTracker.begin(screenLike, false);
    // The tracker's counts run on from earlier tests, so they are compared with the values taken
    // here and not with fixed numbers.
    const int begins = theSceneTracker.beginCount(), ends = theSceneTracker.endCount();
    // An image without a render target is refused before the tracker is touched: both counts stay
    // the same and the open scene goes on.
    EXPECT_FALSE(image->drawPart(0, 0, 0, 0, 8, 4, plain.get(), true));
    EXPECT_EQ(theSceneTracker.beginCount(), begins);
    EXPECT_EQ(theSceneTracker.endCount(), ends);
    EXPECT_EQ(theSceneTracker.state(), sceneTracker::inScene);

    EXPECT_TRUE(image->drawInto(surface.get(), 4, 4, true));
    // The open scene was ended and is not reopened.
    EXPECT_EQ(theSceneTracker.state(), sceneTracker::ended);
    // currentTarget is signed, because it is -1 before the first begin, so the unsigned handle is
    // cast for the comparison.
    EXPECT_EQ(theSceneTracker.currentTarget(), static_cast<std::int64_t>(surface->target()));
    EXPECT_EQ(pixel(surface->target(), 4, 4), red);
    // The target whose scene was open got none of the picture.
    EXPECT_EQ(pixel(screenLike, 4, 4), black);

    // An image that was never loaded has nothing to draw, and the drawing calls answer false.
    // makeSprite on such an image ends the process instead.
    gfxImage empty;
    EXPECT_FALSE(empty.drawInto(surface.get(), 0, 0, true));
    EXPECT_FALSE(empty.drawScaledRotated(0, 0, 1, 0));
    engine->Target_Free(screenLike);
}

TEST_F(gfxImageTest, ClearTargetReopensTheSceneThatWasOpenOnAnotherTarget) {
    auto a = gfxImage::createTarget(8, 8, true);
    auto b = gfxImage::createTarget(8, 8, true);
    theSceneTracker.begin(a->target(), false);
    // Clearing b has to leave the scene on a. The checks below expect that scene to be open again
    // afterwards, so the caller can go on drawing into a.
    b->clearTarget(blue);
    EXPECT_EQ(pixel(b->target(), 3, 3), blue);
    EXPECT_EQ(theSceneTracker.state(), sceneTracker::inScene);
    EXPECT_EQ(theSceneTracker.currentTarget(), static_cast<std::int64_t>(a->target()));
    theSceneTracker.end();
    // With no scene open nothing is reopened.
    b->clearTarget(red);
    EXPECT_EQ(theSceneTracker.state(), sceneTracker::ended);
    EXPECT_EQ(pixel(b->target(), 0, 0), red);
}

TEST_F(gfxImageTest, APictureIsPaintedIntoATargetOfItsSize) {
    const std::string file = scratch.file("half_clear.png");
    std::vector<std::uint32_t> argb = halves(20, 10);
    // Only the last column, x = 19, is made fully transparent. What lies beneath the picture can
    // show there and nowhere else.
    for (int y = 0; y < 10; ++y) argb[static_cast<size_t>(y) * 20 + 19] = 0x00000000;
    writePicture(file, 20, 10, argb);
    auto other = gfxImage::createTarget(4, 4, true);
    gfxImage painted;
    // A scene on an unrelated target is opened first, so there is one to interrupt and to resume.
    theSceneTracker.begin(other->target(), false);
    EXPECT_TRUE(painted.CreareTargetSurface_fromImage(file.c_str(), false, false));
    EXPECT_EQ(painted.width(), 20);
    EXPECT_EQ(painted.height(), 10);
    EXPECT_EQ(pixel(painted.target(), 0, 0), red);
    // Column 18 is the last opaque one, which proves that the picture is painted right up to the
    // transparent column.
    EXPECT_EQ(pixel(painted.target(), 18, 9), blue);
    EXPECT_EQ(pixel(painted.target(), 19, 9), black);  // cleared to opaque black first
    // The scene that was open before is resumed.
    EXPECT_EQ(theSceneTracker.state(), sceneTracker::inScene);
    EXPECT_EQ(theSceneTracker.currentTarget(), static_cast<std::int64_t>(other->target()));
}

TEST_F(gfxImageTest, StretchedScaledAndRotatedDrawingsCoverTheirRectangles) {
    auto image = gfxImage::fromFile(picture("halves.png", 8, 4).c_str());
    hTarget target = makeTarget(64, 64, black);
    // Doubling 8 x 4 gives 16 x 8, with the colours meeting at column 8.
    drawIn(target, [&] { image->drawStretched(0, 0, 16, 8); });
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 16, 8}));
    EXPECT_EQ(pixel(target, 2, 2), red);  // away from the filtered seam between the halves
    EXPECT_EQ(pixel(target, 13, 5), blue);
    engine->Target_Free(target);

    target = makeTarget(64, 64, black);
    drawIn(target, [&] { EXPECT_TRUE(image->drawScaledRotated(10, 10, 2.0f, 0.0f)); });
    // The scale works outwards from the drawing point: 10 + 8 x 2 = 26 and 10 + 4 x 2 = 18.
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{10, 10, 26, 18}));
    engine->Target_Free(target);

    // A quarter turn about the hotspot (the top-left corner) turns the
    // picture's width downwards and its height to the left.
    target = makeTarget(64, 64, black);
    drawIn(target, [&] { image->drawScaledRotated(20, 10, 1.0f, 1.5707963f); });
    // The 4 rows reach left from 20 to 16, and the 8 columns reach down from 10 to 18.
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{16, 10, 20, 18}));
    // One pixel below the pivot lies in the picture's left half, so it is red. Six pixels below
    // lies past the middle at 4, so it is blue.
    EXPECT_EQ(pixel(target, 18, 11), red);
    EXPECT_EQ(pixel(target, 18, 16), blue);
    engine->Target_Free(target);
}

TEST_F(gfxImageTest, SetTextureRectNarrowsWhatDrawRawShows) {
    auto image = gfxImage::fromFile(picture("halves.png", 100, 60).c_str());
    // The rectangle holds edges, so it is 50 wide and 10 high and starts exactly where blue
    // begins.
    const guiRect right{50, 0, 100, 10};
    image->setTextureRect(&right);
    hTarget target = makeTarget(128, 64, black);
    drawIn(target, [&] { image->drawRaw(0, 0); });
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 50, 10}));
    EXPECT_EQ(pixel(target, 0, 0), blue);
    engine->Target_Free(target);
    // Null goes back to the picture's own 100 x 60. drawPart, by contrast, leaves the whole 128 x
    // 64 texture selected.
    image->setTextureRect(nullptr);
    EXPECT_EQ(image->sprite()->GetWidth(), 100);
    EXPECT_EQ(image->sprite()->GetHeight(), 60);
    gfxImage empty;
    empty.setTextureRect(&right);  // no sprite: nothing happens
}

// The cases run in order on one image, so each starts from the alpha and colour the one before it
// left. Moving or removing a case changes what the later ones must expect.
TEST_F(gfxImageTest, TintSettersWriteTheSpriteColourAndBlendMode) {
    auto image = gfxImage::fromFile(picture("halves.png", 8, 4).c_str());
    struct tintCase {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(gfxImage&);
        std::uint32_t colour;
        int blend;
    };
    // Alpha is the top byte and is clamped: -5 becomes 00 and 300 becomes FF. The half alpha 80
    // survives both darken and brighten. untint clears the added grey 1E but keeps the faint alpha
    // 46 from the case before it.
    const tintCase cases[] = {
        {"setAlpha(-5)", [](gfxImage& i) { i.setAlpha(-5); }, 0x00000000, 3},
        {"setAlpha(300)", [](gfxImage& i) { i.setAlpha(300); }, 0xFF000000, 3},
        {"half then darken",
         [](gfxImage& i) {
             i.setHalfAlpha();
             i.darken();
         },
         0x80C8C8C8, 2},
        {"brighten(2)", [](gfxImage& i) { i.brighten(2); }, 0x801E1E1E, 3},
        {"faint", [](gfxImage& i) { i.setFaintAlpha(); }, 0x461E1E1E, 3},
        {"untint", [](gfxImage& i) { i.untint(); }, 0x46000000, 3},
        {"opaque", [](gfxImage& i) { i.setOpaque(); }, 0xFF000000, 3},
    };
    for (const tintCase& c : cases) {
        c.apply(*image);
        // The sprite has a colour for each corner. Reading the last one, and not the default
        // first, shows that the tint reached beyond corner 0.
        EXPECT_EQ(image->sprite()->GetColor(3), c.colour) << c.name;
        EXPECT_EQ(image->sprite()->GetBlendMode(), c.blend) << c.name;
    }
    image->reset();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(image->texture(), 0u);
    EXPECT_EQ(image->alpha(), 255);
}

TEST_F(gfxImageTest, DarkenMultipliesEveryChannel) {
    const std::string file = scratch.file("white.png");
    writePicture(file, 4, 4, std::vector<std::uint32_t>(16, white));
    auto image = gfxImage::fromFile(file.c_str());
    // The tint is set before the draw and has to survive it, since draw also adjusts the sprite.
    image->darken();
    hTarget target = makeTarget(8, 8, black);
    drawIn(target, [&] { image->draw(0, 0); });
    const std::uint32_t p = pixel(target, 1, 1);
    // The darkening colour has 200 (C8) in each channel, so white becomes 255 x 200 / 255 = 200.
    // One step either way is allowed for rounding.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 1);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 200, 1);
    engine->Target_Free(target);
}

TEST(ImageFailure, EachFatalImageErrorShowsItsBoxAndFailsTheProcess) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    struct fatalCase {
        const char* name;
        std::function<void()> call;
        std::string expected;  // what the box shows on standard error: "caption: text"
    };
    // The first two cases set up no engine themselves. The last one starts its own inside the
    // child, because it needs a real image that has no render target.
    const fatalCase cases[] = {
        {"fromFile", [] { gfxImage::fromFile(".\\gfx\\missing.png"); },
         "ERROR!: Out of memory or no file! .\\gfx\\missing.png\n"},
        {"makeSprite",
         [] {
             gfxImage empty;
             empty.makeSprite();
         },
         "ERROR!: No texture!\n"},
        {"not a target",
         [] {
             hgeEngine* hge = hgeCreate(engineInterfaceVersion);
             hge->System_SetStateBool(HGE_WINDOWED, true);
             hge->System_Initiate();
             auto image = gfxImage::createTarget(4, 4, false);
             writePicture("p.png", 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF));
             image->CreareTargetSurface_fromImage("p.png", false, true);
         },
         "ERROR!: CreareTargetSurface_fromImage::not a target!\n"},
    };
    for (const fatalCase& c : cases) {
        testing_support::scratchFolder folder;
        // The call is expected to end its process, so it runs in a child and the loop can go on to
        // the next case.
        auto result = runInChild(folder.path(), [&] {
            dup2(1, 2);  // the box's text goes to standard error
            c.call();
        });
        EXPECT_EQ(result.exitCode, imageFatalExitCode) << c.name;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << c.name << result.output;
    }
}

TEST(ImageFailure, LoadTakesTheEnginesErrorAsItsCaption) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testing_support::scratchFolder folder;
    auto result = runInChild(folder.path(), [] {
        dup2(1, 2);
        hgeEngine* hge = hgeCreate(engineInterfaceVersion);
        hge->System_SetStateBool(HGE_WINDOWED, true);
        hge->System_Initiate();
        gfxImage image;
        image.load("nothing.png", 255);
    });
    EXPECT_EQ(result.exitCode, imageFatalExitCode);
    // The box prints "caption: text", so the leading colon marks where the engine's message ends
    // and the fixed text begins.
    EXPECT_NE(result.output.find(": Out of memory or no file! nothing.png"), std::string::npos)
        << result.output;
    // In the text the file name comes last, so a name followed by a colon can only come from the
    // caption.
    EXPECT_NE(result.output.find("nothing.png:"), std::string::npos) << result.output;
}

TEST(SceneBookkeeping, BeginRemembersEndsAndResumes) {
    // A tracker of its own starts from known counts, whatever earlier tests did to the shared one.
    sceneTracker tracker;
    EXPECT_EQ(tracker.state(), sceneTracker::ended);
    // The end count starts at 1 and not 0, in step with the state, which starts as ended.
    EXPECT_EQ(tracker.endCount(), 1);
    EXPECT_EQ(tracker.currentTarget(), -1);
    tracker.begin(7, false);
    EXPECT_EQ(tracker.beginCount(), 1);
    tracker.begin(7, true);  // same target: nothing more
    EXPECT_EQ(tracker.beginCount(), 1);
    // Going from 7 to 9 closes the scene on 7 first, so both counts rise to 2, and true makes the
    // tracker remember 7.
    tracker.begin(9, true);
    EXPECT_EQ(tracker.rememberedTarget(), 7u);
    EXPECT_EQ(tracker.endCount(), 2);
    EXPECT_EQ(tracker.beginCount(), 2);
    EXPECT_EQ(tracker.currentTarget(), 9);
    tracker.end();
    // resume opens the remembered target once and forgets it, leaving 0 as the mark for none.
    tracker.resume();
    EXPECT_EQ(tracker.currentTarget(), 7);
    EXPECT_EQ(tracker.state(), sceneTracker::inScene);
    EXPECT_EQ(tracker.rememberedTarget(), 0u);
    tracker.endIfBegun();
    tracker.endIfBegun();
    tracker.endIfOpen();
    // The ends so far are the initial 1, the switch to 9, the end of 9 and the first endIfBegun,
    // which makes 4. The second endIfBegun and endIfOpen find nothing open and add none.
    EXPECT_EQ(tracker.endCount(), 4);
    tracker.resume();  // nothing remembered: nothing happens
    EXPECT_EQ(tracker.state(), sceneTracker::ended);
}
