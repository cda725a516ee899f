// style_sample OUT.png
//
// Draws one sample line in each of the game's 42 text styles, headless, and
// writes the picture to a PNG so a person can look at the fonts. Run it in
// the folder that holds the fonts/ folder. Light text is shown on a dark
// band, dark text on a light one.

#include <cstdio>
#include <cstdlib>

#include "gui/scene_tracker.h"
#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "util/text_format.h"

namespace {

constexpr int pictureWidth = 1024;
constexpr int pictureHeight = 840;

// Latin-1 bytes, as the game's texts are written.
const char* const sample =
    "The quick brown fox jumps over the lazy dog. \xA3"
    "1,250 0123456789 \xC0\xC9\xCE\xD5\xDC \xE7\xF1\xE8";

bool lightColour(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r * 3 + g * 6 + b > 1280;
}

engineQuad band(float top, float bottom, std::uint32_t colour) {
    engineQuad q;
    const float xs[4] = {0, pictureWidth, pictureWidth, 0};
    const float ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].col = colour;
    }
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: style_sample OUT.png\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hgeEngine* hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, pictureWidth);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, pictureHeight);
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "style_sample: %s\n", hge->System_GetErrorMessage());
        return 1;
    }
    int status = 0;
    {
        guiFontSet fonts;
        fonts.loadFonts();
        fonts.defineGameStyles();
        theSceneTracker.begin(0, false);
        hge->Gfx_Clear(0xFF808080);
        int y = 2;
        char line[400];
        for (int n = 1; n <= guiFontSet::styleCount; ++n) {
            guiTextStyle& style = fonts.style(n);
            std::int32_t height = 0;
            style.measure("A", nullptr, &height);
            const int rowHeight = height * style.size() / style.fontHolder()->nativeSize() + 2;
            const engineQuad q = band(static_cast<float>(y), static_cast<float>(y + rowHeight),
                                      lightColour(style.currentColour()) ? 0xFF202020 : 0xFFE0E0E0);
            hge->Gfx_RenderQuad(&q);
            formatText400(line, "%2d  %s", n, sample);
            style.print(line, 6, y + 1);
            y += rowHeight;
        }
        theSceneTracker.end();
        if (!captureScreen(hge, argv[1])) {
            std::fprintf(stderr, "style_sample: cannot write %s\n", argv[1]);
            status = 1;
        }
    }
    hge->System_Shutdown();
    hge->Release();
    return status;
}
