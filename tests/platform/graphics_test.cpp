// Textures, render targets, scenes, quads in each blend mode, and lines.

#include <SDL.h>
#include <SDL_image.h>

#include "engine_fixture.h"

namespace {

// Opaque, so that what shows through a blended pixel can be worked out exactly.
constexpr std::uint32_t blue = 0xFF0000FF;

}  // namespace

TEST_F(engineTest, TexturedQuadReadsBackInEachBlendMode) {
    // One opaque texel and one half-transparent one, tinted by a vertex
    // colour, over an opaque blue target.
    writePng(scratch.file("two.png"), 2, 1, {0xFF804020, 0x80C00000});
    hTexture texture = engine->Texture_Load(scratch.file("two.png").c_str());
    ASSERT_NE(texture, 0u) << engine->System_GetErrorMessage();
    // Colour addition needs nothing more from the file once it is loaded.
    std::filesystem::remove(scratch.file("two.png"));
    hTarget target = engine->Target_Create(32, 32, false);
    ASSERT_NE(target, 0u);

    // The last two fields are the colours expected where the opaque and the half-transparent texel
    // land.
    struct blendCase {
        int blend;
        std::uint32_t colour;
        std::uint32_t opaque, half;
    };
    // Worked for the first row: red 0x80 * 0x20 / 255 is 0x10. The other texel gives 0xC0 * 0x20 /
    // 255 = 0x18, halved by its alpha to 0x0C, with half the blue target, 0x7F, left over. In the
    // third row the sums are plain: 0x80 + 0x20 = 0xA0. Modes 2 and 6 expect equal results, as do
    // 3 and 7.
    const blendCase cases[] = {
        // Colour multiplied: texel x colour / 255, blended by texel alpha.
        {2, 0xFF204060, 0xFF10100C, 0xFF0C007F},
        {6, 0xFF204060, 0xFF10100C, 0xFF0C007F},
        // Colour added: texel + colour, blended by texel alpha.
        {3, 0xFF204060, 0xFFA08080, 0xFF7020AF},
        {7, 0xFF204060, 0xFFA08080, 0xFF7020AF},
        // Adding black leaves the texture as it is (every image's default tint).
        {3, 0xFF000000, 0xFF804020, 0xFF60007F},
        // The vertex alpha scales the texel alpha in both modes.
        {2, 0x80FFFFFF, 0xFF40208F, 0xFF3000BF},
        {3, 0x80000000, 0xFF40208F, 0xFF3000BF},
    };
    for (const blendCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "blend " << c.blend << " colour " << std::hex << c.colour);
        ASSERT_TRUE(engine->Gfx_BeginScene(target));
        engine->Gfx_Clear(blue);
        // The quad has the size of the image, so each texel lands on one pixel and the neighbours
        // checked below must stay blue.
        engineQuad quad = makeQuad(10, 10, 2, 1, texture, c.colour, c.blend);
        engine->Gfx_RenderQuad(&quad);
        engine->Gfx_EndScene();
        EXPECT_TRUE(closeColour(pixel(target, 10, 10), c.opaque));
        EXPECT_TRUE(closeColour(pixel(target, 11, 10), c.half));
        EXPECT_EQ(pixel(target, 12, 10), blue);
        EXPECT_EQ(pixel(target, 10, 11), blue);
    }
    engine->Target_Free(target);
    engine->Texture_Free(texture);
}

TEST_F(engineTest, ColourAdditionFollowsTargetContents) {
    // A render target's texture drawn with an added colour, drawn into again
    // between the draws: the addition uses the current contents.
    hTarget source = engine->Target_Create(4, 4, false);
    hTarget target = engine->Target_Create(4, 4, false);
    hTexture sourceTexture = engine->Target_GetTexture(source);
    // The first fill gives 0x102030 + 0x101010 = 0x203040. The second is fully transparent, so the
    // target must stay blue; a sum kept from the first round would show 0x203040 again.
    for (std::uint32_t fill : {0xFF102030u, 0x00000000u}) {
        ASSERT_TRUE(engine->Gfx_BeginScene(source));
        engine->Gfx_Clear(fill);
        engine->Gfx_EndScene();
        ASSERT_TRUE(engine->Gfx_BeginScene(target));
        engine->Gfx_Clear(blue);
        engineQuad quad = makeQuad(0, 0, 4, 4, sourceTexture, 0xFF101010, 3);
        engine->Gfx_RenderQuad(&quad);
        engine->Gfx_EndScene();
        EXPECT_TRUE(closeColour(pixel(target, 1, 1), fill == 0 ? blue : 0xFF203040));
    }
}

