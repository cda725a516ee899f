// What drawing text costs over its bare glyph quads: 200 lines of 60
// characters in mixed styles printed into a 1024 x 768 target, against the
// same glyph rectangles handed to the engine as ready-made quads. Prints both
// times per frame and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/scene_tracker.h"
#include "gui/text_styles.h"
#include "platform/engine.h"
#include "ratio_reporter.h"

namespace {

// Draws the same text in two ways, through the styles' print and as quads worked out beforehand.
// makeLines writes the lines, addGlyphQuads turns each into entries of glyphQuads, and the two
// benchmarks draw one form each into the same target. The quads carry texture handles taken from
// the fonts, so the font set must stay alive until the last benchmark has run.
constexpr int lineCount = 200;
constexpr int lineLength = 60;

// The style number counts from 1; x and y are where the line starts, in pixels of the target.
struct textLine {
    int style;
    int x, y;
    std::string text;
};

hgeEngine* hge = nullptr;
guiFontSet* fonts = nullptr;
hTarget target = 0;
std::vector<textLine> lines;
std::vector<engineQuad> glyphQuads;

std::vector<textLine> makeLines() {
    // The pound sign stands in a literal of its own because a hex escape takes in every hex digit
    // after it, and would swallow the 12 of the price.
    const char* words[] = {"Silver",
                           "Arrow",
                           "won",
                           "by",
                           "three",
                           "lengths",
                           "at",
                           "Ascot,",
                           "\xA3"
                           "12,500",
                           "going",
                           "good",
                           "to",
                           "firm."};
    std::vector<textLine> result;
    // Runs on from line to line, so lines start at different words. The 13 below must match the
    // number of words.
    int w = 0;
    for (int i = 0; i < lineCount; ++i) {
        std::string text;
        while (text.size() < lineLength) {
            text += words[w++ % 13];
            text += ' ';
        }
        // The loop stops at 60 characters or a little over; the cut, even inside a word, gives all
        // lines the same length.
        text.resize(lineLength);
        // Multiplying before dividing spreads the lines over the full height: i = 100 gives y 384,
        // while whole steps of 768 / 200 = 3 would end at 597. The same line starts at x 44.
        result.push_back(
            {1 + i % guiFontSet::styleCount, 4 + (i % 3) * 40, (i * 768) / lineCount, text});
    }
    return result;
}

// The quads the font draws for a line, worked out from its letters the way
// the font lays them out.
void addGlyphQuads(const textLine& line) {
    guiTextStyle& style = fonts->style(line.style);
    // Applied first, so that the scale and tracking are read with this style in force.
    style.apply();
    hgeFont* font = style.font();
    const float scale = font->GetScale();
    float penX = static_cast<float>(line.x);
    // Unsigned, so that the pound sign is looked up as 163 and not as a negative number.
    for (unsigned char c : line.text) {
        hgeSprite* s = font->GetSprite(c);
        // A character without a sprite adds no quad and leaves the pen where it is, so there can
        // be fewer quads than characters.
        if (!s) continue;
        float tx, ty, tw, th;
        s->GetTextureRect(&tx, &ty, &tw, &th);
        // False asks for the size of the texture as held, which texture coordinates are fractions
        // of, and not that of the source picture.
        const float texW = static_cast<float>(hge->Texture_GetWidth(s->GetTexture(), false));
        const float texH = static_cast<float>(hge->Texture_GetHeight(s->GetTexture(), false));
        const float x = penX + font->GetPreWidth(c) * scale, y = static_cast<float>(line.y);
        engineQuad q;
        q.tex = s->GetTexture();
        q.blend = s->GetBlendMode();
        // Corners run clockwise from the top left, and the four arrays share that order. A glyph 8
        // wide at 16 in a texture 256 wide gets u from 0.0625 to 0.09375.
        const float xs[4] = {x, x + tw * scale, x + tw * scale, x};
        const float ys[4] = {y, y, y + th * scale, y + th * scale};
        const float us[4] = {tx / texW, (tx + tw) / texW, (tx + tw) / texW, tx / texW};
        const float vs[4] = {ty / texH, ty / texH, (ty + th) / texH, (ty + th) / texH};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = xs[i];
            q.v[i].y = ys[i];
            q.v[i].tx = us[i];
            q.v[i].ty = vs[i];
            q.v[i].col = style.currentColour();
        }
        glyphQuads.push_back(q);
        penX += (s->GetWidth() + font->GetPostWidth(c) + font->GetTracking()) * scale;
    }
}

void printedText(benchmark::State& state) {
    for (auto _ : state) {
        theSceneTracker.begin(target, false);
        // Both benchmarks pay for this same clear, so it does not favour either.
        hge->Gfx_Clear(0xFF808080);
        for (const textLine& line : lines)
            fonts->style(line.style).print(line.text.c_str(), line.x, line.y);
        theSceneTracker.end();
    }
}

void bareGlyphQuads(benchmark::State& state) {
    for (auto _ : state) {
        theSceneTracker.begin(target, false);
        hge->Gfx_Clear(0xFF808080);
        for (const engineQuad& q : glyphQuads) hge->Gfx_RenderQuad(&q);
        theSceneTracker.end();
    }
}
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(VELMORA_BUILD_DIR);  // fonts/ is here
    hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    // Starting the engine up is enough: the benchmarks draw into a target and need no frame loop.
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "bench_text: %s\n", hge->System_GetErrorMessage());
        return 1;
    }
    int status = 0;
    {
        guiFontSet set;
        set.loadFonts();
        set.defineGameStyles();
        fonts = &set;
        target = hge->Target_Create(1024, 768, false);
        lines = makeLines();
        // Laid out once before the timing, so the bare side pays for no layout.
        for (const textLine& line : lines) addGlyphQuads(line);

        benchmark::RegisterBenchmark("printedText", printedText)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("bareGlyphQuads", bareGlyphQuads)
            ->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        ratioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // A benchmark that was filtered out reads as 0 here, which leads to status 1 and no ratio.
        const double text = reporter.seconds["printedText"],
                     bare = reporter.seconds["bareGlyphQuads"];
        if (text > 0 && bare > 0)
            std::printf(
                "per frame (%zu glyphs): text %.3f ms, bare glyph quads %.3f ms, ratio %.3f\n",
                glyphQuads.size(), text * 1000, bare * 1000, text / bare);
        else
            status = 1;
        hge->Target_Free(target);
        fonts = nullptr;
    }
    hge->System_Shutdown();
    hge->Release();
    return status;
}