TEST_F(engineTest, UntexturedQuadUsesVertexColours) {
    hTarget target = engine->Target_Create(16, 16, false);
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    engine->Gfx_Clear(blue);
    // Texture 0 means none, so the vertex colour alone is blended: half of the red gives 0x80 and
    // half of the blue remains as 0x7F. The quad covers x from 2 to 5, which leaves pixel 6
    // untouched.
    engineQuad quad = makeQuad(2, 2, 4, 4, 0, 0x80FF0000, 6);
    engine->Gfx_RenderQuad(&quad);
    engine->Gfx_EndScene();
    EXPECT_TRUE(closeColour(pixel(target, 3, 3), 0xFF80007F));
    EXPECT_EQ(pixel(target, 6, 3), blue);

    // A quad naming a texture that is gone draws nothing.
    hTexture gone = engine->Texture_Create(4, 4);
    engine->Texture_Free(gone);
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    // The handle is not 0 but no longer names a texture. It must not be taken for an untextured
    // quad, which would paint white here.
    engineQuad stale = makeQuad(8, 8, 4, 4, gone, 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&stale);
    engine->Gfx_EndScene();
    EXPECT_EQ(pixel(target, 9, 9), blue);
}

TEST_F(engineTest, LinesDrawOnePixelWide) {
    hTarget target = engine->Target_Create(40, 40, false);
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    engine->Gfx_Clear(0xFF000000);
    engine->Gfx_RenderLine(5, 20, 30, 20, 0xFFFF0000);
    engine->Gfx_RenderLine(8, 2, 8, 12, 0xFF00FF00, 0.5f);
    engine->Gfx_EndScene();
    EXPECT_EQ(pixel(target, 10, 20), 0xFFFF0000u);
    EXPECT_EQ(pixel(target, 29, 20), 0xFFFF0000u);
    // The rows on either side stay black, which shows the line is a single pixel thick.
    EXPECT_EQ(pixel(target, 10, 21), 0xFF000000u);
    EXPECT_EQ(pixel(target, 10, 19), 0xFF000000u);
    EXPECT_EQ(pixel(target, 8, 6), 0xFF00FF00u);
    EXPECT_EQ(pixel(target, 9, 6), 0xFF000000u);
}

TEST_F(engineTest, LoadedImagesArePaddedToPowersOfTwo) {
    struct sizeCase {
        const char* file;
        int width, height, paddedWidth, paddedHeight;
    };
    // Each side is rounded up on its own to the next power of two: 129 x 3 becomes 256 x 4. A side
    // that already is one, such as 64 or 1, keeps its size.
    const sizeCase cases[] = {{"a.png", 100, 60, 128, 64},
                              {"b.bmp", 64, 64, 64, 64},
                              {"c.png", 1, 1, 1, 1},
                              {"d.bmp", 129, 3, 256, 4}};
    for (const sizeCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0xFF336699);
        std::string file = scratch.file(c.file);
        // The extension chooses the writer, so both formats go through the same checks.
        if (file.ends_with(".png"))
            writePng(file, c.width, c.height, pixels);
        else
            writeBmp(file, c.width, c.height, pixels);
        hTexture texture = engine->Texture_Load(file.c_str());
        ASSERT_NE(texture, 0u) << engine->System_GetErrorMessage();
        // True asks for the size of the image itself; false, or no second argument, gives the
        // padded size.
        EXPECT_EQ(engine->Texture_GetWidth(texture, true), c.width);
        EXPECT_EQ(engine->Texture_GetHeight(texture, true), c.height);
        EXPECT_EQ(engine->Texture_GetWidth(texture), c.paddedWidth);
        EXPECT_EQ(engine->Texture_GetHeight(texture, false), c.paddedHeight);
        engine->Texture_Free(texture);
        // A freed handle answers with size 0.
        EXPECT_EQ(engine->Texture_GetWidth(texture), 0);
    }
}

TEST_F(engineTest, PaddingIsTransparentAndJpegLoads) {
    writePng(scratch.file("a.png"), 100, 60, std::vector<std::uint32_t>(6000, 0xFFFFFFFF));
    hTexture texture = engine->Texture_Load(scratch.file("a.png").c_str());
    ASSERT_NE(texture, 0u);
    hTarget target = engine->Target_Create(200, 100, false);
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    engine->Gfx_Clear(blue);
    // Drawn at the padded size, 128 x 64, so that texels and pixels match one to one. The picture
    // fills x 0 to 99 and y 0 to 59; the blue at (100, 10) and (10, 60) shows that the padding
    // lets the target through.
    engineQuad quad = makeQuad(0, 0, 128, 64, texture, 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&quad);
    engine->Gfx_EndScene();
    EXPECT_EQ(pixel(target, 99, 59), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(target, 100, 10), blue);
    EXPECT_EQ(pixel(target, 10, 60), blue);

    // JPEG through the image decoder: a grey picture comes back grey.
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(grey, nullptr, SDL_MapRGB(grey->format, 128, 128, 128));
    ASSERT_EQ(IMG_SaveJPG(grey, scratch.file("g.jpg").c_str(), 95), 0);
    SDL_FreeSurface(grey);
    hTexture jpeg = engine->Texture_Load(scratch.file("g.jpg").c_str());
    ASSERT_NE(jpeg, 0u) << engine->System_GetErrorMessage();
    EXPECT_EQ(engine->Texture_GetWidth(jpeg, true), 16);
    EXPECT_EQ(engine->Texture_GetHeight(jpeg), 8);
}

TEST_F(engineTest, ImageFromMemoryAndBackslashPaths) {
    std::filesystem::create_directories(scratch.path() / "gfx" / "bd");
    writePng(scratch.file("gfx/bd/x.png"), 3, 5, std::vector<std::uint32_t>(15, 0xFF00FF00));
    // The folder was made with the system's own separators, so the file is found only if the
    // engine converts the backslashes.
    std::string windowsStyle = scratch.path().string() + "\\gfx\\bd\\x.png";
    hTexture texture = engine->Texture_Load(windowsStyle.c_str());
    ASSERT_NE(texture, 0u) << engine->System_GetErrorMessage();
    EXPECT_EQ(engine->Texture_GetWidth(texture), 4);

    std::uint32_t size = 0;
    void* bytes = engine->Resource_Load(windowsStyle.c_str(), &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, std::filesystem::file_size(scratch.file("gfx/bd/x.png")));
    // A size given along with the pointer makes Texture_Load read it as image bytes and not as a
    // path.
    hTexture fromMemory = engine->Texture_Load(static_cast<const char*>(bytes), size);
    // The bytes are released at once; the texture must not depend on them after loading.
    engine->Resource_Free(bytes);
    ASSERT_NE(fromMemory, 0u);
    EXPECT_EQ(engine->Texture_GetHeight(fromMemory, true), 5);
    EXPECT_EQ(engine->Texture_GetHeight(fromMemory), 8);
}

TEST_F(engineTest, MissingOrBadImageFails) {
    EXPECT_EQ(engine->Texture_Load(scratch.file("absent.png").c_str()), 0u);
    // The message has to name the file that could not be loaded.
    EXPECT_NE(std::string(engine->System_GetErrorMessage()).find("absent.png"), std::string::npos);
    // A file that exists but cannot be decoded fails in the same way as a missing one, with handle
    // 0.
    testing_support::writeFile(scratch.file("bad.png"), "not a picture at all");
    EXPECT_EQ(engine->Texture_Load(scratch.file("bad.png").c_str()), 0u);
    EXPECT_EQ(engine->Texture_Load(nullptr), 0u);
    EXPECT_EQ(engine->Resource_Load(scratch.file("absent.dat").c_str()), nullptr);
}

TEST_F(engineTest, CreatedTexturesAndTargetsKeepTheirSize) {
    hTexture blank = engine->Texture_Create(300, 20);
    ASSERT_NE(blank, 0u);
    EXPECT_EQ(engine->Texture_GetWidth(blank, true), 300);
    EXPECT_EQ(engine->Texture_GetHeight(blank, true), 20);
    hTarget target = engine->Target_Create(1024, 768, false);
    ASSERT_NE(target, 0u);
    hTexture texture = engine->Target_GetTexture(target);
    EXPECT_EQ(engine->Texture_GetWidth(texture, true), 1024);
    // 768 is not a power of two, yet the padded height is the same: targets are not padded as
    // loaded images are.
    EXPECT_EQ(engine->Texture_GetHeight(texture, false), 768);
    // The target's texture goes only with the target.
    engine->Texture_Free(texture);
    // Texture_Free on a target's texture has no effect, so the width is still there.
    EXPECT_EQ(engine->Texture_GetWidth(texture), 1024);
    engine->Target_Free(target);
    EXPECT_EQ(engine->Texture_GetWidth(texture), 0);
    EXPECT_EQ(engine->Target_GetTexture(target), 0u);
    // A zero or negative side is refused with handle 0.
    EXPECT_EQ(engine->Target_Create(0, 10, false), 0u);
    EXPECT_EQ(engine->Texture_Create(10, -1), 0u);
}

TEST_F(engineTest, SceneRules) {
    hTarget target = engine->Target_Create(8, 8, false);
    engine->Gfx_EndScene();  // harmless without a scene
    // An unknown target is refused and leaves no scene open, or the next call would fail.
    EXPECT_FALSE(engine->Gfx_BeginScene(target + 1000));
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    // Only one scene may be open. The refused call does not disturb it, and the clear that follows
    // still goes to the target.
    EXPECT_FALSE(engine->Gfx_BeginScene(0));
    engine->Gfx_Clear(0xFF112233);
    engine->Gfx_EndScene();
    // Outside a scene nothing is drawn.
    engineQuad quad = makeQuad(0, 0, 8, 8, 0, 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&quad);
    engine->Gfx_Clear(0xFF000000);
    // Neither the white quad nor the black clear arrived; the colour is that of the clear made
    // within the scene.
    EXPECT_EQ(pixel(target, 4, 4), 0xFF112233u);
}

TEST_F(engineTest, TargetContentsLastAcrossFrames) {
    hTarget target = engine->Target_Create(64, 64, false);
    std::uint32_t seen = 0;
    runFrames(6, [&](int frame) {
        if (frame == 0) {
            engine->Gfx_BeginScene(target);
            engine->Gfx_Clear(0xFF000000);
            engineQuad quad = makeQuad(0, 0, 8, 8, 0, 0xFFFF8000, 2);
            engine->Gfx_RenderQuad(&quad);
            engine->Gfx_EndScene();
        }
        // The screen is drawn every frame, the target only once.
        engine->Gfx_BeginScene();
        engine->Gfx_Clear(0xFF202020);
        engineQuad whole =
            makeQuad(100, 100, 64, 64, engine->Target_GetTexture(target), 0xFFFFFFFF, 2);
        engine->Gfx_RenderQuad(&whole);
        engine->Gfx_EndScene();
        // Tables draw into their targets after the screen's scene has ended.
        if (frame == 5) seen = pixel(target, 4, 4);
        return false;
    });
    EXPECT_EQ(seen, 0xFFFF8000u);
    // The target is shown at (100, 100), so screen pixel 104 is its pixel 4, inside the orange
    // square, and 120 is its pixel 20, in the black around it. (10, 10) lies outside the quad and
    // has the screen's own clear colour.
    EXPECT_EQ(pixel(0, 104, 104), 0xFFFF8000u);
    EXPECT_EQ(pixel(0, 120, 120), 0xFF000000u);
    EXPECT_EQ(pixel(0, 10, 10), 0xFF202020u);
}

TEST_F(engineTest, DrawingBeforeTheLoopShowsAndCaptures) {
    // No frame loop has been started: the screen can be drawn, read and captured straight after
    // initiation.
    ASSERT_TRUE(engine->Gfx_BeginScene(0));
    engine->Gfx_Clear(0xFF405060);
    engine->Gfx_RenderLine(0, 0, 100, 0, 0xFFFFFFFF);
    engine->Gfx_EndScene();
    EXPECT_EQ(pixel(0, 500, 500), 0xFF405060u);
    ASSERT_TRUE(captureScreen(engine, scratch.file("shot.png").c_str()));
    SDL_Surface* shot = IMG_Load(scratch.file("shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto* row = static_cast<std::uint32_t*>(argb->pixels);
    EXPECT_EQ(row[50], 0xFFFFFFFFu);
    // The pitch is in bytes, so pitch / 4 is the step from one row to the next in pixels; this is
    // column 50 of row 10.
    EXPECT_EQ(row[argb->pitch / 4 * 10 + 50], 0xFF405060u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

namespace {

int restoreCalls = 0;
// The false returned here does not end the loop, which goes on to its fourth frame.
bool countRestore() {
    ++restoreCalls;
    return false;
}

}  // namespace

TEST_F(engineTest, LostGraphicsAreRestoredThenReported) {
    writePng(scratch.file("red.png"), 2, 2, std::vector<std::uint32_t>(4, 0xFFFF0000));
    // The file must stay in the scratch folder, because the engine reads it again once its
    // textures are lost.
    hTexture red = engine->Texture_Load(scratch.file("red.png").c_str());
    hTarget target = engine->Target_Create(8, 8, false);
    engine->System_SetStateFunc(HGE_GFXRESTOREFUNC, countRestore);
    // The counter lives outside the test, so a repeated run would otherwise start from the old
    // count.
    restoreCalls = 0;
    std::vector<std::uint32_t> seen;
    runFrames(4, [&](int frame) {
        if (frame == 0 || frame == 2) {
            // Draw the image into the target, then lose the graphics.
            engine->Gfx_BeginScene(target);
            engine->Gfx_Clear(0xFF000000);
            // Mode 3 adds the colour: red 0xFF + 0x20 stops at 0xFF, and the other channels become
            // 0x20, which gives 0xFFFF2020.
            engineQuad quad = makeQuad(0, 0, 2, 2, red, 0xFF202020, 3);
            engine->Gfx_RenderQuad(&quad);
            engine->Gfx_EndScene();
            seen.push_back(pixel(target, 1, 1));
            // The reset in frame 0 passes false, the one in frame 2 true; only the second loses
            // the textures as well as the targets' contents.
            injectGraphicsReset(engine, frame == 2);
        } else {
            // The restore function ran before this frame: the target is blank.
            seen.push_back(pixel(target, 1, 1));
        }
        return false;
    });
    EXPECT_EQ(restoreCalls, 2);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], 0xFFFF2020u);
    // A blank target reads as 0, fully transparent, and not as the opaque black of the earlier
    // clear. Its handle stays valid and can be drawn into again.
    EXPECT_EQ(seen[1], 0u);
    EXPECT_EQ(seen[2], 0xFFFF2020u);  // the image drew as before
    EXPECT_EQ(seen[3], 0u);
    // After every texture was lost, the image was read again.
    ASSERT_TRUE(engine->Gfx_BeginScene(target));
    engineQuad quad = makeQuad(0, 0, 2, 2, red, 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&quad);
    engine->Gfx_EndScene();
    EXPECT_EQ(pixel(target, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(engine->Texture_GetWidth(red), 2);
}

TEST_F(engineTest, SceneLeftOpenStaysOpenIntoTheNextFrame) {
    hTarget target = engine->Target_Create(8, 8, false);
    // Starts as true, so the false found at the end can only come from the second frame.
    bool reopened = true;
    runFrames(2, [&](int frame) {
        if (frame == 0) {
            engine->Gfx_BeginScene(target);
            engine->Gfx_Clear(0xFF000000);
        } else {
            // Refused because the scene of frame 0 is still open, even though the target is the
            // same. The quad goes into that scene: (1, 1) turns green, while (6, 6) keeps the
            // black of the first frame's clear.
            reopened = engine->Gfx_BeginScene(target);
            engineQuad quad = makeQuad(0, 0, 4, 4, 0, 0xFF00FF00, 2);
            engine->Gfx_RenderQuad(&quad);
            engine->Gfx_EndScene();
        }
        return false;
    });
    EXPECT_FALSE(reopened);  // it was still open
    EXPECT_EQ(pixel(target, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixel(target, 6, 6), 0xFF000000u);
}
